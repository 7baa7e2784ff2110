#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "automation/calendar_record.h"
#include "automation/registration.h"
#include "automation/schedule_run.h"
#include "automation/schedules.h"
#include "automation/scripts.h"
#include "automation/tests/automation_fixture.h"
#include "comms/history.h"
#include "foundation/obj_array.h"
#include "framework/machine.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/write_fault.h"

namespace autotest {
namespace {

using plat::EncodeDate;
using plat::EncodeTime;

class CalendarRecord : public AutomationTest {
protected:
    CalendarRecord()
    {
        addMachine("M1", "Direct to COM1");
        storeScript(*script("Z", {"tEcrRptSam5100Financial", "tEcrRptSam5100Financial"}));
    }

    // A calendar run of "Close" (one event of two actions) for due_, after
    // its first tick: the tick starts the event.
    std::unique_ptr<TScheduleRun> closeRunTicked()
    {
        std::unique_ptr<tSchedule> s = schedule("Close", {{"M1", "Z", 10, 0}});
        PrepareCalendarRun(*s, due_, {});
        s->RunFrom = due_;
        const TScheduleRunOptions options = PrepareScheduleRun(*s, true, plat::Now());
        auto run = std::make_unique<TScheduleRun>(std::move(s), options, [](const std::string &) {});
        run->Tick();
        return run;
    }

    const plat::TDateTime due_ = EncodeDate(2026, 3, 14) + EncodeTime(10, 0, 0, 0);
};

// Declines and event starts read back under the schedule's id upper-cased
// and the due time to the millisecond; the table is its owner's alone, and
// old due times and forgotten ones leave it.
TEST_F(CalendarRecord, KeepsDeclinesAndStartsUntilDroppedOrForgotten)
{
    EXPECT_TRUE(LoadCalendarRecord().empty());
    RecordCalendarDueTime("Close", due_);
    RecordCalendarDueTime("Close", due_);
    RecordCalendarDueTime("Night", due_ + 1);
    std::unique_ptr<tSchedule> s = schedule("Open", {{"M1", "Z", 10, 0}, {"M1", "Z", 11, 0}});
    PrepareCalendarRun(*s, due_, {});
    StartCalendarEvent(*s, 2, [](const std::function<void()> &) {});

    TCalendarRecord record = LoadCalendarRecord();
    ASSERT_EQ(record.size(), 3u);
    EXPECT_TRUE(record[CalendarRunKey("close", due_)].Whole);
    EXPECT_TRUE(record[CalendarRunKey("NIGHT", due_ + 1)].Whole);
    const TRecordedRun &open = record[CalendarRunKey("Open", due_)];
    EXPECT_FALSE(open.Whole);
    EXPECT_EQ(open.Started, std::set<std::int32_t>{2});

    struct stat st{};
    ASSERT_EQ(::stat(plat::hostPath(db::GetAliasPath(db::kDataAlias) + "\\CalendarRuns.DB").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    DropCalendarRecordBefore(due_ + 1);
    ForgetCalendarDueTimes({CalendarRunKey("night", due_ + 1)});
    EXPECT_TRUE(LoadCalendarRecord().empty());
}

// A run the calendar starts again leaves out the events started before, and
// numbers the others as the stored schedule does.
TEST_F(CalendarRecord, ARunStartedAgainHasOnlyTheEventsNotStarted)
{
    std::unique_ptr<tSchedule> s =
        schedule("Close", {{"M1", "Z", 10, 0}, {"M1", "Z", 11, 0}, {"M1", "Z", 12, 0}, {"M1", "Z", 13, 0}});
    PrepareCalendarRun(*s, due_, {1, 3});
    EXPECT_EQ(s->CalendarDue, due_);
    std::vector<std::pair<std::int32_t, std::string>> left;
    for (std::int32_t i = 1; i <= s->EventCount(); ++i)
        left.emplace_back(s->Event(i).CalendarEvent, plat::TimeToStr(s->Event(i).GetTimeOfDay()));
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::pair<std::int32_t, std::string>>{{2, plat::TimeToStr(EncodeTime(11, 0, 0, 0))},
                                                                      {4, plat::TimeToStr(EncodeTime(13, 0, 0, 0))}}));
}

// A record that cannot be read or written stops nothing: the event still
// queues its actions, and the record reads as empty.
TEST_F(CalendarRecord, ADamagedRecordStopsNoRun)
{
    HistoryManager();
    {
        std::ofstream damaged(plat::hostPath(db::GetAliasPath(db::kDataAlias) + "\\CalendarRuns.DB"),
                              std::ios::binary | std::ios::trunc);
        damaged << std::string(4096, 'x');
    }
    ::chmod(plat::hostPath(db::GetAliasPath(db::kDataAlias) + "\\CalendarRuns.DB").c_str(), 0600);
    EXPECT_EQ(closeRunTicked()->Schedule()->Event(1).Queued, 2);
    EXPECT_EQ(storedKeys("Pending", "HisEvId").size(), 2u);
    RecordCalendarDueTime("Close", due_);
    EXPECT_TRUE(LoadCalendarRecord().empty());
}

// tillhost killed at every write while a calendar run starts an event of two
// actions: the event is recorded as started with both actions queued, or
// neither is stored; killed before either action is written, neither is.
TEST_F(CalendarRecord, AKillLeavesAnEventRecordedWithItsQueuedActionsOrNeither)
{
    const auto queued = [this] { return storedKeys("Pending", "HisEvId").size(); };
    // The queue's table and the record's are there, as after the first start.
    HistoryManager();
    RecordCalendarDueTime("Close", due_);
    DropCalendarRecordBefore(due_ + 1);
    int write = 1;
    for (bool killed = true; killed; ++write) {
        SCOPED_TRACE("killed at write " + std::to_string(write));
        FreeHistoryManager();
        CloseAutomationFiles();
        CloseMachineFile();
        const pid_t child = ::fork();
        if (child == 0) {
            int writes = 0;
            db::SetWriteFault([&](const std::string &) {
                if (++writes == write)
                    ::raise(SIGKILL);
                return false;
            });
            ::_exit(closeRunTicked()->Schedule()->Event(1).Queued == 2 ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;

        const TCalendarRecord record = LoadCalendarRecord();
        const bool recorded = record.count(CalendarRunKey("Close", due_)) > 0;
        if (recorded) {
            EXPECT_EQ(record.at(CalendarRunKey("Close", due_)).Started, std::set<std::int32_t>{1});
        }
        EXPECT_EQ(queued(), recorded ? 2u : 0u);
        // The first two writes queue the actions, after the record's row.
        if (write <= 2) {
            EXPECT_TRUE(killed);
            EXPECT_FALSE(recorded);
        }
        if (!killed) {
            EXPECT_TRUE(recorded);
        }
        // The next start fails what was queued; the record starts empty again.
        DropCalendarRecordBefore(due_ + 1);
        HistoryManager();
        EXPECT_EQ(queued(), 0u);
    }
    EXPECT_GT(write, 3);
}

} // namespace
} // namespace autotest
