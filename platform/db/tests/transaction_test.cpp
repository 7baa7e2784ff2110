/*
 * Checks transactions that span several table files, using a poll index and its detail lines as
 * the pair that must change together. A Database object starts and ends the transaction, while the
 * rows are written through Table objects that are not handed to it and yet take part. On that base
 * the tests cover rollback, savepoints nested in a transaction, commits beside an open cursor, the
 * limit on tables in one transaction, and SQL queries that name tables by file. After a failed
 * write they call Cancel on the table before undoing the work.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/savepoint.h"
#include "platform/db/tests/db_fixture.h"

using namespace db;

namespace {

// Gives each test two empty tables. Poll Id numbers itself in AllPolls, and Detail refers to it
// with a plain integer as the first part of its key.
class TransactionTest : public DbTest {
protected:
    void SetUp() override
    {
        makeTable("AllPolls.DB", {"Poll Id:+", "EcrRptClass:S32", "Machine Id:S24"}, {"=Poll Id;EcrRptClass:P"});
        makeTable("Detail.DB", {"Poll Id:I", "Line:I", "Amount:$"}, {"=Poll Id;Line:P"});
    }
    // Counts through a Table opened for this call alone, so the answer does not rest on the state
    // of a cursor the test already holds.
    int64_t count(const char *table)
    {
        Table t;
        open(t, table);
        return t.RecordCount();
    }
    // Stores a poll: its index row and `lines` detail rows.
    void storePoll(Table &polls, Table &detail, int lines)
    {
        add(polls, {{"EcrRptClass", "tEcrRptSam650Plu"}, {"Machine Id", "M1"}});
        // After the insert the cursor stands on the new row, which is how the number just given
        // out is learned. The detail rows need it, so the poll has to be stored first.
        const int id = polls.FieldByName("Poll Id").AsInteger();
        for (int i = 1; i <= lines; ++i) add(detail, {{"Poll Id", id}, {"Line", i}, {"Amount", 1.25 * i}});
    }
};

TEST_F(TransactionTest, RollbackUndoesEveryTableOfTheTransaction)
{
    Database d{std::string(kDir)};
    Table polls, detail;
    open(polls, "AllPolls.DB");
    open(detail, "Detail.DB");
    storePoll(polls, detail, 2);

    d.StartTransaction();
    EXPECT_TRUE(d.InTransaction());
    // A second start is refused and leaves the first transaction running, as the writes and the
    // rollback below rely on it.
    EXPECT_EQ(engineCode([&] { d.StartTransaction(); }), err::kActiveTransaction);
    storePoll(polls, detail, 5);
    EXPECT_EQ(detail.RecordCount(), 7);   // the transaction sees its own rows
    d.Rollback();
    EXPECT_EQ(polls.RecordCount(), 1);
    EXPECT_EQ(detail.RecordCount(), 2);
    detail.Last();
    EXPECT_EQ(detail.FieldByName("Line").AsInteger(), 2);

    // A failing store is rolled back whole: the second poll's key clashes.
    d.StartTransaction();
    try {
        storePoll(polls, detail, 3);
        add(detail, {{"Poll Id", 1}, {"Line", 1}});
        d.Commit();
    } catch (const EDBEngineError &e) {
        EXPECT_EQ(e.ErrorCode(), err::kKeyViolation);
        // Drops the record that could not be posted before the transaction is undone.
        detail.Cancel();
        d.Rollback();
    }
    EXPECT_EQ(count("AllPolls.DB"), 1);
    EXPECT_EQ(count("Detail.DB"), 2);

    // The autoincrement counter goes back only with a rollback; the number of
    // a deleted poll is never given again.
    d.StartTransaction();
    storePoll(polls, detail, 1);
    d.Commit();
    polls.Last();
    // Two polls were stored and rolled back before this one, and it still gets number 2. Once it
    // is committed and deleted, the next poll gets 3.
    EXPECT_EQ(polls.FieldByName("Poll Id").AsInteger(), 2);
    polls.Delete();
    storePoll(polls, detail, 1);
    EXPECT_EQ(polls.FieldByName("Poll Id").AsInteger(), 3);
}

TEST_F(TransactionTest, ASavepointUndoesOnlyItsOwnWrites)
{
    Database d{std::string(kDir)};
    d.Open();
    Table polls, detail;
    open(polls, "AllPolls.DB");
    open(detail, "Detail.DB");
    // The constructor itself raises the error, since a savepoint needs a running transaction.
    EXPECT_EQ(engineCode([&] { Savepoint outside(d); }), err::kNoActiveTransaction);

    d.StartTransaction();
    {
        Savepoint step(d);
        storePoll(polls, detail, 2);
        // Release keeps the writes of the step. A Savepoint that leaves its scope without it
        // undoes them, as the next block does.
        step.Release();
    }
    {
        Savepoint step(d);
        storePoll(polls, detail, 3);
        // A clash in the step: its rows go, the first step's stay.
        EXPECT_EQ(engineCode([&] { add(detail, {{"Poll Id", 1}, {"Line", 1}}); }), err::kKeyViolation);
        detail.Cancel();
    }
    EXPECT_EQ(detail.RecordCount(), 2);   // the cursor sees the rows undone
    {
        Savepoint step(d);
        storePoll(polls, detail, 1);
        step.Release();
    }
    d.Commit();

    // The first and third steps were kept: two polls, with 2 + 1 detail rows. The three rows of
    // the middle step are gone.
    EXPECT_EQ(count("AllPolls.DB"), 2);
    EXPECT_EQ(count("Detail.DB"), 3);
    std::vector<int> lines;
    for (detail.First(); !detail.Eof(); detail.Next())
        lines.push_back(detail.FieldByName("Line").AsInteger());
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 1}));
}

TEST_F(TransactionTest, ACommitNeverWaitsForAnOpenGridCursor)
{
    Database d{std::string(kDir)};
    Table polls, detail, grid;
    open(polls, "AllPolls.DB");
    open(detail, "Detail.DB");
    d.StartTransaction();
    for (int p = 0; p < 20; ++p) storePoll(polls, detail, 10);
    d.Commit();
    open(grid, "Detail.DB");
    grid.SetRecNo(100);   // a window in the middle of the table
    const int64_t recNo = grid.RecNo();

    // Another connection of this process writes with no patience at all.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(host("Detail.DB").c_str(), &other), SQLITE_OK);
    // With no waiting time, a lock still held by the grid's cursor would show at once as
    // SQLITE_BUSY instead of being waited out.
    sqlite3_busy_timeout(other, 0);
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO Detail VALUES (999, 1, 2.5); COMMIT;", nullptr, nullptr, nullptr),
              SQLITE_OK) << sqlite3_errmsg(other);
    sqlite3_close(other);

    // And a transaction of this process commits while the grid is open.
    d.StartTransaction();
    storePoll(polls, detail, 1);
    d.Commit();
    // Both new rows have higher keys than row 100, so the refreshed grid keeps its row number. The
    // count is 20 * 10 rows, plus one from the other connection and one from the transaction.
    grid.Refresh();
    EXPECT_EQ(grid.RecNo(), recNo);
    EXPECT_EQ(grid.RecordCount(), 202);
    grid.Last();
    EXPECT_EQ(grid.FieldByName("Poll Id").AsInteger(), 999);
}

TEST_F(TransactionTest, ManyTablesOpenAtOnceAndTheTransactionLimit)
{
    std::vector<std::unique_ptr<Table>> tables;
    for (int i = 0; i < 14; ++i) {
        const std::string name = "T" + std::to_string(i) + ".DB";
        makeTable(name, {"Id:I"}, {"=Id:P"});
        tables.push_back(std::make_unique<Table>());
        open(*tables.back(), name);
    }
    // Goes round all the tables three times, not table by table, so each one is written again
    // after the 13 others were used.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 14; ++i) add(*tables[size_t(i)], {{"Id", round}});
    for (auto &t : tables) EXPECT_EQ(t->RecordCount(), 3);

    Database d{std::string(kDir)};
    d.StartTransaction();
    int code = 0;
    try {
        // Each insert brings one more table into the same transaction until the limit is passed;
        // the exception then ends the loop with some tables already written.
        for (auto &t : tables) add(*t, {{"Id", 100}});
    } catch (const EDBEngineError &e) {
        code = e.ErrorCode();
        // The handler does not know which table failed, so it cancels on all of them.
        for (auto &t : tables) t->Cancel();
    }
    d.Rollback();
    EXPECT_EQ(code, err::kTooManyTables);
    // The rows with Id 100 that did go in are undone too, leaving the three from the rounds above.
    for (auto &t : tables) EXPECT_EQ(t->RecordCount(), 3);
}

TEST_F(TransactionTest, QueriesJoinTablesByFileNameWithParameters)
{
    Table polls, detail;
    open(polls, "AllPolls.DB");
    open(detail, "Detail.DB");
    storePoll(polls, detail, 3);
    storePoll(polls, detail, 2);
    // Quotes, a semicolon and a comment mark would change the statement if the value were pasted
    // into it; as a parameter it has to match as plain text.
    const std::string tricky = "O'Brien\"; DROP TABLE x; --";
    add(polls, {{"EcrRptClass", tricky}, {"Machine Id", "M2"}});

    Query q;
    q.SetDatabaseName(kDir);
    // With lines from 2 up, poll 1 gives two rows (2.5 + 3.75) and poll 2 gives one (2.5). The
    // descending order puts poll 2 first. The table name in small letters still finds AllPolls.DB.
    q.SetSQL("select p.\"Poll Id\", p.\"Machine Id\", sum(d.\"Amount\") as Total, count(*) as Lines\n"
             "from \"allpolls.db\" p join \"Detail.DB\" d on d.\"Poll Id\" = p.\"Poll Id\"\n"
             "where p.\"EcrRptClass\" = :cls and d.\"Line\" >= :line group by p.\"Poll Id\" order by p.\"Poll Id\" desc");
    ASSERT_EQ(q.ParamCount(), 2);
    q.ParamByName("cls").SetAsString("tEcrRptSam650Plu");
    q.ParamByName("line").SetAsInteger(2);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("Poll Id").AsInteger(), 2);
    EXPECT_DOUBLE_EQ(q.FieldByName("Total").AsFloat(), 2.5);
    EXPECT_EQ(q.FieldByName("Machine Id").DataType(), ftString);
    // Undeclared result columns take the type of their first value.
    EXPECT_EQ(q.FieldByName("Total").DataType(), ftFloat);
    EXPECT_EQ(q.FieldByName("Lines").DataType(), ftLargeint);
    q.Next();
    EXPECT_EQ(q.FieldByName("Lines").AsInteger(), 2);
    // The rows of this query are read-only, so Edit raises.
    EXPECT_THROW(q.Edit(), EDatabaseError);
    q.Close();

    q.SetSQL("select \"Poll Id\" from \"AllPolls.DB\" where \"EcrRptClass\" = ?");
    q.Params(0).SetAsString(tricky);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
    q.Close();
    EXPECT_EQ(count("Detail.DB"), 5);

    Query change;
    change.SetDatabaseName(kDir);
    change.SetSQL("update \"Detail.DB\" set \"Amount\" = \"Amount\" * 2 where \"Poll Id\" = ?");
    change.Params(0).SetAsInteger(1);
    // ExecSQL returns the number of rows changed, the three lines of poll 1. The detail table,
    // open all along, then shows 1.25 doubled.
    EXPECT_EQ(change.ExecSQL(), 3);
    detail.First();
    EXPECT_DOUBLE_EQ(detail.FieldByName("Amount").AsFloat(), 2.5);
    // A text with two statements is refused as a whole; the final count of 5 shows that the delete
    // did not run.
    change.SetSQL("select 1; delete from \"Detail.DB\"");
    EXPECT_EQ(engineCode([&] { change.ExecSQL(); }), err::kQueryError);
    change.SetSQL("select * from \"Missing.DB\"");
    EXPECT_EQ(engineCode([&] { change.ExecSQL(); }), err::kNoSuchTable);
    EXPECT_EQ(count("Detail.DB"), 5);
}

} // namespace
