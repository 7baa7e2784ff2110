// The calendar's tick after a step of the wall clock forward (a machine whose
// clock battery died starts at its maker's date, and the network clock then
// moves it on by years), with 50 schedules on a calendar of daily, weekly,
// monthly and every-third-day sets and a month of single days:
//   - a step of 30 days, of 1 year and of 30 years, side by side.
// Each run has a calendar timer of its own that loaded the day's list a
// minute before the step (untimed); the timed tick loads every day the step
// passed and offers what fell due, each schedule once. The steps run in
// turn after one untimed run of each, medians of 5 runs. A tick that offers
// or starts other than each schedule once, or keeps more than a few days'
// entries listed, stops the bench with exit code 1. Printed: each step's tick, and on the last line the 30 years'
// against its target (2 s).
// --smoke: the steps of 30 days and 1 year, one round.

#include <QCoreApplication>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "automation/calendar_routines.h"
#include "automation/registration.h"
#include "automation/schedules.h"
#include "automation/scripts.h"
#include "automation/stored_objects.h"
#include "bench/bench_data.h"
#include "bench/expect_rows.h"
#include "bench/interleaved.h"
#include "bench/smoke.h"
#include "foundation/obj_array.h"
#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/ecr.h"
#include "framework/machine.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/owner_only_file.h"
#include "platform/db/aliases.h"
#include "shell/calendar_timer.h"
#include "shell/registration.h"
#include "testsupport/temp_root.h"

namespace {

constexpr int kSchedules = 50;
constexpr const char *kScript = "Nightly";

std::string scheduleId(int Index)
{
    return "Schedule " + std::to_string(Index + 1);
}

void storeScript()
{
    const std::unique_ptr<tMachine> m(FindMachine("M1"));
    std::unique_ptr<tScrpt> script = tScrpt::CreateScrpt(nullptr, m->GetEcr());
    script->ScrptID = kScript;
    InsertStoredObject(OpenScriptFile(), ScrptFileBusy, "ScrptFileBusy", *script);
}

// Each schedule with two events, their times of day spread over the day.
void storeSchedules()
{
    for (int s = 0; s < kSchedules; ++s) {
        std::unique_ptr<tSchedule> schedule(CreateComponent<tSchedule>(nullptr));
        schedule->ScheduleId = scheduleId(s);
        for (int minute : {(s * 29) % 1440, (s * 29 + 90) % 1440}) {
            auto *event = CreateComponent<tSchEvent>(schedule.get());
            event->MachineId = "M1";
            event->ScrptId = kScript;
            event->SetTimeOfDay(double(minute) / 1440);
            schedule->Events->Add(event);
        }
        InsertStoredObject(OpenSchedFile(), SchedFileBusy, "SchedFileBusy", *schedule);
    }
}

// The names of schedules First to Last - 1, as a set's key.
std::string names(int First, int Last)
{
    std::vector<std::string> ids;
    for (int s = First; s < Last; ++s)
        ids.push_back(scheduleId(s));
    return JoinNames(ids);
}

// Sets over this century that place every schedule at least once in any 15
// days, and a month of single days from the start.
void storeCalendar(plat::TDateTime Start)
{
    const std::string range = "=1/1/2000,12/31/2099,";
    SaveCalendarFile(kAutoSetsFile, {
                                        names(0, 20) + range + "1,1",         // every day
                                        names(20, 30) + range + "2,1,0111110", // weekdays
                                        names(30, 35) + range + "2,2,1000001", // every other weekend
                                        names(35, 40) + range + "3,15",        // the 15th
                                        names(40, 45) + range + "1,3",         // every third day
                                        names(45, 50) + range + "1,0,1010101", // by weekday mask
                                    });
    std::vector<std::string> calendar{CalendarDateText(Start)};
    for (int day = 0; day < 31; ++day)
        calendar.push_back(std::to_string(day) + "=" + scheduleId(day % kSchedules) + "\t" +
                           scheduleId((day + 7) % kSchedules));
    SaveCalendarFile(kCalendarFile, calendar);
}

// The schedules offered or started, in turn.
std::vector<std::string> handled;

// A calendar timer that loaded the day's list at Start; handled is emptied
// afterwards.
class Shop {
public:
    Shop(plat::ManualClock &Clock, plat::TDateTime Start) : clock_(Clock)
    {
        {
            const std::unique_ptr<TSettings> s = OpenSettings(SettingKeys::CalendarActive.Section);
            s->Write(SettingKeys::CalendarActive, true);
            s->Write(SettingKeys::CalendarStartTime, plat::EncodeTime(6, 0, 0, 0));
            s->Write(SettingKeys::CalendarLastTimeRan, Start);
        }
        clock_.set(Start);
        timer_.Tick(); // yesterday's list
        clock_.advanceMs(60000);
        timer_.Tick(); // today's
        handled.clear();
    }
    // The tick a minute after the last, the wall clock Step days later.
    void stepAndTick(double Step)
    {
        const plat::TDateTime to = clock_.now() + Step;
        clock_.advanceMs(60000);
        clock_.set(to);
        timer_.Tick();
    }
    std::size_t listed() const { return timer_.CalendarRunList.size(); }

private:
    plat::ManualClock &clock_;
    shell::TCalendarTimer timer_;
};

// Each schedule offered or started once, and no more than three days' due
// times left listed.
void check(const std::string &Step, const Shop &Shop)
{
    ExpectRows("The tick after a step of " + Step + " (schedules offered or started)", handled.size(),
               std::size_t(kSchedules));
    ExpectRows("The tick after a step of " + Step + " (schedules offered or started once each)",
               std::set<std::string>(handled.begin(), handled.end()).size(), std::size_t(kSchedules));
    if (Shop.listed() > std::size_t(3 * kSchedules))
        ExpectRows("The run list after a step of " + Step, Shop.listed(), std::size_t(3 * kSchedules));
}

struct Step {
    std::string name;
    double days;
};

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    const bool smoke = TakeSmokeFlag(argc, argv);
    QCoreApplication app(argc, argv);
    testsupport::TempRoot root;
    const plat::TDateTime start = plat::EncodeDate(2027, 5, 11) + plat::EncodeTime(12, 0, 0, 0);
    plat::ManualClock clock(start);
    plat::Clock *const previousClock = plat::setClock(&clock);
    shell::RegisterClasses();
    db::EnsureDataAlias();

    std::vector<Step> steps{{"30 days", 30}, {"1 year", 365}};
    if (!smoke)
        steps.push_back({"30 years", plat::EncodeDate(2057, 5, 11) - plat::EncodeDate(2027, 5, 11)});
    const int rounds = smoke ? 1 : 5;
    int status = 0;
    try {
        StoreBenchMachines(1);
        storeScript();
        storeSchedules();
        storeCalendar(start);
        SetScheduleRunner(
            [](std::unique_ptr<tSchedule> s, const TScheduleRunOptions &) { handled.push_back(s->ScheduleId); });
        SetOverduePrompt([](std::unique_ptr<tSchedule> s) { handled.push_back(s->ScheduleId); });
        std::unique_ptr<Shop> shop;
        const auto prepare = [&] { shop = std::make_unique<Shop>(clock, start); };
        std::vector<std::function<void()>> sides;
        for (const Step &step : steps)
            sides.push_back([&] {
                shop->stepAndTick(step.days);
                check(step.name, *shop);
            });
        for (const std::function<void()> &side : sides) {
            prepare();
            side();
        }
        const std::vector<double> medians = InterleavedMedians(sides, rounds, prepare);
        std::string figures;
        for (std::size_t i = steps.size(); i-- > 0;) {
            char figure[64];
            std::snprintf(figure, sizeof figure, "%s%s %.2f ms", i + 1 < steps.size() ? ", " : "",
                          steps[i].name.c_str(), medians[i]);
            figures += figure;
        }
        std::printf("calendar_bench: the tick after a step of %s (target 2 s at 30 years)\n", figures.c_str());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "calendar_bench: %s\n", e.what());
        status = 1;
    }
    SetScheduleRunner(nullptr);
    SetOverduePrompt(nullptr);
    CloseAutomationFiles();
    CloseMachineFile();
    plat::setClock(previousClock);
    return status;
}
