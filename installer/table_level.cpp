/*
 * Checks a request to change a table's level and then verifies the table's file against its own
 * definition, with the table closed in between. The refusals run before the close, so a refused
 * call leaves the table as it was.
 */
#include "installer/table_level.h"

#include <string>

#include "platform/core/cp1252.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"

namespace {

bool isLevel(std::string_view value)
{
    // Three digits at most keep the sum small: 999 is the largest, and 256 to 999 fail the last
    // test.
    if (value.empty() || value.size() > 3) return false;
    int level = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return false;
        level = level * 10 + (c - '0');
    }
    return level <= 255;
}

} // namespace

void RestructureWithOption(db::Table &table, std::string_view optionName, std::string_view optionValue)
{
    if (!table.Active()) db::DatabaseError("Table must be open to complete restructure operation");
    if (!table.Exclusive()) db::DatabaseError("Table must be opened exclusively to complete restructure operation");
    if (table.EffectiveTableType() != db::ttParadox) db::DatabaseError("Table is not a Paradox table type");
    if (plat::upperCase(optionName) != "LEVEL")
        db::RaiseEngineError(db::err::kInvalidParameter, "Table option: " + std::string(optionName));
    if (!isLevel(optionValue))
        db::RaiseEngineError(db::err::kInvalidParameter, "LEVEL: " + std::string(optionValue));

    const std::string path = table.TableFileName();
    table.Close();
    try {
        db::CheckTableStructure(path, db::ReadTableDef(path));
    } catch (...) {
        table.Open();
        throw;
    }
    table.Open();
}

void ChangeTableLevel(db::Table &table, int level)
{
    // A negative level is refused too: -1 becomes "-1", whose sign is no digit.
    RestructureWithOption(table, "LEVEL", std::to_string(level));
}
