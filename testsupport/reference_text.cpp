/*
 * Checks printed lines against a stored text file, byte for byte, or writes that file when the
 * environment asks for it. The lines are joined into one text first, and the same text is
 * compared, written or shown in the failure message.
 */
#include "testsupport/reference_text.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string> &Lines)
{
    // The last line gets its newline too: "a", "b" gives "a\nb\n", and no lines give an empty
    // text.
    std::string text;
    for (const std::string &line : Lines)
        text += line + "\n";
    return text;
}

bool rewriting()
{
    const char *flag = std::getenv("TILLHOST_REWRITE_REFERENCES");
    // Only the exact value 1 switches rewriting on; "true" or an empty value still compares.
    return flag && std::string(flag) == "1";
}

// The test folder's references: <folder>/tests/references, the folder from
// ctest or, for a test run on its own, the one above the source file's.
fs::path referenceFolder(const char *SourceFile)
{
    if (const char *dir = std::getenv("TILLHOST_TEST_SOURCE_DIR"))
        return fs::path(dir) / "tests" / "references";
    // For example, app/tests/x.cpp gives app/tests/references.
    return fs::path(SourceFile).parent_path() / "references";
}

} // namespace

::testing::AssertionResult MatchesReference(const std::vector<std::string> &Lines, const std::string &Name,
                                            const char *SourceFile)
{
    const fs::path path = referenceFolder(SourceFile) / Name;
    const std::string text = joined(Lines);
    if (rewriting()) {
        // Name may hold subfolders, so the folder is made from the full path.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return ::testing::AssertionSuccess();
    }
    // Read in binary, as it was written: a translated line end would make equal texts differ.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure()
               << "no reference " << path.string() << "; review the printed text below and write it there (or run "
               << "with TILLHOST_REWRITE_REFERENCES=1):\n" << text;
    std::ostringstream stored;
    stored << in.rdbuf();
    if (stored.str() == text)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the print differs from " << path.string() << "\nprinted:\n"
                                         << text << "reference:\n" << stored.str();
}

} // namespace testsupport
