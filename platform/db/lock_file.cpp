/*
 * Turns open locks and row locks into byte-range locks on one file per folder. A LockHandle works
 * out its table's base offset once, and the open, row and whole-table methods pass offsets from
 * that base to setLock. A refused lock does not tell which process holds the byte, so two
 * process-wide tables, keyed by folder and file name, are updated along with the row locks to tell
 * a holder in this process from one outside.
 */
#include "platform/db/lock_file.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <set>
#include <unistd.h>

#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/core/named_file.h"
#include "platform/core/waits.h"
#include "platform/db/errors.h"

namespace db {
namespace {

// Rows locked by the handles of this process, to tell "already locked by this
// session" from "locked by another user".
std::map<std::string, int> &rowsHeldHere()
{
    static std::map<std::string, int> held;
    return held;
}

// The tables (their keys) of which a handle of this process holds every row.
std::set<std::string> &everyRowHeldHere()
{
    static std::set<std::string> held;
    return held;
}

} // namespace

void forgetRowLocksAfterFork()
{
    rowsHeldHere().clear();
    everyRowHeldHere().clear();
}

namespace {

// The hash places a table's byte range, so processes sharing a folder must compute it alike, or
// their locks on one table would fall on different bytes.
uint64_t fnv1a(const std::string &text)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Row bytes run from base_ + 1 to base_ + 0xFFFFFFFE, which keeps them off the open lock's byte
// and inside the table's 2^32 bytes.
constexpr int64_t kRowsPerTable = 0xFFFFFFFEll;

} // namespace

std::string LockHandle::lockFileName(const std::string &hostDir) { return hostDir + "/.tillhost-lock"; }

LockHandle::LockHandle(const std::string &hostDir, const std::string &fileName)
{
    const std::string name = plat::lowerCase(fileName);
    // Keeping 31 bits of the hash leaves the shifted value below 2^63, so the offset cannot turn
    // negative; a hash part of 3 gives the base 12884901888.
    base_ = int64_t((fnv1a(name) & 0x7FFFFFFFull) << 32);
    key_ = hostDir + '\0' + name + '\0';
    fileName_ = fileName;
    const std::string path = lockFileName(hostDir);
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) RaiseEngineError(err::kNoSuchFile, "Cannot open the lock file of " + hostDir);
    plat::KeepFromNamedFiles(path);
}

LockHandle::~LockHandle()
{
    // Rows are let go one by one so that the process-wide counts go down too; closing the file
    // would drop the system's locks but leave the counts.
    unlockAllRows();
    unlockEveryRow();
    if (fd_ >= 0) ::close(fd_);
}

bool LockHandle::setLock(int64_t offset, short type, int64_t length)
{
    struct flock fl{};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = length;
    // F_OFD_SETLK does not wait: a conflict comes back at once as false, and so does an error
    // other than an interrupted call, which is repeated.
    while (::fcntl(fd_, F_OFD_SETLK, &fl) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

bool LockHandle::tryLockOpen(bool exclusive)
{
    if (!setLock(base_, exclusive ? F_WRLCK : F_RDLCK)) return false;
    openHeld_ = true;
    return true;
}

void LockHandle::lockOpen(bool exclusive, int64_t waitMs)
{
    const int64_t start = plat::clock().monotonicMs();
    while (!tryLockOpen(exclusive)) {
        if (plat::clock().monotonicMs() - start >= waitMs) RaiseEngineError(err::kTableBusy, "Table: " + fileName_);
        plat::clock().sleepMs(5);
    }
}

void LockHandle::unlockOpen()
{
    if (openHeld_) setLock(base_, F_UNLCK);
    openHeld_ = false;
}

std::string LockHandle::rowKey(int64_t rowid) const { return key_ + std::to_string(rowid); }

int LockHandle::lockRow(int64_t rowid)
{
    // When a handle of this process holds all rows, the answer is 0 without a lock being taken;
    // rows_ stays as it was, so a later unlockRow for that row does nothing.
    if (holdsRow(rowid) || everyRowHeldHere().count(key_)) return 0;
    // The double remainder brings negative rowids into range: -1 becomes 4294967293, so its byte
    // is base_ + 4294967294, the last one for rows.
    const int64_t offset = base_ + 1 + (rowid % kRowsPerTable + kRowsPerTable) % kRowsPerTable;
    if (!setLock(offset, F_WRLCK))
        return rowsHeldHere().count(rowKey(rowid)) ? err::kAlreadyLocked : err::kRecordLocked;
    rows_.insert(rowid);
    ++rowsHeldHere()[rowKey(rowid)];
    return 0;
}

void LockHandle::unlockRow(int64_t rowid)
{
    if (!rows_.erase(rowid)) return;
    const int64_t offset = base_ + 1 + (rowid % kRowsPerTable + kRowsPerTable) % kRowsPerTable;
    setLock(offset, F_UNLCK);
    auto it = rowsHeldHere().find(rowKey(rowid));
    if (it != rowsHeldHere().end() && --it->second <= 0) rowsHeldHere().erase(it);
}

bool LockHandle::othersHoldRows() const
{
    struct flock fl{};
    // Asks whether a write lock over the row bytes could be placed. Locks of this handle do not
    // count against it, and l_type comes back as F_UNLCK when nothing is in the way.
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = base_ + 1;
    fl.l_len = kRowsPerTable;
    while (::fcntl(fd_, F_OFD_GETLK, &fl) != 0) {
        // Cannot tell: say so, and the caller takes the careful way.
        if (errno != EINTR) return true;
    }
    return fl.l_type != F_UNLCK;
}

void LockHandle::unlockAllRows()
{
    // A copy, because unlockRow erases from rows_ while the loop runs.
    const std::set<int64_t> rows = rows_;
    for (int64_t r : rows) unlockRow(r);
}

bool LockHandle::lockEveryRow()
{
    if (everyRowHeld_) return true;
    // Single rows of this handle would not conflict with its own range lock, and unlocking one
    // later would open a gap in the range, so none may be held here.
    if (!rows_.empty() || !setLock(base_ + 1, F_WRLCK, kRowsPerTable)) return false;
    everyRowHeld_ = true;
    everyRowHeldHere().insert(key_);
    return true;
}

void LockHandle::unlockEveryRow()
{
    if (!everyRowHeld_) return;
    setLock(base_ + 1, F_UNLCK, kRowsPerTable);
    everyRowHeld_ = false;
    everyRowHeldHere().erase(key_);
}

} // namespace db
