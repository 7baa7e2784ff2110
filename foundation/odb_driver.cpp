/*
 * Puts an open check in front of the storage operations and keeps the table of open files for the
 * drivers built on it. A front operation checks the flag and then runs its slot; Open and Close
 * skip the check because they change the flag. The default slots refuse transactions and locking,
 * do nothing for opening, closing and packing, and build the empty test and bulk delete from other
 * slots. Open tables sit in an array sorted by handle, an order that both the lookup and the
 * choice of a new handle depend on. Separately, a process-wide map finds driver classes by
 * upper-cased name.
 */
#include "foundation/odb_driver.h"

#include <map>

#include "foundation/obj_array.h"
#include "foundation/odb_exceptions.h"
#include "platform/core/cp1252.h"

IMPLEMENT_OBJ_CLASS(TObjectFileData, TObject)
IMPLEMENT_ABSTRACT_OBJ_CLASS(TOdbDriver, TObject)

TObjectFileData::TObjectFileData() = default;

TObjectFileData::TObjectFileData(std::int32_t handle, std::unique_ptr<TObject> table)
    : Handle(handle), Table(std::move(table))
{
}

TObjectFileData::~TObjectFileData() = default;

// Looks at the handles alone, which lets a search key without a table be compared with the stored
// entries.
TCompareResult CompareObjectFileData(const TObject *A, const TObject *B)
{
    return CompareIntegers(static_cast<const TObjectFileData *>(A)->Handle,
                           static_cast<const TObjectFileData *>(B)->Handle);
}

TOdbDriver::TOdbDriver(std::string databaseName)
    : FDatabaseName(std::move(databaseName)),
      FFiles(std::make_unique<TArray>(TObjectFileData::ClassRef(), CompareObjectFileData, 200, 50))
{
}

TOdbDriver::~TOdbDriver() = default;

void TOdbDriver::CheckOpened() const
{
    if (!FOpened)
        OdbError<EOdbDatabaseNotOpened>();
}

void TOdbDriver::StartTransaction()
{
    // The check precedes the slot, so a closed driver reports that it is not open even when it has
    // no transactions at all.
    CheckOpened();
    DoStartTransaction();
}

void TOdbDriver::Commit()
{
    CheckOpened();
    DoCommit();
}

void TOdbDriver::Rollback()
{
    CheckOpened();
    DoRollback();
}

void TOdbDriver::Open(const std::string &serverName, const std::string &userName, const std::string &password)
{
    DoOpen(serverName, userName, password);
    // Set only once the slot has returned: if DoOpen throws on a closed driver, the driver stays
    // closed and the front operations keep raising.
    FOpened = true;
}

void TOdbDriver::Close()
{
    // The slot runs while the flag is still set, so it may use checked operations such as
    // CloseFile. If it throws, the driver still counts as open.
    DoClose();
    FOpened = false;
}

std::int32_t TOdbDriver::OpenFile(const std::string &fileName, TObjectFile &file)
{
    CheckOpened();
    return DoOpenFile(fileName, file);
}

std::int32_t TOdbDriver::OpenFileExclusive(const std::string &fileName, TObjectFile &file)
{
    CheckOpened();
    return DoOpenFileExclusive(fileName, file);
}

void TOdbDriver::CloseFile(std::int32_t handle)
{
    CheckOpened();
    DoCloseFile(handle);
}

void TOdbDriver::DeleteFile(const std::string &fileName)
{
    CheckOpened();
    DoDeleteFile(fileName);
}

void TOdbDriver::CreateFile(const std::string &fileName, TObjectFile &file)
{
    CheckOpened();
    DoCreateFile(fileName, file);
}

void TOdbDriver::Insert(std::int32_t handle, TUnorderedList &fields, TMemoryStream &stream)
{
    CheckOpened();
    DoInsert(handle, fields, stream);
}

void TOdbDriver::Update(std::int32_t handle, TUnorderedList &fields, TMemoryStream &stream)
{
    CheckOpened();
    DoUpdate(handle, fields, stream);
}

void TOdbDriver::Delete(std::int32_t handle)
{
    CheckOpened();
    DoDelete(handle);
}

std::string TOdbDriver::GetIndexName(std::int32_t handle)
{
    CheckOpened();
    return DoGetIndexName(handle);
}

void TOdbDriver::SetIndexName(std::int32_t handle, const std::string &name)
{
    CheckOpened();
    DoSetIndexName(handle, name);
}

void TOdbDriver::ReadObject(std::int32_t handle, TMemoryStream &stream)
{
    CheckOpened();
    DoReadObject(handle, stream);
}

void TOdbDriver::ReadKeyFields(std::int32_t handle, TUnorderedList &fields)
{
    CheckOpened();
    DoReadKeyFields(handle, fields);
}

bool TOdbDriver::LockObject(std::int32_t handle)
{
    CheckOpened();
    return DoLockObject(handle);
}

void TOdbDriver::UnlockObject(std::int32_t handle)
{
    CheckOpened();
    DoUnlockObject(handle);
}

bool TOdbDriver::Next(std::int32_t handle)
{
    CheckOpened();
    return DoNext(handle);
}

bool TOdbDriver::Prior(std::int32_t handle)
{
    CheckOpened();
    return DoPrior(handle);
}

bool TOdbDriver::First(std::int32_t handle)
{
    CheckOpened();
    return DoFirst(handle);
}

bool TOdbDriver::Last(std::int32_t handle)
{
    CheckOpened();
    return DoLast(handle);
}

bool TOdbDriver::FindKey(std::int32_t handle, TUnorderedList &fields, const TOdbIndex &index)
{
    CheckOpened();
    return DoFindKey(handle, fields, index);
}

bool TOdbDriver::FindNearest(std::int32_t handle, TUnorderedList &fields, const TOdbIndex &index)
{
    CheckOpened();
    return DoFindNearest(handle, fields, index);
}

std::int32_t TOdbDriver::RecordCount(std::int32_t handle)
{
    CheckOpened();
    return DoRecordCount(handle);
}

std::unique_ptr<TOdbDriverBookmark> TOdbDriver::GetBookmark(std::int32_t handle)
{
    CheckOpened();
    return DoGetBookmark(handle);
}

void TOdbDriver::GotoBookmark(std::int32_t handle, const TOdbDriverBookmark &bookmark)
{
    CheckOpened();
    DoGotoBookmark(handle, bookmark);
}

bool TOdbDriver::IsEmpty(std::int32_t handle)
{
    CheckOpened();
    return DoIsEmpty(handle);
}

void TOdbDriver::DeleteAll(std::int32_t handle)
{
    CheckOpened();
    DoDeleteAll(handle);
}

void TOdbDriver::Pack(std::int32_t handle)
{
    CheckOpened();
    DoPack(handle);
}

void TOdbDriver::DoStartTransaction() { OdbError<EOdbTransactionNotSupported>(); }

void TOdbDriver::DoCommit() { OdbError<EOdbTransactionNotSupported>(); }

void TOdbDriver::DoRollback() { OdbError<EOdbTransactionNotSupported>(); }

void TOdbDriver::DoOpen(const std::string &, const std::string &, const std::string &) {}

void TOdbDriver::DoClose() {}

std::int32_t TOdbDriver::DoOpenFileExclusive(const std::string &, TObjectFile &)
{
    OdbError<EOdbFileLockingNotSupported>();
}

bool TOdbDriver::DoLockObject(std::int32_t) { OdbError<EOdbObjectLockingNotSupported>(); }

void TOdbDriver::DoUnlockObject(std::int32_t) { OdbError<EOdbObjectLockingNotSupported>(); }

// Calls the slot directly, since IsEmpty has already made the open check.
bool TOdbDriver::DoIsEmpty(std::int32_t handle) { return DoRecordCount(handle) == 0; }

void TOdbDriver::DoDeleteAll(std::int32_t handle)
{
    // Starts again from the first record on each pass, so it does not matter where DoDelete leaves
    // the cursor. Three records take four DoFirst calls, the last returning false. A DoDelete that
    // returned without removing its record would keep this loop running forever.
    while (DoFirst(handle))
        DoDelete(handle);
}

void TOdbDriver::DoPack(std::int32_t) {}

std::int32_t TOdbDriver::IndexOfHandle(std::int32_t handle) const
{
    // A temporary key with no table is enough for the search. Array positions start at 1, which
    // leaves 0 free to mean that the handle is unknown.
    const TObjectFileData key(handle, nullptr);
    return FFiles->BinarySearch(&key);
}

std::int32_t TOdbDriver::RegisterFile(std::unique_ptr<TObject> table)
{
    // The handles in use are ascending from index 1: the first gap is the smallest free one.
    std::int32_t handle = 1;
    // With handles 1, 2 and 4 in use, position 3 holds 4, so the loop stops and 3 is given out.
    // With no open files it does not run and the first handle is 1.
    while (handle <= FFiles->Count() && static_cast<TObjectFileData *>(FFiles->At(handle))->Handle == handle)
        ++handle;
    FFiles->Add(new TObjectFileData(handle, std::move(table)));
    // A handle that fills a gap belongs before the larger ones; unsorted, it could be missed by
    // the binary search and mislead the next gap search.
    FFiles->Sort();
    return handle;
}

void TOdbDriver::UnregisterFile(std::int32_t handle)
{
    // Once removed, the number can go to the next table opened, so a caller must drop its handle
    // after closing the file.
    const std::int32_t index = IndexOfHandle(handle);
    if (index == 0)
        OdbError<EOdbInvalidObjectFileHandle>();
    // Delete moves the last entry into the gap: sort again to keep the order.
    FFiles->Delete(index);
    FFiles->Sort();
}

TObject &TOdbDriver::FileTable(std::int32_t handle) const
{
    const std::int32_t index = IndexOfHandle(handle);
    if (index == 0)
        OdbError<EOdbInvalidObjectFileHandle>();
    // The entry keeps ownership, so the reference is good only until the handle is unregistered.
    return *static_cast<TObjectFileData *>(FFiles->At(index))->Table;
}

namespace {

std::map<std::string, TOdbDriverClass> &driverRegistry()
{
    // Built on the first call, so drivers can register during static initialisation, whatever
    // order the source files are initialised in.
    static std::map<std::string, TOdbDriverClass> registry;
    return registry;
}

// Registration and lookup must both go through this key; it is what makes names match without
// regard to case.
std::string registryKey(std::string_view name) { return plat::upperCase(name); }

} // namespace

void RegisterOdbDriver(TOdbDriverClass driverClass, const std::string &name)
{
    // When the key is taken, emplace leaves the earlier class in place, and the error carries the
    // name as the caller spelled it.
    if (!driverRegistry().emplace(registryKey(name), driverClass).second)
        OdbError<EOdbDriverAlreadyRegistered>(name);
}

TOdbDriverClass FindOdbDriver(std::string_view name)
{
    // Uses find rather than indexing, so asking for an unknown name does not add an empty entry
    // that would block a later registration.
    const auto it = driverRegistry().find(registryKey(name));
    return it == driverRegistry().end() ? nullptr : it->second;
}
