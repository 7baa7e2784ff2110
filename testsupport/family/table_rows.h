#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/value.h"

namespace db {
class Table;
}

namespace testsupport {

// A row to store: values by column name.
using TableRow = std::vector<std::pair<std::string, db::Value>>;

// Rows numbered 1 to Count in Column, each with the values Extra gives for its number.
std::vector<TableRow> NumberedRows(const char *Column, int Count, const std::function<TableRow(int)> &Extra);
// Replaces the table's rows with these, in one transaction.
void FillTable(db::Table &Table, const std::vector<TableRow> &Rows);

} // namespace testsupport
