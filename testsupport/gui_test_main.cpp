#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/core/owner_only_file.h"

// Test programs of forms run inside a QApplication on the offscreen platform.
int main(int argc, char **argv)
{
    // Headless, and every wait a hundredth of its length, unless the caller says otherwise.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("TILLHOST_TIME_SCALE", "0.01", 0);
    plat::UseOwnerOnlyUmask();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
