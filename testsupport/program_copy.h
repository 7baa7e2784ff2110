#pragma once

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "testsupport/temp_root.h"

namespace testsupport {

// Copies a program of the build and the libraries the build puts beside it
// (loaded from the program's folder) into a folder; the copy's path.
std::string CopyProgramInto(const std::string &program, const std::string &folder);

// The running test program, copied into a fresh temporary folder whose name
// holds the letters of a root folder ("café", "根"), for what a program finds
// beside itself (its settings file, an export named without a folder).
class TestProgramIn {
public:
    explicit TestProgramIn(RootFolder folder);
    TestProgramIn(const TestProgramIn &) = delete;
    TestProgramIn &operator=(const TestProgramIn &) = delete;

    // The copy's folder (UTF-8).
    const std::string &folder() const { return folder_; }

    struct Run {
        int exitCode = -1;   // -1 when the copy did not end normally
        std::string output;  // standard output and error together
    };
    // Runs one test of the copy, also a disabled one (a body meant only for
    // such a copy), under the root in force.
    Run RunTest(const std::string &testName) const;

private:
    QTemporaryDir dir_;
    std::string folder_;
    std::string program_;
};

} // namespace testsupport
