#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "comms/actions.h"
#include "comms/com_ctrl.h"
#include "comms/comm_sam.h"
#include "comms/comm_log.h"
#include "comms/communicate.h"
#include "comms/history_event.h"
#include "comms/poll_session.h"
#include "comms/report_options.h"
#include "comms/tests/link_fixture.h"
#include "comms/tests/queue_fixture.h"
#include "comms/tests/sam1000_logon.h"
#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/data_paths.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "framework/samsung.h"
#include "framework/table_staging.h"
#include "framework/windows.h"
#include "models/sam5100/programs/prg_sam5100.h"
#include "platform/core/handlers.h"
#include "platform/core/paths.h"
#include "platform/core/ports.h"
#include "platform/core/waits.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/serial/data_packet.h"
#include "testsupport/pump.h"
#include "testsupport/simreg/modem_front.h"
#include "testsupport/simreg/register.h"
#include "testsupport/simreg/sam1000_reports.h"
#include "testsupport/simreg/sam5200_reports.h"
#include "testsupport/simreg/sam6500_memory.h"
#include "testsupport/simreg/sam6500_reports.h"
#include "testsupport/simreg/switch_box.h"

namespace {

using testsupport::PumpUntil;
using Lines = std::vector<std::string>;

// A link that records what the session asks of it.
class FakeLink : public TdmCommBase {
public:
    static Lines &calls()
    {
        static Lines c;
        return c;
    }
    void Logon() override { calls().push_back("Logon"); }
    void LogonDone() override { calls().push_back("LogonDone"); }
    void DoAction(tActn &) override { calls().push_back("DoAction"); }
};

Lines sessionTexts(const TCommunicate &w)
{
    return commstest::ProgressTexts(w.mmoProgress);
}

// Sessions of a controller on machines behind silent registers, their link a FakeLink.
class SessionTest : public queuetest::CommsTest {
protected:
    SessionTest() : CommsTest(plat::ManualClock::Timers::Virtual), reg_(*simreg::profileFor("5100"), 0)
    {
        ::setenv("TILLHOST_COM3", reg_.SlavePath().c_str(), 1);
        SetSamsungCommDmFactory([] { return std::make_unique<FakeLink>(); });
        FakeLink::calls().clear();
        SetSessionStarter(
            [this](tMachine &Machine, tHistoryEvent &Event) { return ctrl_.StartNewSessionHistory(Machine, Event); });
        addMachine("Front", "Direct to COM3");
    }
    ~SessionTest() override
    {
        SetSessionStarter({});
        SetSamsungCommDmFactory([] { return std::make_unique<TdmCommSam>(); });
        ::unsetenv("TILLHOST_COM3");
    }

    // Queues a report for Front and starts its port: the session of slot 1.
    TPollSession &start()
    {
        queueReport("Front");
        HistoryManager().StartNextEvent("Direct to COM3");
        TPollSession *s = ctrl_.Session(ctrl_.SessionCount());
        EXPECT_NE(s, nullptr);
        return *s;
    }
    void send(TPollSession &s, tMpMessage m) { ctrl_.WMPollSession(s.SessionIndex, s.Serial(), m); }

    simreg::Register reg_;
    TfmComCtrl ctrl_;
};

TEST_F(SessionTest, TheFirstStepOpensTheLineAndLogsOn)
{
    TPollSession &s = start();
    EXPECT_EQ(s.SessionIndex, 1);
    EXPECT_EQ(ctrl_.SessionCount(), 1);
    EXPECT_EQ(s.SessionState, MpsLoggingOn);
    EXPECT_EQ(s.Event->Status, HesActive);
    EXPECT_EQ(s.Event->State, HesLogon);
    ASSERT_TRUE(s.CommForm);
    EXPECT_EQ(s.CommForm->Caption(), "Communicating with: Front");
    EXPECT_EQ(sessionTexts(*s.CommForm).front(), "Initiating Communications");
    EXPECT_EQ(FakeLink::calls(), (Lines{"Logon"}));
    EXPECT_TRUE(HistoryManager().IsPortBusy("Direct to COM3"));
}

struct Row {
    const char *name;
    tMpState from;
    tMpMessage message;
    // InitRetry, DefRetry; the event's retry counts; BusyCount; ScriptId.
    int initRetry = 1, defRetry = 1;
    int initCount = -1, defCount = -1;
    int busyCount = 0;
    tMpState next = MpsClosed;   // MpsClosed: finished and released
    Lines lines = {};            // lines the step adds, in order
    int status = 0, state = 0;   // the session's event afterwards (0: not checked)
    std::vector<int> results = {};
    Lines calls = {};            // link calls of the step
};

TEST_F(SessionTest, EveryTransitionOfTheTable)
{
    const Row rows[] = {
        {"logon, cancel", MpsLogon, MpmUserCancel, 1, 1, -1, -1, 0, MpsClosed,
         {"Cancelling Initializing Communications", "Cancelling All Events for Machine:", "    Front"},
         HesUserCancel, HesLogon, {4}},
        {"logon, cancel all", MpsLogon, MpmUserCancelAll, 1, 1, -1, -1, 0, MpsClosed,
         {"Cancelling All Events for Machine:", "    Front"}, HesUserCancel, HesLogon, {4}},
        {"logon, busy expiry", MpsLogon, MpmBusyTimeOut, 1, 1, -1, -1, 0, MpsLoggingOn,
         {"Initiating Communications"}, HesActive, HesDeviceBusy, {}, {"Logon"}},
        {"logon, failed (ignored)", MpsLogon, MpmFailed, 1, 1, -1, -1, 0, MpsLogon, {}, HesActive, HesLogon},
        {"logging on, failed, initial retry", MpsLoggingOn, MpmFailed, 1, 0, -1, -1, 0, MpsClosed,
         {"Logon Failed", "Retry Number 1"}, HesActive, HesLogon},
        {"logging on, failed, deferred retry", MpsLoggingOn, MpmFailed, 0, 1, -1, -1, 0, MpsClosed,
         {"Logon Failed"}, HesRetry, HesLogon},
        {"logging on, failed, no retry", MpsLoggingOn, MpmFailed, 0, 0, -1, -1, 0, MpsClosed, {"Logon Failed"},
         HesFailed, HesLogon, {4}},
        {"logging on, logged on", MpsLoggingOn, MpmSuccessfull, 1, 1, -1, -1, 0, MpsPolling, {}, HesActive,
         HesPolling, {}, {"LogonDone", "DoAction"}},
        {"logging on, cancel", MpsLoggingOn, MpmUserCancel, 1, 1, -1, -1, 0, MpsClosed,
         {"Cancelling Initializing Communications", "Cancelling All Events for Machine:", "    Front"},
         HesUserCancel, HesLogon, {4}},
        {"logging on, cancel all", MpsLoggingOn, MpmUserCancelAll, 1, 1, -1, -1, 0, MpsClosed,
         {"Cancelling All Events for Machine:", "    Front"}, HesUserCancel, HesLogon, {4}},
        {"logging on, sixth busy expiry", MpsLoggingOn, MpmBusyTimeOut, 1, 1, -1, -1, 5, MpsClosed, {}, HesFailed,
         HesPhoneBusy, {4}},
        {"logging on, busy expiry", MpsLoggingOn, MpmBusyTimeOut, 1, 1, -1, -1, 4, MpsLoggingOn,
         {"Initiating Communications"}, HesActive, HesPhoneBusy, {}, {"Logon"}},
        {"logging on, device busy, deferred retry", MpsLoggingOn, MpmTapiBusy, 0, 1, -1, -1, 0, MpsClosed, {},
         HesRetry, HesDeviceBusy},
        {"logging on, device busy, no retry", MpsLoggingOn, MpmTapiBusy, 0, 0, -1, -1, 0, MpsClosed, {}, HesFailed,
         HesDeviceBusy, {4}},
        {"logging on, unexpected", MpsLoggingOn, MpmPollStart, 1, 1, -1, -1, 0, MpsLoggingOn,
         {"Unexpected Message: MpmPollStart State: MpsLoggingOn"}},
        {"polling, start", MpsPolling, MpmPollStart, 1, 1, -1, -1, 0, MpsPolling, {}, HesActive, HesPolling, {},
         {"DoAction"}},
        {"polling, done", MpsPolling, MpmSuccessfull, 1, 1, -1, -1, 0, MpsClosed, {}, HesSuccessful, HesPolling,
         {2}},
        {"polling, done after a retry", MpsPolling, MpmSuccessfull, 1, 1, 0, -1, 0, MpsClosed, {},
         HesSuccessWithRetry, HesPolling, {2}},
        {"polling, failed, initial retry", MpsPolling, MpmFailed, 1, 0, -1, -1, 0, MpsPolling,
         {"Failed", "Retry Number 1"}, HesActive, HesPolling, {}, {"DoAction"}},
        {"polling, failed, deferred", MpsPolling, MpmFailed, 0, 1, -1, -1, 0, MpsClosed, {"Failed"}, HesRetry,
         HesPolling},
        {"polling, failed, no retry", MpsPolling, MpmFailed, 0, 0, -1, -1, 0, MpsClosed, {"Failed"}, HesFailed,
         HesPolling, {4}},
        {"polling, cancel", MpsPolling, MpmUserCancel, 1, 1, -1, -1, 0, MpsClosed, {"Cancelling Financial"},
         HesUserCancel, HesPolling, {4}},
        {"polling, cancel all", MpsPolling, MpmUserCancelAll, 1, 1, -1, -1, 0, MpsClosed,
         {"Cancelling All Events for Machine:", "    Front"}, HesUserCancel, HesLogon, {4}},
        {"polling, line closed", MpsPolling, MpmTapiClosed, 1, 1, -1, -1, 0, MpsClosed, {}, HesFailed, HesPolling,
         {4}},
        {"polling, unexpected", MpsPolling, MpmDone, 1, 1, -1, -1, 0, MpsPolling,
         {"Unexpected Message: MpmDone State: MpsPolling"}},
        {"initial state", MpsInitial, MpmFailed, 1, 1, -1, -1, 0, MpsInitial,
         {"Unexpected State:MpsInitial Message: MpmFailed"}},
        {"logged on state", MpsLoggedOn, MpmSuccessfull, 1, 1, -1, -1, 0, MpsLoggedOn,
         {"Unexpected State:MpsLoggedOn Message: MpmSuccessfull"}},
        {"abort", MpsAbort, MpmInitial, 1, 1, -1, -1, 0, MpsClosed},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        HistoryManager().SetInitRetry(row.initRetry);
        HistoryManager().SetDefRetry(row.defRetry);
        TPollSession &s = start();
        results_.clear();
        QPointer<TPollSession> keep(&s);
        // Each step goes on to its end, its pauses included.
        const auto stepEnded = [&] { return PumpUntil([&] { return !keep || !keep->InStep(); }); };
        ASSERT_TRUE(stepEnded());
        // Looked at after its last step, as a handler of its window would.
        std::optional<plat::HandlerScope> looking(std::in_place, s.CommForm.get());
        s.SessionState = row.from;
        s.Event->InitRetryCount = row.initCount;
        s.Event->DefRetryCount = row.defCount;
        s.BusyCount = row.busyCount;
        const std::size_t before = s.CommForm->mmoProgress.Lines().size();
        FakeLink::calls().clear();
        send(s, row.message);
        ASSERT_TRUE(stepEnded());
        ASSERT_TRUE(keep);
        const bool released = ctrl_.Session(1) != keep.data();
        EXPECT_EQ(released, row.next == MpsClosed && row.from != MpsAbort) << "released";
        EXPECT_EQ(keep->SessionState, row.next);
        Lines added = sessionTexts(*keep->CommForm);
        added.erase(added.begin(), added.begin() + std::ptrdiff_t(before));
        std::size_t at = 0;
        for (const std::string &expected : row.lines) {
            const auto found = std::find(added.begin() + std::ptrdiff_t(at), added.end(), expected);
            EXPECT_NE(found, added.end()) << expected;
            at = found == added.end() ? at : std::size_t(found - added.begin()) + 1;
        }
        if (row.status) {
            EXPECT_EQ(keep->Event->Status, row.status);
        }
        if (row.state) {
            EXPECT_EQ(keep->Event->State, row.state);
        }
        std::vector<int> results(results_.begin(), results_.end());
        EXPECT_EQ(results, row.results);
        if (!row.calls.empty()) {
            EXPECT_EQ(FakeLink::calls(), row.calls);
        }
        looking.reset();
        // The next row starts alone: sessions, queue and port cleared.
        for (int slot = ctrl_.SessionCount(); slot > 0; --slot)
            ctrl_.ReleaseSession(slot);
        ASSERT_TRUE(PumpUntil([&] { return ctrl_.SessionCount() == 0; }));
        HistoryManager().FailAllPending();
        HistoryManager().SetPortBusy("Direct to COM3", false);
        testsupport::PumpFor(5);
        EXPECT_FALSE(CommPortInUse("COM3")) << "a freed window frees its port";
    }
}

TEST_F(SessionTest, AnEventWaitingForItsDeferredRetryShowsWhyItsLastTryFailed)
{
    plat::setComPortDevice(9, "/dev/tillhost-test/gone");
    addMachine("Gone", "Direct to COM9");
    HistoryManager().SetInitRetry(0);
    HistoryManager().SetDefRetry(3);
    // Far beyond the test: the second session stays waiting.
    HistoryManager().SetWaitTime(3600);
    const std::string id = queueReport("Gone");
    HistoryManager().StartNextEvent("Direct to COM9");
    // The first try fails at once; the port's next session is the same event.
    const auto waiting = [&] {
        TPollSession *s = ctrl_.Session(2);
        return s && s->CommForm && !texts(*s->CommForm).empty() &&
               texts(*s->CommForm).back() == "Waiting for Deferred Retry in 3600 seconds";
    };
    ASSERT_TRUE(PumpUntil(waiting));
    const Lines lines = texts(*ctrl_.Session(2)->CommForm);
    const std::string reason = "COM9 (/dev/tillhost-test/gone) could not be opened: ";
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].substr(0, 17 + reason.size()), "Last try failed: " + reason)
        << "the reason the first window showed, above the waiting line";

    const std::unique_ptr<tHistoryEvent> pending = HistoryManager().LoadPendingEvent(id);
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->LastFailure.substr(0, reason.size()), reason) << "kept beside the pending event";
    const queuetest::Bytes stored = queuetest::streamOf(pending.get());
    EXPECT_EQ(std::search(stored.begin(), stored.end(), reason.begin(), reason.end()), stored.end())
        << "the stored event carries no reason";

    while (ctrl_.SessionCount() > 0)
        ctrl_.ReleaseSession(ctrl_.SessionCount());
    HistoryManager().FailAllPending();
    HistoryManager().SetPortBusy("Direct to COM9", false);
}

TEST_F(SessionTest, SlotsClimbUntilTheTopEndsAndLateMessagesAreDropped)
{
    addMachine("Back", "Direct to COM4");
    addMachine("Side", "Direct to COM5");
    simreg::Register four(*simreg::profileFor("5100"), 0), five(*simreg::profileFor("5100"), 0);
    ::setenv("TILLHOST_COM4", four.SlavePath().c_str(), 1);
    ::setenv("TILLHOST_COM5", five.SlavePath().c_str(), 1);
    HistoryManager().SetInitRetry(0);
    HistoryManager().SetDefRetry(0);
    TPollSession &a = start();
    queueReport("Back");
    HistoryManager().StartNextEvent("Direct to COM4");
    ASSERT_EQ(ctrl_.SessionCount(), 2);
    const std::uint32_t oldSerial = a.Serial();
    send(a, MpmFailed);
    // The session's last step ends it once its pauses are over.
    ASSERT_TRUE(PumpUntil([&] { return ctrl_.Session(1) == nullptr; }));
    EXPECT_EQ(ctrl_.SessionCount(), 2);
    queueReport("Side");
    HistoryManager().StartNextEvent("Direct to COM5");
    EXPECT_EQ(ctrl_.SessionCount(), 3) << "the next slot is above the highest in use";
    TPollSession *c = ctrl_.Session(3);
    ASSERT_NE(c, nullptr);
    ctrl_.WMPollSession(1, oldSerial, MpmSuccessfull);
    ctrl_.WMPollSession(3, oldSerial, MpmUserCancelAll);
    EXPECT_EQ(c->SessionState, MpsLoggingOn) << "a message of an ended session is dropped";
    send(*ctrl_.Session(2), MpmFailed);
    send(*c, MpmFailed);
    EXPECT_TRUE(PumpUntil([&] { return ctrl_.SessionCount() == 0; }));
    ::unsetenv("TILLHOST_COM4");
    ::unsetenv("TILLHOST_COM5");
}

TEST_F(SessionTest, AMessageDuringAStepWaitsForTheStep)
{
    HistoryManager().SetInitRetry(2);
    TPollSession &s = start();
    s.SessionState = MpsPolling;
    // The session and its window go once it ends, maybe within the same
    // pump: its lines and its event's status are copied as they come.
    Lines lines;
    std::int32_t status = 0;
    QObject watcher;
    QObject::connect(&s.CommForm->mmoProgress, &TProgressLog::Changed, &watcher, [&lines, &status, &s] {
        lines = sessionTexts(*s.CommForm);
        status = s.Event->Status;
    });
    // The retry's wait takes the cancel; it is handled once the step is over.
    s.CommForm->Post(MpmUserCancelAll);
    s.CommForm->Post(MpmUserCancelAll);
    QMetaObject::invokeMethod(&ctrl_, [&] { send(s, MpmFailed); }, Qt::QueuedConnection);
    ASSERT_TRUE(PumpUntil([&] { return ctrl_.SessionCount() == 0; }));
    EXPECT_EQ(status, HesUserCancel);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Cancelling All Events for Machine:"), 1);
}

TEST_F(SessionTest, TheCancelHookPressesCancelOfTheMachinesWindow)
{
    SetSessionCanceller([this](const std::string &Id) { return ctrl_.CancelMachineSession(Id); });
    TPollSession &s = start();
    QPointer<TPollSession> keep(&s);
    EXPECT_FALSE(CancelRunningSession("Nobody"));
    EXPECT_TRUE(CancelRunningSession("Front"));
    ASSERT_TRUE(PumpUntil([&] { return ctrl_.SessionCount() == 0; }));
    EXPECT_EQ(results_, (std::vector<int>{4}));
    SetSessionCanceller({});
}

TEST_F(SessionTest, AFullControllerStartsTheRefusedPortWhenASlotFrees)
{
    HistoryManager().SetInitRetry(0);
    HistoryManager().SetDefRetry(0);
    // Ports without a device: every line fails at once, and the session with it.
    const int ports = TfmComCtrl::kSlots + 2;
    for (int n = 10; n < 10 + ports; ++n) {
        const std::string id = "M" + std::to_string(n);
        addMachine(id, "Direct to COM" + std::to_string(n));
        queueReport(id);
    }
    for (int n = 10; n < 10 + ports; ++n)
        HistoryManager().StartNextEvent("Direct to COM" + std::to_string(n));
    EXPECT_EQ(ctrl_.SessionCount(), TfmComCtrl::kSlots);
    ASSERT_TRUE(PumpUntil([&] { return HistoryManager().GetPendingList().empty() && ctrl_.SessionCount() == 0; },
                          20000));
    EXPECT_EQ(std::count(results_.begin(), results_.end(), 4), ports);
}

} // namespace

namespace {

// A queued report poll run by a session against the simulated register, the
// real link on the line.
class SessionEndToEnd : public queuetest::CommsTest {
protected:
    SessionEndToEnd()
        : CommsTest(plat::ManualClock::Timers::Virtual), reg_(*simreg::profileFor("5100"), 0)
    {
        CreateComCtrl();
        ::setenv("TILLHOST_COM3", reg_.SlavePath().c_str(), 1);
        addMachine("Front", "Direct to COM3");
    }
    ~SessionEndToEnd() override
    {
        // As tillhost closes: the sessions with their links, then the poll
        // index (of this test's root), which the links log into.
        FreeComCtrl();
        FreeAllPolls();
        ::unsetenv("TILLHOST_COM3");
    }
    // The process's controller, the queue's session starter (a new one
    // after a close).
    static TfmComCtrl &ctrl() { return *fmComCtrl; }


    simreg::Register reg_;
};

TEST_F(SessionEndToEnd, AReportPollEndsSuccessfulWithItsLogRowAndLines)
{
    reg_.SetReport(simreg::reportKey(reg_.GetProfile(), 0, 1),
                   {std::string(15 * 8, '\x01'), std::string(15 * 8, '\x01')});
    queueReport("Front");
    HistoryManager().StartNextEvent("Direct to COM3");
    ASSERT_EQ(ctrl().SessionCount(), 1);
    ASSERT_TRUE(PumpUntil([&] { return ctrl().SessionCount() == 0; }, 10000));
    EXPECT_EQ(results_, (std::vector<int>{2}));
    EXPECT_TRUE(HistoryManager().GetPendingList().empty());
    EXPECT_FALSE(CommPortInUse("COM3"));
    EXPECT_FALSE(HistoryManager().IsPortBusy("Direct to COM3"));
    OpenAllPolls();
    dmAllPolls()->tblAllPolls.Refresh();
    EXPECT_EQ(dmAllPolls()->tblAllPolls.RecordCount(), 1) << "one poll stored";

    auto log = NewCommLogTable();
    log->Open();
    ASSERT_EQ(log->RecordCount(), 1);
    log->First();
    EXPECT_EQ(log->FieldByName("Result").AsString(), "Successful");
    EXPECT_EQ(log->FieldByName("CommType").AsString(), "");
    EXPECT_EQ(log->FieldByName("MachineID").AsString(), "Front");
    EXPECT_EQ(log->FieldByName("Duration").AsString().size(), 7u) << "H:MM:SS";
    const std::string entry = log->FieldByName("LogEntry").AsString();
    EXPECT_NE(entry.find("Initiating Communications"), std::string::npos) << entry;
    EXPECT_LT(entry.find("Initiating Communications"), entry.find("Terminating Communications")) << entry;

    std::ifstream in(root_.host("CommError.txt"), std::ios::binary);
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_EQ(file.str(), entry + "\r\n");
}

} // namespace

namespace {

// A send whose conversion opens a table beside the program's own (a PLU's
// sale lists) while another program holds a write on it fails as a table
// that was busy, never as a value the register refuses: it is tried again,
// and once the table is free it goes whole and ends "Success With Retry".
TEST_F(SessionEndToEnd, ASendWhoseSaleListsAreLockedIsTriedAgainAndSucceedsOnceTheyAreFree)
{
    const struct {
        const char *ecr, *profile, *program, *saleLists;
        std::vector<std::pair<const char *, db::Value>> row;
    } cases[] = {
        {"tEcrSam650V043", "650", "tEcrPrgSam650Plu", "tEcrPrgSam650PluSale",
         {{"Number", 1}, {"PLU Code", 7.0}, {"Description", "COLA"}, {"Price 1", 1.25}}},
        {"tEcrSam521520", "5200", "tEcrPrgSam5200PLU", "tEcrPrgSam5200PLUSale",
         {{"PLU Code", 7.0}, {"Description", "COLA"}, {"Price", 1.25}}},
    };
    HistoryManager().SetInitRetry(0);
    HistoryManager().SetDefRetry(1);
    HistoryManager().SetWaitTime(60);
    std::size_t logRows = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ecr);
        simreg::Register reg(*simreg::profileFor(c.profile), 0);
        ::setenv("TILLHOST_COM5", reg.SlavePath().c_str(), 1);
        addMachine(c.ecr, "Direct to COM5", {}, c.ecr);
        std::string saleFile;
        {
            const std::unique_ptr<tMachine> till = machine(c.ecr);
            tEcrPrg &plu = *till->GetEcr()->FindPrg(c.program);
            db::Table &table = plu.OpenPrgTable();
            RunInTransaction(table.DatabaseName(), [&] {
                DeleteAllRows(table);
                table.Append();
                for (const auto &[column, value] : c.row)
                    table.FieldByName(column).SetValue(value);
                table.Post();
            });
            table.Close();
            tEcrPrg &sale = *till->GetEcr()->FindPrg(c.saleLists);
            sale.OpenPrgTable().Close();
            saleFile = plat::hostPath(plat::IncludeTrailingBackslash(DatabaseFolder(sale.GetDataBaseName())) +
                                      sale.PrgTableFileName());
        }
        // Another program's write on the sale lists, held past the first try.
        sqlite3 *other = nullptr;
        ASSERT_EQ(sqlite3_open(saleFile.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
        results_.clear();
        const std::size_t historyBefore = storedIds("History").size();
        queueSend(c.ecr, c.program);
        HistoryManager().StartNextEvent("Direct to COM5");
        const auto waiting = [&] {
            for (int n = 1; n <= ctrl().SessionCount(); ++n) {
                const TPollSession *s = ctrl().Session(n);
                if (s && s->CommForm && !sessionTexts(*s->CommForm).empty() &&
                    sessionTexts(*s->CommForm).back() == "Waiting for Deferred Retry in 60 seconds")
                    return true;
            }
            return false;
        };
        ASSERT_TRUE(PumpUntil(waiting, 20000)) << [&] {
            std::string all;
            for (const std::string &e : logged("LogEntry"))
                all += e + "\n----\n";
            return all;
        }();
        EXPECT_TRUE(reg.Sent().empty()) << "the first try sent nothing";
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        ASSERT_TRUE(PumpUntil([&] { return HistoryManager().GetPendingList().empty() && ctrl().SessionCount() == 0; },
                              20000));

        EXPECT_EQ(results_, (std::vector<int>{2})) << "the event ended once, sent";
        const std::vector<std::string> ids = storedIds("History");
        ASSERT_EQ(ids.size(), historyBefore + 1);
        EXPECT_EQ(HistoryManager().LoadHistoryEvent(ids.back())->Status, HesSuccessWithRetry);
        const std::vector<std::string> results = logged("Result");
        ASSERT_EQ(results.size(), logRows + 2);
        EXPECT_EQ(results[logRows], "Failed");
        EXPECT_EQ(results[logRows + 1], "Successful");
        const std::string firstTry = logged("LogEntry")[logRows];
        EXPECT_NE(firstTry.find("in use"), std::string::npos) << firstTry;
        EXPECT_EQ(firstTry.find("Cannot convert"), std::string::npos) << "no value was refused: " << firstTry;
        EXPECT_FALSE(reg.Sent().empty()) << "the retry sent the program";
        logRows = results.size();
        ::unsetenv("TILLHOST_COM5");
    }
}

TEST_F(SessionEndToEnd, ASilentRegisterGetsEveryRetryAndTheEventFails)
{
    struct Case {
        int initRetry, defRetry, waitTime;
        std::size_t logons; // one Failed log row each
    } cases[] = {
        {1, 1, 30, 4}, // first try, its retry, the deferred try and its retry
        {3, 0, 0, 4},  // first try and three retries at once
        {0, 0, 0, 1},  // one try only
    };
    reg_.AddFault({simreg::Fault::LoseAck, -1, -1, -1, 0, 0, {}, 1000});
    std::size_t rowsBefore = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.initRetry) + "," + std::to_string(c.defRetry) + "," +
                     std::to_string(c.waitTime));
        HistoryManager().SetInitRetry(c.initRetry);
        HistoryManager().SetDefRetry(c.defRetry);
        HistoryManager().SetWaitTime(c.waitTime);
        results_.clear();
        queueReport("Front");
        HistoryManager().StartNextEvent("Direct to COM3");
        ASSERT_TRUE(PumpUntil([&] { return HistoryManager().GetPendingList().empty() && ctrl().SessionCount() == 0; },
                              20000));
        EXPECT_EQ(results_, (std::vector<int>{4}));
        EXPECT_FALSE(CommPortInUse("COM3"));
        const std::vector<std::string> after = logged("Result");
        EXPECT_EQ(after.size() - rowsBefore, c.logons);
        rowsBefore = after.size();
        EXPECT_EQ(after, (std::vector<std::string>(after.size(), "Failed")));
        std::string entries;
        for (const std::string &entry : logged("LogEntry"))
            entries += entry;
        for (int n = 1; n <= c.initRetry; ++n)
            EXPECT_NE(entries.find("Retry Number " + std::to_string(n)), std::string::npos) << n;
    }
}

// A SAM5200 closes a program it sent with its end block once it has heard
// the DLE ACK of the last block, here a while after it: each receive of a
// session waits for its own end block before it stores, so the next event's
// request is answered by the register, never by that end block.
TEST_F(SessionEndToEnd, EachSam5200ReceiveOfASessionTakesItsOwnEndBlock)
{
    simreg::Register reg(*simreg::profileFor("5200"), 0);
    ::setenv("TILLHOST_COM5", reg.SlavePath().c_str(), 1);
    addMachine("Counter", "Direct to COM5", {}, "tEcrSam524027");
    const struct {
        const char *cls, *number;
        int count;
    } programs[] = {{"tEcrPrgSam5200Clerk", "Clerk Number", 45}, {"tEcrPrgSam5200Group", "Group Number", 20}};
    {
        // The register's programs as the classes send them; the tables emptied.
        const std::unique_ptr<tMachine> till = machine("Counter");
        const std::string scratch = plat::IncludeTrailingBackslash(DataFolder()) + "scratch.blk";
        for (const auto &p : programs) {
            tEcrPrg &prg = *till->GetEcr()->FindPrg(p.cls);
            db::Table &table = prg.OpenPrgTable();
            RunInTransaction(table.DatabaseName(), [&] {
                DeleteAllRows(table);
                for (int n = 1; n <= p.count; ++n) {
                    table.Append();
                    table.FieldByName(p.number).SetAsInteger(n);
                    table.FieldByName("Description").SetAsString("NAME " + std::to_string(n));
                    table.Post();
                }
            });
            prg.PrgFlFromTbl(scratch, true);
            prg.DiscardPendingSnt();
            std::vector<std::string> blocks;
            for (const std::string &block : ReadBlockFile(scratch).Blocks)
                blocks.push_back(block.substr(2));
            reg.SetProgram(std::string(1, char(prg.GetPrgCode())), blocks);
            RunInTransaction(table.DatabaseName(), [&] { DeleteAllRows(table); });
            table.Close();
        }
    }
    reg.AddFault({.kind = simreg::Fault::LateEndBlock, .param = int(plat::scaledMs(100)), .times = 2});
    HistoryManager().SetInitRetry(0);
    HistoryManager().SetDefRetry(0);
    for (const auto &p : programs)
        queueReceive("Counter", p.cls);
    HistoryManager().StartNextEvent("Direct to COM5");
    ASSERT_TRUE(PumpUntil([&] { return HistoryManager().GetPendingList().empty() && ctrl().SessionCount() == 0; },
                          20000));
    EXPECT_EQ(results_, (std::vector<int>{2, 2})) << logged("LogEntry").back();
    EXPECT_EQ(logged("Result"), std::vector<std::string>{"Successful"});
    for (const auto &p : programs)
        EXPECT_EQ(programRows("Counter", p.cls), p.count) << p.cls;
    ::unsetenv("TILLHOST_COM5");
}

} // namespace

namespace {

// A Z try given up (the watchdog, Cancel) while the logon's answer is on its
// way: as it comes the step it was due for runs no more, so no request of
// that try reaches the register afterwards, and the register is asked for
// each Z once (the watchdog's retry reads the Z whole): a SAM5100 empties its
// totals once, a SAM1000 hears one consolidation request (C0h).
TEST_F(SessionEndToEnd, AZTryGivenUpSendsNothingMore)
{
    enum Cause { Watchdog, Cancel };
    struct Row {
        const char *what;
        bool sam1000;
        Cause cause;
        std::vector<std::string> results; // of the log rows the event adds
        int stored;
    };
    const Row rows[] = {
        {"SAM5100, the watchdog", false, Watchdog, {"Failed", "Successful"}, 1},
        {"SAM5100, Cancel", false, Cancel, {"User Cancel"}, 0},
        {"SAM1000, the watchdog", true, Watchdog, {"Failed", "Successful"}, 1},
        {"SAM1000, Cancel", true, Cancel, {"User Cancel"}, 0},
    };
    simreg::Register till(*simreg::profileFor("1000"), 0);
    ::setenv("TILLHOST_COM4", till.SlavePath().c_str(), 1);
    addMachine("Till", "Direct to COM4", {}, "tEcrSam1000V388");
    const simreg::Sam1000ReportMemory memory;
    // The logon reads the sizes its reports follow.
    till.SetProgram(std::string(1, '\xF1'), commstest::Sam1000MemoryBlocks(*machine("Till"), memory));
    const std::string frontKey = simreg::reportKey(reg_.GetProfile(), 0, 1);
    HistoryManager().SetInitRetry(1);
    HistoryManager().SetDefRetry(0);
    // A first poll makes the log and the poll index.
    reg_.SetReport(frontKey, std::vector<std::string>(2, std::string(15 * 8, 'X')));
    queueReport("Front");
    HistoryManager().StartNextEvent("Direct to COM3");
    ASSERT_TRUE(PumpUntil([&] { return HistoryManager().GetPendingList().empty() && ctrl().SessionCount() == 0; },
                          20000));
    const auto consolidations = [&] {
        const std::vector<std::string> frames = till.FramesHeard();
        return std::count_if(frames.begin(), frames.end(),
                             [](const std::string &F) { return F.starts_with(std::string("\x10\x02\xC0", 3)); });
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        simreg::Register &reg = row.sam1000 ? till : reg_;
        const char *machineId = row.sam1000 ? "Till" : "Front";
        const char *port = row.sam1000 ? "Direct to COM4" : "Direct to COM3";
        const std::unique_ptr<tMachine> m = machine(machineId);
        const std::unique_ptr<tActn> z =
            reportAction(*m, row.sam1000 ? "tEcrRptSam1000Fncl" : "tEcrRptSam5100Financial");
        tEcrRpt &rpt = *static_cast<tActnRpt &>(*z).Rpt;
        rpt.SetIntOpt(comms::kModeOption, 1);
        const std::string key = simreg::reportKey(reg.GetProfile(), 0, rpt.GetRptCode());
        if (row.sam1000) {
            reg.SetReport(key, simreg::Sam1000ReportMemoryOf(rpt.GetRptCode(), memory, 3).Blocks);
            reg.SetZeroedReport(key, simreg::Sam1000ReportMemoryOf(rpt.GetRptCode(), memory, 0).Blocks);
        } else {
            reg.SetReport(key, std::vector<std::string>(2, std::string(15 * 8, 'Z')));
        }
        const int resetsBefore = reg.Resets(key);
        const long consolidationsBefore = consolidations();
        const int pollsBefore = storedPolls();
        const std::size_t rowsBefore = logged("Result").size();
        // The answer to the logon's request waits until the try is given up.
        reg.AddFault({simreg::Fault::HoldAnswer, -1, -1, int(reg.BlocksHeard().size())});
        QPointer<TCommunicate> window;
        std::optional<std::size_t> heardAtTheTrysEnd;
        SetCommunicateViewFactory([&](TCommunicate &W) {
            window = &W;
            QObject::connect(&W.mmoProgress, &TProgressLog::Changed, &W, [&, w = &W] {
                const std::vector<std::string> &lines = w->mmoProgress.Lines();
                if (!heardAtTheTrysEnd && !lines.empty() &&
                    (lines.back().ends_with("Retry Number 1") || lines.back().ends_with("Terminating Communications")))
                    heardAtTheTrysEnd = reg.BlocksHeard().size();
            });
            return std::unique_ptr<TCommunicateView>();
        });
        results_.clear();
        queueActn(*m, *z);
        HistoryManager().StartNextEvent(port);
        ASSERT_TRUE(PumpUntil([&] { return reg.Holding() && window; }, 20000));

        if (row.cause == Watchdog) {
            // Nothing has changed since its last look: this one finds the poll idle.
            const std::vector<std::string> &lines = window->mmoProgress.Lines();
            window->LastSeenLine = lines.back();
            window->LastSeenCount = std::int32_t(lines.size());
            window->NoActivityTimer.startMs(0);
            ASSERT_TRUE(PumpUntil([&] {
                const std::vector<std::string> &now = window->mmoProgress.Lines();
                return std::any_of(now.begin(), now.end(),
                                   [](const std::string &L) { return L.ends_with("No Activity. Closing"); });
            }));
        } else {
            window->btnCancelClick();
        }
        const std::size_t heardAtGiveUp = reg.BlocksHeard().size();
        reg.ReleaseHeld();
        ASSERT_TRUE(PumpUntil([&] { return HistoryManager().GetPendingList().empty() && ctrl().SessionCount() == 0; },
                              20000));
        SetCommunicateViewFactory({});

        ASSERT_TRUE(heardAtTheTrysEnd.has_value());
        EXPECT_EQ(*heardAtTheTrysEnd, heardAtGiveUp) << "the register heard nothing of the try after it was given up";
        const std::vector<std::string> results = logged("Result");
        EXPECT_EQ(std::vector<std::string>(results.begin() + std::ptrdiff_t(rowsBefore), results.end()), row.results)
            << logged("LogEntry").back();
        EXPECT_EQ(storedPolls() - pollsBefore, row.stored);
        EXPECT_EQ(reg.Resets(key) - resetsBefore, row.stored) << "the totals emptied once for each Z stored";
        if (row.sam1000) {
            EXPECT_EQ(consolidations() - consolidationsBefore, row.stored) << "one consolidation request a Z";
        }
    }
    ::unsetenv("TILLHOST_COM4");
}

TEST_F(SessionEndToEnd, ARegisterStallingMidPollIsEndedByTheWatchdog)
{
    HistoryManager().SetInitRetry(0);
    HistoryManager().SetDefRetry(0);
    reg_.SetReport(simreg::reportKey(reg_.GetProfile(), 0, 1),
                   {std::string(15 * 8, '\x01'), std::string(15 * 8, '\x01'), std::string(15 * 8, '\x01')});
    // The second block of the report comes only long after any check of the window.
    reg_.AddFault({simreg::Fault::Stall, -1, 1, -1, 1000});
    queueReport("Front");
    HistoryManager().StartNextEvent("Direct to COM3");
    TPollSession *s = ctrl().Session(1);
    ASSERT_NE(s, nullptr);
    // Once polling, the window looks more often than the link's own block
    // timer runs out: the stall is the watchdog's to end.
    ASSERT_TRUE(PumpUntil([&] { return ctrl().Session(1) != s || s->SessionState == MpsPolling; }, 10000));
    ASSERT_EQ(ctrl().Session(1), s);
    s->CommForm->NoActivityTimer.setIntervalMs(3000);
    ASSERT_TRUE(PumpUntil([&] { return ctrl().SessionCount() == 0; }, 10000));
    EXPECT_EQ(results_, (std::vector<int>{4})) << "one failure";
    EXPECT_FALSE(CommPortInUse("COM3"));
    EXPECT_FALSE(HistoryManager().IsPortBusy("Direct to COM3"));
    EXPECT_EQ(logged("Result"), std::vector<std::string>{"Failed"});
    const std::vector<std::string> entries = logged("LogEntry");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0].find("No Activity. Closing"), std::string::npos) << entries[0];
}

} // namespace

namespace {

// Queued polls over a dialing device: the session, its window, the dialing
// line and the link, with a fake modem in front of the simulated register.
class SessionOverModem : public SessionEndToEnd {
protected:
    SessionOverModem() : modem_(reg_.SlavePath())
    {
        ::setenv("TILLHOST_COM4", modem_.SlavePath().c_str(), 1);
        plat::setDialingDevice("Office Modem", "COM4");
        addMachine("Remote", "Office Modem", "555-0100");
    }
    ~SessionOverModem() override { ::unsetenv("TILLHOST_COM4"); }

    void runToTheEnd()
    {
        HistoryManager().StartNextEvent("Office Modem");
        ASSERT_TRUE(PumpUntil([&] { return HistoryManager().GetPendingList().empty() && ctrl().SessionCount() == 0; },
                              20000));
    }

    simreg::ModemFront modem_;
};

TEST_F(SessionOverModem, ACarrierLostInsideABlockEndsThePollAtOnce)
{
    const std::string cashiersKey("\x02\x00\x02", 3);
    const std::string pluCode2Key("\x02\x00\x01", 3);
    enum Kind { Report, Cashiers, Plu };
    struct Case {
        const char *what;
        int initRetry;
        Kind kind;
    } cases[] = {
        {"report, no retry", 0, Report},
        {"report, one retry", 1, Report},
        {"program receive, no retry", 0, Cashiers},
        {"program receive, one retry", 1, Cashiers},
        // The line's words fill the cut block of code 2 up to its size: its
        // check fails, and the carrier's loss ends the poll inside the wait
        // before the request goes again.
        {"PLU receive, the bad-check wait", 0, Plu},
    };
    HistoryManager().SetDefRetry(0);
    const int cashiersBefore = programRows("Remote", "tEcrPrgSam5100CashierDesc");
    const int plusBefore = programRows("Remote", "tEcrPrgSam5100PLU");
    // A full PLU block (its end is found by its size) whose last bytes are
    // the only "Z"s.
    const std::string pluBlock = [this] {
        const std::unique_ptr<tMachine> m = machine("Remote");
        tEcrPrg &plu = *m->GetEcr()->FindPrg("tEcrPrgSam5100PLU");
        return std::string(std::size_t(plu.PrgRecSize() * plu.GetMaxRecsInBlk() - 6), 'P') + "ZZZZZZ";
    }();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A register and modem of its own for each case: the register of a cut
        // call is still in the middle of its answer.
        simreg::Register reg(*simreg::profileFor("5100"), 0);
        simreg::ModemFront modem(reg.SlavePath());
        ::setenv("TILLHOST_COM4", modem.SlavePath().c_str(), 1);
        // Report records of 'R' and cashier records of 'A': the carrier drops
        // in the middle of the first block that carries them.
        reg.SetReport(simreg::reportKey(reg.GetProfile(), 0, 1), std::vector<std::string>(3, std::string(15 * 8, 'R')));
        reg.SetProgram(cashiersKey, std::vector<std::string>(3, std::string(15 * 12, 'A')));
        reg.SetProgram(pluCode2Key, {pluBlock, pluBlock});
        modem.DropCarrierAfter(c.kind == Report ? "RRRRRRRRRR" : c.kind == Cashiers ? "AAAAAAAAAA" : "PZ");
        const std::size_t rowsBefore = &c == cases ? 0 : logged("Result").size();
        HistoryManager().SetInitRetry(c.initRetry);
        results_.clear();
        if (c.kind == Report)
            queueReport("Remote");
        else
            queueReceive("Remote", c.kind == Cashiers ? "tEcrPrgSam5100CashierDesc" : "tEcrPrgSam5100PLU");
        const std::int64_t started = clock_.monotonicMs();
        runToTheEnd();
        EXPECT_LT(clock_.monotonicMs() - started, 5000) << "the lost line ends the poll within a few seconds";
        EXPECT_EQ(results_, (std::vector<int>{4}));
        const std::vector<std::string> commands = modem.Commands();
        EXPECT_EQ(std::count(commands.begin(), commands.end(), "ATDT5550100"), 1) << "a closed line is not tried again";
        const std::vector<std::string> results = logged("Result");
        ASSERT_EQ(results.size(), rowsBefore + 1);
        EXPECT_EQ(results.back(), "TAPI CLOSED");
        if (c.kind == Plu) {
            EXPECT_NE(logged("LogEntry").back().find("C["), std::string::npos) << "the block's check failed";
        }
        EXPECT_FALSE(CommPortInUse("COM4"));
        EXPECT_FALSE(HistoryManager().IsPortBusy("Office Modem"));
    }
    OpenAllPolls();
    dmAllPolls()->tblAllPolls.Refresh();
    EXPECT_EQ(dmAllPolls()->tblAllPolls.RecordCount(), 0) << "no poll stored";
    EXPECT_EQ(programRows("Remote", "tEcrPrgSam5100CashierDesc"), cashiersBefore) << "the program table as it was";
    EXPECT_EQ(programRows("Remote", "tEcrPrgSam5100PLU"), plusBefore) << "the program table as it was";
}

// A session ended from outside while its link, its window or the session
// itself waits, processing messages: the wait leaves at once, sending,
// storing and posting nothing, and the session ends as the cause says.
// Tillhost's close asks nothing more of the register either (a store in hand
// still ends) and starts no next event. Each row starts the cause at a
// virtual time inside its wait, found by the progress line the wait begins
// at. The waits were found by searching comms/ and platform/modem for the
// waits that process messages (SleepProcessing, ProcessMessages,
// WaitProcessing, waitTicks, RandomPauseProcessing); the moments of a Z's
// own waits are StopAtEveryMoment's.
TEST_F(SessionOverModem, ASessionEndedInsideAWaitLeavesTheWaitAtOnce)
{
    enum Job { Report, Receive, Send };
    enum Cause { CarrierLost, DeviceGone, Cancel, CancelAll, Watchdog, Close, CancelAllThenClose };
    struct Row {
        const char *what;
        const char *machine; // "Front" (direct), "Remote" or "Remote650" (modem)
        Job job;
        std::vector<simreg::Fault> faults;
        std::function<bool(const Lines &)> waitBegun; // the progress lines
        int afterMs;
        Cause cause;
        const char *result;
        int callback;
        int storedPolls;
        bool switchBox = false;      // the direct line goes through a 4 Port switch box, register 1
        bool storedProgram = false;  // the receive's program stored all the same (its store in hand)
    };
    using F = simreg::Fault;
    const auto lastIs = [](std::function<bool(const std::string &)> Test) {
        return [Test](const Lines &L) { return !L.empty() && Test(L.back()); };
    };
    const auto checkFailed = lastIs([](const std::string &Line) { return Line.find("C[") != std::string::npos; });
    const auto repeatTaken = lastIs([](const std::string &Line) { return Line.ends_with("] D"); });
    // The line is up: the switch box's selection and the logon follow.
    const auto lineUp = lastIs([](const std::string &Line) { return Line.find("DCD: O") != std::string::npos; });
    const auto connected = lastIs([](const std::string &Line) { return Line.ends_with("CONNECT 9600"); });
    const auto sendWaitsBeforeItsEnd = lastIs([](const std::string &Line) { return Line == "A"; });
    const auto sessionEnding = lastIs([](const std::string &Line) { return Line.ends_with("Terminating Communications"); });
    const auto storing = lastIs([](const std::string &Line) { return Line.ends_with("Saving Program to Database, "); });
    // The first block's DLE ACK comes at once: the send waits 18 ticks before its next block.
    const auto sendWaitsForItsNextBlock = [](const Lines &L) {
        return L.size() >= 2 && L[L.size() - 2].ends_with("Sending Program Stock") && L.back().empty();
    };
    // A block taken in sequence: the receive pauses 4 ticks before its DLE ACK.
    const auto blockTaken = lastIs([](const std::string &Line) { return Line.ends_with("[1] "); });
    const Row rows[] = {
        // The logon's answer is a block of no records: the flip falls in its check.
        {"the logon's bad-check wait, the watchdog", "Front", Report, {{F::FlipBit, 0, 0, -1, 11, 0}}, checkFailed,
         500, Watchdog, "Failed", 4, 0},
        {"the logon's bad-check wait, the close", "Front", Report, {{F::FlipBit, 0, 0, -1, 11, 0}}, checkFailed, 500,
         Close, "User Cancel", 4, 0},
        {"a request's bad-check wait, Cancel All", "Remote", Receive, {{F::FlipBit, 1, 0, -1, 10, 0}}, checkFailed,
         500, CancelAll, "User Cancel", 4, 0},
        {"a request's bad-check wait, the close", "Remote", Receive, {{F::FlipBit, 1, 0, -1, 10, 0}}, checkFailed,
         500, Close, "User Cancel", 4, 0},
        {"the wait after a repeated block, the device gone", "Front", Receive, {{F::Duplicate, 1, 1}}, repeatTaken,
         100, DeviceGone, "Failed", 4, 0},
        {"the wait after a repeated block, Cancel", "Remote", Receive, {{F::Duplicate, 1, 1}}, repeatTaken, 100,
         Cancel, "User Cancel", 4, 0},
        {"the wait after a repeated block, the close", "Remote", Receive, {{F::Duplicate, 1, 1}}, repeatTaken, 100,
         Close, "User Cancel", 4, 0},
        {"a receive's pause after a block, the close", "Remote650", Receive, {}, blockTaken, 100, Close,
         "User Cancel", 4, 0},
        // The register acknowledged the last block: it holds the program.
        {"a send's 36-tick wait before its end, the watchdog", "Remote", Send, {}, sendWaitsBeforeItsEnd, 500,
         Watchdog, "Successful", 2, 0},
        {"a send's 36-tick wait before its end, the close", "Remote", Send, {}, sendWaitsBeforeItsEnd, 500, Close,
         "Successful", 2, 0},
        {"the session's 18-tick wait at its end, the carrier lost", "Remote", Report, {}, sessionEnding, 300,
         CarrierLost, "Successful", 2, 1},
        {"the session's 18-tick wait at its end, the close", "Remote", Report, {}, sessionEnding, 300, Close,
         "Successful", 2, 1},
        // The sum group's pause after the store, before the receive commits
        // (and only then logs "Completed.").
        {"the sum group's 2-s pause after a store, the carrier lost", "Remote650", Receive, {}, storing, 1000,
         CarrierLost, "TAPI CLOSED", 4, 0},
        // The store in hand ends: what the register sent is kept.
        {"the sum group's 2-s pause after a store, the close", "Remote650", Receive, {}, storing, 1000, Close,
         "Successful", 2, 0, false, true},
        {"a send's 18-tick wait after a block, Cancel All", "Remote650", Send, {}, sendWaitsForItsNextBlock, 500,
         CancelAll, "User Cancel", 4, 0},
        {"a send's 18-tick wait after a block, the close", "Remote650", Send, {}, sendWaitsForItsNextBlock, 500,
         Close, "User Cancel", 4, 0},
        // The window's own waits before the link: no logon request goes.
        {"the switch box's pause before its selection, Cancel", "Front", Report, {}, lineUp, 500, Cancel,
         "User Cancel", 4, 0, true},
        {"the switch box's pause before its selection, the close", "Front", Report, {}, lineUp, 500, Close,
         "User Cancel", 4, 0, true},
        {"the modem's pause after it connected, Cancel All", "Remote", Report, {}, connected, 500, CancelAll,
         "User Cancel", 4, 0},
        {"the modem's pause after it connected, the close", "Remote", Report, {}, connected, 500, Close,
         "User Cancel", 4, 0},
        // Cancel All's own pause before it tells the session.
        {"Cancel All's pause, the close", "Remote", Receive, {{F::FlipBit, 1, 0, -1, 10, 0}}, checkFailed, 500,
         CancelAllThenClose, "User Cancel", 4, 0},
    };
    const auto programOf = [](const Row &R) {
        return std::string(R.machine) == "Remote650" ? "tEcrPrgSam650Stk" : "tEcrPrgSam5100CashierDesc";
    };
    const std::string cashiersKey("\x02\x00\x02", 3);
    const auto cashierRows = [&] { return programRows("Remote", "tEcrPrgSam5100CashierDesc"); };
    const auto stockRows = [&] { return programRows("Remote650", "tEcrPrgSam650Stk"); };
    const std::string stockKey(1, '\x08');
    // A whole block of fifty 12-byte stock records after the block's two bytes of its own.
    const auto stockBlock = [](char Fill) { return std::string(2 + 50 * 12, Fill); };
    // A direct machine's line through the switch box, or not.
    const auto boxed = [this](const char *Id, bool On) {
        const std::unique_ptr<tMachine> m = machine(Id);
        m->SwitchType = On ? "4 Port" : "None";
        m->SwitchNumber = On ? 1 : 0;
        m->Update();
    };
    HistoryManager().SetInitRetry(0);
    HistoryManager().SetDefRetry(0);
    // One block of cashier descriptors to send, and a table a receive would change.
    reg_.SetProgram(cashiersKey, {std::string(15 * 12, 'B')});
    queueReceive("Front", "tEcrPrgSam5100CashierDesc");
    HistoryManager().StartNextEvent("Direct to COM3");
    ASSERT_TRUE(PumpUntil([&] { return HistoryManager().GetPendingList().empty() && ctrl().SessionCount() == 0; },
                          20000));
    ASSERT_EQ(results_, (std::vector<int>{2}));
    const int cashiersBefore = cashierRows();
    ASSERT_EQ(cashiersBefore, 15);
    addMachine("NextDirect", "Direct to COM3");
    addMachine("NextRemote", "Office Modem", "555-0200");
    // The same for a SAM650 on the modem line: stock records to send.
    addMachine("Remote650", "Office Modem", "555-0300", "tEcrSam650V043");
    {
        simreg::Register reg(*simreg::profileFor("650"), 0);
        simreg::ModemFront modem(reg.SlavePath());
        ::setenv("TILLHOST_COM4", modem.SlavePath().c_str(), 1);
        reg.SetProgram(stockKey, {stockBlock('\0')});
        queueReceive("Remote650", "tEcrPrgSam650Stk");
        HistoryManager().StartNextEvent("Office Modem");
        ASSERT_TRUE(PumpUntil(
            [&] { return HistoryManager().GetPendingList().empty() && ctrl().SessionCount() == 0; }, 20000));
    }
    ASSERT_EQ(results_, (std::vector<int>{2, 2})) << logged("LogEntry").back();
    int stocksBefore = stockRows();
    ASSERT_EQ(stocksBefore, 50);

    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const bool direct = std::string(row.machine) == "Front";
        const bool sam650 = std::string(row.machine) == "Remote650";
        const bool closes = row.cause == Close || row.cause == CancelAllThenClose;
        simreg::Register reg(*simreg::profileFor(sam650 ? "650" : "5100"), 0);
        simreg::ModemFront modem(reg.SlavePath());
        simreg::SwitchBox box(simreg::SwitchBox::FourPort);
        box.Attach(1, reg.SlavePath());
        ::setenv("TILLHOST_COM3", row.switchBox ? box.SlavePath().c_str() : reg.SlavePath().c_str(), 1);
        ::setenv("TILLHOST_COM4", modem.SlavePath().c_str(), 1);
        boxed("Front", row.switchBox);
        boxed("NextDirect", row.switchBox);
        reg.SetReport(simreg::reportKey(reg.GetProfile(), 0, 1), std::vector<std::string>(3, std::string(15 * 8, 'R')));
        reg.SetProgram(cashiersKey, std::vector<std::string>(3, std::string(15 * 12, 'A')));
        // Two blocks of stock: the receive takes the first, then the last.
        reg.SetProgram(stockKey, {stockBlock('\0'), stockBlock('\0')});
        for (const simreg::Fault &fault : row.faults)
            reg.AddFault(fault);

        // The cause, armed once the row's window shows its wait has begun;
        // what the register heard at the cause, when the session ended and
        // when the port's next session began.
        QPointer<TCommunicate> window;
        bool armed = false;
        bool closed = false;
        std::size_t heardAtCause = 0;
        std::size_t heardAtEnd = 0;
        std::size_t heardAtNext = 0;
        plat::Timer cause;
        cause.setSingleShot(true);
        plat::Timer closeLater;
        closeLater.setSingleShot(true);
        const auto close = [&] {
            ctrl().EndSessionsForClose();
            closed = true;
        };
        QObject::connect(&closeLater, &QTimer::timeout, close);
        QObject::connect(&cause, &QTimer::timeout, [&] {
            heardAtCause = reg.Heard().size();
            switch (row.cause) {
            case CarrierLost: modem.DropCarrier(); break;
            case DeviceGone: reg.Hangup(); break;
            case Cancel: if (window) window->btnCancelClick(); break;
            case CancelAll: if (window) window->btnCancelAllClick(); break;
            case Watchdog: break;
            case Close: close(); break;
            case CancelAllThenClose:
                if (window)
                    window->btnCancelAllClick();
                closeLater.startMs(1000);
                break;
            }
        });
        SetCommunicateViewFactory([&](TCommunicate &w) {
            const bool own = w.Machine.MachineId == row.machine;
            QObject::connect(&w.mmoProgress, &TProgressLog::Changed, &w, [&, own, win = &w] {
                const Lines &lines = win->mmoProgress.Lines();
                const std::string last = lines.empty() ? std::string() : lines.back();
                if (!own) {
                    if (last.ends_with("Initiating Communications"))
                        heardAtNext = reg.Heard().size();
                    return;
                }
                if (last.ends_with("Terminating Communications"))
                    heardAtEnd = reg.Heard().size();
                if (armed || !row.waitBegun(lines))
                    return;
                armed = true;
                window = win;
                if (row.cause == Watchdog) {
                    // Nothing changes in the wait: the watchdog's next look finds no activity.
                    win->LastSeenLine = last;
                    win->LastSeenCount = std::int32_t(lines.size());
                    win->NoActivityTimer.startMs(row.afterMs);
                } else {
                    cause.startMs(row.afterMs);
                }
            });
            return std::unique_ptr<TCommunicateView>();
        });

        const std::size_t logRowsBefore = logged("Result").size();
        const int pollsBefore = storedPolls();
        results_.clear();
        const std::string port = direct ? "Direct to COM3" : "Office Modem";
        switch (row.job) {
        case Report: queueReport(row.machine); break;
        case Receive: queueReceive(row.machine, programOf(row)); break;
        case Send: queueSend(row.machine, programOf(row)); break;
        }
        const std::string next = queueSend(direct ? "NextDirect" : "NextRemote", "tEcrPrgSam5100CashierDesc");
        HistoryManager().StartNextEvent(port);
        ASSERT_TRUE(PumpUntil(
            [&] {
                return closed || (HistoryManager().GetPendingList().empty() && ctrl().SessionCount() == 0);
            },
            20000));
        SetCommunicateViewFactory({});

        EXPECT_TRUE(armed) << "the wait began";
        EXPECT_EQ(closed, closes);
        ASSERT_EQ(results_.size(), closes ? 1u : 2u) << "the row's event, then the port's next unless tillhost closed";
        EXPECT_EQ(results_[0], row.callback);
        const std::vector<std::string> results = logged("Result");
        ASSERT_EQ(results.size(), logRowsBefore + (closes ? 1 : 2));
        EXPECT_EQ(results[logRowsBefore], row.result) << logged("LogEntry")[logRowsBefore];
        if (closes) {
            testsupport::PumpFor(100);
            EXPECT_EQ(ctrl().SessionCount(), 0) << "no next event started during the close";
            EXPECT_EQ(pendingIds(), std::vector<std::string>{next}) << "the port's next event still pending";
            // The close asks nothing more of the register (a receive's
            // store in hand only stores what it had).
            EXPECT_EQ(reg.Heard().size(), heardAtCause) << "the register heard nothing after the close";
            if (const std::unique_ptr<tHistoryEvent> left = HistoryManager().LoadPendingEvent(next))
                HistoryManager().RemovePending(*left);
            // As tillhost closes and starts again.
            FreeComCtrl();
            CreateComCtrl();
        } else {
            EXPECT_EQ(heardAtNext, heardAtEnd) << "the register heard nothing after the end";
            if (row.cause != Watchdog) {
                EXPECT_EQ(heardAtEnd, heardAtCause) << "the register heard nothing after the cause";
            }
        }
        if (!direct) {
            const std::vector<std::string> commands = modem.Commands();
            EXPECT_EQ(std::count(commands.begin(), commands.end(), sam650 ? "ATDT5550300" : "ATDT5550100"), 1)
                << "no second dial";
        }
        EXPECT_EQ(cashierRows(), cashiersBefore) << "the program tables as they were";
        if (row.storedProgram) {
            EXPECT_EQ(stockRows(), 100) << "the store in hand kept";
            stocksBefore = stockRows();
        } else {
            EXPECT_EQ(stockRows(), stocksBefore) << "the program tables as they were";
        }
        EXPECT_EQ(storedPolls() - pollsBefore, row.storedPolls);
        EXPECT_FALSE(CommPortInUse(direct ? "COM3" : "COM4"));
        EXPECT_FALSE(HistoryManager().IsPortBusy(port));
    }
    boxed("Front", false);
}

// Closes the port of a word of the modem's (the first it answers) after
// the word's match and before its delivery: the command it answers cannot go.
class PortClosedUnderAWord : public QObject {
public:
    explicit PortClosedUnderAWord(const QPointer<TCommunicate> &Window) : FWindow(Window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PortClosedUnderAWord() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool Closed() const { return FClosed; }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        auto *packet = qobject_cast<serial::DataPacket *>(Watched);
        if (FClosed || Event->type() != QEvent::MetaCall || !packet || !FWindow || !packet->Port() ||
            packet->Port() != FWindow->LinePort())
            return false;
        FClosed = true;
        packet->Port()->Close();
        return false;
    }

private:
    QPointer<TCommunicate> FWindow;
    bool FClosed = false;
};

// An exception out of a line's event handled as a task (the modem's "OK"
// delivered after its port closed, the dial command refused by the port):
// the dial fails with the port's words in the session's lines, the session
// ends as a failed logon, and the program goes on to the port's next event.
TEST_F(SessionOverModem, APortClosedUnderAModemsWordFailsTheSessionWithTheReason)
{
    HistoryManager().SetInitRetry(0);
    HistoryManager().SetDefRetry(0);
    addMachine("NextRemote", "Office Modem", "555-0200");
    reg_.SetReport(simreg::reportKey(reg_.GetProfile(), 0, 1), {std::string(15 * 8, '\x01')});
    QPointer<TCommunicate> window;
    std::unique_ptr<PortClosedUnderAWord> closer;
    const TCommunicateViewFactory previous = CommunicateViewFactory();
    SetCommunicateViewFactory([&](TCommunicate &W) {
        if (!window) {
            window = &W;
            closer = std::make_unique<PortClosedUnderAWord>(window);
        }
        return std::unique_ptr<TCommunicateView>();
    });
    queueReport("Remote");
    queueReport("NextRemote");
    runToTheEnd();
    SetCommunicateViewFactory(previous);
    ASSERT_TRUE(closer && closer->Closed()) << "the port closed under the modem's word";
    EXPECT_EQ(results_, (std::vector<int>{4, 2})) << "the session failed, the next one ran";
    const std::vector<std::string> results = logged("Result");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], "Failed");
    const std::string entry = logged("LogEntry")[0];
    EXPECT_NE(entry.find("Port not open"), std::string::npos) << "the reason in its lines: " << entry;
    EXPECT_NE(entry.find("Modem Connection Failed"), std::string::npos) << entry;
    EXPECT_EQ(results[1], "Successful");
    EXPECT_FALSE(CommPortInUse("COM4"));
}

TEST_F(SessionOverModem, TheModemsWordsInsideReportRecordsLeaveTheCallUp)
{
    // Two blocks of fifteen records of 8 bytes, full of the modem's result
    // code, as a register's data may hold those bytes.
    std::string block;
    for (int i = 0; i < 8; ++i)
        block += std::string("\r\nNO CARRIER\r\n") + '\x01';
    reg_.SetReport(simreg::reportKey(reg_.GetProfile(), 0, 1), {block, block});
    HistoryManager().SetDefRetry(0);
    queueReport("Remote");
    runToTheEnd();
    EXPECT_EQ(results_, (std::vector<int>{2}));
    EXPECT_EQ(logged("Result"), std::vector<std::string>{"Successful"});
    const std::unique_ptr<tMachine> m = machine("Remote");
    tEcrRpt &rpt = *m->GetEcr()->FindRpt("tEcrRptSam5100Financial");
    db::Table rows;
    rpt.OpenRptTable(rows);
    EXPECT_EQ(rows.RecordCount(), 30) << "every record of both blocks";
    rows.Close();
}

TEST_F(SessionOverModem, AnUnansweredDialIsDialledAgainAfterItsAbort)
{
    // One initial retry: two dials on each of the two logons, each dial after
    // an Init that the modem, its dial aborted, answers.
    modem_.ScriptDials({""});
    HistoryManager().SetInitRetry(1);
    HistoryManager().SetDefRetry(0);
    queueReport("Remote");
    runToTheEnd();
    EXPECT_EQ(results_, (std::vector<int>{4}));
    std::vector<std::string> expected;
    for (int dial = 0; dial < 4; ++dial)
        expected.insert(expected.end(), {"ATE0V1", "ATDT5550100"});
    EXPECT_EQ(modem_.Commands(), expected);
    const std::vector<std::string> entries = logged("LogEntry");
    ASSERT_EQ(entries.size(), 2u);
    for (const std::string &entry : entries) {
        EXPECT_NE(entry.find("Modem Connection Failed"), std::string::npos) << entry;
        EXPECT_EQ(entry.find("TAPIFAIL"), std::string::npos) << entry;
    }
}

// A send whose program holds a value the register cannot take is refused
// before any block goes: every try would be refused alike, so with retries
// on it is tried once, over one call, and fails. Its refusal is said once,
// in the window's lines (the log row's entry) and in CommError.txt, naming a
// code the employee form hides by its column alone.
TEST_F(SessionOverModem, ASendRefusedForAStoredValueIsTriedOnceOverOneCall)
{
    const struct {
        const char *column;
        const char *refusal;
        bool secret; // the value is named nowhere
    } cases[] = {
        {"Sign On", "Cannot convert Employee, row 1, column Sign On: the value is not between 0 and 9999999999", true},
        {"Time In", "Cannot convert Employee, row 1, column Time In: the value is not between 0 and 9999999999", true},
        {"SS Num", "Cannot convert Employee, row 1, column SS Num: 12345678901 is not between 0 and 9999999999",
         false},
    };
    HistoryManager().SetInitRetry(2);
    HistoryManager().SetDefRetry(1);
    HistoryManager().SetWaitTime(30);
    simreg::Register reg(*simreg::profileFor("1000"), 0);
    simreg::ModemFront modem(reg.SlavePath());
    ::setenv("TILLHOST_COM4", modem.SlavePath().c_str(), 1);
    addMachine("Remote1000", "Office Modem", "555-0500", "tEcrSam1000V388");
    const std::unique_ptr<tMachine> till = machine("Remote1000");
    tEcrPrg &employees = *till->GetEcr()->FindPrg("tEcrPrgSam1000Employee");
    const std::string key(1, char(employees.GetPrgCode()));
    const auto count = [](const std::string &Text, const std::string &Part) {
        std::size_t n = 0;
        for (std::size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1))
            ++n;
        return n;
    };
    std::size_t rowsBefore = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        db::Table &table = employees.OpenPrgTable();
        RunInTransaction(table.DatabaseName(), [&] {
            DeleteAllRows(table);
            table.Append();
            table.FieldByName("Number").SetAsInteger(1);
            table.FieldByName("Descriptor").SetAsString("ANN");
            table.FieldByName(c.column).SetAsFloat(12345678901.0);
            table.Post();
        });
        table.Close();
        const std::size_t historyBefore = storedIds("History").size();
        const std::size_t dialsBefore = modem.Commands().size();
        results_.clear();

        queueSend("Remote1000", "tEcrPrgSam1000Employee");
        runToTheEnd();

        EXPECT_EQ(results_, (std::vector<int>{kEventFailed})) << "the event ended once";
        const std::vector<std::string> commands = modem.Commands();
        EXPECT_EQ(std::count(commands.begin() + std::ptrdiff_t(dialsBefore), commands.end(), "ATDT5550500"), 1)
            << "one call";
        EXPECT_TRUE(reg.Program(key).empty()) << "the register got nothing of the program";
        const std::vector<std::string> ids = storedIds("History");
        ASSERT_EQ(ids.size(), historyBefore + 1);
        EXPECT_EQ(HistoryManager().LoadHistoryEvent(ids.back())->Status, HesFailed);
        EXPECT_TRUE(HistoryManager().GetPendingList().empty()) << "nothing left to retry";

        const std::vector<std::string> results = logged("Result");
        EXPECT_EQ(results.size(), rowsBefore + 1) << "one session";
        rowsBefore = results.size();
        EXPECT_EQ(results.back(), "Failed");
        const std::string entry = logged("LogEntry").back();
        EXPECT_EQ(count(entry, c.refusal), 1u) << entry;
        EXPECT_EQ(count(entry, "Retry Number"), 0u) << entry;
        EXPECT_EQ(count(entry, "12345678901") == 0, c.secret) << entry;
        std::ifstream in(root_.host("CommError.txt"), std::ios::binary);
        std::stringstream file;
        file << in.rdbuf();
        EXPECT_EQ(file.str(), entry + "\r\n") << "the session's lines";
    }
}

} // namespace

namespace {

// A send whose conversion opens a table beside the program's own (the sale
// lists of a SAM5200 PLU send) while another program holds that table open
// alone fails as a table, in the table's words, never as a value: with
// retries on it is tried again, and ends "Success With Retry" once the other
// program lets the table go; the register gets the PLUs.
TEST_F(SessionOverModem, ASendWhoseSaleListsAnotherProgramHoldsOpenIsTriedAgainOverTheLine)
{
    HistoryManager().SetInitRetry(2);
    HistoryManager().SetDefRetry(0);
    HistoryManager().SetWaitTime(0);
    simreg::Register reg(*simreg::profileFor("5200"), 0);
    simreg::ModemFront modem(reg.SlavePath());
    ::setenv("TILLHOST_COM4", modem.SlavePath().c_str(), 1);
    addMachine("Remote5200", "Office Modem", "555-0800", "tEcrSam520027");
    db::Table other;
    {
        const std::unique_ptr<tMachine> till = machine("Remote5200");
        db::Table &plus = till->GetEcr()->FindPrg("tEcrPrgSam5200PLU")->OpenPrgTable();
        RunInTransaction(plus.DatabaseName(), [&] {
            DeleteAllRows(plus);
            for (int code : {300, 301}) {
                plus.Append();
                plus.FieldByName("PLU Code").SetAsInteger(code);
                plus.FieldByName("Description").SetAsString("TEA");
                plus.FieldByName("Price").SetAsFloat(1.5);
                plus.Post();
            }
        });
        plus.Close();
        db::Table &lists = till->GetEcr()->FindPrg("tEcrPrgSam5200PLUSale")->OpenPrgTable();
        other.SetDatabaseName(lists.DatabaseName());
        other.SetTableName(lists.TableName());
        lists.Close();
    }
    // Another program holds the sale lists open alone until the first try has failed.
    other.SetExclusive(true);
    other.Open();
    const std::size_t historyBefore = storedIds("History").size();
    results_.clear();
    queueSend("Remote5200", "tEcrPrgSam5200PLU");
    HistoryManager().StartNextEvent("Office Modem");
    const auto ended = [&] { return HistoryManager().GetPendingList().empty() && ctrl().SessionCount() == 0; };
    // The window has said why the first try failed.
    const auto firstTryFailed = [&] {
        TPollSession *session = ctrl().SessionCount() ? ctrl().Session(ctrl().SessionCount()) : nullptr;
        if (!session || !session->CommForm)
            return false;
        const Lines lines = sessionTexts(*session->CommForm);
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string &Line) { return Line.find("Failed") != std::string::npos; });
    };
    const bool triedOnce = PumpUntil([&] { return firstTryFailed() || ended(); }, 20000) && firstTryFailed();
    other.Close();
    ASSERT_TRUE(triedOnce);
    EXPECT_TRUE(reg.Sent().empty()) << "the first try sent nothing";
    ASSERT_TRUE(PumpUntil(ended, 20000));

    EXPECT_EQ(results_, (std::vector<int>{kEventSucceeded}));
    const std::vector<std::string> ids = storedIds("History");
    ASSERT_EQ(ids.size(), historyBefore + 1);
    EXPECT_EQ(HistoryManager().LoadHistoryEvent(ids.back())->Status, HesSuccessWithRetry);
    const std::string entry = logged("LogEntry").back();
    const std::size_t busy = entry.find("Table is busy."), retry = entry.find("Retry Number 1");
    EXPECT_NE(busy, std::string::npos) << "the first try failed in the table's own words: " << entry;
    EXPECT_LT(busy, retry) << entry;
    EXPECT_NE(entry.find("Sending Program PLU", retry), std::string::npos) << entry;
    EXPECT_EQ(entry.find("Cannot convert"), std::string::npos) << "a table, not a value: " << entry;
    EXPECT_FALSE(reg.Sent().empty()) << "the register got the PLUs";
}

} // namespace

namespace {

// What the session runs, when its end comes, and the end.
enum class StoredExchange {
    Sam5100Z,
    Sam650Z,
    Sam650X,
    Sam600Z,
    Sam5200Z,
    Sam1000Report,
    Sam6500Z,
    Sam5100Plu,
    Sam5100PluSend,
};
enum class StoredMoment {
    Logon,          // the link logs on
    Transfer,       // the action's blocks are coming
    BetweenCodes,   // a PLU receive stores a code before its last (clicked from within that store's
                    // message loop), or a PLU send goes on to its next code
    InsideTheStore, // the store (a PLU receive's last code) converts, clicked from within its message loop
    AtTheCommit,    // the report just stored for good, its closing request not out yet
    AfterTheCommit, // stored for good, the link not posted yet (a SAM650's pause is still the store's)
    AfterTheEnd,    // the session has ended
};
enum class StoredEnd {
    Cancel,
    CancelAll,
    CarrierLost,
    Close,          // tillhost closes
    LostThenClose,  // the carrier lost, tillhost closing before the session heard of it
    CancelAllThenLost, // Cancel All, held for the store in hand, then the carrier lost
};
// How a SAM5100 Z's register answers its closing request in the wait after
// the commit (the other exchanges' clear flag or pause: Unanswered).
enum class StoredClosing {
    Unanswered, // the request is lost on the line: no answer, the totals kept
    Held,       // taken (the totals cleared), its DLE ACK 1 s after a click, or never
    Refused,    // refused eleven times (the request and its ten repeats), the totals kept
};

struct StoredEndRow {
    const char *what;
    StoredExchange exchange;
    StoredMoment moment;
    StoredEnd end;
    bool other;         // a receive of the machine's cashiers queued behind the event
    const char *result; // the session's comm log row: the first failure, else a cancel, else Successful
    int status;         // the event in History (callback 2 when successful, else 4)
    bool stored;        // its report or program kept (a send: the register took every code)
    int otherStatus;    // the receive behind it in History
    bool quietAfter;    // the register hears no block after the end
    bool cleared = false;  // the register cleared the report's totals: a next Z stores none of them
    bool notReset = false; // the log says "Report stored, not reset"
    bool marked = false;   // the event's StoredPollId names its stored poll (else 0)
    StoredClosing closing = StoredClosing::Unanswered;
};

// The machine each exchange runs on, its register, the number dialled and
// the cashier program a receive queued behind the event takes.
struct StoredMachine {
    const char *id;
    const char *profile;
    const char *dialStr;
    const char *cashiers;
};

const StoredMachine &storedMachineOf(StoredExchange Exchange)
{
    static const StoredMachine sam5100{"Remote", "5100", "5550100", "tEcrPrgSam5100CashierDesc"},
        sam650{"Remote650", "650", "5550400", nullptr}, sam1000{"Remote1000", "1000", "5550500", nullptr},
        sam6500{"Remote6500", "6500", "5550600", "tEcrPrgSamCashier"}, sam600{"Remote600", "650", "5550700", nullptr},
        sam5200{"Remote5200", "5200", "5550800", nullptr};
    switch (Exchange) {
    case StoredExchange::Sam650Z:
    case StoredExchange::Sam650X: return sam650;
    case StoredExchange::Sam600Z: return sam600;
    case StoredExchange::Sam5200Z: return sam5200;
    case StoredExchange::Sam1000Report: return sam1000;
    case StoredExchange::Sam6500Z: return sam6500;
    case StoredExchange::Sam5100Z:
    case StoredExchange::Sam5100Plu:
    case StoredExchange::Sam5100PluSend: break;
    }
    return sam5100;
}

// N bytes of V, least significant first.
std::string storedEndLe(std::uint64_t V, int N)
{
    std::string out;
    for (int i = 0; i < N; ++i)
        out += char(V >> (8 * i));
    return out;
}

// A progress window that calls Hook on each step of the store that shows it.
class StoreProgressHook : public TProgressWindow {
public:
    explicit StoreProgressHook(std::function<void()> Hook) : FHook(std::move(Hook)) {}
    void SetPercent(int) override { FHook(); }

private:
    std::function<void()> FHook;
};

// Delivers events until Done holds (10 s at most) inside an event loop of
// its own, as a box does: what it delivers runs as tasks of their own, not
// as part of a task it was called from.
void pumpInALoopOfItsOwn(const std::function<bool()> &Done)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        PumpUntil(Done, 10000);
        loop.quit();
    });
    loop.exec();
}

// Swallows the session messages to the controller once the window has seen
// its line go, as when tillhost closes before they come.
class LostLineMessagesHeld : public QObject {
public:
    LostLineMessagesHeld(TfmComCtrl &Ctrl, const QPointer<TCommunicate> &Window) : FCtrl(Ctrl), FWindow(Window)
    {
        FCtrl.installEventFilter(this);
    }
    ~LostLineMessagesHeld() override { FCtrl.removeEventFilter(this); }
    bool Held() const { return FHeld; }

protected:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() != QEvent::MetaCall || !FWindow || FWindow->ActiveMessage != MpmTapiClosed)
            return false;
        FHeld = true;
        return true;
    }

private:
    TfmComCtrl &FCtrl;
    QPointer<TCommunicate> FWindow;
    bool FHeld = false;
};

// Cancel, Cancel All, a lost carrier and the close at the moments of whole
// sessions: a SAM5100 Z (its closing request answered after the store), a
// SAM650 Z and X (a pause after the store), a SAM600 Z, a SAM5200 PLU Z, a
// SAM1000 report and a SAM6500 Z (their clear flag asked after the store),
// and a SAM5100 PLU receive (committed after its last code) and send. Before the store the event ends
// cancelled with nothing stored; between the codes of a PLU receive or send
// the buttons act as at any other moment outside a store; a click while the
// store is in hand is held, the event ends as the link posts it, and then
// the click applies (Cancel goes on to the machine's next event, Cancel All
// cancels it); once the store has committed every end keeps it and records the
// event as the link's own outcome, or successful when the link has none
// (nothing more then goes to the register, and an outcome the link posts
// afterwards never ends the event taken over next); a carrier lost before
// the commit takes the store back, except the store of a Z that its register
// emptied as it sent it (SAM650, SAM600, SAM5200), the only copy left: that
// store goes on and the event ends as after the commit. A SAM5100 Z counts as successful only on
// its register's answer to the closing request (or the end of the listen,
// or the close, on a line still up): the clicks in that wait are taken when
// it ends, and a carrier lost in it fails the event, the Z kept but not
// reset and not to be replaced; so are the clicks in a CRC-group report's
// clear flag exchange, which goes on to its end. Each row also tells whether the register
// cleared the report's totals, which a next Z of it then finds.
TEST_F(SessionOverModem, AStoredReportOrProgramIsNeverRecordedAsCancelled)
{
    using X = StoredExchange;
    using M = StoredMoment;
    using E = StoredEnd;
    using Z = StoredClosing;
    constexpr int S = HesSuccessful, C = HesUserCancel, F = HesFailed;
    constexpr bool Cleared = true, NotReset = true, Marked = true;
    const StoredEndRow rows[] = {
        {"5100 Z, the logon, Cancel", X::Sam5100Z, M::Logon, E::Cancel, false, "User Cancel", C, false, 0, false},
        // A session with an event cancelled (or failed) logs it, though the
        // receive behind it went.
        {"5100 Z, the transfer, Cancel", X::Sam5100Z, M::Transfer, E::Cancel, true, "User Cancel", C, false, S, false},
        {"5100 Z, the transfer, Cancel All", X::Sam5100Z, M::Transfer, E::CancelAll, true, "User Cancel", C, false, C,
         true},
        {"5100 Z, the store, Cancel", X::Sam5100Z, M::InsideTheStore, E::Cancel, true, "Successful", S, true, S, false,
         Cleared},
        {"5100 Z, the store, Cancel All", X::Sam5100Z, M::InsideTheStore, E::CancelAll, true, "Successful", S, true, C,
         false, Cleared},
        {"5100 Z, the store, the carrier lost", X::Sam5100Z, M::InsideTheStore, E::CarrierLost, false, "TAPI CLOSED",
         F, false, 0, true},
        // The session goes on to the receive inside the store's messages.
        {"5100 Z, the store, the carrier lost, a receive behind it", X::Sam5100Z, M::InsideTheStore, E::CarrierLost,
         true, "TAPI CLOSED", F, false, F, true},
        // Cancel All held for the store still cancels the receive once the
        // lost line has ended the event.
        {"5100 Z, the store, Cancel All, then the carrier lost", X::Sam5100Z, M::InsideTheStore, E::CancelAllThenLost,
         true, "TAPI CLOSED", F, false, C, true},
        {"6500 Z, the store, Cancel All, then the carrier lost", X::Sam6500Z, M::InsideTheStore, E::CancelAllThenLost,
         true, "TAPI CLOSED", F, false, C, true},
        // The loss is handled after the commit: the closing request goes
        // into a line already dead.
        {"5100 Z, right after its last block, the carrier lost", X::Sam5100Z, M::AtTheCommit, E::CarrierLost, false,
         "TAPI CLOSED", F, true, 0, true, !Cleared, NotReset},
        {"5100 Z, the closing answer's wait, Cancel", X::Sam5100Z, M::AfterTheCommit, E::Cancel, true, "Successful", S,
         true, S, false, Cleared, !NotReset, !Marked, Z::Held},
        {"5100 Z, the closing answer's wait, Cancel All", X::Sam5100Z, M::AfterTheCommit, E::CancelAll, true,
         "Successful", S, true, C, true, Cleared, !NotReset, !Marked, Z::Held},
        {"5100 Z, the closing answer's wait, the carrier lost", X::Sam5100Z, M::AfterTheCommit, E::CarrierLost, false,
         "TAPI CLOSED", F, true, 0, true, !Cleared, NotReset},
        // The register took the request: the Z is not to be read again in its place.
        {"5100 Z, the closing answer's wait, the request taken, the carrier lost", X::Sam5100Z, M::AfterTheCommit,
         E::CarrierLost, false, "TAPI CLOSED", F, true, 0, true, Cleared, NotReset, !Marked, Z::Held},
        {"5100 Z, the closing answer's wait, the close", X::Sam5100Z, M::AfterTheCommit, E::Close, false,
         "Successful", S, true, 0, true, Cleared, !NotReset, !Marked, Z::Held},
        {"5100 Z, the closing answer's wait, the carrier lost, the close", X::Sam5100Z, M::AfterTheCommit,
         E::LostThenClose, false, "TAPI CLOSED", F, true, 0, true, !Cleared, NotReset},
        // Each refusal is sent again, after the click too.
        {"5100 Z, the closing answer's wait, refused, Cancel", X::Sam5100Z, M::AfterTheCommit, E::Cancel, true,
         "Failed", F, true, S, false, !Cleared, NotReset, Marked, Z::Refused},
        {"5100 Z, the closing answer's wait, refused, Cancel All", X::Sam5100Z, M::AfterTheCommit, E::CancelAll, true,
         "Failed", F, true, C, false, !Cleared, NotReset, Marked, Z::Refused},
        {"5100 Z, after the end, Cancel", X::Sam5100Z, M::AfterTheEnd, E::Cancel, false, "Successful", S, true, 0,
         true, Cleared},
        // The register empties a Z once it has sent it: the store in hand
        // is all that is left of it.
        {"650 Z, the store, the carrier lost", X::Sam650Z, M::InsideTheStore, E::CarrierLost, false, "Successful", S,
         true, 0, true, Cleared},
        {"600 Z, the store, the carrier lost", X::Sam600Z, M::InsideTheStore, E::CarrierLost, false, "Successful", S,
         true, 0, true, Cleared},
        {"5200 PLU Z, the store, the carrier lost", X::Sam5200Z, M::InsideTheStore, E::CarrierLost, false, "Successful", S,
         true, 0, true, Cleared},
        // An X leaves the register's totals: its store is taken back.
        {"650 X, the store, the carrier lost", X::Sam650X, M::InsideTheStore, E::CarrierLost, false, "TAPI CLOSED", F,
         false, 0, true},
        {"650 Z, the pause after the store, Cancel", X::Sam650Z, M::AfterTheCommit, E::Cancel, false, "Successful", S,
         true, 0, false, Cleared},
        {"650 Z, the pause after the store, Cancel All", X::Sam650Z, M::AfterTheCommit, E::CancelAll, false,
         "Successful", S, true, 0, false, Cleared},
        {"650 Z, the pause after the store, the carrier lost", X::Sam650Z, M::AfterTheCommit, E::CarrierLost, false,
         "Successful", S, true, 0, true, Cleared},
        // The clear flag's request, lost on the line, goes again after the
        // click: what was stored is emptied from the register.
        {"1000 report, the clear flag's wait, Cancel", X::Sam1000Report, M::AfterTheCommit, E::Cancel, false,
         "Successful", S, true, 0, false},
        {"1000 report, the clear flag's wait, Cancel All", X::Sam1000Report, M::AfterTheCommit, E::CancelAll, false,
         "Successful", S, true, 0, false},
        {"1000 report, the store, the carrier lost", X::Sam1000Report, M::InsideTheStore, E::CarrierLost, false,
         "TAPI CLOSED", F, false, 0, true},
        {"6500 Z, the logon, Cancel", X::Sam6500Z, M::Logon, E::Cancel, false, "User Cancel", C, false, 0, false},
        {"6500 Z, the transfer, Cancel", X::Sam6500Z, M::Transfer, E::Cancel, true, "User Cancel", C, false, S, false},
        {"6500 Z, the transfer, Cancel All", X::Sam6500Z, M::Transfer, E::CancelAll, true, "User Cancel", C, false, C,
         true},
        {"6500 Z, the store, Cancel", X::Sam6500Z, M::InsideTheStore, E::Cancel, true, "Successful", S, true, S, false,
         Cleared},
        {"6500 Z, the store, Cancel All", X::Sam6500Z, M::InsideTheStore, E::CancelAll, true, "Successful", S, true, C,
         false, Cleared},
        {"6500 Z, the store, the carrier lost", X::Sam6500Z, M::InsideTheStore, E::CarrierLost, false, "TAPI CLOSED", F,
         false, 0, true},
        // The read is done whatever its clear flag answers. A click waits
        // for the clear flag's exchange, whose request lost on the line goes
        // again: the register empties the Z stored. A lost carrier keeps
        // the Z, the register its totals.
        {"6500 Z, the clear flag's wait, Cancel", X::Sam6500Z, M::AfterTheCommit, E::Cancel, true, "Successful", S,
         true, S, false, Cleared},
        {"6500 Z, the clear flag's wait, Cancel All", X::Sam6500Z, M::AfterTheCommit, E::CancelAll, true,
         "Successful", S, true, C, false, Cleared},
        {"6500 Z, the clear flag's wait, the carrier lost", X::Sam6500Z, M::AfterTheCommit, E::CarrierLost, false,
         "Successful", S, true, 0, true},
        {"6500 Z, after the end, Cancel", X::Sam6500Z, M::AfterTheEnd, E::Cancel, false, "Successful", S, true, 0,
         true, Cleared},
        {"5100 PLUs, between two codes, Cancel", X::Sam5100Plu, M::BetweenCodes, E::Cancel, true, "User Cancel", C,
         false, S, false},
        {"5100 PLUs, between two codes, Cancel All", X::Sam5100Plu, M::BetweenCodes, E::CancelAll, true,
         "User Cancel", C, false, C, true},
        {"5100 PLUs, the store, Cancel All", X::Sam5100Plu, M::InsideTheStore, E::CancelAll, true, "Successful", S,
         true, C, false},
        {"5100 PLUs, the store, the carrier lost", X::Sam5100Plu, M::InsideTheStore, E::CarrierLost, false,
         "TAPI CLOSED", F, false, 0, true},
        {"5100 PLUs, after the commit, Cancel", X::Sam5100Plu, M::AfterTheCommit, E::Cancel, true, "Successful", S,
         true, S, false},
        {"5100 PLUs, after the commit, Cancel All", X::Sam5100Plu, M::AfterTheCommit, E::CancelAll, true,
         "Successful", S, true, C, true},
        {"5100 PLU send, between two codes, Cancel", X::Sam5100PluSend, M::BetweenCodes, E::Cancel, true,
         "User Cancel", C, false, S, false},
        {"5100 PLU send, between two codes, Cancel All", X::Sam5100PluSend, M::BetweenCodes, E::CancelAll, true,
         "User Cancel", C, false, C, true},
    };
    HistoryManager().SetInitRetry(0);
    HistoryManager().SetDefRetry(0);
    addMachine("Remote650", "Office Modem", "555-0400", "tEcrSam650V081");
    addMachine("Remote1000", "Office Modem", "555-0500", "tEcrSam1000V388");
    addMachine("Remote6500", "Office Modem", "555-0600", "tEcrSam6500V0237");
    addMachine("Remote600", "Office Modem", "555-0700", "tEcrSam600V034");
    addMachine("Remote5200", "Office Modem", "555-0800", "tEcrSam520027");
    const std::string cashiersKey("\x02\x00\x02", 3);
    // The program tables of the SAM5100 and of the SAM6500, through a copy of
    // each machine.
    const std::unique_ptr<tMachine> remote = machine("Remote");
    const std::unique_ptr<tMachine> remote6500 = machine("Remote6500");
    const auto tableOn = [](tMachine &M, const char *Class) -> db::Table & {
        return M.GetEcr()->FindPrg(Class)->OpenPrgTable();
    };
    const auto tableOf = [&](const char *Class) -> db::Table & { return tableOn(*remote, Class); };
    const auto rowsOn = [&](tMachine &M, const char *Class) {
        db::Table &table = tableOn(M, Class);
        const int count = table.RecordCount();
        table.Close();
        return count;
    };
    const auto rowsOf = [&](const char *Class) { return rowsOn(*remote, Class); };
    // PLUs 1 to Count in the machine's table.
    const auto fillPlus = [&](int Count) {
        db::Table &table = tableOf("tEcrPrgSam5100PLU");
        RunInTransaction(table.DatabaseName(), [&] {
            DeleteAllRows(table);
            for (int i = 1; i <= Count; ++i) {
                table.Append();
                table.FieldByName("PLU Number").SetAsInteger(i);
                table.FieldByName("Price").SetAsFloat(i / 100.0);
                table.FieldByName("PLU Type").SetAsInteger(0);
                table.Post();
            }
        });
        table.Close();
    };
    // The register's memory of 1,000 PLUs, code by code, as the class sends it.
    std::vector<std::vector<std::string>> pluCodes;
    {
        fillPlus(1000);
        auto &plu = static_cast<tEcrPrgSam5100 &>(*remote->GetEcr()->FindPrg("tEcrPrgSam5100PLU"));
        const std::string scratch = plat::IncludeTrailingBackslash(DataFolder()) + "scratch.blk";
        for (int code = 0; code <= 9; ++code) {
            plu.CodeNum = std::uint8_t(code);
            plu.PrgFlFromTbl(scratch, true);
            pluCodes.push_back(ReadBlockFile(scratch).Blocks);
        }
        plu.CodeNum = 0;
        plu.DiscardPendingSnt();
    }
    // The SAM1000's memory sizes as its class sends them, read by its logon,
    // and a report of several blocks.
    const simreg::Sam1000ReportMemory sizes;
    const std::vector<std::string> sam1000Memory = commstest::Sam1000MemoryBlocks(*machine("Remote1000"), sizes);
    const std::uint8_t sam1000Code = machine("Remote1000")->GetEcr()->FindRpt("tEcrRptSam1000Plu")->GetRptCode();
    const simreg::Sam1000Report sam1000Report = simreg::Sam1000ReportMemoryOf(sam1000Code, sizes, 3);
    ASSERT_GT(sam1000Report.Blocks.size(), 1u) << "the store shows its progress";
    // A SAM6500 PLU Z of three blocks, read after a logon without the Z3 area.
    const simreg::Sam6500ReportMemory sam6500Layout{false, 37};
    const simreg::Sam6500Report sam6500Report = [&] {
        simreg::Sam6500Header header;
        header.Type = 'Z';
        return simreg::Sam6500ReportMemoryOf(simreg::Sam6500ReportKind::Plu, sam6500Layout, header, 1);
    }();
    ASSERT_GT(sam6500Report.Blocks.size(), 1u) << "the store shows its progress";
    // The SAM6500's three cashiers as its class sends them, under the class's code.
    const char *const sam6500CashierClass = storedMachineOf(X::Sam6500Z).cashiers;
    const std::string sam6500CashiersKey(1, char(remote6500->GetEcr()->FindPrg(sam6500CashierClass)->PrgCode()));
    std::vector<std::string> sam6500Cashiers;
    {
        tEcrPrg &cashiers = *remote6500->GetEcr()->FindPrg(sam6500CashierClass);
        db::Table &table = cashiers.OpenPrgTable();
        RunInTransaction(table.DatabaseName(), [&] {
            DeleteAllRows(table);
            for (int i = 1; i <= 3; ++i) {
                table.Append();
                table.FieldByName("Number").SetAsInteger(i);
                table.FieldByName("Description").SetAsString("CASHIER " + std::to_string(i));
                table.Post();
            }
        });
        table.Close();
        const std::string scratch = plat::IncludeTrailingBackslash(DataFolder()) + "scratch.blk";
        cashiers.PrgFlFromTbl(scratch, true);
        // Without the send's own head.
        for (const std::string &block : ReadBlockFile(scratch).Blocks)
            sam6500Cashiers.push_back(block.substr(7));
    }
    // The status of each event moved to History since Before of them were there, in order.
    const auto statusesSince = [this](std::size_t Before) {
        std::vector<int> statuses;
        const std::vector<std::string> ids = storedIds("History");
        for (std::size_t i = Before; i < ids.size(); ++i)
            statuses.push_back(HistoryManager().LoadHistoryEvent(ids[i])->Status);
        return statuses;
    };

    // The report class of a Z of the exchange's machine.
    const auto zClass = [](X Exchange) {
        switch (Exchange) {
        case X::Sam650Z:
        case X::Sam650X: return "tEcrRptSam650Fncl";
        case X::Sam600Z: return "tEcrRptSam600Fncl";
        case X::Sam5200Z: return "tEcrRptSam5200PLU";
        case X::Sam6500Z: return "tEcrRptSamPLU";
        default: return "tEcrRptSam5100Financial";
        }
    };
    const auto sumGroup = [](X Exchange) {
        return Exchange == X::Sam650Z || Exchange == X::Sam650X || Exchange == X::Sam600Z;
    };
    // A Z of the machine, and the key of its totals in the register's memory.
    const auto zAction = [&](X Exchange, const tMachine &M, const simreg::Profile &Profile, std::string &Key) {
        std::unique_ptr<tActn> actn = reportAction(M, zClass(Exchange));
        tEcrRpt &rpt = *static_cast<tActnRpt &>(*actn).Rpt;
        if (sumGroup(Exchange)) {
            rpt.SetIntOpt(comms::kAreaOption, 1);
            rpt.SetIntOpt(7, 2);
        }
        rpt.SetIntOpt(comms::kModeOption, Exchange == X::Sam650X ? 0 : 1);
        Key = simreg::reportKey(Profile, std::uint8_t(rpt.GetIntOpt(comms::kAreaOption)), rpt.GetRptCode());
        return actn;
    };
    // The rows of the report table of the machine's Z.
    const auto zRows = [&](X Exchange, const tMachine &M) {
        db::Table rows;
        M.GetEcr()->FindRpt(zClass(Exchange))->OpenRptTable(rows);
        const int count = rows.RecordCount();
        rows.Close();
        return count;
    };
    // The rows a whole Z of each exchange stores, as first seen.
    std::map<X, int> wholeZRows;
    const auto newestPollId = [] {
        OpenAllPolls();
        db::Table &polls = dmAllPolls()->tblAllPolls;
        polls.Refresh();
        std::int32_t newest = 0;
        for (polls.First(); !polls.Eof(); polls.Next())
            newest = std::max(newest, std::int32_t(polls.FieldByName("Poll Id").AsInteger()));
        return newest;
    };

    for (const StoredEndRow &row : rows) {
        SCOPED_TRACE(row.what);
        const StoredMachine &on = storedMachineOf(row.exchange);
        const char *machineId = on.id;
        simreg::Register reg(*simreg::profileFor(on.profile), 0);
        simreg::ModemFront modem(reg.SlavePath());
        ::setenv("TILLHOST_COM4", modem.SlavePath().c_str(), 1);
        reg.SetReport(simreg::reportKey(reg.GetProfile(), 0, 1), std::vector<std::string>(10, std::string(15 * 8, '\x01')));
        reg.SetProgram(cashiersKey, std::vector<std::string>(3, std::string(15 * 12, 'A')));
        for (int code = 0; code <= 9; ++code)
            reg.SetProgram(std::string{char(code), '\0', '\x01'}, pluCodes[std::size_t(code)]);
        fillPlus(row.exchange == X::Sam5100PluSend ? 1000 : 3);
        tMachine &machineCopy = row.exchange == X::Sam6500Z ? *remote6500 : *remote;
        if (on.cashiers) {
            db::Table &cashiers = tableOn(machineCopy, on.cashiers);
            RunInTransaction(cashiers.DatabaseName(), [&] { DeleteAllRows(cashiers); });
            cashiers.Close();
        }

        // The cause and the moment it comes at.
        QPointer<TCommunicate> window;
        QPointer<TPollSession> session;
        bool armed = false;
        std::size_t heardAtCause = 0;
        std::unique_ptr<LostLineMessagesHeld> lostLine;
        const auto polling = [&] { return session && session->SessionState == MpsPolling; };
        // The code a PLU receive stores now (its last: 9).
        const auto codeInStore = [&] {
            const auto *link = window ? dynamic_cast<const TdmCommSam *>(window->CommDm()) : nullptr;
            return link && link->FStoring ? int(link->FNextCode) : -1;
        };
        // What the host sent before the loss has reached the register.
        const auto lineSettled = [&] {
            for (int i = 0; i < 5000 && !(modem.AllHeard() && reg.AllHeard()); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        plat::Timer release;
        release.setSingleShot(true);
        QObject::connect(&release, &QTimer::timeout, [&] { reg.ReleaseHeld(); });
        plat::Timer close;
        close.setSingleShot(true);
        QObject::connect(&close, &QTimer::timeout, [&] { ctrl().EndSessionsForClose(); });
        const auto cause = [&] {
            heardAtCause = reg.BlocksHeard().size();
            switch (row.end) {
            case E::Cancel:
            case E::CancelAll:
                if (window)
                    row.end == E::Cancel ? window->btnCancelClick() : window->btnCancelAllClick();
                // The register's answer comes after the click.
                if (row.closing == Z::Held)
                    release.startMs(1000);
                break;
            case E::CancelAllThenLost:
                if (window)
                    window->btnCancelAllClick();
                [[fallthrough]];
            case E::CarrierLost:
                lineSettled();
                modem.DropCarrier();
                // The lost line reaches the session before anything else
                // goes on (until the session has heard of it, or holds the
                // loss for the store in hand); at the commit the link goes
                // on first. Pumped by a loop of its own, as a box the store
                // opened would: the session's step runs as its own task, not
                // inside the store's.
                if (row.moment != M::AtTheCommit)
                    pumpInALoopOfItsOwn([&] {
                        return !session || session->Finishing() || session->SessionState == MpsDone ||
                               session->LastMessage == MpmTapiClosed;
                    });
                break;
            case E::Close:
                ctrl().EndSessionsForClose();
                break;
            case E::LostThenClose:
                lostLine = std::make_unique<LostLineMessagesHeld>(ctrl(), window);
                lineSettled();
                modem.DropCarrier();
                close.startMs(1000);
                break;
            }
        };
        plat::Timer later;
        later.setSingleShot(true);
        QObject::connect(&later, &QTimer::timeout, cause);
        const auto arm = [&] { armed = true; };
        SetProgressWindowFactory([&](const std::string &) -> std::unique_ptr<TProgressWindow> {
            return std::make_unique<StoreProgressHook>([&] {
                TdmCommBase *link = window ? window->CommDm() : nullptr;
                if (armed || !polling() || !link || !link->FStoring)
                    return;
                const bool plu = row.exchange == X::Sam5100Plu;
                if ((row.moment == M::InsideTheStore && (!plu || codeInStore() == 9)) ||
                    (row.moment == M::BetweenCodes && plu && codeInStore() == 4)) {
                    arm();
                    cause();
                }
            });
        });
        SetCommunicateViewFactory([&](TCommunicate &w) {
            if (w.Machine.MachineId != machineId)
                return std::unique_ptr<TCommunicateView>();
            window = &w;
            session = ctrl().Session(1);
            QObject::connect(&w.mmoProgress, &TProgressLog::Changed, &w, [&, win = &w] {
                const Lines &lines = win->mmoProgress.Lines();
                const std::string last = lines.empty() ? std::string() : lines.back();
                TdmCommBase *link = win->CommDm();
                if (armed || !link)
                    return;
                switch (row.moment) {
                case M::Logon:
                    if (session && session->SessionState == MpsLoggingOn) {
                        arm();
                        QMetaObject::invokeMethod(&ctrl(), cause, Qt::QueuedConnection);
                    }
                    break;
                case M::Transfer:
                    if (polling() && link->FState == PollNextBlk) {
                        arm();
                        QMetaObject::invokeMethod(&ctrl(), cause, Qt::QueuedConnection);
                    }
                    break;
                case M::BetweenCodes:
                    // The click comes as the send's next code begins.
                    if (row.exchange == X::Sam5100PluSend && polling() && last.ends_with("Working code 5")) {
                        arm();
                        QMetaObject::invokeMethod(&ctrl(), cause, Qt::QueuedConnection);
                    }
                    break;
                case M::AtTheCommit:
                    if (polling() && last.ends_with("Completed.")) {
                        arm();
                        cause();
                    }
                    break;
                case M::AfterTheCommit:
                    if (!polling() || !last.ends_with("Completed."))
                        break;
                    arm();
                    if (row.exchange == X::Sam5100Plu) {
                        // Logged between the commit and the outcome's post.
                        cause();
                        break;
                    }
                    // The closing request (clear flag) goes out next; the
                    // link listens 5 s (10 s) for its answer.
                    switch (row.closing) {
                    case Z::Unanswered:
                        if (row.exchange != X::Sam650Z)
                            reg.AddFault({simreg::Fault::LoseAck, -1, -1, int(reg.BlocksHeard().size()), 0, 0, {}, 1});
                        later.startMs(1000);
                        break;
                    case Z::Held:
                        reg.AddFault({simreg::Fault::HoldAnswer, -1, -1, int(reg.BlocksHeard().size()), 0, 0, {}, 1});
                        later.startMs(1000);
                        break;
                    case Z::Refused:
                        reg.AddFault({simreg::Fault::RefuseReset, -1, -1, -1, 0, 0, {}, 11});
                        // Taken as the link waits for the first answer.
                        QMetaObject::invokeMethod(&ctrl(), cause, Qt::QueuedConnection);
                        break;
                    }
                    break;
                case M::AfterTheEnd:
                    if (last.ends_with("Terminating Communications")) {
                        arm();
                        later.startMs(300);
                    }
                    break;
                case M::InsideTheStore:
                    break;
                }
            });
            return std::unique_ptr<TCommunicateView>();
        });

        // The log is made by the first session.
        const std::size_t logRowsBefore = &row == rows ? 0 : logged("Result").size();
        const int pollsBefore = storedPolls();
        const std::size_t historyBefore = storedIds("History").size();
        results_.clear();
        // The StoredPollId the event's report action holds as it ends.
        std::int32_t storedPollId = -1;
        const auto queueNoting = [&](const tMachine &On, const tActn &Actn) {
            const std::unique_ptr<tHistoryEvent> event = tHistoryEvent::CreateEvent(
                false, "Sched1", "Script1", On.MachineId, On.CommPort, Actn, [&](std::uint8_t Result) {
                    results_.push_back(Result);
                    const tActn *ended = session && session->Event ? session->Event->GetActn() : nullptr;
                    if (const auto *rpt = dynamic_cast<const tActnRpt *>(ended))
                        storedPollId = rpt->StoredPollId;
                });
            HistoryManager().AddPending(*event);
        };
        const std::unique_ptr<tMachine> m = machine(machineId);
        std::string zKey;
        switch (row.exchange) {
        case X::Sam5100Z:
        case X::Sam6500Z:
        case X::Sam650Z:
        case X::Sam650X:
        case X::Sam600Z:
        case X::Sam5200Z: {
            const std::unique_ptr<tActn> actn = zAction(row.exchange, *m, reg.GetProfile(), zKey);
            if (sumGroup(row.exchange)) {
                // Three blocks of records, each a count and a total: 25 to
                // a SAM650 block, 30 to a SAM600 one.
                const int perBlock = row.exchange == X::Sam600Z ? 30 : 25;
                std::vector<std::string> blocks;
                for (int b = 0; b < 3; ++b) {
                    std::string block = storedEndLe(std::uint64_t(perBlock), 2);
                    for (int i = 1; i <= perBlock; ++i)
                        block += storedEndLe(std::uint64_t(i), 4) + storedEndLe(0, 4) +
                                 storedEndLe(std::uint64_t(i) * 100, 4);
                    blocks.push_back(block);
                }
                reg.SetReport(zKey, blocks);
            }
            // Four PLUs over two blocks.
            if (row.exchange == X::Sam5200Z)
                reg.SetReport(zKey, simreg::Sam5200ReportMemory(2, false, 3).Blocks);
            if (row.exchange == X::Sam6500Z) {
                simreg::Sam6500MemoryRecord memory;
                memory.Z3Allocated = sam6500Layout.Z3;
                simreg::SetSam6500MemoryRecord(reg, memory);
                reg.SetProgram(sam6500CashiersKey, sam6500Cashiers);
                reg.SetReport(zKey, sam6500Report.Blocks, sam6500Report.Counts);
            }
            queueNoting(*m, *actn);
            break;
        }
        case X::Sam1000Report:
            reg.SetProgram(std::string(1, '\xF1'), sam1000Memory);
            zKey = simreg::reportKey(reg.GetProfile(), 0, sam1000Code);
            reg.SetReport(zKey, sam1000Report.Blocks);
            queueNoting(*m, *reportAction(*m, "tEcrRptSam1000Plu"));
            break;
        case X::Sam5100Plu:
            queueReceive(machineId, "tEcrPrgSam5100PLU");
            break;
        case X::Sam5100PluSend:
            queueSend(machineId, "tEcrPrgSam5100PLU");
            break;
        }
        const bool z = !zKey.empty() && row.exchange != X::Sam1000Report;
        const int zRowsBefore = z ? zRows(row.exchange, *m) : 0;
        if (row.other)
            queueReceive(machineId, on.cashiers);
        runToTheEnd();
        SetCommunicateViewFactory({});
        SetProgressWindowFactory({});
        const bool closed = row.end == E::Close || row.end == E::LostThenClose;
        if (closed) {
            EXPECT_TRUE(row.end == E::Close || (lostLine && lostLine->Held())) << "the loss not yet heard of";
            lostLine.reset();
            // As tillhost closes and starts again.
            FreeComCtrl();
            CreateComCtrl();
        }

        EXPECT_TRUE(armed) << "the moment came";
        const std::vector<std::string> results = logged("Result");
        ASSERT_GT(results.size(), logRowsBefore);
        const std::string entry = logged("LogEntry")[logRowsBefore];
        EXPECT_EQ(results[logRowsBefore], row.result) << entry;
        EXPECT_EQ(entry.find("Report stored, not reset") != std::string::npos, row.notReset) << entry;
        EXPECT_EQ(entry.find("Closing tillhost") != std::string::npos, closed) << entry;
        std::vector<int> statuses{row.status};
        if (row.other)
            statuses.push_back(row.otherStatus);
        EXPECT_EQ(statusesSince(historyBefore), statuses) << "the event, then the receive behind it";
        ASSERT_FALSE(results_.empty());
        EXPECT_EQ(results_.front(), row.status == S ? 2 : 4);
        if (row.exchange == X::Sam5100Plu)
            EXPECT_EQ(rowsOf("tEcrPrgSam5100PLU"), row.stored ? 1000 : 3);
        else if (row.exchange == X::Sam5100PluSend)
            EXPECT_EQ(reg.Sent().size(), row.stored ? 10u : 5u) << "the codes the register took";
        else
            EXPECT_EQ(storedPolls() - pollsBefore, row.stored ? 1 : 0);
        if (!zKey.empty()) {
            EXPECT_EQ(storedPollId, row.marked ? newestPollId() : 0) << "the poll a next try would replace";
        }
        if (row.other) {
            EXPECT_EQ(rowsOn(machineCopy, on.cashiers) > 0, row.otherStatus == S)
                << "a receive taken over ends with its own outcome";
        }
        if (row.quietAfter) {
            EXPECT_EQ(reg.BlocksHeard().size(), heardAtCause) << "the register heard nothing after the end";
        }
        const std::vector<std::string> commands = modem.Commands();
        EXPECT_EQ(std::count(commands.begin(), commands.end(), "ATDT" + std::string(on.dialStr)), 1) << "no second dial";
        EXPECT_FALSE(CommPortInUse("COM4"));
        EXPECT_FALSE(HistoryManager().IsPortBusy("Office Modem"));

        // The register's totals, and what a next Z of it stores: none of
        // them once cleared, else the whole report again.
        EXPECT_EQ(reg.Resets(zKey) > 0, row.cleared) << "the register cleared its totals";
        if (!z)
            continue;
        const auto whole = [&](int Rows) { return wholeZRows.emplace(row.exchange, Rows).first->second; };
        const int ownRows = zRows(row.exchange, *m) - zRowsBefore;
        if (row.stored) {
            EXPECT_EQ(ownRows, whole(ownRows)) << "the Z stored whole";
        }
        reg.DropHeld();
        results_.clear();
        std::string key;
        queueActn(*m, *zAction(row.exchange == X::Sam650X ? X::Sam650Z : row.exchange, *m, reg.GetProfile(), key));
        runToTheEnd();
        const int nextRows = zRows(row.exchange, *m) - zRowsBefore - ownRows;
        if (row.cleared) {
            EXPECT_EQ(nextRows, 0) << "a next Z stores none of the totals cleared";
        } else {
            EXPECT_GT(nextRows, 0);
            EXPECT_EQ(nextRows, whole(nextRows)) << "a next Z stores the same sales again";
        }
    }
}

} // namespace
