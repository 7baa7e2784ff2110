/*
 * Runs the installer's database-engine setup against a test root with its own drives, registry and
 * aliases, and checks what it changed. A test adds aliases, folders or old keys to what the Config
 * fixture prepares, then calls ChangeBDE, MoveInfo or DeleteIcon. ChangeBDE raises the engine
 * defaults, moves the aliases with their readme files and also moves old registry settings into
 * the .cgr files, which MoveInfo does alone. The problems staged here are expected as messages in
 * the recorded dialogs, not as exceptions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/settings.h"
#include "installer/bde_config.h"
#include "installer/data_divide.h"
#include "installer/tests/old_installation.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/db/aliases.h"
#include "testsupport/program_copy.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

namespace {

constexpr const char *kInit = "SOFTWARE\\Borland\\Database Engine\\Settings\\System\\INIT";
constexpr const char *kTableCreate = "SOFTWARE\\Borland\\Database Engine\\Settings\\DRIVERS\\PARADOX\\TABLE CREATE";
using oldinstall::kBde;
using oldinstall::kInstall;

void setValue(const std::string &key, const std::string &name, const std::string &value)
{
    plat::Registry registry("HKEY_LOCAL_MACHINE");
    registry.OpenKey(key, true);
    registry.WriteString(name, value);
}

std::string value(const std::string &key, const std::string &name)
{
    plat::Registry registry("HKEY_LOCAL_MACHINE");
    return registry.OpenKey(key, false) ? registry.ReadString(name) : "<no key>";
}

bool keyExists(const std::string &key) { return plat::Registry("HKEY_LOCAL_MACHINE").KeyExists(key); }

std::string setting(const std::string &file, const std::string &section, const std::string &key)
{
    return plat::IniFile(std::string(kBde) + "\\" + file).ReadString(section, key, "<none>");
}

// Matches a part of a message, so a full stop can matter: it tells "registry." from "registry
// Paradox Level or Block Size."
bool shown(const testsupport::RecordingDialogs &dialogs, const std::string &part)
{
    for (const std::string &m : dialogs.messages())
        if (m.find(part) != std::string::npos) return true;
    return false;
}

// The members' order counts: home is built from root's path, and oldHome reads HOME before SetUp
// replaces it. SetUp also unsets XDG_CONFIG_HOME, so a desktop folder configured there cannot take
// the place of the one under HOME.
struct Config : ::testing::Test {
    testsupport::TempRoot root;
    testsupport::RecordingDialogs dialogs;
    std::string home = root.path() + "/../home";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    // The user's desktop is the test's own.
    void SetUp() override
    {
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        // The engine's values as the install leaves them.
        setValue(kInit, "LOCAL SHARE", "TRUE");
        setValue(kTableCreate, "LEVEL", "7");
        setValue(kTableCreate, "BLOCK SIZE", "32768");
    }
    void TearDown() override { ::setenv("HOME", oldHome.c_str(), 1); }

    void addAlias(const std::string &name, const std::string &folder, bool make = true)
    {
        db::AddStandardAlias(name, folder);
        if (make) plat::ForceDirectories(folder, 0700);
    }
    std::string path(const std::string &alias) { return db::GetAliasPath(alias); }
};

TEST_F(Config, EngineDefaultsAreRaisedAndNeverLowered)
{
    struct Case {
        const char *level, *blockSize;
        const char *wantLevel, *wantBlockSize;
        bool error;
    };
    // A level below 7 becomes 7 (4 does, 9 stays), and block sizes 1024 and 2048 become 32768
    // while 4096 stays. One value that is no number, x or an empty text, leaves both as they were
    // and brings the message.
    const Case cases[] = {
        {"4", "2048", "7", "32768", false}, {"7", "4096", "7", "4096", false}, {"9", "32768", "9", "32768", false},
        {"x", "2048", "x", "2048", true},   {"4", "1024", "7", "32768", false}, {"7", "", "7", "", true},
    };
    for (const Case &c : cases) {
        // A nested root gives each case a registry of its own, so nothing carries over from the
        // case before.
        testsupport::TempRoot fresh;
        dialogs.clear();
        setValue(kInit, "LOCAL SHARE", "false");
        setValue(kTableCreate, "LEVEL", c.level);
        setValue(kTableCreate, "BLOCK SIZE", c.blockSize);
        ChangeBDE();
        EXPECT_EQ(value(kInit, "LOCAL SHARE"), "TRUE");
        EXPECT_EQ(value(kTableCreate, "LEVEL"), c.wantLevel) << c.level;
        EXPECT_EQ(value(kTableCreate, "BLOCK SIZE"), c.wantBlockSize) << c.blockSize;
        EXPECT_EQ(shown(dialogs, "Unable to verify or upgrade registry Paradox Level or Block Size."), c.error) << c.level;
        EXPECT_FALSE(shown(dialogs, "Unable to verify or upgrade registry.")) << c.level;
    }
    // This root holds no engine keys. Both messages come, and ChangeBDE does not make the missing
    // key itself, as the "<no key>" answer shows.
    testsupport::TempRoot empty;
    dialogs.clear();
    ChangeBDE();
    EXPECT_TRUE(shown(dialogs, "Unable to verify or upgrade registry."));
    EXPECT_TRUE(shown(dialogs, "Unable to verify or upgrade registry Paradox Level or Block Size."));
    EXPECT_EQ(value(kInit, "LOCAL SHARE"), "<no key>");
}

TEST_F(Config, AFirstInstallKeepsTheAliasesAndTheReadmes)
{
    // Both aliases already point at the folders the install made, and no divided data lies
    // elsewhere, so each alias and readme file has to stay and no message may come.
    addAlias("Korvel Data", std::string(kInstall) + "\\Korvel_QB_DATA");
    addAlias("Korvel_SAMSUNG_DATA", std::string(kInstall) + "\\Korvel_SAMSUNG_DATA");
    oldinstall::writeText(std::string(kInstall) + "\\Korvel_QB_DATA\\Korvel_QB_readme.txt", "qb");
    oldinstall::writeText(std::string(kInstall) + "\\Korvel_SAMSUNG_DATA\\Korvel_readme.txt", "sam");
    ChangeBDE();
    EXPECT_EQ(path("Korvel Data"), std::string(kInstall) + "\\Korvel_QB_DATA");
    EXPECT_EQ(path("Korvel_SAMSUNG_DATA"), std::string(kInstall) + "\\Korvel_SAMSUNG_DATA");
    EXPECT_TRUE(plat::FileExists(std::string(kInstall) + "\\Korvel_QB_DATA\\Korvel_QB_readme.txt"));
    EXPECT_TRUE(plat::FileExists(std::string(kInstall) + "\\Korvel_SAMSUNG_DATA\\Korvel_readme.txt"));
    EXPECT_TRUE(dialogs.messages().empty()) << ::testing::PrintToString(dialogs.messages());
}

TEST_F(Config, AliasesFollowTheDividedDataAndKeepTheirOtherParameters)
{
    // The data divided into the old folder itself; the install made the default folders.
    addAlias("KORVEL DATA", "C:\\Korvel Data");
    addAlias("Korvel_SAMSUNG_DATA", std::string(kInstall) + "\\Korvel_SAMSUNG_DATA");
    // A parameter outside the standard ones is written straight to the alias file, to show that it
    // outlives the change of PATH.
    plat::IniFile(db::AliasFileName()).WriteString("KORVEL DATA", "ENABLE BCD", "FALSE");
    // The two folders made below the old one stand for the divided data. The first alias goes from
    // the old folder to its subfolder, the second from the install's default folder to its
    // namesake there.
    plat::ForceDirectories("C:\\Korvel Data\\Korvel_QB_DATA", 0700);
    oldinstall::writeText("C:\\Korvel Data\\Korvel_SAMSUNG_DATA\\AllPolls.DB", "");
    oldinstall::writeText(std::string(kInstall) + "\\Korvel_QB_DATA\\Korvel_QB_readme.txt", "qb");
    oldinstall::writeText(std::string(kInstall) + "\\Korvel_SAMSUNG_DATA\\Korvel_readme.txt", "sam");
    ChangeBDE();

    EXPECT_EQ(db::GetAliasParams("KORVEL DATA"),
              (std::vector<std::string>{"TYPE=STANDARD", "PATH=C:\\Korvel Data\\Korvel_QB_DATA",
                                        "DEFAULT DRIVER=PARADOX", "ENABLE BCD=FALSE"}));
    EXPECT_EQ(path("Korvel_SAMSUNG_DATA"), "C:\\Korvel Data\\Korvel_SAMSUNG_DATA");
    EXPECT_EQ(oldinstall::readText("C:\\Korvel Data\\Korvel_QB_DATA\\Korvel_QB_readme.txt"), "qb");
    EXPECT_EQ(oldinstall::readText("C:\\Korvel Data\\Korvel_SAMSUNG_DATA\\Korvel_readme.txt"), "sam");
    EXPECT_FALSE(plat::DirectoryExists(std::string(kInstall) + "\\Korvel_QB_DATA"));
    EXPECT_FALSE(plat::DirectoryExists(std::string(kInstall) + "\\Korvel_SAMSUNG_DATA"));
    EXPECT_TRUE(dialogs.messages().empty()) << ::testing::PrintToString(dialogs.messages());

    // A second run finds both aliases in place.
    ChangeBDE();
    EXPECT_EQ(path("KORVEL DATA"), "C:\\Korvel Data\\Korvel_QB_DATA");
    EXPECT_EQ(path("Korvel_SAMSUNG_DATA"), "C:\\Korvel Data\\Korvel_SAMSUNG_DATA");
}

TEST_F(Config, ASamsungFolderOfTheUsersOwnChoiceStays)
{
    addAlias("KORVEL DATA", "C:\\Korvel Data");
    // This path is not the install's default folder, so the divided folder of the same maker does
    // not draw the alias to it.
    addAlias("Korvel_SAMSUNG_DATA", "D:\\Shop\\Samsung");
    plat::ForceDirectories("C:\\Korvel Data\\Korvel_SAMSUNG_DATA", 0700);
    ChangeBDE();
    EXPECT_EQ(path("Korvel_SAMSUNG_DATA"), "D:\\Shop\\Samsung");
    // No QB folder anywhere: the old folder stays the QB alias's folder.
    EXPECT_EQ(path("KORVEL DATA"), "C:\\Korvel Data");
}

TEST_F(Config, AReadmeFolderDifferingOnlyInLetterCaseIsTheChosenFolder)
{
    // The drive letter is lower case here and the second alias's expected path takes it over, so
    // that path differs from the readme's folder by c against C alone. It is still one folder: the
    // readme has to stay, and no failed removal may be shown.
    addAlias("KORVEL DATA", "c:\\Korvel Data");
    addAlias("Korvel_SAMSUNG_DATA", std::string(kInstall) + "\\Korvel_SAMSUNG_DATA");
    oldinstall::writeText(std::string(kInstall) + "\\Korvel_SAMSUNG_DATA\\Korvel_readme.txt", "sam");
    ChangeBDE();
    EXPECT_EQ(path("Korvel_SAMSUNG_DATA"), "c:\\Program Files\\MERLOW SYSTEMS\\Korvel_SAMSUNG_DATA");
    EXPECT_TRUE(plat::FileExists(std::string(kInstall) + "\\Korvel_SAMSUNG_DATA\\Korvel_readme.txt"));
    EXPECT_FALSE(shown(dialogs, "cannot be removed"));
}

TEST_F(Config, AMissingOldAliasIsReportedAndTheSettingsStillMove)
{
    // Only the second alias exists. The first one's absence ends in a message, yet the settings
    // move, which ChangeBDE runs as well, still takes place: the calendar value reaches the 424
    // file.
    addAlias("Korvel_SAMSUNG_DATA", std::string(kInstall) + "\\Korvel_SAMSUNG_DATA");
    setValue("SOFTWARE\\MERLOW SYSTEMS\\CalendarFiles", "Active", "TRUE");
    ChangeBDE();
    EXPECT_TRUE(shown(dialogs, "Alias does not exist.  The software did not install properly.  Please contact " +
                                   std::string(kSupportAddress) + "."));
    EXPECT_EQ(setting("ipsa424.cgr", "CalendarFiles", "Active"), "TRUE");
}

TEST_F(Config, AFailedDivisionLeavesTheAliasesWhereTheyAre)
{
    addAlias("KORVEL DATA", "C:\\Korvel Data");
    addAlias("Korvel_SAMSUNG_DATA", std::string(kInstall) + "\\Korvel_SAMSUNG_DATA");
    plat::ForceDirectories(std::string(kInstall) + "\\Korvel_QB_DATA", 0700);
    // true tells ChangeBDE that the data division failed. The default data folder exists, but the
    // alias has to keep the old one.
    ChangeBDE(true);
    EXPECT_EQ(path("KORVEL DATA"), "C:\\Korvel Data");
}

TEST_F(Config, AMissingDriveEndsTheAliasStageWithItsMessage)
{
    // Nothing is made on drive Q:. The alias stage has to report the error, leave the alias alone
    // and not create the missing drive.
    addAlias("KORVEL DATA", "Q:\\Korvel Data", false);
    addAlias("Korvel_SAMSUNG_DATA", std::string(kInstall) + "\\Korvel_SAMSUNG_DATA");
    ChangeBDE();
    EXPECT_TRUE(shown(dialogs, "An error occurred during the modify BDE procedure."));
    EXPECT_FALSE(plat::DirectoryExists("Q:\\"));
    EXPECT_EQ(path("KORVEL DATA"), "Q:\\Korvel Data");
}

TEST_F(Config, OldShortcutsAndEmptyFoldersAreRemoved)
{
    // The desktop is a host folder.
    std::filesystem::create_directories(home + "/Desktop");
    std::ofstream(home + "/Desktop/Korvel- Tec.LNK");
    oldinstall::writeText("C:\\WINDOWS\\Desktop\\Korvel.LNK", "");
    oldinstall::writeText("C:\\WINDOWS\\Desktop\\Other.LNK", "");
    plat::ForceDirectories("C:\\Korvel Data\\Korvel_TEC_DATA\\Program Exports", 0700);
    oldinstall::writeText("C:\\Korvel Data\\Korvel_CRS_DATA\\keep.txt", "");
    // The drive letter and the folder come as two arguments. Two desktops are cleared: the Windows
    // one on the C: drive and the user's, a host path under HOME. A folder holding only an empty
    // subfolder goes with it, while a single file keeps the other.
    DeleteIcon("C", "\\Korvel Data");
    EXPECT_FALSE(plat::FileExists("C:\\WINDOWS\\Desktop\\Korvel.LNK"));
    EXPECT_TRUE(plat::FileExists("C:\\WINDOWS\\Desktop\\Other.LNK"));
    EXPECT_FALSE(std::filesystem::exists(home + "/Desktop/Korvel- Tec.LNK"));
    EXPECT_FALSE(plat::DirectoryExists("C:\\Korvel Data\\Korvel_TEC_DATA"));
    EXPECT_TRUE(plat::FileExists("C:\\Korvel Data\\Korvel_CRS_DATA\\keep.txt"));
}

// --- the settings move ------------------------------------------------------------

TEST_F(Config, PerMakerSettingsWriteOnlyThatMakersFiles)
{
    addAlias("Korvel_SAMSUNG_DATA", "C:\\Sam");
    const std::string key = "SOFTWARE\\MERLOW SYSTEMS\\Korvel_SAMSUNG_DATA";
    setValue(key + "\\COMM_MONITOR", "PORT", "1");
    setValue(key + "\\Reports", "Zero Skip", "FALSE");
    setValue(key + "\\CalendarFiles", "Start Time", "0.25");
    setValue(key + "\\KorvelInvtUpdate", "File Name", "C:\\inv.txt");
    setValue(key + "\\TAPI_MODEM", "Line", "1");
    MoveInfo();

    // Stored values are carried over, with PORT "1" rewritten as "TRUE". The rest are defaults for
    // what the old keys lack, such as TAPI FALSE, and the History rows are defaults because no
    // History.txt lies in the alias's folder.
    const std::pair<std::pair<const char *, const char *>, const char *> expected[] = {
        {{"COMM_MONITOR", "PORT"}, "TRUE"},         {{"COMM_MONITOR", "TAPI"}, "FALSE"},
        {{"SwapShop", "Value"}, "FALSE"},           {{"SwapShop", "Tax"}, "0"},
        {{"Reports", "Zero Skip"}, "FALSE"},        {{"ExportFormat", "Format"}, "0"},
        {{"CalendarFiles", "Active"}, "FALSE"},     {{"CalendarFiles", "Start Time"}, "0.25"},
        {{"CalendarFiles", "Last Time Ran"}, "0"},  {{"KorvelInvtUpdate", "File Name"}, "C:\\inv.txt"},
        {{"History", "InitRetry"}, "1"},            {{"History", "DefRetry"}, "1"},
        {{"History", "WaitTime"}, "30"},
    };
    for (const auto &[where, text] : expected) {
        EXPECT_EQ(setting("ipsa424.cgr", where.first, where.second), text) << where.second;
        EXPECT_EQ(setting("ipsa624.cgr", where.first, where.second), text) << where.second;
    }
    for (const char *other : {"ipcr424.cgr", "ipsh424.cgr", "ipte424.cgr"})
        EXPECT_FALSE(plat::FileExists(std::string(kBde) + "\\" + other)) << other;
    EXPECT_FALSE(keyExists("SOFTWARE\\MERLOW SYSTEMS"));

    // What tillhost reads from its file.
    TSettings program(SettingsFileNameFor("Korvel_SAMSUNG_DATA"), "CalendarFiles");
    // 0.25 of a day is 06:00. The value is read back through the settings class, so the text in
    // the file must have the form that class parses.
    EXPECT_DOUBLE_EQ(program.ReadDateTime("Start Time", 0), 0.25);
}

// Without the engine's folder both settings files lie beside the program: run
// only by a copy of this program that the test below places in a folder whose
// name is not ASCII.
TEST_F(Config, DISABLED_WithoutTheEngineFolderTheSettingsMoveBesideTheCopy)
{
    // Removing the engine's folder brings on the fallback: the file name becomes a host path
    // beside the program, not a path on the C: drive.
    std::filesystem::remove_all(plat::hostPath(kBde));
    EXPECT_EQ(InstallerSettingsFileName("Korvel_SAMSUNG_DATA"),
              plat::FilePath::Host(plat::programDir() + "/ipsa424.cgr"));
    setValue("SOFTWARE\\MERLOW SYSTEMS\\CalendarFiles", "Start Time", "0.25");
    MoveInfo();
    EXPECT_FALSE(keyExists("SOFTWARE\\MERLOW SYSTEMS\\CalendarFiles"));
    EXPECT_DOUBLE_EQ(TSettings(InstallerSettingsFileName("Korvel_SAMSUNG_DATA"), "CalendarFiles")
                         .ReadDateTime("Start Time", 0), 0.25);
}

class SettingsBesideTheInstaller : public ::testing::TestWithParam<testsupport::RootFolder> {};

TEST_P(SettingsBesideTheInstaller, AreWrittenInAFolderOfAnyName)
{
    // A copy of the test program runs the disabled test from the folder under test. The exit code
    // alone would not show that the test ran, so both files are read from outside as well.
    const testsupport::TestProgramIn copy(GetParam());
    const testsupport::TestProgramIn::Run run =
        copy.RunTest("Config.DISABLED_WithoutTheEngineFolderTheSettingsMoveBesideTheCopy");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char *file : {"ipsa424.cgr", "ipsa626.cgr"})
        EXPECT_EQ(plat::IniFile(plat::FilePath::Host(copy.folder() + "/" + file)).ReadString("CalendarFiles", "Start Time", ""),
                  "0.25")
            << file << "\n" << run.output;
}

// GoogleTest allows only ASCII letters, digits and underscores in these names, so a folder's own
// name cannot always serve as one.
INSTANTIATE_TEST_SUITE_P(RootFolders, SettingsBesideTheInstaller, ::testing::ValuesIn(testsupport::kRootFolders),
                         [](const auto &info) { return testsupport::RootFolderName(info.param); });

TEST_F(Config, CommonSettingsGoToEveryMakerAndSwapShopStays)
{
    // These keys stand outside any maker's key, so they are common: each of the four 424 files
    // gets them. The 624 file is only filled up: its Format stays 5 against the 2 moved, while
    // Active, which it lacks, is added.
    setValue("SOFTWARE\\MERLOW SYSTEMS\\CalendarFiles", "Active", "TRUE");
    setValue("SOFTWARE\\MERLOW SYSTEMS\\ExportFormat", "Format", "2");
    setValue("SOFTWARE\\MERLOW SYSTEMS\\TAPI_MODEM", "Line", "1");
    // tillhost's own file already holds a key: it keeps it.
    plat::IniFile(std::string(kBde) + "\\ipsa624.cgr").WriteString("ExportFormat", "Format", "5");
    MoveInfo();
    for (const char *file : {"ipcr424.cgr", "ipsa424.cgr", "ipsh424.cgr", "ipte424.cgr"}) {
        EXPECT_EQ(setting(file, "CalendarFiles", "Active"), "TRUE") << file;
        EXPECT_EQ(setting(file, "ExportFormat", "Format"), "2") << file;
    }
    EXPECT_EQ(setting("ipsa624.cgr", "ExportFormat", "Format"), "5");
    EXPECT_EQ(setting("ipsa624.cgr", "CalendarFiles", "Active"), "TRUE");
    EXPECT_TRUE(keyExists("SOFTWARE\\MERLOW SYSTEMS\\SwapShop"));
    for (const char *gone : {"CalendarFiles", "ExportFormat", "TAPI_MODEM", "COMM_MONITOR"})
        EXPECT_FALSE(keyExists(std::string("SOFTWARE\\MERLOW SYSTEMS\\") + gone)) << gone;
}

TEST_F(Config, HistoryComesFromTheMakersHistoryFile)
{
    struct Case {
        const char *text;   // nullptr: no file
        const char *initRetry, *defRetry, *waitTime;
        bool kept;
    };
    // The file is taken whole or not at all. 3, 2 and 45 are used and the file is deleted; with x
    // for the second number, or with two lines only, the 3 is dropped too, the defaults 1, 1 and
    // 30 are written and the file stays, with a message. A missing file gives the defaults
    // silently.
    const Case cases[] = {
        {"3\r\n2\r\n45\r\n", "3", "2", "45", false},
        {nullptr, "1", "1", "30", false},
        {"3\nx\n45\n", "1", "1", "30", true},
        {"3\n2\n", "1", "1", "30", true},
    };
    for (const Case &c : cases) {
        testsupport::TempRoot fresh;
        dialogs.clear();
        addAlias("Korvel_SAMSUNG_DATA", "C:\\Sam");
        setValue("SOFTWARE\\MERLOW SYSTEMS\\Korvel_SAMSUNG_DATA\\Reports", "Zero Skip", "TRUE");
        if (c.text) oldinstall::writeText("C:\\Sam\\History.txt", c.text);
        MoveInfo();
        EXPECT_EQ(setting("ipsa424.cgr", "History", "InitRetry"), c.initRetry);
        EXPECT_EQ(setting("ipsa424.cgr", "History", "DefRetry"), c.defRetry);
        EXPECT_EQ(setting("ipsa624.cgr", "History", "WaitTime"), c.waitTime);
        EXPECT_EQ(plat::FileExists("C:\\Sam\\History.txt"), c.kept);
        EXPECT_EQ(shown(dialogs, "History.txt does not hold three whole numbers"), c.kept);
        EXPECT_FALSE(keyExists("SOFTWARE\\MERLOW SYSTEMS\\Korvel_SAMSUNG_DATA"));
    }
}

TEST_F(Config, NothingMovesWithoutOldSettings)
{
    // A SwapShop key alone does not count as old settings: it stays, and no settings file is made
    // for it.
    setValue("SOFTWARE\\MERLOW SYSTEMS\\SwapShop", "Value", "TRUE");
    MoveInfo();
    EXPECT_FALSE(plat::FileExists(std::string(kBde) + "\\ipsa424.cgr"));
    EXPECT_TRUE(keyExists("SOFTWARE\\MERLOW SYSTEMS\\SwapShop"));
}

} // namespace
