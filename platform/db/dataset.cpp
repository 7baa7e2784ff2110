/*
 * Implements a data set's life cycle: opening a source, moving a cursor over its rows, editing a
 * copy of one row and writing it back with SQL. Field reads go through currentRow, which picks the
 * row being visited, the edit buffer or the cursor's row. Calls that move the cursor or change the
 * filter of an open set first settle a pending edit through CheckBrowseMode. Writes go to the
 * source's table, after which the cursor is placed on the result and observers are told. Changing
 * the order or filter replaces the plan and cursor, and ReadRows uses a second cursor so the
 * current row stays put.
 */
#include "platform/db/dataset.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "platform/core/cp1252.h"
#include "platform/db/codec.h"
#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/sqlite_util.h"

namespace db {
namespace {

// One static cell, because cellOf and storedCellOf return references and need something that
// outlives the call when there is no row.
const Cell &nullCell()
{
    static const Cell cell;
    return cell;
}

} // namespace

DataSet::DataSet() = default;

DataSet::~DataSet()
{
    // Walks a copy, as a dependent may take itself off dependents_ while it is being told.
    const std::vector<DataSet *> dependents = dependents_;
    for (DataSet *d : dependents) d->masterDestroyed(this);
    // Told even while controls are disabled: nobody may keep a pointer to us.
    const std::vector<ObserverEntry> observers = std::move(observers_);
    observers_.clear();
    for (const ObserverEntry &o : observers) o.fn(DataEvent::DataSetDestroyed, nullptr);
}

void DataSet::addDependent(DataSet *dependent) { dependents_.push_back(dependent); }

void DataSet::removeDependent(DataSet *dependent)
{
    for (auto it = dependents_.begin(); it != dependents_.end(); ++it) {
        if (*it == dependent) {
            dependents_.erase(it);
            return;
        }
    }
}

// --- opening ---------------------------------------------------------------

void DataSet::Open()
{
    if (Active()) return;
    if (BeforeOpen) BeforeOpen(*this);
    // Past this point a failure in binding fields or building the cursor undoes the opening
    // completely, so the data set is either open with a cursor or inactive. The exception still
    // reaches the caller.
    source_ = openSource();
    try {
        bindFields();
        state_ = dsBrowse;
        rebuildCursor(false);
    } catch (...) {
        state_ = dsInactive;
        cursor_.reset();
        closeSource();
        source_.reset();
        throw;
    }
    notify(DataEvent::DataSetChange);
    if (AfterOpen) AfterOpen(*this);
    // An empty data set has no row to announce, so AfterScroll is skipped.
    if (AfterScroll && !IsEmpty()) AfterScroll(*this);
}

void DataSet::Close()
{
    if (!Active()) return;
    if (BeforeClose) BeforeClose(*this);
    // The lock goes first because it is released by the edit row's rowid, and both cursors go
    // before the source they read from. A pending edit is dropped here without being posted.
    releaseEditLock();
    editRow_.reset();
    peek_.reset();
    cursor_.reset();
    state_ = dsInactive;
    bof_ = eof_ = true;
    modified_ = false;
    closeSource();
    source_.reset();
    notify(DataEvent::DataSetChange);
    if (AfterClose) AfterClose(*this);
}

void DataSet::bindFields()
{
    // Field objects are reused by name, so pointers held by callers survive a close and reopen. If
    // A, B was open and A, C comes next, A is kept and redefined, C is created and B becomes an
    // orphan.
    std::vector<std::unique_ptr<Field>> old = std::move(fields_);
    fields_.clear();
    for (int i = 0; i < fieldDefs_.Count(); ++i) {
        const FieldDef &def = fieldDefs_[i];
        std::unique_ptr<Field> field;
        for (auto &candidate : old) {
            if (candidate && plat::sameTextNoCase(candidate->FieldName(), def.Name)) {
                field = std::move(candidate);
                break;
            }
        }
        if (!field) field = std::make_unique<Field>(*this, def.Name, def.DataType, def.Size);
        field->redefine(def.DataType, def.Size);
        field->setIndex(i);
        fields_.push_back(std::move(field));
    }
    for (auto &f : old) {
        if (!f) continue;
        // An orphan stays allocated for whoever still points to it; index -1 makes cellOf and
        // setCell raise an error instead of reaching a wrong column.
        f->setIndex(-1);
        orphans_.push_back(std::move(f));
    }
    byName_.clear();
    for (const auto &f : fields_) byName_.emplace(f->FieldName(), f.get());
    // The counter is shared by all data sets of the process, so equal serials mean the same
    // binding of the same data set.
    static std::atomic<uint64_t> serials{0};
    fieldsSerial_ = ++serials;
}

// With no order columns added, rows come in rowid order.
void DataSet::describeOrder(CursorSpec &) const {}

void DataSet::rebuildCursor(bool keepPosition)
{
    checkActive();
    const Row *current = keepPosition && cursor_ ? cursor_->current() : nullptr;
    // The rowid is copied out because current points into the window of the cursor that is about
    // to be replaced.
    const int64_t keep = current ? current->rowid : 0;
    const bool hadRow = current != nullptr;
    CursorSpec view;
    describeOrder(view);
    // Filter settings are read only here. A handler assigned to OnFilterRecord later takes effect
    // at the next rebuild, if none was set at this one.
    if (filtered_) {
        view.filter = codec::toUtf8(filter_);
        for (const Value &v : filterParams_) view.filterParams.push_back(codec::paramCell(v));
        if (OnFilterRecord) {
            view.accept = [this](const Row &row) {
                // While the handler runs, visiting_ makes field reads return the candidate row.
                // The earlier value is put back, also on an exception, because filtering can
                // happen inside another visit such as ReadRows. A handler that leaves accept alone
                // keeps the row.
                const Row *saved = visiting_;
                visiting_ = &row;
                bool accept = true;
                try {
                    if (OnFilterRecord) OnFilterRecord(*this, accept);
                } catch (...) {
                    visiting_ = saved;
                    throw;
                }
                visiting_ = saved;
                return accept;
            };
        }
    }
    auto plan = std::make_shared<Plan>(source_, std::move(view));
    cursor_ = std::make_unique<Cursor>(plan);
    peek_.reset();
    // Where the kept row no longer passes the filter or is gone, the cursor starts at the first
    // row instead.
    if (hadRow && cursor_->gotoRowid(keep)) {
        setAtRow(true);
    } else {
        const bool any = cursor_->first();
        bof_ = true;
        eof_ = !any;
    }
}

void DataSet::checkActive() const
{
    if (!Active()) DatabaseError("Cannot perform this operation on a closed dataset");
}

// --- fields ----------------------------------------------------------------

Field &DataSet::Fields(int index) const
{
    if (index < 0 || index >= FieldCount()) DatabaseError("Field index out of range");
    return *fields_[size_t(index)];
}

size_t DataSet::NameHash::operator()(std::string_view name) const
{
    size_t h = 1469598103934665603ull;
    for (char c : name) {
        // Each character is lower-cased before mixing, so "Name" and "NAME" hash alike. NameEqual
        // treats them as equal, and a hash that differed would make lookups miss.
        h ^= plat::cp1252Lower(static_cast<unsigned char>(c));
        h *= 1099511628211ull;
    }
    return h;
}

bool DataSet::NameEqual::operator()(std::string_view a, std::string_view b) const { return plat::sameTextNoCase(a, b); }

Field *DataSet::FindField(std::string_view name) const
{
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

Field &DataSet::FieldByName(std::string_view name) const
{
    Field *f = FindField(name);
    if (!f) DatabaseError("Field '" + std::string(name) + "' not found");
    return *f;
}

std::vector<std::string> DataSet::GetFieldNames() const
{
    std::vector<std::string> names;
    for (const auto &f : fields_) names.push_back(f->FieldName());
    return names;
}

const Row *DataSet::currentRow() const
{
    // The order matters: a visited row hides even the edit buffer, so a filter handler running
    // during an edit sees the row under test. In an edit or insert the buffer hides the cursor's
    // row.
    if (visiting_) return visiting_;
    if (state_ == dsEdit || state_ == dsInsert) return editRow_.get();
    return cursor_ ? cursor_->current() : nullptr;
}

bool DataSet::hasCurrentRow() const { return Active() && currentRow() != nullptr; }

const Cell &DataSet::cellOf(int fieldIndex) const
{
    // A negative index marks a field that is not bound to a column and is an error, while a
    // missing row or a row with too few cells reads as null.
    if (fieldIndex < 0) DatabaseError("Field not found in the open dataset");
    const Row *row = currentRow();
    if (!row || size_t(fieldIndex) >= row->cells.size()) return nullCell();
    return row->cells[size_t(fieldIndex)];
}

const Cell &DataSet::storedCellOf(int fieldIndex) const
{
    // Gives the value from before the edit: in dsEdit the cursor still holds the stored row beside
    // editRow_. A row being inserted has no stored version, so its cells read as null.
    if (visiting_ || (state_ != dsEdit && state_ != dsInsert)) return cellOf(fieldIndex);
    const Row *row = state_ == dsEdit && cursor_ ? cursor_->current() : nullptr;
    if (!row || fieldIndex < 0 || size_t(fieldIndex) >= row->cells.size()) return nullCell();
    return row->cells[size_t(fieldIndex)];
}

void DataSet::setCell(Field &field, Cell &&cell)
{
    if (state_ != dsEdit && state_ != dsInsert) DatabaseError("Dataset not in edit or insert mode");
    if (visiting_) DatabaseError("Rows being read cannot be changed");
    if (field.Index() < 0) DatabaseError("Field '" + field.FieldName() + "' not found");
    if (field.ReadOnly) DatabaseError("Field '" + field.FieldName() + "' cannot be modified");
    Cell &slot = editRow_->cells[size_t(field.Index())];
    Cell old = std::move(slot);
    // The new value goes in before OnValidate so that the handler can read it through the field.
    // If the handler throws, the old cell returns and neither the column nor the data set is
    // marked as modified.
    slot = std::move(cell);
    if (field.OnValidate) {
        try {
            field.OnValidate(field);
        } catch (...) {
            editRow_->cells[size_t(field.Index())] = std::move(old);
            throw;
        }
    }
    modifiedColumns_[size_t(field.Index())] = true;
    modified_ = true;
    if (field.OnChange) field.OnChange(field);
    notify(DataEvent::FieldChange, &field);
}

// --- navigation ------------------------------------------------------------

void DataSet::setAtRow(bool found)
{
    bof_ = false;
    eof_ = false;
    // Both flags set together mean that there is no row at all. A failed move that still leaves a
    // current row clears both.
    if (!found && !cursor_->current()) bof_ = eof_ = true;
}

void DataSet::scrolled()
{
    notify(DataEvent::DataSetScroll);
    if (AfterScroll) AfterScroll(*this);
}

void DataSet::First()
{
    checkActive();
    CheckBrowseMode();
    if (BeforeScroll) BeforeScroll(*this);
    const bool any = cursor_->first();
    bof_ = true;
    eof_ = !any;
    scrolled();
}

void DataSet::Last()
{
    checkActive();
    CheckBrowseMode();
    if (BeforeScroll) BeforeScroll(*this);
    const bool any = cursor_->last();
    eof_ = true;
    bof_ = !any;
    scrolled();
}

void DataSet::Next() { MoveBy(1); }

void DataSet::Prior() { MoveBy(-1); }

// Returns the signed number of rows moved. With two rows ahead, MoveBy(5) returns 2 and sets Eof;
// another forward call then returns 0 without scroll events. A pending edit is settled first, even
// when the distance is 0.
int DataSet::MoveBy(int distance)
{
    checkActive();
    CheckBrowseMode();
    if (distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_)) return 0;
    if (BeforeScroll) BeforeScroll(*this);
    bof_ = eof_ = false;
    int moved = 0;
    if (distance > 0) {
        while (moved < distance) {
            if (!cursor_->next()) { eof_ = true; break; }
            ++moved;
        }
    } else {
        while (moved > distance) {
            if (!cursor_->prior()) { bof_ = true; break; }
            --moved;
        }
    }
    // Covers a table that turned out empty, where neither loop can leave a row to stand on.
    if (!cursor_->current()) bof_ = eof_ = true;
    scrolled();
    return moved;
}

bool DataSet::IsEmpty()
{
    checkActive();
    if (state_ == dsInsert) return false;
    return cursor_->current() == nullptr;
}

int64_t DataSet::RecordCount()
{
    checkActive();
    return cursor_->plan().countAll();
}

int64_t DataSet::RecNo()
{
    checkActive();
    // A row being inserted has no place in the order yet, so its number is 0.
    if (state_ == dsInsert) return 0;
    return cursor_->recNo();
}

void DataSet::SetRecNo(int64_t recNo)
{
    checkActive();
    CheckBrowseMode();
    if (BeforeScroll) BeforeScroll(*this);
    setAtRow(cursor_->moveTo(recNo));
    scrolled();
}

void DataSet::Refresh()
{
    checkActive();
    CheckBrowseMode();
    // The reading cursor's row numbers may be those of before another
    // process's change: it starts again from the main cursor.
    peek_.reset();
    cursor_->refetch();
    if (!cursor_->current()) bof_ = eof_ = true;
    notify(DataEvent::DataSetChange);
}

// --- editing ---------------------------------------------------------------

bool DataSet::CanModify() const { return Active() && source_ && source_->writable; }

void DataSet::checkCanModify() const
{
    if (!CanModify()) DatabaseError("Cannot modify a read-only dataset");
}

// The default takes no lock. An override returns 0 for success or an engine error code, which Edit
// and Delete raise, and sets taken when the caller has to unlock the row later.
int DataSet::lockRow(int64_t, bool &taken)
{
    taken = false;
    return 0;
}

void DataSet::unlockRow(int64_t) {}

void DataSet::releaseEditLock()
{
    // Needs editRow_ for the rowid, so callers run this before dropping the buffer.
    if (editLocked_ && editRow_) unlockRow(editRow_->rowid);
    editLocked_ = false;
}

void DataSet::Edit()
{
    checkActive();
    if (state_ == dsEdit || state_ == dsInsert) return;
    // There is no row to edit in an empty data set, so the edit becomes an insert.
    if (IsEmpty()) {
        Insert();
        return;
    }
    checkCanModify();
    if (BeforeEdit) BeforeEdit(*this);
    const int64_t rowid = cursor_->current()->rowid;
    bool taken = false;
    if (const int code = lockRow(rowid, taken)) RaiseEngineError(code);
    auto fresh = std::make_unique<Row>();
    // Read again after locking, not copied from the cursor's window, so the edit starts from what
    // the table holds now. If the row has gone, the lock is given back and the data set remains in
    // browse mode.
    if (!cursor_->plan().rowById(rowid, *fresh)) {
        if (taken) unlockRow(rowid);
        RaiseEngineError(err::kRecordDeleted);
    }
    editRow_ = std::move(fresh);
    editLocked_ = taken;
    modifiedColumns_.assign(fields_.size(), false);
    modified_ = false;
    state_ = dsEdit;
    notify(DataEvent::StateChange);
    if (AfterEdit) AfterEdit(*this);
}

void DataSet::Insert() { startInsert(false); }

void DataSet::Append() { startInsert(true); }

void DataSet::startInsert(bool append)
{
    checkActive();
    CheckBrowseMode();
    checkCanModify();
    if (BeforeInsert) BeforeInsert(*this);
    editRow_ = std::make_unique<Row>();
    editRow_->cells.resize(fields_.size());
    modifiedColumns_.assign(fields_.size(), false);
    const bool wasBof = bof_, wasEof = eof_;
    // The state changes before the defaults are filled in, because setCell accepts values only in
    // edit or insert mode. If a handler throws, the state and both flags are put back.
    state_ = dsInsert;
    // Where the new row stands until it is posted: Eof marks an append.
    bof_ = false;
    eof_ = append;
    try {
        initNewRow();
        if (OnNewRecord) OnNewRecord(*this);
    } catch (...) {
        state_ = dsBrowse;
        editRow_.reset();
        bof_ = wasBof;
        eof_ = wasEof;
        throw;
    }
    // Values set by initNewRow or OnNewRecord do not count as user input: CheckBrowseMode cancels
    // a new row that nobody has touched since, instead of posting it.
    modified_ = false;
    notify(DataEvent::StateChange);
    notify(DataEvent::DataSetChange);
    if (AfterInsert) AfterInsert(*this);
}

void DataSet::UpdateRecord()
{
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert) DatabaseError("Dataset not in edit or insert mode");
    notify(DataEvent::UpdateRecord);
}

void DataSet::Post()
{
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    UpdateRecord();
    // Observers hand over their pending input during UpdateRecord and may end the edit while doing
    // so, hence the second test of the state.
    if (state_ != dsEdit && state_ != dsInsert) return;
    postRow();
}

void DataSet::postRow()
{
    // An exception from BeforePost or from the write leaves the mode and editRow_ as they are, so
    // the values can be corrected and posted again.
    if (BeforePost) BeforePost(*this);
    if (state_ == dsInsert) insertRow(*editRow_);
    else updateRow(*editRow_);
    releaseEditLock();
    // By now insertRow or updateRow has stored the row's final rowid in editRow_, which the cursor
    // needs; the buffer is dropped only afterwards.
    cursor_->place(*editRow_);
    editRow_.reset();
    state_ = dsBrowse;
    modified_ = false;
    bof_ = eof_ = false;
    notify(DataEvent::StateChange);
    notify(DataEvent::DataSetChange);
    if (AfterPost) AfterPost(*this);
}

void DataSet::Cancel()
{
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    if (BeforeCancel) BeforeCancel(*this);
    const bool inserting = state_ == dsInsert;
    releaseEditLock();
    editRow_.reset();
    state_ = dsBrowse;
    modified_ = false;
    if (inserting) setAtRow(cursor_->current() != nullptr);   // Bof and Eof told where the new row stood
    else if (!cursor_->current()) bof_ = eof_ = true;
    notify(DataEvent::StateChange);
    notify(DataEvent::DataSetChange);
    if (AfterCancel) AfterCancel(*this);
}

// Brings the data set back to browse mode before a move or rebuild. Modified rows are posted, so
// callers must expect posting errors and events; untouched ones are cancelled.
void DataSet::CheckBrowseMode()
{
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    UpdateRecord();
    if (state_ != dsEdit && state_ != dsInsert) return;
    if (modified_) postRow();
    else Cancel();
}

void DataSet::Delete()
{
    checkActive();
    // The new row was never written, so deleting it just cancels the insert.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (IsEmpty()) DatabaseError("Cannot perform this operation on an empty dataset");
    checkCanModify();
    if (BeforeDelete) BeforeDelete(*this);
    const int64_t rowid = state_ == dsEdit ? editRow_->rowid : cursor_->current()->rowid;
    bool taken = false;
    // A row in dsEdit was already locked by Edit; otherwise a lock is taken for the deletion alone
    // and released on both outcomes.
    if (state_ != dsEdit) {
        if (const int code = lockRow(rowid, taken)) RaiseEngineError(code);
    }
    try {
        deleteRow(rowid);
    } catch (...) {
        if (taken) unlockRow(rowid);
        throw;
    }
    if (state_ == dsEdit) {
        releaseEditLock();
        editRow_.reset();
        state_ = dsBrowse;
        modified_ = false;
    } else if (taken) {
        unlockRow(rowid);
    }
    cursor_->removed();
    setAtRow(cursor_->current() != nullptr);
    notify(DataEvent::DataSetChange);
    if (AfterDelete) AfterDelete(*this);
}

// --- writing rows ------------------------------------------------------------

void DataSet::checkNullKeys(const Row &row, bool inserting)
{
    const TableShape &shape = *source_->shape;
    for (const IndexShape &ix : shape.indexes) {
        // Only unique and primary indexes matter, and of those only keys with at least one null; a
        // key without nulls is left to SQLite's own unique index.
        if (!(ix.def.Options & (ixUnique | ixPrimary))) continue;
        bool anyNull = false, autoIncNull = false;
        for (int c : ix.columns) {
            if (!row.cells[size_t(c)].isNull()) continue;
            anyNull = true;
            // A null in the auto-increment column is allowed on insert, because the number is
            // assigned by the INSERT itself.
            if (c == shape.autoIncColumn && inserting) autoIncNull = true;
        }
        if (!anyNull || autoIncNull) continue;
        // SQLite lets blank keys repeat; the engine treats a blank as a value.
        std::string sql = "SELECT 1 FROM " + source_->att->from + " WHERE " + shape.rowidName + " IS NOT ?";
        // IS matches null with null, which = never does. For an index on A and B and a row holding
        // 5 and null, this finds another row with A = 5 and B null.
        for (size_t k = 0; k < ix.columns.size(); ++k)
            sql += " AND " + shape.columns[size_t(ix.columns[k])].quoted + " IS ?" + (ix.nocase[k] ? " COLLATE NOCASE" : "");
        sql += " LIMIT 1";
        sqlite3_stmt *stmt = source_->store->prepare(*source_->att, sql);
        sql::ResetGuard reset(stmt);
        // With null bound, "rowid IS NOT NULL" holds for every stored row, so none is excluded. An
        // update binds its own rowid to avoid clashing with itself.
        if (inserting) sqlite3_bind_null(stmt, 1);
        else sqlite3_bind_int64(stmt, 1, row.rowid);
        for (size_t k = 0; k < ix.columns.size(); ++k) sql::bind(stmt, int(k) + 2, row.cells[size_t(ix.columns[k])]);
        if (sql::step(source_->store->db(), stmt)) RaiseEngineError(err::kKeyViolation, "Index: " + ix.def.Name);
    }
}

void DataSet::insertRow(Row &row)
{
    Store &store = *source_->store;
    Attachment &att = *source_->att;
    const TableShape &shape = *source_->shape;
    // The three writers keep the same order: store.write before the first statement, including the
    // null key query, and store.changed only once the statement has succeeded.
    store.write(att);
    checkNullKeys(row, true);
    sqlite3_stmt *stmt = insertStatement(*source_);
    {
        sql::ResetGuard reset(stmt);
        for (size_t c = 0; c < row.cells.size(); ++c) sql::bind(stmt, int(c) + 1, row.cells[c]);
        sql::step(store.db(), stmt);
    }
    // SQLite keeps the last rowid per connection, so it is read before anything else can insert.
    // The auto-increment column gets the same number, so the buffer matches the table without
    // being read again.
    row.rowid = sqlite3_last_insert_rowid(store.db());
    if (shape.autoIncColumn >= 0) row.cells[size_t(shape.autoIncColumn)].setInt(row.rowid);
    store.changed(att);
}

void DataSet::updateRow(Row &row)
{
    Store &store = *source_->store;
    Attachment &att = *source_->att;
    const TableShape &shape = *source_->shape;
    std::string sql = "UPDATE " + att.from + " SET ";
    std::vector<size_t> columns;
    for (size_t c = 0; c < shape.columns.size(); ++c) {
        // Columns the user left alone are not written, so changes made to them elsewhere are kept.
        // With columns 0 and 2 modified, their values bind to parameters 1 and 2 and the rowid to
        // 3.
        if (!modifiedColumns_[c]) continue;
        if (!columns.empty()) sql += ", ";
        sql += shape.columns[c].quoted + " = ?";
        columns.push_back(c);
    }
    // Posting an edit without changed columns touches neither the table nor its change counter.
    if (columns.empty()) return;
    store.write(att);
    checkNullKeys(row, false);
    sql += " WHERE " + shape.rowidName + " = ?";
    sqlite3_stmt *stmt = store.prepare(att, sql);
    {
        sql::ResetGuard reset(stmt);
        int pos = 1;
        for (size_t c : columns) sql::bind(stmt, pos++, row.cells[c]);
        sqlite3_bind_int64(stmt, pos, row.rowid);
        sql::step(store.db(), stmt);
    }
    // An UPDATE that matches no row is no error to SQLite; zero changes here mean that the row has
    // disappeared since it was read.
    if (sqlite3_changes(store.db()) == 0) RaiseEngineError(err::kRecordDeleted);
    // The auto-increment column and the rowid are one number, so editing that column moves the
    // row. The buffer follows, or the cursor would be placed on the old rowid.
    if (shape.autoIncColumn >= 0 && !row.cells[size_t(shape.autoIncColumn)].isNull())
        row.rowid = row.cells[size_t(shape.autoIncColumn)].i;
    store.changed(att);
}

void DataSet::deleteRow(int64_t rowid)
{
    Store &store = *source_->store;
    Attachment &att = *source_->att;
    store.write(att);
    // Unlike updateRow, this does not count the affected rows: a row that is already gone passes
    // as deleted.
    sqlite3_stmt *stmt = store.prepare(att, "DELETE FROM " + att.from + " WHERE " + source_->shape->rowidName + " = ?");
    {
        sql::ResetGuard reset(stmt);
        sqlite3_bind_int64(stmt, 1, rowid);
        sql::step(store.db(), stmt);
    }
    store.changed(att);
}

// --- bookmarks and searching -------------------------------------------------

Bookmark DataSet::GetBookmark() const
{
    // A row being inserted has no rowid to remember. During a visit the visited row is a stored
    // one, so it can be marked even then.
    if (!Active() || (state_ == dsInsert && !visiting_)) return {};
    const Row *row = currentRow();
    return row ? Bookmark{true, row->rowid} : Bookmark{};
}

void DataSet::GotoBookmark(const Bookmark &bookmark)
{
    checkActive();
    CheckBrowseMode();
    if (!bookmark.valid) RaiseEngineError(err::kRecordDeleted);
    if (BeforeScroll) BeforeScroll(*this);
    // Raises before setAtRow, so Bof and Eof keep their values when the row cannot be reached.
    if (!cursor_->gotoRowid(bookmark.rowId)) RaiseEngineError(err::kRecordDeleted);
    setAtRow(true);
    scrolled();
}

bool DataSet::BookmarkValid(const Bookmark &bookmark)
{
    if (!Active() || !bookmark.valid) return false;
    Row row;
    Plan &plan = cursor_->plan();
    // Besides existing, the row has to pass the code filter, if the plan has one.
    return plan.rowById(bookmark.rowId, row) && (!plan.view.accept || plan.view.accept(row));
}

int DataSet::CompareBookmarks(const Bookmark &a, const Bookmark &b)
{
    checkActive();
    // An unusable bookmark sorts before a usable one: valid against invalid gives 1, the reverse
    // -1, two invalid ones 0. Rows that no longer exist are treated the same way below.
    if (!a.valid || !b.valid) return int(a.valid) - int(b.valid);
    if (a.rowId == b.rowId) return 0;
    Plan &plan = cursor_->plan();
    Row ra, rb;
    const bool ha = plan.rowById(a.rowId, ra), hb = plan.rowById(b.rowId, rb);
    if (!ha || !hb) return int(ha) - int(hb);
    return plan.compareRows(ra, rb);
}

bool DataSet::Locate(std::string_view keyFields, const Values &keyValues, LocateOptions options)
{
    checkActive();
    CheckBrowseMode();
    const auto names = SplitFieldNames(keyFields);
    if (names.size() != keyValues.size()) DatabaseError("Locate needs one value per field");
    std::vector<Plan::Match> matches;
    for (size_t i = 0; i < names.size(); ++i) {
        const Field &f = FieldByName(names[i]);
        const bool text = IsTextType(f.DataType());
        // Both options apply to text fields only; other types are compared whole even with
        // loPartialKey.
        Plan::Match m{f.Index(), {}, text && (options & loCaseInsensitive), text && (options & loPartialKey)};
        try {
            m.value = codec::toCell(f.DataType(), m.partial ? 0 : f.Size(), keyValues[i]);
        } catch (const plat::EConvertError &) {
            return false;   // a value the field cannot hold matches no row
        }
        matches.push_back(std::move(m));
    }
    if (BeforeScroll) BeforeScroll(*this);
    // When nothing matches, BeforeScroll has already run, but the flags stay as they were and no
    // scroll is announced.
    if (!cursor_->locate(matches)) return false;
    setAtRow(true);
    scrolled();
    return true;
}

// Searches through the plan and not the cursor, so the current row, a pending edit and the flags
// are untouched and no scroll events fire. Without a match the result still has one default Value
// per requested field.
Values DataSet::Lookup(std::string_view keyFields, const Values &keyValues, std::string_view resultFields)
{
    checkActive();
    const auto names = SplitFieldNames(keyFields);
    const auto results = SplitFieldNames(resultFields);
    if (names.size() != keyValues.size()) DatabaseError("Lookup needs one value per field");
    std::vector<Plan::Match> matches;
    for (size_t i = 0; i < names.size(); ++i) {
        const Field &f = FieldByName(names[i]);
        Plan::Match m{f.Index(), {}, false, false};
        try {
            m.value = codec::toCell(f.DataType(), f.Size(), keyValues[i]);
        } catch (const plat::EConvertError &) {
            return Values(results.size());
        }
        matches.push_back(std::move(m));
    }
    Values out(results.size());
    Row row;
    if (!cursor_->plan().findMatch(matches, row)) return out;
    for (size_t i = 0; i < results.size(); ++i) {
        const Field &f = FieldByName(results[i]);
        out[i] = codec::cellValue(f.DataType(), row.cells[size_t(f.Index())]);
    }
    return out;
}

// --- filters ---------------------------------------------------------------

void DataSet::SetFilter(std::string condition, Values params)
{
    filter_ = std::move(condition);
    filterParams_ = std::move(params);
    // On a closed or unfiltered data set the condition is only remembered. Otherwise a pending
    // edit is settled first, because the rebuild replaces the cursor it belongs to, and reading
    // restarts at the first row.
    if (Active() && filtered_) {
        CheckBrowseMode();
        rebuildCursor(false);
        notify(DataEvent::DataSetChange);
    }
}

void DataSet::SetFiltered(bool filtered)
{
    if (filtered == filtered_) return;
    filtered_ = filtered;
    if (Active()) {
        CheckBrowseMode();
        rebuildCursor(false);
        notify(DataEvent::DataSetChange);
    }
}

// --- observers ---------------------------------------------------------------

int DataSet::AddObserver(DataObserver observer)
{
    observers_.push_back({nextObserverId_, std::move(observer)});
    // Ids only count upward, so the id of a removed observer does not come to mean a later one.
    return nextObserverId_++;
}

void DataSet::RemoveObserver(int id)
{
    for (auto it = observers_.begin(); it != observers_.end(); ++it) {
        if (it->id == id) {
            observers_.erase(it);
            return;
        }
    }
}

void DataSet::notify(DataEvent event, Field *field)
{
    if (disableCount_ > 0) {
        // Changes are remembered for EnableControls, but UpdateRecord is a request for input and
        // changes nothing, so it is dropped.
        if (event != DataEvent::UpdateRecord) changedWhileDisabled_ = true;
        return;
    }
    if (observers_.empty()) return;
    // A copy: an observer may add or remove observers.
    const std::vector<ObserverEntry> observers = observers_;
    for (const ObserverEntry &o : observers) o.fn(event, field);
}

void DataSet::DisableControls() { ++disableCount_; }

void DataSet::EnableControls()
{
    if (disableCount_ == 0) return;
    // Calls nest, and only the last one reports. Three posts between a disable and its enable
    // reach observers as a single DataSetChange.
    if (--disableCount_ == 0 && changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        notify(DataEvent::DataSetChange);
    }
}

// Visits up to count rows from firstRecNo without moving the main cursor and returns how many were
// visited. During visit, field reads give the visited row and setCell raises an error.
int64_t DataSet::ReadRows(int64_t firstRecNo, int64_t count, const std::function<void(int64_t recNo)> &visit)
{
    checkActive();
    if (count <= 0 || firstRecNo < 1) return 0;
    // The reading cursor starts from the current row's window where that is
    // nearer than its own: a move of a few rows where it would count or skip
    // its way from afar.
    if (!peek_ || peek_->planPtr() != cursor_->planPtr()) {
        peek_ = std::make_unique<Cursor>(*cursor_);
    } else {
        const int64_t main = cursor_->knownRecNo(), own = peek_->knownRecNo();
        // With the main cursor known to be at 100, the reading cursor at 500 and row 110 wanted,
        // the distances are 10 and 390, so the main cursor's window is copied.
        if (main && (!own || std::llabs(main - firstRecNo) < std::llabs(own - firstRecNo))) *peek_ = *cursor_;
    }
    // The number is compared as well, since a move past the end may stop on a different row, which
    // must not be reported under the requested number.
    if (!peek_->moveTo(firstRecNo) || peek_->recNo() != firstRecNo) return 0;
    const Row *edited = state_ == dsEdit ? editRow_.get() : nullptr;
    struct Restore {
        const Row *&slot;
        // Clears visiting_ even when visit throws; otherwise later field reads would follow a
        // pointer into the reading cursor's window.
        ~Restore() { slot = nullptr; }
    } restore{visiting_};
    int64_t n = 0;
    for (;;) {
        const Row *row = peek_->current();
        if (!row) break;
        // The row being edited shows its unposted values in place of the stored ones.
        visiting_ = edited && edited->rowid == row->rowid ? edited : row;
        visit(firstRecNo + n);
        visiting_ = nullptr;
        // Tells the cursor how many rows are still needed: with count 50, the first step asks for
        // 49. The cap keeps a huge count within int.
        if (++n >= count || !peek_->next(int(std::min<int64_t>(count - n, 1 << 20)))) break;
    }
    return n;
}

} // namespace db
