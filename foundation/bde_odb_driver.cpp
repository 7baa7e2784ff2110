/*
 * Carries out the object database's file, record and lookup operations on tables of the engine.
 * Opening a file registers a table under an integer handle, and later calls reach it through
 * Table(handle) and act on its current record, so callers position the table before they read,
 * update, lock or delete. DoOpen settles FTableType, which then steers how tables are placed,
 * created and indexed, how the primary index is named and whether keys need checking, so it has to
 * run before files are opened or created. Key fields travel in columns of their own, the object
 * itself as bytes in one more column.
 */
#include "foundation/bde_odb_driver.h"

#include "foundation/memory_stream.h"
#include "foundation/obj_array.h"
#include "foundation/obj_list.h"
#include "foundation/object_file.h"
#include "foundation/odb_index.h"
#include "platform/core/paths.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/key_lookup.h"

IMPLEMENT_OBJ_CLASS(TOdbBdeTable, TObject)
IMPLEMENT_ABSTRACT_OBJ_CLASS(TBdeOdbDriver, TOdbDriver) // made only with a database name

namespace {

constexpr const char *kObjectColumn = "Object";

// Carries the engine's bookmark through the driver interface, which knows only the base type.
struct BdeBookmark : TOdbDriverBookmark {
    db::Bookmark bookmark;
};

// The engine's value of a key field.
db::Value keyValue(const TOdbField &field)
{
    switch (field.Kind()) {
    case fkString:
        return db::Value(field.GetAsString());
    case fkFloat:
        return db::Value(field.GetAsFloat());
    case fkInteger:
    case fkAutoInc:
        // Both integer kinds leave the switch for the return below it.
        break;
    }
    return db::Value(field.GetAsInteger());
}

// Writes the key fields into their columns; autoinc columns are the engine's to assign.
void writeKeyFields(db::Table &table, TUnorderedList &fields)
{
    for (const TOdbField *field : OdbFieldItems(fields))
        if (field->Kind() != fkAutoInc)
            table.FieldByName(field->Name()).SetValue(keyValue(*field));
}

// The table must already be in edit or insert state; DoInsert and DoUpdate see to that and call
// this inside postOrCancel.
void writeRecord(db::Table &table, TUnorderedList &fields, TMemoryStream &stream)
{
    writeKeyFields(table, fields);
    table.FieldByName(kObjectColumn).SetAsBytes(stream.Bytes());
}

// Gives the values in the order of the index's fields, not of the list, because a key is matched
// by position: for an index on B then A, the value of B comes first even if the list holds A
// before B.
db::Values keyValues(TUnorderedList &fields, const TOdbIndex &index)
{
    db::Values values;
    for (const std::string &name : index.FieldNames()) {
        const TOdbField *field = FindOdbField(fields, name);
        if (!field)
            OdbError<EOdbFieldDoesNotExist>(name);
        values.push_back(keyValue(*field));
    }
    return values;
}

// Runs a change of the record being edited or inserted; a failure cancels it.
template <class Change>
void postOrCancel(db::Table &table, Change change)
{
    // Setting the columns and posting share one try block, so a failure in either takes the table
    // out of its edit state before the error goes on to the caller.
    try {
        change();
        table.Post();
    } catch (...) {
        table.Cancel();
        throw;
    }
}

// The dBase key expression of an index: string fields by name, numbers as
// STR(name,width,decimals), joined with "+".
std::string dbaseExpression(TUnorderedList &fields, const TOdbIndex &index)
{
    // A string field A and an integer field B give "A+STR(B,11,0)". STR pads to a fixed width, so
    // 9 sorts before 10 although the key is text; 11 characters hold the longest 32-bit integer,
    // -2147483648.
    std::string expression;
    for (const std::string &name : index.FieldNames()) {
        const TOdbField *field = FindOdbField(fields, name);
        if (!field)
            OdbError<EOdbFieldDoesNotExist>(name);
        if (!expression.empty())
            expression += "+";
        switch (field->Kind()) {
        case fkString:
            expression += field->Name();
            break;
        case fkFloat:
            expression += "STR(" + field->Name() + ",20,4)";
            break;
        case fkInteger:
        case fkAutoInc:
            expression += "STR(" + field->Name() + ",11,0)";
            break;
        }
    }
    return expression;
}

// Two fields A and B give "A;B", the form in which an index definition takes its field list.
std::string joinFieldNames(const TOdbIndex &index)
{
    std::string joined;
    for (const std::string &name : index.FieldNames())
        joined += (joined.empty() ? "" : ";") + name;
    return joined;
}

// Translates the declared options one by one; DoCreateFile then adapts the result to the table
// type.
db::IndexOptions engineOptions(const TOdbIndex &index)
{
    db::IndexOptions options = 0;
    if (index.Options() & ioPrimary)
        options |= db::ixPrimary;
    if (index.Options() & ioUnique)
        options |= db::ixUnique;
    if (index.Options() & ioCaseInsensitive)
        options |= db::ixCaseInsensitive;
    if (index.Options() & ioDescending)
        options |= db::ixDescending;
    return options;
}

} // namespace

// A name that is not an existing directory is taken to be an alias. Nothing is connected yet;
// DoOpen does that.
TBdeOdbDriver::TBdeOdbDriver(std::string databaseName)
    : TOdbDriver(databaseName), FDatabase(std::make_unique<db::Database>(databaseName))
{
    // The engine runs every table of a folder on one connection and reads
    // what others committed, so no isolation level is set.
    if (!plat::DirectoryExists(databaseName))
        FDatabase->SetAliasName(databaseName);
}

// The base class is destroyed after FDatabase, a member of this class, so tables left for it to
// release would outlive their database.
TBdeOdbDriver::~TBdeOdbDriver()
{
    // The tables go before the database they were opened on.
    Files().Clear();
}

std::unique_ptr<TOdbDriver> TBdeOdbDriver::Create(const std::string &databaseName)
{
    return std::make_unique<TBdeOdbDriver>(databaseName);
}

// DoCreateFile leaves the unique option off dBase indexes, so the engine would accept a duplicate
// key there. Before DoOpen has set the type the answer is false.
bool TBdeOdbDriver::NeedsKeyCheckOnInsert() const { return FTableType == db::ttDBase; }

// An update can change a key to one already in use, so the same rule applies as for inserts.
bool TBdeOdbDriver::NeedsKeyCheckOnUpdate() const { return FTableType == db::ttDBase; }

// The cast is unchecked and holds because OpenTable registers TOdbBdeTable objects; other code
// that registers files here must keep to that type.
TOdbBdeTable &TBdeOdbDriver::Table(std::int32_t handle) const { return static_cast<TOdbBdeTable &>(FileTable(handle)); }

bool TOdbBdeTable::HasKey(const db::Values &keyValues)
{
    checkActive();
    return db::HasKey(cursor(), keyValues);
}

// The index only decides which values are taken and in what order. The search runs in the table's
// current index, so that has to be the same one.
bool TBdeOdbDriver::HasKey(std::int32_t handle, TUnorderedList &fields, const TOdbIndex &index) const
{
    return Table(handle).HasKey(keyValues(fields, index));
}

// Transactions belong to the database object rather than to a handle, so they are not limited to
// one table.
void TBdeOdbDriver::DoStartTransaction() { FDatabase->StartTransaction(); }

void TBdeOdbDriver::DoCommit() { FDatabase->Commit(); }

void TBdeOdbDriver::DoRollback() { FDatabase->Rollback(); }

void TBdeOdbDriver::DoOpen(const std::string &serverName, const std::string &userName, const std::string &password)
{
    std::vector<std::string> &params = FDatabase->Params();
    // Drops the parameters of an earlier opening, so that no old login stays beside the new one.
    params.clear();
    params.push_back("SERVER NAME=" + serverName);
    params.push_back("USER NAME=" + userName);
    params.push_back("PASSWORD=" + password);
    FDatabase->Open();
    if (plat::DirectoryExists(DatabaseName()))
        FTableType = db::ttParadox;
    // This comes after the directory check, so a recognised default driver overrides the Paradox
    // choice made there. With another database type or driver name FTableType keeps its value,
    // which is ttDefault for an alias opened for the first time.
    if (FDatabase->DatabaseType() == "STANDARD") {
        const std::string driver = FDatabase->DefaultDriver();
        if (driver == "DBASE")
            FTableType = db::ttDBase;
        else if (driver == "PARADOX")
            FTableType = db::ttParadox;
    }
}

void TBdeOdbDriver::DoClose() { FDatabase->Close(); }

// Opening, creating and deleting all go through here, so the same file name leads each of them to
// the same table. It must run before the table is opened or created.
void TBdeOdbDriver::PlaceTable(db::Table &table, const std::string &fileName) const
{
    table.SetDatabaseName(DatabaseName());
    table.SetTableName(fileName);
    table.SetTableType(FTableType);
}

std::int32_t TBdeOdbDriver::OpenTable(const std::string &fileName, TObjectFile &file, bool exclusive)
{
    // The table stays owned here until RegisterFile takes it over, so if opening fails it is freed
    // and no handle exists.
    auto table = std::make_unique<TOdbBdeTable>();
    PlaceTable(*table, fileName);
    table->SetExclusive(exclusive);
    table->Open();
    if (FTableType == db::ttParadox) {
        // Keeps the declared name for DoGetIndexName and DoSetIndexName. Without a primary index
        // the name stays empty.
        for (const TOdbIndex *index : OdbIndexItems(file.Indexes()))
            if (index->IsPrimary()) {
                table->PrimaryIndexName = index->Name();
                break;
            }
    }
    // A dBase "Object" memo passes its bytes unchanged: the engine translates no characters.
    return RegisterFile(std::move(table));
}

std::int32_t TBdeOdbDriver::DoOpenFile(const std::string &fileName, TObjectFile &file)
{
    return OpenTable(fileName, file, false);
}

// DoPack accepts only tables opened this way.
std::int32_t TBdeOdbDriver::DoOpenFileExclusive(const std::string &fileName, TObjectFile &file)
{
    return OpenTable(fileName, file, true);
}

// The table is closed while its handle is still valid; after UnregisterFile the handle must not be
// used.
void TBdeOdbDriver::DoCloseFile(std::int32_t handle)
{
    Table(handle).Close();
    UnregisterFile(handle);
}

// Works by name through a temporary table that is never opened, so no handle is needed.
void TBdeOdbDriver::DoDeleteFile(const std::string &fileName)
{
    db::Table table;
    PlaceTable(table, fileName);
    table.DeleteTable();
}

// Builds the columns first, then adapts each index to the table type, and finally creates the
// table. The kinds handled here must match those in keyValue and DoReadKeyFields, or a column
// could not be filled or read back.
void TBdeOdbDriver::DoCreateFile(const std::string &fileName, TObjectFile &file)
{
    db::Table table;
    PlaceTable(table, fileName);
    db::FieldDefs &defs = table.FieldDefs();
    defs.Clear();
    for (const TOdbField *field : OdbFieldItems(file.Fields())) {
        switch (field->Kind()) {
        case fkString:
            // The column is one shorter than the field's Size(): a size of 21 gives a column of
            // 20.
            defs.Add(field->Name(), db::ftString, field->Size() - 1);
            break;
        case fkFloat:
            defs.Add(field->Name(), db::ftFloat);
            break;
        case fkInteger:
            defs.Add(field->Name(), db::ftInteger);
            break;
        case fkAutoInc:
            defs.Add(field->Name(), db::ftAutoInc);
            break;
        }
    }
    defs.Add(kObjectColumn, FTableType == db::ttDBase ? db::ftMemo : db::ftBlob);

    table.IndexDefs().Clear();
    std::vector<db::IndexDef> indexes;
    for (const TOdbIndex *index : OdbIndexItems(file.Indexes())) {
        db::IndexDef def;
        def.Name = index->Name();
        def.Fields = joinFieldNames(*index);
        def.Options = engineOptions(*index);
        // Paradox keeps its primary index without a name; OpenTable remembers the declared one.
        if (FTableType == db::ttParadox && (def.Options & db::ixPrimary))
            def.Name.clear();
        // Elsewhere a primary index turns into a unique one.
        if (FTableType != db::ttParadox && (def.Options & db::ixPrimary))
            def.Options = (def.Options & ~db::IndexOptions(db::ixPrimary)) | db::ixUnique;
        if (FTableType == db::ttDBase) {
            // This must follow the step above, since it also removes the unique option just put in
            // place of primary: a primary, descending index ends up for dBase as descending and
            // expression only.
            def.Options &= ~db::IndexOptions(db::ixUnique | db::ixCaseInsensitive);
            def.Expression = dbaseExpression(file.Fields(), *index);
            def.Options |= db::ixExpression;
        }
        indexes.push_back(std::move(def));
    }
    // The dBase indexes are added one by one to the finished table, each with its expression. For
    // other types they are part of the table's definition and must be in place before CreateTable.
    if (FTableType == db::ttDBase) {
        table.CreateTable();
        for (const db::IndexDef &def : indexes)
            table.AddIndex(def.Name, def.Fields, def.Options, def.Expression);
    } else {
        for (db::IndexDef &def : indexes)
            table.IndexDefs().Add(std::move(def));
        table.CreateTable();
    }
}

void TBdeOdbDriver::DoInsert(std::int32_t handle, TUnorderedList &fields, TMemoryStream &stream)
{
    TOdbBdeTable &table = Table(handle);
    table.Append();
    postOrCancel(table, [&] { writeRecord(table, fields, stream); });
    // The engine assigns these numbers, so they are read back from the posted record, on which the
    // table still stands, into the caller's fields.
    for (TOdbField *field : OdbFieldItems(fields))
        if (field->Kind() == fkAutoInc)
            field->SetAsInteger(table.FieldByName(field->Name()).AsInteger());
}

void TBdeOdbDriver::DoUpdate(std::int32_t handle, TUnorderedList &fields, TMemoryStream &stream)
{
    TOdbBdeTable &table = Table(handle);
    try {
        table.Edit();
    } catch (const db::EDBEngineError &) {
        // A record lock of our own may stand in the way: release it and try once more.
        DoUnlockObject(handle);
        // This attempt is outside the try block, so if the record is still blocked, for instance
        // by another user's lock, the error reaches the caller.
        table.Edit();
    }
    postOrCancel(table, [&] { writeRecord(table, fields, stream); });
}

void TBdeOdbDriver::DoDelete(std::int32_t handle) { Table(handle).Delete(); }

std::string TBdeOdbDriver::DoGetIndexName(std::int32_t handle)
{
    const TOdbBdeTable &table = Table(handle);
    // The engine reports the Paradox primary index as an empty name, which is turned back into the
    // declared one.
    if (FTableType == db::ttParadox && table.IndexName().empty())
        return table.PrimaryIndexName;
    return table.IndexName();
}

// The reverse of DoGetIndexName: for Paradox the declared primary name selects the unnamed index,
// and other names pass unchanged.
void TBdeOdbDriver::DoSetIndexName(std::int32_t handle, const std::string &name)
{
    TOdbBdeTable &table = Table(handle);
    if (FTableType == db::ttParadox && name == table.PrimaryIndexName)
        table.SetIndexName({});
    else
        table.SetIndexName(name);
}

// Writes the object's bytes at the stream's current position; clearing the stream before and
// rewinding it after are left to the caller.
void TBdeOdbDriver::DoReadObject(std::int32_t handle, TMemoryStream &stream)
{
    const std::string bytes = Table(handle).FieldByName(kObjectColumn).AsBytes();
    stream.Write(bytes.data(), bytes.size());
}

// The counterpart of writeKeyFields, except that autoinc columns are included, since their stored
// value is part of the key.
void TBdeOdbDriver::DoReadKeyFields(std::int32_t handle, TUnorderedList &fields)
{
    TOdbBdeTable &table = Table(handle);
    for (TOdbField *field : OdbFieldItems(fields)) {
        const db::Field &column = table.FieldByName(field->Name());
        switch (field->Kind()) {
        case fkString:
            field->SetAsString(column.AsString());
            break;
        case fkFloat:
            field->SetAsFloat(column.AsFloat());
            break;
        case fkInteger:
        case fkAutoInc:
            field->SetAsInteger(column.AsInteger());
            break;
        }
    }
}

bool TBdeOdbDriver::DoLockObject(std::int32_t handle)
{
    try {
        Table(handle).LockRecord();
        return true;
    } catch (const db::EDBEngineError &e) {
        // A lock that is already held is an expected outcome and gives false; other engine errors
        // go on to the caller.
        if (e.ErrorCode() == db::err::kRecordLocked || e.ErrorCode() == db::err::kAlreadyLocked)
            return false;
        throw;
    }
}

void TBdeOdbDriver::DoUnlockObject(std::int32_t handle) { Table(handle).UnlockRecord(); }

// False means that there was no further record to move to; DoPrior reports the same at the other
// end.
bool TBdeOdbDriver::DoNext(std::int32_t handle)
{
    TOdbBdeTable &table = Table(handle);
    table.Next();
    return !table.Eof();
}

bool TBdeOdbDriver::DoPrior(std::int32_t handle)
{
    TOdbBdeTable &table = Table(handle);
    table.Prior();
    return !table.Bof();
}

// Going to the first or last record can fail to reach one only when the table has none, so
// emptiness decides the result.
bool TBdeOdbDriver::DoFirst(std::int32_t handle)
{
    TOdbBdeTable &table = Table(handle);
    table.First();
    return !table.IsEmpty();
}

bool TBdeOdbDriver::DoLast(std::int32_t handle)
{
    TOdbBdeTable &table = Table(handle);
    table.Last();
    return !table.IsEmpty();
}

bool TBdeOdbDriver::DoFindKey(std::int32_t handle, TUnorderedList &fields, const TOdbIndex &index)
{
    return Table(handle).FindKey(keyValues(fields, index));
}

// True means only that the table stands on some record, not that the key matched; a caller that
// needs an exact match must compare the key fields or use DoFindKey.
bool TBdeOdbDriver::DoFindNearest(std::int32_t handle, TUnorderedList &fields, const TOdbIndex &index)
{
    TOdbBdeTable &table = Table(handle);
    table.FindNearest(keyValues(fields, index));
    return !table.IsEmpty();
}

std::int32_t TBdeOdbDriver::DoRecordCount(std::int32_t handle) { return std::int32_t(Table(handle).RecordCount()); }

std::unique_ptr<TOdbDriverBookmark> TBdeOdbDriver::DoGetBookmark(std::int32_t handle)
{
    auto bookmark = std::make_unique<BdeBookmark>();
    bookmark->bookmark = Table(handle).GetBookmark();
    return bookmark;
}

// The cast is unchecked, so the bookmark must be one that DoGetBookmark of this driver returned.
void TBdeOdbDriver::DoGotoBookmark(std::int32_t handle, const TOdbDriverBookmark &bookmark)
{
    Table(handle).GotoBookmark(static_cast<const BdeBookmark &>(bookmark).bookmark);
}

bool TBdeOdbDriver::DoIsEmpty(std::int32_t handle) { return Table(handle).IsEmpty(); }

void TBdeOdbDriver::DoDeleteAll(std::int32_t handle) { Table(handle).EmptyTable(db::FreedRows::Left); }

void TBdeOdbDriver::DoPack(std::int32_t handle)
{
    TOdbBdeTable &table = Table(handle);
    // Asks the open table for its type, because FTableType may still be ttDefault. The type is
    // checked first, so a table of another type gives that error however it was opened.
    if (table.EffectiveTableType() != db::ttDBase)
        OdbError<EBdePackOnlyAppliesToDbaseTables>();
    if (!table.Exclusive())
        OdbError<EBdeTableNotOpenedExclusively>();
    table.Pack();
}

// Declares all kinds as supported, so a new kind also needs its case in keyValue, dbaseExpression,
// DoCreateFile and DoReadKeyFields.
TOdbFieldKinds TBdeOdbDriver::DoSupportedFieldKinds() const { return TOdbFieldKinds().set(); }

void RegisterBdeOdbDriver()
{
    // A local static is initialised once, even with several threads; if registering throws, the
    // next call tries again.
    static const bool registered = [] {
        RegisterOdbDriver(TBdeOdbDriver::Create, "BDE");
        return true;
    }();
    (void)registered;
}
