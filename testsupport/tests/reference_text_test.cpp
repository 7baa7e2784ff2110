/*
 * Takes one reference file through its life: missing, written, matched, and differing from the
 * text. The fixture points TILLHOST_TEST_SOURCE_DIR at a temporary folder, so the real references
 * stay untouched. The steps of the test build on each other and must keep their order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "testsupport/reference_text.h"

namespace {

namespace fs = std::filesystem;

// A test folder of its own for the references, restored afterwards.
class ReferenceText : public ::testing::Test {
protected:
    ReferenceText()
    {
        folder_ = fs::temp_directory_path() / ("tillhost-ref-" + std::to_string(::getpid()));
        fs::create_directories(folder_ / "tests" / "references");
        // Copied into a string before setenv, which may invalidate the pointer getenv gave.
        if (const char *old = std::getenv("TILLHOST_TEST_SOURCE_DIR"))
            previous_ = old;
        ::setenv("TILLHOST_TEST_SOURCE_DIR", folder_.c_str(), 1);
    }
    ~ReferenceText() override
    {
        // A variable that was set but empty is unset afterwards, as the two are not told apart.
        if (previous_.empty())
            ::unsetenv("TILLHOST_TEST_SOURCE_DIR");
        else
            ::setenv("TILLHOST_TEST_SOURCE_DIR", previous_.c_str(), 1);
        ::unsetenv("TILLHOST_REWRITE_REFERENCES");
        fs::remove_all(folder_);
    }
    fs::path folder_;
    std::string previous_;
};

TEST_F(ReferenceText, AMissingReferenceFailsWithTheTextAndTheSwitchWritesIt)
{
    const std::vector<std::string> lines = {"PageHeader: Listing", "Detail: 1 | A"};
    const ::testing::AssertionResult missing = testsupport::MatchesReference(lines, "a.txt", __FILE__);
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("Detail: 1 | A"), std::string::npos);

    ::setenv("TILLHOST_REWRITE_REFERENCES", "1", 1);
    // With the switch set, the call that failed above writes the file and counts as a match.
    EXPECT_TRUE(testsupport::MatchesReference(lines, "a.txt", __FILE__));
    ::unsetenv("TILLHOST_REWRITE_REFERENCES");
    std::ifstream written(folder_ / "tests" / "references" / "a.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "PageHeader: Listing\nDetail: 1 | A\n");

    // The switch is off again, so this compares with the file just written.
    EXPECT_TRUE(testsupport::MatchesReference(lines, "a.txt", __FILE__));
    const ::testing::AssertionResult differs =
        testsupport::MatchesReference({"PageHeader: Listing", "Detail: 1 | B"}, "a.txt", __FILE__);
    EXPECT_FALSE(differs);
    EXPECT_NE(std::string(differs.message()).find("Detail: 1 | B"), std::string::npos);
}

} // namespace
