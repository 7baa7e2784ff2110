#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <cstdlib>

#include "platform/core/dialogs.h"
#include "platform/core/exception.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_dialogs.h"
#include "shell/quit_on_signal.h"

// SIGTERM ends the event loop with the normal exit status instead of killing the process.
TEST(QuitOnSignal, TerminationEndsTheEventLoopNormally)
{
    shell::QuitOnTerminationSignals();
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    failsafe.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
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
