#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <ostream>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include "automation/calendar_record.h"
#include "automation/forms/overdue_prompt.h"
#include "automation/forms/schedule_window.h"
#include "automation/schedule_run.h"
#include "automation/schedules.h"
#include "automation/scripts.h"
#include "automation/tests/automation_fixture.h"
#include "comms/actions.h"
#include "comms/com_ctrl.h"
#include "comms/comm_log.h"
#include "comms/communicate.h"
#include "comms/forms/communicate_form.h"
#include "comms/forms/registration.h"
#include "comms/history.h"
#include "comms/history_event.h"
#include "comms/poll_session.h"
#include "comms/tests/queue_fixture.h"
#include "foundation/forms/save_progress.h"
#include "framework/all_polls.h"
#include "framework/forms/qt_pickers.h"
#include "framework/machine.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/qt_dialogs.h"
#include "shell/effector.h"
#include "shell/forms/main_menu.h"
#include "shell/forms/windows.h"
#include "shell/quit_on_signal.h"
#include "shell/startup.h"
#include "shell/forms/tests/program_end.h"
#include "testsupport/modal_script.h"
#include "testsupport/simreg/register.h"

namespace {

// When the main window is closed.
enum class CloseAt {
    Transfer, // the report's first block is in
    Question, // the session asks for the next report
    PrintBox, // the report's first block is in, and SIGTERM comes while the box of the poll window's Print is open
    // A program receive waits for its last block, and SIGTERM comes while a
    // box told late (Open Data Directory's) is open over its Save Progress.
    SaveProgressBox,
};

struct MainWindowCloseCase {
    const char *name;
    bool prompted;       // queued as "Prompted" from the Communicate menu, else as a schedule queues it;
                         // a receive of the cashier program, else a report poll
    bool historyOpen;    // the History window is open beside the poll
    CloseAt at;
    const char *result;  // the session's comm log row
    const char *history; // the event's status in History
};

const MainWindowCloseCase kMainWindowCloses[] = {
    {"DuringAPromptedPoll", true, false, CloseAt::Transfer, "User Cancel", "User Cancel"},
    {"DuringAScheduledPoll", false, false, CloseAt::Transfer, "User Cancel", "User Cancel"},
    {"WithHistoryOpen", false, true, CloseAt::Transfer, "User Cancel", "User Cancel"},
    // The report is in and stored; the re-prompt of the prompted poll is open.
    {"WithAQuestionOfTheSessionOpen", true, false, CloseAt::Question, "Successful", "Successful"},
    // No printer: "There is no default printer currently selected" is open.
    {"BySignalWithThePollWindowsPrintBoxOpen", false, false, CloseAt::PrintBox, "User Cancel", "User Cancel"},
    {"BySignalWithABoxOverTheReceivesSaveProgress", false, false, CloseAt::SaveProgressBox, "User Cancel",
     "User Cancel"},
};

void PrintTo(const MainWindowCloseCase &Case, std::ostream *Out)
{
    *Out << Case.name;
}

// tillhost as main() runs it, on its own root: the process's controller,
// the windows, the root's lock, the main window and its message loop, a
// machine on the simulated register at "Direct to COM3".
class MainWindowClose : public queuetest::CommsTest, public ::testing::WithParamInterface<MainWindowCloseCase> {
protected:
    MainWindowClose() : CommsTest(plat::ManualClock::Timers::Virtual), reg_(*simreg::profileFor("5100"), 0)
    {
        ::setenv("TILLHOST_COM3", reg_.SlavePath().c_str(), 1);
        previousPickers_ = SetPickers(&qtPickers_);
        RegisterCommsForms();
        CreateComCtrl();
        shell::LockDataRoot();
        shell::SetEffector(&effector_);
        addMachine("Front", "Direct to COM3");
        reg_.SetReport(simreg::reportKey(reg_.GetProfile(), 0, 1),
                       std::vector<std::string>(10, std::string(15 * 8, '\x01')));
    }
    ~MainWindowClose() override
    {
        // Left by a case that failed before its close, in the close's order.
        FreeComCtrl();
        FreeAllPolls();
        shell::SetEffector(nullptr);
        SetPickers(previousPickers_);
        ::unsetenv("TILLHOST_COM3");
    }

    void queuePoll(bool Prompted)
    {
        if (!Prompted) {
            queueReport("Front");
            HistoryManager().StartNextEvent("Direct to COM3");
            return;
        }
        const std::unique_ptr<tMachine> front = machine("Front");
        std::vector<std::unique_ptr<tActn>> actions;
        actions.push_back(reportAction(*front, "tEcrRptSam5100Financial"));
        HistoryManager().QueueUserEvents(*front, "Prompted", actions);
    }

    simreg::Register reg_;
    TQtPickers qtPickers_;
    TPickers *previousPickers_ = nullptr;
    shell::TdmEffector effector_;
    testsupport::ModalScript script_;
};

// Closing the main window ends tillhost whatever else is open: the loop
// ends with status 0, the running session ends once with its record, no
// window stays on screen, and the root is free for the next start.
TEST_P(MainWindowClose, EndsTheProgramWithTheSessionsRecord)
{
    const MainWindowCloseCase &c = GetParam();
    auto mainMenu = std::make_unique<TfrmMainMenu>();
    shell::InstallWindows(effector_, mainMenu.get());
    mainMenu->show();
    if (c.historyOpen)
        mainMenu->findChild<QAction *>("History1")->trigger();
    ASSERT_FALSE(programend::RootLockFree());

    bool closed = false;
    const auto closeMainWindow = [&] {
        closed = true;
        mainMenu->close();
    };
    if (c.at == CloseAt::Question)
        script_.then("fmEcrRptSlct", [&](QWidget &) { closeMainWindow(); });
    // For a signal while a box is open: the program's own boxes and its quit
    // on a signal, each taken back as the case ends, however it ends.
    const bool signalInABox = c.at == CloseAt::PrintBox || c.at == CloseAt::SaveProgressBox;
    ui::QtDialogs boxes;
    const struct TProgramBoxes {
        plat::Dialogs *recording;
        ~TProgramBoxes()
        {
            if (!recording)
                return;
            plat::setDialogs(recording);
            shell::ForgetTerminationSignal();
        }
    } programBoxes{signalInABox ? plat::setDialogs(&boxes) : nullptr};
    if (signalInABox)
        shell::QuitOnTerminationSignals();
    QTimer boxUp;
    bool overSaveProgress = false;
    QObject::connect(&boxUp, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            overSaveProgress = qobject_cast<TfmSaveProgress *>(box->parentWidget());
            boxUp.stop();
            closed = true;
            ::raise(SIGTERM);
        }
    });
    const std::string cashiers = "tEcrPrgSam5100CashierDesc";
    const int cashiersBefore = programRows("Front", cashiers);
    // The receive's Save Progress, the active window once the register holds
    // the last of the program's three blocks: a box told then belongs to it.
    QTimer saveProgressUp;
    QObject::connect(&saveProgressUp, &QTimer::timeout, [&] {
        if (!qobject_cast<TfmSaveProgress *>(QApplication::activeWindow()) || !reg_.Holding())
            return;
        saveProgressUp.stop();
        boxUp.start(1);
        plat::dialogs().ShowMessage("No file manager could show the data directory.");
    });
    if (c.at == CloseAt::SaveProgressBox) {
        reg_.SetProgram(std::string("\x02\x00\x02", 3), std::vector<std::string>(3, std::string(15 * 12, 'A')));
        reg_.AddFault({simreg::Fault::Hold, -1, 2, -1});
        queueReceive("Front", cashiers);
        HistoryManager().StartNextEvent("Direct to COM3");
        saveProgressUp.start(1);
    } else {
        queuePoll(c.prompted);
    }
    TPollSession *session = fmComCtrl->Session(1);
    ASSERT_NE(session, nullptr);
    ASSERT_NE(session->CommForm, nullptr);
    const auto pressPrint = [&, logic = session->CommForm.get()] {
        boxUp.start(1);
        dynamic_cast<TfrmCommunicate *>(logic->View())->btPrint->click();
    };
    if (c.at == CloseAt::Transfer || c.at == CloseAt::PrintBox)
        QObject::connect(&session->CommForm->mmoProgress, &TProgressLog::Changed, session->CommForm.get(),
                         [&, log = &session->CommForm->mmoProgress] {
                             const std::vector<std::string> &lines = log->Lines();
                             const bool firstBlockIn =
                                 !lines.empty() && lines.back().find("P[") != std::string::npos;
                             if (closed || boxUp.isActive() || !firstBlockIn)
                                 return;
                             if (c.at == CloseAt::PrintBox)
                                 QMetaObject::invokeMethod(mainMenu.get(), pressPrint, Qt::QueuedConnection);
                             else
                                 QMetaObject::invokeMethod(mainMenu.get(), closeMainWindow, Qt::QueuedConnection);
                         });
    const std::size_t shownWithThePoll = programend::WindowsOnScreen().size();
    EXPECT_GE(shownWithThePoll, c.historyOpen ? 3u : 2u) << "the main window, the poll's and History";

    // A loop that never ends fails the case instead of hanging it.
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    failsafe.start(60000);
    EXPECT_EQ(shell::RunMessageLoop(), 0);
    failsafe.stop();
    EXPECT_TRUE(closed);
    EXPECT_EQ(overSaveProgress, c.at == CloseAt::SaveProgressBox) << "the box belongs to the Save Progress window";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the question or the box was cancelled";
    shell::CloseProgram();

    EXPECT_TRUE(programend::WindowsOnScreen().empty()) << "no window left on screen";
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QWidget *window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<const TfmSaveProgress *>(window)) << "the Save Progress window freed";
    EXPECT_EQ(programRows("Front", cashiers), cashiersBefore) << "nothing of the cut receive stored";
    EXPECT_TRUE(programend::RootLockFree()) << "a second start works at once";
    EXPECT_FALSE(CommPortInUse("COM3"));
    auto log = NewCommLogTable();
    log->Open();
    ASSERT_EQ(log->RecordCount(), 1) << "one session, ended once";
    log->First();
    EXPECT_EQ(log->FieldByName("Result").AsString(), c.result);
    EXPECT_EQ(log->FieldByName("Duration").AsString().size(), 7u) << "the row is complete";
    EXPECT_NE(log->FieldByName("LogEntry").AsString().find("Terminating Communications"), std::string::npos);
    const std::vector<std::string> history = storedIds("History");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(tHistory::StatusText(HistoryManager().LoadHistoryEvent(history.front())->Status), c.history);
    mainMenu.reset();
}

INSTANTIATE_TEST_SUITE_P(Moments, MainWindowClose, ::testing::ValuesIn(kMainWindowCloses),
                         [](const ::testing::TestParamInfo<MainWindowCloseCase> &info) { return info.param.name; });

// Closing the main window answers none of the calendar's questions: the
// "Schedule Overdue" prompt and the running-schedule window that the quit
// closes decline nothing, so that the next start offers the due time and the
// run's events not started again.
class CalendarAtMainWindowClose : public autotest::AutomationTest {
protected:
    CalendarAtMainWindowClose()
    {
        CreateComCtrl();
        shell::LockDataRoot();
        shell::SetEffector(&effector_);
        addMachine("M1", "Direct to COM1");
        storeScript(*script("Z", {"tEcrRptSam5100Financial"}));
    }
    ~CalendarAtMainWindowClose() override
    {
        FreeComCtrl();
        FreeAllPolls();
        shell::SetEffector(nullptr);
    }

    shell::TdmEffector effector_;
};

TEST_F(CalendarAtMainWindowClose, DeclinesNeitherTheOpenPromptNorTheRunWaitingForItsEvents)
{
    auto mainMenu = std::make_unique<TfrmMainMenu>();
    shell::InstallWindows(effector_, mainMenu.get());
    mainMenu->show();

    const plat::TDateTime offeredDue = plat::Now() - 1.0 / 24;
    std::unique_ptr<tSchedule> offered = schedule("Close", {{"M1", "Z", 9, 0}});
    PrepareCalendarRun(*offered, offeredDue, {});
    QPointer<TfrmOvedueSched> prompt = TfrmOvedueSched::CreateForSchedule(nullptr, std::move(offered));
    prompt->Show();

    const plat::TDateTime runDue = plat::Now();
    std::unique_ptr<tSchedule> running = schedule("Night", {{"M1", "Z", 10, 1}, {"M1", "Z", 11, 0}});
    PrepareCalendarRun(*running, runDue, {});
    running->RunFrom = runDue;
    const TScheduleRunOptions options = PrepareScheduleRun(*running, true, plat::Now());
    QPointer<TfmSchedule> run = new TfmSchedule(std::move(running), options);
    run->Show();
    clock_.advanceMs(60000);
    run->PollTimerTimer();
    ASSERT_EQ(LoadCalendarRecord()[CalendarRunKey("Night", runDue)].Started, std::set<std::int32_t>{1});

    QMetaObject::invokeMethod(mainMenu.get(), [&] { mainMenu->close(); }, Qt::QueuedConnection);
    EXPECT_EQ(shell::RunMessageLoop(), 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(prompt.isNull()) << "the quit closed the prompt";
    EXPECT_TRUE(run.isNull()) << "the quit closed the run's window";
    shell::CloseProgram();

    const TCalendarRecord record = LoadCalendarRecord();
    EXPECT_EQ(record.count(CalendarRunKey("Close", offeredDue)), 0u);
    ASSERT_EQ(record.count(CalendarRunKey("Night", runDue)), 1u);
    EXPECT_FALSE(record.at(CalendarRunKey("Night", runDue)).Whole);
    EXPECT_EQ(record.at(CalendarRunKey("Night", runDue)).Started, std::set<std::int32_t>{1});
    mainMenu.reset();
}

} // namespace
