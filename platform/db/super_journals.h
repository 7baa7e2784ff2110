#pragma once

#include <string>

namespace db {

// A data folder's connection commits a transaction over several table files
// through a super-journal beside its main file (".tillhost-txn-mj..."), which
// SQLite removes when the commit ends. A process killed between writing it
// and naming it in the tables' journals leaves it behind for good.
//
// Removes such left-over super-journals from a folder: first every hot table
// journal is rolled back, and each table's write lock is taken in turn, so no
// other process can be writing any table there; then a super-journal that no
// journal in the folder names is deleted. When any of this cannot be
// established (a table is being written) the super-journals stay. Never raises.
void RemoveLeftOverSuperJournals(const std::string &hostDir);

} // namespace db
