#include <QCoreApplication>
#include <QEvent>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/core/owner_only_file.h"
#include "platform/ui/application.h"
#include "testsupport/tasks_left.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitized build looks for leaks as a program ends. Fontconfig keeps a few
// blocks it never frees once a window's font was looked up; a test child that
// ends with std::exit (a death test) shows them. On a display (X11), Qt's
// session bus connection keeps one of libdbus's the same way. They are not
// ours to find.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
#endif

namespace {

// Each test leaves the event loop as it found it: what the test let go
// (a window freed once idle) is freed as it ends, as the program's loop frees
// it once control returns there, not in the middle of a later test.
class FreeWhatWasLetGo : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

// Test programs of forms run inside the program's own application object (an
// event is a handler of its receiver, an exception out of one goes to the
// error handler), on the offscreen platform.
int main(int argc, char **argv)
{
    // Headless, and every wait a hundredth of its length, unless the caller says otherwise.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("TILLHOST_TIME_SCALE", "0.01", 0);
    plat::UseOwnerOnlyUmask();
    ui::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreeWhatWasLetGo);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::TasksLeftAside);
    return RUN_ALL_TESTS();
}
