/*
 * Runs queued report and program events through sessions against a simulated register and checks
 * the records left when a session is cut short. One group of cases makes a chosen database write
 * fail, another closes the sessions at a chosen moment, and a last test closes during a pause of a
 * prompted poll. The fixture joins the history manager, the controller and the register by a
 * session starter and an environment variable for the port. Each table of cases pairs a moment
 * with the log rows, history and stored reports expected afterwards, and the tests compare them
 * with what the files hold.
 */
#include <gtest/gtest.h>

#include <QEvent>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "comms/actions.h"
#include "comms/com_ctrl.h"
#include "comms/comm_log.h"
#include "comms/communicate.h"
#include "comms/history_event.h"
#include "comms/poll_session.h"
#include "comms/report_options.h"
#include "comms/tests/queue_fixture.h"
#include "foundation/settings.h"
#include "framework/all_polls.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "platform/core/waits.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/write_fault.h"
#include "testsupport/pump.h"
#include "platform/core/ports.h"
#include "testsupport/simreg/modem_front.h"
#include "testsupport/simreg/register.h"

namespace {

using testsupport::PumpUntil;
using Texts = std::vector<std::string>;

// The length is given because the key holds a zero byte, at which a string built from the bare
// literal would end.
const std::string kCashiersKey("\x02\x00\x02", 3);
constexpr const char *kPort = "Direct to COM3";

// Both strings come by value because they are lowered in place. The cast to unsigned char matters:
// tolower is undefined for the negative values a plain char can hold.
bool containsNoCase(std::string Text, std::string Part)
{
    const auto lower = [](std::string &s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    };
    lower(Text);
    lower(Part);
    return Text.find(Part) != std::string::npos;
}

// Queued events of the machine Front run by sessions of a controller against
// the simulated register on COM3, the real link on the line.
class SessionEndTest : public queuetest::CommsTest {
protected:
    SessionEndTest() : CommsTest(plat::ManualClock::Timers::Virtual), reg_(*simreg::profileFor("5100"), 0)
    {
        ::setenv("TILLHOST_COM3", reg_.SlavePath().c_str(), 1);
        SetSessionStarter(
            [this](tMachine &Machine, tHistoryEvent &Event) { return ctrl_.StartNewSessionHistory(Machine, Event); });
        addMachine("Front", kPort);
        // Two blocks of 15 records of 8 bytes: one stored report adds the 30 rows that the close
        // test multiplies by.
        reg_.SetReport(simreg::reportKey(reg_.GetProfile(), 0, 1),
                       {std::string(15 * 8, '\x01'), std::string(15 * 8, '\x01')});
        reg_.SetProgram(kCashiersKey, Texts(3, std::string(15 * 12, 'A')));
        // Without retries a failed event ends at its first try, so each case can name its exact
        // outcome.
        HistoryManager().SetInitRetry(0);
        HistoryManager().SetDefRetry(0);
    }
    ~SessionEndTest() override
    {
        // A test that returns early at an ASSERT leaves the hook with references to locals that
        // are gone, so it is taken out before the steps below can write.
        db::SetWriteFault({});
        // As tillhost closes: the sessions with their links (a session may
        // still wait for its release), then the poll index they log into.
        SetSessionStarter({});
        // ctrl_ refers to the object destroyed here and must not be used from this point on.
        ownedCtrl_.reset();
        FreeAllPolls();
        ::unsetenv("TILLHOST_COM3");
    }

    void runToTheEnd()
    {
        HistoryManager().StartNextEvent(kPort);
        // Waits for both signs of the end, no session left and the port released. A timeout here
        // returns only from this helper, so the caller still goes on to its own checks.
        ASSERT_TRUE(PumpUntil([&] { return ctrl_.SessionCount() == 0 && !HistoryManager().IsPortBusy(kPort); },
                              20000));
    }
    TPollSession *session(int Slot = 1) { return ctrl_.Session(Slot); }
    TdmCommBase *link(int Slot = 1)
    {
        // Null while the slot has no session, the session no window, or the window no link yet;
        // callers poll this until it is set.
        TPollSession *s = session(Slot);
        return s && s->CommForm ? s->CommForm->CommDm() : nullptr;
    }

    std::string commErrorFile() const
    {
        // Binary mode keeps the \r\n line ends that the close test searches for. A file that does
        // not exist reads as an empty string.
        std::ifstream in(root_.host("CommError.txt"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The Status of every event in the History file, in id order.
    std::vector<int> historyStatuses()
    {
        std::vector<int> statuses;
        // An event that cannot be loaded adds nothing, so the list comes out shorter than expected
        // and the comparison fails.
        for (const std::string &id : storedIds("History"))
            if (const std::unique_ptr<tHistoryEvent> event = HistoryManager().LoadHistoryEvent(id))
                statuses.push_back(event->Status);
        return statuses;
    }
    int cashierRows() { return programRows("Front", "tEcrPrgSam5100CashierDesc"); }

    simreg::Register reg_;
    // Held by pointer so that the destructor can end the controller at a chosen point, ahead of
    // the register and the poll index. ctrl_ has to be declared after it, as it binds to the
    // object made here.
    std::unique_ptr<TfmComCtrl> ownedCtrl_ = std::make_unique<TfmComCtrl>();
    TfmComCtrl &ctrl_ = *ownedCtrl_;
};

// Whether a running session of the controller holds.
bool anySession(TfmComCtrl &Ctrl, const std::function<bool(TPollSession &)> &Holds)
{
    // Slots count from 1 up to SessionCount. An empty slot is passed over, so Holds always gets a
    // session.
    for (int slot = 1; slot <= Ctrl.SessionCount(); ++slot)
        if (TPollSession *s = Ctrl.Session(slot); s && Holds(*s))
            return true;
    return false;
}

bool loggedOn(TfmComCtrl &Ctrl)
{
    // An exact match, true only while the event stands at this state; a write made before the
    // logon, or after the state has moved on, is not picked.
    return anySession(Ctrl, [](TPollSession &s) { return s.Event->State == HesLogonSuccessful; });
}

bool succeeded(TfmComCtrl &Ctrl)
{
    return anySession(Ctrl, [](TPollSession &s) { return s.Event->Status == HesSuccessful; });
}

bool rowStarted(TfmComCtrl &Ctrl)
{
    // The log id is 0 until the session's comm log row exists. The write that starts the row is
    // therefore let through, and a later one, which completes it, is made to fail.
    return anySession(Ctrl, [](TPollSession &s) { return s.CommForm && s.CommForm->LogId() != 0; });
}

bool storedToCommit(TfmComCtrl &Ctrl)
{
    return anySession(Ctrl, [](TPollSession &s) {
        const TdmCommBase *link = s.CommForm ? s.CommForm->CommDm() : nullptr;
        // PollDone tells the write at the end of a receive from the earlier ones to the same
        // table, which the ReceiveStore case takes with no condition on the moment.
        return link && link->FState == PollDone;
    });
}

bool always(TfmComCtrl &) { return true; }

// A write of a session that fails as on a full disk.
struct WriteCase {
    const char *name;
    const char *file;                      // part of the failing table file's name
    bool (*at)(TfmComCtrl &);              // whether this write of the file is the one
    // Once set off, this covers writes to other files as well, not just those that match the file
    // name above.
    bool staysFull;                        // every later write fails too, until allowed again
    bool receive;                          // a program receive, else a report poll
    int events;                            // queued for Front
    Texts results;                         // Result of each comm log row ("": its start only)
    // What each event's callback was given, in order of ending: in these rows 2 goes with a
    // success and 4 with a failure.
    std::vector<int> callbacks;
    std::vector<int> history;              // Status of each event in the History file
    std::size_t leftPending;               // events left in the Pending file for the next start
    int stored;                            // reports stored
    bool reasonInRow;                      // the failure's text in the first row, else in CommError.txt
};

// The first two rows show the difference a full disk makes. With one failed write the first event
// ends Failed (4) and the second still runs (2), so one report is stored and nothing stays
// pending. When the later writes fail too, both callbacks get 4, but no event can move to History,
// both stay in Pending, the log row keeps only its start, and the reason goes to CommError.txt.
const WriteCase kWriteCases[] = {
    {"PendingUpdateAfterTheLogon", "Pending", loggedOn, false, false, 2, {"Failed", "Successful"}, {4, 2},
     {HesFailed, HesSuccessful}, 0, 1, true},
    {"PendingUpdateAfterTheLogonOnAFullDisk", "Pending", loggedOn, true, false, 2, {""}, {4, 4}, {}, 2, 0, false},
    {"HistoryMoveAfterASuccess", "History", succeeded, false, false, 2, {"Successful", "Successful"}, {2, 2},
     {HesSuccessful, HesSuccessful}, 0, 2, true},
    {"HistoryMoveAfterASuccessOnAFullDisk", "History", succeeded, true, false, 2, {""}, {2, 4}, {}, 2, 1, false},
    {"CommLogRowStart", "CommLog", always, false, false, 1, {"Successful"}, {2}, {HesSuccessful}, 0, 1, true},
    {"CommLogRowCompletion", "CommLog", rowStarted, false, false, 1, {""}, {2}, {HesSuccessful}, 0, 1, false},
    {"ReceiveStore", "tEcrPrgSam5100CashierDesc", always, false, true, 1, {"Failed"}, {4}, {HesFailed}, 0, 0, true},
    {"ReceiveCommit", "tEcrPrgSam5100CashierDesc", storedToCommit, false, true, 1, {"Failed"}, {4}, {HesFailed}, 0, 0,
     true},
    {"ReportStore", "AllPolls", always, false, false, 1, {"Failed"}, {4}, {HesFailed}, 0, 0, true},
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages, where it
// would otherwise dump the struct's bytes.
void PrintTo(const WriteCase &Case, std::ostream *Out)
{
    *Out << Case.name;
}

class SessionWriteFault : public SessionEndTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(SessionWriteFault, EndsTheSessionWithItsRecordAndTheNextPollSucceeds)
{
    const WriteCase &c = GetParam();
    // Taken before the fault is set, as the rows to which a failed receive must return the table.
    const int cashiersBefore = cashierRows();
    bool fired = false;
    bool full = false;
    // Returning true makes the write fail. full is tested first, so on a full disk the file name
    // no longer matters; otherwise fired limits the fault to a single write. The moment is asked
    // for only when the file name matches.
    db::SetWriteFault([&](const std::string &Host) {
        if (full)
            return true;
        if (fired || !containsNoCase(Host, c.file) || !c.at(ctrl_))
            return false;
        fired = true;
        full = c.staysFull;
        return true;
    });
    for (int n = 0; n < c.events; ++n) {
        if (c.receive)
            queueReceive("Front", "tEcrPrgSam5100CashierDesc");
        else
            queueReport("Front");
    }
    runToTheEnd();
    // A case whose moment never came would otherwise be judged on a run without any fault.
    ASSERT_TRUE(fired);

    EXPECT_EQ(logged("Result"), c.results);
    EXPECT_EQ(results_, c.callbacks) << "each event ended once";
    EXPECT_EQ(historyStatuses(), c.history);
    EXPECT_EQ(storedIds("Pending").size(), c.leftPending);
    EXPECT_FALSE(CommPortInUse("COM3"));
    // The reason can be in the log row only if that row could still be written; where it could
    // not, CommError.txt must hold it.
    const std::string where = c.reasonInRow ? logged("LogEntry").front() : commErrorFile();
    EXPECT_TRUE(containsNoCase(where, "database or disk is full")) << where;
    for (const std::string &start : logged("StartTime"))
        EXPECT_FALSE(start.empty()) << "every row whole from its start";
    // An empty Result marks a row that was never completed, so it has no end time to check.
    if (!c.results.front().empty()) {
        EXPECT_FALSE(logged("EndTime").front().empty());
    }
    EXPECT_EQ(cashierRows(), cashiersBefore) << "nothing of a failed receive stored";
    if (c.receive) {
        const std::string entry = logged("LogEntry").front();
        // A session stores one program of its own at logon, which logs this phrase once. A second
        // occurrence would mean that the failed receive was reported as stored.
        std::size_t completed = 0;
        for (std::size_t at = entry.find("Database, Completed."); at != std::string::npos;
             at = entry.find("Database, Completed.", at + 1))
            ++completed;
        EXPECT_EQ(completed, 1u) << "only the logon's program was stored: " << entry;
    }
    const int pollsBefore = storedPolls();
    EXPECT_EQ(pollsBefore, c.stored) << "nothing of a failed report stored";

    // Writes allowed again: the next poll succeeds.
    db::SetWriteFault({});
    // Cleared so that the comparison below sees only the callback of the new poll.
    results_.clear();
    queueReport("Front");
    runToTheEnd();
    EXPECT_EQ(results_, std::vector<int>{2});
    EXPECT_EQ(logged("Result").back(), "Successful");
    EXPECT_EQ(storedPolls(), pollsBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Writes, SessionWriteFault, ::testing::ValuesIn(kWriteCases),
                         [](const auto &Info) { return std::string(Info.param.name); });

} // namespace

namespace {

// Swallows the delivery of the outcome a session's link posted, as when the
// program's event loop ended before it came.
class OutcomeHeld : public QObject {
public:
    // The filter sits on the controller, so this object must go before the controller does; a
    // local in the test's step meets that.
    explicit OutcomeHeld(TfmComCtrl &Ctrl) : FCtrl(Ctrl) { FCtrl.installEventFilter(this); }
    ~OutcomeHeld() override { FCtrl.removeEventFilter(this); }
    bool Held() const { return FHeld; }

protected:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        // A queued call reaches its object as a MetaCall event, and returning true here drops it
        // for good. Only calls that arrive while a session is polling and its link has already
        // posted success are dropped; the others pass, so the poll itself runs normally up to that
        // point.
        if (Event->type() != QEvent::MetaCall || !anySession(FCtrl, [](TPollSession &s) {
                const TdmCommBase *link = s.CommForm ? s.CommForm->CommDm() : nullptr;
                return s.SessionState == MpsPolling && link && link->PostedOutcome() == MpmSuccessfull;
            }))
            return false;
        FHeld = true;
        return true;
    }

private:
    TfmComCtrl &FCtrl;
    bool FHeld = false;
};

class SessionClose;

// A moment at which tillhost closes during a poll.
struct CloseCase {
    const char *name;
    // Brings the sessions there; the events it queued are ended by the close.
    void (*reach)(SessionClose &T);
    Texts results;             // Result of each comm log row
    std::vector<int> history;  // Status of each ended event in the History file
    int stored;                // reports stored
};

void PrintTo(const CloseCase &Case, std::ostream *Out)
{
    *Out << Case.name;
}

// The steps in the table are free functions and cannot reach the fixture's protected members,
// hence the public methods that pass them on.
class SessionClose : public SessionEndTest, public ::testing::WithParamInterface<CloseCase> {
public:
    ~SessionClose() override
    {
        ::unsetenv("TILLHOST_COM4");
        ::unsetenv("TILLHOST_COM5");
    }

    void queueFront() { queueReport("Front"); }
    // A Z of Front: after the store its closing request resets the register.
    void queueFrontZ()
    {
        const std::unique_ptr<tMachine> front = machine("Front");
        const std::unique_ptr<tActn> actn = reportAction(*front, "tEcrRptSam5100Financial");
        // Mode 1 asks for a Z. It is set on the action's own report before queueing, so the event
        // carries it.
        static_cast<tActnRpt &>(*actn).Rpt->SetIntOpt(comms::kModeOption, 1);
        queueActn(*front, *actn);
    }
    void startFront() { HistoryManager().StartNextEvent(kPort); }
    bool waitFor(const std::function<bool()> &Done) { return PumpUntil(Done, 20000); }
    TdmCommBase *firstLink() { return link(); }
    TPollSession *firstSession() { return session(); }
    simreg::Register &reg() { return reg_; }
    TfmComCtrl &ctrl() { return ctrl_; }
    // A second machine, Back, on COM4 with a register of its own.
    void addBack()
    {
        // Back has its own register because both sessions run at once. The event is only queued
        // here; the caller starts it on COM4.
        back_ = std::make_unique<simreg::Register>(*simreg::profileFor("5100"), 0);
        ::setenv("TILLHOST_COM4", back_->SlavePath().c_str(), 1);
        addMachine("Back", "Direct to COM4");
        queueReport("Back");
    }

    // A machine, Remote, behind a modem on COM5 that reaches the register.
    void addRemote()
    {
        // The modem stands in front of the same register that Front uses, so this machine and
        // Front should not poll together.
        modem_ = std::make_unique<simreg::ModemFront>(reg_.SlavePath());
        ::setenv("TILLHOST_COM5", modem_->SlavePath().c_str(), 1);
        plat::setDialingDevice("Office Modem", "COM5");
        addMachine("Remote", "Office Modem", "555-0100");
        queueReport("Remote");
    }
    // Valid only after addRemote, which creates the modem.
    simreg::ModemFront &modem() { return *modem_; }

private:
    std::unique_ptr<simreg::Register> back_;
    std::unique_ptr<simreg::ModemFront> modem_;
};

void waitingForRetry(SessionClose &T)
{
    HistoryManager().SetDefRetry(1);
    // The wait is made long so that it cannot run out before the close comes.
    HistoryManager().SetWaitTime(3600);
    T.queueFront();
    std::unique_ptr<tHistoryEvent> event = HistoryManager().LoadPendingEvent(HistoryManager().GetPendingList()[0].Id);
    // Deferring changes only the event in memory. UpdateEvent stores it, and has to come before
    // the start so that the session finds a deferred event and waits on its BusyTimer.
    HistoryManager().Defer(*event);
    HistoryManager().UpdateEvent(*event);
    T.startFront();
    ASSERT_TRUE(T.waitFor([&] { return T.firstSession() && T.firstSession()->CommForm->BusyTimer.isActive(); }));
}

void loggingOn(SessionClose &T)
{
    T.queueFront();
    T.startFront();
    // Checked without pumping: starting the event already leaves the session logging on, and
    // running the loop could take it past this state.
    ASSERT_TRUE(T.firstLink() != nullptr);
    ASSERT_EQ(T.firstSession()->SessionState, MpsLoggingOn);
}

void duringATransfer(SessionClose &T)
{
    T.reg().SetReport(simreg::reportKey(T.reg().GetProfile(), 0, 1), Texts(3, std::string(15 * 8, '\x01')));
    T.reg().AddFault({simreg::Fault::Hold, -1, 1, -1});
    T.queueFront();
    T.startFront();
    // At PollNextBlk the link still expects a block of the three, so the report is incomplete and
    // the close must store nothing.
    ASSERT_TRUE(T.waitFor([&] { return T.firstLink() && T.firstLink()->FState == PollNextBlk; }));
}

void afterThePostedSuccess(SessionClose &T)
{
    // The filter goes when this function returns, but the dropped call does not come back. The
    // close that follows has to learn of the success from the link itself.
    OutcomeHeld held(T.ctrl());
    T.queueFront();
    T.startFront();
    ASSERT_TRUE(T.waitFor([&] { return held.Held(); }));
}

void afterTheCommitBeforeThePost(SessionClose &T)
{
    T.queueFrontZ();
    T.startFront();
    // The fault is placed by the number of blocks heard so far, so the session must be well into
    // the transfer before that number is read.
    ASSERT_TRUE(T.waitFor([&] {
        return T.firstSession() && T.firstSession()->SessionState == MpsPolling && T.firstLink() &&
               T.firstLink()->FState == PollNextBlk;
    }));
    // The closing request, yet to go out, goes unanswered: the link listens
    // for the answer with the Z stored.
    T.reg().AddFault({simreg::Fault::LoseAck, -1, -1, int(T.reg().BlocksHeard().size()), 0, 0, {}, 1});
    // Kept together with PollClearing is the narrow stretch in which the Z is stored but no
    // outcome has been posted. The close must still end this event as Successful, since the
    // register's totals are already in the tables.
    ASSERT_TRUE(T.waitFor([&] { return T.firstLink()->Kept() && T.firstLink()->FState == PollClearing; }));
    ASSERT_FALSE(T.firstLink()->OutcomePosted());
}

void twoPorts(SessionClose &T)
{
    T.queueFront();
    T.addBack();
    T.startFront();
    HistoryManager().StartNextEvent("Direct to COM4");
    // Both sessions have to exist together for the close to be tried on more than one.
    ASSERT_EQ(T.ctrl().SessionCount(), 2);
}

void aModemThatNoLongerAnswers(SessionClose &T)
{
    T.addRemote();
    HistoryManager().StartNextEvent("Office Modem");
    // The modem must answer until the link exists, so it is silenced only after this wait.
    ASSERT_TRUE(T.waitFor([&] { return T.firstLink() != nullptr; })) << "connected and logging on";
    // Its hang-up gets no answer.
    T.modem().SetSilent(true);
}

// The expected result turns on whether the report was stored: with the report in the tables the
// event is Successful even though its outcome never arrived, and in the other rows it is User
// Cancel with nothing stored.
const CloseCase kCloseCases[] = {
    {"WaitingForADeferredRetry", waitingForRetry, {"User Cancel"}, {HesUserCancel}, 0},
    {"LoggingOn", loggingOn, {"User Cancel"}, {HesUserCancel}, 0},
    {"DuringATransfer", duringATransfer, {"User Cancel"}, {HesUserCancel}, 0},
    {"AfterTheLinkPostedSuccess", afterThePostedSuccess, {"Successful"}, {HesSuccessful}, 1},
    {"AfterTheCommitBeforeTheLinkPosts", afterTheCommitBeforeThePost, {"Successful"}, {HesSuccessful}, 1},
    {"TwoSessionsOnTwoPorts", twoPorts, {"User Cancel", "User Cancel"}, {HesUserCancel, HesUserCancel}, 0},
    {"AModemThatNoLongerAnswers", aModemThatNoLongerAnswers, {"User Cancel"}, {HesUserCancel}, 0},
};

TEST_P(SessionClose, EndsEverySessionWithItsRecordAndLeavesTheOtherEventsPending)
{
    const CloseCase &c = GetParam();
    OpenSettings("History")->WriteBool("AppendCommErr", true);
    c.reach(*this);
    // An ASSERT that fails inside reach returns only from that function; without this check the
    // test would go on to close sessions that never got to their moment.
    if (HasFatalFailure())
        return;
    // Queued once the sessions are in place, so it is the event a close might wrongly start or
    // cancel. It must be the only one still pending at the end.
    const std::string waiting = queueReport("Front");

    const std::int64_t before = clock_.monotonicMs();
    ctrl_.EndSessionsForClose();
    // The limit is for the whole close, so it holds for two sessions together and for a modem that
    // gives no answer to the hang-up.
    EXPECT_LE(clock_.monotonicMs() - before, TCommunicate::kClosingLineMs) << "the close waits for no line";
    EXPECT_EQ(ctrl_.SessionCount(), 0);
    // Gives a start that was posted but not yet run the chance to show itself.
    testsupport::PumpFor(100);
    EXPECT_EQ(ctrl_.SessionCount(), 0) << "no retry or next event started";

    EXPECT_EQ(logged("Result"), c.results);
    const std::string file = commErrorFile();
    for (const std::string &entry : logged("LogEntry")) {
        EXPECT_NE(entry.find("Closing tillhost"), std::string::npos) << entry;
        EXPECT_NE(entry.find("Terminating Communications"), std::string::npos) << entry;
        EXPECT_NE(file.find(entry + "\r\n"), std::string::npos) << "its lines in CommError.txt";
    }
    for (const std::string &end : logged("EndTime"))
        EXPECT_FALSE(end.empty());
    for (const std::string &duration : logged("Duration"))
        EXPECT_FALSE(duration.empty());
    EXPECT_EQ(historyStatuses(), c.history);
    std::vector<int> callbacks;
    for (int status : c.history)
        callbacks.push_back(status == HesSuccessful ? kEventSucceeded : kEventFailed);
    EXPECT_EQ(results_, callbacks) << "each ended event's callback ran once";
    EXPECT_EQ(storedIds("Pending"), Texts{waiting}) << "the machine's other event still pending";
    const std::unique_ptr<tHistoryEvent> still = HistoryManager().LoadPendingEvent(waiting);
    ASSERT_TRUE(still);
    EXPECT_EQ(still->Status, HesPending);
    EXPECT_FALSE(CommPortInUse("COM3"));
    EXPECT_FALSE(CommPortInUse("COM4"));
    EXPECT_FALSE(CommPortInUse("COM5"));
    EXPECT_FALSE(HistoryManager().IsPortBusy(kPort));
    EXPECT_EQ(storedPolls(), c.stored) << "the tables whole";
    const std::unique_ptr<tMachine> m = machine("Front");
    db::Table rows;
    m->GetEcr()->FindRpt("tEcrRptSam5100Financial")->OpenRptTable(rows);
    // One stored report is two blocks of 15 rows, so 30; a cancelled poll must leave 0, with no
    // part of a report behind.
    EXPECT_EQ(rows.RecordCount(), c.stored * 30);
    rows.Close();
}

INSTANTIATE_TEST_SUITE_P(Moments, SessionClose, ::testing::ValuesIn(kCloseCases),
                         [](const auto &Info) { return std::string(Info.param.name); });

// The report picks, counted.
class CountedReportPicks : public queuetest::ScriptedPickers {
public:
    int Asked = 0;
    bool PickReport(const std::vector<std::string> &Names, std::string &Chosen) override
    {
        // Counted before the scripted answer is looked up, so a question shows whatever its
        // answer.
        ++Asked;
        return ScriptedPickers::PickReport(Names, Chosen);
    }
};

// Tillhost closes while a Prompted poll's step, its report read, is aside in
// a pause before it asks for the next report (here its event's callback
// processing messages, as a walk of the queue waiting for its busy flag
// does): the step puts no question, starts nothing, and the poll ends.
TEST_F(SessionEndTest, TheCloseInAPauseBeforeAPromptedPollsNextQuestionPutsNone)
{
    CountedReportPicks picks;
    picks.report = "Financial";
    bool closed = false;
    const std::unique_ptr<tMachine> front = machine("Front");
    const std::unique_ptr<tActn> actn = reportAction(*front, "tEcrRptSam5100Financial");
    const std::unique_ptr<tHistoryEvent> event = tHistoryEvent::CreateEvent(
        false, "User", "Prompted", "Front", kPort, *actn, [&](std::uint8_t Result) {
            results_.push_back(Result);
            // Queued rather than called directly, so the close runs from the event loop inside the
            // pause below, while the poll's step is still on the stack beneath it.
            QMetaObject::invokeMethod(
                &ctrl_,
                [&] {
                    ctrl_.EndSessionsForClose();
                    closed = true;
                },
                Qt::QueuedConnection);
            // Processes events while it waits; this is where the queued close gets in.
            plat::SleepProcessing(1000);
        });
    HistoryManager().AddPending(*event);
    HistoryManager().StartNextEvent(kPort);
    ASSERT_TRUE(PumpUntil([&] { return closed; }, 20000));
    testsupport::PumpFor(100);
    EXPECT_EQ(picks.Asked, 0) << "no question put during the close";
    // The finished event has moved to History, so an entry here could only be a further report
    // made by the prompted poll.
    EXPECT_TRUE(HistoryManager().GetPendingList().empty()) << "no next event made";
    EXPECT_EQ(ctrl_.SessionCount(), 0);
    EXPECT_EQ(results_, std::vector<int>{kEventSucceeded});
    EXPECT_EQ(historyStatuses(), std::vector<int>{HesSuccessful});
    const Texts entries = logged("LogEntry");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0].find("Closing tillhost"), std::string::npos) << entries[0];
    // The report read before the close stays stored; the close ends the prompting, not the poll
    // already made.
    EXPECT_EQ(storedPolls(), 1);
}

} // namespace
