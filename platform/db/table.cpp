/*
 * Presents one table file as a data set whose rows follow an index. Opening resolves the path,
 * takes the open lock, attaches the file through the folder's Store, copies its field and index
 * definitions and picks the current index. describeOrder then turns that index, the range and the
 * master's current row into the cursor's order and bounds. Calls that alter one of these on an
 * open table first leave edit mode through CheckBrowseMode, then rebuild the cursor and notify
 * observers. The position of the current index serves both the definitions list and the file's
 * shape, so the two must stay in the same order.
 */
#include "platform/db/table.h"

#include <filesystem>

#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/codec.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/file_access.h"
#include "platform/db/lock_file.h"
#include "platform/db/sqlite_util.h"
#include "platform/db/table_files.h"

namespace db {
Table::Table() = default;

// Closing comes first, while the link is still whole. The master holds both an observer that
// captures this object and a dependent entry, and each must go, or the master would later call
// into a destroyed table.
Table::~Table()
{
    Close();
    if (master_) {
        master_->RemoveObserver(masterObserver_);
        master_->removeDependent(this);
    }
}

void Table::SetDatabaseName(std::string name) { databaseName_ = std::move(name); }

void Table::SetTableName(std::string name) { tableName_ = std::move(name); }

void Table::SetTableType(TableType type) { tableType_ = type; }

void Table::SetExclusive(bool exclusive)
{
    // The flag is handed to the open lock when the table opens, and Pack relies on it later.
    // Changing it on an open table would make it disagree with the lock really held.
    if (Active()) DatabaseError("Cannot perform this operation on an open dataset");
    exclusive_ = exclusive;
}

void Table::SetReadOnly(bool readOnly)
{
    if (Active()) DatabaseError("Cannot perform this operation on an open dataset");
    readOnly_ = readOnly;
}

std::string Table::directory() const { return Database::ResolveDirectory(databaseName_, sessionName_); }

// The first rule that applies wins: the explicit type, the extension, an existing database object,
// the alias driver, then Paradox. With ttDefault, "Polls.dbf" is dBase even in a database whose
// default is Paradox.
TableType Table::EffectiveTableType() const
{
    if (tableType_ != ttDefault) return tableType_;
    if (plat::endsWithNoCase(tableName_, ".dbf")) return ttDBase;
    if (plat::endsWithNoCase(tableName_, ".db")) return ttParadox;
    if (Database *d = Database::FindNamed(databaseName_, sessionName_)) return d->DefaultTableType();
    if (AliasExists(databaseName_)) return GetAliasDriver(databaseName_) == "DBASE" ? ttDBase : ttParadox;
    return ttParadox;
}

std::string Table::TableFileName() const
{
    if (tableName_.empty()) DatabaseError("Table name is not set");
    return plat::IncludeTrailingBackslash(directory()) + TableFileNameFor(tableName_, EffectiveTableType());
}

bool Table::Exists() const { return TableFileExists(TableFileName()); }

// --- opening ---------------------------------------------------------------

std::shared_ptr<Source> Table::openSource()
{
    const std::string path = TableFileName();
    const files::Place place = files::placeOf(path);
    if (!files::exists(place)) files::raiseNoTable(place.host, "File: " + plat::eightBitText(place.host));
    auto source = std::make_shared<Source>();
    source->store = Store::forDirectory(place.hostDir);
    // The lock is taken before the store attaches the file, so a table held exclusively elsewhere
    // is refused before its shape is read. Both handlers below drop the lock again, leaving a
    // failed open without one.
    lock_ = std::make_unique<LockHandle>(place.hostDir, place.fileName);
    try {
        lock_->lockOpen(exclusive_, Store::busyTimeoutMs());
        Attachment &a = source->store->open(place.host);
        source->att = &a;
        source->shape = a.shape;
        source->shapeSerial = a.shapeSerial;
        source->writable = !readOnly_;
        FieldDefs().Clear();
        for (const ColumnShape &c : a.shape->columns) FieldDefs().Add(c.def);
        // Filled in the order of the shape's indexes, because currentIndex_ is used as a position
        // in both lists.
        indexDefs_.Clear();
        for (const IndexShape &ix : a.shape->indexes) indexDefs_.Add(ix.def);
        currentIndex_ = -1;
        selectIndex(*a.shape);
    } catch (const EDBEngineError &e) {
        lock_.reset();
        // Engine errors are raised again with the file named in them; other exceptions pass on
        // unchanged.
        throw files::namingFile(e, plat::eightBitText(place.host));
    } catch (...) {
        lock_.reset();
        throw;
    }
    return source;
}

void Table::closeSource()
{
    lock_.reset();
    currentIndex_ = -1;
}

void Table::UpdateDefs()
{
    // An open table already took its definitions from the file in openSource, so only a closed one
    // reads them here.
    if (Active()) return;
    const TableDef def = ReadTableDef(TableFileName());
    FieldDefs() = def.Fields;
    indexDefs_ = def.Indexes;
}

void Table::checkCanModify() const
{
    if (readOnly_) RaiseEngineError(err::kReadOnly, "Table: " + tableName_);
    DataSet::checkCanModify();
}

// --- indexes ---------------------------------------------------------------

void Table::selectIndex(const TableShape &shape)
{
    int index = -1;
    if (!indexFieldNames_.empty()) {
        const IndexDef *def = indexDefs_.FindForFields(indexFieldNames_);
        if (!def) DatabaseError("No index for fields '" + indexFieldNames_ + "'");
        // The definition found is an element of indexDefs_, so its distance from the first element
        // is its position: the third definition gives 2.
        index = int(def - &indexDefs_[0]);
    } else if (indexName_.empty()) {
        index = shape.primaryIndex;
    } else {
        index = shape.indexOf(indexName_);
        if (index < 0) RaiseEngineError(err::kNoSuchIndex, "Index: " + indexName_);
    }
    currentIndex_ = index;
}

void Table::SetIndexName(std::string name)
{
    changeOrder(std::move(name), {});
}

void Table::SetIndexFieldNames(std::string fields)
{
    changeOrder({}, std::move(fields));
}

void Table::changeOrder(std::string indexName, std::string indexFieldNames)
{
    if (Active()) CheckBrowseMode();
    // A new order ends the range, which was set on the old one.
    hasRange_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    // If the new order is unknown, the old names are put back. selectIndex has not touched
    // currentIndex_ by then, so names and position agree again. On a closed table the names are
    // stored unchecked and are tested by the next open.
    const std::string oldName = indexName_, oldFields = indexFieldNames_;
    indexName_ = std::move(indexName);
    indexFieldNames_ = std::move(indexFieldNames);
    if (!Active()) return;
    try {
        selectIndex(*source().shape);
    } catch (...) {
        indexName_ = oldName;
        indexFieldNames_ = oldFields;
        throw;
    }
    rebuildCursor(true);
    notify(DataEvent::DataSetChange);
}

std::vector<std::string> Table::IndexFields() const
{
    if (!Active() || currentIndex_ < 0) return {};
    return indexDefs_[currentIndex_].FieldList();
}

// The index columns must be entered first, since key values are converted by the field at the same
// place in that order. A linked master decides the bounds alone: its branch returns before the
// range is looked at.
void Table::describeOrder(CursorSpec &view) const
{
    const TableShape &shape = *source().shape;
    if (currentIndex_ >= 0) {
        const IndexShape &ix = shape.indexes[size_t(currentIndex_)];
        for (size_t k = 0; k < ix.columns.size(); ++k)
            view.order.push_back({ix.columns[k], bool(ix.descending[k]), bool(ix.nocase[k])});
        view.unique = (ix.def.Options & (ixPrimary | ixUnique)) != 0;
    }
    auto cellsFor = [&](const Values &values) {
        std::vector<Cell> cells;
        // Without a current index the order is empty, so even one key value raises this error.
        if (values.size() > view.order.size()) DatabaseError("More key values than index fields");
        for (size_t k = 0; k < values.size(); ++k) {
            const FieldDef &f = shape.columns[size_t(view.order[k].column)].def;
            cells.push_back(codec::toCell(f.DataType, f.Size, values[k]));
        }
        return cells;
    };
    if (master_) {
        const auto names = SplitFieldNames(masterFields_);
        if (names.size() > view.order.size()) DatabaseError("The detail index has fewer fields than MasterFields");
        if (!master_->Active() || master_->State() == dsInsert || !master_->hasCurrentRow()) {
            view.filter = "0";   // no master row, no detail rows
            return;
        }
        Values values;
        for (const std::string &n : names) values.push_back(master_->FieldByName(n).AsValue());
        // Equal lower and upper bounds select exactly the rows whose leading index fields match.
        // With master fields "A;B" holding 7 and 2, both bounds are (7, 2), and further index
        // fields remain free.
        view.lower = view.upper = cellsFor(values);
        view.hasLower = view.hasUpper = true;
        return;
    }
    if (hasRange_) {
        view.lower = cellsFor(rangeStart_);
        view.upper = cellsFor(rangeEnd_);
        // An empty key leaves its side open: a start key of (5) with an empty end key gives a
        // lower bound and no upper one.
        view.hasLower = !rangeStart_.empty();
        view.hasUpper = !rangeEnd_.empty();
    }
}

// --- searching ---------------------------------------------------------------

const IndexShape &Table::searchIndex(size_t keyCount)
{
    checkActive();
    CheckBrowseMode();
    if (currentIndex_ < 0) DatabaseError("No index currently active");
    const IndexShape &ix = source().shape->indexes[size_t(currentIndex_)];
    // A partial key is allowed but must have at least one value: an index of three fields accepts
    // one, two or three.
    if (keyCount == 0 || keyCount > ix.columns.size()) DatabaseError("Invalid number of key values");
    return ix;
}

bool Table::FindKey(const Values &keyValues)
{
    const IndexShape &ix = searchIndex(keyValues.size());
    std::vector<Cell> prefix;
    prefix.reserve(keyValues.size());
    for (size_t k = 0; k < keyValues.size(); ++k) {
        const FieldDef &f = source().shape->columns[size_t(ix.columns[k])].def;
        try {
            prefix.push_back(codec::toCell(f.DataType, f.Size, keyValues[k]));
        } catch (const plat::EConvertError &) {
            // A value that cannot be converted to the field's type cannot equal any stored key, so
            // the answer is simply not found, and BeforeScroll has not been called yet.
            // FindNearest lets the same error through.
            return false;
        }
    }
    if (BeforeScroll) BeforeScroll(*this);
    // On a miss the method leaves before setAtRow and scrolled, so BeforeScroll may have run
    // without a scroll following it.
    if (!cursor().find(prefix)) return false;
    setAtRow(true);
    scrolled();
    return true;
}

void Table::FindNearest(const Values &keyValues)
{
    const IndexShape &ix = searchIndex(keyValues.size());
    std::vector<Cell> prefix;
    for (size_t k = 0; k < keyValues.size(); ++k) {
        const FieldDef &f = source().shape->columns[size_t(ix.columns[k])].def;
        prefix.push_back(codec::toCell(f.DataType, f.Size, keyValues[k]));
    }
    if (BeforeScroll) BeforeScroll(*this);
    cursor().nearest(prefix);
    // The cursor has no current row when the search found nothing to stand on, as in an empty
    // view, and the data set must then not claim to be at one.
    setAtRow(cursor().current() != nullptr);
    scrolled();
}

// The keys are kept even while the table is closed and take effect when the cursor is next
// described. They are converted to the index fields' types in describeOrder, not here.
void Table::SetRange(const Values &startKey, const Values &endKey)
{
    rangeStart_ = startKey;
    rangeEnd_ = endKey;
    hasRange_ = true;
    if (!Active()) return;
    CheckBrowseMode();
    rebuildCursor(false);
    notify(DataEvent::DataSetChange);
}

void Table::CancelRange()
{
    if (!hasRange_) return;
    hasRange_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    if (!Active()) return;
    CheckBrowseMode();
    rebuildCursor(true);
    notify(DataEvent::DataSetChange);
}

// --- master-detail -----------------------------------------------------------

void Table::SetMasterSource(DataSet *master, std::string masterFields)
{
    // The old master is left completely before the new one is stored, as the observer number is
    // only meaningful to the master that issued it.
    if (master_) {
        master_->RemoveObserver(masterObserver_);
        master_->removeDependent(this);
    }
    master_ = master;
    masterFields_ = std::move(masterFields);
    masterObserver_ = 0;
    if (master_) {
        master_->addDependent(this);
        masterObserver_ = master_->AddObserver([this](DataEvent event, Field *field) {
            // A master's end reaches masterDestroyed; its pending writes do not concern us.
            if (event == DataEvent::UpdateRecord || event == DataEvent::DataSetDestroyed) return;
            // Only a change to one of the linking fields can alter which detail rows belong. With
            // master fields "Poll Id", editing another field of the master causes no rebuild, nor
            // does a field change that names no field.
            if (event == DataEvent::FieldChange) {
                bool link = false;
                for (const std::string &n : SplitFieldNames(masterFields_))
                    link = link || (field && plat::sameTextNoCase(field->FieldName(), n));
                if (!link) return;
            }
            if (event != DataEvent::RecordChange) masterChanged();
        });
    }
    masterChanged();
}

// The pointer is cleared without removing the observer, since the master is itself going away. The
// rebuild that follows finds no master, so the rows are no longer limited by one.
void Table::masterDestroyed(DataSet *master)
{
    if (master != master_) return;
    master_ = nullptr;
    masterObserver_ = 0;
    masterChanged();
}

void Table::masterChanged()
{
    if (!Active()) return;
    CheckBrowseMode();
    rebuildCursor(false);
    notify(DataEvent::DataSetChange);
}

// Pairs the master fields with the leading index columns by position, the same pairing
// describeOrder uses for its bounds, so the new row starts out among the rows shown for this
// master. Pairing stops at the shorter list.
void Table::initNewRow()
{
    if (!master_ || !master_->Active() || !master_->hasCurrentRow() || currentIndex_ < 0) return;
    const IndexShape &ix = source().shape->indexes[size_t(currentIndex_)];
    const auto names = SplitFieldNames(masterFields_);
    for (size_t k = 0; k < names.size() && k < ix.columns.size(); ++k) {
        const FieldDef &f = source().shape->columns[size_t(ix.columns[k])].def;
        editRow()->cells[size_t(ix.columns[k])] = codec::toCell(f.DataType, f.Size, master_->FieldByName(names[k]).AsValue());
    }
}

// --- record locks --------------------------------------------------------------

int Table::lockRow(int64_t rowid, bool &taken)
{
    taken = false;
    if (lock_->holdsRow(rowid)) return 0;
    const int code = lock_->lockRow(rowid);
    taken = code == 0;
    return code;
}

void Table::unlockRow(int64_t rowid)
{
    // There is no handle once closeSource has dropped it, and then no row lock is left to release.
    if (lock_) lock_->unlockRow(rowid);
}

void Table::LockRecord()
{
    checkActive();
    // A row still being inserted is refused, as the lock is taken on the rowid of an existing row.
    if (!hasCurrentRow() || State() == dsInsert) RaiseEngineError(err::kNoCurrentRecord);
    if (const int code = lock_->lockRow(currentRow()->rowid)) RaiseEngineError(code);
}

void Table::UnlockRecord()
{
    checkActive();
    if (hasCurrentRow() && State() != dsInsert) lock_->unlockRow(currentRow()->rowid);
}

bool Table::RecordLocked() const
{
    return Active() && lock_ && hasCurrentRow() && State() != dsInsert && lock_->holdsRow(currentRow()->rowid);
}

// --- table operations ----------------------------------------------------------

void Table::CreateTable()
{
    if (Active()) DatabaseError("Cannot perform this operation on an open dataset");
    TableDef def;
    def.Fields = FieldDefs();
    def.Indexes = indexDefs_;
    CreateTableFile(TableFileName(), def);
}

void Table::DeleteTable()
{
    if (Active()) DatabaseError("Cannot perform this operation on an open dataset");
    DeleteTableFile(TableFileName());
}

void Table::EmptyTable(FreedRows Freed)
{
    if (!Active()) {
        EmptyTableFile(TableFileName(), Freed);
        return;
    }
    CheckBrowseMode();
    checkCanModify();
    // On an open table the deletion goes through the connection it already uses, while a closed
    // one is emptied by file path above.
    source().store->deleteAllRows(*source().att, Freed);
    rebuildCursor(false);
    notify(DataEvent::DataSetChange);
}

namespace {

// True when the table shows all its rows and has no edit pending. With a range, filter or master,
// the cursor would cover only part of the file.
bool tableWholeAndIdle(const Table &t)
{
    return t.State() == dsBrowse && !t.HasRange() && !t.Filtered() && !t.MasterSource();
}

} // namespace

bool Table::AppendAllRows(Table &from)
{
    if (&from == this || !tableWholeAndIdle(*this) || !tableWholeAndIdle(from)) return false;
    // These events would fire for each row in a row-by-row copy. One assigned handler is enough to
    // decline, so that the caller's own loop can run it.
    for (Event DataSet::*event : kRowEvents)
        if (this->*event) return false;
    for (int i = 0; i < FieldCount(); ++i)
        if (Fields(i).OnValidate || Fields(i).OnChange) return false;
    Source &to = source();
    Source &in = from.source();
    // Two Table objects may stand on the same file, so the attachments are compared as well as the
    // objects. Equal definitions let columns be copied by position.
    if (to.att == in.att || !(to.shape->definition() == in.shape->definition()) || !IsEmpty()) return false;
    checkCanModify();
    const TableShape &shape = *to.shape;
    in.store->use(*in.att);
    sqlite3_stmt *read = in.store->prepare(*in.att, from.cursor().plan().selectAllInOrder());
    // The guards reset the statements on every way out, including an exception. The insert is
    // reset after each row, which SQLite needs before new values can be bound.
    sql::ResetGuard readReset(read);
    to.store->use(*to.att);
    sqlite3_stmt *write = insertStatement(to);
    const int columns = int(shape.columns.size());
    try {
        while (sql::step(in.store->db(), read)) {
            sql::ResetGuard writeReset(write);
            // Column 0 of the read is the rowid.
            for (int c = 0; c < columns; ++c) {
                // Binding null makes the engine assign the number instead of copying it. Result
                // columns count from 0 with the rowid first, and parameters count from 1, so field
                // 0 is read from column 1 and bound to parameter 1.
                if (c == shape.autoIncColumn) sqlite3_bind_null(write, c + 1);
                else sqlite3_bind_value(write, c + 1, sqlite3_column_value(read, c + 1));
            }
            sql::step(to.store->db(), write);
        }
    } catch (...) {
        // Rows inserted before the error may already be in the file, so the version is raised and
        // the cursor rebuilt before the error goes on.
        to.store->changed(*to.att);
        rebuildCursor(false);
        throw;
    }
    to.store->changed(*to.att);
    rebuildCursor(false);
    notify(DataEvent::DataSetChange);
    return true;
}

void Table::RenameTable(std::string_view newTableName)
{
    if (Active()) DatabaseError("Cannot perform this operation on an open dataset");
    const std::string to = plat::IncludeTrailingBackslash(directory()) + TableFileNameFor(newTableName, EffectiveTableType());
    // The name changes only after the file was renamed; if that raises, the table still refers to
    // its old file.
    RenameTableFile(TableFileName(), to);
    tableName_ = std::string(newTableName);
}

void Table::AddIndex(std::string name, std::string fields, IndexOptions options, std::string expression)
{
    IndexDef def;
    def.Name = std::move(name);
    def.Fields = std::move(fields);
    def.Options = options;
    def.Expression = std::move(expression);
    // An expression implies the option, so callers need not pass ixExpression themselves.
    if (!def.Expression.empty()) def.Options |= ixExpression;
    if (Active()) CheckBrowseMode();
    AddTableIndex(TableFileName(), def);
    if (Active()) takeChangedIndexes();
}

void Table::DeleteIndex(std::string_view name)
{
    // The open cursor reads in the order of the current index, so that one cannot be dropped
    // beneath it; another order must be chosen first.
    if (Active() && currentIndex_ >= 0 && plat::sameTextNoCase(indexDefs_[currentIndex_].Name, name))
        DatabaseError("Cannot delete the current index");
    if (Active()) CheckBrowseMode();
    DeleteTableIndex(TableFileName(), name);
    if (Active()) takeChangedIndexes();
}

void Table::takeChangedIndexes()
{
    source().shape = source().att->shape;
    source().shapeSerial = source().att->shapeSerial;
    indexDefs_.Clear();
    for (const IndexShape &ix : source().shape->indexes) indexDefs_.Add(ix.def);
    // Positions may have shifted, so the index is looked up again by its name or fields. If the
    // third of three indexes is current and the first is deleted, its position goes from 2 to 1.
    selectIndex(*source().shape);
    rebuildCursor(true);
}

void Table::Pack()
{
    checkActive();
    if (EffectiveTableType() != ttDBase) DatabaseError("Pack only applies to dBase tables");
    if (!exclusive_) RaiseEngineError(err::kNeedExclusive);
    CheckBrowseMode();
    Store &store = *source().store;
    // SQLite refuses VACUUM inside a transaction, so this is reported as an engine error before
    // any work starts.
    if (store.inTransaction()) RaiseEngineError(err::kActiveTransaction);
    // The file must be attached before the statements below can address it by its schema name.
    store.use(*source().att);
    sql::exec(store.db(), "VACUUM " + sql::quote(source().att->schema));
    sql::exec(store.db(), "REINDEX " + sql::quote(source().att->schema) + "." + sql::quote(source().att->table));
    store.changed(*source().att);
    rebuildCursor(false);
    notify(DataEvent::DataSetChange);
}

} // namespace db
