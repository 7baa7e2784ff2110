/*
 * Drives a schedule run by hand: a test builds it with start(), moves the fixture's clock and
 * calls Tick(), which starts due events and says when to tick next. No real time passes, and a
 * started event ends when finishPending() reports its result. The run's callbacks put messages in
 * log_ and count changes in changes_. Once no event is left to wait for, a tick returns Enabled
 * false and the schedule is freed.
 */
#include <gtest/gtest.h>

#include "automation/schedule_run.h"
#include "automation/scripts.h"
#include "automation/tests/automation_fixture.h"
#include "comms/history.h"
#include "platform/core/datetime.h"

namespace autotest {
namespace {

using plat::EncodeTime;

TEST(CountDown, TextsAndIntervals)
{
    // h, m and s are the time left, second is the second of the current minute. The intervals fit
    // the time to the next full minute, capped at 20 seconds: second 45 gives 15000 ms, second 0
    // gives 20000. With less than a minute left the interval is 1000.
    struct Case {
        int h, m, s, second;
        const char *text;
        std::int64_t interval;
    } cases[] = {
        {1, 0, 30, 30, "One hour and 0 minutes.", 20000},
        {1, 0, 30, 50, "One hour and 0 minutes.", 10000},
        {0, 0, 59, 1, "59 seconds.", 1000},
        {2, 0, 5, 0, "2 hours and 0 minutes.", 20000},
        {0, 1, 10, 45, "One minute.", 15000},
        {0, 5, 0, 59, "5 minutes.", 1000},
        {3, 1, 0, 0, "3 hours and One minute.", 20000},
    };
    for (const Case &c : cases) {
        const TScheduleRun::TTick t = TScheduleRun::CountDown(EncodeTime(c.h, c.m, c.s, 0), c.second);
        EXPECT_EQ(t.CountDown, c.text) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(t.IntervalMs, c.interval) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_TRUE(t.Enabled);
    }
}

class ScheduleRuns : public AutomationTest {
protected:
    ScheduleRuns()
    {
        addMachine("M1", "Direct to COM1");
        addMachine("M2", "Direct to COM2");
        storeScript(*script("Z", {"tEcrRptSam5100Financial"}));
    }

    // A run of the events in mode 0 prepared now.
    std::unique_ptr<TScheduleRun> start(const std::vector<Ev> &Events)
    {
        std::unique_ptr<tSchedule> s = schedule("Night", Events);
        // The options are worked out before the run is made, because the move below leaves s null.
        const TScheduleRunOptions o = PrepareScheduleRun(*s, true, plat::Now());
        auto run = std::make_unique<TScheduleRun>(std::move(s), o, [this](const std::string &t) { log_.push_back(t); });
        // Both callbacks capture the fixture, so the run must not outlive it; the tests keep it in
        // a local.
        run->OnChanged = [this] { ++changes_; };
        return run;
    }

    std::vector<std::string> log_;
    int changes_ = 0;
};

TEST_F(ScheduleRuns, EventsDueTogetherStartOnConsecutiveTicksInLineOrder)
{
    const std::unique_ptr<TScheduleRun> run = start({{"M2", "Z", 10, 1}, {"M1", "Z", 10, 1}});
    ASSERT_EQ(run->LineCount(), 2);
    TScheduleRun::TTick t = run->Tick();
    EXPECT_EQ(t.CountDown, "One minute.");
    EXPECT_EQ(t.SelectedLine, 0);
    clock_.advanceMs(60000);
    t = run->Tick();
    // M2 is due as well but has not started, so the next tick is asked for after only 100 ms.
    EXPECT_EQ(t.IntervalMs, 100);
    ASSERT_EQ(sessions_.machines.size(), 1u);
    EXPECT_EQ(sessions_.machines[0], "M1");
    EXPECT_NE(run->LineTexts()[0].find("M1  Z  In Process"), std::string::npos);
    clock_.advanceMs(100);
    t = run->Tick();
    EXPECT_EQ(t.IntervalMs, 100);
    EXPECT_EQ(sessions_.machines.size(), 2u);
    // Both in process: the run waits in steps of ten seconds.
    t = run->Tick();
    EXPECT_TRUE(t.Enabled);
    EXPECT_EQ(t.IntervalMs, 10000);
    finishPending({kEventSucceeded, kEventFailed});
    // The two starts did not call OnChanged; only the two results count here.
    EXPECT_EQ(changes_, 2);
    EXPECT_EQ(run->DrawLine(0).Colour, 0x008000u);
    EXPECT_EQ(run->DrawLine(1).Colour, 0x0000FFu);
    t = run->Tick();
    EXPECT_FALSE(t.Enabled);
    EXPECT_EQ(run->Schedule(), nullptr);
    // The lines keep their last texts and colours.
    const TScheduleRun::TLine second = run->DrawLine(1);
    EXPECT_NE(second.Text.find("M2  Z  Failed"), std::string::npos);
    EXPECT_EQ(second.Colour, 0x0000FFu);
    // The colour follows the text after a tab, in decimal: 0x0000FF is 255.
    EXPECT_NE(run->LineTexts()[1].find("Failed\t255"), std::string::npos);
    EXPECT_FALSE(run->Tick().Enabled);
}

TEST_F(ScheduleRuns, AnEmptyScheduleIsFreedOnTheFirstTick)
{
    const std::unique_ptr<TScheduleRun> run = start({});
    EXPECT_FALSE(run->Tick().Enabled);
    EXPECT_EQ(run->Schedule(), nullptr);
}

TEST_F(ScheduleRuns, ClockJumpsStartEachEventOnce)
{
    // 10:00; events at 10:30 and 11:30.
    const std::unique_ptr<TScheduleRun> run = start({{"M1", "Z", 10, 30}, {"M2", "Z", 11, 30}});
    run->Tick();
    // The clock jumps forward an hour (a skipped hour): the 10:30 event starts once.
    clock_.advanceMs(3600000);
    run->Tick();
    EXPECT_EQ(sessions_.machines.size(), 1u);
    // And back an hour: it does not start again.
    clock_.advanceMs(-3600000);
    const TScheduleRun::TTick t = run->Tick();
    EXPECT_EQ(sessions_.machines.size(), 1u);
    EXPECT_EQ(t.SelectedLine, 1);
    EXPECT_EQ(t.CountDown, "One hour and 30 minutes.");
    EXPECT_EQ(pendingIds().size(), 1u);
}

TEST_F(ScheduleRuns, ClosingWithEventsQueuedLeavesLaterCallbacksNothingToTouch)
{
    std::unique_ptr<TScheduleRun> run = start({{"M1", "Z", 10, 1}});
    clock_.advanceMs(60000);
    run->Tick();
    ASSERT_EQ(pendingIds().size(), 1u);
    // The run is destroyed while its event is still queued. The result that follows must neither
    // reach it nor call OnChanged.
    run.reset();
    finishPending({kEventSucceeded});
    EXPECT_EQ(changes_, 0);
    EXPECT_TRUE(pendingIds().empty());
}

TEST_F(ScheduleRuns, AMissingMachineFailsItsLineAndGoesToTheLogNotADialog)
{
    // The fixture adds no M9, so the event fails as it starts and the next tick has nothing to
    // wait for.
    const std::unique_ptr<TScheduleRun> run = start({{"M9", "Z", 10, 1}});
    clock_.advanceMs(60000);
    run->Tick();
    EXPECT_EQ(log_, std::vector<std::string>{"Machine M9 does not exist"});
    EXPECT_TRUE(dialogs_.calls().empty());
    EXPECT_EQ(run->DrawLine(0).Colour, 0x0000FFu);
    EXPECT_FALSE(run->Tick().Enabled);
}

} // namespace
} // namespace autotest
