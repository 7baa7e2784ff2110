/*
 * Brings a table file to a wanted definition. CheckTableStructure creates a missing file, leaves
 * one whose definition already matches, and otherwise takes the table exclusively and calls
 * rebuild. That copies the rows through one INSERT ... SELECT into a new table, with
 * sourceExpression choosing per field between a plain copy, a call of the SQL function tblconv and
 * NULL, then drops the old table and renames the new one.
 */
#include <cstdint>

#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "platform/db/codec.h"
#include "platform/db/errors.h"
#include "platform/db/file_access.h"
#include "platform/db/lock_file.h"
#include "platform/db/sqlite_util.h"
#include "platform/db/store.h"
#include "platform/db/table_files.h"

// The structure check: a table file is created, kept, or rebuilt in place in
// one transaction so that a failure leaves it as it was.
namespace db {
namespace {

using files::FileConnection;

// Options as the file keeps them: primary implies unique, and "without case"
// only matters for an index with a text field.
IndexOptions effectiveOptions(const TableDef &def, const IndexDef &index)
{
    IndexOptions o = index.Options;
    if (o & ixPrimary) o |= ixUnique;
    bool text = false;
    for (const std::string &n : index.FieldList())
        if (const FieldDef *f = def.Fields.Find(n); f && IsTextType(f->DataType)) text = true;
    if (!text) o &= ~IndexOptions(ixCaseInsensitive);
    // The flag follows the expression itself, so a definition that sets one without the other
    // still compares equal to what it amounts to.
    if (index.Expression.empty()) o &= ~IndexOptions(ixExpression);
    else o |= ixExpression;
    return o;
}

bool sameField(const FieldDef &have, const FieldDef &want)
{
    // The size counts just for types that have one; a differing size on another type must not
    // cause a rebuild.
    return have.Name == want.Name && have.DataType == want.DataType &&
           (!TypeHasSize(want.DataType) || have.Size == want.Size) && have.Required == want.Required &&
           have.MinValue == want.MinValue && have.MaxValue == want.MaxValue;
}

bool sameStructure(const TableDef &have, const TableDef &want)
{
    if (have.Fields.Count() != want.Fields.Count() || have.Indexes.Count() != want.Indexes.Count()) return false;
    for (int i = 0; i < want.Fields.Count(); ++i)
        if (!sameField(have.Fields[i], want.Fields[i])) return false;
    // Fields are compared by position, indexes by name, so a different order of indexes is no
    // change. The primary index is looked up by its role, and its name is then compared as well.
    for (const IndexDef &w : want.Indexes) {
        const IndexDef *h = (w.Options & ixPrimary) ? have.Indexes.Primary() : have.Indexes.Find(w.Name);
        if (!h || h->Name != w.Name) return false;
        IndexDef a = *h, b = w;
        a.Options = effectiveOptions(have, *h);
        b.Options = effectiveOptions(want, w);
        if (!(a == b)) return false;
    }
    return true;
}

// tblconv(value, fromType, toType, size): a value converted between field types;
// NULL when the old value has no form in the new type.
void convertFunction(sqlite3_context *context, int, sqlite3_value **args)
{
    Cell in;
    switch (sqlite3_value_type(args[0])) {
    case SQLITE_NULL: sqlite3_result_null(context); return;
    case SQLITE_INTEGER: in.setInt(sqlite3_value_int64(args[0])); break;
    case SQLITE_FLOAT: in.setReal(sqlite3_value_double(args[0])); break;
    case SQLITE_TEXT:
        in.setText(std::string_view(reinterpret_cast<const char *>(sqlite3_value_text(args[0])), size_t(sqlite3_value_bytes(args[0]))));
        break;
    default:
        in.setBlob(std::string_view(static_cast<const char *>(sqlite3_value_blob(args[0])), size_t(sqlite3_value_bytes(args[0]))));
        break;
    }
    const auto from = FieldType(sqlite3_value_int(args[1]));
    const auto to = FieldType(sqlite3_value_int(args[2]));
    const int size = sqlite3_value_int(args[3]);
    Cell out;
    try {
        Value v = codec::cellValue(from, in);
        // A value that was not text becomes text through the old type's own string form, because
        // the bare cell does not show what its number stood for.
        if (IsTextType(to) && !IsTextType(from)) v = Value(codec::cellString(from, in));
        out = codec::toCell(to, size, v);
    } catch (const std::exception &) {
        // The exception has to end here, as it must not travel through SQLite's C code; the row is
        // kept and this one value becomes NULL.
        out.setNull();
    }
    switch (out.type) {
    case Cell::Null: sqlite3_result_null(context); break;
    case Cell::Int: sqlite3_result_int64(context, out.i); break;
    case Cell::Real: sqlite3_result_double(context, out.r); break;
    case Cell::Text: sqlite3_result_text(context, out.s.data(), int(out.s.size()), SQLITE_TRANSIENT); break;
    case Cell::Blob: sqlite3_result_blob(context, out.s.data(), int(out.s.size()), SQLITE_TRANSIENT); break;
    }
}

// The expression that fills a new column from the old table.
std::string sourceExpression(const TableDef &have, const FieldDef &want)
{
    const FieldDef *old = nullptr;
    // A renamed field is looked up by its old name first; when that is not in the file, perhaps
    // because the renaming was done earlier, the present name is tried.
    if (!want.OldName.empty()) old = have.Fields.Find(want.OldName);
    if (!old) old = have.Fields.Find(want.Name);
    if (!old) return "NULL";
    const std::string column = sql::quote(codec::toUtf8(old->Name));
    // Strings and bytes are copied as they are when the new size is no smaller: 20 to 30 is a
    // plain copy, while 30 to 20 goes through tblconv to be fitted to the new size.
    const bool same = old->DataType == want.DataType && (want.DataType != ftString || old->Size <= want.Size) &&
                      (want.DataType != ftBytes || old->Size <= want.Size);
    if (same) return column;
    return "tblconv(" + column + ", " + std::to_string(int(old->DataType)) + ", " + std::to_string(int(want.DataType)) +
           ", " + std::to_string(want.Size) + ")";
}

int64_t sequenceOf(sqlite3 *db, const std::string &table)
{
    int64_t seq = 0;
    sqlite3_stmt *stmt = nullptr;
    // SQLite creates sqlite_sequence with the first AUTOINCREMENT table, so in a file without one
    // the prepare fails and the answer is 0.
    if (sqlite3_prepare_v2(db, "SELECT seq FROM sqlite_sequence WHERE name = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) seq = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return seq;
}

void rebuild(const files::Place &p, const TableDef &have, const TableDef &want)
{
    FileConnection c(p.host);
    sqlite3_create_function(c.db(), "tblconv", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, convertFunction,
                            nullptr, nullptr);
    // Takes the write lock before the first read, so no other connection can change the rows
    // between reading and replacing them.
    c.exec("BEGIN IMMEDIATE");
    try {
        std::string oldTable;
        {
            // The escaped underscore leaves out SQLite's own sqlite_ tables. The inner block ends
            // this statement before the DROP TABLE below, which fails while a read is still open.
            sql::Statement s(c.db(), "SELECT name FROM main.sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY rowid");
            if (!s.step()) RaiseEngineError(err::kCorruptTable, "The file holds no table.");
            oldTable = reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 0));
        }
        const std::string finalName = files::dataTableName(p.fileName);
        const std::string temp = "tillhost_restructure";
        // Must be read before the drop, because SQLite deletes a table's counter along with it.
        const int64_t sequence = sequenceOf(c.db(), oldTable);
        const std::vector<std::string> statements = createStatements(want, "main", temp);
        c.exec(statements[0]);
        std::string columns, sources;
        for (int i = 0; i < want.Fields.Count(); ++i) {
            if (i) { columns += ", "; sources += ", "; }
            columns += sql::quote(codec::toUtf8(want.Fields[i].Name));
            sources += sourceExpression(have, want.Fields[i]);
        }
        c.exec("INSERT INTO " + sql::quote(temp) + " (" + columns + ") SELECT " + sources + " FROM " + sql::quote(oldTable));
        c.exec("DROP TABLE " + sql::quote(oldTable));
        // These wait until the old table is gone, so that index names it used are free again in
        // the file, and run before the renaming because they were made for the temporary name.
        for (size_t i = 1; i < statements.size(); ++i) c.exec(statements[i]);
        c.exec("ALTER TABLE " + sql::quote(temp) + " RENAME TO " + sql::quote(finalName));
        bool autoInc = false;
        for (const FieldDef &f : want.Fields) autoInc = autoInc || f.DataType == ftAutoInc;
        // If the copied rows end at 7 and the old counter stood at 10, max(7, 10) keeps 10 and the
        // next number is 11. Where the update finds no entry for the table, one is inserted.
        if (autoInc && sequence > 0) {
            // The counter goes on from where it was: numbers of deleted rows are not given again.
            c.exec("UPDATE sqlite_sequence SET seq = max(seq, " + std::to_string(sequence) + ") WHERE name = " +
                   sql::literal(finalName));
            if (sqlite3_changes(c.db()) == 0)
                c.exec("INSERT INTO sqlite_sequence (name, seq) VALUES (" + sql::literal(finalName) + ", " +
                       std::to_string(sequence) + ")");
        }
        c.exec("COMMIT");
    } catch (...) {
        // Called directly with its result ignored, so that a failing rollback cannot take the
        // place of the error passed on below.
        sqlite3_exec(c.db(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace

StructureOutcome CheckTableStructure(std::string_view tablePath, const TableDef &def)
{
    // A definition that does not pass is refused before a file is created or touched.
    validateDef(def);
    const files::Place p = files::placeOf(tablePath);
    if (!files::exists(p)) {
        CreateTableFile(tablePath, def);
        return StructureOutcome::Created;
    }
    const TableDef have = ReadTableDef(tablePath);
    if (sameStructure(have, def)) return StructureOutcome::Unchanged;
    LockHandle lock(p.hostDir, p.fileName);
    // Tried once without waiting; another handle that has the table open, even in this process,
    // makes it fail. The lock lasts until the function returns, past the end of the rebuild.
    if (!lock.tryLockOpen(true)) RaiseEngineError(err::kTableBusy, "Table " + plat::ExtractFileName(tablePath) + " is in use.");
    // This process's shared connection must let go of the file first, since rebuild works through
    // a connection of its own.
    Store::forDirectory(p.hostDir)->release(p.host);
    rebuild(p, have, def);
    return StructureOutcome::Restructured;
}

} // namespace db
