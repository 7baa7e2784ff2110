#pragma once

#include <cstddef>
#include <string>

namespace db {

// The longest path of a table's file the engine takes: SQLite opens files of
// paths up to 512 bytes, and a table's journal adds "-journal" to its path.
inline constexpr std::size_t kMaxTablePath = 512 - 8;

// Raises EDBEngineError (kNoSuchFile) when a table file's host path is longer
// than kMaxTablePath. A file under the system root is named by the root: the
// message says that the root's path is too long for the tables, with its
// length and the longest root that leaves room for the file. A temporary
// table file counts as long as with the longest process id, and is named by
// its table.
void CheckTablePath(const std::string &hostFile);

} // namespace db
