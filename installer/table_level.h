#pragma once

#include <string_view>

namespace db {
class Table;
}

// Brings a table to a table-creation setting of the engine ("LEVEL" 0 to 255).
// The engine keeps every table in one file form, so restructuring a table is
// a structure check of its file against its own definition: a file that is
// no table raises EDBEngineError kCorruptTable. The table must be open and
// exclusive; it is closed for the check and reopened whether or not the
// check succeeded.
void RestructureWithOption(db::Table &table, std::string_view optionName, std::string_view optionValue);
void ChangeTableLevel(db::Table &table, int level);
