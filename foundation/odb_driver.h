#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/odb_field.h"
#include "foundation/object.h"

class TArray;
class TMemoryStream;
class TObjectFile;
class TOdbIndex;
class TUnorderedList;

// One open table of a driver under its handle; the table object is owned and
// freed with the record.
class TObjectFileData : public TObject {
    DECLARE_OBJ_CLASS(TObjectFileData);
    TObjectFileData(std::int32_t handle, std::unique_ptr<TObject> table);
    ~TObjectFileData() override;

    std::int32_t Handle = 0;
    std::unique_ptr<TObject> Table;

protected:
    TObjectFileData();
};

// Orders TObjectFileData by handle.
TCompareResult CompareObjectFileData(const TObject *A, const TObject *B);

// A driver's position in a table; freeing it frees whatever the storage keeps for it.
class TOdbDriverBookmark {
public:
    virtual ~TOdbDriverBookmark() = default;
};

// The storage under an object database. The object files reach it only
// through the front operations below, each of which raises
// EOdbDatabaseNotOpened unless the driver is open, and which run the
// protected Do... slots that a storage implements. The two key-check
// questions are asked directly.
//
// Handles: a driver registers each table it opens under the smallest positive
// handle not in use (RegisterFile); an unknown handle raises
// EOdbInvalidObjectFileHandle.
class TOdbDriver : public TObject {
    DECLARE_OBJ_CLASS(TOdbDriver);
    explicit TOdbDriver(std::string databaseName);
    ~TOdbDriver() override;

    const std::string &DatabaseName() const { return FDatabaseName; }
    bool Opened() const { return FOpened; }
    // The open tables by handle (capacity 200, growth 50).
    TArray &Files() const { return *FFiles; }
    // The kinds of key fields the storage can hold.
    TOdbFieldKinds SupportedFieldKinds() const { return DoSupportedFieldKinds(); }

    // True when the storage does not itself reject duplicate keys.
    virtual bool NeedsKeyCheckOnInsert() const { return false; }
    virtual bool NeedsKeyCheckOnUpdate() const { return false; }

    void StartTransaction();
    void Commit();
    void Rollback();
    // Open runs the slot, then sets Opened; Close clears it.
    void Open(const std::string &serverName, const std::string &userName, const std::string &password);
    void Close();
    std::int32_t OpenFile(const std::string &fileName, TObjectFile &file);
    std::int32_t OpenFileExclusive(const std::string &fileName, TObjectFile &file);
    void CloseFile(std::int32_t handle);
    void DeleteFile(const std::string &fileName);
    void CreateFile(const std::string &fileName, TObjectFile &file);
    void Insert(std::int32_t handle, TUnorderedList &fields, TMemoryStream &stream);
    void Update(std::int32_t handle, TUnorderedList &fields, TMemoryStream &stream);
    void Delete(std::int32_t handle);
    // Deletes every record of the file at once, leaving the storage they
    // used unwiped (their objects were stored elsewhere).
    void DeleteAll(std::int32_t handle);
    std::string GetIndexName(std::int32_t handle);
    void SetIndexName(std::int32_t handle, const std::string &name);
    void ReadObject(std::int32_t handle, TMemoryStream &stream);
    // The stored key values of the record under the cursor, into `fields`.
    void ReadKeyFields(std::int32_t handle, TUnorderedList &fields);
    bool LockObject(std::int32_t handle);
    void UnlockObject(std::int32_t handle);
    bool Next(std::int32_t handle);
    bool Prior(std::int32_t handle);
    bool First(std::int32_t handle);
    bool Last(std::int32_t handle);
    bool FindKey(std::int32_t handle, TUnorderedList &fields, const TOdbIndex &index);
    bool FindNearest(std::int32_t handle, TUnorderedList &fields, const TOdbIndex &index);
    std::int32_t RecordCount(std::int32_t handle);
    std::unique_ptr<TOdbDriverBookmark> GetBookmark(std::int32_t handle);
    void GotoBookmark(std::int32_t handle, const TOdbDriverBookmark &bookmark);
    bool IsEmpty(std::int32_t handle);
    void Pack(std::int32_t handle);

protected:
    // Raise EOdbTransactionNotSupported.
    virtual void DoStartTransaction();
    virtual void DoCommit();
    virtual void DoRollback();
    virtual void DoOpen(const std::string &serverName, const std::string &userName, const std::string &password);
    virtual void DoClose();
    virtual std::int32_t DoOpenFile(const std::string &fileName, TObjectFile &file) = 0;
    // Raises EOdbFileLockingNotSupported.
    virtual std::int32_t DoOpenFileExclusive(const std::string &fileName, TObjectFile &file);
    virtual void DoCloseFile(std::int32_t handle) = 0;
    virtual void DoDeleteFile(const std::string &fileName) = 0;
    virtual void DoCreateFile(const std::string &fileName, TObjectFile &file) = 0;
    // Stores assigned autoinc values back into the fields.
    virtual void DoInsert(std::int32_t handle, TUnorderedList &fields, TMemoryStream &stream) = 0;
    virtual void DoUpdate(std::int32_t handle, TUnorderedList &fields, TMemoryStream &stream) = 0;
    virtual void DoDelete(std::int32_t handle) = 0;
    virtual std::string DoGetIndexName(std::int32_t handle) = 0;
    virtual void DoSetIndexName(std::int32_t handle, const std::string &name) = 0;
    virtual void DoReadObject(std::int32_t handle, TMemoryStream &stream) = 0;
    virtual void DoReadKeyFields(std::int32_t handle, TUnorderedList &fields) = 0;
    // Raise EOdbObjectLockingNotSupported.
    virtual bool DoLockObject(std::int32_t handle);
    virtual void DoUnlockObject(std::int32_t handle);
    virtual bool DoNext(std::int32_t handle) = 0;
    virtual bool DoPrior(std::int32_t handle) = 0;
    virtual bool DoFirst(std::int32_t handle) = 0;
    virtual bool DoLast(std::int32_t handle) = 0;
    virtual bool DoFindKey(std::int32_t handle, TUnorderedList &fields, const TOdbIndex &index) = 0;
    virtual bool DoFindNearest(std::int32_t handle, TUnorderedList &fields, const TOdbIndex &index) = 0;
    virtual std::int32_t DoRecordCount(std::int32_t handle) = 0;
    virtual std::unique_ptr<TOdbDriverBookmark> DoGetBookmark(std::int32_t handle) = 0;
    virtual void DoGotoBookmark(std::int32_t handle, const TOdbDriverBookmark &bookmark) = 0;
    // RecordCount = 0.
    virtual bool DoIsEmpty(std::int32_t handle);
    // Deletes the records one by one, unless the storage can do better.
    virtual void DoDeleteAll(std::int32_t handle);
    // Nothing.
    virtual void DoPack(std::int32_t handle);
    virtual TOdbFieldKinds DoSupportedFieldKinds() const = 0;

    // The handle table, for the slots: RegisterFile takes the table under the
    // smallest free handle and returns it; UnregisterFile frees it; FileTable
    // finds it. Unknown handles raise EOdbInvalidObjectFileHandle.
    std::int32_t RegisterFile(std::unique_ptr<TObject> table);
    void UnregisterFile(std::int32_t handle);
    TObject &FileTable(std::int32_t handle) const;

private:
    void CheckOpened() const;
    std::int32_t IndexOfHandle(std::int32_t handle) const;

    std::string FDatabaseName;
    std::unique_ptr<TArray> FFiles;
    bool FOpened = false;
};

// The virtual constructor of a driver class.
using TOdbDriverClass = std::unique_ptr<TOdbDriver> (*)(const std::string &databaseName);

// The process-wide registry of driver classes by name. Registering a name
// that is taken (without regard to case) raises EOdbDriverAlreadyRegistered
// with the name as detail.
void RegisterOdbDriver(TOdbDriverClass driverClass, const std::string &name);
// The class registered under the name (without regard to case); nullptr when none.
TOdbDriverClass FindOdbDriver(std::string_view name);
