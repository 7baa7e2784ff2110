#pragma once

#include <memory>
#include <string_view>

namespace db {

// Whether a row of the table file (a system path, as Table::TableFileName
// gives it) is locked by an open table of this or another process.
bool AnyRowLocked(std::string_view tableFile);

class LockHandle;

// Holds the lock of every row of the table file (a system path) while it
// lives, when no other user holds one: a walk that deletes or changes many
// rows then locks none of them one by one, and no other user can lock one
// meanwhile. When another user held a row (Held false) nothing is held and
// the rows are locked one by one as usual.
class EveryRowLock {
public:
    explicit EveryRowLock(std::string_view tableFile);
    ~EveryRowLock();
    EveryRowLock(const EveryRowLock &) = delete;
    EveryRowLock &operator=(const EveryRowLock &) = delete;
    bool Held() const { return held_; }

private:
    std::unique_ptr<LockHandle> lock_;
    bool held_ = false;
};

} // namespace db
