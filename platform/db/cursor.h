#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/cell.h"
#include "platform/db/store.h"

// Reading rows in an order in short steps. A plan turns a data set's order
// (index columns, each ascending or descending, with or without case), its
// bounds (a range or a master's key) and its filter into SQL statements that
// start at a key and read a few rows; a cursor keeps a small window of rows
// around its current row and fetches the next window when it runs off one end.
// Statements are reset after every fetch, so nothing stays open between calls.
namespace db {

// A count of rows and the table's state it was taken in: this process's
// change counter, the file's data_version, which another connection's
// commit moves on, and the attach it was read through (data_version starts
// again on every attach, and another connection may have written while the
// file was detached).
struct CountMemo {
    int64_t count = -1;
    uint64_t version = 0;
    int64_t dataVersion = -1;
    uint64_t epoch = 0;
    int64_t rowid = 0;            // the row a count of the rows before it was taken for

    bool holds(uint64_t atVersion, int64_t atDataVersion, uint64_t atEpoch) const
    {
        return count >= 0 && version == atVersion && dataVersion == atDataVersion && epoch == atEpoch;
    }
};

// What a data set reads: a table file or a query result.
struct Source {
    std::shared_ptr<Store> store;
    Attachment *att = nullptr;
    std::shared_ptr<const TableShape> shape;
    uint64_t shapeSerial = 0;
    bool writable = false;
    StatementRef insert;          // the INSERT of every column, made on first use
    // The count of all rows a SQL filter (or none) leaves, which is the same
    // in every order: the plans of the data set's orders share it.
    std::string countedFilter;
    std::vector<Cell> countedParams;
    CountMemo counted;
};

// The prepared INSERT of every column of the source, in the columns' order.
sqlite3_stmt *insertStatement(Source &source);

struct OrderColumn {
    int column = 0;
    bool descending = false;
    bool nocase = false;
};

struct CursorSpec {
    std::vector<OrderColumn> order;          // the rowid always follows as the last key
    bool unique = false;                     // no two rows share non-blank values of the order columns
    bool hasLower = false, hasUpper = false; // bounds on leading order columns, both included
    std::vector<Cell> lower, upper;
    std::string filter;                      // SQL condition
    std::vector<Cell> filterParams;
    std::function<bool(const Row &)> accept; // a row filter run in code
};

// Rows in a window, reused from fetch to fetch so that their buffers stay allocated.
struct Window {
    std::vector<Row> rows;
    int size = 0;
    Row &append()
    {
        if (int(rows.size()) <= size) rows.emplace_back();
        return rows[size_t(size++)];
    }
};

class Plan {
public:
    enum Dir { Forward, Backward };
    // A starting point: the first `count` order values, optionally with the rowid.
    struct Key {
        const std::vector<Cell> *values = nullptr;
        size_t count = 0;
        bool hasRowid = false;
        int64_t rowid = 0;
        bool inclusive = true;
    };

    Plan(std::shared_ptr<Source> source, CursorSpec view);
    ~Plan();

    const std::shared_ptr<Source> source;
    const CursorSpec view;

    Store &store() const { return *source->store; }
    Attachment &att() const { return *source->att; }
    const TableShape &shape() const { return *source->shape; }
    uint64_t version() const { return source->att->version; }

    // A SELECT of the rowid and every column of all rows in this order,
    // without bounds or filter.
    std::string selectAllInOrder() const;
    // Appends up to `limit` rows from the key in direction `dir` (accepted ones only).
    void fetch(Dir dir, const Key &key, int limit, Window &out);
    // The first row whose leading order values equal the prefix.
    bool findExact(const std::vector<Cell> &prefix, Row &out);
    // Whether findExact finds a row, reading no more of it than its key.
    bool hasExact(const std::vector<Cell> &prefix);
    bool rowById(int64_t rowid, Row &out);
    // The row `offset` rows from the start (Forward) or the end (Backward), without the row filter.
    bool rowAtOffset(Dir dir, int64_t offset, Row &out);
    // Counts of the rows, and of the rows before a row; each kept until the
    // table changes, in this process or another.
    int64_t countAll();
    int64_t countBefore(const Row &row);
    // Rows where every (column, value) condition holds; `partial` compares the
    // start of a text, `nocase` without case. Returns the first in order.
    struct Match {
        int column;
        Cell value;
        bool nocase;
        bool partial;
    };
    bool findMatch(const std::vector<Match> &matches, Row &out);

    // The row's key cells in this order.
    void keyOf(const Row &row, std::vector<Cell> &key) const;
    bool prefixEquals(const Row &row, const std::vector<Cell> &prefix) const;
    int compareRows(const Row &a, const Row &b) const;

private:
    struct Bind {
        enum Kind { KeyValue, RowId, Lower, Upper, FilterParam, Limit, Offset, Extra } kind;
        int index;
    };
    struct Stmt {
        StatementRef ref;
        std::vector<Bind> binds;
    };
    enum Cond { None, RowGt, RowGe, RowLt, RowLe, Gt, Lt, IsNull, NotNull };
    struct Level {
        int eq;
        Cond cond;
    };

    std::string column(int j) const;
    std::string orderBy(Dir dir) const;
    std::string selectList() const;
    void addBounds(std::string &sql, std::vector<Bind> &binds) const;
    // The statements that read from the key on, in order, into out.
    void levels(Dir dir, const Key &key, std::vector<Level> &out) const;
    Stmt &levelStatement(Dir dir, const Level &level, const Key &key, bool count);
    sqlite3_stmt *prepared(Stmt &s);
    void bindAll(sqlite3_stmt *stmt, const std::vector<Bind> &binds, const Key *key, int64_t number,
                 const std::vector<Cell> *extra = nullptr);
    void readRow(sqlite3_stmt *stmt, Row &row) const;
    // The table file's data_version (-1 for a temporary table).
    int64_t dataVersion();
    // Where countAll keeps its count: the source's when every row the filter leaves is counted.
    CountMemo &allMemo();
    int fetchRaw(Dir dir, const Key &key, int limit, Window &out);

    std::map<uint64_t, Stmt> statements_;
    std::vector<Level> levels_;     // fetchRaw's, kept so that a fetch allocates nothing
    std::vector<Cell> lastKey_;     // fetch's key of the last row read, likewise
    std::map<uint64_t, Stmt> keyStatements_;   // hasExact's, by key length and null values
    Stmt countStmt_, byIdStmt_, offsetStmt_[2];
    sqlite3_stmt *dataVersion_ = nullptr;
    uint64_t dataVersionEpoch_ = 0;
    CountMemo all_, before_;
};

class Cursor {
public:
    explicit Cursor(std::shared_ptr<Plan> plan);
    Plan &plan() const { return *plan_; }
    const std::shared_ptr<Plan> &planPtr() const { return plan_; }

    // The current row (read again first when this process changed the table meanwhile).
    const Row *current()
    {
        if (version_ != *changes_) refetch();
        return pos_ >= 0 && pos_ < window_.size ? &window_.rows[size_t(pos_)] : nullptr;
    }
    bool first();
    bool last();
    // Where the window runs out, next reads a batch that grows as the
    // cursor keeps moving, or no more than `wanted` rows where the caller
    // knows how many it still needs: beyond them SQLite need not skip the
    // rows a filter leaves out.
    bool next(int wanted = 0);
    bool prior();
    bool find(const std::vector<Cell> &prefix);
    void nearest(const std::vector<Cell> &prefix);
    bool gotoRowid(int64_t rowid);
    bool moveTo(int64_t recNo);
    bool locate(const std::vector<Plan::Match> &matches);
    // Reads the window again around the current row (another process's changes become visible).
    void refetch();
    // The current row is this one (just posted).
    void place(const Row &row);
    // The current row was deleted: the next row becomes current, else the one before.
    void removed();
    void clear();
    int64_t recNo();
    // The current row's number when the window knows it without counting, else 0.
    int64_t knownRecNo() const;

private:
    void fresh()
    {
        if (version_ != *changes_) refetch();
    }
    void startWindow(Window &w, int pos, int64_t firstRecNo, bool atStart, bool atEnd);
    int nextBatch();

    std::shared_ptr<Plan> plan_;
    const uint64_t *changes_;     // the table's change counter in this process
    Window window_, spare_;
    int pos_ = -1;
    int64_t firstRecNo_ = 0;      // 0: not known
    bool atStart_ = false, atEnd_ = false;
    uint64_t version_ = 0;
    int batch_ = 16;
    std::vector<Cell> key_;
};

} // namespace db
