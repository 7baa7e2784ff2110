/*
 * Runs one whole schedule with the real session controller against simulated registers, one that
 * answers and one that fails. The constructor ties ports, session starter, machines and script
 * together; the test then ticks the run while moving the manual clock over midnight. Afterwards it
 * checks the same outcome in several places: the window lines, the pending list, the dialogs, the
 * communication log, the stored poll and the export file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "automation/schedule_run.h"
#include "automation/schedules.h"
#include "automation/scripts.h"
#include "automation/tests/automation_fixture.h"
#include "comms/com_ctrl.h"
#include "comms/comm_log.h"
#include "comms/history.h"
#include "comms/history_event.h"
#include "framework/all_polls.h"
#include "foundation/table_backup.h"
#include "framework/form_registry.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "polled/poll_export.h"
#include "polled/registration.h"
#include "testsupport/pump.h"
#include "testsupport/simreg/register.h"

namespace autotest {
namespace {

// Read as binary, so line ends are compared byte for byte. A file that cannot be opened gives an
// empty string, which is why the test first asserts that the export is not empty.
std::string readFile(const std::string &Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A schedule of two machines, each behind its own simulated register on a
// pseudo-terminal, run unattended by the real session controller under the
// manual clock.
class ScheduleEndToEnd : public AutomationTest {
protected:
    ScheduleEndToEnd()
        : AutomationTest(plat::ManualClock::Timers::Virtual), good_(*simreg::profileFor("5100"), 0),
          silent_(*simreg::profileFor("5100"), 0)
    {
        ::setenv("TILLHOST_COM3", good_.SlavePath().c_str(), 1);
        ::setenv("TILLHOST_COM4", silent_.SlavePath().c_str(), 1);
        SetSessionStarter(
            [this](tMachine &Machine, tHistoryEvent &Event) { return ctrl_.StartNewSessionHistory(Machine, Event); });
        RegisterPolledClasses();
        addMachine("M1", "Direct to COM3");
        addMachine("M2", "Direct to COM4");
        storeScript(*script("Z", {"tEcrRptSam5100Group"}));
        // Without retries a failed logon ends the event at the first attempt, and M2 leaves
        // exactly one row in the log.
        HistoryManager().SetInitRetry(0);
        HistoryManager().SetDefRetry(0);
    }
    // The session starter holds a pointer to this fixture, so it is cleared before the members go.
    // The port variables belong to the whole process and would otherwise reach later tests.
    ~ScheduleEndToEnd() override
    {
        SetAllPollsExport({});
        SetSessionStarter({});
        ::unsetenv("TILLHOST_COM3");
        ::unsetenv("TILLHOST_COM4");
    }

    simreg::Register good_, silent_;
    // Declared after the registers and so destroyed before them: the controller never outlives the
    // devices its sessions talk to.
    TfmComCtrl ctrl_;
};

TEST_F(ScheduleEndToEnd, AnUnattendedRunAcrossMidnightEndsEveryEventOnceWithoutADialog)
{
    good_.SetReport(simreg::reportKey(good_.GetProfile(), 0, 6), {std::string(4 * 8, '\x01')});
    silent_.AddFault({simreg::Fault::LoseAck, -1, -1, -1, 0, 0, {}, 1000});
    // Set before the run is prepared, which reads this clock. From 23:58, the 23:59 event falls on
    // the 14th and the 00:01 event on the 15th.
    clock_.set(plat::EncodeDate(2026, 3, 14) + plat::EncodeTime(23, 58, 0, 0));

    std::unique_ptr<tSchedule> night = schedule("Night", {{"M1", "Z", 23, 59}, {"M2", "Z", 0, 1}});
    night->AutoExport = true;
    night->FileName = "C:\\night.txt";
    // Has to happen before the schedule is moved into the run below, after which night is empty.
    const TScheduleRunOptions options = PrepareScheduleRun(*night, true, plat::Now());
    std::vector<std::string> log;
    TScheduleRun run(std::move(night), options, [&log](const std::string &Text) { log.push_back(Text); });
    // As the window does: a line is drawn again when its event ends.
    run.OnChanged = [&run] {
        for (int i = 0; i < run.LineCount(); ++i)
            run.DrawLine(i);
    };

    // Ticks every ten seconds up to ten past midnight; every session runs to
    // its end before the clock moves on.
    for (int step = 0; step < 6 * 12 && run.Tick().Enabled; ++step) {
        ASSERT_TRUE(testsupport::PumpUntil([&] { return ctrl_.SessionCount() == 0; }, 20000));
        clock_.advanceMs(10000);
    }
    // Tells a finished run from a loop that merely used up its steps.
    EXPECT_FALSE(run.Tick().Enabled) << "every event ended";

    const std::vector<std::string> lines = run.LineTexts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("M1  Z  Successfull"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("M2  Z  Failed"), std::string::npos) << lines[1];
    EXPECT_TRUE(HistoryManager().GetPendingList().empty());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(dialogs_.calls().empty()) << "an unattended run opens no dialog";

    // Each event started once: one logon, so one log row, per machine.
    std::map<std::string, std::vector<std::string>> logged;
    // Gathered only to be shown if the export file turns out empty.
    std::string entries;
    auto commLog = NewCommLogTable();
    commLog->Open();
    for (commLog->First(); !commLog->Eof(); commLog->Next())
    {
        logged[commLog->FieldByName("MachineID").AsString()].push_back(commLog->FieldByName("Result").AsString());
        entries += commLog->FieldByName("LogEntry").AsString() + "\n";
    }
    EXPECT_EQ(logged["M1"], std::vector<std::string>{"Successful"});
    EXPECT_EQ(logged["M2"], std::vector<std::string>{"Failed"});

    // The export file holds the one stored poll's lines, once.
    OpenAllPolls();
    dmAllPolls()->tblAllPolls.Refresh();
    // Only M1's session stored a poll; the failed one on M2 must leave none.
    ASSERT_EQ(dmAllPolls()->tblAllPolls.RecordCount(), 1);
    const std::string exported = readFile(plat::hostPath(options.FileName));
    ASSERT_FALSE(exported.empty()) << entries;
    TPollRow poll;
    ASSERT_TRUE(LoadPollRow(dmAllPolls()->tblAllPolls.FieldByName("Poll Id").AsInteger(), poll));
    const std::string once = "C:\\once.txt";
    TTableBackup backup;
    backup.SetDatabaseName(db::kDataAlias);
    // The expected text comes from exporting the same poll once more to a separate file. A poll
    // written twice by the run would make its file longer than this one.
    ExportPoll(backup, poll, ReadExportFormat(), once);
    EXPECT_EQ(exported, readFile(plat::hostPath(once)));
}

} // namespace
} // namespace autotest
