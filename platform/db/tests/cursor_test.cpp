/*
 * Drives a Table over real table files and checks how its cursor moves, searches, filters, counts,
 * edits and reports changes. For every test the fixture creates a seven-row table, opens it as `t`
 * and offers walks in both directions, so many expectations are plain lists of Id values. Tests
 * that need long walks add a thousand rows in one transaction. Others change the same file through
 * a second data set or a raw SQLite connection, to see what `t` notices and when.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sqlite3.h>

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table_files.h"
#include "platform/db/tests/db_fixture.h"

using namespace db;

using Names = std::vector<std::string>;

namespace {

// Rows are inserted in ascending Id, so rows with equal keys are expected in Id order. `t` is a
// member and therefore outlives the locals of a test body.
class CursorTest : public DbTest {
protected:
    void SetUp() override
    {
        // In an index description the name stands before the equals sign and the primary index has
        // none; P marks the primary, C ignores case, D sorts descending.
        makeTable("Names", {"Id:I", "Name:S20", "Score:I"},
                  {"=Id:P", "ByName=Name:C", "ByScore=Score:D", "Exact=Name"});
        open(t, "Names");
        const std::pair<int, const char *> rows[] = {{1, "bravo"}, {2, "Alpha"}, {3, "charlie"}, {4, "ALPHA"},
                                                     {5, "Delta"}, {6, nullptr},   {7, "alpine"}};
        const int scores[] = {50, 70, 10, 70, 0, 30, 90};
        int k = 0;
        for (auto [id, name] : rows) {
            t.Append();
            t.FieldByName("Id").SetAsInteger(id);
            // Row 6 gets no name, which leaves the field blank rather than an empty string.
            if (name) t.FieldByName("Name").SetAsString(name);
            // Row 5 keeps a blank score. The 0 in its slot of the array only holds the place, so
            // that k stays in step with the rows.
            if (id != 5) t.FieldByName("Score").SetAsInteger(scores[k]);
            t.Post();
            ++k;
        }
    }

    // Walks the current view, with whatever index, range and filter is set, and leaves the cursor
    // past the last row.
    std::vector<int> ids()
    {
        std::vector<int> out;
        for (t.First(); !t.Eof(); t.Next()) out.push_back(t.FieldByName("Id").AsInteger());
        return out;
    }
    std::vector<int> idsBackward()
    {
        std::vector<int> out;
        for (t.Last(); !t.Bof(); t.Prior()) out.push_back(t.FieldByName("Id").AsInteger());
        return out;
    }

    Table t;
};

using Ids = std::vector<int>;

TEST_F(CursorTest, OrderFollowsTheIndexWithBlanksFirstAndTiesByInsertion)
{
    struct Case {
        const char *index;
        Ids forward;
    } cases[] = {
        {"", {1, 2, 3, 4, 5, 6, 7}},
        // case-insensitive: blank first, then alpha/ALPHA (equal, insertion order), alpine, ...
        {"ByName", {6, 2, 4, 7, 1, 3, 5}},
        // binary: upper case before lower case
        {"Exact", {6, 4, 2, 5, 7, 1, 3}},
        // descending: high scores first, the blank score last
        {"ByScore", {7, 2, 4, 1, 6, 3, 5}},
    };
    for (const Case &c : cases) {
        t.SetIndexName(c.index);
        EXPECT_EQ(ids(), c.forward) << c.index;
        // Walking back must give the exact reverse, ties included: under ByName row 4 then comes
        // before row 2.
        Ids back(c.forward.rbegin(), c.forward.rend());
        EXPECT_EQ(idsBackward(), back) << c.index;
    }
    // An order chosen by field names clears the index name, and the field is found whatever its
    // case but reported as declared.
    t.SetIndexFieldNames("score");
    EXPECT_EQ(t.IndexName(), "");
    EXPECT_EQ(t.IndexFields(), Names{"Score"});
    EXPECT_THROW(t.SetIndexFieldNames("Nope"), EDatabaseError);
    // An unknown field raises a plain database error, an unknown index an engine error with its
    // own code.
    EXPECT_EQ(engineCode([&] { t.SetIndexName("Nope"); }), err::kNoSuchIndex);
}

TEST_F(CursorTest, SmallWindowsStillWalkEveryRowInOrder)
{
    Database d{std::string(kDir)};
    d.StartTransaction();
    // A thousand rows share eleven scores, so each score covers about ninety rows. The order by
    // score alone can't tell where to resume within such a run.
    for (int i = 100; i < 1100; ++i) add(t, {{"Id", i}, {"Name", "n" + std::to_string(i % 37)}, {"Score", i % 11}});
    d.Commit();
    t.SetIndexName("ByScore");
    int count = 0, lastScore = 1000;
    for (t.First(); !t.Eof(); t.Next()) {
        // Blank scores come last in descending order, so they count as -1, below every stored
        // score; 1000 as the start lies above them all.
        const int s = t.FieldByName("Score").IsNull() ? -1 : t.FieldByName("Score").AsInteger();
        EXPECT_LE(s, lastScore);
        lastScore = s;
        ++count;
    }
    // The seven rows of the fixture and the thousand added ones. A row skipped or read twice
    // between windows would change the sum.
    EXPECT_EQ(count, 1007);
    EXPECT_EQ(t.RecordCount(), 1007);
    t.SetRecNo(500);
    const int at500 = t.FieldByName("Id").AsInteger();
    t.Last();
    // From row 1007 back by 507 is row 500, which must be the row that the direct jump reached.
    t.MoveBy(-507);
    EXPECT_EQ(t.RecNo(), 500);
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), at500);

    // The primary index is unique: windows start right after a key.
    t.SetIndexName("");
    std::vector<int> forward, backward;
    for (t.First(); !t.Eof(); t.Next()) forward.push_back(t.FieldByName("Id").AsInteger());
    for (t.Last(); !t.Bof(); t.Prior()) backward.push_back(t.FieldByName("Id").AsInteger());
    ASSERT_EQ(forward.size(), 1007u);
    EXPECT_TRUE(std::is_sorted(forward.begin(), forward.end()));
    EXPECT_EQ(std::vector<int>(backward.rbegin(), backward.rend()), forward);
    ASSERT_TRUE(t.FindKey({600}));
    t.Refresh();
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 600);
    // Ids 1 to 7 come first, then 100 to 600, which are 501 rows, so Id 600 is row 508.
    EXPECT_EQ(t.RecNo(), 7 + 501);
}

TEST_F(CursorTest, FindKeyFindNearestAndLocate)
{
    t.SetIndexName("ByName");
    EXPECT_TRUE(t.FindKey({"ALPHA"}));
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 2);   // the first of the equal keys
    // FindKey compares the whole key, so a mere beginning of a name finds nothing.
    EXPECT_FALSE(t.FindKey({"alp"}));
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 2);   // not found: the cursor stays
    // The nearest row is the first whose key is not before the one asked for: "alp" sorts after
    // the blank name and before "alpha".
    t.FindNearest({"alp"});
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 2);
    t.FindNearest({"b"});
    EXPECT_EQ(t.FieldByName("Name").AsString(), "bravo");
    t.FindNearest({"zz"});
    EXPECT_EQ(t.FieldByName("Name").AsString(), "Delta");   // past the end: the last row
    EXPECT_FALSE(t.Eof());

    t.SetIndexName("ByScore");
    EXPECT_TRUE(t.FindKey({70}));
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 2);
    t.FindNearest({60});                       // descending: the next key down
    EXPECT_EQ(t.FieldByName("Score").AsInteger(), 50);
    // A value that can't be a number gives no match for an integer field instead of raising an
    // error.
    EXPECT_FALSE(t.FindKey({"not a number"}));

    t.SetIndexName("");
    // Both options together match Alpha, ALPHA and alpine; the first in the current order, Id 2,
    // is taken.
    EXPECT_TRUE(t.Locate("Name", {"ALP"}, loCaseInsensitive | loPartialKey));
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 2);
    // With case respected only "alpine" begins with "alp".
    EXPECT_TRUE(t.Locate("Name", {"alp"}, loPartialKey));
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 7);
    // Without options the whole value must match with its case, and no row holds "alpha" in lower
    // case.
    EXPECT_FALSE(t.Locate("Name", {"alpha"}, 0));
    // Several fields are separated by semicolons and must all match. Rows 2 and 4 both do, and the
    // first wins.
    EXPECT_TRUE(t.Locate("Name;Score", {"alpha", 70}, loCaseInsensitive));
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 2);
    // A default Value stands for blank, so this finds row 5, the one without a score.
    EXPECT_TRUE(t.Locate("Score", {Value()}, 0));
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 5);
    EXPECT_EQ(t.Lookup("Id", {3}, "Name;Score"), (Values{"charlie", 10}));
    // A failed lookup still returns one value, a blank, for the one field asked for.
    EXPECT_EQ(t.Lookup("Id", {99}, "Name"), (Values{Value()}));
}

TEST_F(CursorTest, RangesLimitTheRows)
{
    t.SetIndexName("ByName");
    // Both ends belong to the range and compare as the index does, without case. The blank name
    // sorts before "alpha" and stays out.
    t.SetRange({"alpha"}, {"BRAVO"});
    EXPECT_EQ(ids(), (Ids{2, 4, 7, 1}));
    EXPECT_EQ(t.RecordCount(), 4);
    EXPECT_EQ(idsBackward(), (Ids{1, 7, 4, 2}));
    // The row exists but lies outside the range, so a key search must not reach it.
    EXPECT_FALSE(t.FindKey({"charlie"}));
    // An empty end value leaves the range open upwards.
    t.SetRange({"c"}, {});
    EXPECT_EQ(ids(), (Ids{3, 5}));
    t.SetIndexName("ByScore");
    t.SetRange({70}, {30});                         // descending order: from 70 down to 30
    EXPECT_EQ(ids(), (Ids{2, 4, 1, 6}));
    t.CancelRange();
    EXPECT_EQ(t.RecordCount(), 7);
}

TEST_F(CursorTest, BookmarksSurviveDeletesOfOtherRows)
{
    t.SetIndexName("ByName");
    ASSERT_TRUE(t.FindKey({"charlie"}));
    const Bookmark charlie = t.GetBookmark();
    ASSERT_TRUE(t.FindKey({"bravo"}));
    const Bookmark bravo = t.GetBookmark();
    t.First();
    // The blank name, row 6, is first in this order; after its deletion the cursor stands on
    // Alpha, so the next Delete needs no move.
    t.Delete();     // the blank name
    t.Delete();     // Alpha
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 4);   // the next row became current
    ASSERT_TRUE(t.FindKey({"delta"}));
    t.Delete();
    EXPECT_EQ(t.FieldByName("Name").AsString(), "charlie");   // the last row went: the one before
    t.GotoBookmark(bravo);
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 1);
    EXPECT_TRUE(t.BookmarkValid(charlie));
    // Bookmarks compare by their place in the current order, not by Id: bravo comes before charlie
    // although its row was added earlier in both cases.
    EXPECT_LT(t.CompareBookmarks(bravo, charlie), 0);
    t.GotoBookmark(charlie);
    t.Delete();
    EXPECT_FALSE(t.BookmarkValid(charlie));
    // Going to the bookmark of a deleted row raises an error instead of landing on a neighbour.
    EXPECT_EQ(engineCode([&] { t.GotoBookmark(charlie); }), err::kRecordDeleted);
    // Rows 6, 2, 5 and 3 are gone; 4, 7 and 1 remain.
    EXPECT_EQ(t.RecordCount(), 3);
}

TEST_F(CursorTest, FiltersInSqlAndInCode)
{
    // The question mark is bound to the value given. Row 5 drops out because in SQL a comparison
    // with a blank is not true.
    t.SetFilter("\"Score\" >= ?", {50});
    t.SetFiltered(true);
    EXPECT_EQ(ids(), (Ids{1, 2, 4, 7}));
    EXPECT_EQ(t.RecordCount(), 4);
    t.OnFilterRecord = [](DataSet &d, bool &accept) { accept = d.FieldByName("Id").AsInteger() % 2 == 1; };
    // With the SQL text emptied the callback alone decides, which leaves the odd ids.
    t.SetFilter("");
    t.SetFiltered(false);
    t.SetFiltered(true);
    EXPECT_EQ(ids(), (Ids{1, 3, 5, 7}));
    EXPECT_EQ(t.RecordCount(), 4);
    // Row numbers count accepted rows: the third of 1, 3, 5 and 7 is Id 5.
    t.SetRecNo(3);
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 5);
    EXPECT_EQ(t.RecNo(), 3);
    // Row 4 exists, but the callback rejects it, and Locate must respect that.
    EXPECT_FALSE(t.Locate("Id", {4}, 0));
    t.SetFiltered(false);
    EXPECT_EQ(t.RecordCount(), 7);
}

// The count of a filter's rows is the same in every order and is kept while
// the table stays as it was; a row's number likewise. A change by this
// process, by another connection or of the filter counts again.
TEST_F(CursorTest, CountsAreKeptAcrossOrdersUntilTheRowsOrTheFilterChange)
{
    t.SetFilter("\"Score\" >= ?", {50});
    t.SetFiltered(true);
    EXPECT_EQ(t.RecordCount(), 4);
    t.SetIndexName("ByName");   // Alpha, ALPHA, alpine, bravo
    EXPECT_EQ(t.RecordCount(), 4);
    ASSERT_TRUE(t.Locate("Id", {7}, 0));
    EXPECT_EQ(t.RecNo(), 3);

    // A raw connection changes the file without going through the engine, so the kept count can't
    // be corrected by the engine's own writes.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(host("Names.DB").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "INSERT INTO Names (Id, Name, Score) VALUES (8, 'aaa', 60)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    // The new score of 60 passes the filter. The count must follow even before a Refresh.
    EXPECT_EQ(t.RecordCount(), 5);
    t.Refresh();
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 7);
    // "aaa" sorts before Alpha, so alpine moves from third to fourth.
    EXPECT_EQ(t.RecNo(), 4);

    Table same;
    open(same, "Names");
    add(same, {{"Id", 9}, {"Name", "ab"}, {"Score", 80}});
    t.SetIndexName("ByScore");
    EXPECT_EQ(t.RecordCount(), 6);
    t.SetIndexName("ByName");
    EXPECT_EQ(t.RecordCount(), 6);
    ASSERT_TRUE(t.Locate("Id", {7}, 0));
    // "ab" also sorts before Alpha, which moves alpine on to fifth. This time the change came from
    // another data set of this process.
    EXPECT_EQ(t.RecNo(), 5);

    t.SetFilter("\"Score\" >= ?", {80});
    EXPECT_EQ(t.RecordCount(), 2);
    t.SetFilter("\"Score\" < ?", {80});
    // The scores 50, 70, 10, 70, 30 and 60 are below 80.
    EXPECT_EQ(t.RecordCount(), 6);   // Delta's blank score is neither
    t.SetFiltered(false);
    EXPECT_EQ(t.RecordCount(), 9);
}

// What another connection changes in the rows around a data set's window
// (rows 1 to 7, then even ids 100 to 298, the current row 150), or what this
// process changes in its filter.
struct OutsideChange {
    const char *name;
    const char *sql;           // run by another connection; none for the filter
    int filterAtLeast = -1;    // the filter "Score" >= it, when set
};

// After another connection changed the table, and after the table was
// detached to make room for others and attached again meanwhile, the kept
// counts, the current row's number and the rows read from a row number on
// are those of a fresh query.
TEST_F(CursorTest, CountsAndRowNumbersFollowAnOutsideChangeAlsoAfterTheTableWasAttachedAgain)
{
    // The added ids are odd and so never collide with the even ones. Each case moves rows
    // differently: four rows added in front take Id 150 from row 26 to 30, while the deletion
    // removes eleven rows before it and makes it row 15. For the filter, 150 % 11 is 7, so the
    // current row passes and can still be found.
    const OutsideChange changes[] = {
        {"rows inserted before the window", "INSERT INTO Names (Id, Score) VALUES (51, 1), (53, 2), (55, 3), (57, 4)"},
        {"rows inserted inside the window", "INSERT INTO Names (Id, Score) VALUES (147, 1), (149, 2), (151, 3), (153, 4)"},
        {"rows inserted after the window", "INSERT INTO Names (Id, Score) VALUES (301, 1), (303, 2), (305, 3)"},
        {"rows deleted before and inside the window", "DELETE FROM Names WHERE Id BETWEEN 110 AND 129 OR Id = 148"},
        {"the ordering column updated", "UPDATE Names SET Id = Id + 1000 WHERE Id BETWEEN 100 AND 139"},
        {"the filter changed", nullptr, 5},
    };
    // More tables than the engine attaches at once.
    for (int n = 0; n < 11; ++n)
        makeTable("Other" + std::to_string(n), {"Id:I"}, {"=Id:P"});
    for (const bool detached : {false, true}) {
        for (const OutsideChange &c : changes) {
            SCOPED_TRACE(std::string(c.name) + (detached ? ", detached and attached again" : ", attached throughout"));
            // The table has to be closed before its file is deleted, and the filter of the last
            // case must not carry over into the next one.
            t.Close();
            t.SetFiltered(false);
            DeleteTableFile(std::string(kDir) + "\\Names.DB");
            makeTable("Names", {"Id:I", "Name:S20", "Score:I"}, {"=Id:P"});
            open(t, "Names");
            // One transaction holds all hundred inserts, and it is committed before any other
            // connection touches the file.
            Database d{std::string(kDir)};
            d.StartTransaction();
            for (int id = 100; id < 300; id += 2) add(t, {{"Id", id}, {"Score", id % 11}});
            d.Commit();
            // During ReadRows the fields show the visited row, so the callback collects ids
            // without moving the cursor.
            const auto read = [&](DataSet &rows, int64_t from, int64_t count) {
                std::vector<int> got;
                rows.ReadRows(from, count, [&](int64_t) { got.push_back(rows.FieldByName("Id").AsInteger()); });
                return got;
            };
            // Counts, the row's number and a reading cursor, all kept.
            ASSERT_EQ(t.RecordCount(), 100);
            // Ids run from 100 in steps of two, so Id 150 is row 26 and row 20 is Id 138. These
            // reads fill what the change below must make stale.
            ASSERT_TRUE(t.FindKey({150}));
            ASSERT_EQ(t.RecNo(), 26);
            ASSERT_EQ(read(t, 20, 40).front(), 138);

            if (detached) {
                // The eleven tables are held open together, so that `t` gives up its place; they
                // close at the end of the block, before the outside change.
                std::vector<std::unique_ptr<Table>> others;
                for (int n = 0; n < 11; ++n) {
                    others.push_back(std::make_unique<Table>());
                    open(*others.back(), "Other" + std::to_string(n));
                    others.back()->RecordCount();
                }
            }
            if (c.sql) {
                sqlite3 *other = nullptr;
                ASSERT_EQ(sqlite3_open(host("Names.DB").c_str(), &other), SQLITE_OK);
                ASSERT_EQ(sqlite3_exec(other, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
                sqlite3_close(other);
            }
            // Opened after the change, this data set has nothing kept from before and serves as
            // the reference.
            Table fresh;
            open(fresh, "Names");
            if (c.filterAtLeast >= 0) {
                // Both data sets need the same filter, or their rows could not be compared.
                for (DataSet *rows : {static_cast<DataSet *>(&t), static_cast<DataSet *>(&fresh)}) {
                    rows->SetFilter("\"Score\" >= ?", {c.filterAtLeast});
                    rows->SetFiltered(true);
                }
            }
            t.Refresh();

            // As a grid reads after a refresh: the rows first, then the count
            // and the current row's number.
            std::vector<int> all;
            for (fresh.First(); !fresh.Eof(); fresh.Next()) all.push_back(fresh.FieldByName("Id").AsInteger());
            // One read starts near the front and one ten rows before the end. The second asks for
            // 40 rows and can get only 11, which is why the expected slice is cut at the end.
            for (const int64_t from : {int64_t(20), int64_t(all.size()) - 10}) {
                const std::vector<int> expected(all.begin() + (from - 1),
                                                all.begin() + std::min<int64_t>(from - 1 + 40, int64_t(all.size())));
                EXPECT_EQ(read(t, from, 40), expected) << "from " << from;
            }
            EXPECT_EQ(t.RecordCount(), int64_t(all.size()));
            // None of the changes removes the current row, so it must appear in the fresh walk,
            // and its position there plus one is its row number.
            const int current = t.FieldByName("Id").AsInteger();
            const auto at = std::find(all.begin(), all.end(), current);
            ASSERT_NE(at, all.end()) << current;
            EXPECT_EQ(t.RecNo(), at - all.begin() + 1);
        }
    }
}

// A grid reads the rows near the current one as it would from anywhere:
// after Last, after a search in the middle, after rows were added behind the
// current one's window, and from afar.
TEST_F(CursorTest, ReadRowsNearTheCurrentRowMatchesAWalk)
{
    Database d{std::string(kDir)};
    d.StartTransaction();
    for (int i = 100; i < 1100; ++i) add(t, {{"Id", i}, {"Name", "n" + std::to_string(i % 37)}, {"Score", i % 11}});
    d.Commit();
    t.SetIndexName("ByScore");
    // Row 5 drops out as well: for a blank score, "not equal to 3" is not true in SQL.
    t.SetFilter("\"Score\" <> ?", {3});
    t.SetFiltered(true);
    const auto walk = [&] {
        std::vector<int> all;
        for (t.First(); !t.Eof(); t.Next()) all.push_back(t.FieldByName("Id").AsInteger());
        return all;
    };
    const auto read = [&](int64_t from, int64_t count) {
        std::vector<int> got;
        t.ReadRows(from, count, [&](int64_t) { got.push_back(t.FieldByName("Id").AsInteger()); });
        return got;
    };
    // Row numbers start at 1 and vector positions at 0; the end is cut to the rows there are.
    const auto slice = [](const std::vector<int> &all, int64_t from, int64_t count) {
        return std::vector<int>(all.begin() + (from - 1), all.begin() + std::min<int64_t>(from - 1 + count, int64_t(all.size())));
    };
    std::vector<int> all = walk();
    const int64_t n = int64_t(all.size());
    t.Last();
    EXPECT_EQ(t.RecNo(), n);
    // Thirty rows are asked for, but from n - 20 to the end there are only 21.
    EXPECT_EQ(read(n - 20, 30), slice(all, n - 20, 30));
    EXPECT_EQ(read(1, 10), slice(all, 1, 10));
    ASSERT_TRUE(t.Locate("Id", {600}, 0));
    const int64_t at = t.RecNo();
    EXPECT_EQ(all[size_t(at - 1)], 600);
    // Forty rows on either side of the current one and the row itself, so the read goes both ways
    // from the cursor.
    EXPECT_EQ(read(at - 40, 81), slice(all, at - 40, 81));

    Table same;
    open(same, "Names");
    add(same, {{"Id", 2000}, {"Name", "new"}, {"Score", 0}});   // last in descending scores
    add(same, {{"Id", 2001}, {"Name", "new"}, {"Score", 10}});  // first
    t.Last();
    all = walk();
    // The walk moved the cursor, so it is put back on the last row, where the following reads
    // start from.
    t.Last();
    EXPECT_EQ(read(n - 20, 30), slice(all, n - 20, 30));
    // Two rows were added, so n + 2 is the last row number, and five rows asked for there give
    // one.
    EXPECT_EQ(read(n + 2, 5), (std::vector<int>{2000}));
    // The read left the cursor where it was, on the last row.
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 2000);
    EXPECT_EQ(read(1, 3), slice(all, 1, 3));
}

TEST_F(CursorTest, MasterDetailFollowsTheMastersRow)
{
    // The key begins with Owner, the field that the link to the master's Id fixes; Line orders the
    // rows within one owner.
    makeTable("Lines", {"Owner:I", "Line:I", "Text:S10"}, {"=Owner;Line:P"});
    std::vector<int> changes;   // outlives the table, which tells its observers when it closes
    Table lines;
    open(lines, "Lines");
    // Owner 1 gets one line, owner 2 two and owner 3 three, six in all, so the counts below tell
    // which master row is in force.
    for (int owner : {1, 2, 3})
        for (int line = 1; line <= owner; ++line) add(lines, {{"Owner", owner}, {"Line", line}, {"Text", "x"}});
    lines.SetMasterSource(&t, "Id");
    lines.AddObserver([&](DataEvent e, Field *) { if (e == DataEvent::DataSetChange) changes.push_back(1); });
    ASSERT_TRUE(t.FindKey({2}));
    EXPECT_EQ(lines.RecordCount(), 2);
    EXPECT_EQ(column(lines, "Line"), (Names{"1", "2"}));
    t.Next();
    EXPECT_EQ(lines.RecordCount(), 3);
    // Id 7 has no lines. An empty detail must still accept a new row.
    t.Last();
    EXPECT_TRUE(lines.IsEmpty());
    // A new detail row takes the master's key.
    lines.Insert();
    // Owner is not set here; the link fills it in.
    lines.FieldByName("Line").SetAsInteger(1);
    lines.Post();
    EXPECT_EQ(lines.FieldByName("Owner").AsInteger(), 7);
    EXPECT_EQ(lines.RecordCount(), 1);
    // Deleting every detail row of the master.
    ASSERT_TRUE(t.FindKey({3}));
    lines.First();
    while (!lines.IsEmpty()) lines.Delete();
    // Without the link all rows count again: six, plus the one for owner 7, less the three of
    // owner 3.
    lines.SetMasterSource(nullptr, "");
    EXPECT_EQ(lines.RecordCount(), 4);
    EXPECT_FALSE(changes.empty());
}

TEST_F(CursorTest, KeyViolationsKeepTheRowInInsertState)
{
    t.Insert();
    t.FieldByName("Id").SetAsInteger(3);
    EXPECT_EQ(engineCode([&] { t.Post(); }), err::kKeyViolation);
    EXPECT_EQ(t.State(), dsInsert);
    // The refused Post kept the row and its values, so correcting the key and posting again is
    // enough.
    t.FieldByName("Id").SetAsInteger(30);
    t.Post();
    EXPECT_EQ(t.RecordCount(), 8);
    // A blank key is a value: a second blank key violates the primary index.
    t.Insert();
    t.FieldByName("Name").SetAsString("blank id");
    t.Post();
    t.Insert();
    t.FieldByName("Name").SetAsString("another");
    EXPECT_EQ(engineCode([&] { t.Post(); }), err::kKeyViolation);
    // The refused row would otherwise stay in insert state; the table holds the seven first rows,
    // Id 30 and the one with the blank id.
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 9);
    // Changing a key to an existing one.
    ASSERT_TRUE(t.FindKey({30}));
    t.Edit();
    t.FieldByName("Id").SetAsInteger(1);
    EXPECT_EQ(engineCode([&] { t.Post(); }), err::kKeyViolation);
    t.Cancel();
    // Cancel brings back the stored key after the refused change.
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 30);
}

TEST_F(CursorTest, EventsAndObserversAroundEditing)
{
    std::vector<std::string> log;
    t.BeforePost = [&](DataSet &) { log.push_back("BeforePost"); };
    t.AfterPost = [&](DataSet &) { log.push_back("AfterPost"); };
    t.OnNewRecord = [&](DataSet &d) { d.FieldByName("Score").SetAsInteger(5); log.push_back("NewRecord"); };
    t.BeforeDelete = [&](DataSet &d) {
        // Raising an error in BeforeDelete is how a handler forbids the deletion.
        if (d.FieldByName("Id").AsInteger() == 1) throw EDatabaseError("refused");
    };
    Field &name = t.FieldByName("Name");
    name.OnValidate = [](Field &f) {
        if (f.AsString() == "bad") throw EDatabaseError("bad name");
    };
    name.OnGetText = [](Field &f, std::string &text, bool display) { text = (display ? "<" : "") + f.AsString(); };
    int scrolls = 0;
    const int id = t.AddObserver([&](DataEvent e, Field *) { scrolls += e == DataEvent::DataSetScroll; });

    t.Append();
    EXPECT_FALSE(t.Modified());           // defaults from OnNewRecord do not count
    t.CheckBrowseMode();                  // so an untouched new row is dropped
    EXPECT_EQ(t.RecordCount(), 7);
    t.Append();
    t.FieldByName("Id").SetAsInteger(8);
    // Validation runs before the value is taken over, so after the error the field is still blank.
    EXPECT_THROW(name.SetAsString("bad"), EDatabaseError);
    EXPECT_TRUE(name.IsNull());
    name.SetText("ok");
    t.Post();
    // Two rows were begun, but the untouched first one was dropped without any post events.
    EXPECT_EQ(log, (Names{"NewRecord", "NewRecord", "BeforePost", "AfterPost"}));
    // The handler gets display as true for DisplayText and false for Text, so only the first
    // carries the mark.
    EXPECT_EQ(name.DisplayText(), "<ok");
    EXPECT_EQ(name.Text(), "ok");
    EXPECT_EQ(t.FieldByName("Score").AsInteger(), 5);
    t.First();
    EXPECT_THROW(t.Delete(), EDatabaseError);
    EXPECT_EQ(t.RecordCount(), 8);
    EXPECT_GT(scrolls, 0);
    t.RemoveObserver(id);
    t.DisableControls();
    t.Next();
    // The cursor moved to a row that is not being edited, so a write to a field is refused. This
    // also holds while controls are disabled.
    EXPECT_THROW(name.SetAsString("x"), EDatabaseError);   // not in edit mode
    t.EnableControls();
}

TEST_F(CursorTest, GridReadsRowsWithoutMovingAndHearsChanges)
{
    std::vector<DataEvent> events;
    // Removed before `events` goes: the fixture's table outlives the test body.
    struct Watch {
        Table &t;
        int id;
        ~Watch() { t.RemoveObserver(id); }
    } watch{t, t.AddObserver([&](DataEvent e, Field *) { events.push_back(e); })};
    t.SetRecNo(3);
    t.Edit();
    t.FieldByName("Name").SetAsString("edited");
    std::vector<std::string> names;
    std::vector<Bookmark> marks;
    // Rows 2 to 4 are read while row 3 is being edited. Its unsaved name must show in the visit,
    // and the edit must go on undisturbed.
    EXPECT_EQ(t.ReadRows(2, 3, [&](int64_t) {
        names.push_back(t.FieldByName("Name").AsString());
        marks.push_back(t.GetBookmark());   // the visited row's
    }), 3);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "edited", "ALPHA"}));
    EXPECT_EQ(t.State(), dsEdit);
    EXPECT_EQ(t.FieldByName("Name").AsString(), "edited");
    t.Cancel();
    EXPECT_EQ(t.FieldByName("Name").AsString(), "charlie");
    EXPECT_EQ(t.RecNo(), 3);
    const Bookmark current = t.GetBookmark();
    for (size_t i = 0; i < marks.size(); ++i) {
        ASSERT_TRUE(marks[i].valid);
        t.GotoBookmark(marks[i]);
        // The marks were taken from row 2 on, so mark i belongs to row i + 2.
        EXPECT_EQ(t.RecNo(), int64_t(i) + 2);
    }
    EXPECT_EQ(marks[1], current);
    // Also while a new row, which has none, is being inserted.
    t.Insert();
    std::vector<Bookmark> again;
    t.ReadRows(2, 3, [&](int64_t) { again.push_back(t.GetBookmark()); });
    EXPECT_EQ(again, marks);
    // The new row has no place in the table yet and so no bookmark, although the rows visited
    // meanwhile had theirs.
    EXPECT_FALSE(t.GetBookmark().valid);
    t.Cancel();
    t.SetRecNo(3);

    // Forgets the events so far, so that what follows can be compared exactly.
    events.clear();
    // Moves and a post made while controls are disabled are not reported one by one; enabling them
    // sends a single change event.
    t.DisableControls();
    t.First();
    t.Next();
    t.Edit();
    t.FieldByName("Score").SetAsInteger(1);
    t.Post();
    EXPECT_TRUE(events.empty());
    t.EnableControls();
    EXPECT_EQ(events, (std::vector<DataEvent>{DataEvent::DataSetChange}));
    events.clear();
    t.SetRecNo(5);
    ASSERT_FALSE(events.empty());
    // Only the last event is checked, since a jump may report more than the scroll.
    EXPECT_EQ(events.back(), DataEvent::DataSetScroll);

    // Another data set of this process sees the change when it reads again.
    Table other;
    open(other, "Names");
    ASSERT_TRUE(other.FindKey({2}));
    EXPECT_EQ(other.FieldByName("Score").AsInteger(), 1);
    t.Edit();
    t.FieldByName("Score").SetAsInteger(2);
    t.Post();
    // The other data set stays on its row, Id 2, but the search after the refresh finds the new
    // score of Id 5.
    other.Refresh();
    EXPECT_EQ(other.FieldByName("Id").AsInteger(), 2);
    ASSERT_TRUE(other.FindKey({5}));
    EXPECT_EQ(other.FieldByName("Score").AsInteger(), 2);
}

} // namespace
