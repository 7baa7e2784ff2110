#include <QCoreApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/core/owner_only_file.h"
#include "testsupport/tasks_left.h"

// Test programs without widgets run inside a QCoreApplication so that timers
// and queued calls are delivered.
int main(int argc, char **argv)
{
    // Headless, and every wait a hundredth of its length, unless the caller says otherwise.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("TILLHOST_TIME_SCALE", "0.01", 0);
    plat::UseOwnerOnlyUmask();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::TasksLeftAside);
    return RUN_ALL_TESTS();
}
