#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <cstdlib>

#include "platform/core/dialogs.h"
#include "platform/core/exception.h"
#include "platform/core/waits.h"
#include "platform/ui/application.h"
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
