#pragma once

#include <memory>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/definitions.h"

// How a table file is laid out: one data table whose columns are the fields
// (declared types carry the field types and sizes), a unique index "pk:" for
// the primary key, an index "ix:<name>" per secondary index, an autoincrement
// field as the rowid, validity checks as named CHECK constraints.
namespace db {

struct ColumnShape {
    FieldDef def;
    std::string quoted;      // "name" (UTF-8)
};

struct IndexShape {
    IndexDef def;
    std::string sqlName;     // the SQLite index name
    std::vector<int> columns;
    std::vector<bool> descending;
    std::vector<bool> nocase;
};

struct TableShape {
    std::string dataTable;                 // UTF-8 name of the data table
    std::vector<ColumnShape> columns;
    std::vector<IndexShape> indexes;       // primary first, then in creation order
    int autoIncColumn = -1;
    int primaryIndex = -1;
    std::string rowidName = "rowid";       // a name for the rowid no column hides

    TableDef definition() const;
    int columnOf(std::string_view name) const;   // case-insensitive; -1 when absent
    int indexOf(std::string_view name) const;    // by index name; "" = primary
};

// The declared SQLite type of a field ("VARCHAR(20)", "MONEY REAL", ...).
std::string declaredType(const FieldDef &def);
// The field type and size a declared type stands for (foreign types map to the nearest).
void typeFromDeclared(std::string_view declared, FieldType &type, int &size);

// Reads the shape of the table file attached as `schema`. Raises kCorruptTable
// when the file holds no data table.
std::shared_ptr<TableShape> loadShape(sqlite3 *db, const std::string &schema);

// Checks a definition (names, sizes, index fields); raises the engine error.
void validateDef(const TableDef &def);
// The statements that create the table and its indexes in `schema`.
std::vector<std::string> createStatements(const TableDef &def, const std::string &schema, const std::string &table);
std::string createIndexStatement(const TableDef &def, const IndexDef &index, const std::string &schema,
                                 const std::string &table);
std::string sqlIndexName(const IndexDef &index);

} // namespace db
