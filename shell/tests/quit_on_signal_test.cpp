#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <utility>

#include "platform/core/dialogs.h"
#include "platform/core/exception.h"
#include "platform/core/waits.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_dialogs.h"
#include "shell/quit_on_signal.h"

namespace {

// A case whose signal is taken in this process leaves no termination behind
// for the cases after it.
class QuitOnSignal : public ::testing::Test {
protected:
    ~QuitOnSignal() override { shell::ForgetTerminationSignal(); }
};

// SIGTERM ends the event loop with the normal exit status instead of killing
// the process; taken back, it lets the next loop run.
TEST_F(QuitOnSignal, TerminationEndsTheEventLoopNormally)
{
    shell::QuitOnTerminationSignals();
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    failsafe.start(10000);
    EXPECT_EQ(shell::RunMessageLoop(), 0);
    failsafe.stop();
    EXPECT_TRUE(shell::TerminationRequested());
    EXPECT_FALSE(plat::Application::Terminated()) << "the loop has ended";

    shell::ForgetTerminationSignal();
    EXPECT_FALSE(shell::TerminationRequested());
    QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(shell::RunMessageLoop(), 7);
}

// A window that warns as it is activated, as a detail warns of its row.
class WarningForm : public ui::Form {
public:
    WarningForm(int &Activations, ui::CloseAction OnClose)
        : ui::Form(nullptr, "frmWarns", "Warns", 300, 120), activations_(Activations)
    {
        setCloseAction(OnClose);
    }

protected:
    void FormActivate() override
    {
        ++activations_;
        plat::dialogs().ShowMessage("Range of Groups is 1-20");
    }

private:
    int &activations_;
};

// Shows Form modally from the event loop, a signal taken before forgotten,
// and raises SIGTERM once the box of its activation is up. Returns the loop's
// status and the form's result.
std::pair<int, int> signalWhileItsBoxIsUp(QPointer<WarningForm> Form)
{
    shell::ForgetTerminationSignal();
    int result = -1;
    QTimer::singleShot(0, [&] { result = Form->ShowModal(); });
    QTimer boxUp;
    QObject::connect(&boxUp, &QTimer::timeout, [&] {
        if (qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxUp.stop();
            ::raise(SIGTERM);
        }
    });
    boxUp.start(1);
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    failsafe.start(10000);
    const int status = shell::RunMessageLoop();
    failsafe.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return {status, result};
}

// A signal while the box a window shows as it is activated is open closes the
// box, and the window as if cancelled: its activation runs no more, and the
// event loop ends with the normal status. A window freed as it closes is
// freed; one hidden, shown again, warns again as it is activated.
TEST_F(QuitOnSignal, ASignalWhileAWindowWarnsAsItIsActivatedClosesTheBoxAndTheWindow)
{
    shell::QuitOnTerminationSignals();
    ui::QtDialogs dialogs;
    const plat::DialogsInstalled installed(dialogs);
    for (const ui::CloseAction onClose : {ui::CloseAction::Free, ui::CloseAction::Hide}) {
        SCOPED_TRACE(onClose == ui::CloseAction::Free ? "freed as it closes" : "hidden as it closes");
        int activations = 0;
        QPointer<WarningForm> form = new WarningForm(activations, onClose);
        EXPECT_EQ(signalWhileItsBoxIsUp(form), std::make_pair(0, int(plat::mrCancel)));
        EXPECT_EQ(activations, 1);
        for (const QWidget *window : QApplication::topLevelWidgets())
            EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
        if (onClose == ui::CloseAction::Free) {
            EXPECT_TRUE(form.isNull()) << "the window is freed";
            continue;
        }
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(signalWhileItsBoxIsUp(form), std::make_pair(0, int(plat::mrCancel)));
        EXPECT_EQ(activations, 2) << "shown again, it warns again";
        delete form.data();
    }
}

// A signal while an error box of the start-up is open, before the event loop
// runs (a query server that cannot start as the main window is built), closes
// the box and ends the program as a signal in the loop does: the loop does not
// run, and the status is the same.
TEST(QuitOnSignalDeathTest, ASignalWhileAStartUpBoxIsOpenEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            shell::QuitOnTerminationSignals();
            ui::QtDialogs dialogs;
            plat::setDialogs(&dialogs);
            QTimer::singleShot(0, [] { ::raise(SIGTERM); });
            const bool started = ui::guarded([] { throw plat::Exception("Cannot listen on the query socket"); });
            QTimer failsafe;
            failsafe.setSingleShot(true);
            QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(99); });
            failsafe.start(10000);
            std::exit(!started && shell::TerminationRequested() ? shell::RunMessageLoop() : 98);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
