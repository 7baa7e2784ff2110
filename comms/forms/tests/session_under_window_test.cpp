#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comms/com_ctrl.h"
#include "comms/communicate.h"
#include "comms/forms/communicate_form.h"
#include "comms/history.h"
#include "comms/history_event.h"
#include "comms/poll_session.h"
#include "comms/tests/queue_fixture.h"
#include "framework/all_polls.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/events.h"
#include "platform/ui/form.h"
#include "testsupport/pump.h"
#include "testsupport/simreg/register.h"

namespace queuetest {
namespace {

using testsupport::PumpUntil;
using Lines = std::vector<std::string>;

const std::string kFrontsCashiers("\x02\x00\x02", 3);
constexpr const char *kFrontsPort = "Direct to COM3";
// Longer than any session here takes, far shorter than one held by a window.
constexpr int kWholeSessionMs = 120000;

// A form of the clerk's, shown modal by a click of his on the main window's button.
class ClerksForm : public ui::Form {
public:
    ClerksForm() : ui::Form(nullptr, "fmClerks", "Schedule List", 300, 200) {}
};

// Sessions of a controller against the simulated SAM5100 on COM3, shown in
// their Communicating windows, while the clerk works in the main window.
class SessionUnderWindow : public CommsTest {
protected:
    SessionUnderWindow() : CommsTest(plat::ManualClock::Timers::Virtual), reg_(*simreg::profileFor("5100"), 0)
    {
        ::setenv("TILLHOST_COM3", reg_.SlavePath().c_str(), 1);
        SetSessionStarter(
            [this](tMachine &Machine, tHistoryEvent &Event) { return ctrl_->StartNewSessionHistory(Machine, Event); });
        addMachine("Front", kFrontsPort);
        reg_.SetReport(simreg::reportKey(reg_.GetProfile(), 0, 1), Lines(3, std::string(15 * 8, 'R')));
        reg_.SetProgram(kFrontsCashiers, Lines(3, std::string(15 * 12, 'A')));
        HistoryManager().SetInitRetry(0);
        HistoryManager().SetDefRetry(0);
        button_ = new QPushButton("Schedule", &main_);
        button_->setObjectName("btnSchedule");
        ui::onClick(button_, [this] { openClerksForm(); });
        main_.show();
    }
    ~SessionUnderWindow() override
    {
        // The next test finds the windows of a session as it found them.
        SetCommunicateViewFactory(previousViewFactory_);
        SetSessionStarter({});
        ctrl_.reset();
        FreeAllPolls();
        ::unsetenv("TILLHOST_COM3");
    }

    // The clerk's form: what he does in it (whileOpen_), then it stays open
    // until the sessions have ended (or far longer than they take) and is
    // closed by its Escape.
    void openClerksForm()
    {
        ClerksForm form;
        QTimer::singleShot(0, &form, [&] {
            if (whileOpen_)
                whileOpen_();
            endedUnderForm_ = PumpUntil([&] { return ended(); }, kWholeSessionMs) && form.isVisible();
            QTest::keyClick(&form, Qt::Key_Escape);
        });
        form.ShowModal();
        formClosed_ = true;
    }

    // The Communicating window of the session of slot 1.
    TfrmCommunicate *communicating()
    {
        TPollSession *session = ctrl_->Session(1);
        return session && session->CommForm ? dynamic_cast<TfrmCommunicate *>(session->CommForm->View()) : nullptr;
    }

    bool ended()
    {
        if (ctrl_->SessionCount() != 0 || !HistoryManager().GetPendingList().empty())
            return false;
        if (endedMs_ < 0)
            endedMs_ = clock_.monotonicMs();
        return true;
    }

    // The Communicating window of each session, and the clerk's click on the
    // main window's button posted once its progress lines say Moment has
    // come: it lands in the pass of messages that follows.
    void clickAt(const std::function<bool(const Lines &)> &Moment)
    {
        SetCommunicateViewFactory([this, Moment](TCommunicate &Window) -> std::unique_ptr<TCommunicateView> {
            QObject::connect(&Window.mmoProgress, &TProgressLog::Changed, &Window, [this, Moment, w = &Window] {
                if (clicked_ || !Moment(w->mmoProgress.Lines()))
                    return;
                clicked_ = true;
                QMetaObject::invokeMethod(
                    button_, [this] { QTest::mouseClick(button_, Qt::LeftButton); }, Qt::QueuedConnection);
            });
            auto view = std::make_unique<TfrmCommunicate>(Window);
            view->Show();
            return view;
        });
    }

    // Runs the queued events of Front to their end; how long they took.
    std::int64_t run()
    {
        endedMs_ = -1;
        clicked_ = formClosed_ = endedUnderForm_ = false;
        const std::int64_t start = clock_.monotonicMs();
        HistoryManager().StartNextEvent(kFrontsPort);
        EXPECT_TRUE(PumpUntil([&] { return formClosed_ || (!clicked_ && ended()); }, 2 * kWholeSessionMs));
        EXPECT_TRUE(PumpUntil([&] { return ended(); }, kWholeSessionMs));
        return endedMs_ - start;
    }


    const TCommunicateViewFactory previousViewFactory_ = CommunicateViewFactory();
    simreg::Register reg_;
    std::unique_ptr<TfmComCtrl> ctrl_ = std::make_unique<TfmComCtrl>();
    QWidget main_;
    QPushButton *button_ = nullptr;
    bool clicked_ = false;
    bool formClosed_ = false;
    bool endedUnderForm_ = false;
    std::function<void()> whileOpen_;
    std::int64_t endedMs_ = -1;
};

enum class Job { Report, Receive, Send };

// A wait of a session, found by the progress line it begins at.
struct WaitRow {
    const char *name;
    Job job;
    std::vector<simreg::Fault> faults;
    std::function<bool(const Lines &)> begun;
};

void PrintTo(const WaitRow &Row, std::ostream *Out)
{
    *Out << Row.name;
}

bool lastEndsWith(const Lines &L, const std::string &End)
{
    return !L.empty() && L.back().ends_with(End);
}

const WaitRow kWaits[] = {
    // The register takes each of the program's three blocks: the send waits
    // before its end.
    {"ASendsWaitAfterItsProgram", Job::Send, {}, [](const Lines &L) { return !L.empty() && L.back() == "AAA"; }},
    // The report's second block comes with a bad check: the read waits, then asks again.
    {"AReportsReadBetweenBlocks", Job::Report, {{simreg::Fault::FlipBit, -1, 1, -1, 10, 0}},
     [](const Lines &L) { return !L.empty() && L.back().find("C[") != std::string::npos; }},
    {"AReportsStore", Job::Report, {}, [](const Lines &L) { return lastEndsWith(L, "Saving Report to Database, "); }},
    {"AReceivesWaitAfterARepeatedBlock", Job::Receive, {{simreg::Fault::Duplicate, -1, 1}},
     [](const Lines &L) { return lastEndsWith(L, "] D"); }},
    {"AReceivesStore", Job::Receive, {}, [](const Lines &L) { return lastEndsWith(L, "Saving Program to Database, "); }},
};

class SessionWait : public SessionUnderWindow, public ::testing::WithParamInterface<WaitRow> {
protected:
    void queue(Job J)
    {
        switch (J) {
        case Job::Report: queueReport("Front"); break;
        case Job::Receive: queueReceive("Front", "tEcrPrgSam5100CashierDesc"); break;
        case Job::Send: queueSend("Front", "tEcrPrgSam5100CashierDesc"); break;
        }
    }
};

// A modal form the clerk opens by a click that lands inside one of a
// session's waits holds nothing of the session: it ends as with no form, in
// about the same time, the form still open.
TEST_P(SessionWait, AFormTheClerkOpensInsideItHoldsNothing)
{
    const WaitRow &row = GetParam();
    // The cashiers a send sends, from the register.
    queueReceive("Front", "tEcrPrgSam5100CashierDesc");
    run();
    ASSERT_EQ(results_, std::vector<int>{2}) << logged("LogEntry").back();
    for (const simreg::Fault &fault : row.faults)
        reg_.AddFault(fault);

    // With no form: the outcome and the time the session takes.
    SetCommunicateViewFactory([](TCommunicate &Window) -> std::unique_ptr<TCommunicateView> {
        auto view = std::make_unique<TfrmCommunicate>(Window);
        view->Show();
        return view;
    });
    results_.clear();
    queue(row.job);
    const std::int64_t alone = run();
    const Lines outcome = {logged("Result").back()};
    const std::vector<int> callbacks = results_;
    ASSERT_EQ(callbacks.size(), 1u);

    for (const simreg::Fault &fault : row.faults)
        reg_.AddFault(fault);
    clickAt(row.begun);
    results_.clear();
    queue(row.job);
    const std::int64_t underForm = run();
    ASSERT_TRUE(clicked_) << "the wait began: " << logged("LogEntry").back();
    ASSERT_TRUE(formClosed_);
    EXPECT_TRUE(endedUnderForm_) << "the session ended with the clerk's form still open";
    EXPECT_EQ(Lines{logged("Result").back()}, outcome) << logged("LogEntry").back();
    EXPECT_EQ(results_, callbacks);
    EXPECT_LE(underForm, alone + alone / 2 + 50) << "as long as with no form (" << alone << " ms)";
    EXPECT_EQ(logged("LogEntry").back().find("No Activity"), std::string::npos) << logged("LogEntry").back();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Waits, SessionWait, ::testing::ValuesIn(kWaits),
                         [](const auto &Info) { return std::string(Info.param.name); });

// Cancel and Cancel All of a poll's Communicating window, on the screen
// before the clerk opened a form of his, stop the poll while his form stays
// open; closed, his form leaves the window as it was.
TEST_F(SessionUnderWindow, TheCommunicatingWindowStopsItsPollUnderAFormOfHis)
{
    // The clicks, one after another before the first has ended its try: the
    // first stops the poll, the others find the buttons disabled.
    const struct {
        const char *what;
        std::vector<const char *> buttons;
    } rows[] = {{"Cancel", {"btnCancel"}},
                {"Cancel All", {"btnCancelAll"}},
                {"Cancel twice", {"btnCancel", "btnCancel"}},
                {"Cancel, then Cancel All", {"btnCancel", "btnCancelAll"}}};
    SetCommunicateViewFactory([](TCommunicate &Window) -> std::unique_ptr<TCommunicateView> {
        auto view = std::make_unique<TfrmCommunicate>(Window);
        view->Show();
        return view;
    });
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const std::size_t historyBefore = storedIds("History").size();
        // The report's last block waits: the poll runs on until it is stopped.
        reg_.AddFault({simreg::Fault::Hold, -1, 2, -1});
        results_.clear();
        queueReport("Front");
        HistoryManager().StartNextEvent(kFrontsPort);
        ASSERT_TRUE(PumpUntil([&] { return reg_.Holding() && communicating(); }, kWholeSessionMs));
        QPointer<TfrmCommunicate> window = communicating();
        bool clickTaken = false;
        whileOpen_ = [&] {
            ASSERT_TRUE(window);
            for (const char *name : row.buttons) {
                auto *button = window->findChild<QPushButton *>(name);
                ASSERT_NE(button, nullptr);
                // Through the window system, which holds a click on a window a modal one blocks.
                QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                                  button->mapTo(window, button->rect().center()));
            }
            clickTaken = PumpUntil([&] { return ended(); }, kWholeSessionMs);
        };
        QTest::mouseClick(button_, Qt::LeftButton);
        whileOpen_ = {};
        reg_.DropHeld();
        EXPECT_TRUE(clickTaken) << "the poll ended under his form";
        EXPECT_TRUE(endedUnderForm_);
        EXPECT_EQ(results_, std::vector<int>{4}) << "the event ended once";
        const Lines history = storedIds("History");
        ASSERT_EQ(history.size(), historyBefore + 1);
        EXPECT_EQ(HistoryManager().LoadHistoryEvent(history.back())->Status, HesUserCancel);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        if (window && window->windowHandle()) {
            EXPECT_EQ(window->windowHandle()->transientParent(), nullptr) << "his form is gone";
        }
        PumpUntil([&] { return !window; }, 1000);
    }
}

// Cancel clicked while a report's store is in hand is held: the window says
// the click is being applied, its buttons off, the store ends as it began
// (its poll kept, its event Successful), and the click then goes on to the
// machine's next event, which the window shows with its buttons on again.
TEST_F(SessionUnderWindow, ACancelWhileTheStoreIsInHandIsAppliedAsItEnds)
{
    std::string said;
    bool buttonsOnWhileHeld = true;
    QPointer<TfrmCommunicate> shown;
    SetCommunicateViewFactory([&](TCommunicate &Window) -> std::unique_ptr<TCommunicateView> {
        auto view = std::make_unique<TfrmCommunicate>(Window);
        TfrmCommunicate *form = view.get();
        shown = form;
        QObject::connect(&Window.mmoProgress, &TProgressLog::Changed, form, [&, form, w = &Window] {
            if (clicked_ || !lastEndsWith(w->mmoProgress.Lines(), "Saving Report to Database, "))
                return;
            clicked_ = true;
            // Lands in the store's pass of messages.
            QMetaObject::invokeMethod(
                form,
                [&, form] {
                    QTest::mouseClick(form->btnCancel, Qt::LeftButton);
                    said = form->lblWaiting->text().toStdString();
                    buttonsOnWhileHeld = form->btnCancel->isEnabled() || form->btnCancelAll->isEnabled();
                },
                Qt::QueuedConnection);
        });
        view->Show();
        return view;
    });
    bool buttonsOnForTheNext = false;
    const int pollsBefore = storedPolls();
    queueReport("Front");
    queueReport("Front");
    HistoryManager().StartNextEvent(kFrontsPort);
    ASSERT_TRUE(PumpUntil(
        [&] {
            if (clicked_ && shown && shown->btnCancel->isEnabled())
                buttonsOnForTheNext = shown->lblWaiting->text().isEmpty();
            return ended();
        },
        kWholeSessionMs));
    ASSERT_TRUE(clicked_);
    EXPECT_EQ(said, "Cancelling once what the register sent is saved");
    EXPECT_FALSE(buttonsOnWhileHeld);
    EXPECT_TRUE(buttonsOnForTheNext) << "the next event's window, the click taken";
    EXPECT_EQ(results_, (std::vector<int>{2, 2})) << logged("LogEntry").back();
    EXPECT_EQ(storedPolls() - pollsBefore, 2) << "the store in hand kept, the next report stored";
    const Lines history = storedIds("History");
    ASSERT_GE(history.size(), 2u);
    EXPECT_EQ(HistoryManager().LoadHistoryEvent(history[history.size() - 2])->Status, HesSuccessful);
}

} // namespace
} // namespace queuetest
