#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <csignal>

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
