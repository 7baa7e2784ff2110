/*
 * Checks when an extraction replaces a file that already exists. ShouldReplace is first tried
 * alone, on a table of versions and dates under five rules and on malformed versions. The other
 * tests pack real archives with Tillsetup and extract them over prepared targets, looking at the
 * bytes left on disk. Where one reader serves several extractions, its settings carry over, and
 * the list of files is set again before each Extract().
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "installer/archive_errors.h"
#include "installer/overwrite_rule.h"
#include "installer/tests/archive_fixture.h"
#include "installer/vara_compress.h"

using namespace installer::test;

namespace {

// Dates count in days with the time as a fraction, so .5 is half a day and a second is 1/86400.
constexpr double kDay = 45000.5;
constexpr double kSecond = 1.0 / 86400;

// One entry against one existing target; an empty string means that the side has no version.
struct Case {
    const char *what;
    const char *entryVersion;
    double entryDate;
    const char *existingVersion;
    double existingDate;
    bool expected[5];   // owAlways, owNever, owVersion, owDate, owVersionDate
};

const Case kCases[] = {
    {"target older by version, newer by date", "2.0", kDay, "1.9.9", kDay + 1, {true, false, true, false, true}},
    {"target newer by version, older by date", "2.0", kDay, "2.0.0.1", kDay - 1, {true, false, false, true, false}},
    {"equal versions, target older by date", "6.0", kDay, "6.0.0", kDay - kSecond, {true, false, false, true, true}},
    {"equal versions, target newer by date", "6.0", kDay, "6.0", kDay + kSecond, {true, false, false, false, false}},
    {"equal within the same second", "6.0", kDay, "6.0", kDay + 0.4 * kSecond, {true, false, false, false, false}},
    {"target without a version", "1.0", kDay, "", kDay + 1, {true, false, true, false, true}},
    {"entry without a version", "", kDay, "1.0", kDay - 1, {true, false, false, true, false}},
    {"neither has a version, target older", "", kDay, "", kDay - 1, {true, false, false, true, true}},
    {"numbers compare as numbers", "10.0", kDay, "9.0", kDay, {true, false, true, false, true}},
};

} // namespace

TEST(OverwriteRules, EveryRuleAgainstOlderNewerAndEqualTargets)
{
    // Must keep the order of the expected values in Case, which are read by the same index.
    const TOverwriteType rules[] = {owAlways, owNever, owVersion, owDate, owVersionDate};
    for (const Case &c : kCases)
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(ShouldReplace(rules[r], c.entryVersion, c.entryDate, c.existingVersion, c.existingDate),
                      c.expected[r])
                << c.what << ", rule " << r;
}

TEST(OverwriteRules, UnparseableVersionsCannotBeCompared)
{
    // In turn: a letter, an empty part, five parts, a sign, a leading blank, a dot at the end and
    // a number of ten digits.
    for (const char *bad : {"1.x", "1..2", "1.2.3.4.5", "-1", " 1", "1.", "1234567890"}) {
        SCOPED_TRACE(bad);
        for (TOverwriteType rule : {owVersion, owVersionDate}) {
            try {
                ShouldReplace(rule, "1.0", kDay, bad, kDay);
                // Reached only if the call returns, which counts as a failure whatever it
                // returned.
                ADD_FAILURE();
            } catch (const EVaraCompress &e) {
                EXPECT_STREQ(e.what(), "Error comparing file versions in TVaraCompress");
            }
        }
        // These rules never look at versions, so the malformed one does no harm; the dates are
        // equal, so owDate keeps the target.
        EXPECT_TRUE(ShouldReplace(owAlways, "1.0", kDay, bad, kDay));
        EXPECT_FALSE(ShouldReplace(owDate, "1.0", kDay, bad, kDay));
    }
}

TEST(OverwriteRules, ExtractKeepsOrReplacesAnExistingTarget)
{
    Workspace ws;
    WriteFile(ws.path("src/f.txt"), "new", 1700000000);
    ASSERT_EQ(Tillsetup({"pack", ws.path("a.arc"), "--base", ws.path("src"), "--file-version", "2.0", "f.txt"}), 0);

    // The target is older by date than the archived file, so it can stay only because of the rule
    // or the version, until owDate is tried.
    WriteFile(ws.path("out/f.txt"), "old", 1600000000);
    TVaraCompress reader;
    bool done = false;
    reader.setCompressedFile(ws.path("a.arc"));
    reader.ExtractDirectory = ws.path("out");
    reader.OnStatus = [&](TVaraCompress *, TlzhFileStats &s) { done = s.Done; };
    reader.Overwrite = owNever;
    reader.setFilesToProcess({"f.txt"});
    reader.Extract();
    EXPECT_EQ(ReadFile(ws.path("out/f.txt")), "old");
    EXPECT_TRUE(done);   // reported as done

    reader.Overwrite = owVersion;
    // VersionOf supplies the version of the existing target: 3.0 against the entry's 2.0 keeps it.
    reader.VersionOf = [](const std::string &) { return std::string("3.0"); };
    reader.setFilesToProcess({"f.txt"});
    reader.Extract();
    EXPECT_EQ(ReadFile(ws.path("out/f.txt")), "old");

    reader.VersionOf = [](const std::string &) { return std::string("bad version"); };
    reader.setFilesToProcess({"f.txt"});
    // The comparison fails before the target is touched, and the same reader goes on working
    // afterwards.
    EXPECT_THROW(reader.Extract(), EVaraCompress);
    EXPECT_EQ(ReadFile(ws.path("out/f.txt")), "old");

    int replaced = 0;
    // From here the date decides: 1700000000 in the archive against 1600000000 on disk, so the
    // file is replaced and OnReplace is called once.
    reader.VersionOf = {};
    reader.Overwrite = owDate;
    reader.OnReplace = [&](TVaraCompress *, TlzhFileStats &) { ++replaced; };
    reader.setFilesToProcess({"f.txt"});
    reader.Extract();
    EXPECT_EQ(ReadFile(ws.path("out/f.txt")), "new");
    EXPECT_EQ(replaced, 1);

    WriteFile(ws.path("out/g.txt"), "kept");
    reader.Overwrite = owAlways;
    // owAlways would overwrite g.txt, the name f.txt is diverted to; only SkipFile, set in the
    // callback, prevents it.
    reader.OnBeforeExtracting = [](TVaraCompress *sender, TlzhFileStats &) { sender->SkipFile = true; };
    reader.DestFileName = "g.txt";
    reader.setFilesToProcess({"f.txt"});
    reader.Extract();
    EXPECT_EQ(ReadFile(ws.path("out/g.txt")), "kept");
}

TEST(OverwriteRules, ASymbolicLinkTargetIsReplacedNotFollowed)
{
    Workspace ws;
    WriteFile(ws.path("src/f.txt"), "archive");
    WriteFile(ws.path("elsewhere.txt"), "untouched");
    ASSERT_EQ(Tillsetup({"pack", ws.path("a.arc"), "--base", ws.path("src"), "f.txt"}), 0);
    std::filesystem::create_directories(ws.path("out"));
    // Writing through the link would change elsewhere.txt; instead the link itself has to give way
    // to a regular file.
    std::filesystem::create_symlink(ws.path("elsewhere.txt"), ws.path("out/f.txt"));
    ASSERT_EQ(Tillsetup({"extract", ws.path("a.arc"), ws.path("out")}), 0);
    EXPECT_FALSE(std::filesystem::is_symlink(ws.path("out/f.txt")));
    EXPECT_EQ(ReadFile(ws.path("out/f.txt")), "archive");
    EXPECT_EQ(ReadFile(ws.path("elsewhere.txt")), "untouched");
}

// Names match without regard to case only in the system's own folders
// ("C:\..."), where a file the run has just made counts as existing; in a host
// folder another case is another file.
TEST(OverwriteRules, ExtractMatchesNamesWithoutCaseOnlyInTheSystemsFolders)
{
    Workspace ws;
    const EnvInForce root("TILLHOST_ROOT", ws.path("root"));
    WriteFile(ws.path("src/a.txt"), "first");
    WriteFile(ws.path("src/b.txt"), "second");
    WriteFile(ws.path("src/c.txt"), "third");
    ASSERT_EQ(Tillsetup({"pack", ws.path("a.arc"), "--base", ws.path("src"), "a.txt", "b.txt", "c.txt"}), 0);
    const std::map<std::string, std::string> targets = {{"a.txt", "Made.txt"}, {"b.txt", "MADE.TXT"}, {"c.txt", "old.TXT"}};

    struct Case {
        const char *what;
        std::string folder;         // ExtractDirectory
        std::string host;           // the same folder on the host
        std::map<std::string, std::string> expected;
    };
    // In the system folder MADE.TXT finds the Made.txt just written and old.TXT finds Old.txt, so
    // two files remain, each under its earlier spelling. In the host folder all four names stay
    // apart, which takes a file system that respects case. "C:\out" likewise finds the existing
    // folder "Out".
    const Case cases[] = {
        {"system folder", "C:\\out", ws.path("root/Out"), {{"Made.txt", "second"}, {"Old.txt", "third"}}},
        {"host folder", ws.path("host"), ws.path("host"),
         {{"Made.txt", "first"}, {"MADE.TXT", "second"}, {"Old.txt", "old"}, {"old.TXT", "third"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Also creates the folder, in the spelling the system path has to find.
        WriteFile(c.host + "/Old.txt", "old");
        TVaraCompress reader;
        reader.setCompressedFile(ws.path("a.arc"));
        reader.ExtractDirectory = c.folder;
        reader.OnBeforeExtracting = [&](TVaraCompress *sender, TlzhFileStats &stats) {
            // The new name is set for each entry in turn; at() throws if a file comes up that has
            // no target.
            sender->DestFileName = targets.at(stats.FileName);
        };
        reader.setFilesToProcess({"a.txt", "b.txt", "c.txt"});
        reader.Extract();
        EXPECT_EQ(Snapshot(c.host), c.expected);
    }
}
