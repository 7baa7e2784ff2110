/*
 * Splits a table path into folder and file name and asks a LockHandle about its row locks, for one
 * answer or for an object's lifetime.
 */
#include "platform/db/row_locks.h"

#include "platform/db/file_access.h"
#include "platform/db/lock_file.h"

namespace db {

bool AnyRowLocked(std::string_view tableFile)
{
    const files::Place place = files::placeOf(tableFile);
    return LockHandle(place.hostDir, place.fileName).othersHoldRows();
}

EveryRowLock::EveryRowLock(std::string_view tableFile)
{
    const files::Place place = files::placeOf(tableFile);
    lock_ = std::make_unique<LockHandle>(place.hostDir, place.fileName);
    held_ = lock_->lockEveryRow();
}

// Defined here because the header only declares LockHandle, and unique_ptr needs the complete type
// to delete it.
EveryRowLock::~EveryRowLock() = default;

} // namespace db
