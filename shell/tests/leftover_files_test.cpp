#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/global_values.h"
#include "framework/data_paths.h"
#include "platform/core/paths.h"
#include "shell/owner_only_leftovers.h"
#include "shell/quit_on_signal.h"
#include "shell/startup.h"
#include "testsupport/ended_process.h"
#include "testsupport/temp_root.h"

namespace {

namespace fs = std::filesystem;

// The host path of a file in the data directory.
std::string inData(const std::string &Name) { return plat::hostPath(plat::IncludeTrailingBackslash(DataFolder()) + Name); }

// The temporary files that tillhost's own owner-only writes left, killed
// before their rename, go from each folder those writes use, when their
// process is gone: those of a running process stay, and so does every file
// that is not such a write's (a shop's "notes.tmp999998", a spreadsheet's
// temporary in a shop's folder, a dated name), what lies below those folders,
// what a link leads to, a FIFO and a folder.
TEST(LeftoverFiles, OwnerOnlyWriteTemporariesOfEndedProcessesGoInEveryFolder)
{
    testsupport::TempRoot root;
    QTemporaryDir outside;
    shell::PrepareDataFolders();
    const pid_t gone = testsupport::EndedProcessId();
    const std::string goneTmp = ".tmp" + std::to_string(gone), liveTmp = ".tmp" + std::to_string(::getpid());
    const std::string settings = root.host("Program Files/Borland/Common Files/BDE/ipsa624.cgr");
    const std::string programData = inData("Program Data"), exports = inData("Program Exports"),
                      textBackup = inData("TextBkup"), shop = root.host("Shop"), old = inData("Old");
    const std::string elsewhere = outside.path().toStdString();
    for (const std::string &dir : {root.host("Windows"), exports, textBackup, shop, old})
        fs::create_directories(dir);
    // A program table and a report table whose text backups lie beside the shop's own exports.
    std::ofstream(programData + "/Default.tEcrPrgSam5100PLU.DB") << "table";
    std::ofstream(programData + "/Caf\u00e9.tEcrPrgSam5100PLU.DB") << "table";
    std::ofstream(inData("Sam5100Plu.DB")) << "table";
    enum Kind { File, Folder, Fifo, Link };
    const struct {
        std::string path;
        bool goes;
        Kind kind = File;
    } files[] = {
        {root.host("CommError.txt" + goneTmp), true},
        {root.host("CommError.txt" + liveTmp), false},
        {root.host("notes.tmp999998"), false},
        {root.host("prices.tmp20241214"), false},
        {root.host("Windows/Registry.ini" + goneTmp), true},
        {root.host("Windows/DbAliases.ini" + goneTmp), true},
        {root.host("Windows/Registry.ini" + liveTmp), false},
        {root.host("Windows/win.ini" + goneTmp), false},
        {settings + goneTmp, true},
        {settings + liveTmp, false},
        {inData("calendar.txt" + goneTmp), true},
        {inData("colors.txt" + goneTmp), true},
        {inData("AUTOSETS.TXT" + goneTmp), true},
        {inData("APRO.LOG" + goneTmp), true},
        {inData("APRO.TRC" + goneTmp), true},
        {inData("History.txt" + goneTmp), true},
        {inData("tillhostWORKFILE3.ECR" + goneTmp), true},
        {inData("tillhostWORKFILE12.ECR" + liveTmp), false},
        {inData("tillhostWORKFILE.ECR" + goneTmp), false},
        {inData("tillhostWORKFILE3.ECR.bak" + goneTmp), false},
        {inData("AllPolls.DB" + goneTmp), false},
        {inData("notes.tmp999998"), false},
        {inData("prices.tmp20241214"), false},
        {inData("calendar.txt.tmp"), false},
        {inData("calendar.txt.tmp" + std::to_string(gone) + "x"), false},
        {exports + "/Default.tEcrPrgSam5100PLU.txt" + goneTmp, true},
        {exports + "/Default.tEcrPrgSam5100PLU.mem" + goneTmp, true},
        {exports + "/Default.tEcrPrgSam5100PLU.txt" + liveTmp, false},
        {exports + "/caf\u00c9.tEcrPrgSam5100PLU.txt" + goneTmp, true},   // a program set named in the shop's letters
        {exports + "/export.txt" + goneTmp, false},
        {exports + "/SamPLU.csv" + goneTmp, false},
        {textBackup + "/Sam5100Plu.mem" + goneTmp, true},
        {textBackup + "/Default.tEcrPrgSam5100PLU.mem" + goneTmp, false},   // no table of the data directory
        {shop + "/price list.xls.tmp4711", false},
        {shop + "/notes.tmp999998", false},
        {shop + "/CommError.txt" + goneTmp, false},
        {old + "/calendar.txt" + goneTmp, false},
        {elsewhere + "/calendar.txt" + goneTmp, false},
        {inData("APRO.LOG.tmp" + std::to_string(testsupport::EndedProcessId())), false, Fifo},
        {inData("History.txt.tmp" + std::to_string(testsupport::EndedProcessId())), false, Folder},
        {inData("colors.txt.tmp" + std::to_string(testsupport::EndedProcessId())), false, Link},
    };
    fs::create_directory_symlink(elsewhere, inData("linked"));
    for (const auto &f : files) {
        switch (f.kind) {
        case File: std::ofstream(f.path) << "half written"; break;
        case Folder: fs::create_directory(f.path); break;
        case Fifo: ASSERT_EQ(::mkfifo(f.path.c_str(), 0600), 0) << f.path; break;
        case Link: fs::create_symlink(elsewhere + "/calendar.txt" + goneTmp, f.path); break;
        }
    }

    shell::RemoveLeftOverFiles();
    for (const auto &f : files)
        EXPECT_EQ(fs::exists(fs::symlink_status(f.path)), !f.goes) << f.path;
    CloseProgDatabase();
}

// A termination signal stops the sweep at once, before the event loop has
// processed it: here it came before the sweep, and every leftover stays.
TEST(LeftoverFilesDeathTest, ATerminationSignalStopsTheSweep)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempRoot root;
    shell::PrepareDataFolders();
    const std::string leftovers[] = {root.host("CommError.txt.tmp" + std::to_string(testsupport::EndedProcessId())),
                                     inData("calendar.txt.tmp" + std::to_string(testsupport::EndedProcessId()))};
    for (const std::string &leftover : leftovers)
        std::ofstream(leftover) << "half written";
    EXPECT_EXIT(
        {
            shell::QuitOnTerminationSignals();
            ::raise(SIGTERM);
            shell::RemoveLeftOverFiles();
            bool kept = true;
            for (const std::string &leftover : leftovers)
                kept = kept && fs::exists(leftover);
            std::exit(shell::TerminationRequested() && kept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Without a signal they go.
    shell::RemoveLeftOverFiles();
    for (const std::string &leftover : leftovers)
        EXPECT_FALSE(fs::exists(leftover)) << leftover;
    CloseProgDatabase();
}

} // namespace
