#include "framework/table_staging.h"

#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "framework/errors.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/row_locks.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"

TTableStaging::TTableStaging(db::Table &Target) : FDir(std::make_unique<QTemporaryDir>())
{
    if (!FDir->isValid())
        throw EInOutError("Cannot create a staging folder");
    const std::string folder = FDir->path().toStdString();
    const std::string name = Target.TableName();
    const db::TableDef def = db::ReadTableDef(Target.TableFileName());
    FTable = std::make_unique<db::Table>();
    FTable->SetDatabaseName(folder);
    FTable->SetTableName(name);
    db::CreateTableFile(FTable->TableFileName(), def);
    FDatabase = std::make_unique<db::Database>();
    FDatabase->Params().push_back("PATH=" + folder);
    FDatabase->Open();
    FDatabase->StartTransaction();
    FTable->Open();
}

TTableStaging::~TTableStaging()
{
    try {
        FTable->Close();
        FDatabase->Rollback();
    } catch (...) {
    }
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
