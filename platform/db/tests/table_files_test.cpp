#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/cp1252.h"
#include "platform/core/datetime.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table_files.h"
#include "platform/db/tests/db_fixture.h"
#include "testsupport/file_state.h"

using namespace db;

namespace {

class TableFilesTest : public DbTest {
protected:
    // Gives the form of path the engine's functions take; host() is its counterpart for
    // std::filesystem and stat().
    std::string path(const std::string &file) const { return std::string(kDir) + "\\" + file; }

    // The starting layout for the restructuring test: two names with a space, to be renamed later,
    // and a text field Code whose values are digits, so that it can become an integer.
    TableDef logDef()
    {
        TableDef def;
        def.Fields.Add("ID", ftAutoInc);
        def.Fields.Add("StartTime", ftDateTime);
        def.Fields.Add("Comm Type", ftString, 30);
        def.Fields.Add("Store Number", ftInteger);
        def.Fields.Add("Code", ftString, 10);
        def.Indexes.Add("", "ID", ixPrimary | ixUnique);
        return def;
    }
};

// Takes one table through the three outcomes of CheckTableStructure: no file gives Created, a
// matching file Unchanged, a differing one Restructured with its rows carried over.
TEST_F(TableFilesTest, StructureCheckCreatesKeepsAndRestructuresKeepingRows)
{
    const std::string file = path("CommLog.DB");
    EXPECT_EQ(CheckTableStructure(file, logDef()), StructureOutcome::Created);
    EXPECT_EQ(CheckTableStructure(file, logDef()), StructureOutcome::Unchanged);
    {
        Table t;
        open(t, "CommLog");
        // The rows get IDs 1 to 3, store numbers 10, 20 and 30, and codes "101" to "103".
        for (int i = 1; i <= 3; ++i)
            add(t, {{"StartTime", Value::DateTime(plat::EncodeDate(2024, 1, i))}, {"Comm Type", "Poll"},
                    {"Store Number", 10 * i}, {"Code", std::to_string(100 + i)}});
        t.Last();
        t.Delete();   // the counter must not give 3 again
    }
    // Renamed fields ("new;old"), an added field, a type change, a dropped field, a new index.
    TableDef def;
    def.Fields.Add("ID", ftAutoInc);
    def.Fields.Add("StartTime", ftDateTime);
    FieldDef &type = def.Fields.Add("CommType", ftString, 30);
    // OldName says which stored field supplies the values. The reads of "Poll" and 10 further down
    // depend on it, as no stored field has the new name.
    type.OldName = "Comm Type";
    FieldDef &store = def.Fields.Add("StoreNumber", ftInteger);
    store.OldName = "Store Number";
    def.Fields.Add("Code", ftInteger);
    def.Fields.Add("LogEntry", ftMemo);
    def.Indexes.Add("", "ID", ixPrimary | ixUnique);
    def.Indexes.Add("ByType", "CommType", ixCaseInsensitive);
    EXPECT_EQ(CheckTableStructure(file, def), StructureOutcome::Restructured);
    // The definition still carries its OldName entries, yet the renamed table counts as matching.
    // A program can therefore pass the same definition at each start without another restructure.
    EXPECT_EQ(CheckTableStructure(file, def), StructureOutcome::Unchanged);

    Table t;
    open(t, "CommLog");
    EXPECT_EQ(t.GetFieldNames(), (std::vector<std::string>{"ID", "StartTime", "CommType", "StoreNumber", "Code", "LogEntry"}));
    EXPECT_EQ(t.RecordCount(), 2);
    t.First();
    EXPECT_EQ(t.FieldByName("CommType").AsString(), "Poll");
    EXPECT_EQ(t.FieldByName("StoreNumber").AsInteger(), 10);
    // The text "101" of the first row has become the number 101.
    EXPECT_EQ(t.FieldByName("Code").AsInteger(), 101);
    EXPECT_EQ(t.FieldByName("StartTime").AsDateTime(), plat::EncodeDate(2024, 1, 1));
    EXPECT_TRUE(t.FieldByName("LogEntry").IsNull());
    add(t, {{"CommType", "x"}});
    // IDs 1 to 3 were handed out and 3 was deleted. A counter rebuilt from the highest remaining
    // row would give 3; the kept one gives 4.
    EXPECT_EQ(t.FieldByName("ID").AsInteger(), 4);
    EXPECT_EQ(t.IndexDefs().Count(), 2);
    // The mode is read from the host file: after the restructure only the owner may read or write
    // it.
    struct stat st{};
    ASSERT_EQ(::stat(host("CommLog.DB").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Makes a restructure fail for its rows, for its definition and for an open table, and checks that
// the stored table keeps its structure and rows.
TEST_F(TableFilesTest, AFailedRestructureLeavesTheTableAsItWas)
{
    const std::string file = path("T.DB");
    TableDef def;
    def.Fields.Add("Id", ftInteger);
    def.Fields.Add("Name", ftString, 10);
    def.Indexes.Add("", "Id", ixPrimary);
    CreateTableFile(file, def);
    {
        Table t;
        open(t, "T");
        add(t, {{"Id", 1}, {"Name", "abc"}});
        add(t, {{"Id", 2}, {"Name", "abc"}});
    }
    // A unique index the rows do not satisfy.
    TableDef bad = def;
    // Both rows hold "abc" in Name, so this index can only fail once the existing rows are checked
    // against it.
    bad.Indexes.Add("Unique", "Name", ixUnique);
    EXPECT_EQ(engineCode([&] { CheckTableStructure(file, bad); }), err::kKeyViolation);
    TableDef unknown = def;
    unknown.Fields.Add("Odd", ftUnknown);
    EXPECT_EQ(engineCode([&] { CheckTableStructure(file, unknown); }), err::kInvalidFieldType);
    // Reads the structure back from the file, so neither the extra index nor the field Odd can
    // have been stored.
    const TableDef now = ReadTableDef(file);
    EXPECT_EQ(now.Fields.Count(), 2);
    EXPECT_EQ(now.Indexes.Count(), 1);
    Table t;
    open(t, "T");
    EXPECT_EQ(t.RecordCount(), 2);
    // An open table is not restructured.
    TableDef more = def;
    more.Fields.Add("More", ftInteger);
    EXPECT_EQ(engineCode([&] { CheckTableStructure(file, more); }), err::kTableBusy);
    t.Close();
    // The same definition goes through once the data set is closed, so the open table was the only
    // obstacle.
    EXPECT_EQ(CheckTableStructure(file, more), StructureOutcome::Restructured);
}

TEST_F(TableFilesTest, CopyRenameDeleteAndEmpty)
{
    makeTable("Src.DB", {"Id:+", "Name:S10"}, {"=Id:P", "Name=Name:C"});
    Table t;
    open(t, "Src.DB");
    for (const char *n : {"a", "b", "c"}) add(t, {{"Name", n}});
    // A copy of a table in use is a consistent table with its indexes.
    plat::ForceDirectories(std::string(kDir) + "\\Backup", 0700);
    CopyTableFile(path("Src.DB"), path("Backup\\Src.DB"));
    CopyTableFile(path("Src.DB"), path("Copy.DB"));
    Table copy;
    // Opening by the secondary index works only if the copy brought that index along.
    open(copy, "Copy.DB", "Name");
    EXPECT_EQ(copy.RecordCount(), 3);
    EXPECT_EQ(column(copy, "Name"), (std::vector<std::string>{"a", "b", "c"}));
    add(copy, {{"Name", "d"}});
    // The copy carries the counter too: after IDs 1 to 3 the next is 4.
    EXPECT_EQ(copy.FieldByName("Id").AsInteger(), 4);
    copy.Close();

    EXPECT_EQ(engineCode([&] { DeleteTableFile(path("Src.DB")); }), err::kTableBusy);   // open here
    t.Close();
    Table renamed;
    renamed.SetDatabaseName(kDir);
    renamed.SetTableName("Copy");
    // Renaming does not replace an existing table. The refused call leaves Copy.DB usable, as the
    // next rename shows.
    EXPECT_EQ(engineCode([&] { renamed.RenameTable("Src"); }), err::kTableExists);
    renamed.RenameTable("Moved");
    EXPECT_FALSE(TableFileExists(path("Copy.DB")));
    open(renamed, "Moved");
    EXPECT_EQ(renamed.RecordCount(), 4);
    renamed.EmptyTable();
    EXPECT_TRUE(renamed.IsEmpty());
    renamed.Close();
    DeleteTableFile(path("Src.DB"));
    EXPECT_FALSE(TableFileExists(path("Src.DB")));
    EXPECT_EQ(engineCode([&] { open(t, "Src.DB"); }), err::kNoSuchTable);
    Database d{std::string(kDir)};
    // Src.DB is deleted and Copy.DB renamed by now; the copy in the Backup subfolder is not
    // counted.
    EXPECT_EQ(d.GetTableNames().size(), 1u);   // Moved.DB
}

namespace fs = std::filesystem;

// Writes a file of the bytes, readable by everybody (mode 0644).
void writeOpenFile(const std::string &host, const std::string &bytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes are written before
    // the mode is set.
    std::ofstream(host, std::ios::binary) << bytes;
    fs::permissions(host, fs::perms(0644));
}

// An SQLite database begins with a fixed header text, which a run of 'x' lacks, so the engine
// cannot take this for a table.
const std::string kNotATable(4096, 'x');

// A damaged table file and its journal are moved aside as they are, each
// made its owner's alone through the file itself.
TEST_F(TableFilesTest, ADamagedTableIsKeptAsideWithItsJournalOwnerOnly)
{
    writeOpenFile(host("T.DB"), kNotATable);
    writeOpenFile(host("T.DB-journal"), "journal");
    const std::vector<std::string> kept = KeepDamagedTableFile(path("T.DB"));
    ASSERT_EQ(kept.size(), 2u);
    // The journal keeps the table's new name plus "-journal", so the two still belong together by
    // name.
    EXPECT_EQ(kept[1], kept[0] + "-journal");
    const std::map<std::string, std::string> bytes{{kept[0], kNotATable}, {kept[1], "journal"}};
    for (const auto &[file, held] : bytes) {
        std::ifstream in(plat::hostPath(file), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), held) << file;
        EXPECT_EQ(fs::status(plat::hostPath(file)).permissions(), fs::perms(0600)) << file;
    }
    // symlink_status looks at the name itself without following it, so even a link to nothing
    // would count as still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(host("T.DB"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(host("T.DB-journal"))));
}

// Anything but a regular file at a table's name, or at its journal's, is
// never kept aside: kNotAFile names it, and nothing there or where a link
// leads moves or changes (no name, mode or byte). A table file never takes
// the name of one that is no link to a regular file (made, copied or
// renamed there), and opening one, a FIFO too, never waits: kNotAFile. Nor
// is a table whose journal's name holds anything but a regular file opened.
TEST_F(TableFilesTest, NothingButARegularFileIsKeptAsideOrReplaced)
{
    const std::string elsewhere = root_.host("Elsewhere");
    makeTable("Sound.DB", {"Id:I"}, {"=Id:P"});
    fs::create_directory(elsewhere);
    // The table is made in the data folder and then moved out of it, which gives the links a sound
    // table to lead to.
    fs::rename(host("Sound.DB"), elsewhere + "/Sound.DB");
    writeOpenFile(elsewhere + "/notes.txt", "Till 2: the drawer sticks.");
    fs::create_directory(elsewhere + "/folder");
    writeOpenFile(elsewhere + "/folder/kept.txt", "kept");
    makeTable("Src.DB", {"Id:I"}, {"=Id:P"});

    struct Case {
        const char *what;
        std::function<void(const std::string &name)> make;
        bool aTableFile;   // a link to a regular file: a table file to use or replace
    };
    // The inner lambda copies the target, because it is stored in a Case and called after the
    // argument has gone.
    const auto link = [&](const std::string &to) { return [to](const std::string &name) { fs::create_symlink(to, name); }; };
    const Case names[] = {
        {"a link to a file that is no table", link(elsewhere + "/notes.txt"), true},
        {"a link to a sound table", link(elsewhere + "/Sound.DB"), true},
        {"a link to a folder", link(elsewhere + "/folder"), false},
        {"a link to nothing", link(elsewhere + "/gone"), false},
        {"a FIFO", [](const std::string &name) { ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0); }, false},
        {"a folder", [](const std::string &name) { fs::create_directory(name); }, false},
    };
    // Each of the six cases runs twice, once at the table's own name and once at the journal's
    // name beside a damaged table.
    for (const bool atJournal : {false, true}) {
        for (const Case &c : names) {
            SCOPED_TRACE(std::string(c.what) + (atJournal ? " as the journal of a damaged table" : " as the table"));
            const std::string culprit = host("T.DB") + (atJournal ? "-journal" : "");
            if (atJournal)
                writeOpenFile(host("T.DB"), kNotATable);
            c.make(culprit);
            // Both folders are recorded after the culprit is in place, so any difference at the
            // end of the round comes from the calls under test.
            const auto before = testsupport::FileState(host("")), beforeElsewhere = testsupport::FileState(elsewhere);
            // Caught by hand instead of through engineCode, since the message must be checked
            // along with the code.
            try {
                KeepDamagedTableFile(path("T.DB"));
                ADD_FAILURE() << "kept aside";
            } catch (const EDBEngineError &e) {
                EXPECT_EQ(e.ErrorCode(), err::kNotAFile);
                // The culprit is a UTF-8 host path while the message is 8-bit text, so the path is
                // converted before the search.
                EXPECT_NE(e.Message().find(plat::eightBitText(culprit) + " is a"), std::string::npos) << e.Message();
            }
            // SQLite would wait on a FIFO as a journal, and write through a link.
            if (atJournal) {
                EXPECT_EQ(engineCode([&] { ReadTableDef(path("T.DB")); }), err::kNotAFile);
            } else {
                EXPECT_EQ(TableFileExists(path("T.DB")), c.aTableFile);
                // A link to a regular file is a valid table name, so the refusals below apply only
                // to the other four cases.
                if (!c.aTableFile) {
                    EXPECT_EQ(engineCode([&] { ReadTableDef(path("T.DB")); }), err::kNotAFile);
                    Table t;
                    EXPECT_EQ(engineCode([&] { open(t, "T.DB"); }), err::kNotAFile);
                    TableDef def;
                    def.Fields.Add("Id", ftInteger);
                    EXPECT_EQ(engineCode([&] { CreateTableFile(path("T.DB"), def); }), err::kNotAFile);
                    EXPECT_EQ(engineCode([&] { CheckTableStructure(path("T.DB"), def); }), err::kNotAFile);
                    EXPECT_EQ(engineCode([&] { CopyTableFile(path("Src.DB"), path("T.DB")); }), err::kNotAFile);
                    EXPECT_EQ(engineCode([&] { RenameTableFile(path("Src.DB"), path("T.DB")); }), err::kNotAFile);
                }
            }
            EXPECT_EQ(testsupport::FileState(host("")), before);
            EXPECT_EQ(testsupport::FileState(elsewhere), beforeElsewhere);
            // remove_all deletes a link itself and not what it leads to, so Elsewhere stays intact
            // for the next round.
            fs::remove_all(culprit);
            // Clears the damaged table of a journal round. In the other rounds the name is already
            // gone, which remove reports without throwing.
            fs::remove(host("T.DB"));
        }
    }
    // A link to a sound table is the table.
    fs::create_symlink(elsewhere + "/Sound.DB", host("T.DB"));
    EXPECT_EQ(ReadTableDef(path("T.DB")).Fields.Count(), 1);
}

// Whether the file's bytes hold the text.
bool fileHolds(const std::string &HostFile, const std::string &Text)
{
    // Reading raw bytes also finds rows in freed pages, which no query would return.
    std::ifstream in(HostFile, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return bytes.find(Text) != std::string::npos;
}

// What the engine does with a deleted row's bytes when nobody says.
bool engineWipesDeletedRows()
{
    sqlite3 *conn = nullptr;
    sqlite3_stmt *stmt = nullptr;
    // The default depends on how the SQLite library was built, so a fresh in-memory connection is
    // asked; no table's connection has changed its setting.
    sqlite3_open(":memory:", &conn);
    sqlite3_prepare_v2(conn, "PRAGMA secure_delete", -1, &stmt, nullptr);
    sqlite3_step(stmt);
    const bool wipes = sqlite3_column_int(stmt, 0) != 0;
    sqlite3_finalize(stmt);
    sqlite3_close(conn);
    return wipes;
}

// Looks for marker texts in the file after rows are deleted. FreedRows::Left must leave them
// there, while a plain delete must follow the library's default.
TEST_F(TableFilesTest, EmptyingLeavesTheRowsBytesOnlyWhenAskedAndThenDeletesAsBefore)
{
    // Rows over many pages, so that emptying frees whole pages.
    const auto fill = [&](Table &t, const std::string &Mark) {
        for (int i = 0; i < 60; ++i)
            add(t, {{"Name", Mark + std::to_string(i) + std::string(180, '.')}});
    };
    makeTable("Rows.DB", {"Id:+", "Name:S200"}, {"=Id:P"});
    Table t;
    open(t, "Rows.DB");

    fill(t, "LEFT-MARK");
    t.EmptyTable(FreedRows::Left);
    EXPECT_TRUE(t.IsEmpty());
    // "LEFT-MARK1" begins the texts of row 1 and of rows 10 to 19, so one surviving copy among
    // eleven is enough.
    EXPECT_TRUE(fileHolds(host("Rows.DB"), "LEFT-MARK1")) << "pages freed as they were";

    // The connection's own setting is back: the next deletes do as ever.
    const bool wipes = engineWipesDeletedRows();
    fill(t, "WIPED-MARK");
    t.EmptyTable();
    EXPECT_TRUE(t.IsEmpty());
    // No fixed result is expected: the text must be gone exactly when the library wipes by
    // default. A setting left over from the call with FreedRows::Left would show here.
    EXPECT_EQ(fileHolds(host("Rows.DB"), "WIPED-MARK1"), !wipes);
    add(t, {{"Name", "ONE-ROW-MARK"}});
    t.First();
    // Deleting a single row takes another route than emptying, so it is checked against the
    // default too.
    t.Delete();
    EXPECT_EQ(fileHolds(host("Rows.DB"), "ONE-ROW-MARK"), !wipes);
    t.Close();

    // A closed table's file empties the same ways.
    open(t, "Rows.DB");
    fill(t, "CLOSED-MARK");
    t.Close();
    // Works on the file by its path with no data set open on it; the reopened table must then be
    // empty.
    EmptyTableFile(path("Rows.DB"), FreedRows::Left);
    EXPECT_TRUE(fileHolds(host("Rows.DB"), "CLOSED-MARK1"));
    open(t, "Rows.DB");
    EXPECT_TRUE(t.IsEmpty());
}

TEST_F(TableFilesTest, IndexesAddedWhileOpenAndDBaseIndexForms)
{
    makeTable("AllPolls.DB", {"Poll Id:+", "Report Name:S24", "Poll Type:S16", "Polled Area:S16"}, {"=Poll Id:P"});
    Table t;
    open(t, "AllPolls.DB");
    add(t, {{"Report Name", "PLU"}, {"Poll Type", "Z"}, {"Polled Area", "AREA 1"}});
    add(t, {{"Report Name", "plu"}, {"Poll Type", "z"}, {"Polled Area", "area 1"}});
    add(t, {{"Report Name", "Financial"}, {"Poll Type", "Z"}, {"Polled Area", "AREA 1"}});
    // The index is added to an open table that already has rows, and can be selected at once.
    t.AddIndex("InventoryUpdate", "Report Name;Poll Type;Polled Area", ixCaseInsensitive);
    t.SetIndexName("InventoryUpdate");
    // Start and end are equal, so the range means equality on all three fields. Ignoring case, it
    // takes in "PLU" and "plu" but not "Financial", hence two rows.
    t.SetRange({"PLU", "Z", "AREA 1"}, {"PLU", "Z", "AREA 1"});
    EXPECT_EQ(t.RecordCount(), 2);
    // The name is already taken, so the call is refused even though it lists other fields.
    EXPECT_EQ(engineCode([&] { t.AddIndex("InventoryUpdate", "Poll Type", 0); }), err::kInvalidParameter);

    // A dBase table keeps its expression indexes and can be packed when exclusive.
    Table d;
    d.SetDatabaseName(kDir);
    d.SetTableName("Objects");
    // The name has no extension; the dBase type set next makes the file Objects.DBF.
    d.SetTableType(ttDBase);
    d.FieldDefs().Add("Name", ftString, 31);
    d.FieldDefs().Add("Total", ftFloat);
    d.FieldDefs().Add("Object", ftMemo);
    d.IndexDefs().Add("ByTotal", "Total", ixExpression).Expression = "STR(Total,20,4)";
    d.CreateTable();
    EXPECT_TRUE(TableFileExists(path("Objects.DBF")));
    d.Open();
    EXPECT_EQ(d.IndexDefs()[0].Expression, "STR(Total,20,4)");
    d.Append();
    // The explicit length of 4 keeps the leading zero byte, at which a plain C string would end.
    // The bytes must come back without any text conversion.
    d.FieldByName("Object").SetAsBytes(std::string("\0\xFF\x80z", 4));
    d.Post();
    EXPECT_EQ(d.FieldByName("Object").AsBytes(), std::string("\0\xFF\x80z", 4));
    EXPECT_EQ(engineCode([&] { d.Pack(); }), err::kNeedExclusive);
    // Here the table type is the obstacle: t is not a dBase table.
    EXPECT_THROW(t.Pack(), EDatabaseError);
    d.Close();
    // Exclusive use is requested while the table is closed and takes effect with the next Open(),
    // after which Pack() is allowed and keeps the one row.
    d.SetExclusive(true);
    d.Open();
    d.Pack();
    EXPECT_EQ(d.RecordCount(), 1);
}

} // namespace
