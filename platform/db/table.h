#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/db/dataset.h"
#include "platform/db/definitions.h"

namespace db {

class LockHandle;
struct IndexShape;
struct TableShape;

// A table: one SQLite file at the table's file path in its database's folder
// (TableName plus ".DB", or ".DBF" for dBase, unless the name ends in one of
// them), found without regard to case. The rows are read in the order of the
// current index (IndexName or IndexFieldNames; the primary index when neither
// is set, the order of insertion when the table has none).
//
// Opening a table that does not exist raises EDBEngineError kNoSuchTable.
// A table opened by this or another process stays open to others unless one
// of them opened it Exclusive (then kTableBusy).
class Table : public DataSet {
public:
    Table();
    ~Table() override;

    // Where the table is; changing these closes nothing, they are read by Open.
    const std::string &DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string name);
    const std::string &TableName() const { return tableName_; }
    void SetTableName(std::string name);
    TableType GetTableType() const { return tableType_; }
    void SetTableType(TableType type);
    const std::string &SessionName() const { return sessionName_; }
    void SetSessionName(std::string name) { sessionName_ = std::move(name); }
    bool Exclusive() const { return exclusive_; }
    void SetExclusive(bool exclusive);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    // The table file's system path, and whether it exists.
    std::string TableFileName() const;
    bool Exists() const;
    // The type the table has: its own setting, else by the file extension,
    // else the database's default driver.
    TableType EffectiveTableType() const;

    // The current index. IndexName "" selects the primary index; setting one
    // property clears the other, and ends a range. EDBEngineError kNoSuchIndex for an unknown
    // name, EDatabaseError when no index starts with the given fields.
    const std::string &IndexName() const { return indexName_; }
    void SetIndexName(std::string name);
    const std::string &IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexFieldNames(std::string fields);
    // The fields of the current index (empty without an index).
    std::vector<std::string> IndexFields() const;
    // The index definitions: the file's when open (primary first), else those given for CreateTable.
    db::IndexDefs &IndexDefs() { return indexDefs_; }
    const db::IndexDefs &IndexDefs() const { return indexDefs_; }
    // Reads the field and index definitions from the file (the table may be closed).
    void UpdateDefs();

    // Key search on the current index; fewer values than index fields search a partial key.
    bool FindKey(const Values &keyValues);
    // Moves to the first row whose key is at or after the values (the last row when none is).
    void FindNearest(const Values &keyValues);
    // Limits the rows to keys from `startKey` to `endKey` (both included, partial keys allowed).
    void SetRange(const Values &startKey, const Values &endKey);
    void CancelRange();
    bool HasRange() const { return hasRange_; }

    // Master-detail: the rows are limited to those whose leading index fields
    // equal the master's `masterFields` ("Poll Id" or "A;B") in its current row;
    // a new detail row gets those values. nullptr ends the link.
    void SetMasterSource(DataSet *master, std::string masterFields);
    DataSet *MasterSource() const { return master_; }
    const std::string &MasterFields() const { return masterFields_; }

    // Record locks on the current row, visible to other processes and dying with
    // the process that holds them. LockRecord raises kRecordLocked (another
    // process) or kAlreadyLocked (another data set of this process); locking a
    // row this table already holds succeeds. Each row's lock stays until
    // UnlockRecord on that row or Close.
    void LockRecord();
    void UnlockRecord();
    bool RecordLocked() const;

    // Table operations. CreateTable makes the file from FieldDefs and IndexDefs
    // (replacing an existing table, which must not be open elsewhere);
    // DeleteTable and RenameTable need the table closed and not open elsewhere.
    void CreateTable();
    void DeleteTable();
    // Deletes every row (of the file, as EmptyTableFile, when closed).
    void EmptyTable(FreedRows Freed = FreedRows::Wiped);
    // Appends every row of `from` in its order with one read and one
    // prepared insert, as appending and posting each row would store them
    // (the autoincrement field takes the engine's values), when that is all
    // a row-by-row copy would do: both tables of the same fields and
    // indexes, open on the whole table (no range, filter or master), this
    // table empty, with no insert or post event and no field event.
    // Returns false, having written nothing, otherwise. Leaves this table
    // on its first row.
    bool AppendAllRows(Table &from);
    void RenameTable(std::string_view newTableName);
    // Adds or removes an index (a secondary index may be added while open).
    void AddIndex(std::string name, std::string fields, IndexOptions options, std::string expression = {});
    void DeleteIndex(std::string_view name);
    // dBase only, opened Exclusive: removes deleted space and rebuilds the indexes.
    void Pack();

protected:
    std::shared_ptr<Source> openSource() override;
    void closeSource() override;
    void checkCanModify() const override;
    void initNewRow() override;
    void describeOrder(CursorSpec &view) const override;
    int lockRow(int64_t rowid, bool &taken) override;
    void unlockRow(int64_t rowid) override;
    void masterDestroyed(DataSet *master) override;

private:
    void selectIndex(const TableShape &shape);
    // The current index for a search by keyCount values: the table browsing,
    // an index chosen and 1 <= keyCount <= its field count, else an error.
    const IndexShape &searchIndex(size_t keyCount);
    // Sets the order by index name or by field list (the other one empty).
    void changeOrder(std::string indexName, std::string indexFieldNames);
    void masterChanged();
    // After an index was added or deleted on the open table: takes the file's
    // new shape and index list, keeps the current order and rebuilds the cursor.
    void takeChangedIndexes();
    std::string directory() const;

    std::string databaseName_;
    std::string tableName_;
    std::string sessionName_ = "Default";
    TableType tableType_ = ttDefault;
    bool exclusive_ = false;
    bool readOnly_ = false;
    std::string indexName_;
    std::string indexFieldNames_;
    db::IndexDefs indexDefs_;
    int currentIndex_ = -1;
    bool hasRange_ = false;
    Values rangeStart_, rangeEnd_;
    DataSet *master_ = nullptr;
    std::string masterFields_;
    int masterObserver_ = 0;
    std::unique_ptr<LockHandle> lock_;
};

} // namespace db
