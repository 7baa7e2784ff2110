#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <utility>

#include "comms/actions.h"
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
#include "framework/machine.h"
#include "framework/table_staging.h"
#include "platform/core/ports.h"
#include "platform/core/waits.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/printer.h"
#include "testsupport/pump.h"
#include "testsupport/simreg/register.h"

namespace queuetest {
namespace {

using testsupport::PumpUntil;

constexpr const char *kPort = "Direct to COM9";
const std::string kReason = "COM9 (/dev/tillhost-test/gone) could not be opened: ";

// Polls of machines whose port's device is missing, run by a session
// controller with the Communicate windows on screen, on the manual clock.
class FailedPollWindow : public CommsTest {
protected:
    FailedPollWindow() : CommsTest(plat::ManualClock::Timers::Virtual)
    {
        RegisterCommsForms();
        plat::setComPortDevice(9, "/dev/tillhost-test/gone");
        SetSessionStarter(
            [this](tMachine &Machine, tHistoryEvent &Event) { return ctrl_.StartNewSessionHistory(Machine, Event); });
        addMachine("Gone", kPort);
        addMachine("Next", kPort);
        HistoryManager().SetInitRetry(0);
        HistoryManager().SetDefRetry(0);
    }
    ~FailedPollWindow() override
    {
        for (TfrmCommunicate *window : shownWindows())
            delete window;
        SetSessionStarter({});
    }

    // Queues a report poll of the machine as the schedule and script would.
    void queue(const std::string &MachineId, const std::string &ScheduleId, const std::string &ScriptId)
    {
        const std::unique_ptr<tMachine> m = machine(MachineId);
        std::unique_ptr<tHistoryEvent> event = tHistoryEvent::CreateEvent(
            false, ScheduleId, ScriptId, m->MachineId, m->CommPort, *reportAction(*m, "tEcrRptSam5100Financial"),
            &tHistory::NoCallback);
        HistoryManager().AddPending(*event);
    }

    // Starts the port and delivers events until its queue has run dry and
    // every released session is gone.
    void runPort()
    {
        HistoryManager().StartNextEvent(kPort);
        ASSERT_TRUE(PumpUntil(
            [&] { return ctrl_.SessionCount() == 0 && HistoryManager().GetPendingList().empty(); }, 600000));
        testsupport::PumpFor(1000);
    }

    static std::vector<TfrmCommunicate *> shownWindows()
    {
        std::vector<TfrmCommunicate *> shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<TfrmCommunicate *>(w); window && window->isVisible())
                shown.push_back(window);
        return shown;
    }

    // Machine and status of every ended event, in the order they ended.
    std::vector<std::string> ended()
    {
        std::vector<std::string> events;
        for (const std::string &id : storedIds("History")) {
            const std::unique_ptr<tHistoryEvent> event = HistoryManager().LoadHistoryEvent(id);
            events.push_back(event->MachineId + " " + tHistory::StatusText(event->Status));
        }
        return events;
    }

    static std::vector<std::string> logResults()
    {
        auto log = NewCommLogTable();
        log->Open();
        std::vector<std::string> results;
        for (log->First(); !log->Eof(); log->Next())
            results.push_back(log->FieldByName("Result").AsString());
        return results;
    }

    TfmComCtrl ctrl_;
};

// A poll queued from the Communicate menu that fails for good keeps its
// window, saying why; scheduled and scripted runs close theirs as before.
// Either way the log row is completed, the port freed and its next event run.
TEST_F(FailedPollWindow, AWatchedPollThatFailsKeepsItsWindowWithTheReason)
{
    const struct Case {
        const char *schedule, *script;
        bool kept;
    } cases[] = {
        {"User", "Prompted", true},         {"User", "Save a Prog", true},  {"User", "Save Programs", true},
        {"User", "Save All", true},         {"User", "Send a Prog", true},  {"User", "Send Programs", true},
        {"User", "Send All", true},         {"Night", "Prompted", false},   {"Night", "Day End", false},
        {"User", "Day End", false},         {"User", "User Retry", false},
    };
    std::size_t rows = 0;
    std::vector<std::string> events;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.schedule) + " " + c.script);
        queue("Gone", c.schedule, c.script);
        queue("Next", "Night", "Day End");
        runPort();
        events.insert(events.end(), {"Gone Failed", "Next Failed"});
        EXPECT_EQ(ended(), events) << "the port's next event ran after the watched one";
        EXPECT_FALSE(CommPortInUse("COM9"));
        EXPECT_FALSE(HistoryManager().IsPortBusy(kPort));
        rows += 2;
        EXPECT_EQ(logResults(), std::vector<std::string>(rows, "Failed")) << "every log row completed";

        const std::vector<TfrmCommunicate *> shown = shownWindows();
        ASSERT_EQ(shown.size(), c.kept ? 1u : 0u);
        if (!c.kept)
            continue;
        QPointer<TfrmCommunicate> window = shown.front();
        EXPECT_EQ(window->windowTitle(), "Communicating with: Gone");
        EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(window->findChild<QPushButton *>("btnCancel")->isEnabled());
        EXPECT_FALSE(window->findChild<QPushButton *>("btnCancelAll")->isEnabled());
        const std::string said = window->findChild<QLabel *>("lblWaiting")->text().toStdString();
        EXPECT_EQ(said.substr(0, 17 + kReason.size()), "The poll failed: " + kReason) << said;
        EXPECT_TRUE(window->findChild<QPlainTextEdit *>("mmoProgress")
                        ->toPlainText()
                        .endsWith(" Terminating Communications"));
        QPushButton *close = window->findChild<QPushButton *>("btnClose");
        ASSERT_TRUE(close->isVisible());
        close->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "closing frees it";
    }
}

// Send Programs of the Communicate menu, the first program holding a value
// the register cannot take (a PLU price another program stored beyond its
// four bytes): that program fails sending nothing, the next one is sent, and
// the session is no success: its window stays naming the program that
// failed and why, and its log row says "Failed".
TEST_F(FailedPollWindow, ASendOfProgramsOneOfWhichFailsKeepsItsWindowAndLogsFailed)
{
    simreg::Register reg(*simreg::profileFor("5100"), 0);
    ::setenv("TILLHOST_COM3", reg.SlavePath().c_str(), 1);
    addMachine("Front", "Direct to COM3");
    {
        const std::unique_ptr<tMachine> till = machine("Front");
        db::Table &plu = till->GetEcr()->FindPrg("tEcrPrgSam5100PLU")->OpenPrgTable();
        RunInTransaction(plu.DatabaseName(), [&] {
            DeleteAllRows(plu);
            plu.Append();
            plu.FieldByName("PLU Number").SetAsInteger(1);
            plu.FieldByName("Descriptor").SetAsString("COLA");
            plu.FieldByName("Price").SetAsFloat(1e12);
            plu.Post();
        });
        plu.Close();
    }
    pickers_.machine = "Front";
    pickers_.programs = {"PLU", "Cashier Descriptors"};
    TCommMenuOps ops;
    ops.SendSelectedPrgs = [] { HistoryManager().QueueSendSelectedPrgs(); };
    TfrmCommMenu menu(nullptr, ops);
    menu.Show();
    menu.findChild<QAbstractButton *>("BitBtnSendPrgs")->click();
    ASSERT_TRUE(PumpUntil(
        [&] { return ctrl_.SessionCount() == 0 && HistoryManager().GetPendingList().empty(); }, 600000));
    testsupport::PumpFor(1000);
    ::unsetenv("TILLHOST_COM3");

    std::vector<std::string> events;
    for (const std::string &id : storedIds("History")) {
        const std::unique_ptr<tHistoryEvent> event = HistoryManager().LoadHistoryEvent(id);
        events.push_back(event->EventName() + " " + tHistory::StatusText(event->Status));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"PLU Failed", "Cashier Descriptors Successful"}));
    EXPECT_FALSE(reg.Program(std::string("\x02\x00\x02", 3)).empty()) << "the second program was sent";
    EXPECT_EQ(logResults(), std::vector<std::string>{"Failed"}) << "one session";
    EXPECT_FALSE(CommPortInUse("COM3"));

    const std::vector<TfrmCommunicate *> shown = shownWindows();
    ASSERT_EQ(shown.size(), 1u) << "the window stays";
    EXPECT_EQ(shown.front()->windowTitle(), "Communicating with: Front");
    EXPECT_EQ(shown.front()->lblWaiting->text().toStdString(),
              "The poll failed: PLU: Cannot convert PLU, row 1, column Price: 1000000000000.00 is not between 0.00 "
              "and 42949672.95");
}

// The wait for a deferred retry counts down once a second apart from the
// progress lines; the retry that fails for good then keeps the window.
TEST_F(FailedPollWindow, TheWaitForADeferredRetryCountsDownOnceASecond)
{
    HistoryManager().SetDefRetry(1);
    HistoryManager().SetWaitTime(30);
    queue("Gone", "User", "Prompted");
    HistoryManager().StartNextEvent(kPort);
    // The first try fails and is deferred; the port's next session waits.
    const auto waiting = [&] {
        TPollSession *s = ctrl_.Session(2);
        return s && s->CommForm && !s->CommForm->WaitingFor().empty();
    };
    ASSERT_TRUE(PumpUntil(waiting));
    TCommunicate &logic = *ctrl_.Session(2)->CommForm;
    auto *form = dynamic_cast<TfrmCommunicate *>(logic.View());
    ASSERT_NE(form, nullptr);
    auto *label = form->findChild<QLabel *>("lblWaiting");
    const std::size_t lines = logic.mmoProgress.Lines().size();
    const std::int64_t start = plat::clock().monotonicMs();
    std::vector<std::pair<std::int64_t, std::string>> shown{{0, label->text().toStdString()}};
    QObject::connect(&logic, &TCommunicate::WaitingChanged, label, [&] {
        shown.emplace_back(plat::clock().monotonicMs() - start, label->text().toStdString());
        EXPECT_EQ(logic.mmoProgress.Lines().size(), lines) << "the progress lines stay as they are";
    });
    ASSERT_TRUE(PumpUntil([&] { return ctrl_.SessionCount() == 0; }, 600000));

    // A second of the clock, as the tests scale every wait.
    const std::int64_t second = plat::scaledMs(1000);
    std::vector<std::pair<std::int64_t, std::string>> expected;
    for (int left = 30; left > 1; --left)
        expected.emplace_back((30 - left) * second, "Waiting for Deferred Retry in " + std::to_string(left) + " seconds");
    expected.emplace_back(29 * second, "Waiting for Deferred Retry in 1 second");
    expected.emplace_back(30 * second, "");
    EXPECT_EQ(shown, expected);

    const std::vector<TfrmCommunicate *> kept = shownWindows();
    ASSERT_EQ(kept.size(), 1u) << "the retry failed for good";
    const std::string said = kept.front()->findChild<QLabel *>("lblWaiting")->text().toStdString();
    EXPECT_EQ(said.substr(0, 17 + kReason.size()), "The poll failed: " + kReason) << said;
}

// Print with no printer, its box left open while the deferred retry the
// window waits for fails for good: meanwhile the session ends with its record,
// frees its port and the port's next event runs. The window stands until the
// box is answered, then goes (a scheduled poll) or stays with the reason (a
// watched one), where Print again says there is no printer.
TEST_F(FailedPollWindow, PrintsBoxLeftOpenAcrossTheFailedRetryHoldsItsWindow)
{
    HistoryManager().SetDefRetry(1);
    HistoryManager().SetWaitTime(30);
    const struct {
        const char *schedule, *script;
        bool kept;
    } cases[] = {{"Night", "Day End", false}, {"User", "Prompted", true}};
    std::size_t rows = 0;
    std::vector<std::string> events;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        queue("Gone", c.schedule, c.script);
        HistoryManager().StartNextEvent(kPort);
        TfrmCommunicate *waiting = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            for (int slot = 1; slot <= ctrl_.SessionCount() && !waiting; ++slot)
                if (TPollSession *s = ctrl_.Session(slot); s && s->CommForm && !s->CommForm->WaitingFor().empty())
                    waiting = dynamic_cast<TfrmCommunicate *>(s->CommForm->View());
            return waiting != nullptr;
        }));
        const QPointer<TfrmCommunicate> window(waiting);
        bool heldInTheBox = false;
        dialogs_.whileNextShown([&] {
            queue("Next", "Night", "Day End");
            ASSERT_TRUE(PumpUntil(
                [&] { return ctrl_.SessionCount() == 0 && HistoryManager().GetPendingList().empty(); }, 600000));
            // The controller's sweeps of released sessions, and more.
            testsupport::PumpFor(1000);
            heldInTheBox = !window.isNull();
        });
        window->btPrint->click();
        EXPECT_TRUE(heldInTheBox) << "the session ended, but its window's box is open";
        EXPECT_EQ(dialogs_.messages().back(), print::kNoPrinterMessage);
        events.insert(events.end(), {"Gone Failed", "Next Failed"});
        EXPECT_EQ(ended(), events) << "the port's next event ran while the box was open";
        // Each machine's try and its deferred retry.
        rows += 4;
        EXPECT_EQ(logResults(), std::vector<std::string>(rows, "Failed")) << "every log row completed";
        EXPECT_FALSE(CommPortInUse("COM9"));
        EXPECT_FALSE(HistoryManager().IsPortBusy(kPort));

        testsupport::PumpFor(1000);
        if (!c.kept) {
            EXPECT_TRUE(window.isNull()) << "freed once the box was answered";
            continue;
        }
        ASSERT_FALSE(window.isNull());
        const std::string said = window->lblWaiting->text().toStdString();
        EXPECT_EQ(said.substr(0, 17 + kReason.size()), "The poll failed: " + kReason) << said;
        dialogs_.clear();
        window->btPrint->click();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{print::kNoPrinterMessage});
        window->btnClose->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }
}

} // namespace
} // namespace queuetest
