/*
 * Reads a table in a chosen order through small windows of rows instead of one long-running query.
 * Plan turns the order, bounds and filter into SQL, caches the statements, and finds rows from a
 * key: the order columns' values, usually with the rowid as tie-breaker. Cursor holds one window
 * and a position in it; a move past the edge takes the key of the row there and asks Plan for the
 * next batch in that direction. Record numbers are worked out when asked for, and counts are
 * remembered until the version counters show a change.
 */
#include "platform/db/cursor.h"

#include <algorithm>

#include "platform/db/codec.h"
#include "platform/db/errors.h"
#include "platform/db/sqlite_util.h"

namespace db {
namespace {

// first and last ask for this many rows; getting fewer proves that the window holds the whole
// view.
constexpr int kFirstWindow = 32;
// After a deletion only the row that takes the deleted one's place is read:
// rows deleted one after another read one row each, and a move on from
// there fetches a batch of its own.
constexpr int kAfterRemove = 1;
// Limit for the doubling in nextBatch, and the page size when rows are counted through accept.
constexpr int kMaxBatch = 256;

// A backward fetch delivers the nearest row first, while a window is kept in forward order.
// Entries of rows past size are leftovers and stay put.
void reverse(Window &w) { std::reverse(w.rows.begin(), w.rows.begin() + w.size); }

} // namespace

// The text is built once per source. Columns are listed in shape order, so parameter c + 1 belongs
// to column c and callers must bind in that order.
sqlite3_stmt *insertStatement(Source &source)
{
    const TableShape &shape = *source.shape;
    if (source.insert.text.empty()) {
        std::string sql = "INSERT INTO " + source.att->from + " (";
        std::string values;
        for (size_t c = 0; c < shape.columns.size(); ++c) {
            if (c) { sql += ", "; values += ", "; }
            sql += shape.columns[c].quoted;
            values += "?";
        }
        source.insert.text = sql + ") VALUES (" + values + ")";
    }
    return source.store->statement(*source.att, source.insert);
}

Plan::Plan(std::shared_ptr<Source> src, CursorSpec s) : source(std::move(src)), view(std::move(s)) {}

Plan::~Plan() = default;

// Used in both the conditions and ORDER BY, so the two compare with the same collation. If they
// differed, a key would not mark the right place in the order.
std::string Plan::column(int j) const
{
    const OrderColumn &o = view.order[size_t(j)];
    std::string c = shape().columns[size_t(o.column)].quoted;
    if (o.nocase) c += " COLLATE NOCASE";
    return c;
}

// The rowid at the end makes the order total, so rows with equal keys keep a fixed sequence and
// paging neither repeats nor skips them. Backward flips each part: for A descending, Forward gives
// "A DESC, rowid" and Backward "A, rowid DESC".
std::string Plan::orderBy(Dir dir) const
{
    std::string s = " ORDER BY ";
    for (size_t j = 0; j < view.order.size(); ++j) {
        s += column(int(j));
        if (view.order[j].descending != (dir == Backward)) s += " DESC";
        s += ", ";
    }
    s += shape().rowidName;
    if (dir == Backward) s += " DESC";
    return s;
}

// The rowid is result column 0 and the table's columns start at 1, as readRow expects. "WHERE 1"
// lets callers append conditions that begin with " AND ".
std::string Plan::selectList() const
{
    std::string s = "SELECT " + shape().rowidName;
    for (const ColumnShape &c : shape().columns) s += ", " + c.quoted;
    return s + " FROM " + att().from + " WHERE 1";
}

// Covers the whole table: neither the view's bounds nor its filter are added.
std::string Plan::selectAllInOrder() const { return selectList() + orderBy(Forward); }

// Appends the view's range and filter to a WHERE clause. Bindings are added in the order their "?"
// stand in the text, because bindAll numbers them by position.
void Plan::addBounds(std::string &sql, std::vector<Bind> &binds) const
{
    // Leading columns with equal values in both bounds become plain equalities: lower (5, 10) and
    // upper (5, 20) give "A = ?" and leave a range on B alone.
    size_t common = 0;
    if (view.hasLower && view.hasUpper)
        while (common < view.lower.size() && common < view.upper.size() && view.lower[common] == view.upper[common]) ++common;
    for (size_t j = 0; j < common; ++j) {
        // In SQL "= NULL" is never true, so a null value needs IS NULL.
        if (view.lower[j].isNull()) {
            sql += " AND " + column(int(j)) + " IS NULL";
        } else {
            sql += " AND " + column(int(j)) + " = ?";
            binds.push_back({Bind::Lower, int(j)});
        }
    }
    // At or after the lower bound / at or before the upper bound, in the index's order.
    auto bound = [&](const std::vector<Cell> &values, bool lower, Bind::Kind kind) {
        if (values.size() <= common) return;
        std::string text;
        std::vector<Bind> b;
        // Spells out the comparison column by column: a lower bound (5, 10) on ascending A, B
        // becomes (A > ? OR (A = ? AND (B >= ?))).
        std::function<std::string(size_t)> rec = [&](size_t j) -> std::string {
            const std::string c = column(int(j));
            const bool desc = view.order[j].descending, null = values[j].isNull();
            const bool ascending = lower != desc;   // the bound moves with the column's stored order
            const bool last = j + 1 == values.size();
            auto value = [&] { b.push_back({kind, int(j)}); return std::string("?"); };
            if (last) {
                // NULL sorts lowest, so everything is at or above a null value, hence "1". In the
                // other direction just the NULLs qualify, and for a real value they must be added
                // because "<=" does not match them.
                if (ascending) return null ? std::string("1") : "(" + c + " >= " + value() + ")";
                return null ? c + " IS NULL" : "(" + c + " <= " + value() + " OR " + c + " IS NULL)";
            }
            std::string beyond, equal;
            // The parts beyond, equal and rest are built in separate statements so that their
            // bindings are pushed in the order they appear in the text.
            if (ascending) beyond = null ? c + " IS NOT NULL" : c + " > " + value();
            else beyond = null ? std::string("0") : "(" + c + " < " + value() + " OR " + c + " IS NULL)";
            if (null) equal = c + " IS NULL";
            else equal = c + " = " + value();
            const std::string rest = rec(j + 1);
            return "(" + beyond + " OR (" + equal + " AND " + rest + "))";
        };
        text = rec(common);
        // A plain range on the first column lets SQLite seek there.
        const bool desc = view.order[common].descending;
        // Redundant with the nested condition, so it changes no result. It is left out where the
        // range runs downwards, because a plain "<=" would drop the NULLs that belong to it.
        if (!values[common].isNull() && lower != desc) {
            sql += " AND " + column(int(common)) + " >= ?";
            binds.push_back({kind, int(common)});
        }
        sql += " AND " + text;
        binds.insert(binds.end(), b.begin(), b.end());
    };
    if (view.hasLower) bound(view.lower, true, Bind::Lower);
    if (view.hasUpper) bound(view.upper, false, Bind::Upper);
    // The parentheses keep an OR inside the filter from loosening the conditions before it. The
    // filter must hold its "?" in the order of filterParams.
    if (!view.filter.empty()) {
        sql += " AND (" + view.filter + ")";
        for (size_t i = 0; i < view.filterParams.size(); ++i) binds.push_back({Bind::FilterParam, int(i)});
    }
}

// Splits "the rows from this key on" into separate runs, nearest first, that SQLite can seek one
// by one. For key (5, 7) with rowid 3, going forward on ascending A, B without a unique order: A=5
// and B=7 and rowid>3, then A=5 and B>7, then A>5.
void Plan::levels(Dir dir, const Key &key, std::vector<Level> &out) const
{
    out.clear();
    const int p = int(key.count);
    // A unique index in SQLite still admits several rows with NULL in the key, so such a key
    // cannot be taken as belonging to one row.
    bool blank = false;
    for (int j = 0; j < p; ++j) blank = blank || (*key.values)[size_t(j)].isNull();
    // On a unique order no other row has this row's key.
    const bool alone = view.unique && !blank && p == int(view.order.size());
    if (key.hasRowid && alone) {
        // No other row shares the key: the row itself when included, else nothing.
        if (key.inclusive) out.push_back({p, None});
    } else if (key.hasRowid) {
        out.push_back({p, dir == Forward ? (key.inclusive ? RowGe : RowGt) : (key.inclusive ? RowLe : RowLt)});
    } else if (key.inclusive) {
        // Without a rowid the key is a prefix, and this level takes in the rows that match it.
        // With no values at all it is the whole view.
        out.push_back({p, None});
    }
    // Goes from the longest shared prefix to the shortest, which is the order in which the scan
    // meets the runs.
    for (int j = p - 1; j >= 0; --j) {
        const bool desc = view.order[size_t(j)].descending, null = (*key.values)[size_t(j)].isNull();
        // "Beyond" the value in the scan's direction; NULL sorts before every value.
        const bool up = (dir == Forward) != desc;
        if (up) {
            // Upwards from NULL comes every real value, and "> NULL" would match nothing.
            out.push_back({j, null ? NotNull : Gt});
        } else if (!null) {
            // Downwards the NULLs come last and "<" does not match them, so they need a level of
            // their own. Below a null value there is nothing, hence no level.
            out.push_back({j, Lt});
            out.push_back({j, IsNull});
        }
    }
}

// Returns the cached statement for one shape of level, building it on first use. The key decides
// which columns are tested with IS NULL; its values are bound later, so one text serves many keys.
Plan::Stmt &Plan::levelStatement(Dir dir, const Level &level, const Key &key, bool count)
{
    uint64_t nulls = 0;
    for (int j = 0; j < level.eq; ++j)
        if ((*key.values)[size_t(j)].isNull()) nulls |= 1ull << j;
    // The fields must not overlap: count in bit 63, direction in 62, the number of equal columns
    // from 52, the condition from 48, null flags below that. A key (NULL, 5) with both columns
    // equal has 2 at bit 52 and flag 1.
    const uint64_t id = (uint64_t(count) << 63) | (uint64_t(dir) << 62) | (uint64_t(level.eq) << 52) |
                        (uint64_t(level.cond) << 48) | nulls;
    Stmt &s = statements_[id];
    if (!s.ref.text.empty()) return s;
    std::string sql = count ? "SELECT count(*) FROM " + att().from + " WHERE 1" : selectList();
    for (int j = 0; j < level.eq; ++j) {
        if (nulls & (1ull << j)) {
            sql += " AND " + column(j) + " IS NULL";
        } else {
            sql += " AND " + column(j) + " = ?";
            s.binds.push_back({Bind::KeyValue, j});
        }
    }
    const std::string &rowid = shape().rowidName;
    switch (level.cond) {
    case None: break;
    case RowGt: sql += " AND " + rowid + " > ?"; s.binds.push_back({Bind::RowId, 0}); break;
    case RowGe: sql += " AND " + rowid + " >= ?"; s.binds.push_back({Bind::RowId, 0}); break;
    case RowLt: sql += " AND " + rowid + " < ?"; s.binds.push_back({Bind::RowId, 0}); break;
    case RowLe: sql += " AND " + rowid + " <= ?"; s.binds.push_back({Bind::RowId, 0}); break;
    // level.eq is also the index of the first column that differs, as columns 0 to eq - 1 are held
    // equal.
    case Gt: sql += " AND " + column(level.eq) + " > ?"; s.binds.push_back({Bind::KeyValue, level.eq}); break;
    case Lt: sql += " AND " + column(level.eq) + " < ?"; s.binds.push_back({Bind::KeyValue, level.eq}); break;
    case IsNull: sql += " AND " + column(level.eq) + " IS NULL"; break;
    case NotNull: sql += " AND " + column(level.eq) + " IS NOT NULL"; break;
    }
    // Comes after the key's conditions in both the text and the bindings, which have to stay in
    // step.
    addBounds(sql, s.binds);
    // A count has no use for order or limit, so bindAll is given no number that matters there.
    if (!count) {
        sql += orderBy(dir) + " LIMIT ?";
        s.binds.push_back({Bind::Limit, 0});
    }
    // Non-empty text is what marks the entry as built, so it is filled in last.
    s.ref.text = std::move(sql);
    return s;
}

sqlite3_stmt *Plan::prepared(Stmt &s) { return store().statement(att(), s.ref); }

// Walks the bindings in the order of the "?" marks, starting at 1 as SQLite does. number serves as
// limit or offset, whichever the statement has. key may be null when no KeyValue or RowId is
// bound, and extra when no Extra is.
void Plan::bindAll(sqlite3_stmt *stmt, const std::vector<Bind> &binds, const Key *key, int64_t number,
                   const std::vector<Cell> *extra)
{
    int pos = 1;
    for (const Bind &b : binds) {
        switch (b.kind) {
        case Bind::KeyValue: sql::bind(stmt, pos, (*key->values)[size_t(b.index)]); break;
        case Bind::RowId: sqlite3_bind_int64(stmt, pos, key->rowid); break;
        case Bind::Lower: sql::bind(stmt, pos, view.lower[size_t(b.index)]); break;
        case Bind::Upper: sql::bind(stmt, pos, view.upper[size_t(b.index)]); break;
        case Bind::FilterParam: sql::bind(stmt, pos, view.filterParams[size_t(b.index)]); break;
        case Bind::Limit:
        case Bind::Offset: sqlite3_bind_int64(stmt, pos, number); break;
        case Bind::Extra: sql::bind(stmt, pos, (*extra)[size_t(b.index)]); break;
        }
        ++pos;
    }
}

void Plan::readRow(sqlite3_stmt *stmt, Row &row) const
{
    row.rowid = sqlite3_column_int64(stmt, 0);
    const size_t n = shape().columns.size();
    if (row.cells.size() != n) row.cells.resize(n);
    for (size_t c = 0; c < n; ++c) sql::read(stmt, int(c) + 1, row.cells[c]);
}

// Runs the levels in turn until limit rows are read, appending to out, and returns how many were
// added. It fills the shared levels_, so it must not be entered again while its loop runs.
int Plan::fetchRaw(Dir dir, const Key &key, int limit, Window &out)
{
    int got = 0;
    levels(dir, key, levels_);
    for (const Level &level : levels_) {
        if (got >= limit) break;
        Stmt &s = levelStatement(dir, level, key, false);
        sqlite3_stmt *stmt = prepared(s);
        sql::ResetGuard reset(stmt);
        // A level is asked just for the remainder: with limit 32 and 10 rows from the first level,
        // the second gets LIMIT 22.
        bindAll(stmt, s.binds, &key, limit - got);
        while (got < limit && sql::step(store().db(), stmt)) {
            readRow(stmt, out.append());
            ++got;
        }
    }
    return got;
}

// Appends up to limit rows to out, so callers set size to 0 for a fresh window. When the view has
// an accept function, it keeps reading until enough rows pass or the table runs out.
void Plan::fetch(Dir dir, const Key &key, int limit, Window &out)
{
    if (!view.accept) {
        fetchRaw(dir, key, limit, out);
        return;
    }
    Key from = key;
    const int start = out.size;
    while (out.size - start < limit) {
        const int before = out.size;
        const int want = limit - (out.size - start);
        const int got = fetchRaw(dir, from, want, out);
        if (got == 0) break;
        // The next read starts after the last row read, accepted or not.
        const Row &lastRaw = out.rows[size_t(out.size - 1)];
        // Key and rowid are taken before the compaction below, whose swaps can move another row
        // into this slot.
        keyOf(lastRaw, lastKey_);
        const int64_t lastRowid = lastRaw.rowid;
        // Moves accepted rows to the front in their original order: of 4, 5, 6 with 5 refused, 4
        // and 6 remain. Swapping keeps the refused rows' buffers for reuse.
        int kept = before;
        for (int r = before; r < out.size; ++r) {
            if (!view.accept(out.rows[size_t(r)])) continue;
            if (kept != r) std::swap(out.rows[size_t(kept)], out.rows[size_t(r)]);
            ++kept;
        }
        out.size = kept;
        // Fewer raw rows than asked for means that the scan has reached its end, however many were
        // accepted.
        if (got < want) break;
        from = Key{&lastKey_, lastKey_.size(), true, lastRowid, false};
    }
}

// Finds the first row in view order whose leading order columns equal prefix. out changes only on
// success.
bool Plan::findExact(const std::vector<Cell> &prefix, Row &out)
{
    const Key key{&prefix, prefix.size(), false, 0, true};
    Window w;
    if (view.accept) {
        // This fetch also runs past the prefix to later keys, so the row found may not match; the
        // prefixEquals test below decides.
        fetch(Forward, key, 1, w);
    } else {
        Stmt &s = levelStatement(Forward, Level{int(prefix.size()), None}, key, false);
        sqlite3_stmt *stmt = prepared(s);
        sql::ResetGuard reset(stmt);
        bindAll(stmt, s.binds, &key, 1);
        if (sql::step(store().db(), stmt)) readRow(stmt, w.append());
    }
    if (w.size == 0 || !prefixEquals(w.rows[0], prefix)) return false;
    out = std::move(w.rows[0]);
    return true;
}

// Answers as findExact does but reads just the rowid and key columns, which an index alone may be
// able to supply. With accept the full row is needed, so findExact does the work.
bool Plan::hasExact(const std::vector<Cell> &prefix)
{
    if (view.accept) {
        Row row;
        return findExact(prefix, row);
    }
    const size_t count = prefix.size();
    uint64_t nulls = 0;
    for (size_t j = 0; j < count; ++j)
        if (prefix[j].isNull()) nulls |= 1ull << j;
    // Null flags are part of the id for the same reason as in levelStatement: they change the
    // text.
    Stmt &s = keyStatements_[(uint64_t(count) << 52) | nulls];
    if (s.ref.text.empty()) {
        // As findExact's first row: the same conditions and order, only the key read.
        std::string sql = "SELECT " + shape().rowidName;
        for (size_t j = 0; j < count; ++j) sql += ", " + shape().columns[size_t(view.order[j].column)].quoted;
        sql += " FROM " + att().from + " WHERE 1";
        for (size_t j = 0; j < count; ++j) {
            if (nulls & (1ull << j)) {
                sql += " AND " + column(int(j)) + " IS NULL";
            } else {
                sql += " AND " + column(int(j)) + " = ?";
                s.binds.push_back({Bind::KeyValue, int(j)});
            }
        }
        addBounds(sql, s.binds);
        s.ref.text = sql + orderBy(Forward) + " LIMIT 1";
    }
    sqlite3_stmt *stmt = prepared(s);
    sql::ResetGuard reset(stmt);
    const Key key{&prefix, count, false, 0, true};
    bindAll(stmt, s.binds, &key, 1);
    if (!sql::step(store().db(), stmt)) return false;
    // prefixEquals looks cells up by table column, so the key values go to their places in a
    // full-width row and the rest stay Null.
    Row row;
    row.cells.resize(shape().columns.size());
    for (size_t j = 0; j < count; ++j) sql::read(stmt, int(j) + 1, row.cells[size_t(view.order[j].column)]);
    return prefixEquals(row, prefix);
}

// The view's bounds and filter apply, so a row outside them is not found. accept is not consulted
// here; Cursor::gotoRowid does that.
bool Plan::rowById(int64_t rowid, Row &out)
{
    if (byIdStmt_.ref.text.empty()) {
        std::string sql = selectList() + " AND " + shape().rowidName + " = ?";
        byIdStmt_.binds.push_back({Bind::RowId, 0});
        addBounds(sql, byIdStmt_.binds);
        byIdStmt_.ref.text = sql;
    }
    sqlite3_stmt *stmt = prepared(byIdStmt_);
    sql::ResetGuard reset(stmt);
    Key key;
    key.rowid = rowid;
    bindAll(stmt, byIdStmt_.binds, &key, 0);
    if (!sql::step(store().db(), stmt)) return false;
    readRow(stmt, out);
    return true;
}

// The offset counts from 0 at the end where dir starts: Backward with 0 is the last row. accept is
// not applied, so with one the offsets would count refused rows; moveTo avoids this function then.
bool Plan::rowAtOffset(Dir dir, int64_t offset, Row &out)
{
    Stmt &s = offsetStmt_[dir];
    if (s.ref.text.empty()) {
        std::string sql = selectList();
        addBounds(sql, s.binds);
        sql += orderBy(dir) + " LIMIT 1 OFFSET ?";
        s.binds.push_back({Bind::Offset, 0});
        s.ref.text = sql;
    }
    sqlite3_stmt *stmt = prepared(s);
    sql::ResetGuard reset(stmt);
    bindAll(stmt, s.binds, nullptr, offset);
    if (!sql::step(store().db(), stmt)) return false;
    readRow(stmt, out);
    return true;
}

// SQLite changes this number when another connection commits to the database, while version()
// stands for changes counted in this program. Temp tables belong to one connection, so they report
// a constant -1.
int64_t Plan::dataVersion()
{
    if (att().isTemp) return -1;
    store().use(att());
    // The statement is prepared again when the attachment's epoch has moved on from the one it was
    // made for.
    if (!dataVersion_ || dataVersionEpoch_ != att().epoch) {
        dataVersion_ = store().prepare(att(), "PRAGMA " + sql::quote(att().schema) + ".data_version");
        dataVersionEpoch_ = att().epoch;
    }
    sql::ResetGuard reset(dataVersion_);
    return sql::step(store().db(), dataVersion_) ? sqlite3_column_int64(dataVersion_, 0) : -1;
}

// Without bounds or accept, the count depends on the table and filter alone, so it is shared
// through the source with other plans. A different filter or parameter list empties the shared
// memo first. Other views use the plan's own memo.
CountMemo &Plan::allMemo()
{
    if (view.accept || view.hasLower || view.hasUpper) return all_;
    Source &s = *source;
    if (s.countedFilter != view.filter || s.countedParams != view.filterParams) {
        s.countedFilter = view.filter;
        s.countedParams = view.filterParams;
        s.counted = {};
    }
    return s.counted;
}

int64_t Plan::countAll()
{
    // Read before counting, so that a commit by another connection during the count leaves an
    // outdated number in the memo and the next call counts again.
    const int64_t data = dataVersion();
    CountMemo &memo = allMemo();
    if (memo.holds(version(), data, att().epoch)) return memo.count;
    int64_t count = 0;
    if (view.accept) {
        // SQL cannot apply accept, so the rows are paged through in batches and counted here, each
        // batch starting after the last row of the one before.
        Window w;
        Key from;
        std::vector<Cell> lastKey;
        for (;;) {
            w.size = 0;
            fetch(Forward, from, kMaxBatch, w);
            count += w.size;
            if (w.size < kMaxBatch) break;
            keyOf(w.rows[size_t(w.size - 1)], lastKey);
            from = Key{&lastKey, lastKey.size(), true, w.rows[size_t(w.size - 1)].rowid, false};
        }
    } else {
        if (countStmt_.ref.text.empty()) {
            std::string sql = "SELECT count(*) FROM " + att().from + " WHERE 1";
            addBounds(sql, countStmt_.binds);
            countStmt_.ref.text = sql;
        }
        sqlite3_stmt *stmt = prepared(countStmt_);
        sql::ResetGuard reset(stmt);
        bindAll(stmt, countStmt_.binds, nullptr, 0);
        if (sql::step(store().db(), stmt)) count = sqlite3_column_int64(stmt, 0);
    }
    memo = {count, version(), data, att().epoch, 0};
    return count;
}

// Counts the rows ahead of row in view order, which is its record number minus 1. The memo serves
// one rowid at a time.
int64_t Plan::countBefore(const Row &row)
{
    const int64_t data = dataVersion();
    if (before_.holds(version(), data, att().epoch) && before_.rowid == row.rowid) return before_.count;
    std::vector<Cell> key;
    keyOf(row, key);
    const Key from{&key, key.size(), true, row.rowid, false};
    int64_t count = 0;
    if (view.accept) {
        Window w;
        Key k = from;
        std::vector<Cell> lastKey;
        for (;;) {
            w.size = 0;
            fetch(Backward, k, kMaxBatch, w);
            count += w.size;
            if (w.size < kMaxBatch) break;
            const Row &lastRow = w.rows[size_t(w.size - 1)];
            keyOf(lastRow, lastKey);
            k = Key{&lastKey, lastKey.size(), true, lastRow.rowid, false};
        }
    } else {
        // The levels do not overlap, so their counts add up. For key (5, 7) with rowid 3 on
        // ascending A, B, not unique: A=5, B=7, rowid<3; A=5, B<7; A=5, B NULL; A<5; A NULL.
        std::vector<Level> backward;
        levels(Backward, from, backward);
        for (const Level &level : backward) {
            Stmt &s = levelStatement(Backward, level, from, true);
            sqlite3_stmt *stmt = prepared(s);
            sql::ResetGuard reset(stmt);
            bindAll(stmt, s.binds, &from, 0);
            if (sql::step(store().db(), stmt)) count += sqlite3_column_int64(stmt, 0);
        }
    }
    before_ = {count, version(), data, att().epoch, row.rowid};
    return count;
}

// Finds the first row in view order that meets every match. The statement text depends on the
// matches and is prepared anew for each call.
bool Plan::findMatch(const std::vector<Match> &matches, Row &out)
{
    std::string sql = selectList();
    std::vector<Bind> binds;
    addBounds(sql, binds);
    std::vector<Cell> extra;
    for (const Match &m : matches) {
        const std::string c = shape().columns[size_t(m.column)].quoted;
        const std::string collate = m.nocase ? " COLLATE NOCASE" : "";
        if (m.value.isNull()) {
            sql += " AND " + c + " IS NULL";
        } else if (m.partial) {
            Cell length;
            // substr counts characters, so the length must too: "Mül" is 4 bytes but length 3. The
            // length is bound before the value, following the text.
            length.setInt(codec::utf8Length(m.value.s));
            sql += " AND substr(" + c + ", 1, ?) = ?" + collate;
            binds.push_back({Bind::Extra, int(extra.size())});
            extra.push_back(length);
            binds.push_back({Bind::Extra, int(extra.size())});
            extra.push_back(m.value);
        } else {
            sql += " AND " + c + " = ?" + collate;
            binds.push_back({Bind::Extra, int(extra.size())});
            extra.push_back(m.value);
        }
    }
    sql += orderBy(Forward) + " LIMIT 64 OFFSET ?";
    binds.push_back({Bind::Offset, 0});
    sqlite3_stmt *stmt = store().prepare(att(), sql);
    for (int64_t offset = 0;; offset += 64) {
        Window w;
        {
            // The guard's block ends before accept is called and before the statement is bound
            // again for the next page.
            sql::ResetGuard reset(stmt);
            bindAll(stmt, binds, nullptr, offset, &extra);
            while (sql::step(store().db(), stmt)) readRow(stmt, w.append());
        }
        for (int i = 0; i < w.size; ++i) {
            if (!view.accept || view.accept(w.rows[size_t(i)])) {
                out = std::move(w.rows[size_t(i)]);
                return true;
            }
        }
        // A page shorter than 64 was the last one, and none of its rows passed.
        if (w.size < 64) return false;
    }
}

// Takes the key in the order of view.order, not of the table, as levels and bindAll expect it.
void Plan::keyOf(const Row &row, std::vector<Cell> &key) const
{
    key.resize(view.order.size());
    for (size_t j = 0; j < view.order.size(); ++j) key[j] = row.cells[size_t(view.order[j].column)];
}

// Uses compareCells, so NULL equals NULL, Int 1 equals Real 1.0, and nocase columns ignore ASCII
// case. prefix must not be longer than the order.
bool Plan::prefixEquals(const Row &row, const std::vector<Cell> &prefix) const
{
    for (size_t j = 0; j < prefix.size(); ++j)
        if (compareCells(row.cells[size_t(view.order[j].column)], prefix[j], view.order[j].nocase) != 0) return false;
    return true;
}

// The same order as orderBy(Forward), including the ascending rowid for equal keys. The two must
// be changed together.
int Plan::compareRows(const Row &a, const Row &b) const
{
    for (const OrderColumn &o : view.order) {
        int c = compareCells(a.cells[size_t(o.column)], b.cells[size_t(o.column)], o.nocase);
        if (c) return o.descending ? -c : c;
    }
    return a.rowid < b.rowid ? -1 : a.rowid > b.rowid ? 1 : 0;
}

// ---------------------------------------------------------------------------

Cursor::Cursor(std::shared_ptr<Plan> plan)
    : plan_(std::move(plan)), changes_(&plan_->source->att->version), version_(plan_->version())
{
}

// Swaps rather than copies, so w is left with the old rows and their buffers. References into
// window_ no longer refer to the current window afterwards. A firstRecNo of 0 means that the
// number is not known.
void Cursor::startWindow(Window &w, int pos, int64_t firstRecNo, bool atStart, bool atEnd)
{
    std::swap(window_, w);
    pos_ = pos;
    firstRecNo_ = firstRecNo;
    atStart_ = atStart;
    atEnd_ = atEnd;
    version_ = plan_->version();
}

// After a jump sets batch_ to 16, successive batches are 32, 64, 128 and then 256, so short moves
// read little and long scans need few queries.
int Cursor::nextBatch()
{
    batch_ = std::min(batch_ * 2, kMaxBatch);
    return batch_;
}

// An empty cursor has pos_ -1 and is at both ends, so next and prior return false without a query.
void Cursor::clear()
{
    window_.size = 0;
    pos_ = -1;
    firstRecNo_ = 0;
    atStart_ = atEnd_ = true;
    version_ = plan_->version();
}

bool Cursor::first()
{
    spare_.size = 0;
    plan_->fetch(Plan::Forward, Plan::Key{}, kFirstWindow, spare_);
    batch_ = 16;
    if (spare_.size == 0) {
        clear();
        return false;
    }
    startWindow(spare_, 0, 1, true, spare_.size < kFirstWindow);
    return true;
}

bool Cursor::last()
{
    spare_.size = 0;
    plan_->fetch(Plan::Backward, Plan::Key{}, kFirstWindow, spare_);
    batch_ = 16;
    if (spare_.size == 0) {
        clear();
        return false;
    }
    reverse(spare_);
    // A short fetch holds the whole view, so its first row is number 1. Otherwise the number stays
    // unknown until recNo counts it.
    const bool whole = spare_.size < kFirstWindow;
    startWindow(spare_, spare_.size - 1, whole ? 1 : 0, whole, true);
    return true;
}

bool Cursor::next(int wanted)
{
    fresh();
    if (pos_ < 0) return false;
    if (pos_ + 1 < window_.size) {
        ++pos_;
        return true;
    }
    if (atEnd_) return false;
    // cur refers to a row in window_, so it must be used up before startWindow swaps the windows.
    const Row &cur = window_.rows[size_t(pos_)];
    plan_->keyOf(cur, key_);
    // wanted can shrink a batch below the doubled size, though batch_ itself has still grown.
    const int n = wanted > 0 ? std::min(nextBatch(), wanted) : nextBatch();
    spare_.size = 0;
    plan_->fetch(Plan::Forward, Plan::Key{&key_, key_.size(), true, cur.rowid, false}, n, spare_);
    if (spare_.size == 0) {
        // The window stays as it is, with the cursor on the last row; the flag saves the next call
        // a query.
        atEnd_ = true;
        return false;
    }
    // A known number carries over: a window of 32 rows starting at 1 is followed by one starting
    // at 33.
    const int64_t first = firstRecNo_ ? firstRecNo_ + window_.size : 0;
    startWindow(spare_, 0, first, false, spare_.size < n);
    return true;
}

bool Cursor::prior()
{
    fresh();
    if (pos_ < 0) return false;
    if (pos_ > 0) {
        --pos_;
        return true;
    }
    if (atStart_) return false;
    const Row &cur = window_.rows[size_t(pos_)];
    plan_->keyOf(cur, key_);
    const int n = nextBatch();
    spare_.size = 0;
    plan_->fetch(Plan::Backward, Plan::Key{&key_, key_.size(), true, cur.rowid, false}, n, spare_);
    if (spare_.size == 0) {
        atStart_ = true;
        // Nothing lies before window row 0, so its number is now known to be 1.
        firstRecNo_ = 1;
        return false;
    }
    reverse(spare_);
    // From 33, a batch of 32 rows starts at 1. A number too small for the batch cannot be right
    // any more, so it falls back to 0, unknown.
    const int64_t first = firstRecNo_ > spare_.size ? firstRecNo_ - spare_.size : 0;
    startWindow(spare_, spare_.size - 1, first, spare_.size < n, false);
    return true;
}

// When nothing matches, the window and position stay as they were.
bool Cursor::find(const std::vector<Cell> &prefix)
{
    Row row;
    if (!plan_->findExact(prefix, row)) return false;
    place(row);
    return true;
}

// Goes to the first row at or after prefix, or to the last row when there is none.
void Cursor::nearest(const std::vector<Cell> &prefix)
{
    spare_.size = 0;
    plan_->fetch(Plan::Forward, Plan::Key{&prefix, prefix.size(), false, 0, true}, 16, spare_);
    batch_ = 16;
    if (spare_.size == 0) {
        last();
        return;
    }
    // atStart is false because earlier rows have not been looked for; prior finds out with a
    // query.
    startWindow(spare_, 0, 0, false, spare_.size < 16);
}

bool Cursor::gotoRowid(int64_t rowid)
{
    Row row;
    if (!plan_->rowById(rowid, row) || (plan_->view.accept && !plan_->view.accept(row))) return false;
    place(row);
    return true;
}

bool Cursor::moveTo(int64_t recNo)
{
    if (recNo < 1) recNo = 1;
    const int64_t cur = current() ? this->recNo() : 0;
    // Targets within 64 rows are reached by stepping, which mostly stays inside loaded windows. At
    // either end the steps stop, leaving the cursor on the end row.
    if (cur && std::llabs(recNo - cur) <= 64) {
        int64_t at = cur;
        while (at < recNo && next()) ++at;
        while (at > recNo && prior()) --at;
        return pos_ >= 0;
    }
    // SQL offsets would count rows that accept refuses, so the walk starts from the first row.
    if (plan_->view.accept) {
        if (!first()) return false;
        for (int64_t at = 1; at < recNo && next(); ++at) {}
        return true;
    }
    const int64_t total = plan_->countAll();
    if (total == 0) {
        clear();
        return false;
    }
    recNo = std::min(recNo, total);
    Row row;
    // Starts from the nearer end, because SQLite steps over each skipped row: record 900 of 1000
    // is offset 100 from the back instead of 899 from the front.
    const bool found = recNo - 1 <= total - recNo ? plan_->rowAtOffset(Plan::Forward, recNo - 1, row)
                                                  : plan_->rowAtOffset(Plan::Backward, total - recNo, row);
    if (!found) return last();
    place(row);
    // Must follow place, which sets the number to unknown and both end flags to false.
    firstRecNo_ = recNo;
    atStart_ = recNo == 1;
    atEnd_ = recNo == total;
    return true;
}

bool Cursor::locate(const std::vector<Plan::Match> &matches)
{
    Row row;
    if (!plan_->findMatch(matches, row)) return false;
    place(row);
    return true;
}

void Cursor::refetch()
{
    if (pos_ < 0 || pos_ >= window_.size) {
        if (!first()) clear();
        return;
    }
    const Row cur = window_.rows[size_t(pos_)];
    plan_->keyOf(cur, key_);
    spare_.size = 0;
    // The key is inclusive, so the current row is read again if it is still there under that key;
    // otherwise the cursor lands on the row after it.
    plan_->fetch(Plan::Forward, Plan::Key{&key_, key_.size(), true, cur.rowid, true}, 16, spare_);
    batch_ = 16;
    if (spare_.size == 0) {
        if (!last()) clear();
        return;
    }
    startWindow(spare_, 0, 0, false, spare_.size < 16);
}

// Makes a window of one row with number and ends unknown, so the next move either way runs a
// query. row must not lie in spare_, which is overwritten here.
void Cursor::place(const Row &row)
{
    spare_.size = 0;
    spare_.append() = row;
    batch_ = 16;
    startWindow(spare_, 0, 0, false, false);
}

// Call once the current row has been deleted from the table: the window still holds it, and its
// key tells where to go on.
void Cursor::removed()
{
    if (pos_ < 0 || pos_ >= window_.size) {
        clear();
        return;
    }
    const int64_t recNo = firstRecNo_ ? firstRecNo_ + pos_ : 0;
    const Row &gone = window_.rows[size_t(pos_)];
    plan_->keyOf(gone, key_);
    const int64_t goneRowid = gone.rowid;
    spare_.size = 0;
    plan_->fetch(Plan::Forward, Plan::Key{&key_, key_.size(), true, goneRowid, false}, kAfterRemove, spare_);
    batch_ = 16;
    if (spare_.size > 0) {
        // The following row moves up into the deleted row's number. If that was unknown, recNo is
        // 0 and atStart stays false.
        startWindow(spare_, 0, recNo, recNo == 1, spare_.size < kAfterRemove);
        return;
    }
    plan_->fetch(Plan::Backward, Plan::Key{&key_, key_.size(), true, goneRowid, false}, kAfterRemove, spare_);
    if (spare_.size == 0) {
        clear();
        return;
    }
    reverse(spare_);
    // The deleted row was the last, so the cursor steps back: after losing record 10 it stands on
    // record 9.
    const int64_t first = recNo > spare_.size ? recNo - spare_.size : 0;
    startWindow(spare_, spare_.size - 1, first, spare_.size < kAfterRemove, true);
}

// Never runs a query: it gives 0 when the table has changed since the window was read or the
// number has not been worked out.
int64_t Cursor::knownRecNo() const
{
    if (version_ != *changes_ || pos_ < 0 || pos_ >= window_.size || firstRecNo_ == 0) return 0;
    return firstRecNo_ + pos_;
}

int64_t Cursor::recNo()
{
    fresh();
    if (pos_ < 0 || pos_ >= window_.size) return 0;
    // Counting up to the window's first row, rather than the current one, gives the number of
    // every row in the window from a single count.
    if (firstRecNo_ == 0) firstRecNo_ = plan_->countBefore(window_.rows[0]) + 1;
    return firstRecNo_ + pos_;
}

} // namespace db
