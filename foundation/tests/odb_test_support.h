#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/object_file.h"

// An object of the object-database tests: a code (the primary key), a number
// (a second unique key), a name and an id that a storage may assign.
class TOdbTestItem : public TObject {
    DECLARE_OBJ_CLASS(TOdbTestItem);
    TOdbTestItem(std::string code, std::int32_t number, std::string name = {})
        : Code(std::move(code)), Number(number), Name(std::move(name)) {}

    std::string Code;
    std::int32_t Number = 0;
    std::string Name;
    std::int32_t Id = 0;

protected:
    TOdbTestItem() = default;
};

// Registers TOdbTestItem for streaming, once per process.
void RegisterOdbTestItems();

// The items' file: key fields Code (string 11) and Number (integer), indexes
// "ByCode" (primary, unique) on Code and "ByNumber" (unique) on Number.
class TTestItemFile : public TObjectFile {
public:
    TTestItemFile(TObjectDatabase &database, std::string fileName = "Items");
    TOdbTestItem &Item() { return static_cast<TOdbTestItem &>(GetCurrent()); }

    using TObjectFile::LoadCurrent;

protected:
    void ObjectToFields(const TObject &obj) override;
    void DefineFields() override;
    void DefineIndexes() override;
};

// The same items with a storage-assigned key field Id (autoinc) and index "ById".
class TAutoIncItemFile : public TObjectFile {
public:
    explicit TAutoIncItemFile(TObjectDatabase &database);

protected:
    void ObjectToFields(const TObject &obj) override;
    void FieldsToObject(TObject &obj) override;
    void DefineFields() override;
    void DefineIndexes() override;
};

// A storage held in memory for testing the object files: each table keeps
// copies of its records' key fields and bytes; indexes order the records by
// their fields. Records are locked per table object. Every slot call is
// logged with its name, so tests can see what the object file asked.
class TMemoryOdbDriver : public TOdbDriver {
    DECLARE_OBJ_CLASS(TMemoryOdbDriver);
    explicit TMemoryOdbDriver(std::string databaseName) : TOdbDriver(std::move(databaseName)) {}

    static std::unique_ptr<TOdbDriver> Create(const std::string &databaseName);

    // The driver answers the key-check questions with this (the storage then
    // does not reject duplicates itself).
    bool KeyChecks = false;
    std::vector<std::string> Calls;
    // The stored bytes of every record of a table, in insertion order.
    std::vector<std::string> StoredStreams(const std::string &fileName) const;
    // Replaces the bytes of a record (insertion order, 0-based).
    void SetStoredStream(const std::string &fileName, std::size_t record, std::string bytes);

    bool NeedsKeyCheckOnInsert() const override { return KeyChecks; }
    bool NeedsKeyCheckOnUpdate() const override { return KeyChecks; }

    struct Record;
    struct Store;

protected:
    std::int32_t DoOpenFile(const std::string &fileName, TObjectFile &file) override;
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
    TOdbFieldKinds DoSupportedFieldKinds() const override { return Kinds; }

public:
    TOdbFieldKinds Kinds = TOdbFieldKinds().set();

private:
    class Table;
    Table &table(std::int32_t handle);

    std::map<std::string, std::shared_ptr<Store>> FStores;
};
