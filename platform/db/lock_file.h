#pragma once

#include <cstdint>
#include <set>
#include <string>

// Table open locks and record locks, shared by every process that uses a
// data folder: byte-range locks (open-file-description locks) in the folder's
// lock file ".tillhost-lock". Each table owns a range of bytes chosen by a
// hash of its file name: the range's first byte is the open lock (read lock
// while open, write lock while open exclusively), each further byte the lock
// of one row (by rowid). The operating system drops the locks of a process
// that dies, and two handles of one process conflict like two processes.
namespace db {

// In a child process after fork(): the parent's row locks are not this process's.
void forgetRowLocksAfterFork();

class LockHandle {
public:
    // hostDir: the host folder; fileName: the table file's name (any case).
    LockHandle(const std::string &hostDir, const std::string &fileName);
    ~LockHandle();
    LockHandle(const LockHandle &) = delete;
    LockHandle &operator=(const LockHandle &) = delete;

    // Takes the open lock, waiting up to `waitMs` for others to let go;
    // raises kTableBusy, naming the table's file, when it cannot.
    void lockOpen(bool exclusive, int64_t waitMs);
    bool tryLockOpen(bool exclusive);
    void unlockOpen();

    // 0 when the row is now locked by this handle, else kRecordLocked (another
    // process) or kAlreadyLocked (another handle of this process).
    int lockRow(int64_t rowid);
    void unlockRow(int64_t rowid);
    bool holdsRow(int64_t rowid) const { return rows_.count(rowid) != 0; }
    // Whether another handle (of this or another process) holds a row lock of the table.
    bool othersHoldRows() const;
    void unlockAllRows();
    // Locks every row of the table at once, false when another handle holds
    // one. While this handle holds them, the other handles of this process
    // take no row lock of the table: its holder is the one writing the rows.
    // Released by unlockEveryRow or with the handle.
    bool lockEveryRow();
    void unlockEveryRow();

    // The name of the lock file in a folder.
    static std::string lockFileName(const std::string &hostDir);

private:
    bool setLock(int64_t offset, short type, int64_t length = 1);
    std::string rowKey(int64_t rowid) const;

    int fd_ = -1;
    int64_t base_ = 0;
    std::string key_;
    std::string fileName_;
    std::set<int64_t> rows_;
    bool openHeld_ = false;
    bool everyRowHeld_ = false;
};

} // namespace db
