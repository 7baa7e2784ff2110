/*
 * Implements an object database storage in memory, together with a small streamable item and two
 * object files that the tests run on it. An object file turns an item into key fields and a byte
 * stream; the driver copies both into a record of a shared store and hands them back on request.
 * Each open file is a table object with its own cursor and selected index, while records, counters
 * and locks belong to the store, so two tables on one store see each other's changes. A file has
 * to be created before it can be opened, and most operations on a record need a current one.
 */
#include "foundation/tests/odb_test_support.h"

#include <algorithm>

#include "foundation/filer.h"
#include "foundation/memory_stream.h"
#include "foundation/obj_list.h"
#include "foundation/obj_registry.h"
#include "foundation/object_stream.h"

// The driver is declared abstract because its constructor needs a database name, so a class
// factory could not make a blank one.
IMPLEMENT_OBJ_CLASS(TOdbTestItem, TObject)
IMPLEMENT_ABSTRACT_OBJ_CLASS(TMemoryOdbDriver, TOdbDriver)

namespace {

// Must read the members in the order writeItem writes them: nothing in these calls names the
// value, so a swap would put data in the wrong member.
void readItem(TObject &obj, TObjectReader &r)
{
    auto &item = static_cast<TOdbTestItem &>(obj);
    item.Code = r.ReadString();
    item.Number = r.ReadInteger();
    item.Name = r.ReadString();
    item.Id = r.ReadInteger();
}

void writeItem(const TObject &obj, TObjectWriter &w)
{
    const auto &item = static_cast<const TOdbTestItem &>(obj);
    w.WriteString(item.Code);
    w.WriteInteger(item.Number);
    w.WriteString(item.Name);
    w.WriteInteger(item.Id);
}

} // namespace

void RegisterOdbTestItems()
{
    // The initializer of a static local runs once, so later calls do nothing.
    static const bool registered = [] {
        RegisterStreamable(TOdbTestItem::ClassRef(), {readItem}, {writeItem});
        return true;
    }();
    (void)registered;
}

TTestItemFile::TTestItemFile(TObjectDatabase &database, std::string fileName)
    : TObjectFile(database, std::move(fileName), TOdbTestItem::ClassRef())
{
}

// Name and Id are not key fields and travel in the item's stream alone. Code is cut to 10
// characters in its field of size 11, while the stream keeps it whole.
void TTestItemFile::ObjectToFields(const TObject &obj)
{
    const auto &item = static_cast<const TOdbTestItem &>(obj);
    FieldByName("Code").SetAsString(item.Code);
    FieldByName("Number").SetAsInteger(item.Number);
}

void TTestItemFile::DefineFields()
{
    AddField("Code", fkString, 11);
    AddField("Number", fkInteger, 4);
}

void TTestItemFile::DefineIndexes()
{
    AddIndex("ByCode", ioPrimary | ioUnique, {"Code"});
    AddIndex("ByNumber", ioUnique, {"Number"});
}

TAutoIncItemFile::TAutoIncItemFile(TObjectDatabase &database)
    : TObjectFile(database, "AutoItems", TOdbTestItem::ClassRef())
{
}

void TAutoIncItemFile::ObjectToFields(const TObject &obj)
{
    FieldByName("Id").SetAsInteger(static_cast<const TOdbTestItem &>(obj).Id);
}

// Brings the number assigned during an insert back into the object. The record's bytes come from a
// stream filled before that, so they do not contain the number.
void TAutoIncItemFile::FieldsToObject(TObject &obj)
{
    static_cast<TOdbTestItem &>(obj).Id = FieldByName("Id").GetAsInteger();
}

void TAutoIncItemFile::DefineFields() { AddField("Id", fkAutoInc, 4); }

void TAutoIncItemFile::DefineIndexes() { AddIndex("ById", ioPrimary, {"Id"}); }

// ---------------------------------------------------------------------------

struct TMemoryOdbDriver::Record {
    // Counted from 1 by the store; 0 is free to mean "no record".
    std::int64_t id = 0;
    // One entry for each declared field, in declaration order, owned by the record.
    std::vector<std::unique_ptr<TOdbField>> keys;
    std::string bytes;
};

struct TMemoryOdbDriver::Store {
    std::vector<std::unique_ptr<TOdbField>> fields;   // declarations
    std::vector<std::unique_ptr<TOdbIndex>> indexes;
    std::vector<Record> records;
    // Does not go back after a delete, so an old cursor or bookmark can't land on a newer record.
    std::int64_t nextId = 1;
    std::int32_t nextAutoInc = 1;
    // Record id to the table object that holds the lock. The address serves for comparison and is
    // not followed.
    std::map<std::int64_t, const void *> lockOwners;
};

namespace {

// The kind of the first value decides, so both must be text or both numbers.
int compareValues(const TOdbField &a, const TOdbField &b, bool noCase)
{
    if (a.Kind() == fkString) {
        const TCompareResult r = noCase ? CompareStringsNoCase(a.GetAsString(), b.GetAsString())
                                        : CompareStrings(a.GetAsString(), b.GetAsString());
        return r == crEqual ? 0 : r == crLess ? -1 : 1;
    }
    // A 32-bit integer fits a double exactly, so comparing all numbers as doubles loses nothing.
    const double x = a.Kind() == fkFloat ? a.GetAsFloat() : a.GetAsInteger();
    const double y = b.Kind() == fkFloat ? b.GetAsFloat() : b.GetAsInteger();
    return x < y ? -1 : x > y ? 1 : 0;
}

// Returns null for an unknown name. The comparisons below follow the result unchecked, so each
// index may name declared fields only.
const TOdbField *keyOf(const TMemoryOdbDriver::Record &record, const std::string &name)
{
    for (const auto &key : record.keys)
        if (CompareStringsNoCase(key->Name(), name) == crEqual)
            return key.get();
    return nullptr;
}

} // namespace

// One opening of a store. It shares ownership, so the store outlives its removal from the driver's
// map for as long as a table still uses it.
class TMemoryOdbDriver::Table : public TObject {
public:
    explicit Table(std::shared_ptr<Store> store) : store(std::move(store)) {}
    ~Table() override
    {
        // Releases the locks this table still holds and leaves those of other tables. erase
        // returns the next iterator, which keeps the loop valid.
        for (auto it = store->lockOwners.begin(); it != store->lockOwners.end();)
            it = it->second == this ? store->lockOwners.erase(it) : std::next(it);
    }

    std::shared_ptr<Store> store;
    std::string indexName;
    // An id, not a position, so inserts and a change of index leave the cursor on the same record.
    // 0 means none.
    std::int64_t current = 0;

    const TOdbIndex *index() const
    {
        // Without a match the result is null, and order() then keeps insertion order.
        for (const auto &index : store->indexes)
            if (index->Name() == indexName)
                return index.get();
        return nullptr;
    }

    // <0, 0, >0: the record's key in the index against the key values.
    static int compareKey(const Record &record, TUnorderedList &values, const TOdbIndex &index)
    {
        // The first differing field decides. On a descending index the sign is turned: record 5
        // against value 7 gives -1, returned as 1, since 5 comes after 7 there. The values must
        // include each field of the index.
        for (const std::string &name : index.FieldNames()) {
            const int c = compareValues(*keyOf(record, name), *FindOdbField(values, name),
                                        index.Options() & ioCaseInsensitive);
            if (c != 0)
                return index.Options() & ioDescending ? -c : c;
        }
        return 0;
    }

    // Record ids in the order of the selected index.
    std::vector<std::int64_t> order() const
    {
        // Sorts pointers, so the store keeps its insertion order. The order is worked out afresh
        // on each call and thus reflects changes made through other tables.
        std::vector<const Record *> records;
        for (const Record &record : store->records)
            records.push_back(&record);
        if (const TOdbIndex *ix = index()) {
            // Stable, so records with equal keys stay in insertion order. Equal keys must compare
            // as false, as the sort requires a strict order.
            std::stable_sort(records.begin(), records.end(), [ix](const Record *a, const Record *b) {
                for (const std::string &name : ix->FieldNames()) {
                    const int c = compareValues(*keyOf(*a, name), *keyOf(*b, name), ix->Options() & ioCaseInsensitive);
                    if (c != 0)
                        return (ix->Options() & ioDescending) ? c > 0 : c < 0;
                }
                return false;
            });
        }
        std::vector<std::int64_t> ids;
        for (const Record *record : records)
            ids.push_back(record->id);
        return ids;
    }

    // The pointer goes into the store's vector and is good until a record is inserted or deleted.
    Record *find(std::int64_t id) const
    {
        for (Record &record : store->records)
            if (record.id == id)
                return &record;
        return nullptr;
    }

    Record &currentRecord() const
    {
        Record *record = find(current);
        // Happens before any move, after the last record is deleted, or when another table has
        // deleted the record under this cursor.
        if (!record)
            throw plat::Exception("No current record");
        return *record;
    }

    // The storage's own key check (when the object file does not check).
    void rejectDuplicates(TUnorderedList &fields, std::int64_t self) const
    {
        // The record with id self is passed over, so an update that keeps its key does not clash
        // with itself. An insert passes 0, which no record has.
        for (const auto &index : store->indexes) {
            if (!index->IsUnique())
                continue;
            for (const Record &record : store->records)
                if (record.id != self && compareKey(record, fields, *index) == 0)
                    throw plat::Exception("Key violation.");
        }
    }

    void write(Record &record, TUnorderedList &fields, TMemoryStream &stream)
    {
        record.keys.clear();
        // Driven by the declarations: a passed field that was not declared is ignored, and a
        // declared one that was not passed keeps the value of a new field.
        for (const auto &decl : store->fields) {
            auto key = std::make_unique<TOdbField>(decl->Name(), decl->Kind(), decl->Size());
            if (const TOdbField *value = FindOdbField(fields, decl->Name()))
                key->AssignValue(*value);
            record.keys.push_back(std::move(key));
        }
        record.bytes = std::string(stream.Bytes());
    }
};

struct MemoryBookmark : TOdbDriverBookmark {
    std::int64_t id = 0;
};

std::unique_ptr<TOdbDriver> TMemoryOdbDriver::Create(const std::string &databaseName)
{
    return std::make_unique<TMemoryOdbDriver>(databaseName);
}

// The cast holds because DoOpenFile registers nothing but Table objects.
TMemoryOdbDriver::Table &TMemoryOdbDriver::table(std::int32_t handle)
{
    return static_cast<Table &>(FileTable(handle));
}

std::vector<std::string> TMemoryOdbDriver::StoredStreams(const std::string &fileName) const
{
    std::vector<std::string> out;
    for (const Record &record : FStores.at(fileName)->records)
        out.push_back(record.bytes);
    return out;
}

void TMemoryOdbDriver::SetStoredStream(const std::string &fileName, std::size_t record, std::string bytes)
{
    // The key fields stay as they were, so the record is still found by its old key while reading
    // it yields the new bytes. An unknown file or position raises std::out_of_range.
    FStores.at(fileName)->records.at(record).bytes = std::move(bytes);
}

std::int32_t TMemoryOdbDriver::DoOpenFile(const std::string &fileName, TObjectFile &)
{
    Calls.push_back("OpenFile");
    const auto it = FStores.find(fileName);
    if (it == FStores.end())
        throw plat::Exception("Table does not exist.");
    // Each opening gets its own table, and with it its own cursor, index and locks, on the same
    // store.
    return RegisterFile(std::make_unique<Table>(it->second));
}

void TMemoryOdbDriver::DoCloseFile(std::int32_t handle)
{
    Calls.push_back("CloseFile");
    UnregisterFile(handle);
}

void TMemoryOdbDriver::DoDeleteFile(const std::string &fileName)
{
    Calls.push_back("DeleteFile");
    // Tables already open keep the store alive and go on using it. An unknown name is no error.
    FStores.erase(fileName);
}

void TMemoryOdbDriver::DoCreateFile(const std::string &fileName, TObjectFile &file)
{
    Calls.push_back("CreateFile");
    // The declarations are copied, so the store does not depend on the object file's lists.
    // Creating an existing name puts an empty store in its place.
    auto store = std::make_shared<Store>();
    for (TOdbField *field : OdbFieldItems(file.Fields()))
        store->fields.push_back(std::make_unique<TOdbField>(field->Name(), field->Kind(), field->Size()));
    for (TOdbIndex *index : OdbIndexItems(file.Indexes()))
        store->indexes.push_back(std::make_unique<TOdbIndex>(index->Name(), index->Options(), index->FieldNames()));
    FStores[fileName] = std::move(store);
}

void TMemoryOdbDriver::DoInsert(std::int32_t handle, TUnorderedList &fields, TMemoryStream &stream)
{
    Calls.push_back("Insert");
    Table &t = table(handle);
    // Checked before any number is drawn, so a rejected insert uses up neither an autoinc value
    // nor a record id.
    if (!KeyChecks)
        t.rejectDuplicates(fields, 0);
    // Set in the caller's own fields, from which the object file can copy it into the object, and
    // before write() so that the record's keys get it too.
    for (TOdbField *field : OdbFieldItems(fields))
        if (field->Kind() == fkAutoInc)
            field->SetAsInteger(t.store->nextAutoInc++);
    Record record;
    record.id = t.store->nextId++;
    t.write(record, fields, stream);
    t.current = record.id;
    t.store->records.push_back(std::move(record));
}

void TMemoryOdbDriver::DoUpdate(std::int32_t handle, TUnorderedList &fields, TMemoryStream &stream)
{
    Calls.push_back("Update");
    Table &t = table(handle);
    // The reference stays valid to the end, as nothing here adds or removes records.
    Record &record = t.currentRecord();
    if (!KeyChecks)
        t.rejectDuplicates(fields, record.id);
    t.write(record, fields, stream);
}

void TMemoryOdbDriver::DoDelete(std::int32_t handle)
{
    Calls.push_back("Delete");
    Table &t = table(handle);
    // Taken before the removal, because the neighbours are needed to place the cursor. In the
    // order 3, 1, 2, deleting 1 moves to 2, deleting 2 moves back to 1, and deleting a sole record
    // leaves 0.
    const std::vector<std::int64_t> ids = t.order();
    const auto pos = std::find(ids.begin(), ids.end(), t.currentRecord().id);
    std::int64_t next = 0;
    if (pos + 1 != ids.end())
        next = *(pos + 1);
    else if (pos != ids.begin())
        next = *(pos - 1);
    auto &records = t.store->records;
    records.erase(std::remove_if(records.begin(), records.end(), [&](const Record &r) { return r.id == *pos; }),
                  records.end());
    t.current = next;
}

std::string TMemoryOdbDriver::DoGetIndexName(std::int32_t handle) { return table(handle).indexName; }

void TMemoryOdbDriver::DoSetIndexName(std::int32_t handle, const std::string &name)
{
    Calls.push_back("SetIndexName " + name);
    // The name is not checked; one that the store does not know gives insertion order.
    table(handle).indexName = name;
}

void TMemoryOdbDriver::DoReadObject(std::int32_t handle, TMemoryStream &stream)
{
    // Not logged in Calls, like the moves, locks, counts and DoFindNearest.
    const std::string &bytes = table(handle).currentRecord().bytes;
    stream.Write(bytes.data(), bytes.size());
}

void TMemoryOdbDriver::DoReadKeyFields(std::int32_t handle, TUnorderedList &fields)
{
    Calls.push_back("ReadKeyFields");
    for (const std::unique_ptr<TOdbField> &key : table(handle).currentRecord().keys)
        if (TOdbField *field = FindOdbField(fields, key->Name()))
            field->AssignValue(*key);
}

bool TMemoryOdbDriver::DoLockObject(std::int32_t handle)
{
    Table &t = table(handle);
    // emplace leaves an existing entry alone, so the first owner keeps the lock. Locking again
    // from the same table succeeds but is not counted: one unlock frees the record.
    const auto [it, added] = t.store->lockOwners.emplace(t.currentRecord().id, &t);
    return added || it->second == &t;
}

void TMemoryOdbDriver::DoUnlockObject(std::int32_t handle)
{
    Table &t = table(handle);
    const auto it = t.store->lockOwners.find(t.currentRecord().id);
    // A lock held by another table is left in place without an error.
    if (it != t.store->lockOwners.end() && it->second == &t)
        t.store->lockOwners.erase(it);
}

namespace {

// Moves the table's cursor by `step` in its order; false (unmoved) past either end.
template <class T>
bool step(T &t, int step)
{
    // Table is private to the driver and can't be named here, hence the template. With no current
    // record, or a deleted one, the search fails and the cursor stays.
    const std::vector<std::int64_t> ids = t.order();
    const auto pos = std::find(ids.begin(), ids.end(), t.current);
    if (pos == ids.end())
        return false;
    const auto index = (pos - ids.begin()) + step;
    if (index < 0 || index >= std::ptrdiff_t(ids.size()))
        return false;
    t.current = ids[std::size_t(index)];
    return true;
}

// Moves the table's cursor to the first or last record of its order; false when empty.
template <class T>
bool toEnd(T &t, bool last)
{
    const std::vector<std::int64_t> ids = t.order();
    if (ids.empty())
        return false;
    t.current = last ? ids.back() : ids.front();
    return true;
}

} // namespace

bool TMemoryOdbDriver::DoNext(std::int32_t handle) { return step(table(handle), 1); }

bool TMemoryOdbDriver::DoPrior(std::int32_t handle) { return step(table(handle), -1); }

bool TMemoryOdbDriver::DoFirst(std::int32_t handle) { return toEnd(table(handle), false); }

bool TMemoryOdbDriver::DoLast(std::int32_t handle) { return toEnd(table(handle), true); }

bool TMemoryOdbDriver::DoFindKey(std::int32_t handle, TUnorderedList &fields, const TOdbIndex &index)
{
    Calls.push_back("FindKey " + index.Name());
    Table &t = table(handle);
    // Walks in the order of the selected index but compares by the one passed in. Without a match
    // the cursor does not move.
    for (std::int64_t id : t.order())
        if (Table::compareKey(*t.find(id), fields, index) == 0) {
            t.current = id;
            return true;
        }
    return false;
}

bool TMemoryOdbDriver::DoFindNearest(std::int32_t handle, TUnorderedList &fields, const TOdbIndex &index)
{
    Table &t = table(handle);
    const std::vector<std::int64_t> ids = t.order();
    // Takes the first record not before the key, which is the nearest one when the passed index is
    // also the selected one. With keys 10, 20, 30, a search for 15 stops at 20.
    for (std::int64_t id : ids)
        if (Table::compareKey(*t.find(id), fields, index) >= 0) {
            t.current = id;
            return true;
        }
    // All keys lie before the wanted one: 40 in the example ends on 30 and still counts as found.
    // Just an empty table gives false.
    if (!ids.empty())
        t.current = ids.back();
    return !ids.empty();
}

std::int32_t TMemoryOdbDriver::DoRecordCount(std::int32_t handle)
{
    return std::int32_t(table(handle).store->records.size());
}

std::unique_ptr<TOdbDriverBookmark> TMemoryOdbDriver::DoGetBookmark(std::int32_t handle)
{
    auto bookmark = std::make_unique<MemoryBookmark>();
    bookmark->id = table(handle).current;
    return bookmark;
}

void TMemoryOdbDriver::DoGotoBookmark(std::int32_t handle, const TOdbDriverBookmark &bookmark)
{
    Calls.push_back("GotoBookmark");
    // The bookmark must come from this driver, as the cast is unchecked. If its record has been
    // deleted, the next access to the current record raises.
    table(handle).current = static_cast<const MemoryBookmark &>(bookmark).id;
}
