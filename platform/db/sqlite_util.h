#pragma once

#include <sqlite3.h>
#include <string>
#include <string_view>

#include "platform/db/cell.h"

// Small helpers over the SQLite C interface.
namespace db::sql {

// "name" with inner quotes doubled (the name is UTF-8).
std::string quote(std::string_view name);
// A string literal 'text'.
std::string literal(std::string_view text);

// Raises the engine error that fits an SQLite result code (key violation,
// table busy, not a table file, ...), with SQLite's own message as detail.
[[noreturn]] void fail(sqlite3 *db, int rc, std::string_view what = {});
// Runs SQL without results; raises on failure.
void exec(sqlite3 *db, const std::string &text);

void bind(sqlite3_stmt *stmt, int index, const Cell &cell);
void read(sqlite3_stmt *stmt, int column, Cell &cell);

// Steps a statement; true for a row, false when done; raises on errors.
bool step(sqlite3 *db, sqlite3_stmt *stmt);

// Resets a statement when the scope ends, so no read transaction stays open.
class ResetGuard {
public:
    explicit ResetGuard(sqlite3_stmt *stmt) : stmt_(stmt) {}
    ~ResetGuard() { if (stmt_) sqlite3_reset(stmt_); }
    ResetGuard(const ResetGuard &) = delete;
    ResetGuard &operator=(const ResetGuard &) = delete;

private:
    sqlite3_stmt *stmt_;
};

// A statement finalized when the scope ends.
class Statement {
public:
    Statement(sqlite3 *db, const std::string &text);
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    sqlite3_stmt *get() const { return stmt_; }
    bool step() { return sql::step(db_, stmt_); }

private:
    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
};

} // namespace db::sql
