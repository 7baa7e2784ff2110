/*
 * Tests where the settings file is placed and how values are read from and written to it as ini
 * text. The file name depends on the alias and on whether a fixed shared folder exists; without
 * that folder the file lies beside the program. Tests write through a settings object, let it go,
 * and then look at the raw text or open the settings again. The case beside the program runs in a
 * copy of this test program, started as a separate process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "testsupport/program_copy.h"
#include "testsupport/temp_root.h"

namespace {

constexpr const char *kBdeFolder = "C:\\Program Files\\Borland\\Common Files\\BDE";

std::string readText(const plat::FilePath &file)
{
    // Binary, so line ends arrive unchanged. A missing file gives an empty text, which the
    // searches then report as not found.
    std::ifstream in(file.HostText(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const plat::FilePath &file, const std::string &text)
{
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // Earlier contents are replaced.
    std::ofstream(file.HostText(), std::ios::binary) << text;
}

class SettingsTest : public ::testing::Test {
protected:
    // Settings files of the tests go under the test's root, never beside the program.
    void SetUp() override { plat::ForceDirectories(kBdeFolder, 0700); }

    // Constructed with the fixture and so in place before SetUp creates the folder.
    testsupport::TempRoot root;
};

TEST_F(SettingsTest, FileIsChosenByAliasAndTheBdeFolder)
{
    EXPECT_EQ(SettingsFileName(), std::string(kBdeFolder) + "\\ipsa624.cgr");
    const std::pair<const char *, const char *> makers[] = {
        {"Korvel_SAMSUNG_DATA", "ipsa"}, {"Korvel_CRS_DATA", "ipcr"},
        {"Korvel_SHARP_DATA", "ipsh"},   {"Korvel_TEC_DATA", "ipte"},
    };
    for (const auto &[alias, stem] : makers)
        EXPECT_EQ(SettingsFileNameFor(alias), std::string(kBdeFolder) + "\\" + stem + "624.cgr");

    // With the folder gone, the same aliases lead to the program's own folder, and the number in
    // the name changes from 624 to 626.
    std::filesystem::remove_all(plat::hostPath(kBdeFolder));
    for (const auto &[alias, stem] : makers)
        EXPECT_EQ(SettingsFileNameFor(alias), plat::FilePath::Host(plat::programDir() + "/" + stem + "626.cgr"));
    // An alias of no known maker falls back to the name of the running program.
    EXPECT_EQ(SettingsFileNameFor("Other_DATA"), plat::FilePath::Host(plat::programDir() + "/foundation_tests.cgr"));
}

TEST_F(SettingsTest, MissingFileGivesTheDefaults)
{
    auto history = OpenSettings("History");
    EXPECT_EQ(history->Read(SettingKeys::InitRetry), 1);
    EXPECT_EQ(history->Read(SettingKeys::DefRetry), 1);
    EXPECT_EQ(history->Read(SettingKeys::WaitTime), 30);
    EXPECT_FALSE(history->Read(SettingKeys::AppendCommErr));
    EXPECT_TRUE(history->Read(SettingKeys::ReportsZeroSkip));
    EXPECT_EQ(history->Read(SettingKeys::InventoryFileName), "NO FILE ON RECORD");
    EXPECT_EQ(history->Read(SettingKeys::CalendarStartTime), 0.0);
    EXPECT_TRUE(history->Read(SettingKeys::SamsungHeaders));
    // Reading by plain name uses the default given in the call, 7, and not the 1 that belongs to
    // the key.
    EXPECT_EQ(history->ReadInteger("InitRetry", 7), 7);
    // Let go before the check, so that a write on destruction would be noticed as well.
    history.reset();
    EXPECT_FALSE(plat::HostFileExists(SettingsFileName().HostText())); // reading writes nothing
}

TEST_F(SettingsTest, WrittenValuesArePlainIniEntries)
{
    // Stored as days since 30 December 1899: 1 January 2004 is 37987, 59 days later is 38046, and
    // noon adds .5.
    const plat::TDateTime start = plat::EncodeDate(2004, 2, 29) + plat::EncodeTime(12, 0, 0, 0);
    {
        auto history = OpenSettings("History");
        history->Write(SettingKeys::InitRetry, 3);
        history->Write(SettingKeys::AppendCommErr, true);
        history->WriteBool("Flag", false);
        // This key brings its own section: written through "History", it lands under
        // [CalendarFiles].
        history->Write(SettingKeys::CalendarStartTime, start);
        history->Write(SettingKeys::InventoryFileName, "C:\\Inv\\out.txt");
    }
    const std::string text = readText(SettingsFileName());
    EXPECT_NE(text.find("[History]"), std::string::npos) << text;
    EXPECT_NE(text.find("InitRetry=3"), std::string::npos) << text;
    EXPECT_NE(text.find("AppendCommErr=TRUE"), std::string::npos) << text;
    EXPECT_NE(text.find("Flag=FALSE"), std::string::npos) << text;
    EXPECT_NE(text.find("[CalendarFiles]"), std::string::npos) << text;
    EXPECT_NE(text.find("Start Time=38046.5"), std::string::npos) << text;
    EXPECT_NE(text.find("File Name=C:\\Inv\\out.txt"), std::string::npos) << text;

    auto calendar = OpenSettings("CalendarFiles");
    EXPECT_EQ(calendar->ReadDateTime("Start Time", 0), start);
    // The same in the other direction: the object was opened for another section, yet the key
    // finds its value in [History].
    EXPECT_EQ(calendar->Read(SettingKeys::InitRetry), 3);
    EXPECT_TRUE(calendar->Read(SettingKeys::AppendCommErr));
}

TEST_F(SettingsTest, SpellingAndUnknownKeysSurviveAWrite)
{
    // Section and key are in capitals here, unlike the names used for access. They must be matched
    // without case and keep their spelling when the value changes.
    writeText(SettingsFileName(), "[HISTORY]\r\nINITRETRY=5\r\nSomethingElse=kept\r\n[Mine]\r\nx=1\r\n");
    {
        auto history = OpenSettings("History");
        EXPECT_EQ(history->Read(SettingKeys::InitRetry), 5);
        history->Write(SettingKeys::InitRetry, 6);
    }
    const std::string text = readText(SettingsFileName());
    EXPECT_NE(text.find("[HISTORY]"), std::string::npos) << text;
    EXPECT_NE(text.find("INITRETRY=6"), std::string::npos) << text;
    EXPECT_NE(text.find("SomethingElse=kept"), std::string::npos) << text;
    EXPECT_NE(text.find("[Mine]"), std::string::npos) << text;
}

TEST_F(SettingsTest, TwoWritersAtOnceKeepEachOthersKeys)
{
    auto first = OpenSettings("History");
    // Opened before the first one writes, so neither object has seen the other's value. Saving a
    // whole stale copy on closing would lose one of the two keys.
    auto second = OpenSettings("History");
    first->Write(SettingKeys::InitRetry, 4);
    second->Write(SettingKeys::WaitTime, 60);
    first.reset();
    second.reset();
    auto check = OpenSettings("History");
    EXPECT_EQ(check->Read(SettingKeys::InitRetry), 4);
    EXPECT_EQ(check->Read(SettingKeys::WaitTime), 60);
}

// The settings file beside the program: run only by a copy of this program
// that the test below places in a folder whose name is not ASCII.
TEST(SettingsOfACopy, DISABLED_AreWrittenAndReadBesideIt)
{
    testsupport::TempRoot root;
    // Removes the shared folder so that the name falls back to the program's folder.
    std::filesystem::remove_all(plat::hostPath(kBdeFolder));
    const plat::FilePath beside = plat::FilePath::Host(plat::programDir() + "/ipsa626.cgr");
    EXPECT_EQ(SettingsFileName(), beside);
    // The temporary settings object is gone at the end of the statement, before the file is read
    // as text.
    OpenSettings("History")->Write(SettingKeys::InitRetry, 4);
    EXPECT_NE(readText(beside).find("InitRetry=4"), std::string::npos);
    EXPECT_EQ(OpenSettings("History")->Read(SettingKeys::InitRetry), 4);
}

class SettingsBesideTheProgram : public ::testing::TestWithParam<testsupport::RootFolder> {};

TEST_P(SettingsBesideTheProgram, AreWrittenAndReadInAFolderOfAnyName)
{
    const testsupport::TestProgramIn copy(GetParam());
    // The full name, with its DISABLED_ prefix, selects a test that a normal run skips.
    const testsupport::TestProgramIn::Run run = copy.RunTest("SettingsOfACopy.DISABLED_AreWrittenAndReadBesideIt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Looks for the file from outside as well: a test filter that matches nothing also exits with
    // 0, so the exit code alone would not prove that the test ran.
    EXPECT_NE(readText(plat::FilePath::Host(copy.folder() + "/ipsa626.cgr")).find("InitRetry=4"), std::string::npos)
        << run.output;
}

INSTANTIATE_TEST_SUITE_P(RootFolders, SettingsBesideTheProgram, ::testing::ValuesIn(testsupport::kRootFolders),
                         [](const auto &info) { return testsupport::RootFolderName(info.param); });

} // namespace
