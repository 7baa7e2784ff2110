#include "shell/calendar_timer.h"

#include <algorithm>
#include <cmath>

#include "automation/calendar_routines.h"
#include "automation/schedules.h"
#include "foundation/obj_array.h"
#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "platform/core/waits.h"
#include "platform/ui/application.h"

namespace shell {

namespace {

constexpr std::int64_t kTickMs = 60000;
constexpr plat::TDateTime kEarlyStart = 1.0 / 144;  // ten minutes
constexpr plat::TDateTime kOverdueDelay = 1.0 / 360; // four minutes

double timeOf(plat::TDateTime Value)
{
    return Value - std::trunc(Value);
}

} // namespace

TCalendarTimer::TCalendarTimer(QObject *Parent) : QObject(Parent), FTimer(new plat::Timer(this))
{
    FTimer->setSingleShot(true);
    connect(FTimer, &QTimer::timeout, this, &TCalendarTimer::theTimerTimer);
}

TCalendarTimer::~TCalendarTimer() = default;

void TCalendarTimer::Start()
{
    FTimer->setIntervalMs(1000);
    FTimer->start();
}

void TCalendarTimer::Tick()
{
    FTimer->stop();
    FTimer->setIntervalMs(kTickMs);
    // The calendar runs on after every tick, a failed one included.
    struct TRestart {
        plat::Timer &Timer;
        ~TRestart() { Timer.start(); }
    } restart{*FTimer};
    FCalendar.clear();
    FAutoSets.clear();

    const plat::TDateTime now = plat::Now();
    const plat::TDateTime today = plat::DateOf(now);
    const plat::TDateTime base = NextCalendarLoad == 0 ? today - 1 : today;
    plat::TDateTime startTime = 0;
    plat::TDateTime lastTimeRan = 0;
    {
        const std::unique_ptr<TSettings> settings = OpenSettings(SettingKeys::CalendarActive.Section);
        if (!settings->Read(SettingKeys::CalendarActive))
            return;
        startTime = timeOf(settings->Read(SettingKeys::CalendarStartTime));
        lastTimeRan = settings->Read(SettingKeys::CalendarLastTimeRan);
    }
    FCalendar = LoadCalendarFile(kCalendarFile);
    FAutoSets = LoadCalendarFile(kAutoSetsFile);
    const plat::TDateTime timeOfDay = timeOf(now);
    if ((timeOfDay + base - NextCalendarLoad >= 1 || NextCalendarLoad == 0) &&
        (timeOfDay >= startTime || NextCalendarLoad == 0))
        load(base, now, startTime, lastTimeRan, FCalendar, FAutoSets);
    startDue(now);
}

void TCalendarTimer::theTimerTimer()
{
    try {
        Tick();
        FShownFailure.clear();
    } catch (const std::exception &error) {
        std::string failure = std::string(error.what()) + '\0';
        for (const std::vector<std::string> *file : {&FCalendar, &FAutoSets}) {
            for (const std::string &line : *file)
                failure += line + '\n';
            failure += '\0';
        }
        if (FShowingFailure || failure == FShownFailure)
            return;
        FShownFailure = failure;
        FShowingFailure = true;
        struct TShown {
            bool &Showing;
            ~TShown() { Showing = false; }
        } shown{FShowingFailure};
        ui::handleException(error);
    }
}

void TCalendarTimer::load(plat::TDateTime Base, plat::TDateTime Now, plat::TDateTime StartTime,
                          plat::TDateTime LastTimeRan, const std::vector<std::string> &Calendar,
                          const std::vector<std::string> &AutoSets)
{
    Memo1.clear();
    Memo1.push_back("Loaded - " + plat::DateTimeToStr(Now));
    std::vector<std::string> schedules;
    LoadScheduleList(schedules);
    std::vector<std::string> dayList;
    std::string dayText;
    CalendarSchedules(Calendar, schedules, dayList, Base, dayText);
    std::string setName;
    AutoSetSchedules(AutoSets, schedules, dayList, Base, 0, setName);
    for (const std::string &id : dayList) {
        const std::unique_ptr<tSchedule> schedule = FindSchedule(id);
        // A name of a deleted schedule, or a schedule without events, lists nothing.
        if (!schedule || schedule->EventCount() == 0)
            continue;
        plat::TDateTime due = 0;
        for (std::int32_t i = 1; i <= schedule->EventCount(); ++i) {
            tSchEvent &event = schedule->Event(i);
            const double t = event.GetTimeOfDay();
            event.NextRun = t > StartTime ? Base + t : Base + t + 1;
            due = i == 1 ? event.NextRun : std::min(due, event.NextRun);
        }
        const tRunTimeObj entry{Now > due ? -1.0 : due};
        if (due > LastTimeRan && due >= Base + StartTime) {
            CalendarRunList.emplace_back(id, entry);
            Memo1.push_back(id + plat::TimeToStr(entry.NextRun));
        }
    }
    OpenSettings(SettingKeys::CalendarLastTimeRan.Section)->Write(SettingKeys::CalendarLastTimeRan, Now);
    NextCalendarLoad = Base + StartTime;
}

void TCalendarTimer::startDue(plat::TDateTime Now)
{
    for (std::size_t i = 0; i < CalendarRunList.size();) {
        const auto [id, entry] = CalendarRunList[i];
        if (entry.NextRun > Now + kEarlyStart) {
            ++i;
            continue;
        }
        std::unique_ptr<tSchedule> schedule = FindSchedule(id);
        CalendarRunList.erase(CalendarRunList.begin() + std::ptrdiff_t(i));
        if (!schedule)
            continue;
        if (entry.NextRun == -1) {
            const double nowTime = timeOf(Now);
            for (std::int32_t e = 1; e <= schedule->EventCount(); ++e)
                if (schedule->Event(e).GetTimeOfDay() < nowTime)
                    schedule->Event(e).SetTimeOfDay(Now + kOverdueDelay);
            OfferOverdueSchedule(std::move(schedule));
        } else {
            try {
                tSchedule::Run(std::move(schedule), true);
            } catch (const std::exception &) {
                // A run that fails to start is not retried.
            }
        }
    }
}

TCalendarTimer *StartCalendarTimer(QObject *Parent)
{
    auto *timer = new TCalendarTimer(Parent);
    timer->Start();
    return timer;
}

} // namespace shell
