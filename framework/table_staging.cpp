#include "framework/table_staging.h"

#include <QDir>
#include <QTemporaryDir>
#include <iterator>
#include <utility>
#include <vector>

#include "framework/errors.h"
#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/row_locks.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"

struct TTableStaging::TFolder {
    std::unique_ptr<QTemporaryDir> Dir;
    std::string Path;   // as the table engine names the folder
    std::string Name;
    db::TableDef Def;
    db::Database Database;
};

namespace {

// The folders of finished stores, the latest last.
constexpr std::size_t kKeptFolders = 4;

// Room for one more than are kept, so that keeping one never allocates.
std::vector<std::unique_ptr<TTableStaging::TFolder>> &keptFolders()
{
    static std::vector<std::unique_ptr<TTableStaging::TFolder>> kept = [] {
        std::vector<std::unique_ptr<TTableStaging::TFolder>> room;
        room.reserve(kKeptFolders + 1);
        return room;
    }();
    return kept;
}

std::unique_ptr<TTableStaging::TFolder> keptFolder(const std::string &Name, const db::TableDef &Def)
{
    auto &kept = keptFolders();
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        if ((*it)->Name == Name && (*it)->Def == Def) {
            std::unique_ptr<TTableStaging::TFolder> folder = std::move(*it);
            kept.erase(std::next(it).base());
            return folder;
        }
    }
    return nullptr;
}

// A private temporary folder, named by the table engine's 8-bit path of its host
// path. Where the temporary folder's path holds a letter 8-bit text cannot
// hold, the folder is made under the root instead, which the engine names "C:".
void makeFolder(TTableStaging::TFolder &Folder)
{
    const QString name = QStringLiteral("/tillhost-staging-XXXXXX");
    Folder.Dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + name);
    if (!Folder.Dir->isValid())
        throw EInOutError("Cannot create a staging folder");
    if (plat::qStringToCp1252(Folder.Dir->path(), Folder.Path))
        return;
    Folder.Dir = std::make_unique<QTemporaryDir>(QDir::cleanPath(QString::fromStdString(plat::hostPath("C:"))) + name);
    if (!Folder.Dir->isValid())
        throw EInOutError("Cannot create a staging folder");
    Folder.Path = "C:\\" + QDir(Folder.Dir->path()).dirName().toStdString();
}

std::unique_ptr<TTableStaging::TFolder> newFolder(const std::string &Name, const db::TableDef &Def)
{
    auto folder = std::make_unique<TTableStaging::TFolder>();
    makeFolder(*folder);
    folder->Name = Name;
    folder->Def = Def;
    const std::string &path = folder->Path;
    db::Table file;
    file.SetDatabaseName(path);
    file.SetTableName(Name);
    db::CreateScratchTableFile(file.TableFileName(), Def);
    folder->Database.Params().push_back("PATH=" + path);
    folder->Database.Open();
    return folder;
}

} // namespace

TTableStaging::TTableStaging(db::Table &Target)
{
    const std::string name = Target.TableName();
    const db::TableDef def = db::ReadTableDef(Target.TableFileName());
    FFolder = keptFolder(name, def);
    if (!FFolder)
        FFolder = newFolder(name, def);
    FFolder->Database.StartTransaction();
    FTable = std::make_unique<db::Table>();
    FTable->SetDatabaseName(FFolder->Path);
    FTable->SetTableName(name);
    FTable->Open();
}

TTableStaging::~TTableStaging()
{
    try {
        FTable->Close();
        FTable.reset();
        FFolder->Database.Rollback();
    } catch (...) {
        // A folder whose rows may not have gone is not used again.
        return;
    }
    auto &kept = keptFolders();
    kept.push_back(std::move(FFolder));
    if (kept.size() > kKeptFolders)
        kept.erase(kept.begin());
}

void TTableStaging::Clear()
{
    DeleteAllRows(*FTable);
    Replace = true;
}

void RunInTransaction(const std::string &DatabaseName, const std::function<void()> &Work)
{
    db::Database database;
    database.Params().push_back("PATH=" + db::Database::ResolveDirectory(DatabaseName));
    database.Open();
    database.StartTransaction();
    try {
        Work();
    } catch (...) {
        database.Rollback();
        throw;
    }
    database.Commit();
}

void CopyRows(db::Table &From, db::Table &To, const std::function<void(db::Table &To)> &Adjust)
{
    // Tables of one definition copy in one pass of the engine when nothing
    // has to run on each row.
    if (!Adjust && To.AppendAllRows(From))
        return;
    // The target field of each source field, looked up once.
    std::vector<std::pair<const db::Field *, db::Field *>> pairs;
    for (int i = 0; i < From.FieldCount(); ++i) {
        const db::Field &source = From.Fields(i);
        db::Field *target = To.FindField(source.FieldName());
        if (target && target->DataType() != db::ftAutoInc)
            pairs.emplace_back(&source, target);
    }
    From.First();
    while (!From.Eof()) {
        To.Append();
        for (const auto &[source, target] : pairs)
            target->SetValue(source->AsValue());
        if (Adjust)
            Adjust(To);
        To.Post();
        From.Next();
    }
}

void CopyConvertedRows(db::Table &From, db::Table &To)
{
    using db::kRowEvents;
    // The events are put back also when the copy fails.
    struct TSaved {
        db::Table &Table;
        db::DataSet::Event Events[std::size(kRowEvents)];
        ~TSaved()
        {
            for (std::size_t i = 0; i < std::size(kRowEvents); ++i)
                Table.*kRowEvents[i] = std::move(Events[i]);
        }
    } saved{To, {}};
    for (std::size_t i = 0; i < std::size(kRowEvents); ++i)
        saved.Events[i] = std::exchange(To.*kRowEvents[i], nullptr);
    CopyRows(From, To);
}

void DeleteAllRows(db::Table &Table)
{
    // One statement empties the table when every row shows, no delete event
    // is set and no other user holds a row; otherwise row by row, so that
    // hidden rows stay, the events run and a locked row stops the deletion.
    if (!Table.HasRange() && !Table.Filtered() && !Table.MasterSource() && !Table.BeforeDelete &&
        !Table.AfterDelete && !db::AnyRowLocked(Table.TableFileName())) {
        Table.EmptyTable();
        return;
    }
    Table.First();
    while (!Table.IsEmpty())
        Table.Delete();
}

void EditSingleRow(db::Table &Table)
{
    Table.First();
    if (Table.Eof())
        Table.Append();
    else
        Table.Edit();
}

void EditNumberedRow(db::Table &Table, int Number)
{
    if (Table.FindKey({Number})) {
        Table.Edit();
        return;
    }
    Table.Append();
    Table.FieldByName("Number").SetAsInteger(Number);
}
