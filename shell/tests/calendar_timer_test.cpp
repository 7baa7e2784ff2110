#include <gtest/gtest.h>

#include <algorithm>

#include "automation/calendar_record.h"
#include "automation/calendar_routines.h"
#include "automation/schedules.h"
#include "automation/scripts.h"
#include "automation/tests/automation_fixture.h"
#include "foundation/obj_array.h"
#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "platform/core/datetime.h"
#include "platform/core/waits.h"
#include "platform/ui/application.h"
#include "shell/calendar_timer.h"

namespace {

using plat::EncodeDate;
using plat::EncodeTime;
using plat::TDateTime;

class CalendarTimer : public autotest::AutomationTest {
protected:
    CalendarTimer()
    {
        addMachine("M1", "Direct to COM1");
        storeScript(*script("Z", {"tEcrRptSam5100Financial"}));
        SetScheduleRunner([this](std::unique_ptr<tSchedule> s, const TScheduleRunOptions &) {
            started_.push_back(s->ScheduleId + (s->StartedByCalendar ? " by calendar" : ""));
        });
        SetOverduePrompt([this](std::unique_ptr<tSchedule> s) { overdue_.push_back(std::move(s)); });
    }
    ~CalendarTimer() override
    {
        SetScheduleRunner(nullptr);
        SetOverduePrompt(nullptr);
    }

    void settings(bool Active, TDateTime Start, TDateTime LastRan)
    {
        const std::unique_ptr<TSettings> s = OpenSettings(SettingKeys::CalendarActive.Section);
        s->Write(SettingKeys::CalendarActive, Active);
        s->Write(SettingKeys::CalendarStartTime, Start);
        s->Write(SettingKeys::CalendarLastTimeRan, LastRan);
    }
    TDateTime lastTimeRan()
    {
        return OpenSettings(SettingKeys::CalendarLastTimeRan.Section)->Read(SettingKeys::CalendarLastTimeRan);
    }
    void expectRunningEveryMinute()
    {
        EXPECT_TRUE(timer_.theTimer().isActive());
        EXPECT_EQ(timer_.theTimer().interval(), plat::scaledMs(60000));
    }

    const TDateTime today_ = EncodeDate(2026, 3, 14);
    shell::TCalendarTimer timer_;
    std::vector<std::string> started_;
    std::vector<std::unique_ptr<tSchedule>> overdue_;
};

TEST_F(CalendarTimer, InactiveLoadsNothingAndTicksOn)
{
    settings(false, 0, 0);
    storeSchedule(*schedule("Close", {{"M1", "Z", 10, 5}}));
    SaveCalendarFile(kCalendarFile, {CalendarDateText(today_), "0=Close", "-1=Close"});
    timer_.Tick();
    EXPECT_TRUE(timer_.Memo1.empty());
    EXPECT_EQ(timer_.NextCalendarLoad, 0);
    EXPECT_TRUE(started_.empty());
    expectRunningEveryMinute();
}

TEST_F(CalendarTimer, AScheduleStartsTenMinutesBeforeItIsDue)
{
    // Last loaded today at midnight: yesterday's 23:00 is not missed.
    settings(true, 0, today_);
    storeSchedule(*schedule("Close", {{"M1", "Z", 10, 5}, {"M1", "Z", 11, 0}}));
    storeSchedule(*schedule("Later", {{"M1", "Z", 23, 0}}));
    SaveCalendarFile(kCalendarFile, {CalendarDateText(today_ - 1), "1=Close\tGone"});
    SaveCalendarFile(kAutoSetsFile, {"Later=1/1/2026,12/31/2026,1,1"});
    clock_.set(today_ + EncodeTime(9, 50, 0, 0));
    timer_.Tick();  // yesterday's list, empty, and today's
    EXPECT_EQ(timer_.NextCalendarLoad, today_);
    ASSERT_EQ(timer_.CalendarRunList.size(), 2u);
    EXPECT_EQ(timer_.CalendarRunList[0].first, "Close");
    EXPECT_EQ(timer_.CalendarRunList[0].second.NextRun, today_ + EncodeTime(10, 5, 0, 0));
    EXPECT_EQ(timer_.Memo1.size(), 3u);
    EXPECT_EQ(timer_.Memo1[0].substr(0, 9), "Loaded - ");
    EXPECT_NEAR(lastTimeRan(), today_ + EncodeTime(9, 50, 0, 0), 1e-6);
    clock_.set(today_ + EncodeTime(9, 51, 0, 0));
    timer_.Tick();  // nothing new to load
    EXPECT_EQ(timer_.CalendarRunList.size(), 2u);
    EXPECT_NEAR(lastTimeRan(), today_ + EncodeTime(9, 50, 0, 0), 1e-6);
    clock_.set(today_ + EncodeTime(9, 54, 59, 0));
    timer_.Tick();
    EXPECT_TRUE(started_.empty());
    clock_.set(today_ + EncodeTime(9, 55, 0, 0));
    timer_.Tick();
    EXPECT_EQ(started_, std::vector<std::string>{"Close by calendar"});
    ASSERT_EQ(timer_.CalendarRunList.size(), 1u);
    EXPECT_EQ(timer_.CalendarRunList[0].first, "Later");
    expectRunningEveryMinute();
}

TEST_F(CalendarTimer, AScheduleMissedYesterdayAndTodayIsOfferedOnceForToday)
{
    // Start time 06:00; the calendar was last loaded yesterday at 06:30 and the
    // program closed before the 07:00 event; it starts today at 08:00.
    settings(true, EncodeTime(6, 0, 0, 0), today_ - 1 + EncodeTime(6, 30, 0, 0));
    storeSchedule(*schedule("Close", {{"M1", "Z", 7, 0}, {"M1", "Z", 9, 0}}));
    SaveCalendarFile(kCalendarFile, {CalendarDateText(today_ - 1), "0=Close", "1=Close"});
    clock_.set(today_ + EncodeTime(8, 0, 0, 0));
    timer_.Tick();
    ASSERT_EQ(overdue_.size(), 1u);
    EXPECT_TRUE(started_.empty());
    const tSchedule &s = *overdue_[0];
    // Today's due time, the latest, is offered: its 07:00 runs just after the
    // offer, its 09:00 at 09:00; yesterday's is passed over.
    EXPECT_EQ(s.CalendarDue, today_ + EncodeTime(7, 0, 0, 0));
    EXPECT_EQ(plat::FormatDateTime("hh:nn", s.Event(1).GetTimeOfDay()), "08:04");
    EXPECT_EQ(plat::FormatDateTime("hh:nn", s.Event(2).GetTimeOfDay()), "09:00");
    EXPECT_TRUE(timer_.CalendarRunList.empty());

    clock_.set(today_ + EncodeTime(8, 1, 0, 0));
    timer_.Tick();
    EXPECT_TRUE(timer_.CalendarRunList.empty());
    EXPECT_EQ(overdue_.size(), 1u);
    EXPECT_TRUE(started_.empty());
    EXPECT_EQ(timer_.NextCalendarLoad, today_ + EncodeTime(6, 0, 0, 0));
    expectRunningEveryMinute();
}

// The first load after start-up leaves out what the record says tillhost
// handled before its close, and offers a due time with some events started
// with the others only.
TEST_F(CalendarTimer, WhatWasHandledBeforeTheCloseIsNotOfferedAgain)
{
    storeSchedule(*schedule("Close", {{"M1", "Z", 7, 0}, {"M1", "Z", 9, 0}}));
    SaveCalendarFile(kCalendarFile, {CalendarDateText(today_ - 1), "0=Close"});
    const TDateTime due = today_ - 1 + EncodeTime(7, 0, 0, 0);
    const auto started = [this](TDateTime Due, std::int32_t Event) {
        std::unique_ptr<tSchedule> s = schedule("CLOSE", {});
        PrepareCalendarRun(*s, Due, {});
        StartCalendarEvent(*s, Event, [](const std::function<void()> &) {});
    };
    const struct {
        const char *what;
        std::function<void()> record;
        std::vector<std::string> offered; // the events offered, by their times before the offer
    } cases[] = {
        {"nothing recorded", [] {}, {"07:00", "09:00"}},
        {"declined", [&] { RecordCalendarDueTime("close", due); }, {}},
        {"both events started", [&] { started(due, 1); started(due, 2); }, {}},
        {"the 07:00 event started", [&] { started(due, 1); }, {"09:00"}},
        {"today's 07:00 started", [&] { started(due + 1, 1); }, {}},
        {"tomorrow's 07:00 started under a clock ahead", [&] { started(due + 2, 1); }, {"07:00", "09:00"}},
        {"another schedule declined", [&] { RecordCalendarDueTime("Open", due); }, {"07:00", "09:00"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        settings(true, EncodeTime(6, 0, 0, 0), today_ - 1 + EncodeTime(6, 30, 0, 0));
        DropCalendarRecordBefore(EncodeDate(9999, 1, 1));
        c.record();
        overdue_.clear();
        clock_.set(today_ + EncodeTime(8, 0, 0, 0));
        shell::TCalendarTimer timer;
        timer.Tick();
        EXPECT_TRUE(started_.empty());
        if (c.offered.empty()) {
            EXPECT_TRUE(overdue_.empty());
            continue;
        }
        ASSERT_EQ(overdue_.size(), 1u);
        std::vector<std::string> offered;
        for (std::int32_t i = 1; i <= overdue_[0]->EventCount(); ++i)
            offered.push_back(overdue_[0]->Event(i).CalendarEvent == 1 ? "07:00" : "09:00");
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(overdue_[0]->CalendarDue, due);
    }
}

// A due time handed out and not answered stays in the record, and the first
// load offers it from whatever day's list, while the calendar, the schedule's
// events and the start time still give it and no later due time of the
// schedule was recorded; each load drops the others' rows before yesterday's
// list, and a due time answered since. A run with events still to start that
// the calendar no longer gives is dropped, said once in the log.
TEST_F(CalendarTimer, ADueTimeHandedOutAndNotAnsweredStaysUntilAnsweredOrGone)
{
    settings(true, EncodeTime(6, 0, 0, 0), today_ - 1 + EncodeTime(6, 30, 0, 0));
    // Due on the 8th at 07:00, six days ago: on no list the first load reads.
    const TDateTime due = EncodeDate(2026, 3, 8) + EncodeTime(7, 0, 0, 0);
    const auto handedOut = [this](const std::string &Id, TDateTime Due, std::int32_t Events) {
        std::unique_ptr<tSchedule> s = schedule(Id, {});
        PrepareCalendarRun(*s, Due, {});
        RecordCalendarHandOut(*s);
        for (std::int32_t event = 1; event <= Events; ++event)
            StartCalendarEvent(*s, event, [](const std::function<void()> &) {});
    };
    const std::vector<Ev> seven{{"M1", "Z", 7, 0}};
    const std::string everyWeek = "=3/1/2026,12/31/2026,1,7";
    for (const char *id : {"Kept", "Passed", "Answered", "Done", "Ruled"})
        storeSchedule(*schedule(id, seven));
    storeSchedule(*schedule("Partial", {{"M1", "Z", 7, 0}, {"M1", "Z", 9, 0}}));
    storeSchedule(*schedule("Moved", {{"M1", "Z", 8, 0}}));
    SaveCalendarFile(kAutoSetsFile, {"Kept" + everyWeek, "Partial" + everyWeek, "Passed" + everyWeek,
                                     "Answered" + everyWeek, "Done" + everyWeek, "Moved" + everyWeek,
                                     "Deleted" + everyWeek, "Ruled=3/2/2026,12/31/2026,1,7"});
    handedOut("Kept", due, 0);
    handedOut("Partial", due, 1);
    handedOut("Passed", due - 7, 0);
    handedOut("Passed", due, 0);
    handedOut("Answered", due, 0);
    RecordCalendarDueTime("Answered", due);
    handedOut("Done", due, 1);
    handedOut("Deleted", due, 0);
    handedOut("Moved", due, 0);
    handedOut("Ruled", due, 0);
    const auto recorded = [] {
        std::vector<std::string> keys;
        for (const auto &[key, run] : LoadCalendarRecord())
            keys.push_back(key.first + " " + plat::FormatDateTime("mm/dd hh:nn", double(key.second) / plat::kMSecsPerDay));
        return keys;
    };

    clock_.set(today_ + EncodeTime(8, 0, 0, 0));
    testing::internal::CaptureStderr();
    timer_.Tick();
    const std::string log = testing::internal::GetCapturedStderr();
    for (const char *id : {"Moved", "Ruled"})
        EXPECT_NE(log.find(std::string("The run of schedule ") + id +
                           " due 3/8/2026 7:00:00 AM is dropped with events still to start: the calendar no longer "
                           "gives that due time."),
                  std::string::npos)
            << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    std::vector<std::string> offered;
    for (const std::unique_ptr<tSchedule> &s : overdue_) {
        EXPECT_EQ(s->CalendarDue, due) << s->ScheduleId;
        offered.push_back(s->ScheduleId + " " + std::to_string(s->EventCount()));
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"Kept 1", "Partial 1", "Passed 1"}));
    EXPECT_TRUE(started_.empty());
    EXPECT_EQ(recorded(), (std::vector<std::string>{"KEPT 03/08 07:00", "PARTIAL 03/08 07:00", "PASSED 03/08 07:00"}));

    // Kept declined: tomorrow's load drops it; the others are still open.
    RecordCalendarDueTime("Kept", due);
    clock_.set(today_ + 1 + EncodeTime(6, 0, 0, 0));
    timer_.Tick();
    EXPECT_EQ(recorded(), (std::vector<std::string>{"PARTIAL 03/08 07:00", "PASSED 03/08 07:00"}));

    // A start after it says nothing more of the runs dropped.
    shell::TCalendarTimer restarted;
    testing::internal::CaptureStderr();
    restarted.Tick();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(CalendarTimer, AFailedTickLeavesTheTimerRunning)
{
    settings(true, 0, 0);
    storeSchedule(*schedule("Close", {{"M1", "Z", 10, 5}}));
    SaveCalendarFile(kCalendarFile, {CalendarDateText(today_), "-1=Close"});
    clock_.set(today_ + EncodeTime(9, 50, 0, 0));
    // The schedule file stays busy for longer than a waiter waits.
    SchedFileBusy = true;
    EXPECT_ANY_THROW(timer_.Tick());
    SchedFileBusy = false;
    expectRunningEveryMinute();

    // A damaged calendar line is one typed error; the timer still runs.
    SaveCalendarFile(kCalendarFile, {CalendarDateText(today_), "x=Close"});
    EXPECT_THROW(timer_.Tick(), ECalendarLine);
    expectRunningEveryMinute();
}

// A calendar file that fails every tick is shown once, through the
// application's handler, while it stays as it is; the timer runs on. A changed
// file shows its failure once more, a good tick forgets the failure, and a
// tick while the box is open (the timer runs on beneath it) shows nothing.
TEST_F(CalendarTimer, AFailingFileIsShownOnceWhileItStaysAsItIs)
{
    settings(true, 0, 0);
    storeSchedule(*schedule("Close", {{"M1", "Z", 10, 5}}));
    clock_.set(today_ + EncodeTime(9, 50, 0, 0));
    std::vector<std::string> shown;
    bool tickWhileShown = false;
    ui::setExceptionHandler([&](const std::exception &error) {
        shown.push_back(error.what());
        if (tickWhileShown)
            timer_.theTimerTimer();
    });
    const std::string date = CalendarDateText(today_);
    const struct {
        const char *what;
        std::vector<std::string> calendar;
        std::vector<std::string> autoSets;
        bool tickWhileShown;
        bool nextDay;   // the calendar is read again each day
        int newBoxes;   // over three ticks
    } steps[] = {
        {"a damaged day line", {date, "x=Close"}, {}, false, false, 1},
        {"the same file", {date, "x=Close"}, {}, false, false, 0},
        {"another line added", {date, "x=Close", "1=Close"}, {}, false, false, 1},
        {"a damaged rule instead", {date, "1=Close"}, {"Close=1/1/2026,bad,1,1"}, true, false, 1},
        {"both files mended", {date, "0=Close"}, {}, false, false, 0},
        {"the first damage again", {date, "x=Close"}, {}, false, true, 1},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        if (step.nextDay)
            clock_.set(clock_.now() + 1);
        SaveCalendarFile(kCalendarFile, step.calendar);
        SaveCalendarFile(kAutoSetsFile, step.autoSets);
        tickWhileShown = step.tickWhileShown;
        const size_t before = shown.size();
        for (int tick = 0; tick < 3; ++tick)
            timer_.theTimerTimer();
        EXPECT_EQ(shown.size() - before, size_t(step.newBoxes));
        expectRunningEveryMinute();
    }
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NE(shown[0].find("calendar.txt"), std::string::npos) << shown[0];
    EXPECT_NE(shown[2].find("autosets.txt"), std::string::npos) << shown[2];
    EXPECT_EQ(shown[3], shown[0]);
    ui::setExceptionHandler({});
}

} // namespace
