#include "platform/db/table_shape.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/cp1252.h"
#include "platform/db/codec.h"
#include "platform/db/errors.h"
#include "platform/db/sqlite_util.h"

namespace db {
namespace {

// SQL NULL becomes an empty string, as for the statement text of an index that SQLite made itself.
// The length comes from SQLite, so the text does not end at an embedded zero byte.
std::string columnText(sqlite3_stmt *s, int c)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(s, c));
    return p ? std::string(p, size_t(sqlite3_column_bytes(s, c))) : std::string();
}

// Reads the first number after the parenthesis: "BCD REAL(4)" gives 4, "DECIMAL(10,2)" gives 10,
// and a type without parentheses gives 0.
int sizeInParens(std::string_view decl)
{
    const size_t open = decl.find('(');
    return open == std::string_view::npos ? 0 : std::atoi(std::string(decl.substr(open + 1)).c_str());
}

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool contains(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

// Seventeen significant digits are enough for a double to come back as exactly the same value, so
// a limit survives being written and read.
std::string number(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Validity checks are written as CONSTRAINT "max:<field>" CHECK ("<field>" <= value).
void readChecks(const std::string &tableSql, TableShape &shape)
{
    for (const char *kind : {"min:", "max:"}) {
        const std::string marker = std::string("CONSTRAINT \"") + kind;
        // Each search resumes one character past the last marker, so several limits in one
        // statement are found in turn.
        for (size_t at = tableSql.find(marker); at != std::string::npos; at = tableSql.find(marker, at + 1)) {
            size_t p = at + marker.size();
            std::string name;
            while (p < tableSql.size()) {
                if (tableSql[p] == '"') {
                    // A doubled quote inside a quoted name stands for one quote character; a
                    // single one ends the name.
                    if (p + 1 < tableSql.size() && tableSql[p + 1] == '"') { name += '"'; p += 2; continue; }
                    break;
                }
                name += tableSql[p++];
            }
            const size_t op = tableSql.find(kind[1] == 'a' ? "<= " : ">= ", p);
            if (op == std::string::npos) continue;
            // Skips the three characters of the operator and its space. For CONSTRAINT "max:Qty"
            // CHECK ("Qty" <= 100) the name is Qty and the number starts at 100, so Qty gets
            // MaxValue 100.
            const double value = std::strtod(tableSql.c_str() + op + 3, nullptr);
            const int col = shape.columnOf(codec::fromUtf8(name));
            // A constraint whose name matches no column is passed over instead of failing the
            // load.
            if (col < 0) continue;
            if (kind[1] == 'a') shape.columns[size_t(col)].def.MaxValue = value;
            else shape.columns[size_t(col)].def.MinValue = value;
        }
    }
}

std::string dbaseExpression(const std::string &indexSql)
{
    const size_t at = indexSql.find("/*dbase:");
    if (at == std::string::npos) return {};
    const size_t end = indexSql.find("*/", at);
    return codec::fromUtf8(indexSql.substr(at + 8, end == std::string::npos ? std::string::npos : end - at - 8));
}

} // namespace

TableDef TableShape::definition() const
{
    TableDef def;
    for (const ColumnShape &c : columns) def.Fields.Add(c.def);
    for (const IndexShape &i : indexes) def.Indexes.Add(i.def);
    return def;
}

// Names are compared without regard to case and the first match wins; -1 means none.
int TableShape::columnOf(std::string_view name) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (plat::sameTextNoCase(columns[i].def.Name, name)) return int(i);
    return -1;
}

int TableShape::indexOf(std::string_view name) const
{
    // An empty name asks for the primary index, which loadShape puts at position 0 when there is
    // one.
    if (name.empty()) return primaryIndex;
    for (size_t i = 0; i < indexes.size(); ++i)
        if (plat::sameTextNoCase(indexes[i].def.Name, name)) return int(i);
    return -1;
}

// SQLite derives a column's affinity from words in its declared type, so "MONEY REAL" stores like
// REAL while its first word tells typeFromDeclared that this is currency. Integer and
// autoincrement fields share INTEGER; createStatements adds the key clause that tells them apart.
std::string declaredType(const FieldDef &def)
{
    switch (def.DataType) {
    case ftString: return "VARCHAR(" + std::to_string(def.Size) + ")";
    case ftFloat: return "REAL";
    case ftCurrency: return "MONEY REAL";
    case ftBCD: return "BCD REAL(" + std::to_string(def.Size) + ")";
    case ftSmallint: return "SMALLINT";
    case ftInteger:
    case ftAutoInc: return "INTEGER";
    case ftLargeint: return "BIGINT";
    case ftBoolean: return "BOOLEAN";
    case ftDate: return "DATE";
    case ftTime: return "TIME";
    case ftDateTime: return "TIMESTAMP";
    case ftMemo: return "TEXT";
    case ftFmtMemo: return "FMTMEMO TEXT";
    case ftBlob: return "BLOB";
    case ftGraphic: return "GRAPHIC BLOB";
    case ftParadoxOle: return "OLE BLOB";
    case ftBytes: return "BINARY(" + std::to_string(def.Size) + ")";
    case ftUnknown: break;
    }
    return "";
}

// Undoes declaredType and also accepts types from other SQLite files. The order of the tests
// matters: BIGINT and SMALLINT must be met before the general INT test, and GRAPHIC BLOB before
// BLOB. VARCHAR(255) becomes a string of size 255, but VARCHAR(300) exceeds the limit, matches
// nothing further down and ends as a memo. Autoincrement is never returned here, since it depends
// on the key.
void typeFromDeclared(std::string_view declaredText, FieldType &type, int &size)
{
    const std::string d = plat::upperCase(declaredText);
    size = 0;
    if (d == "REAL") type = ftFloat;
    else if (d == "MONEY REAL") type = ftCurrency;
    else if (startsWith(d, "BCD")) { type = ftBCD; size = sizeInParens(d); }
    else if (d == "SMALLINT" || d == "TINYINT") type = ftSmallint;
    else if (d == "BIGINT") type = ftLargeint;
    else if (contains(d, "INT")) type = ftInteger;
    else if (d == "BOOLEAN" || d == "BOOL") type = ftBoolean;
    else if (d == "DATE") type = ftDate;
    else if (d == "TIME") type = ftTime;
    else if (d == "TIMESTAMP" || d == "DATETIME") type = ftDateTime;
    else if (d == "FMTMEMO TEXT") type = ftFmtMemo;
    else if (d == "GRAPHIC BLOB") type = ftGraphic;
    else if (d == "OLE BLOB") type = ftParadoxOle;
    else if (startsWith(d, "BINARY")) { type = ftBytes; size = sizeInParens(d); }
    else if (contains(d, "BLOB")) type = ftBlob;
    else if (contains(d, "CHAR") && sizeInParens(d) > 0 && sizeInParens(d) <= 255) { type = ftString; size = sizeInParens(d); }
    else if (contains(d, "REAL") || contains(d, "FLOA") || contains(d, "DOUB") || contains(d, "NUMERIC") ||
             contains(d, "DECIMAL"))
        type = ftFloat;
    else type = ftMemo;
}

std::shared_ptr<TableShape> loadShape(sqlite3 *db, const std::string &schema)
{
    auto shape = std::make_shared<TableShape>();
    const std::string q = sql::quote(schema);
    std::string tableSql;
    {
        sql::Statement s(db, "SELECT name, sql FROM " + q +
                                 ".sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY rowid");
        // A valid database without a user table is reported as a corrupt table.
        if (!s.step()) RaiseEngineError(err::kCorruptTable, "The file holds no table.");
        shape->dataTable = columnText(s.get(), 0);
        tableSql = columnText(s.get(), 1);
    }
    int pkColumns = 0, pkColumn = -1;
    std::vector<std::string> declared;
    {
        sql::Statement s(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1, ?2) ORDER BY cid");
        sqlite3_bind_text(s.get(), 1, shape->dataTable.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s.get(), 2, schema.c_str(), -1, SQLITE_TRANSIENT);
        while (s.step()) {
            ColumnShape c;
            const std::string name = columnText(s.get(), 0);
            c.def.Name = codec::fromUtf8(name);
            c.quoted = sql::quote(name);
            declared.push_back(plat::upperCase(columnText(s.get(), 1)));
            typeFromDeclared(declared.back(), c.def.DataType, c.def.Size);
            c.def.Required = sqlite3_column_int(s.get(), 2) != 0;
            if (sqlite3_column_int(s.get(), 3) > 0) {
                ++pkColumns;
                // The position is taken before the column is appended, so it is the index the
                // column is about to get.
                pkColumn = int(shape->columns.size());
            }
            shape->columns.push_back(std::move(c));
        }
    }
    // In SQLite a sole primary key column declared exactly INTEGER is an alias of the rowid and is
    // numbered by it. A key of several columns, or one declared BIGINT, is not.
    if (pkColumns == 1 && declared[size_t(pkColumn)] == "INTEGER") {
        shape->columns[size_t(pkColumn)].def.DataType = ftAutoInc;
        shape->autoIncColumn = pkColumn;
    }
    readChecks(tableSql, *shape);
    // A column can bear one of SQLite's rowid names and hide the real rowid, so the first name
    // that no column uses is chosen.
    for (const char *candidate : {"rowid", "_rowid_", "oid"}) {
        if (shape->columnOf(candidate) < 0) { shape->rowidName = candidate; break; }
    }

    std::vector<IndexShape> secondary;
    sql::Statement list(db, "SELECT name, sql FROM " + q + ".sqlite_master WHERE type='index' AND tbl_name=?1 ORDER BY rowid");
    sqlite3_bind_text(list.get(), 1, shape->dataTable.c_str(), -1, SQLITE_TRANSIENT);
    while (list.step()) {
        IndexShape ix;
        ix.sqlName = columnText(list.get(), 0);
        const std::string indexSql = columnText(list.get(), 1);
        bool unique = false, primary = startsWith(ix.sqlName, "pk:");
        {
            sql::Statement s(db, "SELECT \"unique\", origin FROM pragma_index_list(?1, ?2) WHERE name = ?3");
            sqlite3_bind_text(s.get(), 1, shape->dataTable.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s.get(), 2, schema.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s.get(), 3, ix.sqlName.c_str(), -1, SQLITE_TRANSIENT);
            if (s.step()) {
                unique = sqlite3_column_int(s.get(), 0) != 0;
                // A key declared in the table itself has origin "pk" and no "pk:" prefix. It
                // counts as primary only when no primary index has been found yet.
                primary = primary || (columnText(s.get(), 1) == "pk" && shape->primaryIndex < 0);
            }
        }
        bool expressionColumn = false;
        std::string fields;
        {
            // The filter on key leaves out the rowid columns that SQLite appends to an index, so
            // just the columns it was declared with remain.
            sql::Statement s(db, "SELECT cid, name, \"desc\", coll FROM pragma_index_xinfo(?1, ?2) WHERE key = 1 ORDER BY seqno");
            sqlite3_bind_text(s.get(), 1, ix.sqlName.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s.get(), 2, schema.c_str(), -1, SQLITE_TRANSIENT);
            while (s.step()) {
                const int cid = sqlite3_column_int(s.get(), 0);
                // A negative cid is an expression or the rowid, not a table column. Such an index
                // cannot be described by field names and is left out of the shape below.
                if (cid < 0) { expressionColumn = true; break; }
                ix.columns.push_back(cid);
                ix.descending.push_back(sqlite3_column_int(s.get(), 2) != 0);
                ix.nocase.push_back(plat::upperCase(columnText(s.get(), 3)) == "NOCASE");
                if (!fields.empty()) fields += ';';
                fields += shape->columns[size_t(cid)].def.Name;
            }
        }
        if (expressionColumn || ix.columns.empty()) continue;
        ix.def.Fields = fields;
        if (primary) ix.def.Options |= ixPrimary | ixUnique;
        else if (unique) ix.def.Options |= ixUnique;
        // One column with the property is enough to set the option for the whole index.
        for (bool b : ix.nocase) if (b) ix.def.Options |= ixCaseInsensitive;
        for (bool b : ix.descending) if (b) ix.def.Options |= ixDescending;
        ix.def.Expression = dbaseExpression(indexSql);
        if (!ix.def.Expression.empty()) ix.def.Options |= ixExpression;
        // The prefix is cut off, so "ix:ByName" becomes ByName and a bare "pk:" gives an empty
        // name. An index without a prefix keeps its SQLite name unless it is primary, in which
        // case it stays unnamed.
        if (startsWith(ix.sqlName, "pk:") || startsWith(ix.sqlName, "ix:")) ix.def.Name = codec::fromUtf8(ix.sqlName.substr(3));
        else if (!primary) ix.def.Name = codec::fromUtf8(ix.sqlName);
        if (primary && shape->primaryIndex < 0) {
            shape->indexes.insert(shape->indexes.begin(), std::move(ix));
            shape->primaryIndex = 0;
        } else {
            // Only the first primary index keeps that role. A further one marked "pk:" is listed
            // as secondary and stays unique.
            ix.def.Options &= ~IndexOptions(ixPrimary);
            secondary.push_back(std::move(ix));
        }
    }
    // Secondary indexes are added last, in creation order, which keeps the primary index at
    // position 0.
    for (IndexShape &ix : secondary) shape->indexes.push_back(std::move(ix));
    return shape;
}

void validateDef(const TableDef &def)
{
    if (def.Fields.Count() == 0) RaiseEngineError(err::kInvalidParameter, "A table needs at least one field.");
    int autoIncs = 0;
    for (int i = 0; i < def.Fields.Count(); ++i) {
        const FieldDef &f = def.Fields[i];
        if (f.Name.empty()) RaiseEngineError(err::kInvalidParameter, "A field has no name.");
        // The lookup stops at the first field of that name, so a later duplicate gets a position
        // other than its own.
        if (def.Fields.IndexOf(f.Name) != i) RaiseEngineError(err::kInvalidParameter, "Duplicate field name: " + f.Name);
        if (f.DataType == ftUnknown) RaiseEngineError(err::kInvalidFieldType, "Field: " + f.Name);
        if ((f.DataType == ftString || f.DataType == ftBytes) && (f.Size < 1 || f.Size > 255))
            RaiseEngineError(err::kInvalidParameter, "Invalid field size " + std::to_string(f.Size) + " for field " + f.Name);
        if (f.DataType == ftAutoInc && ++autoIncs > 1)
            RaiseEngineError(err::kInvalidParameter, "A table can have only one autoincrement field.");
    }
    int primaries = 0;
    for (int i = 0; i < def.Indexes.Count(); ++i) {
        const IndexDef &x = def.Indexes[i];
        if ((x.Options & ixPrimary) && ++primaries > 1)
            RaiseEngineError(err::kInvalidParameter, "A table can have only one primary index.");
        const auto names = x.FieldList();
        if (names.empty()) RaiseEngineError(err::kInvalidParameter, "Index " + x.Name + " has no fields.");
        for (const std::string &n : names)
            if (def.Fields.IndexOf(n) < 0) RaiseEngineError(err::kInvalidParameter, "Index " + x.Name + ": no field " + n);
        if (!(x.Options & ixPrimary)) {
            if (x.Name.empty()) RaiseEngineError(err::kInvalidParameter, "A secondary index needs a name.");
            // Only earlier secondary indexes are compared, which is enough to meet each pair once.
            // A primary index may share a name with a secondary one because their prefixes differ.
            for (int k = 0; k < i; ++k)
                if (!(def.Indexes[k].Options & ixPrimary) && plat::sameTextNoCase(def.Indexes[k].Name, x.Name))
                    RaiseEngineError(err::kInvalidParameter, "Duplicate index name: " + x.Name);
        }
    }
}

// The prefix records the role of the index, and loadShape reads it back. It also gives an unnamed
// primary index a usable name, "pk:".
std::string sqlIndexName(const IndexDef &index)
{
    return codec::toUtf8(((index.Options & ixPrimary) ? "pk:" : "ix:") + index.Name);
}

std::string createIndexStatement(const TableDef &def, const IndexDef &index, const std::string &schema,
                                 const std::string &table)
{
    std::string s = "CREATE ";
    if (index.Options & (ixPrimary | ixUnique)) s += "UNIQUE ";
    // In SQLite's grammar the schema qualifies the index name, and the table after ON is written
    // without one.
    s += "INDEX " + sql::quote(schema) + "." + sql::quote(sqlIndexName(index)) + " ON " + sql::quote(table) + " (";
    bool first = true;
    for (const std::string &name : index.FieldList()) {
        // The lookup is used without a test for null, so the definition must have passed
        // validateDef together with this index.
        const FieldDef &f = *def.Fields.Find(name);
        if (!first) s += ", ";
        first = false;
        s += sql::quote(codec::toUtf8(f.Name));
        // The collation is put on text fields only; an index on a text and a numeric field gets it
        // on the first alone.
        if ((index.Options & ixCaseInsensitive) && IsTextType(f.DataType)) s += " COLLATE NOCASE";
        if (index.Options & ixDescending) s += " DESC";
    }
    s += ")";
    // SQLite ignores the comment but keeps it in the stored statement, where dbaseExpression finds
    // it. The key itself is built from the plain fields.
    if (!index.Expression.empty()) s += " /*dbase:" + codec::toUtf8(index.Expression) + "*/";
    return s;
}

// The table's statement comes first and the indexes follow in definition order; they must be run
// in that order, as an index needs its table.
std::vector<std::string> createStatements(const TableDef &def, const std::string &schema, const std::string &table)
{
    validateDef(def);
    std::string s = "CREATE TABLE " + sql::quote(schema) + "." + sql::quote(table) + " (";
    for (int i = 0; i < def.Fields.Count(); ++i) {
        const FieldDef &f = def.Fields[i];
        const std::string name = sql::quote(codec::toUtf8(f.Name));
        if (i) s += ", ";
        s += name + " " + declaredType(f);
        if (f.DataType == ftAutoInc) s += " PRIMARY KEY AUTOINCREMENT";
        if (f.Required) s += " NOT NULL";
        // The limits are optional, so a minimum of 0 is still written. A NULL value passes a CHECK
        // in SQLite; only NOT NULL refuses it.
        if (f.MinValue)
            s += " CONSTRAINT " + sql::quote(codec::toUtf8("min:" + f.Name)) + " CHECK (" + name + " >= " + number(*f.MinValue) + ")";
        if (f.MaxValue)
            s += " CONSTRAINT " + sql::quote(codec::toUtf8("max:" + f.Name)) + " CHECK (" + name + " <= " + number(*f.MaxValue) + ")";
    }
    s += ")";
    std::vector<std::string> out{s};
    for (const IndexDef &x : def.Indexes) out.push_back(createIndexStatement(def, x, schema, table));
    return out;
}

} // namespace db
