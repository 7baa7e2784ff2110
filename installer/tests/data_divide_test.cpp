/*
 * Runs TDataDivider::BDE, which splits one shared data folder into a folder per register maker,
 * against an old installation built under a temporary root. A test sets the dialog answers first,
 * runs a divider, then compares its outcome, the resulting file trees and the recorded messages.
 * The division prepares its files in a staging folder under the new root and then commits them by
 * moving them into place and deleting the sources. A failure before the commit must leave the old
 * data as it was and no staging folder; an interrupted commit leaves the staging folder, from
 * which the next run finishes.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "installer/data_divide.h"
#include "installer/tests/old_installation.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

using oldinstall::kOldFolder;
using Outcome = TDataDivider::Outcome;

namespace {

// The new root expected for an old folder on drive C:, and the parent of the maker, backup and
// staging folders.
constexpr const char *kRoot = "C:\\Program Files\\MERLOW SYSTEMS";

// The tree the division leaves under the new root when every backup is accepted.
const std::vector<std::string> kDividedTree = {
    "Korvel_BACKUP/Korvel_DATA_BACKUP/AllPolls.DB",
    "Korvel_BACKUP/Korvel_DATA_BACKUP/CRS1.tEcrPrgSam5100PLU.db",
    "Korvel_BACKUP/Korvel_DATA_BACKUP/CommLog.DB",
    "Korvel_BACKUP/Korvel_DATA_BACKUP/Default.tEcrPrgSam5100Cashier.db",
    "Korvel_BACKUP/Korvel_DATA_BACKUP/History.txt",
    "Korvel_BACKUP/Korvel_DATA_BACKUP/Machine.DB",
    "Korvel_BACKUP/Korvel_DATA_BACKUP/QBNAMES.DB",
    "Korvel_BACKUP/Korvel_DATA_BACKUP/calendar.txt",
    "Korvel_BACKUP/Korvel_DATA_BACKUP/tEcrRptCrs3000Fncl.DB",
    "Korvel_BACKUP/Korvel_DATA_BACKUP/tEcrRptSam5100Financial.DB",
    "Korvel_BACKUP/Korvel_DATA_BACKUP/tEcrRptTecMa1650Dept.DB",
    "Korvel_BACKUP/Korvel_EXPORTS_BACKUP/CrsPLU.csv",
    "Korvel_BACKUP/Korvel_EXPORTS_BACKUP/SamPLU.csv",
    "Korvel_BACKUP/Korvel_EXPORTS_BACKUP/export.txt",
    "Korvel_BACKUP/Korvel_REPORT_BACKUP/tEcrRptSam5100Financial.DB",
    "Korvel_CRS_DATA/AllPolls.DB",
    "Korvel_CRS_DATA/CommLog.DB",
    "Korvel_CRS_DATA/History.txt",
    "Korvel_CRS_DATA/Machine.DB",
    "Korvel_CRS_DATA/Program Exports/CrsPLU.csv",
    "Korvel_CRS_DATA/Program Exports/export.txt",
    "Korvel_CRS_DATA/calendar.txt",
    "Korvel_CRS_DATA/tEcrRptCrs3000Fncl.DB",
    "Korvel_QB_DATA/QBNAMES.DB",
    "Korvel_SAMSUNG_DATA/AllPolls.DB",
    "Korvel_SAMSUNG_DATA/CommLog.DB",
    "Korvel_SAMSUNG_DATA/History.txt",
    "Korvel_SAMSUNG_DATA/Machine.DB",
    "Korvel_SAMSUNG_DATA/Program Data/CRS1.tEcrPrgSam5100PLU.db",
    "Korvel_SAMSUNG_DATA/Program Data/Default.tEcrPrgSam5100Cashier.db",
    "Korvel_SAMSUNG_DATA/Program Exports/SamPLU.csv",
    "Korvel_SAMSUNG_DATA/Program Exports/export.txt",
    "Korvel_SAMSUNG_DATA/calendar.txt",
    "Korvel_SAMSUNG_DATA/tEcrRptSam5100Financial.DB",
    // SHARP holds nothing of its own, but the exports are divided after that was found.
    "Korvel_SHARP_DATA/Program Exports/export.txt",
    "Korvel_TEC_DATA/AllPolls.DB",
    "Korvel_TEC_DATA/CommLog.DB",
    "Korvel_TEC_DATA/History.txt",
    "Korvel_TEC_DATA/Machine.DB",
    "Korvel_TEC_DATA/Program Exports/export.txt",
    "Korvel_TEC_DATA/calendar.txt",
    "Korvel_TEC_DATA/tEcrRptTecMa1650Dept.DB",
};

// Gives each test its own temporary root, a recorder that answers the dialogs, and a complete old
// installation. The members are constructed before SetUp runs, so the drive paths made there
// already lie under the temporary root.
struct Division : ::testing::Test {
    testsupport::TempRoot root;
    testsupport::RecordingDialogs dialogs;

    void SetUp() override
    {
        plat::ForceDirectories(kRoot, 0700);
        oldinstall::build();
    }

    // Everything the old installation holds, as bytes.
    std::map<std::string, std::string> oldFiles() const
    {
        auto files = oldinstall::snapshot(kOldFolder);
        // The exports lie outside the old folder. Their keys get a prefix so that a file of the
        // same name in both places keeps two entries.
        for (const auto &[path, hash] : oldinstall::snapshot("C:\\Merlow Exports")) files["exports/" + path] = hash;
        return files;
    }
    // kDivideStaging is appended without a separator. While this folder exists after a run, a
    // commit is still unfinished.
    bool stagingLeft() const { return plat::DirectoryExists(std::string(kRoot) + kDivideStaging); }
};

TEST(DivisionNames, ProgramAndReportTablesGoToTheMakerOfTheirClass)
{
    struct Case {
        const char *name;
        const char *maker;
    };
    // The class in a table name outweighs the text before it: SHARPSHOP.TECRRPTCRS3000FNCL.DB
    // belongs to CRS, not to SHARP. TECRPRGFOO.DB has no maker in its class and still yields TEC,
    // the letters it begins with.
    const Case cases[] = {
        {"CRS1.TECRPRGSAM5100PLU.DB", "SAMSUNG"},     {"DEFAULT.TECRPRGSAM5100CASHIER.DB", "SAMSUNG"},
        {"SHARPSHOP.TECRRPTCRS3000FNCL.DB", "CRS"},   {"TECRPRGTECMA1650PLU.DB", "TEC"},
        {"CRSLIST.TXT", "CRS"},                       {"SAMPLU.CSV", "SAMSUNG"},
        {"QBNAMES.DB", "QB"},                         {"KORVEL_QB_README.TXT", "QB"},
        {"ALLPOLLS.DB", ""},                          {"MACHINE.DB", ""},
        {"TECRPRGFOO.DB", "TEC"},
    };
    for (const Case &c : cases) EXPECT_EQ(TDataDivider::MakerOf(c.name, true), c.maker) << c.name;
    // QBNAMES.DB yields QB only when the second argument is true, as in the cases above.
    EXPECT_EQ(TDataDivider::MakerOf("QBNAMES.DB", false), "");
}

TEST_F(Division, DividesTheOldFolderIntoOneFolderPerMaker)
{
    // Answers are used up in the order in which the questions come, so these three lines must
    // follow the order of the division.
    dialogs.answer(plat::mrYes);   // data backup
    dialogs.answer(plat::mrYes);   // report backup
    dialogs.answer(plat::mrYes);   // exports backup
    TDataDivider divider;
    ASSERT_EQ(divider.BDE(), Outcome::Divided) << ::testing::PrintToString(dialogs.messages());
    EXPECT_EQ(divider.NewRoot(), kRoot);

    EXPECT_EQ(oldinstall::tree(kRoot), kDividedTree);
    // AllPolls.DB is not merely copied: each maker's copy keeps just the polls of its own classes,
    // here two for SAMSUNG and one each for CRS and TEC.
    EXPECT_EQ(oldinstall::pollClasses(std::string(kRoot) + "\\Korvel_SAMSUNG_DATA\\AllPolls.DB"),
              (std::vector<std::string>{"tEcrSam5100", "tEcrSam5100"}));
    EXPECT_EQ(oldinstall::pollClasses(std::string(kRoot) + "\\Korvel_CRS_DATA\\AllPolls.DB"),
              (std::vector<std::string>{"tEcrCrs3000"}));
    EXPECT_EQ(oldinstall::pollClasses(std::string(kRoot) + "\\Korvel_TEC_DATA\\AllPolls.DB"),
              (std::vector<std::string>{"tEcrTecMa1650"}));
    EXPECT_EQ(oldinstall::readText(std::string(kRoot) + "\\Korvel_TEC_DATA\\History.txt"), "3\r\n2\r\n45\r\n");

    // What the old installation kept: the text backups, nothing else.
    EXPECT_EQ(oldinstall::tree(kOldFolder), std::vector<std::string>{"TextBkup/plu.txt"});
    // Once its files are divided, the old exports folder is removed as well.
    EXPECT_FALSE(plat::DirectoryExists("C:\\Merlow Exports"));
    EXPECT_FALSE(stagingLeft());

    // A fatal check, since the lines below index the recorded calls.
    ASSERT_GE(dialogs.calls().size(), 3u);
    // The folders by their host paths.
    EXPECT_EQ(dialogs.calls()[0].text,
              "Would you like to create a backup of the 11 data files contained in " + plat::ShownPath(kOldFolder) +
                  "?  The backup files will be stored in " +
                  plat::ShownPath("C:\\Program Files\\MERLOW SYSTEMS\\Korvel_BACKUP\\Korvel_DATA_BACKUP") + ".");
    EXPECT_EQ(dialogs.calls()[0].buttons, unsigned(plat::mbYesNo));

    // A second run finds nothing left to divide.
    const auto before = oldinstall::snapshot("C:\\");
    // Forgets the questions of the first run, so the check for no calls covers the second run
    // alone.
    dialogs.clear();
    // The second run still reports Divided, not NotNeeded, although it asks nothing and changes no
    // file.
    ASSERT_EQ(TDataDivider().BDE(), Outcome::Divided) << ::testing::PrintToString(dialogs.messages());
    EXPECT_EQ(oldinstall::snapshot("C:\\"), before);
    EXPECT_TRUE(dialogs.calls().empty()) << ::testing::PrintToString(dialogs.messages());
}

TEST_F(Division, ReplacingAsksOnceWithYesToAllAndKeepsTheReplacedFiles)
{
    const std::string sam = std::string(kRoot) + "\\Korvel_SAMSUNG_DATA";
    // Two files already stand where the division wants to put its own, which would mean two
    // questions; the single "yes to all" has to cover both.
    oldinstall::writeText(sam + "\\Program Data\\Default.tEcrPrgSam5100Cashier.db", "older cashier");
    oldinstall::writeText(sam + "\\tEcrRptSam5100Financial.DB", "older financial");
    // The division has no file of this name to place, so it must come through untouched.
    oldinstall::writeText(std::string(kRoot) + "\\Korvel_CRS_DATA\\CRS notes.txt", "mine");
    dialogs.answer(plat::mrNo);          // data backup
    dialogs.answer(plat::mrNo);          // report backup
    dialogs.answer(plat::mrYesToAll);    // the first replacement
    dialogs.answer(plat::mrNo);          // exports backup
    ASSERT_EQ(TDataDivider().BDE(), Outcome::Divided);

    size_t questions = 0;
    for (const auto &call : dialogs.calls())
        if (call.text.find("Are you sure you want to replace the file?") != std::string::npos) {
            ++questions;
            EXPECT_EQ(call.buttons, unsigned(plat::mbYes | plat::mbNo | plat::mbYesToAll));
            // The question names the file in upper case, though on disk it has mixed case. It is
            // the first of the two collisions; the second raises no question.
            EXPECT_EQ(call.text, sam + " already contains a file named: DEFAULT.TECRPRGSAM5100CASHIER.DB.  Are you "
                                       "sure you want to replace the file?");
        }
    EXPECT_EQ(questions, 1u);
    // Replaced files are kept under the maker folder and subfolder they came from, so equal names
    // from different makers stay apart.
    const std::string replaced = std::string(kRoot) + "\\Korvel_BACKUP\\Korvel_REPLACED_BACKUP\\Korvel_SAMSUNG_DATA";
    EXPECT_EQ(oldinstall::readText(replaced + "\\Program Data\\Default.tEcrPrgSam5100Cashier.db"), "older cashier");
    EXPECT_EQ(oldinstall::readText(replaced + "\\tEcrRptSam5100Financial.DB"), "older financial");
    EXPECT_EQ(oldinstall::readText(std::string(kRoot) + "\\Korvel_CRS_DATA\\CRS notes.txt"), "mine");
    EXPECT_FALSE(plat::FileExists(std::string(kOldFolder) + "\\Default.tEcrPrgSam5100Cashier.db"));
    // Without a backup, "\Backup" keeps its files.
    EXPECT_TRUE(plat::FileExists(std::string(kOldFolder) + "\\Backup\\tEcrRptSam5100Financial.DB"));
}

TEST_F(Division, ADeclinedReplacementKeepsBothFilesAndTheCommonSource)
{
    const std::string crs = std::string(kRoot) + "\\Korvel_CRS_DATA";
    // One collision for a common file that several makers receive and one for a report that
    // belongs to CRS alone, since the two decide differently whether a source may go.
    oldinstall::writeText(crs + "\\Machine.DB", "crs machines");
    oldinstall::writeText(crs + "\\tEcrRptCrs3000Fncl.DB", "crs report");
    // chmod and stat need the host's path, not the drive path.
    const std::string machines = plat::hostPath(std::string(kOldFolder) + "\\Machine.DB");
    ::chmod(machines.c_str(), 0444);
    // Every question gets a no, the backups as well as the replacements.
    dialogs.defaultResult = plat::mrNo;
    ASSERT_EQ(TDataDivider().BDE(), Outcome::Divided);
    struct stat st {};
    ASSERT_EQ(::stat(machines.c_str(), &st), 0);
    // 0444 with the owner's write bit 0200 added is 0644; group and others gain nothing.
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "a read-only file gets its owner's write bit";
    EXPECT_EQ(oldinstall::readText(crs + "\\Machine.DB"), "crs machines");
    EXPECT_EQ(oldinstall::readText(crs + "\\tEcrRptCrs3000Fncl.DB"), "crs report");
    // The other makers took the common file, but CRS declined it: the source stays.
    EXPECT_TRUE(plat::FileExists(std::string(kOldFolder) + "\\Machine.DB"));
    EXPECT_TRUE(plat::FileExists(std::string(kRoot) + "\\Korvel_TEC_DATA\\Machine.DB"));
    // CRS was the sole taker of this report and declined it, so deleting the source would lose the
    // data.
    EXPECT_TRUE(plat::FileExists(std::string(kOldFolder) + "\\tEcrRptCrs3000Fncl.DB"));
}

TEST_F(Division, PollsOfNoMakerAndCommonFilesOnlyKeepTheirSources)
{
    // A folder of common files only: every maker folder is dropped and nothing is deleted.
    testsupport::TempRoot other;
    // The second temporary root takes the place of the fixture's, so the new root, the alias and
    // the files have to be set up again, without the full old installation.
    plat::ForceDirectories(kRoot, 0700);
    // This alias is how the division finds the old folder; without it the run would end as
    // NotNeeded.
    db::AddStandardAlias("KORVEL DATA", kOldFolder);
    oldinstall::makeTable(std::string(kOldFolder) + "\\Machine.DB");
    oldinstall::writeText(std::string(kOldFolder) + "\\calendar.txt", "calendar");
    ASSERT_EQ(TDataDivider().BDE(), Outcome::Divided);
    EXPECT_EQ(oldinstall::tree(kOldFolder), (std::vector<std::string>{"Machine.DB", "calendar.txt"}));
    EXPECT_EQ(oldinstall::tree(kRoot), std::vector<std::string>{});
    // The tree above lists files, so an empty folder does not show there and is checked by itself.
    EXPECT_TRUE(plat::DirectoryExists(std::string(kRoot) + "\\Korvel_QB_DATA"));

    // A poll of a maker whose folder was dropped: the poll index stays, and says so.
    oldinstall::makePollIndex(std::string(kOldFolder) + "\\AllPolls.DB", {"tEcrSam5100", "tEcrSharpEr"});
    // One report table of its own is enough for SAMSUNG to keep its folder. SHARP has a poll but
    // no table, so its poll finds no home and the source index must stay.
    oldinstall::makeTable(std::string(kOldFolder) + "\\tEcrRptSam5100Financial.DB");
    ASSERT_EQ(TDataDivider().BDE(), Outcome::Divided);
    EXPECT_TRUE(plat::FileExists(std::string(kOldFolder) + "\\AllPolls.DB"));
    EXPECT_EQ(oldinstall::pollClasses(std::string(kRoot) + "\\Korvel_SAMSUNG_DATA\\AllPolls.DB"),
              std::vector<std::string>{"tEcrSam5100"});
    bool named = false;
    for (const std::string &m : dialogs.messages())
        named = named || m.find("AllPolls.DB holds polls of no divided register maker") != std::string::npos;
    EXPECT_TRUE(named) << ::testing::PrintToString(dialogs.messages());
}

TEST_F(Division, FilesThatAreNoTablesAreReportedAndCopiedAsTheyAre)
{
    // Neither file is a table, so upgrading the table level fails for both, yet the user is told
    // once.
    oldinstall::writeText(std::string(kOldFolder) + "\\Notes.DB", "not a table");
    oldinstall::writeText(std::string(kOldFolder) + "\\Extra.DB", "nor this");
    oldinstall::writeText(std::string(kOldFolder) + "\\AllPolls.DB", "a damaged poll index");
    dialogs.defaultResult = plat::mrNo;
    ASSERT_EQ(TDataDivider().BDE(), Outcome::Divided);

    size_t levels = 0, corrupt = 0;
    for (const std::string &m : dialogs.messages()) {
        levels += m.starts_with("Unable to update Paradox table levels.") ? 1 : 0;
        corrupt += m.starts_with("ALLPOLL.DB is corrupt.") ? 1 : 0;
    }
    EXPECT_EQ(levels, 1u) << ::testing::PrintToString(dialogs.messages());
    // The damaged index is reported four times in one run, unlike the single message about table
    // levels.
    EXPECT_EQ(corrupt, 4u) << ::testing::PrintToString(dialogs.messages());
    EXPECT_EQ(oldinstall::readText(std::string(kRoot) + "\\Korvel_SAMSUNG_DATA\\Notes.DB"), "not a table");
    // An index that cannot be filtered is handed over with its bytes unchanged.
    EXPECT_EQ(oldinstall::readText(std::string(kRoot) + "\\Korvel_SAMSUNG_DATA\\AllPolls.DB"), "a damaged poll index");
    // The poll index that could not be read stays where it was.
    EXPECT_TRUE(plat::FileExists(std::string(kOldFolder) + "\\AllPolls.DB"));
}

TEST_F(Division, AFailureAtAnyStepLeavesTheOldDataAsItWas)
{
    const auto before = oldFiles();
    // A step of each kind: before the scan, backups, upgrades, the copies,
    // the filtering, the exports, and the last one before the commit.
    for (int failing : {3, 5, 6, 8, 12, 13, 14, 15}) {
        // All passes share one installation, so each starts from what the previous failure left
        // behind; anything not undone would show in the next comparison.
        dialogs.defaultResult = plat::mrYes;
        dialogs.clear();
        TDataDivider divider;
        // The hook throws from inside the chosen step, and BDE has to turn the exception into
        // Outcome::Failed instead of letting it escape.
        divider.OnStep = [failing](int step) {
            if (step == failing) throw std::runtime_error("test");
        };
        ASSERT_EQ(divider.BDE(), Outcome::Failed) << failing;
        EXPECT_EQ(oldFiles(), before) << failing;
        EXPECT_FALSE(stagingLeft()) << failing;
        EXPECT_EQ(oldinstall::tree(kRoot), std::vector<std::string>{}) << failing;
        // The number of the failing step doubles as the error code: a failure in step 5 reads
        // "ERROR CODE: 5 on drive C:\". It must be the last message, after any questions already
        // asked.
        const std::string expected = "The divide routine encountered an error copying the files.  Please contact " +
                                     std::string(kSupportAddress) + ".  With ERROR CODE: " + std::to_string(failing) +
                                     " on drive " + (failing <= 3 ? "" : "C:\\") + ".  Click OK to continue with the install.";
        ASSERT_FALSE(dialogs.messages().empty()) << failing;
        EXPECT_EQ(dialogs.messages().back(), expected);
    }
}

TEST_F(Division, AnUnwritableNewRootFailsWithoutTouchingTheOldData)
{
    // The superuser may write regardless of the mode bits, so the failure could not be provoked.
    if (::geteuid() == 0) GTEST_SKIP() << "the owner of every file may write it";
    const auto before = oldFiles();
    ::chmod(plat::hostPath(kRoot).c_str(), 0500);
    dialogs.defaultResult = plat::mrYes;
    // Not a fatal check: the next line must restore the mode even if this one fails, or the
    // temporary tree could not be cleared.
    EXPECT_EQ(TDataDivider().BDE(), Outcome::Failed);
    ::chmod(plat::hostPath(kRoot).c_str(), 0700);
    EXPECT_EQ(oldFiles(), before);
    EXPECT_FALSE(stagingLeft());
}

TEST_F(Division, AnInterruptedCommitIsFinishedByTheNextRun)
{
    // Stopped after the staged files were moved into place, while the sources
    // are deleted (the killed process below stops while files are moved).
    dialogs.defaultResult = plat::mrYes;
    TDataDivider divider;
    // kDividedTree has 42 files, so operation 45 falls after the moves and among the deletions.
    divider.OnCommitOperation = [](size_t op) {
        if (op == 45) throw std::runtime_error("killed");
    };
    ASSERT_EQ(divider.BDE(), Outcome::Failed);
    EXPECT_TRUE(stagingLeft());
    // The deletions had not reached this source, so the next run has real work left.
    EXPECT_TRUE(plat::FileExists(std::string(kOldFolder) + "\\QBNAMES.DB"));
    // A new divider without the hook picks up the staging folder and completes the remaining
    // operations.
    ASSERT_EQ(TDataDivider().BDE(), Outcome::Divided);
    EXPECT_EQ(oldinstall::tree(kRoot), kDividedTree);
    EXPECT_EQ(oldinstall::tree(kOldFolder), std::vector<std::string>{"TextBkup/plu.txt"});
}

TEST_F(Division, ACommitThatCannotPlaceAFileKeepsTheOldDataUntilItCan)
{
    const auto before = oldFiles();
    // A plain file stands where the backup folder has to be made, so the commit cannot place the
    // accepted backups.
    const std::string blocker = std::string(kRoot) + "\\Korvel_BACKUP";
    oldinstall::writeText(blocker, "not a folder");
    dialogs.defaultResult = plat::mrYes;
    EXPECT_EQ(TDataDivider().BDE(), Outcome::Failed);
    EXPECT_EQ(oldFiles(), before);
    // Unlike a failure before the commit, this one keeps the staging folder for another try.
    EXPECT_TRUE(stagingLeft());
    // The obstacle is still there, so a repeated run must fail again and still delete no source.
    EXPECT_EQ(TDataDivider().BDE(), Outcome::Failed);
    EXPECT_EQ(oldFiles(), before);

    plat::DeleteFile(blocker);
    ASSERT_EQ(TDataDivider().BDE(), Outcome::Divided);
    EXPECT_EQ(oldinstall::tree(kRoot), kDividedTree);
    EXPECT_FALSE(stagingLeft());
}

TEST_F(Division, AProcessKilledDuringTheCommitIsFinishedByTheNextRun)
{
    dialogs.defaultResult = plat::mrYes;
    // The child inherits the dialog answers and works on the same temporary root, so the parent
    // sees on disk what the child had done when it died.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TDataDivider divider;
        divider.OnCommitOperation = [](size_t op) {
            // SIGKILL cannot be caught, so no handler or destructor tidies up. Operation 30 is
            // below the 42 files to move, which puts the stop in the middle of the moves.
            if (op == 30) ::kill(::getpid(), SIGKILL);
        };
        // Should the kill not happen, the child leaves through _exit: it must not go on running
        // the parent's tests or destroy the shared temporary root, and its normal exit fails the
        // signal check below.
        divider.BDE();
        ::_exit(3);
    }
    int status = 0;
    // The child must be gone before the next run touches the same files.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(stagingLeft());
    ASSERT_EQ(TDataDivider().BDE(), Outcome::Divided);
    EXPECT_EQ(oldinstall::tree(kRoot), kDividedTree);
    EXPECT_EQ(oldinstall::tree(kOldFolder), std::vector<std::string>{"TextBkup/plu.txt"});
    EXPECT_FALSE(stagingLeft());
}

TEST_F(Division, ATableInUseElsewhereStopsTheDivisionBeforeItStarts)
{
    const auto before = oldFiles();
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The helper is a separate process and needs the same root to open the very table the division
    // will want.
    env.insert("TILLHOST_ROOT", QString::fromStdString(root.path()));
    helper.setProcessEnvironment(env);
    helper.start(ODB_LOCK_HELPER, {"KORVEL DATA", "Machine"});
    ASSERT_TRUE(helper.waitForStarted());
    // Output may arrive in pieces, so it is collected until the whole word is there. The division
    // must not start earlier, or it could run before the lock is held.
    QByteArray output;
    while (!output.contains("LOCKED\n") && helper.waitForReadyRead(20000)) output += helper.readAllStandardOutput();
    ASSERT_TRUE(output.contains("LOCKED\n")) << output.toStdString();

    dialogs.defaultResult = plat::mrYes;
    // Refused, not Failed: the table in use is found before any work begins.
    EXPECT_EQ(TDataDivider().BDE(), Outcome::Refused);
    // Closing its input is the signal for the helper to let go of the table and end.
    helper.closeWriteChannel();
    ASSERT_TRUE(helper.waitForFinished(20000));

    EXPECT_EQ(oldFiles(), before);
    EXPECT_EQ(oldinstall::tree(kRoot), std::vector<std::string>{});
    // The refusal is the sole message, so no backup question came before it.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find(plat::ShownPath("C:\\Korvel Data\\Machine.DB") + " is in use"), std::string::npos)
        << dialogs.messages()[0];
}

TEST_F(Division, AnOldFolderOnAnotherDriveIsItsOwnNewRoot)
{
    testsupport::TempRoot other;
    // The usual root exists here too, so the check that it stays empty shows that the other drive
    // was chosen on purpose.
    plat::ForceDirectories(kRoot, 0700);
    oldinstall::build("D:\\Data\\Korvel");
    dialogs.defaultResult = plat::mrYes;
    TDataDivider divider;
    ASSERT_EQ(divider.BDE(), Outcome::Divided);
    EXPECT_EQ(divider.NewRoot(), "D:\\Data\\Korvel");
    // The backup and maker folders are created inside the old folder itself, while the loose
    // tables beside them, such as Machine.DB, are removed as sources.
    EXPECT_TRUE(plat::FileExists("D:\\Data\\Korvel\\Korvel_BACKUP\\Korvel_DATA_BACKUP\\Machine.DB"));
    EXPECT_TRUE(plat::FileExists("D:\\Data\\Korvel\\Korvel_SAMSUNG_DATA\\Program Data\\Default.tEcrPrgSam5100Cashier.db"));
    EXPECT_FALSE(plat::FileExists("D:\\Data\\Korvel\\Machine.DB"));
    EXPECT_EQ(oldinstall::tree(kRoot), std::vector<std::string>{});
}

TEST_F(Division, NothingHappensWithoutAnOldAlias)
{
    // A root without the installation that SetUp built, so at first there is no alias file at all.
    testsupport::TempRoot fresh;
    EXPECT_EQ(TDataDivider().BDE(), Outcome::NotNeeded);   // no alias file
    // An alias for a maker folder alone does not count as an old installation.
    db::AddStandardAlias("Korvel_SAMSUNG_DATA", "C:\\Data");
    EXPECT_EQ(TDataDivider().BDE(), Outcome::NotNeeded);
    db::AddStandardAlias("KORVEL DATA", "");
    EXPECT_EQ(TDataDivider().BDE(), Outcome::NotNeeded);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(Division, AnAliasOnADividedFolderMovesNothing)
{
    testsupport::TempRoot other;
    const std::string qb = std::string(kRoot) + "\\Korvel_QB_DATA";
    // The old installation is built in a folder that is already one of the division's own targets,
    // so source and destination would overlap.
    oldinstall::build(qb);
    const auto before = oldinstall::snapshot(qb);
    dialogs.defaultResult = plat::mrNo;
    // The run counts as Divided, yet the folder must keep the same files with the same content.
    ASSERT_EQ(TDataDivider().BDE(), Outcome::Divided);
    EXPECT_EQ(oldinstall::snapshot(qb), before);
}

} // namespace
