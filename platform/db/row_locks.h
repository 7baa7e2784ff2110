#pragma once

#include <string_view>

namespace db {

// Whether a row of the table file (a system path, as Table::TableFileName
// gives it) is locked by an open table of this or another process.
bool AnyRowLocked(std::string_view tableFile);

} // namespace db
