/*
 * Makes rows numbered from 1 and puts them in a table in place of the rows it held.
 */
#include "testsupport/family/table_rows.h"

#include "framework/table_staging.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace testsupport {

// The number leads each row and Extra's values follow it; a Count below 1 gives an empty list.
std::vector<TableRow> NumberedRows(const char *Column, int Count, const std::function<TableRow(int)> &Extra)
{
    std::vector<TableRow> out;
    for (int n = 1; n <= Count; ++n) {
        TableRow row{{Column, n}};
        const TableRow more = Extra(n);
        row.insert(row.end(), more.begin(), more.end());
        out.push_back(std::move(row));
    }
    return out;
}

void FillTable(db::Table &Table, const std::vector<TableRow> &Rows)
{
    RunInTransaction(Table.DatabaseName(), [&] {
        // With an empty Rows nothing is appended after this, so the table ends up empty.
        DeleteAllRows(Table);
        for (const TableRow &row : Rows) {
            Table.Append();
            for (const auto &[column, value] : row)
                Table.FieldByName(column).SetValue(value);
            Table.Post();
        }
    });
}

} // namespace testsupport
