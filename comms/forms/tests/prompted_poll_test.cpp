#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "comms/comm_base.h"
#include "comms/com_ctrl.h"
#include "comms/comm_log.h"
#include "comms/communicate.h"
#include "comms/forms/comm_setup.h"
#include "comms/forms/communicate_form.h"
#include "comms/forms/registration.h"
#include "comms/history.h"
#include "comms/history_event.h"
#include "comms/poll_session.h"
#include "comms/tests/queue_fixture.h"
#include "framework/all_polls.h"
#include "framework/form_registry.h"
#include "framework/forms/ecr_rpt_opt.h"
#include "framework/forms/qt_pickers.h"
#include "framework/forms/tests/pick_helpers.h"
#include "framework/machine.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/printer.h"
#include "testsupport/modal_script.h"
#include "testsupport/pump.h"
#include "testsupport/simreg/register.h"

namespace queuetest {
namespace {

// The real pick windows, the machine pick answered with Front.
class FrontPickers : public TQtPickers {
public:
    FrontPickers() : previous_(SetPickers(this)) {}
    ~FrontPickers() override { SetPickers(previous_); }
    tMachine *PickMachine(tMachineFile &, int) override { return FindMachine("Front"); }

private:
    TPickers *previous_;
};

// "&Prompted" of the Communications Menu against the simulated register on
// "Direct to COM3", forms on screen, the pick windows answered by a script,
// the clock moving only as nothing else can happen.
class PromptedPoll : public CommsTest {
protected:
    PromptedPoll()
        : CommsTest(plat::ManualClock::Timers::Virtual), reg_(*simreg::profileFor("5100"), 0), ctrl_(controller())
    {
        RegisterCommsForms();
        ::setenv("TILLHOST_COM3", reg_.SlavePath().c_str(), 1);
        addMachine("Front", "Direct to COM3");
        reg_.SetReport(simreg::reportKey(reg_.GetProfile(), 0, 1),
                       {std::string(15 * 8, '\x01'), std::string(15 * 8, '\x01')});
    }
    ~PromptedPoll() override
    {
        // As tillhost closes: the sessions with their links, then the poll
        // index (of this test's root), which the links log into.
        FreeComCtrl();
        FreeAllPolls();
        ::unsetenv("TILLHOST_COM3");
    }
    // The process's controller, the queue's session starter and canceller.
    static TfmComCtrl &controller()
    {
        CreateComCtrl();
        return *fmComCtrl;
    }

    // A window the session opens, and what to do with it.
    struct Step {
        const char *window;
        testsupport::ModalScript::Act act;
    };

    // Presses "&Prompted" and picks the Financial report poll for Front; then
    // the session's windows in turn, each checked to open over the session's.
    void pressPrompted(const std::vector<Step> &Steps)
    {
        // Asked outside any session, they open on their own.
        script_.then("fmActnSelect", [](QWidget &w) {
            EXPECT_EQ(w.parentWidget(), nullptr);
            fftest::clickLine(w.findChild<QListWidget *>("lbActn"), "REPORT POLL");
        });
        script_.then("fmEcrRptSlct", [](QWidget &w) {
            EXPECT_EQ(w.parentWidget(), nullptr);
            pickFinancial(w);
        });
        for (const Step &step : Steps)
            script_.then(step.window, [this, act = step.act](QWidget &w) {
                TPollSession *session = ctrl_.Session(1);
                overSession_.push_back(session && session->CommForm &&
                                       w.parentWidget() == session->CommForm->DialogOwner());
                act(w);
            });
        TCommMenuOps ops;
        ops.PromptedPoll = [] { HistoryManager().QueuePromptedPoll(); };
        TfrmCommMenu menu(nullptr, ops);
        menu.Show();
        menu.findChild<QToolButton *>("btnPrompted")->click();
    }

    static void pickFinancial(QWidget &w)
    {
        fftest::clickLine(w.findChild<QListWidget *>("lbRptSlct"), "Financial");
    }

    // One "&Prompted" session: its windows in turn, the last one ending it.
    struct Case {
        const char *name;
        std::vector<Step> steps;
        std::size_t polls;
        bool watchdog; // the window's watchdog closed the last one
    };

    // Runs the cases one after another on one system root; each ends with
    // its polls stored and Successful, one log row and the port and slot free.
    void run(const std::vector<Case> &Cases)
    {
        std::size_t polls = 0, rows = 0;
        for (const Case &c : Cases) {
            SCOPED_TRACE(c.name);
            overSession_.clear();
            RegisterOptionsForm("TfmEcrRptOptSam5100", [](tEcrFnct &, const std::string &) { return true; });
            pressPrompted(c.steps);
            ASSERT_EQ(ctrl_.SessionCount(), 1);
            ASSERT_TRUE(testsupport::PumpUntil([&] { return ctrl_.SessionCount() == 0; }, 600000));
            ASSERT_TRUE(script_.done());
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_EQ(overSession_, std::vector<bool>(c.steps.size(), true))
                << "each window of the session opens over its Communicate window";

            polls += c.polls;
            OpenAllPolls();
            dmAllPolls()->tblAllPolls.Refresh();
            EXPECT_EQ(dmAllPolls()->tblAllPolls.RecordCount(), int(polls));
            EXPECT_EQ(historyStatuses(), std::vector<std::string>(polls, "Successful"));
            EXPECT_TRUE(HistoryManager().GetPendingList().empty());
            EXPECT_FALSE(CommPortInUse("COM3"));
            EXPECT_FALSE(HistoryManager().IsPortBusy("Direct to COM3"));

            auto log = NewCommLogTable();
            log->Open();
            ASSERT_EQ(log->RecordCount(), int(++rows)) << "one log row a session";
            log->Last();
            EXPECT_EQ(log->FieldByName("Result").AsString(), "Successful");
            EXPECT_EQ(log->FieldByName("Duration").AsString().size(), 7u) << "H:MM:SS";
            const std::string entry = log->FieldByName("LogEntry").AsString();
            EXPECT_EQ(entry.find("No Activity. Closing") != std::string::npos, c.watchdog) << entry;
            EXPECT_LT(entry.find("Initiating Communications"), entry.find("Terminating Communications")) << entry;
            std::ifstream in(root_.host("CommError.txt"), std::ios::binary);
            std::stringstream file;
            file << in.rdbuf();
            EXPECT_EQ(file.str(), entry + "\r\n") << "the session's lines";
        }
    }

    std::vector<std::string> historyStatuses()
    {
        std::vector<std::string> statuses;
        for (const std::string &id : storedIds("History"))
            statuses.push_back(tHistory::StatusText(HistoryManager().LoadHistoryEvent(id)->Status));
        return statuses;
    }

    simreg::Register reg_;
    TfmComCtrl &ctrl_;
    FrontPickers qtPickers_;
    testsupport::ModalScript script_;
    std::vector<bool> overSession_;
};

TEST_F(PromptedPoll, AnAnsweredRePromptPollsAgainOneLeftAloneIsClosedByTheWatchdog)
{
    // Nothing happens while the window is open: the clock moves on to the
    // watchdog's checks.
    const testsupport::ModalScript::Act leaveAlone = [](QWidget &w) {
        const QPointer<QWidget> window(&w);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return !window || !window->isVisible(); }, 600000));
    };
    run({
        {"answered, then cancelled",
         {{"fmEcrRptSlct", pickFinancial},
          {"fmEcrRptSlct", [](QWidget &w) { w.findChild<QPushButton *>("btnCancel")->click(); }}},
         2,
         false},
        {"left unanswered", {{"fmEcrRptSlct", leaveAlone}}, 1, true},
        {"its report options left unanswered",
         {{"fmEcrRptSlct",
           [](QWidget &w) {
               RegisterRptOptForm<TfmEcrRptOptSam>("TfmEcrRptOptSam5100");
               pickFinancial(w);
           }},
          {"fmEcrRptOptSam", leaveAlone}},
         1,
         true},
    });
}

TEST_F(PromptedPoll, CancelAndCancelAllOfTheSessionCloseItsRePrompt)
{
    run({
        // The port window's Cancel Event presses Cancel of the machine's window.
        {"Cancel", {{"fmEcrRptSlct", [](QWidget &) { EXPECT_TRUE(CancelRunningSession("Front")); }}}, 1, false},
        // After a successful poll Cancel All leaves the link alone.
        {"Cancel All",
         {{"fmEcrRptSlct", [this](QWidget &) { ctrl_.Session(1)->CommForm->btnCancelAllClick(); }}},
         1,
         false},
    });
}

// Print pressed in the Communicate window while its poll waits for the
// report's last block, on a machine with no printer, the clock moving only as
// nothing else can happen. Its box is left open while the session ends: at
// the last block, with Cancel on the Report Selection a prompted poll asks
// next, with Cancel or Cancel All of the session (as the port window's Cancel
// Event and the window's own press them), or with the line gone. Meanwhile the
// event ends once with its record and the port is freed; the window stands
// until the box is answered, and goes then.
class PrintWhilePolling : public PromptedPoll {
protected:
    PrintWhilePolling()
    {
        HistoryManager().SetInitRetry(0);
        HistoryManager().SetDefRetry(0);
    }

    // The Communicate window of the session's first slot, once its link has
    // the report's first block and waits for the last, which the register holds.
    TfrmCommunicate *windowWaitingForTheLastBlock()
    {
        TfrmCommunicate *window = nullptr;
        EXPECT_TRUE(testsupport::PumpUntil(
            [&] {
                TPollSession *session = ctrl_.Session(1);
                TCommunicate *logic = session ? session->CommForm.get() : nullptr;
                window = logic && logic->CommDm() && logic->CommDm()->FState == PollNextBlk
                             ? dynamic_cast<TfrmCommunicate *>(logic->View())
                             : nullptr;
                return window != nullptr;
            },
            600000));
        return window;
    }
};

TEST_F(PrintWhilePolling, ItsBoxLeftOpenAcrossTheEndOfThePollHoldsTheWindow)
{
    const struct {
        const char *name;
        bool prompted;
        std::function<void()> inTheBox;
        const char *ended; // the event's status and its log row's result
        std::size_t polls; // the reports stored
    } cases[] = {
        {"the last block", false, [this] { reg_.ReleaseHeld(); }, "Successful", 1},
        {"Cancel on the next Report Selection", true, [this] { reg_.ReleaseHeld(); }, "Successful", 1},
        {"Cancel",
         false,
         [this] {
             EXPECT_TRUE(CancelRunningSession("Front"));
             reg_.DropHeld();
         },
         "User Cancel", 0},
        {"Cancel All",
         false,
         [this] {
             ctrl_.Session(1)->CommForm->btnCancelAllClick();
             reg_.DropHeld();
         },
         "User Cancel", 0},
        // Last: the register's line stays gone.
        {"the line gone", false, [this] { reg_.Hangup(); }, "Failed", 0},
    };
    std::size_t polls = 0;
    std::vector<std::string> statuses;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RegisterOptionsForm("TfmEcrRptOptSam5100", [](tEcrFnct &, const std::string &) { return true; });
        reg_.AddFault({simreg::Fault::Hold, -1, 1, -1});
        if (c.prompted) {
            pressPrompted({{"fmEcrRptSlct", [](QWidget &w) { w.findChild<QPushButton *>("btnCancel")->click(); }}});
        } else {
            queueReport("Front");
            HistoryManager().StartNextEvent("Direct to COM3");
        }
        const QPointer<TfrmCommunicate> window = windowWaitingForTheLastBlock();
        ASSERT_FALSE(window.isNull());
        bool heldInTheBox = false;
        dialogs_.whileNextShown([&] {
            c.inTheBox();
            ASSERT_TRUE(testsupport::PumpUntil([&] { return ctrl_.SessionCount() == 0; }, 600000));
            // The controller's sweeps of released sessions, and more.
            testsupport::PumpFor(1000);
            heldInTheBox = !window.isNull();
        });
        window->btPrint->click();
        EXPECT_TRUE(heldInTheBox) << "the session ended, but its window's box is open";
        EXPECT_EQ(dialogs_.messages().back(), print::kNoPrinterMessage);
        testsupport::PumpFor(1000);
        EXPECT_TRUE(window.isNull()) << "freed once the box was answered";
        EXPECT_TRUE(script_.done());

        polls += c.polls;
        OpenAllPolls();
        dmAllPolls()->tblAllPolls.Refresh();
        EXPECT_EQ(dmAllPolls()->tblAllPolls.RecordCount(), int(polls));
        statuses.push_back(c.ended);
        EXPECT_EQ(historyStatuses(), statuses) << "the event ended once";
        EXPECT_TRUE(HistoryManager().GetPendingList().empty());
        EXPECT_FALSE(CommPortInUse("COM3"));
        EXPECT_FALSE(HistoryManager().IsPortBusy("Direct to COM3"));
        auto log = NewCommLogTable();
        log->Open();
        EXPECT_EQ(log->RecordCount(), int(statuses.size())) << "one log row a session";
        log->Last();
        EXPECT_EQ(log->FieldByName("Result").AsString(), c.ended);
        EXPECT_NE(log->FieldByName("LogEntry").AsString().find("Terminating Communications"), std::string::npos);
    }
}

} // namespace
} // namespace queuetest
