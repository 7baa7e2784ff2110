/*
 * Runs the table component against real SQLite files: tables are made from short field and index
 * specs, rows are written through the record calls, and the results are checked both in the file
 * and through the component. The first test crosses that border both ways, reading the file with
 * plain SQLite, adding a row there and opening the table again. The others settle how a blank
 * differs from zero, what opening a missing table raises, and how the cursor's position, its end
 * flags and its row numbers move together.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sstream>
#include <sys/stat.h>

#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table_files.h"
#include "platform/db/tests/db_fixture.h"

using namespace db;

using Names = std::vector<std::string>;

TEST_F(DbTest, CreatesOneOwnerOnlySqliteFilePerTableWithTypedColumns)
{
    // A field spec is name:type, with a size after S; an index spec is name=fields:options. The
    // nameless P index comes back as primary and unique, and the C index as case-insensitive,
    // which the IndexDefs checks at the end confirm.
    makeTable("Plu", {"Number:I", "Desc:S20", "Price:$", "Weight:N", "Qty:H", "Active:L", "Sold:@", "Day:D",
                      "At:T", "Note:M", "Pic:B"},
              {"=Number:P", "Desc=Desc:C"});
    const std::string file = host("Plu.DB");
    struct stat st{};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // st_mode also holds the file type, so the mask keeps just the permission bits; 0600 is read
    // and write for the owner and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    Table t;
    open(t, "plu");   // found without regard to case
    t.Append();
    t.FieldByName("number").SetAsInteger(7);
    t.FieldByName("Desc").SetAsString("Caf\xE9 \x80");
    t.FieldByName("Price").SetAsFloat(19.99);
    t.FieldByName("Active").SetAsBoolean(true);
    t.FieldByName("Sold").SetAsDateTime(plat::EncodeDateTime({2024, 2, 29}, {13, 5, 7, 250}));
    t.FieldByName("Day").SetAsDateTime(plat::EncodeDate(2001, 3, 1));
    t.FieldByName("At").SetAsDateTime(plat::EncodeTime(23, 59, 58, 0));
    t.FieldByName("Pic").SetAsBytes(std::string("\0\1\2", 3));
    t.Post();
    t.Close();

    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *s = nullptr;
    // Leaves out SQLite's internal tables, so the comparison below fails if the file holds a
    // second table of ours.
    sqlite3_prepare_v2(raw, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'", -1, &s, nullptr);
    Names tables;
    while (sqlite3_step(s) == SQLITE_ROW) tables.push_back(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    EXPECT_EQ(tables, Names{"Plu"});
    // typeof gives the storage class of the value itself, not the declared column type. Weight was
    // not set before Post and has to arrive as NULL, not 0.
    sqlite3_prepare_v2(raw, "SELECT typeof(Number), Desc, typeof(Price), Price, Weight IS NULL, Active, Sold, Day, At, typeof(Pic) FROM Plu", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // Reads whatever row s stands on when called, so it must run before the finalize. It suits
    // only columns that hold a value: a NULL would hand std::string a null pointer.
    auto text = [&](int c) { return std::string(reinterpret_cast<const char *>(sqlite3_column_text(s, c))); };
    EXPECT_EQ(text(0), "integer");
    // The component works in 8-bit text and the file in UTF-8: byte E9 becomes C3 A9, and 80, the
    // euro sign in code page 1252, becomes E2 82 AC.
    EXPECT_EQ(text(1), "Caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(text(2), "real");
    EXPECT_DOUBLE_EQ(sqlite3_column_double(s, 3), 19.99);
    EXPECT_EQ(sqlite3_column_int(s, 4), 1);
    EXPECT_EQ(sqlite3_column_int(s, 5), 1);
    EXPECT_EQ(text(6), "2024-02-29 13:05:07.250");
    EXPECT_EQ(text(7), "2001-03-01");
    EXPECT_EQ(text(8), "23:59:58.000");
    EXPECT_EQ(text(9), "blob");
    // sqlite3_close refuses with SQLITE_BUSY while a statement is open, so this has to precede the
    // asserted close.
    sqlite3_finalize(s);
    // A row written by another SQLite client reads like the engine's own.
    ASSERT_EQ(sqlite3_close(raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "INSERT INTO Plu (Number, Desc, Price, Active, Sold) VALUES (3, 'abc', 1.5, 0, '2020-01-02 03:04:05.000')", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    open(t, "PLU.db");
    EXPECT_EQ(t.RecordCount(), 2);
    // Rows come in primary key order, so the row added last, Number 3, stands before Number 7.
    t.First();
    EXPECT_EQ(t.FieldByName("Number").AsInteger(), 3);
    EXPECT_EQ(t.FieldByName("Sold").AsDateTime(), plat::EncodeDateTime({2020, 1, 2}, {3, 4, 5, 0}));
    EXPECT_FALSE(t.FieldByName("Active").AsBoolean());
    t.Next();
    EXPECT_EQ(t.FieldByName("Desc").AsString(), "Caf\xE9 \x80");
    EXPECT_EQ(t.FieldByName("Price").AsString(), "19.99");
    EXPECT_EQ(t.FieldByName("Price").DisplayText(), "$19.99");
    // The text form drops the milliseconds, although the file keeps them as .250.
    EXPECT_EQ(t.FieldByName("Sold").AsString(), "2/29/2024 1:05:07 PM");
    EXPECT_EQ(t.FieldByName("Day").AsString(), "3/1/2001");
    // The length is given because the first byte is NUL; without it the expected string would be
    // empty.
    EXPECT_EQ(t.FieldByName("Pic").AsBytes(), std::string("\0\1\2", 3));
    std::ostringstream saved;
    t.FieldByName("Pic").SaveToStream(saved);
    EXPECT_EQ(saved.str(), std::string("\0\1\2", 3));
    EXPECT_EQ(t.FieldByName("Pic").BlobSize(), 3);
    EXPECT_EQ(t.FieldByName("Pic").DisplayText(), "(BLOB)");
    t.Edit();
    std::istringstream memo("line 1\r\nline 2");
    t.FieldByName("Note").LoadFromStream(memo);
    t.Post();
    EXPECT_EQ(t.FieldByName("Note").AsString(), "line 1\r\nline 2");
    EXPECT_EQ(t.FieldDefs().Find("Desc")->Size, 20);
    EXPECT_EQ(t.FieldDefs().Find("Price")->DataType, ftCurrency);
    EXPECT_EQ(t.IndexDefs().Count(), 2);
    EXPECT_EQ(t.IndexDefs()[0].Options, IndexOptions(ixPrimary | ixUnique));
    EXPECT_EQ(t.IndexDefs()[1].Name, "Desc");
    EXPECT_EQ(t.IndexDefs()[1].Options, IndexOptions(ixCaseInsensitive));
}

TEST_F(DbTest, BlankIsNeitherZeroNorEmpty)
{
    makeTable("T", {"Id:I", "Count:I", "Name:S10", "When:@"}, {"=Id:P"});
    Table t;
    open(t, "T");
    add(t, {{"Id", 1}, {"Count", 0}});
    // Count is left out here, while the row before stores a real 0. Both read as 0 through
    // AsInteger, so only IsNull and the empty AsString tell them apart.
    add(t, {{"Id", 2}});
    t.First();
    EXPECT_FALSE(t.FieldByName("Count").IsNull());
    EXPECT_EQ(t.FieldByName("Count").AsInteger(), 0);
    EXPECT_TRUE(t.FieldByName("Name").IsNull());
    EXPECT_TRUE(t.FieldByName("When").IsNull());
    EXPECT_EQ(t.FieldByName("When").AsDateTime(), 0);
    t.Next();
    EXPECT_TRUE(t.FieldByName("Count").IsNull());
    EXPECT_EQ(t.FieldByName("Count").AsInteger(), 0);
    EXPECT_EQ(t.FieldByName("Count").AsString(), "");
    t.Edit();
    // An empty text put into an integer field means blank: it neither raises a conversion error
    // nor stores 0.
    t.FieldByName("Count").SetAsString("");
    t.FieldByName("Name").SetAsString("x");
    t.Post();
    EXPECT_TRUE(t.FieldByName("Count").IsNull());
    t.Edit();
    t.FieldByName("Name").Clear();
    t.Post();
    EXPECT_TRUE(t.FieldByName("Name").IsNull());
}

TEST_F(DbTest, MissingTableRaisesTheEngineErrorForMissingTables)
{
    Table t;
    t.SetDatabaseName(kDir);
    t.SetTableName("Nothing");
    try {
        t.Open();
        // Reached only if Open raises nothing; FAIL records the failure and returns from the test.
        FAIL();
    } catch (const EDBEngineError &e) {
        EXPECT_EQ(e.ErrorCode(), err::kNoSuchTable);
        EXPECT_EQ(e.Errors().back().code, 9988);
    }
    EXPECT_FALSE(t.Active());
}

TEST_F(DbTest, NavigationBofEofAndRecNo)
{
    makeTable("T", {"Id:I"}, {"=Id:P"});
    Table t;
    open(t, "T");
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.Bof() && t.Eof());
    EXPECT_EQ(t.RecNo(), 0);
    // Row n holds Id n * 10, so each later check can turn a row number into the expected key.
    for (int i = 1; i <= 100; ++i) add(t, {{"Id", i * 10}});
    t.First();
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), 1);
    int seen = 0;
    // Eof turns true only when Next finds no further row, not on arrival at row 100. That is why
    // 100 rows are counted and the cursor still shows Id 1000 afterwards.
    while (!t.Eof()) {
        ++seen;
        EXPECT_EQ(t.RecNo(), seen);
        t.Next();
    }
    EXPECT_EQ(seen, 100);
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 1000);
    t.Last();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), 100);
    for (int i = 100; !t.Bof(); --i) {
        EXPECT_EQ(t.FieldByName("Id").AsInteger(), i * 10);
        t.Prior();
    }
    t.SetRecNo(57);
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 570);
    EXPECT_EQ(t.MoveBy(5), 5);
    EXPECT_EQ(t.RecNo(), 62);
    // MoveBy returns the signed number of rows really moved: from row 62 a move of -100 stops at
    // row 1, which is -61.
    EXPECT_EQ(t.MoveBy(-100), -61);
    EXPECT_TRUE(t.Bof());
    EXPECT_TRUE(t.FindKey({330}));
    EXPECT_EQ(t.RecNo(), 33);
    EXPECT_EQ(t.RecordCount(), 100);

    std::vector<int> read;
    // Only rows 98, 99 and 100 remain, so 3 of the 10 asked for are read. Inside the callback the
    // fields show the row being read, and the cursor's own position comes back afterwards.
    EXPECT_EQ(t.ReadRows(98, 10, [&](int64_t) { read.push_back(t.FieldByName("Id").AsInteger()); }), 3);
    EXPECT_EQ(read, (std::vector<int>{980, 990, 1000}));
    EXPECT_EQ(t.RecNo(), 33);   // untouched
    EXPECT_EQ(t.ReadRows(101, 1, [](int64_t) {}), 0);
}
