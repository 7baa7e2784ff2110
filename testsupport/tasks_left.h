#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/core/tasks.h"

namespace testsupport {

// A test that leaves a task put aside (platform/core/tasks.h) has freed what
// that task goes on with: the program stops there, naming the test, rather
// than let the task run on in a later test.
class TasksLeftAside : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &Test) override
    {
        if (plat::SuspendedTasks() == 0)
            return;
        std::fprintf(stderr, "%s.%s left %d task(s) waiting: its fixture must let them end (plat::DrainTasks)\n",
                     Test.test_suite_name(), Test.name(), plat::SuspendedTasks());
        std::abort();
    }
};

} // namespace testsupport
