#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// Compares printed lines with a reference text kept beside the test, in its
// folder's tests/references/ (the folder ctest names in
// TILLHOST_TEST_SOURCE_DIR; without it, the folder of SourceFile). A missing
// reference fails with the text to review. TILLHOST_REWRITE_REFERENCES=1
// writes the references instead, on purpose, and the check passes.
::testing::AssertionResult MatchesReference(const std::vector<std::string> &Lines, const std::string &Name,
                                            const char *SourceFile);

} // namespace testsupport

// EXPECT_REFERENCE(document.lines(), "machine_listing.txt");
#define EXPECT_REFERENCE(Lines, Name) EXPECT_TRUE(::testsupport::MatchesReference((Lines), (Name), __FILE__))
