#include <QGuiApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/core/owner_only_file.h"

// The keyboard model's tests need fonts and images but no widgets: they run
// inside a QGuiApplication on the offscreen platform.
int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("TILLHOST_TIME_SCALE", "0.01", 0);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
