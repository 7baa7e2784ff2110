#include <gtest/gtest.h>

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/handlers.h"
#include "platform/core/tasks.h"
#include "platform/core/waits.h"
#include "testsupport/virtual_time.h"

using namespace plat;

namespace {

// The guard of a task that is not to fail.
void noFailure(const std::exception &Error)
{
    ADD_FAILURE() << "the task failed: " << Error.what();
}

class Tasks : public ::testing::Test {
protected:
    ~Tasks() override { DrainTasks(); }

    testsupport::VirtualTime clock_;
    std::vector<std::string> order_;
};

// A loop a handler opens while a task waits (the clerk's window's own) runs
// on the program's stack: the task goes on under it at its own pace and
// ends, the loop still running.
TEST_F(Tasks, ALoopOpenedWhileATaskWaitsDoesNotHoldIt)
{
    bool windowClosed = false;
    bool endedUnderTheWindow = false;
    RunTask([&] {
        order_.push_back("task starts");
        SleepProcessing(1000);
        order_.push_back("task after its first wait");
        SleepProcessing(5000);
        order_.push_back("task ends");
        endedUnderTheWindow = !windowClosed;
    }, noFailure);
    EXPECT_EQ(order_, std::vector<std::string>{"task starts"}) << "RunTask returns at the task's first wait";
    EXPECT_EQ(SuspendedTasks(), 1);
    // The clerk's click, delivered while the task waits: his window stays
    // open until the task has ended, or a minute has passed.
    QTimer::singleShot(0, [&] {
        order_.push_back("window opened");
        const int64_t openedAt = clock_.monotonicMs();
        EXPECT_TRUE(ProcessUntil([] { return SuspendedTasks() == 0; }, 60000));
        EXPECT_LE(clock_.monotonicMs() - openedAt, scaledMs(6000));
        windowClosed = true;
    });
    EXPECT_TRUE(ProcessUntil([&] { return windowClosed; }, 120000));
    EXPECT_EQ(order_, (std::vector<std::string>{"task starts", "window opened", "task after its first wait",
                                                "task ends"}));
    EXPECT_TRUE(endedUnderTheWindow);
}

// A wait inside a handler of a loop the task runs itself (a question it puts
// to the clerk) is that handler's: it processes messages in place, and the
// task goes on once its loop ends.
TEST_F(Tasks, AWaitInsideTheTasksOwnLoopRunsInPlace)
{
    bool handlerWaited = false;
    RunTask([&] {
        QEventLoop question;
        QTimer::singleShot(0, [&] {
            SleepProcessing(500);
            handlerWaited = true;
            question.quit();
        });
        question.exec();
        order_.push_back(handlerWaited ? "answered after the handler's wait" : "answered before it");
        SleepProcessing(100);
        order_.push_back("task ends");
    }, noFailure);
    EXPECT_EQ(order_, std::vector<std::string>{"answered after the handler's wait"});
    DrainTasks();
    EXPECT_EQ(order_, (std::vector<std::string>{"answered after the handler's wait", "task ends"}));
}

// Tasks go on in turn, each from its own waits, and a task started inside a
// task is part of it.
TEST_F(Tasks, TasksInterleaveAtTheirWaitsAndATaskInsideOneIsPartOfIt)
{
    const auto task = [this](const std::string &Name, int64_t Ms) {
        RunTask([this, Name, Ms] {
            order_.push_back(Name + " 1");
            SleepProcessing(Ms);
            order_.push_back(Name + " 2");
            RunTask([this, Name] { order_.push_back(Name + " inner"); }, noFailure);
            SleepProcessing(Ms);
            order_.push_back(Name + " 3");
        }, noFailure);
    };
    task("slow", 3000);
    task("fast", 1000);
    EXPECT_EQ(SuspendedTasks(), 2);
    DrainTasks();
    EXPECT_EQ(order_, (std::vector<std::string>{"slow 1", "fast 1", "fast 2", "fast inner", "fast 3", "slow 2",
                                                "slow inner", "slow 3"}));
}

// A task put aside inside a catch block keeps its exception: resumed inside
// a catch block of other code, its rethrow is still its own.
TEST_F(Tasks, ATaskAsideInACatchBlockKeepsItsException)
{
    std::string rethrown;
    RunTask([&] {
        try {
            throw std::runtime_error("the task's");
        } catch (const std::exception &) {
            SleepProcessing(1000);
            try {
                throw;
            } catch (const std::exception &E) {
                rethrown = E.what();
            }
        }
    }, noFailure);
    // The task is resumed and ends inside a catch block of the loop's.
    try {
        throw std::logic_error("the loop's");
    } catch (const std::exception &E) {
        DrainTasks();
        EXPECT_STREQ(E.what(), "the loop's");
    }
    EXPECT_EQ(rethrown, "the task's");
}

// An exception that escapes a task's body, at once or after a wait, goes to
// the task's guard with its reason, and everything else goes on: the loop,
// the other tasks, the next task started.
TEST_F(Tasks, AnExceptionOutOfATaskGoesToItsGuardAndTheProgramGoesOn)
{
    std::vector<std::string> failures;
    const auto guard = [&](const std::exception &Error) { failures.push_back(Error.what()); };
    RunTask([] { throw std::runtime_error("at once"); }, guard);
    RunTask([&] {
        SleepProcessing(1000);
        order_.push_back("before the throw");
        throw std::runtime_error("after a wait");
    }, guard);
    RunTask([&] {
        SleepProcessing(2000);
        order_.push_back("the other task ends");
    }, noFailure);
    RunTask([] { throw 42; }, guard);
    DrainTasks();
    EXPECT_EQ(failures, (std::vector<std::string>{"at once", "Unknown error", "after a wait"}));
    EXPECT_EQ(order_, (std::vector<std::string>{"before the throw", "the other task ends"}));
    EXPECT_EQ(SuspendedTasks(), 0);
    bool ran = false;
    RunTask([&] { ran = true; }, noFailure);
    EXPECT_TRUE(ran) << "the next task runs";
}

// The handlers a task put on the stack hold their objects while it is
// aside, but none of them runs now; resumed, they run again.
TEST_F(Tasks, ATasksHandlersHoldTheirObjectsWhileItIsAside)
{
    QObject window;
    bool runningNowInside = false;
    RunTask([&] {
        const HandlerScope scope(&window);
        Application::ProcessMessages();
        runningNowInside = HandlerRunningNow(&window);
    }, noFailure);
    EXPECT_TRUE(HandlerRunning(&window));
    EXPECT_FALSE(HandlerRunningNow(&window));
    {
        QObject other;
        const HandlerScope scope(&other);
        EXPECT_TRUE(HandlerRunningNow(&other));
    }
    DrainTasks();
    EXPECT_TRUE(runningNowInside);
    EXPECT_FALSE(HandlerRunning(&window));
}

} // namespace
