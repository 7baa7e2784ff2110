/*
 * Runs the install command without a user interface over an older installation and checks how its
 * data and settings are carried over. The fixture packs a small setup archive and builds the old
 * installation in a private root, the tests run the install with a fixed answer to its questions,
 * and the results are read back through the aliases, tables, settings files and registry. One test
 * holds a table open to show that the install then stops with the old state intact, and the last
 * one checks the automatic answers on their own.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include <sstream>

#include "installer/headless_dialogs.h"
#include "installer/tests/archive_fixture.h"
#include "installer/tests/old_installation.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/db/aliases.h"
#include "platform/db/table.h"

using namespace installer::test;
namespace fs = std::filesystem;

namespace {

using oldinstall::kBde;
using oldinstall::kInstall;

// `tillsetup install` over an installation of an older release: its data in
// one folder, its settings in the registry.
class HeadlessSetup : public ::testing::Test {
protected:
    // The environment must point into the workspace before the body runs, since the folders, the
    // old installation and the registry keys made there are meant for this root.
    HeadlessSetup()
        : home_("HOME", ws_.path("home")), data_("XDG_DATA_HOME", std::nullopt), config_("XDG_CONFIG_HOME", std::nullopt),
          root_("TILLHOST_ROOT", ws_.path("root"))
    {
        const std::string src = ws_.path("src");
        WriteFile(src + "/tillhost", "#!/bin/sh\n");
        WriteFile(src + "/libtblscn.so", "library");
        WriteFile(src + "/Korvel_readme.txt", "samsung readme");
        WriteFile(src + "/Korvel_QB_readme.txt", "qb readme");
        archive_ = ws_.path("setup.arc");
        const std::pair<const char *, const char *> groups[] = {
            {"1", "tillhost"}, {"3", "Korvel_readme.txt"}, {"4", "libtblscn.so"}, {"5", "Korvel_QB_readme.txt"}};
        bool first = true;
        for (const auto &[group, file] : groups) {
            std::vector<std::string> words{"pack", archive_, "--group", group, "--base", src, file};
            // The first call creates the archive and the later ones add to it. Inserting at
            // position 2 gives: pack, archive, --update, --group and so on.
            if (!first) words.insert(words.begin() + 2, "--update");
            first = false;
            EXPECT_EQ(Tillsetup(words), 0) << file;
        }

        plat::ForceDirectories(kInstall, 0700);
        plat::ForceDirectories(kBde, 0700);
        oldinstall::build();
        // These two values exist only in the registry at this point; the first test expects to
        // find them in the settings files after the install.
        plat::Registry registry("HKEY_LOCAL_MACHINE");
        registry.OpenKey("SOFTWARE\\MERLOW SYSTEMS\\CalendarFiles", true);
        registry.WriteString("Active", "TRUE");
        registry.OpenKey("SOFTWARE\\MERLOW SYSTEMS\\ExportFormat", true);
        registry.WriteString("Format", "2");
    }

    // The --root passed here is the folder TILLHOST_ROOT names, so the install and the checks
    // after it look at the same tree. The questions asked end up in err.
    int install(const char *answer, std::string *err)
    {
        return Tillsetup({"install", "--prefix", ws_.path("prefix"), "--root", ws_.path("root"), "--archive", archive_,
                          answer},
                         nullptr, err);
    }

    // Members are initialised in this order, so ws_ has to come before the settings that take
    // their paths from it.
    Workspace ws_;
    EnvInForce home_, data_, config_, root_;
    std::string archive_;
};

TEST_F(HeadlessSetup, DividesTheOldDataAndMovesTheSettings)
{
    std::string err;
    ASSERT_EQ(install("--assume-yes", &err), 0) << err;
    EXPECT_NE(err.find("Would you like to create a backup of the 11 data files"), std::string::npos) << err;

    const std::string sam = std::string(kInstall) + "\\Korvel_SAMSUNG_DATA";
    EXPECT_EQ(db::GetAliasPath("Korvel_SAMSUNG_DATA"), sam);
    EXPECT_EQ(db::GetAliasPath("KORVEL DATA"), std::string(kInstall) + "\\Korvel_QB_DATA");
    // Existing polls have to be rewritten to the new class names, not just copied into the new
    // folder.
    EXPECT_EQ(oldinstall::pollClasses(sam + "\\AllPolls.DB"), (std::vector<std::string>{"tEcrSam5100", "tEcrSam5100"}));
    EXPECT_TRUE(plat::FileExists(sam + "\\Program Data\\Default.tEcrPrgSam5100Cashier.db"));
    EXPECT_TRUE(plat::FileExists(sam + "\\Korvel_readme.txt"));
    EXPECT_TRUE(plat::FileExists(std::string(kInstall) + "\\Korvel_QB_DATA\\QBNAMES.DB"));
    EXPECT_FALSE(plat::FileExists("C:\\Korvel Data\\AllPolls.DB"));

    // Both files must receive the settings. The default is empty, so a key that was not carried
    // over fails the comparison.
    for (const char *file : {"ipsa424.cgr", "ipsa624.cgr"}) {
        const plat::IniFile settings(std::string(kBde) + "\\" + file);
        EXPECT_EQ(settings.ReadString("CalendarFiles", "Active", ""), "TRUE") << file;
        EXPECT_EQ(settings.ReadString("ExportFormat", "Format", ""), "2") << file;
        EXPECT_EQ(settings.ReadString("History", "WaitTime", ""), "45") << file;
    }
    EXPECT_FALSE(plat::FileExists(sam + "\\History.txt"));
    // The settings are moved and not copied: their old sources, the text file and the registry
    // key, must be gone.
    EXPECT_FALSE(plat::Registry("HKEY_LOCAL_MACHINE").KeyExists("SOFTWARE\\MERLOW SYSTEMS\\CalendarFiles"));
    EXPECT_TRUE(fs::exists(ws_.path("prefix/lib/tillhost/tillhost")));
}

TEST_F(HeadlessSetup, ATableInUseStopsTheInstallBeforeAnythingIsInstalled)
{
    // The exclusive open lasts until the end of the test, so the install meets the lock for its
    // whole run.
    db::Table held;
    held.SetDatabaseName("C:\\Korvel Data");
    held.SetTableName("Machine.DB");
    held.SetExclusive(true);
    held.Open();
    std::string err;
    EXPECT_NE(install("--assume-no", &err), 0);
    EXPECT_NE(err.find("Machine.DB is in use"), std::string::npos) << err;
    // No prefix folder, the data in its old place and the alias unchanged together show that the
    // stop came before the first change.
    EXPECT_FALSE(fs::exists(ws_.path("prefix")));
    EXPECT_TRUE(plat::FileExists("C:\\Korvel Data\\AllPolls.DB"));
    EXPECT_EQ(db::GetAliasPath("KORVEL DATA"), "C:\\Korvel Data");
}

TEST(HeadlessDialogs, AssumeYesAcceptsBackupsAndDeclinesReplacements)
{
    for (bool assumeYes : {true, false}) {
        std::ostringstream err;
        installer::HeadlessDialogs dialogs(err, assumeYes);
        EXPECT_EQ(dialogs.MessageDlg("Backup?", plat::MsgDlgType::Confirmation, plat::mbYesNo, ""),
                  assumeYes ? plat::mrYes : plat::mrNo);
        // The extra Yes to All button is what sets this question apart from the backup question.
        // It is declined even under assumeYes, so existing files are not replaced unasked.
        EXPECT_EQ(dialogs.MessageDlg("Replace?", plat::MsgDlgType::Confirmation,
                                     plat::mbYes | plat::mbNo | plat::mbYesToAll, ""),
                  plat::mrNo);
        EXPECT_EQ(err.str(), "Backup?\nReplace?\n");
    }
}

} // namespace
