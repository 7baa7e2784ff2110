#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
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
#include "foundation/forms/save_progress.h"
#include "framework/all_polls.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/form_registry.h"
#include "framework/forms/ecr_rpt_opt.h"
#include "framework/forms/qt_pickers.h"
#include "framework/forms/tests/pick_helpers.h"
#include "framework/forms/work_windows.h"
#include "framework/machine.h"
#include "framework/windows.h"
#include "platform/core/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/printer.h"
#include "platform/ui/percent_meter.h"
#include "testsupport/modal_script.h"
#include "testsupport/pump.h"
#include "testsupport/qt_box_dialogs.h"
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
        holdFrontsMemory(reg_);
    }
    ~PromptedPoll() override
    {
        // As tillhost closes: the sessions with their links, then the poll
        // index (of this test's root), which the links log into.
        FreeComCtrl();
        FreeAllPolls();
        ::unsetenv("TILLHOST_COM3");
    }
    // Front's financial report, two blocks.
    static void holdFrontsMemory(simreg::Register &Reg)
    {
        Reg.SetReport(simreg::reportKey(Reg.GetProfile(), 0, 1),
                      {std::string(15 * 8, '\x01'), std::string(15 * 8, '\x01')});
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

    // The Communicate window of the session's first slot, once its link has
    // the report's first block and waits for the last, which the register holds.
    QWidget *windowWaitingForTheLastBlock(const simreg::Register &Line)
    {
        QWidget *window = nullptr;
        EXPECT_TRUE(testsupport::PumpUntil(
            [&] {
                TPollSession *session = ctrl_.Session(1);
                TCommunicate *logic = session ? session->CommForm.get() : nullptr;
                window = logic && logic->CommDm() && logic->CommDm()->FState == PollNextBlk
                             ? dynamic_cast<TfrmCommunicate *>(logic->View())
                             : nullptr;
                return window && Line.Holding();
            },
            600000));
        return window;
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

// The Communicate window of a poll queued from the Communicate menu, while
// the poll runs (the register slow with the report's last block): Escape and
// Return, as the clerk presses them in it, leave it on screen and its poll
// going, which ends with the last block; the same poll that fails, the line
// gone, leaves its window saying so, and its Close closes it.
TEST_F(PromptedPoll, APollsWindowLeavesOnlyWithItsPollWhileItRuns)
{
    HistoryManager().SetInitRetry(0);
    HistoryManager().SetDefRetry(0);
    std::vector<std::string> statuses;
    for (const bool lineGone : {false, true}) {
        SCOPED_TRACE(lineGone ? "the line gone" : "the last block");
        simreg::Register line(*simreg::profileFor("5100"), 0);
        ::setenv("TILLHOST_COM3", line.SlavePath().c_str(), 1);
        holdFrontsMemory(line);
        line.AddFault({simreg::Fault::Hold, -1, 1, -1});
        const std::unique_ptr<tMachine> front = machine("Front");
        const std::unique_ptr<tHistoryEvent> event =
            tHistoryEvent::CreateEvent(false, "User", "Prompted", front->MachineId, front->CommPort,
                                       *reportAction(*front, "tEcrRptSam5100Financial"), &tHistory::NoCallback);
        HistoryManager().AddPending(*event);
        // A prompted poll that ends well asks for the next report: none.
        if (!lineGone)
            script_.then("fmEcrRptSlct", [](QWidget &w) { w.findChild<QPushButton *>("btnCancel")->click(); });
        HistoryManager().StartNextEvent("Direct to COM3");
        const QPointer<TfrmCommunicate> window = qobject_cast<TfrmCommunicate *>(windowWaitingForTheLastBlock(line));
        ASSERT_FALSE(window.isNull());
        window->activateWindow();
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            QTest::keyClick(window->windowHandle(), key);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible()) << "Escape took the window away";
        EXPECT_TRUE(window->btnCancel->isEnabled());
        const QString lines = window->mmoProgress->toPlainText();
        EXPECT_FALSE(lines.contains("Cancelling")) << lines.toStdString();
        ASSERT_EQ(ctrl_.SessionCount(), 1);
        EXPECT_EQ(ctrl_.Session(1)->CommForm->CommDm()->FState, PollNextBlk) << "the poll goes on";

        if (lineGone)
            line.Hangup();
        else
            line.ReleaseHeld();
        ASSERT_TRUE(testsupport::PumpUntil([&] { return ctrl_.SessionCount() == 0; }, 600000));
        testsupport::PumpFor(1000);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        statuses.push_back(lineGone ? "Failed" : "Successful");
        EXPECT_EQ(historyStatuses(), statuses);
        EXPECT_TRUE(script_.done());
        if (!lineGone) {
            EXPECT_TRUE(window.isNull()) << "the window goes with its poll";
            continue;
        }
        ASSERT_FALSE(window.isNull()) << "the failed poll's window stays";
        ASSERT_TRUE(window->btnClose->isVisible());
        window->btnClose->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "its Close closes it";
    }
}

// A box left open over a window of a session while the session ends, on a
// machine with no printer: the Print box of the Communicate window, pressed
// while its report poll waits for the report's last block; or a box of
// another window that opens over the "Save Progress" window of a program
// receive (the clerk's click made it the active window) while the receive
// waits for the program's last block, its report poll queued after it. The
// session ends meanwhile: at the last block (a prompted poll then asks for
// the next report: Cancel), with Cancel or Cancel All of the session (as the
// port window's Cancel Event and the window's own press them), or with the
// line gone. Each event queued ends once with its record, the port is freed,
// and the window stands until the box is answered, and goes then. A box of
// another window's that opens over the Communicate window (the clerk's click
// made it the active one) holds it the same. The boxes are the program's own,
// each with its loop.
class BoxAcrossTheEnd : public PromptedPoll {
protected:
    BoxAcrossTheEnd()
    {
        HistoryManager().SetInitRetry(0);
        HistoryManager().SetDefRetry(0);
        InstallWorkWindows();
    }
    ~BoxAcrossTheEnd() override
    {
        SetProgressWindowFactory(nullptr);
        SetWaitWindowFactory(nullptr);
    }

    // The "Save Progress" window of the receive of three blocks, the active
    // window, once it shows the second block in and the register holds the
    // last.
    static QWidget *saveProgressWaitingForTheLastBlock(const simreg::Register &Line)
    {
        TfmSaveProgress *window = nullptr;
        EXPECT_TRUE(testsupport::PumpUntil(
            [&] {
                window = qobject_cast<TfmSaveProgress *>(QApplication::activeWindow());
                return window && window->OvcMSaveProgress->Percent() == 50 && Line.Holding();
            },
            600000));
        return window;
    }

    int cashierRows() { return programRows("Front", "tEcrPrgSam5100CashierDesc"); }

    testsupport::QtBoxDialogs boxes_;
};

TEST_F(BoxAcrossTheEnd, ItHoldsTheWindowItBelongsToWhileTheSessionEnds)
{
    using Line = simreg::Register;
    const std::function<void(Line &)> lastBlock = [](Line &L) { L.ReleaseHeld(); };
    const std::function<void(Line &)> cancel = [](Line &L) {
        EXPECT_TRUE(CancelRunningSession("Front"));
        L.DropHeld();
    };
    const std::function<void(Line &)> cancelAll = [this](Line &L) {
        ctrl_.Session(1)->CommForm->btnCancelAllClick();
        L.DropHeld();
    };
    const std::function<void(Line &)> lineGone = [](Line &L) { L.Hangup(); };
    // Where the box is: the Print box; a box of another window's over the
    // Communicate window, or over the receive's Save Progress window.
    enum class Box { Print, OverCommunicate, OverSaveProgress };
    constexpr Box printBox = Box::Print, overCommunicate = Box::OverCommunicate, overSaveProgress = Box::OverSaveProgress;
    const struct {
        const char *name;
        Box box;
        bool prompted;
        std::function<void(Line &)> inTheBox;
        std::vector<std::string> ended;  // each event's status
        std::vector<std::string> logged; // each session's log row's result
        std::size_t polls;               // the reports stored
        int cashiers;                    // the rows of the received program's table after it
    } cases[] = {
        {"Print: the last block", printBox, false, lastBlock, {"Successful"}, {"Successful"}, 1, 0},
        {"Print: Cancel on the next Report Selection", printBox, true, lastBlock, {"Successful"}, {"Successful"}, 1, 0},
        {"Print: Cancel", printBox, false, cancel, {"User Cancel"}, {"User Cancel"}, 0, 0},
        {"Print: Cancel All", printBox, false, cancelAll, {"User Cancel"}, {"User Cancel"}, 0, 0},
        {"Print: the line gone", printBox, false, lineGone, {"Failed"}, {"Failed"}, 0, 0},
        {"Another's over Communicate: the last block", overCommunicate, false, lastBlock, {"Successful"},
         {"Successful"}, 1, 0},
        {"Another's over Communicate: Cancel All", overCommunicate, false, cancelAll, {"User Cancel"},
         {"User Cancel"}, 0, 0},
        {"Another's over Communicate: the line gone", overCommunicate, false, lineGone, {"Failed"}, {"Failed"}, 0, 0},
        {"Save Progress: the last block", overSaveProgress, false, lastBlock, {"Successful", "Successful"},
         {"Successful"}, 1, 45},
        // Cancel ends the receive; the session goes on to the report, and
        // its log row says the user cancelled one of its events.
        {"Save Progress: Cancel", overSaveProgress, false, cancel, {"User Cancel", "Successful"}, {"User Cancel"}, 1,
         45},
        {"Save Progress: Cancel All", overSaveProgress, false, cancelAll, {"User Cancel", "User Cancel"},
         {"User Cancel"}, 0, 45},
        {"Save Progress: the line gone", overSaveProgress, false, lineGone, {"Failed", "Failed"}, {"Failed"}, 0, 45},
    };
    const std::string lateBox = "No file manager could show the data directory.";
    std::size_t polls = 0;
    std::vector<std::string> statuses, logged;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const bool receive = c.box == overSaveProgress;
        // A register of its own: a row may take the line away.
        Line line(*simreg::profileFor("5100"), 0);
        ::setenv("TILLHOST_COM3", line.SlavePath().c_str(), 1);
        holdFrontsMemory(line);
        line.SetProgram(std::string("\x02\x00\x02", 3), std::vector<std::string>(3, std::string(15 * 12, 'A')));
        line.AddFault({simreg::Fault::Hold, -1, receive ? 2 : 1, -1});
        RegisterOptionsForm("TfmEcrRptOptSam5100", [](tEcrFnct &, const std::string &) { return true; });
        if (c.prompted) {
            pressPrompted({{"fmEcrRptSlct", [](QWidget &w) { w.findChild<QPushButton *>("btnCancel")->click(); }}});
        } else {
            if (receive)
                queueReceive("Front", "tEcrPrgSam5100CashierDesc");
            queueReport("Front");
            HistoryManager().StartNextEvent("Direct to COM3");
        }
        const QPointer<QWidget> window =
            receive ? saveProgressWaitingForTheLastBlock(line) : windowWaitingForTheLastBlock(line);
        ASSERT_FALSE(window.isNull());
        if (c.box == overCommunicate) {
            window->activateWindow();
            QCoreApplication::processEvents();
        }
        bool heldInTheBox = false, shownInTheBox = false;
        boxes_.whileNextShown([&] {
            EXPECT_TRUE(c.box == printBox || QApplication::activeModalWidget()->parentWidget() == window)
                << "the box belongs to the window it opened over";
            c.inTheBox(line);
            ASSERT_TRUE(testsupport::PumpUntil(
                [&] { return ctrl_.SessionCount() == 0 && HistoryManager().GetPendingList().empty(); }, 600000));
            // The controller's sweeps of released sessions, and more.
            testsupport::PumpFor(1000);
            heldInTheBox = !window.isNull();
            shownInTheBox = heldInTheBox && window->isVisible();
        });
        if (c.box == printBox)
            qobject_cast<TfrmCommunicate *>(window.data())->btPrint->click();
        else
            plat::dialogs().ShowMessage(lateBox);
        EXPECT_TRUE(heldInTheBox) << "the session ended, but the box over the window is open";
        EXPECT_EQ(shownInTheBox, !receive) << "the Communicate window stays on screen, the Save Progress goes";
        EXPECT_EQ(boxes_.messages().back(), c.box == printBox ? print::kNoPrinterMessage : lateBox);
        testsupport::PumpFor(1000);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "freed once the box was answered";
        EXPECT_TRUE(script_.done());

        polls += c.polls;
        OpenAllPolls();
        dmAllPolls()->tblAllPolls.Refresh();
        EXPECT_EQ(dmAllPolls()->tblAllPolls.RecordCount(), int(polls));
        statuses.insert(statuses.end(), c.ended.begin(), c.ended.end());
        EXPECT_EQ(historyStatuses(), statuses) << "each event ended once";
        EXPECT_TRUE(HistoryManager().GetPendingList().empty());
        EXPECT_FALSE(CommPortInUse("COM3"));
        EXPECT_FALSE(HistoryManager().IsPortBusy("Direct to COM3"));
        if (receive) {
            EXPECT_EQ(cashierRows(), c.cashiers);
        }
        logged.insert(logged.end(), c.logged.begin(), c.logged.end());
        auto log = NewCommLogTable();
        log->Open();
        std::vector<std::string> results;
        std::string entry;
        for (log->First(); !log->Eof(); log->Next()) {
            entry = log->FieldByName("LogEntry").AsString();
            results.push_back(log->FieldByName("Result").AsString());
            EXPECT_NE(entry.find("Terminating Communications"), std::string::npos) << entry;
        }
        EXPECT_EQ(results, logged) << "one log row a session, with its result; the last:\n" << entry;
    }
}

} // namespace
} // namespace queuetest
