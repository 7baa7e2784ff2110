/*
 * Checks how a schedule becomes a run. PrepareScheduleRun gives each event its next run time and
 * settles the export file; the current time is passed in, so the expected times are fixed. An
 * event's Run then queues the actions of its script, and finishPending plays the part of the
 * sessions by ending them with chosen statuses. Those statuses travel back through the callbacks,
 * gather into the event's state and reach the window as one final result.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "automation/schedules.h"
#include "automation/scripts.h"
#include "automation/tests/automation_fixture.h"
#include "comms/history.h"
#include "foundation/obj_array.h"
#include "framework/machine.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"

namespace autotest {
namespace {

using plat::EncodeDate;
using plat::EncodeTime;
using plat::TDateTime;

TDateTime at(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

// Times are compared as text to the millisecond. TDateTime is a floating-point day count, so two
// sums for the same moment may differ in the last bits, and text also makes a failure readable.
std::string shown(TDateTime t)
{
    return plat::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", t);
}

// No machine or script is stored here: the events name M1 and Z, but preparing a run looks up
// neither.
class RunModes : public AutomationTest {};

TEST_F(RunModes, NextRunOfEveryEventByModeFromOneReadingOfTheClock)
{
    struct Ev {
        int h, m;
    };
    struct Case {
        const char *name;
        // Mode 0 uses each event's own time, 1 runs all of them now, 2 runs them at now plus the
        // offset. In mode 3 the first event runs at now plus the offset: at 10:00 with one hour,
        // events at 11:00 and 12:00 run at 11:00 and 12:00, but events at 12:00 and 11:00 both run
        // at 11:00.
        int mode;
        // A fraction of a day, added to the clock reading, so it can carry into the next date:
        // 23:45 plus 00:30 gives 00:15 on the 15th.
        TDateTime offset;
        TDateTime now;
        std::vector<Ev> events;
        std::vector<TDateTime> expected;
    } cases[] = {
        {"as scheduled: passed tomorrow, ahead today", 0, 0, at(2026, 3, 14, 14, 0), {{9, 0}, {15, 0}},
         {at(2026, 3, 15, 9, 0), at(2026, 3, 14, 15, 0)}},
        {"as scheduled: at the very time is past", 0, 0, at(2026, 3, 14, 14, 0), {{14, 0}},
         {at(2026, 3, 15, 14, 0)}},
        {"as scheduled: midnight event a millisecond before midnight", 0, 0, at(2026, 3, 14, 23, 59, 59, 999),
         {{0, 0}}, {at(2026, 3, 15, 0, 0)}},
        {"list now", 1, 0, at(2026, 3, 14, 10, 0), {{9, 0}, {15, 0}},
         {at(2026, 3, 14, 10, 0), at(2026, 3, 14, 10, 0)}},
        {"list in 00:30", 2, EncodeTime(0, 30, 0, 0), at(2026, 3, 14, 23, 45), {{9, 0}},
         {at(2026, 3, 15, 0, 15)}},
        {"intervals: later event first", 3, EncodeTime(1, 0, 0, 0), at(2026, 3, 14, 10, 0), {{12, 0}, {11, 0}},
         {at(2026, 3, 14, 11, 0), at(2026, 3, 14, 11, 0)}},
        {"intervals: in order", 3, EncodeTime(1, 0, 0, 0), at(2026, 3, 14, 10, 0), {{11, 0}, {12, 0}},
         {at(2026, 3, 14, 11, 0), at(2026, 3, 14, 12, 0)}},
        {"intervals: every time passed", 3, EncodeTime(1, 0, 0, 0), at(2026, 3, 14, 20, 0), {{9, 0}, {8, 0}},
         {at(2026, 3, 14, 21, 0), at(2026, 3, 14, 21, 0)}},
        {"unknown mode runs as scheduled", 7, 0, at(2026, 3, 14, 14, 0), {{15, 0}}, {at(2026, 3, 14, 15, 0)}},
    };
    for (const Case &c : cases) {
        std::vector<AutomationTest::Ev> evs;
        for (const Ev &e : c.events)
            evs.push_back({"M1", "Z", e.h, e.m});
        std::unique_ptr<tSchedule> s = schedule("S", evs);
        s->RunMode = c.mode;
        s->RunOffset = c.offset;
        // Left over from an earlier run, as it were: preparing must set every event back to
        // pending, which is checked below.
        s->Event(1).State = SesFailed;
        PrepareScheduleRun(*s, true, c.now);
        EXPECT_TRUE(s->StartedByCalendar) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            // Events count from 1 and the expected times from 0.
            EXPECT_EQ(shown(s->Event(std::int32_t(i + 1)).NextRun), shown(c.expected[i])) << c.name << " #" << i;
            EXPECT_EQ(s->Event(std::int32_t(i + 1)).State, SesPending) << c.name;
        }
    }
}

// A calendar start counts every event from the time it was started for,
// whatever the run mode and however late the run begins: an event whose time
// has come runs at once, not tomorrow.
TEST_F(RunModes, CalendarStartRunsEachEventFromTheTimeItWasStartedFor)
{
    struct Case {
        const char *name;
        // Goes into RunFrom. An event at or after this time of day runs on the same date, an
        // earlier one on the next: from 23:58, the 23:59 event stays on the 12th and the 00:02
        // event moves to the 13th.
        TDateTime from;
        TDateTime now;
        std::vector<std::pair<int, int>> events;
        std::vector<TDateTime> expected;
    } cases[] = {
        {"due 02:30, started ten minutes early", at(2027, 5, 12, 2, 30), at(2027, 5, 12, 2, 20), {{2, 30}},
         {at(2027, 5, 12, 2, 30)}},
        {"due 02:30, started a minute late", at(2027, 5, 12, 2, 30), at(2027, 5, 12, 2, 31), {{2, 30}},
         {at(2027, 5, 12, 2, 30)}},
        {"past midnight", at(2027, 5, 12, 23, 55), at(2027, 5, 12, 23, 45), {{23, 55}, {0, 30}},
         {at(2027, 5, 12, 23, 55), at(2027, 5, 13, 0, 30)}},
        {"offered at 23:58 with an event moved to 00:02", at(2027, 5, 12, 23, 58), at(2027, 5, 12, 23, 59, 40),
         {{0, 2}, {23, 59}}, {at(2027, 5, 13, 0, 2), at(2027, 5, 12, 23, 59)}},
    };
    for (const Case &c : cases) {
        std::vector<AutomationTest::Ev> evs;
        for (const auto &[h, m] : c.events)
            evs.push_back({"M1", "Z", h, m});
        std::unique_ptr<tSchedule> s = schedule("S", evs);
        // Mode 1 alone would put every event at the current time, 02:20 in the first case. The
        // expected 02:30 shows that RunFrom takes precedence.
        s->RunMode = 1;
        s->RunFrom = c.from;
        PrepareScheduleRun(*s, true, c.now);
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(shown(s->Event(std::int32_t(i + 1)).NextRun), shown(c.expected[i])) << c.name << " #" << i;
    }
}

TEST_F(RunModes, ExportFileByAppendModeDeletesOnlyTheRunsOwnFileAndOnlyWhenExporting)
{
    const std::string dir = "C:\\Polls\\";
    // The folder must exist before the test can write the old export file into it.
    plat::ForceDirectories(dir);
    const TDateTime now = at(2001, 9, 27, 14, 5, 3);
    // Date and time go in before the extension, or at the end when there is none. They carry no
    // leading zeros, and dots replace the colons: 14:05:03 becomes 14.5.3.
    EXPECT_EQ(DatedExportFileName(dir + "Day.txt", now), dir + "Day 9-27-2001 14.5.3.txt");
    EXPECT_EQ(DatedExportFileName("Day", now), "Day 9-27-2001 14.5.3");

    struct Case {
        // 0 starts the file afresh, 1 appends to it, 2 writes to a dated name and leaves the plain
        // file alone. An unknown value such as 5 keeps the plain name, neither deleting nor
        // appending.
        int append;
        bool autoExport;
        std::string fileName;
        bool appendFlag;
        bool plainKept;
    } cases[] = {
        {0, true, dir + "Day.txt", false, false},
        {0, false, dir + "Day.txt", false, true},
        {1, true, dir + "Day.txt", true, true},
        {2, true, dir + "Day 9-27-2001 14.5.3.txt", false, true},
        {5, true, dir + "Day.txt", false, true},
    };
    for (const Case &c : cases) {
        // Written anew for each case, as the first one deletes it. The unnamed stream closes at
        // the end of the statement, so the file is complete before the run is prepared.
        std::ofstream(plat::hostPath(dir + "Day.txt")) << "old\n";
        std::unique_ptr<tSchedule> s = schedule("S", {});
        s->FileName = dir + "Day.txt";
        s->AppendFile = c.append;
        s->AutoExport = c.autoExport;
        const TScheduleRunOptions o = PrepareScheduleRun(*s, false, now);
        EXPECT_EQ(o.FileName, c.fileName) << c.append;
        EXPECT_EQ(o.AppendFlag, c.appendFlag) << c.append;
        EXPECT_EQ(plat::FileExists(dir + "Day.txt"), c.plainKept) << c.append << c.autoExport;
    }
}

// Three has three equal actions, so one event waits for three results; Empty has none and cannot
// start anything.
class EventRuns : public AutomationTest {
protected:
    EventRuns()
    {
        addMachine("M1", "Direct to COM1");
        storeScript(*script("Three", {"tEcrRptSam5100Financial", "tEcrRptSam5100Financial",
                                      "tEcrRptSam5100Financial"}));
        storeScript(*script("Empty", {}));
    }

    // Both callbacks write into the fixture, not into the schedule. What they gather can therefore
    // still be examined after the schedule has been freed.
    void run(tSchEvent &Event)
    {
        Event.Run(false, false, [this](std::uint8_t s) { ended_.push_back(s); }, 0, "", true, "Night",
                  [this](const std::string &t) { log_.push_back(t); });
    }

    std::vector<int> ended_;
    std::vector<std::string> log_;
};

TEST_F(EventRuns, ActionResultsGatherIntoTheEventsStateAndTheWindowHearsOnce)
{
    struct Case {
        // Status 2 counts as success and 4 as failure. Three alike give that result for the event,
        // and a mixture gives partial, in whatever order they arrive.
        std::vector<std::uint8_t> statuses;
        tSchEvState state;
    } cases[] = {
        {{2, 4, 2}, SesPartial},
        {{2, 2, 2}, SesSuccessful},
        {{4, 4, 4}, SesFailed},
        {{4, 2, 4}, SesPartial},
    };
    for (const Case &c : cases) {
        ended_.clear();
        std::unique_ptr<tSchedule> s = schedule("Night", {{"M1", "Three", 9, 0}});
        tSchEvent &e = s->Event(1);
        run(e);
        EXPECT_EQ(e.State, SesInProcess);
        EXPECT_EQ(e.Queued, 3);
        EXPECT_EQ(pendingIds().size(), 3u);
        // All three actions are pending at once, but how many sessions start right away is left
        // open.
        EXPECT_TRUE(sessions_.started.size() >= 1);
        finishPending(c.statuses);
        EXPECT_EQ(e.State, c.state);
        // One entry for three actions: the window hears the gathered state when the last action
        // ends, not each result.
        EXPECT_EQ(ended_, std::vector<int>{c.state});
        EXPECT_EQ(e.Script->DoneCount, 3);
    }
    // The log is not cleared between the cases, so this covers all of them.
    EXPECT_TRUE(log_.empty());
}

TEST_F(EventRuns, ScriptCallbacksCountEveryFinishedAction)
{
    std::unique_ptr<tScrpt> s = FindScript("Three");
    std::vector<std::pair<int, int>> calls;
    const std::unique_ptr<tMachine> m = machine("M1");
    s->Run(*m, false, [&](std::uint8_t st, std::int32_t n) { calls.emplace_back(st, n); }, false, 0, "", false,
           "User");
    finishPending({2, 4, 2});
    // Each call passes on the action's own status and the number finished so far. The failure in
    // the middle does not stop the count or the actions after it.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{2, 1}, {4, 2}, {2, 3}}));
}

TEST_F(EventRuns, MissingMachineScriptOrActionsEndFailedWithTheReasonLogged)
{
    struct Case {
        std::string machine, script;
        std::string log;
        // With a missing machine the event fails without calling the window back. A missing script
        // or one without actions does call it, with the failed state.
        std::vector<int> ended;
    } cases[] = {
        {"M9", "Three", "Machine M9 does not exist", {}},
        {"M1", "Gone", "Script Gone does not exist", {SesFailed}},
        {"M1", "Empty", "Script Empty has no actions", {SesFailed}},
    };
    for (const Case &c : cases) {
        ended_.clear();
        log_.clear();
        std::unique_ptr<tSchedule> s = schedule("Night", {{c.machine, c.script, 9, 0}});
        run(s->Event(1));
        EXPECT_EQ(s->Event(1).State, SesFailed) << c.script;
        EXPECT_EQ(log_, std::vector<std::string>{c.log});
        EXPECT_EQ(ended_, c.ended) << c.script;
        EXPECT_TRUE(pendingIds().empty());
        EXPECT_TRUE(dialogs_.calls().empty());
    }
    // Runs that end early must also lower the script load flag, or the next load would find it
    // still up.
    EXPECT_FALSE(ScrptLoadBusy);
}

TEST_F(EventRuns, ACallbackAfterTheScheduleWasFreedTouchesNothing)
{
    std::unique_ptr<tSchedule> s = schedule("Night", {{"M1", "Three", 9, 0}});
    run(s->Event(1));
    ASSERT_EQ(pendingIds().size(), 3u);
    // Freed while its three actions are still pending, so their results arrive for an event that
    // no longer exists.
    s.reset();
    finishPending({2});
    EXPECT_TRUE(ended_.empty());
    // A single status was supplied, yet none of the three actions stays pending.
    EXPECT_TRUE(pendingIds().empty());
}

} // namespace
} // namespace autotest
