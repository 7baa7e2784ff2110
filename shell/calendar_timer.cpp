#include "shell/calendar_timer.h"

#include <algorithm>
#include <cmath>

#include "automation/calendar_routines.h"
#include "automation/schedules.h"
#include "foundation/obj_array.h"
#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/core/waits.h"
#include "platform/ui/application.h"

namespace shell {

namespace {

constexpr std::int64_t kTickMs = 60000;
constexpr plat::TDateTime kEarlyStart = 1.0 / 144;  // ten minutes
constexpr plat::TDateTime kOverdueDelay = 1.0 / 360; // four minutes
// A tick later than this after the due time offers the schedule.
constexpr std::int64_t kLateMs = 60000;
// The wall clock moving this much more or less than the monotonic clock
// between two ticks is a step.
constexpr std::int64_t kClockStepMs = 600000;

double timeOf(plat::TDateTime Value)
{
    return Value - std::trunc(Value);
}

// Whole milliseconds from From to To, so that equal times compare equal
// whatever binary remainders their sums left.
std::int64_t msFrom(plat::TDateTime From, plat::TDateTime To)
{
    return std::llround((To - From) * plat::kMSecsPerDay);
}

std::pair<std::string, std::int64_t> runKey(const std::string &Id, plat::TDateTime Due)
{
    return {plat::upperCase(Id), std::llround(Due * plat::kMSecsPerDay)};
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
    watchClock(now, plat::clock().monotonicMs());
    const plat::TDateTime today = plat::DateOf(now);
    const plat::TDateTime base = NextCalendarLoad == 0 ? today - 1 : today;
    plat::TDateTime startTime = 0;
    plat::TDateTime lastTimeRan = 0;
    {
        const std::unique_ptr<TSettings> settings = OpenSettings(SettingKeys::CalendarActive.Section);
        if (!settings->Read(SettingKeys::CalendarActive)) {
            FStep.reset();
            return;
        }
        startTime = timeOf(settings->Read(SettingKeys::CalendarStartTime));
        lastTimeRan = settings->Read(SettingKeys::CalendarLastTimeRan);
    }
    FCalendar = LoadCalendarFile(kCalendarFile);
    FAutoSets = LoadCalendarFile(kAutoSetsFile);
    const plat::TDateTime timeOfDay = timeOf(now);
    if (FStep && NextCalendarLoad != 0)
        // What fell due since the tick before a step forward is offered; a step
        // back lists only what is still to come.
        load(base, now, startTime, FStep->Forward ? FStep->Before : now, FCalendar, FAutoSets);
    else if ((timeOfDay + base - NextCalendarLoad >= 1 || NextCalendarLoad == 0) &&
             (timeOfDay >= startTime || NextCalendarLoad == 0))
        load(base, now, startTime, lastTimeRan, FCalendar, FAutoSets);
    startDue(now);
}

void TCalendarTimer::watchClock(plat::TDateTime Now, std::int64_t MonotonicMs)
{
    if (FLastMonotonicMs >= 0) {
        const std::int64_t drift = msFrom(FLastWall, Now) - (MonotonicMs - FLastMonotonicMs);
        if (std::abs(drift) > kClockStepMs)
            FStep = TClockStep{drift > 0, FLastWall};
    }
    FLastWall = Now;
    FLastMonotonicMs = MonotonicMs;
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
                          plat::TDateTime After, const std::vector<std::string> &Calendar,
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
        const tRunTimeObj entry{Now > due ? -1.0 : due, due};
        if (due > After && due >= Base + StartTime && FHandled.try_emplace(runKey(id, due), false).second) {
            CalendarRunList.emplace_back(id, entry);
            Memo1.push_back(id + plat::TimeToStr(entry.NextRun));
        }
    }
    OpenSettings(SettingKeys::CalendarLastTimeRan.Section)->Write(SettingKeys::CalendarLastTimeRan, Now);
    NextCalendarLoad = Base + StartTime;
    FStep.reset();
}

void TCalendarTimer::startDue(plat::TDateTime Now)
{
    for (std::size_t i = 0; i < CalendarRunList.size();) {
        const auto [id, entry] = CalendarRunList[i];
        if (entry.NextRun > Now + kEarlyStart) {
            ++i;
            continue;
        }
        bool &started = FHandled[runKey(id, entry.Due)];
        if (started) {
            CalendarRunList.erase(CalendarRunList.begin() + std::ptrdiff_t(i));
            Memo1.push_back(id + " already started");
            continue;
        }
        std::unique_ptr<tSchedule> schedule = FindSchedule(id);
        CalendarRunList.erase(CalendarRunList.begin() + std::ptrdiff_t(i));
        started = true;
        if (!schedule)
            continue;
        if (entry.NextRun == -1 || msFrom(entry.Due, Now) > kLateMs) {
            // The events whose time passed run just after the offer; the run
            // counts the others from the offer too, so each keeps its time.
            for (std::int32_t e = 1; e <= schedule->EventCount(); ++e) {
                tSchEvent &event = schedule->Event(e);
                if (msFrom(CalendarRunTime(entry.Due, event.GetTimeOfDay()), Now) > 0)
                    event.SetTimeOfDay(Now + kOverdueDelay);
            }
            schedule->RunFrom = Now;
            OfferOverdueSchedule(std::move(schedule));
        } else {
            schedule->RunFrom = entry.Due;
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
