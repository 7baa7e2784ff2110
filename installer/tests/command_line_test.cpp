/*
 * Drives the installer's command line from argument errors to full install and uninstall runs.
 * Most checks go through the Tillsetup helper, which returns the exit status and fills optional
 * output and error strings; where real streams, the umask or the program's own bytes matter,
 * QProcess starts the built program at TILLSETUP_PROGRAM. Tests that need files own a Workspace,
 * write sources under src, pack them into an archive and feed that archive to the later commands,
 * so each step relies on the one before it. The statuses expected are 0 for success, 1 for a
 * command that failed and 2 for wrong usage.
 */
#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "installer/tests/archive_fixture.h"

using namespace installer::test;
namespace fs = std::filesystem;

TEST(CommandLine, UsageErrorsExitWithTwo)
{
    // The entries differ in what is wrong: no command, an unknown one, a missing or surplus
    // operand, an option without its value, a value that is not a number or not an accepted word,
    // a negative size, and two options that contradict each other.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"frobnicate"},
        {"pack", "a.arc"},
        {"pack", "a.arc", "--level", "huge", "x"},
        {"pack", "a.arc", "--group", "twelve", "x"},
        {"pack", "a.arc", "x", "--base"},
        {"list"},
        {"extract", "a.arc", "out", "--overwrite", "sometimes"},
        {"span", "a.arc", "d", "--volume-size", "-1"},
        {"attach", "a", "b"},
        {"install", "--assume-yes", "--assume-no"},
        {"install", "extra"},
        {"uninstall"},
    };
    for (const auto &arguments : wrong) {
        // A fresh string for each case, so the usage text of an earlier one cannot satisfy the
        // search below.
        std::string err;
        // The first case has no arguments[0], hence the test for an empty list before the label is
        // built.
        EXPECT_EQ(Tillsetup(arguments, nullptr, &err), 2) << (arguments.empty() ? "" : arguments[0]);
        EXPECT_NE(err.find("usage: tillsetup"), std::string::npos);
    }
}

TEST(CommandLine, ListsAndReportsErrors)
{
    Workspace ws;
    // 1704164645 seconds after the epoch is 2024-01-02 03:04:05 UTC, the time the listing must
    // show.
    WriteFile(ws.path("src/a.txt"), "alpha", 1704164645);
    WriteFile(ws.path("src/b.txt"), "");
    ASSERT_EQ(Tillsetup({"pack", ws.path("a.arc"), "--group", "7", "--file-version", "1.2", "--base", ws.path("src"),
                         "a.txt", "b.txt"}),
              0);
    std::string out, err;
    ASSERT_EQ(Tillsetup({"list", ws.path("a.arc")}, &out), 0);
    // The 5 is the length of "alpha"; 7 and 1.2 are the values given to --group and --file-version
    // when packing.
    EXPECT_EQ(out.substr(0, out.find('\n')), "a.txt\t5\t13\t7\t1.2\t2024-01-02 03:04:05");
    // Two line ends for two files: the empty b.txt gets its own line, and there is no heading or
    // total.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2);

    EXPECT_EQ(Tillsetup({"list", ws.path("missing.arc")}, nullptr, &err), 1);
    EXPECT_EQ(err, "Cannot open the compressed file " + ws.path("missing.arc") + ": No such file or directory\n");
    EXPECT_EQ(Tillsetup({"extract", ws.path("a.arc"), ws.path("out"), "c.txt"}, nullptr, &err), 1);
    // err still held the previous message before this call, so the exact match also needs the
    // helper to replace the text rather than append to it.
    EXPECT_EQ(err, "The file <c.txt> was not found in the archive <" + ws.path("a.arc") + ">\n");
}

// The program itself: exit status and streams of a refused archive.
TEST(CommandLine, TheProgramRefusesAnArchiveInflatingPastItsSize)
{
    Workspace ws;
    WriteFile(ws.path("src/x"), std::string(1000, 'x'));
    ASSERT_EQ(Tillsetup({"pack", ws.path("a.arc"), "--base", ws.path("src"), "x"}), 0);
    std::string bytes = ReadFile(ws.path("a.arc"));
    // The header is read, changed in one field and written back at the same offset. The packed
    // data still inflates to 1000 bytes while the header now claims 10, so the contradiction shows
    // only when the data is inflated.
    TFileHeader header = HeaderAt(bytes, 5);
    header.UncompressedSize = 10;
    PutHeader(bytes, 5, header);
    WriteFile(ws.path("a.arc"), bytes);

    QProcess process;
    process.start(TILLSETUP_PROGRAM, {"extract", QString::fromStdString(ws.path("a.arc")),
                                      QString::fromStdString(ws.path("out"))});
    // The exit code and the error stream are read after the process has ended; the limit of ten
    // seconds turns a hang into a failure.
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(process.readAllStandardError().toStdString(),
              "The decompressed file's size does not match with the actual size of the file.  The file is x\n");
    EXPECT_TRUE(Snapshot(ws.path("out")).empty());
}

// A self-extracting setup installs from the archive it carries, copies only
// its own program as the uninstaller, and that uninstaller removes the install.
TEST(CommandLine, ASelfExtractingSetupInstallsAndItsCopyUninstalls)
{
    Workspace ws;
    WriteFile(ws.path("src/tillhost"), "#!/bin/sh\nprintf '%s|' \"$TILLHOST_ROOT\" \"$@\"\n");
    WriteFile(ws.path("src/Korvel_readme.txt"), "readme");
    // --group applies to a whole pack call, so two files of different groups take two calls, the
    // second with --update to add to the existing archive.
    ASSERT_EQ(Tillsetup({"pack", ws.path("a.arc"), "--group", "1", "--base", ws.path("src"), "tillhost"}), 0);
    ASSERT_EQ(Tillsetup({"pack", ws.path("a.arc"), "--update", "--group", "3", "--base", ws.path("src"),
                         "Korvel_readme.txt"}),
              0);
    ASSERT_EQ(Tillsetup({"attach", TILLSETUP_PROGRAM, ws.path("a.arc"), ws.path("setup-full")}), 0);

    const auto runProgram = [&](const std::string &program, const QStringList &arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With HOME inside the workspace and the XDG variables removed, per-user files such as the
        // desktop entry land under the test's home and not in that of whoever runs the tests.
        environment.insert("HOME", QString::fromStdString(ws.path("home")));
        environment.remove("XDG_DATA_HOME");
        environment.remove("XDG_CONFIG_HOME");
        // Removed so that the root printed by the installed program must come from the
        // installation, not from the environment of the test.
        environment.remove("TILLHOST_ROOT");
        process.setProcessEnvironment(environment);
        process.start(QString::fromStdString(program), arguments);
        // EXPECT rather than ASSERT, because the lambda returns a value and a fatal assertion can
        // be used only in functions returning void.
        EXPECT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput().toStdString();
    };
    // The space and the double quotes in the root check that the path survives being stored by the
    // install and handed to the installed program.
    const std::string prefix = ws.path("p"), root = ws.path("r \"1\"");
    runProgram(ws.path("setup-full"), {"install", "--prefix", QString::fromStdString(prefix), "--root",
                                       QString::fromStdString(root), "--assume-no"});
    EXPECT_EQ(runProgram(prefix + "/bin/tillhost", {"x"}), root + "|x|");
    EXPECT_EQ(ReadFile(prefix + "/lib/tillhost/tillsetup"), ReadFile(TILLSETUP_PROGRAM));
    EXPECT_EQ(ReadFile(root + "/Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA/Korvel_readme.txt"), "readme");

    // The uninstaller runs from inside the prefix it has to remove, its own file included.
    runProgram(prefix + "/lib/tillhost/tillsetup", {"uninstall", "--prefix", QString::fromStdString(prefix)});
    EXPECT_FALSE(fs::exists(prefix));
    EXPECT_FALSE(fs::exists(ws.path("home/.local/share/applications/tillhost.desktop")));
    // Data under the root outlives the uninstall; what goes is the prefix and the desktop entry.
    EXPECT_EQ(ReadFile(root + "/Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA/Korvel_readme.txt"), "readme");
}

// The program runs owner-only, but the files it extracts and the archives and
// volumes it writes, and the folders it makes for them, get the mode the
// caller's umask gives, read before it set its own.
TEST(CommandLine, ExtractedFilesAndArchivesFollowTheCallersUmask)
{
    Workspace ws;
    // Noise hardly compresses, so 9000 bytes exceed one volume of 8192 and the span below yields
    // files.1 and files.2.
    WriteFile(ws.path("src/x"), NoiseBytes(9000, 3));
    for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(002), mode_t(077)}) {
        SCOPED_TRACE(mask);
        // The tag is the mask in decimal, so 022 gives "18" and each mask works in folders of its
        // own.
        const std::string tag = std::to_string(mask);
        const auto tillsetup = [&](const QStringList &arguments) {
            QProcess process;
            // The modifier runs in the child between fork and exec, which leaves the umask of the
            // test process alone.
            process.setChildProcessModifier([mask] { ::umask(mask); });
            process.start(TILLSETUP_PROGRAM, arguments);
            EXPECT_TRUE(process.waitForFinished(20000));
            EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        };
        const QString archive = QString::fromStdString(ws.path("p" + tag + "/a.arc"));
        tillsetup({"pack", archive, "--base", QString::fromStdString(ws.path("src")), "x"});
        tillsetup({"span", archive, QString::fromStdString(ws.path("d" + tag)), "--volume-size", "8192"});
        tillsetup({"extract", archive, QString::fromStdString(ws.path("out" + tag + "/in"))});
        // For the mask 027 this gives 0640 for files and 0750 for folders.
        const unsigned expected = 0666 & ~mask, folders = 0777 & ~mask;
        EXPECT_EQ(ModeOf(ws.path("p" + tag + "/a.arc")), expected);
        EXPECT_EQ(ModeOf(ws.path("d" + tag + "/files.1")), expected);
        EXPECT_EQ(ModeOf(ws.path("d" + tag + "/files.2")), expected);
        EXPECT_EQ(ModeOf(ws.path("out" + tag + "/in/x")), expected);
        for (const char *made : {"p", "d", "out", "out/in"}) {
            std::string path = made;
            // The tag goes behind the first path component: with "18", "out" becomes "out18" and
            // "out/in" becomes "out18/in".
            path.insert(path.find('/') == std::string::npos ? path.size() : path.find('/'), tag);
            EXPECT_EQ(ModeOf(ws.path(path)), folders) << path;
        }
    }
}

// A name that goes into the archive or is asked for from it must be one the
// archive's 8-bit names hold: another is refused, saying why, before anything
// is written; a name Windows-1252 holds works.
TEST(CommandLine, NamesOutsideWindows1252AreRefusedSayingWhy)
{
    Workspace ws;
    const std::string euro = "\xE2\x82\xAC.txt", outside = "\xC7\x85.txt";   // U+20AC is in Windows-1252, U+01C5 is not
    WriteFile(ws.path("src/" + euro), "euro");
    WriteFile(ws.path("src/" + outside), "outside");
    ASSERT_EQ(Tillsetup({"pack", ws.path("a.arc"), "--base", ws.path("src"), euro}), 0);
    ASSERT_EQ(Tillsetup({"extract", ws.path("a.arc"), ws.path("out")}), 0);
    EXPECT_EQ(ReadFile(ws.path("out/" + euro)), "euro");

    const auto why = [](const std::string &name) {
        return "The name " + name +
               " holds characters outside Windows-1252: the install archive keeps names as 8-bit Windows-1252 text\n";
    };
    const struct {
        const char *what;
        std::vector<std::string> arguments;
    } cases[] = {
        {"a file to pack", {"pack", ws.path("b.arc"), "--base", ws.path("src"), outside}},
        {"a name to extract", {"extract", ws.path("a.arc"), ws.path("out2"), outside}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::string err;
        EXPECT_EQ(Tillsetup(c.arguments, nullptr, &err), 1);
        EXPECT_EQ(err, why(outside));
    }
    // The whole workspace is compared, so a b.arc or an out2 file left by a refused command would
    // show up as an extra entry.
    std::map<std::string, std::string> expected = {{"a.arc", ReadFile(ws.path("a.arc"))},
                                                   {"out/" + euro, "euro"},
                                                   {"src/" + euro, "euro"},
                                                   {"src/" + outside, "outside"}};
    EXPECT_EQ(Snapshot(ws.path()), expected);
}

// The archive's own path, the folder files are packed from and the folders
// extracted or spanned into are the host's: any letters, none converted.
TEST(CommandLine, ArchivesAndFoldersMayLieInFoldersOfAnyScript)
{
    for (const std::string word : {"\xD0\x97\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83\xD0\xB7\xD0\xBA\xD0\xB8",   // Загрузки
                                   "\xE6\xA0\xB9"}) {                                                    // 根
        SCOPED_TRACE(word);
        Workspace ws;
        const std::string folder = ws.path("dl " + word);
        WriteFile(folder + "/src " + word + "/small.txt", "small");
        // 20000 bytes of noise need at least three volumes of 8192, so extracting big.bin from
        // files.1 must find the following volumes in the same folder.
        WriteFile(folder + "/src " + word + "/big.bin", NoiseBytes(20000, 5));
        const std::string archive = folder + "/setup " + word + ".arc";
        ASSERT_EQ(Tillsetup({"pack", archive, "--base", folder + "/src " + word, "small.txt", "big.bin"}), 0);
        std::string out, err;
        ASSERT_EQ(Tillsetup({"list", archive}, &out, &err), 0) << err;
        EXPECT_EQ(out.substr(0, out.find('\t')), "small.txt");
        const std::string target = ws.path(word + "/out " + word);
        ASSERT_EQ(Tillsetup({"extract", archive, target}, nullptr, &err), 0) << err;
        EXPECT_EQ(Snapshot(target), Snapshot(folder + "/src " + word));
        ASSERT_EQ(Tillsetup({"span", archive, folder + "/disks " + word, "--volume-size", "8192"}, nullptr, &err), 0)
            << err;
        // A second target folder, so the big.bin from the first extraction cannot pass for this
        // one.
        ASSERT_EQ(Tillsetup({"extract", folder + "/disks " + word + "/files.1", target + "2", "big.bin"}, nullptr, &err),
                  0)
            << err;
        EXPECT_EQ(ReadFile(target + "2/big.bin"), ReadFile(folder + "/src " + word + "/big.bin"));
    }
}
