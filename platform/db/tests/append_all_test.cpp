#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/tests/db_fixture.h"

using namespace db;

namespace {

const std::initializer_list<const char *> kPluFields = {"Id:+",   "Number:I", "Desc:S20", "Price:$", "Weight:N", "Qty:H",
                                                        "Active:L", "Sold:@", "Day:D",    "At:T",    "Note:M",   "Pic:B"};
const std::initializer_list<const char *> kPluIndexes = {"=Id:P", "ByNumber=Number:UD"};

// Every row of a table file as SQLite holds it: the rowid, then each
// column's storage class and quoted value, in rowid order.
std::vector<std::string> storedRows(const std::string &File, const std::string &Table)
{
    sqlite3 *raw = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(File.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return rows;
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(raw, ("SELECT rowid, * FROM \"" + Table + "\" ORDER BY rowid").c_str(), -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            sqlite3_value *v = sqlite3_column_value(s, c);
            row += std::to_string(sqlite3_value_type(v)) + ":";
            const unsigned char *text = sqlite3_value_text(v);
            row += text ? reinterpret_cast<const char *>(text) : "NULL";
            row += "|";
        }
        rows.push_back(row);
    }
    sqlite3_finalize(s);
    sqlite3_close(raw);
    return rows;
}

// What appending and posting each row does: every field but the autoincrement one set by name.
void copyRowByRow(Table &From, Table &To)
{
    for (From.First(); !From.Eof(); From.Next()) {
        To.Append();
        for (int i = 0; i < From.FieldCount(); ++i)
            if (From.Fields(i).DataType() != ftAutoInc)
                To.FieldByName(From.Fields(i).FieldName()).SetValue(From.Fields(i).AsValue());
        To.Post();
    }
}

class AppendAllTest : public DbTest {
protected:
    // Source rows with gaps in their autoincrement values, blanks and every field type.
    void fillSource(Table &Source)
    {
        add(Source, {{"Number", 5}, {"Desc", "Caf\xE9"}, {"Price", 19.99}, {"Weight", 0.5}, {"Qty", 3},
                     {"Active", true}, {"Note", "long text"}});
        add(Source, {{"Number", 9}, {"Desc", "gone"}});
        add(Source, {{"Number", 7}, {"Price", 0.0}, {"Active", false}});
        add(Source, {{"Number", 1}, {"Desc", ""}, {"Qty", -2}});
        ASSERT_TRUE(Source.Locate("Number", {9}));
        Source.Delete();
        Source.Last();
        Source.Edit();
        Source.FieldByName("Sold").SetAsDateTime(plat::EncodeDateTime({2024, 2, 29}, {13, 5, 7, 250}));
        Source.FieldByName("Day").SetAsDateTime(plat::EncodeDate(2001, 3, 1));
        Source.FieldByName("At").SetAsDateTime(plat::EncodeTime(23, 59, 58, 0));
        Source.FieldByName("Pic").SetAsBytes(std::string("\0\1\2", 3));
        Source.Post();
    }
};

// The one-pass copy stores what a row-by-row copy stores, byte for byte and
// type for type, in the source's order, with the autoincrement values the
// engine gives; here from a table of another folder in a transaction not
// yet committed, as a staged receive is.
TEST_F(AppendAllTest, StoresWhatARowByRowCopyStores)
{
    const std::string staging = "C:\\Staging";
    plat::ForceDirectories(staging, 0700);
    makeTable("Src", kPluFields, kPluIndexes);
    makeTable("Plu", kPluFields, kPluIndexes);
    makeTable("Byrow", kPluFields, kPluIndexes);
    std::filesystem::rename(host("Src.DB"), plat::hostPath(staging + "\\Src.DB"));
    Database folder;
    folder.Params().push_back("PATH=" + staging);
    folder.Open();
    folder.StartTransaction();
    Table source;
    source.SetDatabaseName(staging);
    source.SetTableName("Src");
    source.SetIndexName("ByNumber");
    source.Open();
    fillSource(source);
    Table bulk, byRow;
    open(bulk, "Plu");
    open(byRow, "Byrow");
    ASSERT_TRUE(bulk.AppendAllRows(source));
    copyRowByRow(source, byRow);
    EXPECT_EQ(bulk.RecordCount(), 3);
    EXPECT_EQ(column(bulk, "Number"), (std::vector<std::string>{"7", "5", "1"}));
    bulk.Close();
    byRow.Close();
    source.Close();
    folder.Rollback();
    const std::vector<std::string> stored = storedRows(host("Plu.DB"), "Plu");
    ASSERT_EQ(stored.size(), 3u);
    // Rowid and autoincrement field from 1 in the source's order (Number descending).
    EXPECT_EQ(stored[0].substr(0, 14), "1:1|1:1|1:7|5:");
    EXPECT_EQ(stored, storedRows(host("Byrow.DB"), "Byrow"));
}

// Where a row-by-row copy would do more than store the rows, or the tables
// differ, the one-pass copy declines and writes nothing.
TEST_F(AppendAllTest, DeclinesWhereRowsNeedMore)
{
    struct Case {
        const char *name;
        std::initializer_list<const char *> targetFields;
        std::initializer_list<const char *> targetIndexes;
        std::function<void(Table &source, Table &target)> prepare;
    };
    const Case cases[] = {
        {"target not empty", kPluFields, kPluIndexes, [&](Table &, Table &t) { add(t, {{"Number", 99}}); }},
        {"another field", {"Id:+", "Number:I"}, {"=Id:P"}, {}},
        {"another index", kPluFields, {"=Id:P", "ByNumber=Number:U"}, {}},
        {"target ranged", kPluFields, kPluIndexes, [](Table &, Table &t) { t.SetIndexName("ByNumber"); t.SetRange({3}, {1}); }},
        {"source filtered", kPluFields, kPluIndexes,
         [](Table &s, Table &) { s.SetFilter("\"Number\" > ?", {4}); s.SetFiltered(true); }},
        {"before post", kPluFields, kPluIndexes, [](Table &, Table &t) { t.BeforePost = [](DataSet &) {}; }},
        {"new record", kPluFields, kPluIndexes, [](Table &, Table &t) { t.OnNewRecord = [](DataSet &) {}; }},
        {"field change", kPluFields, kPluIndexes,
         [](Table &, Table &t) { t.FieldByName("Price").OnChange = [](Field &) {}; }},
        {"target in insert", kPluFields, kPluIndexes, [](Table &, Table &t) { t.Append(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeTable("Src", kPluFields, kPluIndexes);
        makeTable("Dst", c.targetFields, c.targetIndexes);
        Table source, target;
        open(source, "Src");
        fillSource(source);
        open(target, "Dst");
        if (c.prepare)
            c.prepare(source, target);
        const std::vector<std::string> before = storedRows(host("Dst.DB"), "Dst");
        EXPECT_FALSE(target.AppendAllRows(source));
        EXPECT_EQ(storedRows(host("Dst.DB"), "Dst"), before);
        target.Cancel();
        target.Close();
        source.Close();
    }
    Table same;
    makeTable("Src", kPluFields, kPluIndexes);
    open(same, "Src");
    fillSource(same);
    EXPECT_FALSE(same.AppendAllRows(same));
}

} // namespace
