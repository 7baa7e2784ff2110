#pragma once

#include <memory>
#include <string>

#include "foundation/odb_driver.h"
#include "foundation/odb_exceptions.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

DECLARE_ODB_EXCEPTION(EBdePackOnlyAppliesToDbaseTables);
DECLARE_ODB_EXCEPTION(EBdeTableNotOpenedExclusively);

// The open table of one object file.
class TOdbBdeTable : public TObject, public db::Table {
    DECLARE_OBJ_CLASS(TOdbBdeTable);
    TOdbBdeTable() = default;

    // Paradox: the declared name of the file's primary index, which the
    // engine keeps without a name.
    std::string PrimaryIndexName;

    // Whether a row is stored under the key in the current index, as FindKey
    // finds it, without moving to it or reading its object.
    bool HasKey(const db::Values &keyValues);
};

// The object database's driver over the table engine: each object file is a
// table of the database (an alias or a directory) with one column per key
// field (named as the field), the blob column "Object" holding exactly one
// object stream, and one index per declared index. A database named by a
// directory holds Paradox tables; otherwise the database's default driver
// decides between Paradox and dBase.
//
// Paradox keeps the primary index as the table's unnamed primary key and
// rejects duplicate keys itself (the engine's key-violation error). Other
// tables make a primary index unique; dBase makes every index an expression
// index without the unique and case-insensitive options, so the object
// files check keys themselves there.
class TBdeOdbDriver : public TOdbDriver {
    DECLARE_OBJ_CLASS(TBdeOdbDriver);
    explicit TBdeOdbDriver(std::string databaseName);
    ~TBdeOdbDriver() override;

    // The driver class (registered as "BDE" by RegisterBdeOdbDriver).
    static std::unique_ptr<TOdbDriver> Create(const std::string &databaseName);

    db::Database &Database() const { return *FDatabase; }
    db::TableType TableType() const { return FTableType; }

    // True exactly for dBase tables.
    bool NeedsKeyCheckOnInsert() const override;
    bool NeedsKeyCheckOnUpdate() const override;

    // The table of a handle.
    TOdbBdeTable &Table(std::int32_t handle) const;
    // Whether an object is stored under the key of the fields in the index,
    // as FindKey finds it, without reading it or moving to it.
    bool HasKey(std::int32_t handle, TUnorderedList &fields, const TOdbIndex &index) const;

protected:
    void DoStartTransaction() override;
    void DoCommit() override;
    void DoRollback() override;
    void DoOpen(const std::string &serverName, const std::string &userName, const std::string &password) override;
    void DoClose() override;
    std::int32_t DoOpenFile(const std::string &fileName, TObjectFile &file) override;
    std::int32_t DoOpenFileExclusive(const std::string &fileName, TObjectFile &file) override;
    void DoCloseFile(std::int32_t handle) override;
    void DoDeleteFile(const std::string &fileName) override;
    void DoCreateFile(const std::string &fileName, TObjectFile &file) override;
    void DoInsert(std::int32_t handle, TUnorderedList &fields, TMemoryStream &stream) override;
    void DoUpdate(std::int32_t handle, TUnorderedList &fields, TMemoryStream &stream) override;
    void DoDelete(std::int32_t handle) override;
    std::string DoGetIndexName(std::int32_t handle) override;
    void DoSetIndexName(std::int32_t handle, const std::string &name) override;
    void DoReadObject(std::int32_t handle, TMemoryStream &stream) override;
    void DoReadKeyFields(std::int32_t handle, TUnorderedList &fields) override;
    bool DoLockObject(std::int32_t handle) override;
    void DoUnlockObject(std::int32_t handle) override;
    bool DoNext(std::int32_t handle) override;
    bool DoPrior(std::int32_t handle) override;
    bool DoFirst(std::int32_t handle) override;
    bool DoLast(std::int32_t handle) override;
    bool DoFindKey(std::int32_t handle, TUnorderedList &fields, const TOdbIndex &index) override;
    bool DoFindNearest(std::int32_t handle, TUnorderedList &fields, const TOdbIndex &index) override;
    std::int32_t DoRecordCount(std::int32_t handle) override;
    std::unique_ptr<TOdbDriverBookmark> DoGetBookmark(std::int32_t handle) override;
    void DoGotoBookmark(std::int32_t handle, const TOdbDriverBookmark &bookmark) override;
    bool DoIsEmpty(std::int32_t handle) override;
    void DoDeleteAll(std::int32_t handle) override;
    void DoPack(std::int32_t handle) override;
    TOdbFieldKinds DoSupportedFieldKinds() const override;

private:
    std::int32_t OpenTable(const std::string &fileName, TObjectFile &file, bool exclusive);
    void PlaceTable(db::Table &table, const std::string &fileName) const;

    std::unique_ptr<db::Database> FDatabase;
    db::TableType FTableType = db::ttDefault;
};

// Registers TBdeOdbDriver under "BDE"; once per process, later calls do nothing.
void RegisterBdeOdbDriver();
