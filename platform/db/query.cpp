/*
 * Runs SQL whose table names are file names in double quotes. SQLText joins the stored lines, and
 * scan cuts that text into tokens that serve two ends: parseParams builds the parameter list from
 * them, and Prepared replaces table files with their attached names. openSource copies the rows
 * into a temporary table and returns a read-only source over it, while ExecSQL steps a statement
 * to its end and reports the changes. Both parse the parameters, find the folder's store, prepare
 * and then bind, and hold the tables' open locks until they return.
 */
#include "platform/db/query.h"

#include <cctype>

#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "platform/db/codec.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/file_access.h"
#include "platform/db/lock_file.h"
#include "platform/db/sqlite_util.h"

namespace db {
namespace {

bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// begin and end are byte offsets into the scanned text, with quotes and signs included, so that a
// caller can cut the token out and put other text in its place.
struct Token {
    enum Kind { Quoted, Positional, Named } kind;
    size_t begin, end;
    std::string text;   // identifier (unescaped) or parameter name (without its sign)
};

// The double-quoted identifiers and the parameters of an SQL text, skipping
// literals and comments.
std::vector<Token> scan(std::string_view s)
{
    std::vector<Token> out;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '\'' || c == '[' || c == '`') {
            const char close = c == '[' ? ']' : c;
            size_t j = i + 1;
            while (j < s.size()) {
                if (s[j] == close) {
                    // A doubled apostrophe stays inside the literal: in 'it''s ?' the question
                    // mark is text and gives no parameter.
                    if (close == '\'' && j + 1 < s.size() && s[j + 1] == '\'') { j += 2; continue; }
                    break;
                }
                ++j;
            }
            i = j + 1;
        } else if (c == '"') {
            std::string text;
            size_t j = i + 1;
            while (j < s.size()) {
                if (s[j] == '"') {
                    if (j + 1 < s.size() && s[j + 1] == '"') { text += '"'; j += 2; continue; }
                    break;
                }
                text += s[j++];
            }
            // For "a""b" the token runs from 0 to 6 and its text is a"b. An identifier without a
            // closing quote ends at the end of the text, which is what the min is for.
            out.push_back({Token::Quoted, i, std::min(j + 1, s.size()), text});
            i = j + 1;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            const size_t nl = s.find('\n', i);
            i = nl == std::string_view::npos ? s.size() : nl + 1;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const size_t end = s.find("*/", i + 2);
            i = end == std::string_view::npos ? s.size() : end + 2;
        } else if (c == '?') {
            size_t j = i + 1;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            // A bare ? has no name and counts by position. A numbered one such as ?5 keeps its
            // sign in the name, which is how bindParams finds it again.
            if (j == i + 1) out.push_back({Token::Positional, i, j, {}});
            else out.push_back({Token::Named, i, j, std::string(s.substr(i, j - i))});
            i = j;
        } else if ((c == ':' || c == '@' || c == '$') && i + 1 < s.size() && identChar(s[i + 1])) {
            size_t j = i + 1;
            while (j < s.size() && identChar(s[j])) ++j;
            out.push_back({Token::Named, i, j, std::string(s.substr(i + 1, j - i - 1))});
            i = j;
        } else {
            ++i;
        }
    }
    return out;
}

// The attachment of a table file a query names; its engine error names the file.
Attachment &openNamingFile(Store &store, const std::string &hostFile)
{
    try {
        return store.open(hostFile);
    } catch (const EDBEngineError &e) {
        throw files::namingFile(e, plat::eightBitText(hostFile));
    }
}

// A query's text with its table files attached and named by schema, held
// attached (and open to this process) while the statement runs.
class Prepared {
public:
    // Builds the statement piece by piece: the text before a table name is converted to UTF-8 and
    // the attachment's name follows it, with at marking how far the original text has been copied.
    // Conversion happens per piece because the token offsets count bytes of the unconverted text.
    // A table named twice is locked, held and listed twice.
    Prepared(Store &store, const std::string &directory, const std::string &text)
    {
        size_t at = 0;
        for (const Token &t : scan(text)) {
            // Double quotes also surround column names; the ending .db or .dbf, in either case, is
            // what marks a table, and other identifiers pass through unchanged.
            if (t.kind != Token::Quoted || !(plat::endsWithNoCase(t.text, ".db") || plat::endsWithNoCase(t.text, ".dbf"))) continue;
            const files::Place place = files::placeOf(plat::IncludeTrailingBackslash(directory) + t.text);
            if (!files::exists(place)) files::raiseNoTable(place.host, "Table: " + t.text);
            auto lock = std::make_unique<LockHandle>(place.hostDir, place.fileName);
            // The shared open lock comes before the file is opened, so no other handle can have
            // the table open exclusively while the statement uses it.
            lock->lockOpen(false, Store::busyTimeoutMs());
            Attachment &a = openNamingFile(store, place.host);
            ++a.holds;
            used_.push_back(&a);
            locks_.push_back(std::move(lock));
            sql_ += codec::toUtf8(text.substr(at, t.begin - at)) + a.from;
            at = t.end;
        }
        sql_ += codec::toUtf8(text.substr(at));
        for (Attachment *a : used_) store.use(*a);
    }
    ~Prepared()
    {
        // used_ has one entry per hold taken, so a table named twice is let go twice. The open
        // locks go after this body, when locks_ is destroyed.
        for (Attachment *a : used_) --a->holds;
    }
    const std::string &sql() const { return sql_; }
    const std::vector<Attachment *> &used() const { return used_; }

private:
    std::string sql_;
    std::vector<Attachment *> used_;
    std::vector<std::unique_ptr<LockHandle>> locks_;
};

// Returns a statement that the caller must finalize. Blanks and semicolons after it are accepted,
// so "select 1; ;" passes and "select 1; select 2" does not. Empty text makes SQLite report
// success with a null statement, which ends in the same error.
sqlite3_stmt *prepareOne(sqlite3 *db, const std::string &text)
{
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(db, text.c_str(), int(text.size()), &stmt, &tail) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        sql::fail(db, sqlite3_extended_errcode(db));
    }
    while (tail && *tail && (std::isspace(static_cast<unsigned char>(*tail)) || *tail == ';')) ++tail;
    if (!stmt || (tail && *tail)) {
        sqlite3_finalize(stmt);
        RaiseEngineError(err::kQueryError, "A query holds exactly one statement.");
    }
    return stmt;
}

struct Finalizer {
    sqlite3_stmt *stmt;
    ~Finalizer() { sqlite3_finalize(stmt); }
};

} // namespace

Query::Query() = default;

Query::~Query() { Close(); }

// Splits at line feeds and drops one carriage return before each, so "a\r\nb" becomes the lines a
// and b. Empty text gives one empty line, and a closing line feed gives an empty last line.
void Query::SetSQL(std::string text)
{
    sql_.clear();
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        sql_.push_back(std::move(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    parseParams();
}

std::string Query::SQLText() const
{
    std::string text;
    for (size_t i = 0; i < sql_.size(); ++i) {
        // A line feed, not a blank, has to join the lines: it is what ends a "--" comment, and
        // without it the rest of the statement would be skipped.
        if (i) text += '\n';
        text += sql_[i];
    }
    return text;
}

void Query::parseParams()
{
    const std::string text = SQLText();
    // SQL() hands out the lines for changing, so the text is compared on each call instead of
    // relying on SetSQL. While it stays the same, the parameters and the values set in them are
    // kept.
    if (text == parsedText_ && !params_.empty()) return;
    parsedText_ = text;
    std::vector<Param> old = std::move(params_);
    params_.clear();
    for (const Token &t : scan(text)) {
        if (t.kind == Token::Quoted) continue;
        if (t.kind == Token::Named) {
            bool seen = false;
            for (const Param &p : params_) seen = seen || plat::sameTextNoCase(p.Name(), t.text);
            if (seen) continue;
        }
        Param p(t.text);
        // After a change of text a named parameter takes over its earlier value; those without a
        // name start empty, as their position may now mean something else.
        for (const Param &o : old)
            if (!o.Name().empty() && plat::sameTextNoCase(o.Name(), t.text)) p.SetValue(o.AsValue());
        params_.push_back(std::move(p));
    }
}

int Query::ParamCount()
{
    parseParams();
    return int(params_.size());
}

// The reference points into params_ and holds until a changed text makes parseParams rebuild the
// list.
Param &Query::Params(int index)
{
    parseParams();
    if (index < 0 || index >= int(params_.size())) DatabaseError("Parameter index out of range");
    return params_[size_t(index)];
}

Param &Query::ParamByName(std::string_view name)
{
    parseParams();
    for (Param &p : params_)
        if (plat::sameTextNoCase(p.Name(), name)) return p;
    DatabaseError("Parameter '" + std::string(name) + "' not found");
}

namespace {

// Gives each parameter SQLite counts in the statement its value from the list. In "a = ? and b =
// :x and c = ?" SQLite's third parameter has no name and is the second such one, so it takes the
// second nameless entry and :x is passed over. Names match without regard to case, so :Id and :ID,
// two parameters to SQLite, get the same value.
void bindParams(sqlite3_stmt *stmt, const std::vector<Param> &params)
{
    size_t positional = 0;
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char *name = sqlite3_bind_parameter_name(stmt, i);
        const Param *param = nullptr;
        if (!name) {
            size_t seen = 0;
            for (const Param &p : params) {
                if (!p.Name().empty()) continue;
                if (seen++ == positional) { param = &p; break; }
            }
            ++positional;
        } else {
            std::string n = name;
            // SQLite reports names with their sign. scan dropped ":", "@" and "$" but kept "?", so
            // the same is done here before comparing.
            if (!n.empty() && n[0] != '?') n.erase(0, 1);
            for (const Param &p : params)
                if (plat::sameTextNoCase(p.Name(), n)) { param = &p; break; }
        }
        if (!param) RaiseEngineError(err::kInvalidParameter, "No value for parameter " + std::to_string(i));
        const Cell c = codec::paramCell(param->AsValue());
        if (c.type == Cell::Text || c.type == Cell::Blob) {
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since the cell is gone at the end of
            // this pass of the loop.
            if (c.type == Cell::Text) sqlite3_bind_text(stmt, i, c.s.data(), int(c.s.size()), SQLITE_TRANSIENT);
            else sqlite3_bind_blob(stmt, i, c.s.data(), int(c.s.size()), SQLITE_TRANSIENT);
        } else {
            sql::bind(stmt, i, c);
        }
    }
}

} // namespace

// Prepares the query once without stepping it, to learn its columns, then creates a temporary
// table of that shape and runs the query a single time as an insert into it. The source reads that
// copy, so the table files can be let go on return and later changes to them do not show in the
// result.
std::shared_ptr<Source> Query::openSource()
{
    parseParams();
    const std::string directory = Database::ResolveDirectory(databaseName_, sessionName_);
    auto store = Store::forDirectory(plat::hostPath(directory));
    const Prepared prepared(*store, directory, SQLText());

    auto shape = std::make_shared<TableShape>();
    // Columns without a declared type (expressions, sums) take the type of
    // their value in the first result row, read after the one run of the query.
    std::vector<size_t> undeclared;
    {
        sqlite3_stmt *stmt = prepareOne(store->db(), prepared.sql());
        Finalizer finalizer{stmt};
        const int columns = sqlite3_column_count(stmt);
        if (columns == 0) DatabaseError("The query returns no rows");
        bindParams(stmt, params_);
        for (int c = 0; c < columns; ++c) {
            ColumnShape col;
            const char *rawName = sqlite3_column_name(stmt, c);
            std::string name = codec::fromUtf8(rawName ? rawName : "");
            if (name.empty()) name = "Column" + std::to_string(c + 1);
            const std::string base = name;
            // Column names must differ in the temporary table: three columns called Id become Id,
            // Id_1 and Id_2.
            for (int n = 1; shape->columnOf(name) >= 0; ++n) name = base + "_" + std::to_string(n);
            col.def.Name = name;
            col.quoted = sql::quote(codec::toUtf8(name));
            if (const char *decl = sqlite3_column_decltype(stmt, c)) {
                typeFromDeclared(decl, col.def.DataType, col.def.Size);
                if (col.def.DataType == ftMemo && std::string(decl).empty()) { col.def.DataType = ftString; col.def.Size = 255; }
            } else {
                undeclared.push_back(shape->columns.size());
            }
            col.def.Name = name;
            shape->columns.push_back(std::move(col));
        }
    }
    // SQLite knows the row number by these three names, but a column of the same name hides it, so
    // the first one that no column uses is taken.
    for (const char *candidate : {"rowid", "_rowid_", "oid"}) {
        if (shape->columnOf(candidate) < 0) { shape->rowidName = candidate; break; }
    }
    const std::string name = "q" + std::to_string(nextSerial());
    shape->dataTable = name;
    std::string create = "CREATE TEMP TABLE " + sql::quote(name) + " (";
    for (size_t c = 0; c < shape->columns.size(); ++c) {
        if (c) create += ", ";
        create += shape->columns[c].quoted + " " + declaredType(shape->columns[c].def);
    }
    create += ")";
    Attachment &result = store->createResult(create, name, shape);
    try {
        // The text put in front holds no parameters, so the numbering stays that of the query and
        // the same binding works.
        sqlite3_stmt *insert = prepareOne(store->db(), "INSERT INTO " + result.from + " " + prepared.sql());
        Finalizer finalizer{insert};
        bindParams(insert, params_);
        while (sql::step(store->db(), insert)) {}
        if (!undeclared.empty()) {
            std::string first = "SELECT ";
            for (size_t i = 0; i < undeclared.size(); ++i)
                first += (i ? ", " : "") + shape->columns[undeclared[i]].quoted;
            sqlite3_stmt *row = prepareOne(store->db(), first + " FROM " + result.from + " LIMIT 1");
            Finalizer rowFinalizer{row};
            const bool hasRow = sql::step(store->db(), row);
            for (size_t i = 0; i < undeclared.size(); ++i) {
                FieldDef &def = shape->columns[undeclared[i]].def;
                // The first row decides for the whole column: a NULL there, or an empty result,
                // gives a string of 255, whatever later rows hold.
                switch (hasRow ? sqlite3_column_type(row, int(i)) : SQLITE_NULL) {
                case SQLITE_INTEGER: def.DataType = ftLargeint; break;
                case SQLITE_FLOAT: def.DataType = ftFloat; break;
                case SQLITE_BLOB: def.DataType = ftBlob; break;
                default: def.DataType = ftString; def.Size = 255; break;
                }
            }
        }
    } catch (...) {
        // The finalizers have run by the time this handler starts, so no open statement still uses
        // the table being dropped.
        store->dropResult(result);
        throw;
    }
    FieldDefs().Clear();
    for (const ColumnShape &c : shape->columns) FieldDefs().Add(c.def);
    auto source = std::make_shared<Source>();
    source->store = store;
    source->att = &result;
    source->shape = shape;
    source->shapeSerial = result.shapeSerial;
    source->writable = false;
    return source;
}

// Drops the temporary table that openSource filled, so its rows last as long as the data set is
// open.
void Query::closeSource() { source().store->dropResult(*source().att); }

void Query::checkCanModify() const { RaiseEngineError(err::kReadOnly, "A query result cannot be changed."); }

int64_t Query::ExecSQL()
{
    parseParams();
    const std::string directory = Database::ResolveDirectory(databaseName_, sessionName_);
    auto store = Store::forDirectory(plat::hostPath(directory));
    const Prepared prepared(*store, directory, SQLText());
    sqlite3_stmt *stmt = prepareOne(store->db(), prepared.sql());
    Finalizer finalizer{stmt};
    bindParams(stmt, params_);
    // Stepping goes on until no row is left, because a statement that also returns rows is
    // finished only then.
    while (sql::step(store->db(), stmt)) {}
    rowsAffected_ = sqlite3_changes64(store->db());
    // Reports the tables the text names as changed, including those the statement merely read.
    for (Attachment *a : prepared.used()) store->changed(*a);
    return rowsAffected_;
}

} // namespace db
