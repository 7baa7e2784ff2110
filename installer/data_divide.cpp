/*
 * Sorts the files of one old data folder into a folder per register maker, going by file name. BDE
 * drives the run as numbered steps and stages copies before the commit makes them final.
 * divideFolder asks MakerOf where a file belongs and hands it to MovingFiles, which stages the
 * copy and marks the source for deletion in sources_. CheckAllPolls reads the staged copies, so it
 * must come after the division. DivideStep carries the current step to the error message.
 */
#include "installer/data_divide.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "installer/divide_files.h"
#include "installer/table_level.h"
#include "platform/core/cp1252.h"
#include "platform/core/dialogs.h"
#include "platform/core/exception.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

namespace fs = std::filesystem;

namespace {

struct Maker {
    const char *folder;   // "CRS": the folder "Korvel_CRS_DATA"
    const char *tag;      // "Crs": in the model class names of "EcrClass"
};
// TEC must stay last: divideFolder lets the last maker decide whether the source of a shared file
// may be deleted, and it knows that maker by the name "TEC".
constexpr Maker kMakers[] = {{"CRS", "Crs"}, {"SHARP", "Sharp"}, {"SAMSUNG", "Sam"}, {"TEC", "Tec"}};

constexpr const char *kExportsFolder = "C:\\Merlow Exports";

bool contains(const std::string &text, std::string_view part) { return text.find(part) != std::string::npos; }

std::string makerFolder(const std::string &root, const std::string &maker)
{
    return root + "\\Korvel_" + maker + "_DATA";
}

bool isQbFile(const std::string &upperName)
{
    return contains(upperName, "QBACCOUNTS") || contains(upperName, "QBNAMES") || contains(upperName, "KORVEL_QB_README");
}

bool isDriveRoot(const std::string &folder)
{
    const std::string f = plat::ExcludeTrailingBackslash(folder);
    return f.size() == 2 && f[1] == ':';
}

void showMessage(const std::string &text) { plat::dialogs().ShowMessage(text); }

} // namespace

// --- listing and classification -----------------------------------------------

std::vector<TDataDivider::Entry> TDataDivider::ListFolder(const std::string &folder)
{
    std::vector<Entry> entries;
    std::error_code ec;
    const fs::path host = plat::hostPath(folder);
    if (!fs::is_directory(host, ec)) return entries;
    // The two dot entries take the first places so that loops can start at index 1. A drive's root
    // gets none, which is why divideFolder looks at its first entry separately.
    if (!isDriveRoot(folder)) entries = {{".", false}, {"..", false}};
    std::vector<Entry> found;
    for (const auto &item : fs::directory_iterator(host, ec)) {
        std::string name;
        if (!plat::utf8ToCp1252(item.path().filename().string(), name) || IsEngineFile(name)) continue;
        found.push_back({name, item.is_regular_file(ec)});
    }
    std::sort(found.begin(), found.end(), [](const Entry &a, const Entry &b) { return a.name < b.name; });
    entries.insert(entries.end(), found.begin(), found.end());
    return entries;
}

std::string TDataDivider::MakerOf(const std::string &upperName, bool withQb)
{
    // A program or report table names its class after the machine's name, which
    // may hold another maker's letters: the class decides.
    for (const char *marker : {"TECRPRG", "TECRRPT"}) {
        // Both markers are seven characters long, hence the 7 below. "TECRRPTTEC_CRS.DB" leaves
        // "TEC_CRS.DB" and goes to TEC, where the plain search further down would have found "CRS"
        // first.
        const size_t at = upperName.find(marker);
        if (at == std::string::npos) continue;
        const std::string rest = upperName.substr(at + 7);
        for (const auto &[folder, tag] : {std::pair{"CRS", "CRS"}, {"SHARP", "SHARP"}, {"SAMSUNG", "SAM"}, {"TEC", "TEC"}})
            if (rest.starts_with(tag)) return folder;
    }
    // The first match wins when a name holds several makers' letters. A marker name with no tag
    // after it also ends up here and matches "TEC" through the marker itself, unless an earlier
    // test fits.
    if (contains(upperName, "CRS")) return "CRS";
    if (contains(upperName, "SHARP")) return "SHARP";
    if (contains(upperName, "SAM")) return "SAMSUNG";
    if (contains(upperName, "TEC")) return "TEC";
    // The walk over the exports passes withQb as false, so a QB file there belongs to no single
    // maker and is offered to all four.
    if (withQb && isQbFile(upperName)) return "QB";
    return "";
}

// --- the division -------------------------------------------------------------

void TDataDivider::step(int n)
{
    // The number is stored before the hook runs, so an exception raised by OnStep is reported
    // under the step that was just beginning.
    DivideStep = n;
    if (OnStep) OnStep(n);
}

void TDataDivider::fail()
{
    // errorDrive_ is still empty in steps 1 and 2, so a failure there names no drive.
    showMessage(std::string("The divide routine encountered an error copying the files.  Please contact ") +
                kSupportAddress + ".  With ERROR CODE: " + std::to_string(DivideStep) + " on drive " + errorDrive_ +
                ".  Click OK to continue with the install.");
}

TDataDivider::Outcome TDataDivider::BDE()
{
    copies_.clear();
    sources_.clear();
    unfiltered_.clear();
    droppedMakers_.clear();
    oldFolder_.clear();
    newRoot_.clear();
    errorDrive_.clear();
    // Turns true only after FinishDivideCommit and the table check. If finishing an earlier commit
    // fails, the handler must not remove the staging tree, because a later run still needs its
    // commit list.
    bool staging = false;
    try {
        step(1);
        if (!plat::FileExists(db::AliasFileName())) return Outcome::NotNeeded;
        const std::vector<std::string> names = db::GetAliasNames();
        std::string oldAlias;
        for (const std::string &name : names)
            if (oldAlias.empty() && contains(plat::upperCase(name), "KORVEL DATA")) oldAlias = name;

        step(2);
        if (oldAlias.empty()) return Outcome::NotNeeded;
        oldFolder_ = plat::ExcludeTrailingBackslash(db::GetAliasPath(oldAlias));
        if (oldFolder_.empty()) return Outcome::NotNeeded;   // an alias without a folder holds no data
        const std::string drive = oldFolder_.size() >= 2 && oldFolder_[1] == ':' ? oldFolder_.substr(0, 2) : "";

        step(3);
        errorDrive_ = drive.empty() ? oldFolder_.substr(0, 3) : drive + "\\";
        chooseNewRoot(names, drive);
        // Must come before the first stageCopy: a staging tree left under the same root is
        // completed or discarded here and cannot mix with this run's copies.
        FinishDivideCommit(newRoot_);
        if (!tablesFree()) return Outcome::Refused;
        staging = true;

        step(4);
        int qbCount = 0;
        const int fileCount = scanFolder(oldFolder_, &qbCount);
        step(5);
        // The backup is staged before the upgrade, so it holds the tables at their old level. For
        // the "\Backup" folder below the order is reversed, and the copy holds the upgraded
        // tables.
        Backup(newRoot_, oldFolder_, fileCount, qbCount);
        step(6);
        VersionUpgrade(oldFolder_, fileCount, qbCount);
        const std::string backupFolder = oldFolder_ + "\\Backup";
        if (plat::DirectoryExists(backupFolder)) {
            step(7);
            const int backupCount = scanFolder(backupFolder, nullptr);
            VersionUpgrade(backupFolder, backupCount, 0);
            step(8);
            Backup(newRoot_, backupFolder, backupCount, -2);
            step(9);
        }

        step(10);
        if (progress_) progress_->Start("Reading Database Progress");
        step(11);
        bool pollIndexSeen = false;
        divideFolder(oldFolder_, false, pollIndexSeen);
        if (progress_) progress_->Stop();
        step(13);
        CheckAllPolls(pollIndexSeen, newRoot_);
        step(14);
        MoveExportFiles(newRoot_);
        step(15);
    } catch (const std::exception &) {
        if (progress_) progress_->Stop();
        std::error_code ec;
        if (staging) fs::remove_all(plat::hostPath(newRoot_ + kDivideStaging), ec);
        fail();
        return Outcome::Failed;
    }
    // A block of its own: once a commit list may exist, a failure must not remove the staging tree
    // as the handler above does.
    try {
        writeAndRunCommit();
        step(18);
    } catch (const std::exception &) {
        // The commit list stays: the next run finishes it.
        fail();
        return Outcome::Failed;
    }
    return Outcome::Divided;
}

void TDataDivider::chooseNewRoot(const std::vector<std::string> &aliasNames, const std::string &drive)
{
    const std::string merlow = "\\Program Files\\MERLOW SYSTEMS";
    if (!drive.empty() && plat::DirectoryExists(drive + merlow)) newRoot_ = drive + merlow;
    else if (plat::DirectoryExists("C:" + merlow)) newRoot_ = "C:" + merlow;
    else newRoot_ = oldFolder_;
    bool makerAliases = false;
    for (const std::string &name : aliasNames)
        for (const auto &maker : kMakers)
            if (contains(plat::upperCase(name), plat::upperCase(std::string("Korvel_") + maker.folder + "_DATA")))
                makerAliases = true;
    // Overrides the choice above. The MERLOW SYSTEMS folder is kept only for old data on C: with
    // no maker alias yet; data on D:, or in a folder without a drive letter, is divided under the
    // old folder itself.
    if (makerAliases || plat::upperCase(drive) != "C:") newRoot_ = oldFolder_;
}

// Every table of the old folder and of its "\Backup" must be free: a table
// another program holds open (tillhost running) stops the division before it
// starts.
bool TDataDivider::tablesFree()
{
    for (const std::string &folder : {oldFolder_, oldFolder_ + "\\Backup"}) {
        for (const Entry &entry : ListFolder(folder)) {
            if (!entry.file || !contains(plat::upperCase(entry.name), ".DB")) continue;
            db::Table table;
            table.SetDatabaseName(folder);
            table.SetTableName(entry.name);
            table.SetExclusive(true);
            try {
                table.Open();
                table.Close();
            } catch (const db::EDBEngineError &e) {
                if (e.ErrorCode() != db::err::kTableBusy) continue;   // no table: the upgrade reports it
                showMessage("The table " + plat::ShownPath(folder + "\\" + entry.name) +
                            " is in use.  Close Korvel and every program that uses its data, then choose NEXT again.");
                return false;
            } catch (const db::EDatabaseError &) {
            }
        }
    }
    return true;
}

// Counts the folder's files (1 + their number) and its QB files (likewise);
// a file its owner may not write gets the owner's write bit.
int TDataDivider::scanFolder(const std::string &folder, int *qbCount)
{
    // Starting at 1 means an empty folder gives 1, and three files with one QB file among them
    // give 4 and a qbCount of 2. Backup and VersionUpgrade rely on this offset.
    int count = 1;
    if (qbCount) *qbCount = 1;
    for (const Entry &entry : ListFolder(folder)) {
        if (!entry.file) continue;
        ++count;
        if (qbCount && isQbFile(plat::upperCase(entry.name))) ++*qbCount;
        const std::string host = plat::hostPath(folder + "\\" + entry.name);
        struct stat st {};
        if (::stat(host.c_str(), &st) != 0 || (st.st_mode & S_IWUSR)) continue;
        // The mask keeps the permission bits and drops the file type bits: 0444 becomes 0644. A
        // failure only warns, and the division goes on.
        if (::chmod(host.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0)
            showMessage(plat::ShownPath(folder + "\\" + entry.name) + " is a read-only file and can not be moved.  " +
                        "This data divide may fail.  Contact " + kSupportAddress + ".  " + "Click OK to continue.");
    }
    return count;
}

void TDataDivider::VersionUpgrade(const std::string &folder, int fileCount, int qbCount)
{
    // Both counts carry the same offset, so they are equal when the folder is empty or holds QB
    // files only, and then there is nothing to upgrade.
    if (!plat::DirectoryExists(folder) || qbCount >= fileCount) return;
    if (progress_) progress_->Start("Updating Database Files");
    bool failed = false;
    int counter = 1;
    const std::vector<Entry> entries = ListFolder(folder);
    for (size_t i = 1; i < entries.size(); ++i) {
        if (!entries[i].file) continue;
        ++counter;
        const std::string upperName = plat::upperCase(entries[i].name);
        if (contains(upperName, ".DB")) {
            db::Table table;
            table.SetDatabaseName(folder);
            table.SetTableName(upperName);
            table.SetExclusive(true);
            try {
                table.Open();
                ChangeTableLevel(table, 7);
            } catch (const plat::Exception &) {
                failed = true;
            }
            table.Close();
        }
        if (progress_) progress_->Position(counter * 100 / fileCount);
    }
    if (progress_) progress_->Stop();
    if (failed)
        showMessage(std::string("Unable to update Paradox table levels.  Please contact ") + kSupportAddress +
                    " for an update program.  Click OK to continue the data divide and install.");
}

// flag is the QB count for the data folder, or a negative code that picks another backup folder:
// -1 for exports, -2 for reports. A code is then turned into 1, so the test against count asks
// whether the folder holds a file at all. An answer other than Yes skips the backup, not the
// division.
void TDataDivider::Backup(const std::string &root, const std::string &folder, int count, int flag)
{
    std::string sub = "\\Korvel_BACKUP\\Korvel_DATA_BACKUP";
    if (flag == -2) sub = "\\Korvel_BACKUP\\Korvel_REPORT_BACKUP";
    if (flag == -1) sub = "\\Korvel_BACKUP\\Korvel_EXPORTS_BACKUP";
    if (flag < 0) flag = 1;
    const std::string target = root + sub;
    if (flag >= count) return;
    if (plat::dialogs().MessageDlg("Would you like to create a backup of the " + std::to_string(count - 1) +
                                       " data files contained in " + plat::ShownPath(folder) + "?" +
                                       "  The backup files will be stored in " + plat::ShownPath(target) + ".",
                                   plat::MsgDlgType::Confirmation, plat::mbYesNo) != plat::mrYes)
        return;
    if (progress_) progress_->Start("Creating Backup");
    const std::vector<Entry> entries = ListFolder(folder);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].file) continue;
        stageCopy(folder + "\\" + entries[i].name, target + "\\" + entries[i].name, "");
        if (i > 0 && progress_) progress_->Position(int(i + 1) * 100 / count);
    }
    if (progress_) progress_->Stop();
}

// Steps 11 and 12 (and the same walk over the exports folder): each file to
// its maker, files of no maker to every maker, TEC last and moving the file
// only when every earlier maker took it.
void TDataDivider::divideFolder(const std::string &folder, bool exports, bool &pollIndexSeen)
{
    const std::vector<Entry> entries = ListFolder(folder);
    if (entries.empty()) return;
    int count = 1;
    for (const Entry &entry : entries) count += entry.file ? 1 : 0;
    bool yesToAll = false;
    int counter = 0;
    // Only in a drive's root can the first entry be a real file. It goes to the four makers
    // whatever its name, without the replace question, and its source is not marked for deletion
    // here.
    if (entries.front().file) {
        for (const auto &maker : kMakers) {
            const std::string target = exports ? makerFolder(newRoot_, maker.folder) + "\\Program Exports"
                                               : makerFolder(newRoot_, maker.folder);
            stageCopy(folder + "\\" + entries.front().name, target + "\\" + entries.front().name, maker.folder);
        }
        counter = 1;
    }
    if (!exports) step(12);
    for (size_t i = 1; i < entries.size(); ++i) {
        ++counter;
        const Entry &entry = entries[i];
        if (entry.file) {
            const std::string upperName = plat::upperCase(entry.name);
            const std::string maker = MakerOf(upperName, !exports);
            if (!maker.empty()) {
                MovingFiles(maker, upperName, folder, newRoot_, true, yesToAll, entry);
            } else {
                if (contains(upperName, "ALLPOLLS")) {
                    // CheckAllPolls filters the staged copies only when this flag is set.
                    pollIndexSeen = true;
                    sources_[folder + "\\" + entry.name].allPolls = true;
                }
                bool all = true;
                for (const auto &m : kMakers) {
                    const bool last = std::string(m.folder) == "TEC";
                    // The call stands before "&& all" so that a maker still gets its turn after an
                    // earlier one was refused. If the user says No for SHARP, SAMSUNG and TEC are
                    // still tried, but TEC's call gets deleteSource as false and the source stays.
                    all = MovingFiles(m.folder, upperName, folder, newRoot_, last && all, yesToAll, entry) && all;
                }
            }
        }
        if (progress_) progress_->Position(counter * 100 / count);
    }
}

bool TDataDivider::targetHolds(const std::string &folder, const std::string &name) const
{
    // Staged copies count as well, since the name may have been taken earlier in this run.
    // "Program Data" is searched because MovingFiles puts ECRPRG files there.
    for (const std::string &place : {folder + "\\" + name, folder + "\\Program Data\\" + name})
        if (plat::FileExists(place) || plat::FileExists(staged(place))) return true;
    return false;
}

// Returns false only when the user declines to replace a file; divideFolder then keeps the source.
// yesToAll belongs to the caller, so one "Yes to all" covers the rest of that folder's walk.
bool TDataDivider::MovingFiles(const std::string &maker, const std::string &upperName, const std::string &sourceFolder,
                               const std::string &root, bool deleteSource, bool &yesToAll, const Entry &entry)
{
    const bool fromExports = sourceFolder == kExportsFolder;
    std::string target = makerFolder(root, maker);
    if (fromExports) target += "\\Program Exports";
    if (contains(sourceFolder, "Korvel_QB_DATA")) return true;
    if (targetHolds(target, upperName) && !yesToAll) {
        const int answer = plat::dialogs().MessageDlg(
            target + " already contains a file named: " + upperName + "." + "  Are you sure you want to replace the file?",
            plat::MsgDlgType::Confirmation, plat::mbYes | plat::mbNo | plat::mbYesToAll);
        if (answer == plat::mrYesToAll) yesToAll = true;
        else if (answer != plat::mrYes) return false;
    }
    if (contains(upperName, "ECRPRG") && !fromExports) target += "\\Program Data";
    const std::string source = sourceFolder + "\\" + entry.name;
    stageCopy(source, target + "\\" + entry.name, maker);
    if (deleteSource) sources_[source].deleteWanted = true;
    return true;
}

void TDataDivider::CheckAllPolls(bool pollIndexSeen, const std::string &root)
{
    for (const auto &maker : kMakers) {
        const std::string copy = staged(makerFolder(root, maker.folder) + "\\AllPolls.DB");
        if (pollIndexSeen && plat::FileExists(copy)) {
            try {
                db::Table table;
                table.SetDatabaseName(plat::ExtractFilePath(copy));
                table.SetTableName("AllPolls.DB");
                // "EcrClass" holds the tag in its own letter case.
                table.SetFilter("coalesce(instr(\"EcrClass\", ?), 0) = 0", {db::Value(std::string(maker.tag))});
                // The filter shows the rows whose class lacks this maker's tag, and the loop below
                // deletes them. For SAMSUNG a class "TEcrSam12" gives position 5, so the row is
                // hidden and survives. A row with a null class counts as 0 through coalesce and is
                // deleted. The loop has no Next because it relies on Delete leaving the cursor on
                // the following row.
                table.SetFiltered(true);
                table.Open();
                table.First();
                while (!table.Eof()) table.Delete();
                table.Close();
            } catch (const std::exception &) {
                // The maker is remembered because its copy may still hold other makers' rows; the
                // loop goes on with the next maker.
                unfiltered_.insert(maker.folder);
                showMessage(std::string("ALLPOLL.DB is corrupt.  Please report this error to ") + kSupportAddress +
                            "  (" + makerFolder(root, maker.folder) + "\\AllPolls.DB)");
            }
        }
        if (!CheckFolders(maker.folder, plat::upperCase(maker.tag), root)) dropMaker(maker.folder);
    }
}

// A maker counts as present when a file name holding its tag lies in its folder, in "Program Data"
// or in their staged twins. AllPolls.DB holds no tag in its name, so a maker that received nothing
// else is dropped.
bool TDataDivider::CheckFolders(const std::string &maker, const std::string &tag, const std::string &root)
{
    const std::string folder = makerFolder(root, maker);
    for (const std::string &place : {folder, folder + "\\Program Data"})
        for (const std::string &where : {place, staged(place)}) {
            const std::vector<Entry> entries = ListFolder(where);
            for (size_t i = 1; i < entries.size(); ++i)
                if (entries[i].file && contains(plat::upperCase(entries[i].name), tag)) return true;
        }
    return false;
}

void TDataDivider::MoveExportFiles(const std::string &root)
{
    if (!plat::DirectoryExists(kExportsFolder)) return;
    const int count = scanFolder(kExportsFolder, nullptr);
    Backup(root, kExportsFolder, count, -1);
    if (progress_) progress_->Start("Moving Export Files");
    bool unused = false;
    // The ALLPOLLS answer is ignored here, because the filtering has already run at this point.
    divideFolder(kExportsFolder, true, unused);
    if (progress_) progress_->Stop();
}
