// The staging tree and the commit of the data division.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "installer/data_divide.h"
#include "installer/divide_files.h"
#include "platform/core/cp1252.h"
#include "platform/core/dialogs.h"
#include "platform/core/exception.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace fs = std::filesystem;

namespace {

// One operation of the commit list. Each can be run again after a kill:
//   Move:   when the staged file is still there, move the file it replaces
//           aside (when `aside` is given) and rename the staged file into place;
//   Folder: make the folder (owner only);
//   Delete: delete the file where it still is;
//   Remove: remove the folder when it is empty.
struct Operation {
    char kind = 0;
    std::string path, target, aside;
};

// Every field ends in a NUL, which a path cannot contain, so nothing needs escaping: deleting /a
// gives D, NUL, /a, NUL. The closing END lets parse() tell a whole list from one cut short.
std::string serialise(const std::vector<Operation> &operations)
{
    std::string out;
    auto field = [&](const std::string &text) {
        out += text;
        out += '\0';
    };
    for (const Operation &op : operations) {
        field(std::string(1, op.kind));
        field(op.path);
        if (op.kind == 'M') {
            field(op.target);
            field(op.aside);
        }
    }
    field("END");
    return out;
}

// The operations of a complete list; false when the list is not complete.
bool parse(const std::string &bytes, std::vector<Operation> &operations)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
        fields.push_back(bytes.substr(start, end - start));
    // Bytes after the last NUL leave start short of the size, and a cut right after a NUL leaves
    // no END field. For D, NUL, /a, NUL, EN the start is 5 and the size 7, so the list is refused.
    if (start != bytes.size() || fields.empty() || fields.back() != "END") return false;
    fields.pop_back();
    for (size_t i = 0; i < fields.size();) {
        Operation op;
        if (fields[i].size() != 1 || i + 1 >= fields.size()) return false;
        op.kind = fields[i][0];
        op.path = fields[i + 1];
        i += 2;
        if (op.kind == 'M') {
            if (i + 2 > fields.size()) return false;
            op.target = fields[i];
            op.aside = fields[i + 1];
            i += 2;
        } else if (op.kind != 'F' && op.kind != 'D' && op.kind != 'R') {
            return false;
        }
        operations.push_back(std::move(op));
    }
    return true;
}

void makeFolder(const fs::path &folder)
{
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return;
    if (!plat::ForceHostDirectories(folder.string(), 0700)) throw plat::Exception("Cannot create the folder " + folder.string());
}

void run(const Operation &op)
{
    std::error_code ec;
    switch (op.kind) {
    case 'M':
        // A staged file that is gone was renamed in an earlier run, so nothing is left to do.
        if (!fs::exists(op.path, ec)) return;
        makeFolder(fs::path(op.target).parent_path());
        // After a kill between the two renames the target is gone while the staged file remains.
        // The replay then skips this step, and the file already set aside is not overwritten.
        if (!op.aside.empty() && fs::exists(op.target, ec)) {
            makeFolder(fs::path(op.aside).parent_path());
            fs::rename(op.target, op.aside, ec);
            if (ec) throw plat::Exception("Cannot move file " + op.target);
        }
        fs::rename(op.path, op.target, ec);
        if (ec) throw plat::Exception("Cannot move file " + op.path);
        return;
    case 'F':
        makeFolder(op.path);
        return;
    case 'D':
        DeleteHostFile(op.path);
        return;
    case 'R':
        fs::remove(op.path, ec);   // an empty folder only
        return;
    }
}

} // namespace

// Rolls a commit forward or throws it away. With a complete list the operations run from the
// first, also those an earlier run had finished; with a missing or cut list nothing runs and the
// staging tree is dropped, the old data being untouched. When an operation raises, the staging
// tree and its list stay for a later call.
void FinishDivideCommit(const std::string &newRoot, const std::function<void(size_t operation)> &beforeOperation)
{
    const std::string staging = plat::hostPath(newRoot + kDivideStaging);
    std::error_code ec;
    if (!fs::exists(staging, ec)) return;
    std::vector<Operation> operations;
    std::ifstream in(plat::hostPath(newRoot + kDivideStaging + kDivideCommitList), std::ios::binary);
    std::stringstream bytes;
    if (in) bytes << in.rdbuf();
    if (in && parse(bytes.str(), operations)) {
        for (size_t i = 0; i < operations.size(); ++i) {
            if (beforeOperation) beforeOperation(i);
            run(operations[i]);
        }
    }
    // Last, because the list lies inside this tree: until here a killed run can be repeated from
    // it.
    fs::remove_all(staging, ec);
}

std::string TDataDivider::staged(const std::string &target) const
{
    // The target must begin with newRoot_, as it is cut by length: with newRoot_ C:\Data,
    // C:\Data\Korvel_TEC_DATA\A.DB becomes C:\Data, then kDivideStaging, then
    // \Korvel_TEC_DATA\A.DB.
    return newRoot_ + kDivideStaging + target.substr(newRoot_.size());
}

void TDataDivider::stageCopy(const std::string &source, const std::string &target, const std::string &maker)
{
    const std::string copy = staged(target);
    plat::MakeDirectories(plat::ExtractFilePath(copy), 0700);
    CopyDataFile(source, copy);
    // One entry per target, case ignored: a later copy to the same place replaces the earlier
    // entry, whose staged file it has overwritten.
    std::erase_if(copies_, [&](const Copy &c) { return plat::sameTextNoCase(c.target, target); });
    copies_.push_back({source, target, maker});
}

// Takes a maker out of the commit: its staged files are deleted and its entries leave copies_, so
// writeAndRunCommit() neither moves them nor counts them as a reason to delete a source.
void TDataDivider::dropMaker(const std::string &maker)
{
    droppedMakers_.insert(maker);
    std::erase_if(copies_, [&](const Copy &c) {
        if (c.maker != maker) return false;
        DeleteHostFile(plat::hostPath(staged(c.target)));
        return true;
    });
}

// Whether every row of an old AllPolls.DB lies in a committed maker copy.
bool TDataDivider::pollsCovered(const std::string &source)
{
    std::set<std::string> holders;
    for (const Copy &c : copies_)
        if (c.source == source && !c.maker.empty()) holders.insert(c.maker);
    try {
        db::Table table;
        table.SetDatabaseName(plat::ExtractFilePath(source));
        table.SetTableName(plat::ExtractFileName(source));
        table.SetReadOnly(true);
        table.Open();
        for (table.First(); !table.Eof(); table.Next()) {
            const std::string ecrClass = table.FieldByName("EcrClass").AsString();
            bool held = false;
            // A maker holds the row when it has a copy of this source and either is in unfiltered_
            // or its tag occurs in EcrClass, case-sensitive. With a filtered CRS copy alone, a
            // class containing Crs is held and one containing just Tec is not.
            for (const auto &[folder, tag] : {std::pair{"CRS", "Crs"}, {"SHARP", "Sharp"}, {"SAMSUNG", "Sam"}, {"TEC", "Tec"}})
                if (holders.count(folder) && (unfiltered_.count(folder) || ecrClass.find(tag) != std::string::npos))
                    held = true;
            if (!held) return false;
        }
    } catch (const std::exception &) {
        // An unreadable table counts as not covered, so the caller does not list the file for
        // deletion on its account.
        return false;
    }
    return true;
}

// The files of a cleaned-up folder that were committed somewhere are deleted,
// then the folder is removed when it is empty.
void TDataDivider::cleanUpList(const std::string &folder, std::vector<std::string> &deletes,
                               std::vector<std::string> &removes)
{
    for (const Entry &entry : ListFolder(folder)) {
        if (!entry.file) continue;
        const std::string path = folder + "\\" + entry.name;
        for (const Copy &c : copies_)
            if (c.source == path) {
                deletes.push_back(plat::hostPath(path));
                break;
            }
    }
    removes.push_back(plat::hostPath(folder));
}

// Lists the moves first, then the deletions, then the folder removals. A source is thus deleted
// after the copies are in place, and a folder is tried once its files have gone.
void TDataDivider::writeAndRunCommit()
{
    std::vector<Operation> operations;
    for (const Copy &c : copies_) {
        Operation op{'M', plat::hostPath(staged(c.target)), plat::hostPath(c.target), {}};
        // A file a maker's copy replaces keeps its place under the maker folder's name.
        if (!c.maker.empty())
            op.aside = plat::hostPath(newRoot_ + "\\Korvel_BACKUP\\Korvel_REPLACED_BACKUP" + c.target.substr(newRoot_.size()));
        operations.push_back(std::move(op));
    }
    operations.push_back({'F', plat::hostPath(newRoot_ + "\\Korvel_QB_DATA"), {}, {}});

    std::vector<std::string> deletes, removes;
    for (const auto &[source, wanted] : sources_) {
        if (!wanted.deleteWanted) continue;
        bool committed = false;
        // A copy without a maker does not count here: a maker's copy of the source must be about
        // to move into place.
        for (const Copy &c : copies_) committed = committed || (c.source == source && !c.maker.empty());
        if (!committed) continue;
        if (wanted.allPolls && !pollsCovered(source)) {
            plat::dialogs().ShowMessage(source + " holds polls of no divided register maker and stays where it is.");
            continue;
        }
        deletes.push_back(plat::hostPath(source));
    }
    for (const char *maker : {"CRS", "SHARP", "SAMSUNG", "TEC"}) {
        // The inner folder comes first, or its parent would not be empty yet.
        removes.push_back(plat::hostPath(newRoot_ + "\\Korvel_" + maker + "_DATA\\Program Exports"));
        removes.push_back(plat::hostPath(newRoot_ + "\\Korvel_" + maker + "_DATA"));
    }
    if (oldFolder_.find("Korvel_QB_DATA") != std::string::npos)
        removes.push_back(plat::hostPath(oldFolder_ + "\\Korvel_QB_DATA"));
    cleanUpList("C:\\Merlow Exports", deletes, removes);
    cleanUpList(oldFolder_ + "\\Backup", deletes, removes);
    cleanUpList(oldFolder_ + "\\TextBkup", deletes, removes);
    for (const std::string &path : deletes) operations.push_back({'D', path, {}, {}});
    for (const std::string &path : removes) operations.push_back({'R', path, {}, {}});

    plat::MakeDirectories(newRoot_ + kDivideStaging, 0700);
    // The point of commitment: before this list is complete FinishDivideCommit() discards the
    // staging tree, afterwards it carries the operations out, so the staged copies must be
    // finished by now.
    plat::WriteOwnerOnlyFile(newRoot_ + kDivideStaging + kDivideCommitList, serialise(operations));
    FinishDivideCommit(newRoot_, OnCommitOperation);
}
