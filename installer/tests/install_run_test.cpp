/*
 * Installs small made-up releases into a workspace and checks what the run leaves behind: files
 * and their modes, aliases, registry values, the launcher and the desktop entries. The fixture
 * points HOME into the workspace and gives the XDG and TILLHOST_ROOT variables no value, so the
 * default folders fall inside it. Tests pack an archive, install it with InstallRun or the
 * Tillsetup command, and compare single files or a whole snapshot taken before. Alias and registry
 * calls take no root argument, so TILLHOST_ROOT has to be in force around them.
 */
#include <QProcess>
#include <filesystem>
#include <gtest/gtest.h>

#include "installer/archive_errors.h"
#include "installer/desktop_entry.h"
#include "installer/install_manifest.h"
#include "installer/install_run.h"
#include "installer/tests/archive_fixture.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/db/aliases.h"

using namespace installer;
using namespace installer::test;
namespace fs = std::filesystem;

namespace {

// A stand-in for tillhost that prints the root it runs on and its arguments.
const std::string kStubProgram = "#!/bin/sh\nprintf '%s\\n' \"$TILLHOST_ROOT\" \"$@\"\n";

// A home, a prefix and a root with a blank and a quote in their names, and
// the archives of two releases.
class InstallFixture : public ::testing::Test {
protected:
    InstallFixture()
        : home_("HOME", ws_.path("home")), data_("XDG_DATA_HOME", std::nullopt), config_("XDG_CONFIG_HOME", std::nullopt),
          root_env_("TILLHOST_ROOT", std::nullopt)
    {
        fs::create_directories(ws_.path("home/Desktop"));
        // Both paths end up in the launcher or in the Exec lines, so the blank and the quote show
        // whether they are quoted properly there.
        prefix_ = ws_.path("pre fix'q");
        root_ = ws_.path("ro ot'q");
    }

    // An archive of one release: program and library with a version, help pages and readmes without.
    std::string pack(const std::string &name, const std::string &version, const std::string &programText,
                     int64_t mtime)
    {
        // The folder name starts with "src-" and the archive ends in ".arc" because everything()
        // leaves out paths of that form; packing between two snapshots then makes no difference.
        const std::string src = ws_.path("src-" + name);
        WriteFile(src + "/tillhost", programText, mtime);
        WriteFile(src + "/libtblscn.so", "library " + version, mtime);
        WriteFile(src + "/help/Contents.html", "<p>help " + version + "</p>", mtime);
        WriteFile(src + "/Korvel_readme.txt", "samsung readme " + version, mtime);
        WriteFile(src + "/Korvel_QB_readme.txt", "qb readme " + version, mtime);
        const std::string archive = ws_.path(name + ".arc");
        // The first call creates the archive and the later ones add to it. The group decides the
        // destination: 1, 2 and 4 land in the program folder, 3 in the SAMSUNG data folder and 5
        // in the QB one. Only groups 1 and 4 get a version, so the other files can be judged by
        // date alone. The checks are EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_EQ(Tillsetup({"pack", archive, "--group", "1", "--file-version", version, "--base", src, "tillhost"}), 0);
        EXPECT_EQ(Tillsetup({"pack", archive, "--update", "--group", "2", "--base", src, "help\\Contents.html"}), 0);
        EXPECT_EQ(Tillsetup({"pack", archive, "--update", "--group", "3", "--base", src, "Korvel_readme.txt"}), 0);
        EXPECT_EQ(Tillsetup({"pack", archive, "--update", "--group", "4", "--file-version", version, "--base", src,
                             "libtblscn.so"}),
                  0);
        // This must stay the fifth and last entry: the test of a failed copy follows four header
        // links to reach it.
        EXPECT_EQ(Tillsetup({"pack", archive, "--update", "--group", "5", "--base", src, "Korvel_QB_readme.txt"}), 0);
        return archive;
    }

    InstallRun::Result install(const std::string &archive, bool shortcuts = true)
    {
        // Reads prefix_ and root_ at the time of the call, so a test may reassign them first.
        // Exceptions of the run pass through to the caller.
        InstallRun run({prefix_, root_, archive, shortcuts});
        return run.Execute();
    }

    // Takes the workspace's files with their bytes, keyed by the path relative to the workspace,
    // as in "pre fix'q/bin/tillhost". Two such maps are equal only if no file was added, lost or
    // changed.
    std::map<std::string, std::string> everything() const
    {
        std::map<std::string, std::string> files;
        // A search with rfind from position 0 can match only at the start, so this drops paths
        // that begin with "src-", while ".arc" is dropped wherever it occurs.
        for (const auto &[path, bytes] : Snapshot(ws_.path()))
            if (path.rfind("src-", 0) != 0 && path.find(".arc") == std::string::npos &&
                !path.ends_with(".lock"))
                files[path] = bytes;
        return files;
    }

    std::string program() const { return prefix_ + "/lib/tillhost"; }

    // Has to come before the environment members: home_ is initialised with ws_.path(), and
    // members are built in the order of declaration. They are destroyed in reverse, so the
    // environment objects go before the workspace.
    Workspace ws_;
    EnvInForce home_, data_, config_, root_env_;
    std::string prefix_, root_;
};

// Starts the program directly, without a shell, so an argument such as "t w o" arrives as one
// piece. The command needs at least one element. Waits five seconds at most and returns what has
// come on standard output, leaving out the error stream.
std::string run(const std::vector<std::string> &command)
{
    QProcess process;
    QStringList arguments;
    for (size_t i = 1; i < command.size(); ++i) arguments << QString::fromStdString(command[i]);
    process.start(QString::fromStdString(command[0]), arguments);
    process.waitForFinished(5000);
    return process.readAllStandardOutput().toStdString();
}

TEST_F(InstallFixture, InstallsFilesFoldersEngineAliasesAndEntries)
{
    ASSERT_EQ(install(pack("v1", "6.0", kStubProgram, 1600000000)), InstallRun::Result::Installed);

    EXPECT_EQ(ReadFile(program() + "/tillhost"), kStubProgram);
    EXPECT_EQ(ModeOf(program() + "/tillhost"), 0755u);
    EXPECT_EQ(ModeOf(program() + "/libtblscn.so"), 0755u);
    EXPECT_EQ(ModeOf(program() + "/help/Contents.html"), 0644u);
    EXPECT_EQ(ModeOf(program() + "/tillsetup"), 0755u);
    EXPECT_EQ(ModeOf(prefix_ + "/bin/tillhost"), 0755u);
    // The data folders belong to the user alone, hence 0700 and 0600 here against 0755 and 0644 in
    // the program folder.
    const std::string samsung = root_ + "/Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA";
    EXPECT_EQ(ReadFile(samsung + "/Korvel_readme.txt"), "samsung readme 6.0");
    EXPECT_EQ(ModeOf(samsung + "/Korvel_readme.txt"), 0600u);
    EXPECT_EQ(ModeOf(samsung), 0700u);
    EXPECT_EQ(ReadFile(root_ + "/Program Files/MERLOW SYSTEMS/Korvel_QB_DATA/Korvel_QB_readme.txt"), "qb readme 6.0");
    // No archive entry goes to this folder; the run makes it by itself.
    EXPECT_TRUE(fs::is_directory(root_ + "/Program Files/Borland/Common Files/BDE"));
    EXPECT_EQ(ModeOf(root_), 0700u);

    // The launcher runs the program on the root, whatever the paths hold.
    EXPECT_EQ(run({prefix_ + "/bin/tillhost", "one", "t w o"}), root_ + "\none\nt w o\n");

    // Comes after the launcher was run above: until here the variable had no value, so the root it
    // printed can only have come from the launcher itself.
    EnvInForce inForce("TILLHOST_ROOT", root_);
    EXPECT_EQ(db::GetAliasPath("Korvel_SAMSUNG_DATA"), "C:\\Program Files\\MERLOW SYSTEMS\\Korvel_SAMSUNG_DATA");
    // The alias "Korvel Data" leads to the QB folder, whose name differs from the alias.
    EXPECT_EQ(db::GetAliasPath("Korvel Data"), "C:\\Program Files\\MERLOW SYSTEMS\\Korvel_QB_DATA");
    EXPECT_EQ(db::GetAliasDriver("Korvel Data"), "PARADOX");
    plat::Registry registry("HKEY_LOCAL_MACHINE");
    ASSERT_TRUE(registry.OpenKey("SOFTWARE\\Borland\\Database Engine\\Settings\\System\\INIT", false));
    EXPECT_EQ(registry.ReadString("LOCAL SHARE"), "TRUE");
    ASSERT_TRUE(registry.OpenKey("SOFTWARE\\Borland\\Database Engine\\Settings\\DRIVERS\\PARADOX\\TABLE CREATE", false));
    EXPECT_EQ(registry.ReadString("LEVEL"), "7");
    EXPECT_EQ(registry.ReadString("BLOCK SIZE"), "32768");

    // Desktop entries: the program's Exec parses back to the launcher, which runs.
    const std::string applications = ws_.path("home/.local/share/applications");
    const plat::IniFile entry(applications + "/tillhost.desktop");
    EXPECT_EQ(entry.ReadString("Desktop Entry", "Name", ""), "Korvel SAMSUNG");
    std::vector<std::string> exec = ParseExecValue(entry.ReadString("Desktop Entry", "Exec", ""));
    EXPECT_EQ(exec, std::vector<std::string>{prefix_ + "/bin/tillhost"});
    EXPECT_EQ(run(exec), root_ + "\n");
    const plat::IniFile uninstall(applications + "/tillhost-uninstall.desktop");
    EXPECT_EQ(uninstall.ReadString("Desktop Entry", "Name", ""), "Uninstall Korvel");
    // Uninstalling runs the copy of tillsetup in the program folder and is told the prefix, which
    // comes back as a single argument in spite of its blank and quote.
    EXPECT_EQ(ParseExecValue(uninstall.ReadString("Desktop Entry", "Exec", "")),
              (std::vector<std::string>{program() + "/tillsetup", "uninstall", "--prefix", prefix_}));
    // The desktop copy has the same bytes as the menu entry but must be executable too.
    EXPECT_EQ(ReadFile(ws_.path("home/Desktop/tillhost.desktop")), ReadFile(applications + "/tillhost.desktop"));
    EXPECT_EQ(ModeOf(ws_.path("home/Desktop/tillhost.desktop")), 0755u);
}

// The prefix and the root are host folders: any letters, none converted.
TEST_F(InstallFixture, InstallsIntoFoldersOfAnyScript)
{
    const std::string archive = pack("v1", "6.0", kStubProgram, 1600000000);
    // The names are given as UTF-8 bytes. Neither parent folder exists yet, so each run has to
    // make the whole path, and the mode of the root is checked even so.
    for (const std::string word : {"\xD0\x97\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83\xD0\xB7\xD0\xBA\xD0\xB8",   // Загрузки
                                   "\xE6\xA0\xB9"}) {                                                    // 根
        SCOPED_TRACE(word);
        prefix_ = ws_.path(word + "/pre " + word);
        root_ = ws_.path(word + "/root " + word);
        ASSERT_EQ(install(archive, false), InstallRun::Result::Installed);
        EXPECT_EQ(ReadFile(program() + "/tillhost"), kStubProgram);
        const std::string samsung = root_ + "/Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA";
        EXPECT_EQ(ReadFile(samsung + "/Korvel_readme.txt"), "samsung readme 6.0");
        EXPECT_EQ(ModeOf(samsung), 0700u);
        EXPECT_EQ(ModeOf(root_), 0700u);
        EXPECT_EQ(run({prefix_ + "/bin/tillhost", "one"}), root_ + "\none\n");
    }
}

TEST_F(InstallFixture, KeepsExistingAliasesAndRegistryValues)
{
    {
        // Settings made before the install. The block ends the variable's hold before the run,
        // which gets the root as an argument. The alias is written in lower case to show that the
        // installer's "Korvel Data" counts as the same name.
        EnvInForce inForce("TILLHOST_ROOT", root_);
        db::AddStandardAlias("korvel data", "D:\\Elsewhere");
        plat::Registry registry("HKEY_LOCAL_MACHINE");
        registry.OpenKey("SOFTWARE\\Borland\\Database Engine\\Settings\\DRIVERS\\PARADOX\\TABLE CREATE", true);
        registry.WriteString("LEVEL", "4");
    }
    ASSERT_EQ(install(pack("v1", "6.0", kStubProgram, 1600000000), false), InstallRun::Result::Installed);
    EnvInForce inForce("TILLHOST_ROOT", root_);
    // Two names and not three: the existing alias was recognised and kept with its spelling and
    // path, and only the missing one was added.
    EXPECT_EQ(db::GetAliasNames(), (std::vector<std::string>{"korvel data", "Korvel_SAMSUNG_DATA"}));
    EXPECT_EQ(db::GetAliasPath("Korvel Data"), "D:\\Elsewhere");
    plat::Registry registry("HKEY_LOCAL_MACHINE");
    registry.OpenKey("SOFTWARE\\Borland\\Database Engine\\Settings\\DRIVERS\\PARADOX\\TABLE CREATE", false);
    // Values are kept one by one, not by key: LEVEL stays at 4 while BLOCK SIZE, absent from the
    // same key, is filled in.
    EXPECT_EQ(registry.ReadString("LEVEL"), "4");
    EXPECT_EQ(registry.ReadString("BLOCK SIZE"), "32768");
    // The second argument of install() was false, so no desktop entry is made.
    EXPECT_FALSE(fs::exists(ws_.path("home/.local/share/applications/tillhost.desktop")));
}

TEST_F(InstallFixture, TheDefaultRootNeedsNoVariableAndARerunFinishesTheInstall)
{
    root_ = plat::defaultSystemRoot();
    // The default root depends on HOME and on XDG_DATA_HOME having no value; if it led out of the
    // workspace, the test stops here before installing anything.
    ASSERT_EQ(root_, ws_.path("home/.local/share/tillhost/c"));
    const std::string archive = pack("v1", "6.0", kStubProgram, 1600000000);
    ASSERT_EQ(install(archive), InstallRun::Result::Installed);
    // With the default root the launcher has no need to set the variable, whereas the first test
    // relies on it doing so.
    EXPECT_EQ(ReadFile(prefix_ + "/bin/tillhost").find("TILLHOST_ROOT="), std::string::npos);

    // A killed run left staged files; the next run removes them and ends in the same tree.
    const auto installed = everything();
    // Two forms of leftover, one of them in a subfolder. everything() would list either of them,
    // so the comparison below fails if one stays.
    WriteFile(program() + "/.tillsetup-stage.tillhost", "half");
    WriteFile(program() + "/help/.~.tillsetup-stage.Contents.html.123.tmp", "half");
    ASSERT_EQ(install(archive), InstallRun::Result::Installed);
    auto after = everything();
    after.erase("pre fix'q/lib/tillhost/install.manifest");   // records when the launcher was written
    auto expected = installed;
    expected.erase("pre fix'q/lib/tillhost/install.manifest");
    EXPECT_EQ(after, expected);
}

TEST_F(InstallFixture, AFailedOrCancelledCopyLeavesTheEarlierInstallationAsItWas)
{
    ASSERT_EQ(install(pack("v1", "6.0", kStubProgram, 1600000000)), InstallRun::Result::Installed);
    const auto before = everything();

    // The newer release's last entry inflates beyond its stated size.
    const std::string v2 = pack("v2", "6.1", kStubProgram + "# 6.1\n", 1700000000);
    std::string bytes = ReadFile(v2);
    // Headers form a chain in which NextHeader holds the offset of the next. Four steps from the
    // first lead to the fifth entry, the QB readme.
    size_t position = 5;
    for (int i = 0; i < 4; ++i) position = size_t(HeaderAt(bytes, position).NextHeader);
    TFileHeader last = HeaderAt(bytes, position);
    // "qb readme 6.1" has 13 bytes and the header now says 12, so the error shows only once this
    // entry is inflated.
    last.UncompressedSize -= 1;
    PutHeader(bytes, position, last);
    WriteFile(v2, bytes);
    EXPECT_THROW(install(v2), EVaraCompress);
    // Equality also means that no staged file is left, since the snapshot would contain it.
    EXPECT_EQ(everything(), before);

    InstallRun cancelled({prefix_, root_, pack("v3", "6.2", kStubProgram + "# 6.2\n", 1700000000), true});
    // Cancels from inside the run, at the third file packed. The lambda refers to the run itself,
    // which must therefore outlive Execute().
    cancelled.OnStatus = [&](TVaraCompress *, TlzhFileStats &stats) {
        if (stats.FileName == "Korvel_readme.txt") cancelled.Cancel();
    };
    // Cancelling is an ordinary result, not an exception as with the damaged archive.
    EXPECT_EQ(cancelled.Execute(), InstallRun::Result::Cancelled);
    EXPECT_EQ(everything(), before);
}

// An archive that would leave the prefix without the program is refused
// before anything is placed, saying why; an entry of that name in another
// group does not count. Over an installation that has the program, the same
// archive installs.
TEST_F(InstallFixture, AnArchiveThatLeavesNoProgramIsRefusedBeforeAnythingIsPlaced)
{
    const std::string src = ws_.path("src-partial");
    WriteFile(src + "/engine.cfg", "cfg");
    WriteFile(src + "/tillhost", "in the wrong group");
    WriteFile(src + "/help/Contents.html", "<p>help 6.1</p>");
    const std::string archive = ws_.path("partial.arc");
    ASSERT_EQ(Tillsetup({"pack", archive, "--group", "0", "--base", src, "engine.cfg"}), 0);
    // Here tillhost lies in group 2, not in group 1 where pack() puts the program.
    ASSERT_EQ(Tillsetup({"pack", archive, "--update", "--group", "2", "--base", src, "tillhost", "help\\Contents.html"}),
              0);

    const auto before = everything();
    std::string err;
    // Goes through the command instead of install() because the exit code and the text for the
    // user are checked.
    EXPECT_EQ(Tillsetup({"install", "--prefix", prefix_, "--root", root_, "--archive", archive}, nullptr, &err), 1);
    EXPECT_EQ(err, "The archive " + archive + " does not carry tillhost: installing it would leave " + prefix_ +
                       " without the program.\nNothing was installed.\n");
    EXPECT_EQ(everything(), before);
    // Needed besides the snapshot, which maps files only and would not show an empty root folder.
    EXPECT_FALSE(fs::exists(root_));

    ASSERT_EQ(install(pack("v1", "6.0", kStubProgram, 1600000000)), InstallRun::Result::Installed);
    ASSERT_EQ(install(archive), InstallRun::Result::Installed);
    EXPECT_EQ(ReadFile(program() + "/help/Contents.html"), "<p>help 6.1</p>");
    // Still the text of the first archive, although the second one carries a file of the same name
    // in group 2.
    EXPECT_EQ(ReadFile(program() + "/tillhost"), kStubProgram);
}

TEST_F(InstallFixture, NeverDowngradesANewerProgram)
{
    ASSERT_EQ(install(pack("new", "6.1", kStubProgram + "# 6.1\n", 1600000000)), InstallRun::Result::Installed);
    // An older release, even with later dates, keeps the newer versioned files; unversioned ones go by date.
    ASSERT_EQ(install(pack("old", "6.0", kStubProgram, 1700000000)), InstallRun::Result::Installed);
    EXPECT_EQ(ReadFile(program() + "/tillhost"), kStubProgram + "# 6.1\n");
    EXPECT_EQ(ReadFile(program() + "/libtblscn.so"), "library 6.1");
    EXPECT_EQ(ReadFile(program() + "/help/Contents.html"), "<p>help 6.0</p>");
    // The manifest has to describe the file that stayed, version 6.1, and not the 6.0 of the
    // archive installed last.
    const InstallManifest manifest = InstallManifest::Load(program() + "/install.manifest");
    ASSERT_NE(manifest.Find(program() + "/tillhost"), nullptr);
    EXPECT_EQ(manifest.Find(program() + "/tillhost")->version, "6.1");
}

TEST_F(InstallFixture, UninstallRemovesExactlyTheInstalledFiles)
{
    ASSERT_EQ(install(pack("v1", "6.0", kStubProgram, 1600000000)), InstallRun::Result::Installed);
    // One file the install never made and one it made but whose bytes have changed since; the
    // uninstall must leave both.
    WriteFile(prefix_ + "/bin/other-tool", "not ours");
    WriteFile(program() + "/help/Contents.html", "changed by the user");

    std::string err;
    ASSERT_EQ(Tillsetup({"uninstall", "--prefix", prefix_}, nullptr, &err), 0) << err;
    std::map<std::string, std::string> left;
    for (const auto &[path, bytes] : everything()) left[path] = bytes;
    // Whatever lies under the root stays, even the readmes the install placed there. The two ini
    // files are compared with themselves, so this proves only that they exist; the alias is looked
    // up in the text below.
    EXPECT_EQ(left, (std::map<std::string, std::string>{
                        {"pre fix'q/bin/other-tool", "not ours"},
                        {"pre fix'q/lib/tillhost/help/Contents.html", "changed by the user"},
                        {"ro ot'q/Program Files/MERLOW SYSTEMS/Korvel_QB_DATA/Korvel_QB_readme.txt", "qb readme 6.0"},
                        {"ro ot'q/Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA/Korvel_readme.txt",
                         "samsung readme 6.0"},
                        {"ro ot'q/Windows/DbAliases.ini", ReadFile(root_ + "/Windows/DbAliases.ini")},
                        {"ro ot'q/Windows/Registry.ini", ReadFile(root_ + "/Windows/Registry.ini")},
                    }));
    EXPECT_FALSE(fs::exists(ws_.path("home/.local")));   // made by the install, empty now
    EXPECT_FALSE(fs::exists(program() + "/install.manifest"));
    EXPECT_TRUE(fs::is_directory(root_ + "/Program Files/Borland/Common Files/BDE"));
    EXPECT_NE(ReadFile(root_ + "/Windows/DbAliases.ini").find("[Korvel Data]"), std::string::npos);

    // The manifest went with the first uninstall, so a second one finds nothing and returns 1.
    EXPECT_EQ(Tillsetup({"uninstall", "--prefix", prefix_}, nullptr, &err), 1);
    EXPECT_NE(err.find("No installation of tillhost was found"), std::string::npos);
}

} // namespace
