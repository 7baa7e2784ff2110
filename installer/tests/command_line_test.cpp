#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "installer/tests/archive_fixture.h"

using namespace installer::test;
namespace fs = std::filesystem;

TEST(CommandLine, UsageErrorsExitWithTwo)
{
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
        std::string err;
        EXPECT_EQ(Tillsetup(arguments, nullptr, &err), 2) << (arguments.empty() ? "" : arguments[0]);
        EXPECT_NE(err.find("usage: tillsetup"), std::string::npos);
    }
}

TEST(CommandLine, ListsAndReportsErrors)
{
    Workspace ws;
    WriteFile(ws.path("src/a.txt"), "alpha", 1704164645);
    WriteFile(ws.path("src/b.txt"), "");
    ASSERT_EQ(Tillsetup({"pack", ws.path("a.arc"), "--group", "7", "--file-version", "1.2", "--base", ws.path("src"),
                         "a.txt", "b.txt"}),
              0);
    std::string out, err;
    ASSERT_EQ(Tillsetup({"list", ws.path("a.arc")}, &out), 0);
    EXPECT_EQ(out.substr(0, out.find('\n')), "a.txt\t5\t13\t7\t1.2\t2024-01-02 03:04:05");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2);

    EXPECT_EQ(Tillsetup({"list", ws.path("missing.arc")}, nullptr, &err), 1);
    EXPECT_EQ(err, "Cannot open the compressed file " + ws.path("missing.arc") + "\n");
    EXPECT_EQ(Tillsetup({"extract", ws.path("a.arc"), ws.path("out"), "c.txt"}, nullptr, &err), 1);
    EXPECT_EQ(err, "The file <c.txt> was not found in the archive <" + ws.path("a.arc") + ">\n");
}

// The program itself: exit status and streams of a refused archive.
TEST(CommandLine, TheProgramRefusesAnArchiveInflatingPastItsSize)
{
    Workspace ws;
    WriteFile(ws.path("src/x"), std::string(1000, 'x'));
    ASSERT_EQ(Tillsetup({"pack", ws.path("a.arc"), "--base", ws.path("src"), "x"}), 0);
    std::string bytes = ReadFile(ws.path("a.arc"));
    TFileHeader header = HeaderAt(bytes, 5);
    header.UncompressedSize = 10;
    PutHeader(bytes, 5, header);
    WriteFile(ws.path("a.arc"), bytes);

    QProcess process;
    process.start(TILLSETUP_PROGRAM, {"extract", QString::fromStdString(ws.path("a.arc")),
                                      QString::fromStdString(ws.path("out"))});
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
    ASSERT_EQ(Tillsetup({"pack", ws.path("a.arc"), "--group", "1", "--base", ws.path("src"), "tillhost"}), 0);
    ASSERT_EQ(Tillsetup({"pack", ws.path("a.arc"), "--update", "--group", "3", "--base", ws.path("src"),
                         "Korvel_readme.txt"}),
              0);
    ASSERT_EQ(Tillsetup({"attach", TILLSETUP_PROGRAM, ws.path("a.arc"), ws.path("setup-full")}), 0);

    const auto runProgram = [&](const std::string &program, const QStringList &arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", QString::fromStdString(ws.path("home")));
        environment.remove("XDG_DATA_HOME");
        environment.remove("XDG_CONFIG_HOME");
        environment.remove("TILLHOST_ROOT");
        process.setProcessEnvironment(environment);
        process.start(QString::fromStdString(program), arguments);
        EXPECT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput().toStdString();
    };
    const std::string prefix = ws.path("p"), root = ws.path("r \"1\"");
    runProgram(ws.path("setup-full"), {"install", "--prefix", QString::fromStdString(prefix), "--root",
                                       QString::fromStdString(root), "--assume-no"});
    EXPECT_EQ(runProgram(prefix + "/bin/tillhost", {"x"}), root + "|x|");
    EXPECT_EQ(ReadFile(prefix + "/lib/tillhost/tillsetup"), ReadFile(TILLSETUP_PROGRAM));
    EXPECT_EQ(ReadFile(root + "/Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA/Korvel_readme.txt"), "readme");

    runProgram(prefix + "/lib/tillhost/tillsetup", {"uninstall", "--prefix", QString::fromStdString(prefix)});
    EXPECT_FALSE(fs::exists(prefix));
    EXPECT_FALSE(fs::exists(ws.path("home/.local/share/applications/tillhost.desktop")));
    EXPECT_EQ(ReadFile(root + "/Program Files/MERLOW SYSTEMS/Korvel_SAMSUNG_DATA/Korvel_readme.txt"), "readme");
}
