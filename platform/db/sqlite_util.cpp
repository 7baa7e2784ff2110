/*
 * Wraps the SQLite C interface so that failures leave as engine errors instead of result codes.
 * exec, step and the Statement constructor all pass their failures to fail, which maps the code
 * and raises. bind and read move a Cell into a statement parameter and out of a result column.
 */
#include "platform/db/sqlite_util.h"

#include <cerrno>

#include "platform/db/errors.h"

namespace db::sql {

namespace {

// `text` between two `mark`s, every mark inside doubled.
std::string enclosed(std::string_view text, char mark)
{
    std::string out(1, mark);
    for (char c : text) {
        // Doubling keeps a mark inside the text from ending it early: it's becomes 'it''s' with
        // the single quote as mark.
        if (c == mark) out += mark;
        out += c;
    }
    return out + mark;
}

} // namespace

std::string quote(std::string_view name) { return enclosed(name, '"'); }
std::string literal(std::string_view text) { return enclosed(text, '\''); }

void fail(sqlite3 *db, int rc, std::string_view what)
{
    std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (!what.empty()) detail = std::string(what) + ": " + detail;
    int code;
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xFF gives 19, SQLITE_CONSTRAINT.
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: code = err::kTableBusy; break;
    case SQLITE_CONSTRAINT:
        // Needs the extended code, since a bare SQLITE_CONSTRAINT ends as a key violation. A
        // failed CHECK counts as a minimum when the message contains "min:", otherwise as a
        // maximum.
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_ROWID)
            code = err::kKeyViolation;
        else if (rc == SQLITE_CONSTRAINT_NOTNULL)
            code = err::kRequired;
        else if (rc == SQLITE_CONSTRAINT_CHECK)
            code = detail.find("min:") != std::string::npos ? err::kMinValue : err::kMaxValue;
        else
            code = err::kKeyViolation;
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: code = err::kCorruptTable; break;
    case SQLITE_READONLY: code = err::kReadOnly; break;
    case SQLITE_CANTOPEN: {
        // The system's error number tells a refused file from a missing one. Without a connection
        // it is 0, which gives kNoSuchFile.
        const int error = db ? sqlite3_system_errno(db) : 0;
        code = error == EACCES || error == EPERM ? err::kNoRights : err::kNoSuchFile;
        break;
    }
    case SQLITE_FULL:
    case SQLITE_IOERR: code = err::kWriteError; break;
    case SQLITE_ERROR: code = err::kQueryError; break;
    case SQLITE_RANGE:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG: code = err::kInvalidParameter; break;
    default: code = err::kQueryError; break;
    }
    RaiseEngineError(code, detail);
}

void exec(sqlite3 *db, const std::string &text)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, &message);
    // The message can go unread, because fail takes the text from the connection.
    sqlite3_free(message);
    if (rc != SQLITE_OK) fail(db, sqlite3_extended_errcode(db));
}

void bind(sqlite3_stmt *stmt, int index, const Cell &cell)
{
    switch (cell.type) {
    case Cell::Null: sqlite3_bind_null(stmt, index); break;
    case Cell::Int: sqlite3_bind_int64(stmt, index, cell.i); break;
    case Cell::Real: sqlite3_bind_double(stmt, index, cell.r); break;
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the cell must live unchanged
    // until the statement has run or is bound again.
    case Cell::Text: sqlite3_bind_text(stmt, index, cell.s.data(), int(cell.s.size()), SQLITE_STATIC); break;
    case Cell::Blob: sqlite3_bind_blob(stmt, index, cell.s.data(), int(cell.s.size()), SQLITE_STATIC); break;
    }
}

void read(sqlite3_stmt *stmt, int column, Cell &cell)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL: cell.type = Cell::Null; break;
    case SQLITE_INTEGER: cell.type = Cell::Int; cell.i = sqlite3_column_int64(stmt, column); break;
    case SQLITE_FLOAT: cell.type = Cell::Real; cell.r = sqlite3_column_double(stmt, column); break;
    case SQLITE_TEXT: {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        cell.type = Cell::Text;
        // The size is asked for after the text, so it counts the bytes of the UTF-8 form; embedded
        // zero bytes are kept.
        cell.s.assign(p, size_t(sqlite3_column_bytes(stmt, column)));
        break;
    }
    default: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(stmt, column));
        cell.type = Cell::Blob;
        // SQLite returns a null pointer for a blob of length zero, which assign must not be given.
        cell.s.assign(p ? p : "", size_t(sqlite3_column_bytes(stmt, column)));
        break;
    }
    }
}

bool step(sqlite3 *db, sqlite3_stmt *stmt)
{
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The code is saved before the reset, which ends the failed run so that the statement holds no
    // locks while the error travels up.
    const int code = sqlite3_extended_errcode(db);
    sqlite3_reset(stmt);
    fail(db, code);
}

Statement::Statement(sqlite3 *db, const std::string &text) : db_(db)
{
    const int rc = sqlite3_prepare_v2(db, text.c_str(), int(text.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // A constructor that throws gets no destructor call, so the statement is finalized here.
        sqlite3_finalize(stmt_);
        fail(db, sqlite3_extended_errcode(db));
    }
}

} // namespace db::sql
