/*
 * Runs table exports and imports against tables in a temporary root and compares three results:
 * the rows, the bytes of the text and .mem files, and the messages shown in dialogs. A test makes
 * a table, fills it or writes a file, sets the backup's switches and then calls an export or
 * import. The switches stay set between calls, so the order of the steps inside a test matters. An
 * import that refuses a file's contents is expected to say so in a dialog and leave the rows
 * alone, while some files that cannot be opened are expected to throw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "foundation/backup_lines.h"
#include "foundation/table_backup.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

namespace {

constexpr const char *kAlias = "Korvel_SAMSUNG_DATA";
// Must be the folder that SetDatabaseName gives for kAlias, as the tests place their input files
// here and look for the exports here. The first test holds the two together.
constexpr const char *kWork = "C:\\Data\\TextBkup";

// One column for makeTable. The size is given for string columns; the other types leave it at 0.
struct Column {
    const char *name;
    db::FieldType type;
    int size = 0;
};

class TableBackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is made before the alias that points at it, and the backup takes its WorkDir
        // from that alias, so it is named last.
        plat::ForceDirectories("C:\\Data", 0700);
        db::AddStandardAlias(kAlias, "C:\\Data");
        backup.SetDatabaseName(kAlias);
    }

    // Creates the table with its columns in the order given, which is also the order of the values
    // in a whole-table file and in add. With no primary column the table has no key, so equal rows
    // can stand side by side and an import that does not empty the table adds to it.
    static void makeTable(const std::string &name, std::initializer_list<Column> columns, const char *primary = nullptr)
    {
        db::Table t;
        t.SetDatabaseName(kAlias);
        t.SetTableName(name);
        for (const Column &c : columns)
            t.FieldDefs().Add(c.name, c.type, c.size);
        if (primary)
            t.IndexDefs().Add("", primary, db::ixPrimary | db::ixUnique);
        t.CreateTable();
    }

    // Leaves the table object with the caller, who reads or changes it; it closes over nothing but
    // the alias and the name.
    static void open(db::Table &t, const std::string &name)
    {
        t.SetDatabaseName(kAlias);
        t.SetTableName(name);
        t.Open();
    }

    // Appends one row, setting the fields by position: the first value goes to field 0. There must
    // be no more values than columns. A nullptr value leaves its column without a value.
    static void add(const std::string &table, std::initializer_list<db::Value> values)
    {
        db::Table t;
        open(t, table);
        t.Append();
        int i = 0;
        for (const db::Value &v : values)
            t.Fields(i++).SetValue(v);
        t.Post();
    }

    // Every row as its values' texts (blobs as their bytes).
    static std::vector<std::vector<std::string>> rows(const std::string &table)
    {
        // A column without a value comes out as empty text, so the expected rows below write ""
        // for it, and cannot tell it from an empty string.
        db::Table t;
        open(t, table);
        std::vector<std::vector<std::string>> out;
        for (t.First(); !t.Eof(); t.Next()) {
            std::vector<std::string> row;
            for (int i = 0; i < t.FieldCount(); ++i)
                row.push_back(t.Fields(i).IsBlob() ? t.Fields(i).AsBytes() : t.Fields(i).AsString());
            out.push_back(row);
        }
        return out;
    }

    // Reads in binary so that the \r\n line ends and blob bytes compare exactly. A file that does
    // not open gives empty text, so a comparison with the expected bytes fails rather than this
    // call.
    static std::string read(const std::string &path)
    {
        std::ifstream in(plat::hostPath(path), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Makes the folder first, since opening the stream would not, and replaces whatever the file
    // held. Binary mode keeps the \r\n as written.
    static void write(const std::string &path, const std::string &text)
    {
        plat::ForceDirectories(plat::ExtractFilePath(path), 0700);
        std::ofstream(plat::hostPath(path), std::ios::binary) << text;
    }

    // Masks off the file type and keeps the permission bits. The struct starts zeroed, so a file
    // that is not there gives 0 and fails a comparison with 0600.
    static unsigned modeOf(const std::string &path)
    {
        struct stat st {};
        ::stat(plat::hostPath(path).c_str(), &st);
        return st.st_mode & 0777;
    }

    // A PLU program table: key, descriptor, price.
    void makePlus()
    {
        makeTable("Plu", {{"PLU Number", db::ftInteger}, {"Descriptor", db::ftString, 20}, {"Price", db::ftFloat}},
                  "PLU Number");
    }

    // Members are built in this order and destroyed in reverse, so the temporary root and the
    // dialog recorder are in place before the backup and are still there when it goes.
    testsupport::TempRoot root;
    testsupport::RecordingDialogs dialogs;
    TTableBackup backup;
};

using Rows = std::vector<std::vector<std::string>>;

// Also pins the defaults the later tests start from: EmptyTables is on, so a test that wants
// earlier rows or lines kept has to switch it off.
TEST_F(TableBackupTest, DatabaseNameSetsTheWorkFolder)
{
    EXPECT_EQ(backup.WorkDir, "C:\\Data\\TextBkup");
    EXPECT_EQ(backup.DatabaseName(), kAlias);
    EXPECT_TRUE(backup.EmptyTables);
    EXPECT_FALSE(backup.ExportChanges);
    EXPECT_FALSE(backup.Update);
    EXPECT_EQ(backup.DateLastSent, 0);
}

TEST_F(TableBackupTest, BlobBytesGoToTheMemFileAndComeBack)
{
    makeTable("Logo", {{"Data", db::ftBlob}, {"Name", db::ftString, 10}});
    // The length is given because the first byte is zero, and a plain C string would end there.
    // The bytes include a comma, a line break and a quote, which would upset the text file if they
    // were written into it.
    const std::string tenBytes("\x00\x01\x02,\r\n\"xyz", 10);
    add("Logo", {db::Value::Bytes(tenBytes), "AB"});
    add("Logo", {db::Value::Bytes(""), "EMPTY"});
    add("Logo", {db::Value::Bytes("123"), "C"});
    backup.ExportTable("Logo", "Logo");
    // The text line holds only each blob's length, and the .mem file holds the bytes end to end
    // with nothing between them. Reading back therefore depends on order: 10 bytes for the first
    // row, none for the second, then the next 3 for the third.
    EXPECT_EQ(read(std::string(kWork) + "\\Logo.txt"), "10,AB\r\n0,EMPTY\r\n3,C\r\n");
    EXPECT_EQ(read(std::string(kWork) + "\\Logo.mem"), tenBytes + "123");
    EXPECT_EQ(modeOf(std::string(kWork) + "\\Logo.txt"), 0600u);
    EXPECT_EQ(modeOf(std::string(kWork) + "\\Logo.mem"), 0600u);

    // The table has no key, so it is EmptyTables that keeps the three rows from being doubled
    // here.
    backup.ImportTable("Logo", "Logo");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(rows("Logo"), (Rows{{tenBytes, "AB"}, {"", "EMPTY"}, {"123", "C"}}));
}

TEST_F(TableBackupTest, ValuesWithCommasAndQuotesSurviveTheRoundTrip)
{
    makePlus();
    add("Plu", {1, "SALT, PEPPER", 1.5});
    add("Plu", {2, "12\" PIZZA", 9.99});
    add("Plu", {3, "PLAIN", 2});
    backup.ExportTable("Plu", "Plu");
    // Only a value with a comma or a quote is put in quotes, and a quote inside is doubled: 12"
    // PIZZA is written as "12"" PIZZA", while PLAIN stays bare.
    EXPECT_EQ(read(std::string(kWork) + "\\Plu.txt"),
              "1,\"SALT, PEPPER\",1.5\r\n2,\"12\"\" PIZZA\",9.99\r\n3,PLAIN,2\r\n");
    backup.ImportTable("Plu", "Plu");
    EXPECT_EQ(rows("Plu"), (Rows{{"1", "SALT, PEPPER", "1.5"}, {"2", "12\" PIZZA", "9.99"}, {"3", "PLAIN", "2"}}));
}

TEST_F(TableBackupTest, FloatsWrittenWithAnExponentComeBack)
{
    makePlus();
    add("Plu", {1, "SMALL", 1e-5});
    add("Plu", {2, "LARGE", 1e16});
    add("Plu", {3, "GROUPED", 1500.5});
    backup.ExportTable("Plu", "Plu");
    // Very small and very large values are written with an exponent, 1e-5 as 1E-5 and 1e16 as
    // 1E16, and 1500.5 gets no thousands separator, which would be taken for the comma between
    // values.
    EXPECT_EQ(read(std::string(kWork) + "\\Plu.txt"), "1,SMALL,1E-5\r\n2,LARGE,1E16\r\n3,GROUPED,1500.5\r\n");
    backup.ImportTable("Plu", "Plu");
    EXPECT_TRUE(dialogs.messages().empty());
    // Compares the prices as doubles rather than as text, so a value that only prints alike would
    // not pass.
    db::Table t;
    open(t, "Plu");
    std::vector<double> prices;
    for (t.First(); !t.Eof(); t.Next())
        prices.push_back(t.FieldByName("Price").AsFloat());
    EXPECT_EQ(prices, (std::vector<double>{1e-5, 1e16, 1500.5}));
}

TEST_F(TableBackupTest, ChangesOnlyExportUsesDtModified)
{
    makeTable("Prog", {{"Code", db::ftInteger}, {"DtModified", db::ftDateTime}}, "Code");
    // The three stamps lie a day before the moment of sending, exactly on it, and half a day after
    // it.
    const plat::TDateTime sent = plat::EncodeDate(2005, 6, 1);
    add("Prog", {1, db::Value::DateTime(sent - 1)});
    add("Prog", {2, db::Value::DateTime(sent)});
    add("Prog", {3, db::Value::DateTime(sent + 0.5)});
    backup.ExportChanges = true;
    backup.DateLastSent = -1;
    // Exports again and joins the first value of each record, so the result reads as the list of
    // codes sent. EmptyTables is on, so each export replaces the file and the second result holds
    // nothing of the first.
    const auto codes = [this] {
        backup.ExportTable("Prog", "Prog");
        std::string codes;
        for (const BackupRecord &record : ParseBackupRecords(read(std::string(kWork) + "\\Prog.txt")))
            codes += record.values.at(0);
        return codes;
    };
    // With -1 as the last date all three rows go out. With the real date only row 3 does: the
    // comparison is strict, so row 2, stamped exactly then, stays behind.
    EXPECT_EQ(codes(), "123");
    backup.DateLastSent = sent;
    EXPECT_EQ(codes(), "3");
}

TEST_F(TableBackupTest, ExportWithoutEmptyingKeepsEarlierLinesAndTheirBlobs)
{
    makeTable("Logo", {{"Name", db::ftString, 10}, {"Data", db::ftBlob}});
    // The kept line claims 4 bytes of the .mem file, which holds 9. The export has to cut the file
    // back to wxyz before it adds ab; left in place, STALE would be read as the start of the new
    // row's blob.
    write(std::string(kWork) + "\\Logo.txt", "OLD,4\r\n");
    write(std::string(kWork) + "\\Logo.mem", "wxyzSTALE");
    add("Logo", {"NEW", db::Value::Bytes("ab")});
    backup.EmptyTables = false;
    backup.ExportTable("Logo", "Logo");
    EXPECT_EQ(read(std::string(kWork) + "\\Logo.txt"), "OLD,4\r\nNEW,2\r\n");
    EXPECT_EQ(read(std::string(kWork) + "\\Logo.mem"), "wxyzab");

    // The file now holds both rows and the table has no key, so it must be emptied first or NEW
    // would be in it twice.
    backup.EmptyTables = true;
    backup.ImportTable("Logo", "Logo");
    EXPECT_EQ(rows("Logo"), (Rows{{"OLD", "wxyz"}, {"NEW", "ab"}}));

    // Without emptying, an export adds to a file that has to be there already. Neither Logo.txt
    // nor Other.txt is, so the open fails and the exception reaches the caller.
    std::filesystem::remove(plat::hostPath(std::string(kWork) + "\\Logo.txt"));
    backup.EmptyTables = false;
    EXPECT_THROW(backup.ExportTable("Logo", "Other"), EFOpenError);
}

TEST_F(TableBackupTest, DuplicateKeysWithoutUpdateKeepTheFirstRowAndWarnOnce)
{
    makePlus();
    write(std::string(kWork) + "\\Plu.txt", "1,FIRST,1\r\n1,SECOND,2\r\n2,OTHER,3\r\n2,AGAIN,4\r\n");
    backup.ImportTable("Plu", "Plu");
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"Duplicate Key Violation\n\rThis file contains PLUs that "
                                                            "already\n\rexist in the PLU program."}));
    EXPECT_EQ(rows("Plu"), (Rows{{"1", "FIRST", "1"}, {"2", "OTHER", "3"}}));
}

TEST_F(TableBackupTest, DuplicateKeysWithUpdateReplaceTheRow)
{
    makeTable("Logo", {{"Code", db::ftInteger}, {"Data", db::ftBlob}}, "Code");
    add("Logo", {5, db::Value::Bytes("old")});
    // Key 5 is held and key 6 is new. Row 5 takes the first 3 bytes of the .mem file, new, in
    // place of old, and row 6 the next 2, xy. With Update on, the held key gives no message.
    write(std::string(kWork) + "\\Logo.txt", "5,3\r\n6,2\r\n");
    write(std::string(kWork) + "\\Logo.mem", "newxy");
    backup.EmptyTables = false;
    backup.Update = true;
    backup.ImportTable("Logo", "Logo");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(rows("Logo"), (Rows{{"5", "new"}, {"6", "xy"}}));
}

TEST_F(TableBackupTest, FailedImportReportsAndLeavesTheTable)
{
    makePlus();
    add("Plu", {1, "KEEP", 1});
    write(std::string(kWork) + "\\Plu.txt", "2,FINE,2\r\nNOT A NUMBER,BAD,3\r\n");
    backup.ImportTable("Plu", "Plu");
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"The file was not imported. Line 2, column PLU Number: "
                                                            "NOT A NUMBER is not a whole number"}));
    EXPECT_EQ(rows("Plu"), (Rows{{"1", "KEEP", "1"}}));

    // For a whole-table import a missing file is a dialog message; the import with a header line
    // throws EFOpenError instead.
    dialogs.clear();
    backup.ImportTable("Plu", "Missing");
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"File not found"}));
}

// A value the table's owner refuses (CheckValue, run once the line's row
// is filled, after Opened readied the table) refuses the whole file with
// one box naming the file's line and the column: nothing of the file is
// stored, by either import, also where a key already held takes the line.
TEST_F(TableBackupTest, AValueTheTablesOwnerRefusesRefusesTheWholeFileNamingLineAndColumn)
{
    makePlus();
    add("Plu", {1, "KEEP", 1});
    // Counts the calls across the whole test: two in the loop, one for the single-line file and
    // one for the list make the 4 expected at the end, one for each import.
    int opened = 0;
    backup.Opened = [&](db::DataSet &Table) {
        ++opened;
        EXPECT_TRUE(Table.Active());
    };
    std::vector<std::string> seen;
    // Records each value together with the key of its row. The key is right for the first column
    // and the last alike only if the row was filled before the checks began. The text of the
    // exception thrown here becomes the end of the message in the dialog.
    backup.CheckValue = [&](const db::Field &Field) {
        // The row is whole when its values are checked.
        seen.push_back(Field.FieldName() + "=" + Field.AsString() + " of " +
                       Field.DataSet().FieldByName("PLU Number").AsString());
        if (Field.FieldName() == "Price" && Field.AsFloat() > 5)
            throw std::runtime_error("Price must be at most 5");
    };
    const std::string refused = "The file was not imported. Line 3, column Price: Price must be at most 5";
    // A quoted line break keeps the lines counted as the file has them.
    write(std::string(kWork) + "\\Plu.txt", "2,\"TWO\r\nLINES\",2\r\n3,BAD,6\r\n4,LATER,1\r\n");
    // Runs the same file down both ways of storing: first with the table emptied, then with Update
    // on and the rows kept. The messages, the rows and the sequence of checks must not differ.
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "a key held takes the line" : "emptied first");
        dialogs.clear();
        seen.clear();
        backup.EmptyTables = !update;
        backup.Update = update;
        backup.ImportTable("Plu", "Plu");
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{refused});
        EXPECT_EQ(rows("Plu"), (Rows{{"1", "KEEP", "1"}}));
        // The checks follow column order and stop at the value refused, so nothing of the row with
        // key 4 appears.
        EXPECT_EQ(seen, (std::vector<std::string>{"PLU Number=2 of 2", "Descriptor=TWO\r\nLINES of 2", "Price=2 of 2",
                                                  "PLU Number=3 of 3", "Descriptor=BAD of 3", "Price=6 of 3"}));
    }
    // The loop ended with Update on and EmptyTables off, so key 1 is held and this line would
    // update the KEEP row. The price 9 is over 5, and the row must keep its old values.
    write(std::string(kWork) + "\\Plu.txt", "1,KEPT,9\r\n");
    dialogs.clear();
    backup.ImportTable("Plu", "Plu");
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"The file was not imported. Line 1, column Price: Price must be at most 5"});
    EXPECT_EQ(rows("Plu"), (Rows{{"1", "KEEP", "1"}}));

    write("C:\\Data\\Part.txt", "\"PLU Number\",\"Price\"\r\n7,1\r\n8,6\r\n");
    backup.EmptyTables = true;
    dialogs.clear();
    backup.ImportWithHeader("Plu", plat::FilePath("C:\\Data\\Part.txt"));
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{refused});
    EXPECT_EQ(rows("Plu"), (Rows{{"1", "KEEP", "1"}}));
    EXPECT_EQ(opened, 4);
}

// A file through either import, the whole-table backup (its values in table
// order) and a list with a header line: a value the column's type cannot
// take, a key missing or empty, or a first line naming no column refuses the
// whole file with one box naming the file's line, the column and the value,
// the table as it was; the values of a file stored are stored exactly, a
// value in double quotes without them and with the commas inside it, a
// spreadsheet's UTF-8 in the register's characters.
TEST_F(TableBackupTest, EveryFileIsStoredExactlyOrRefusedNamingItsLineAndColumn)
{
    makeTable("Items",
              {{"PLU Number", db::ftInteger}, {"Descriptor", db::ftString, 12}, {"Price", db::ftFloat},
               {"PLU Type", db::ftSmallint}, {"Day", db::ftDate}},
              "PLU Number");
    struct FileCase {
        const char *what;
        const char *whole, *wholeSays;   // nullptr: no such whole-table file
        const char *header, *headerSays; // nullptr: no such list
        Rows stored = {};                // the table after a file stored
    };
    const std::string no = "The file was not imported. ";
    // The row put in before each import, as rows gives it: the last column, Day, has no value and
    // reads as empty text.
    const Rows kept{{"1", "KEEP", "1", "0", ""}};
    // Some pairs mark a limit: 1.5 is refused for a whole-number column but 3.00 is stored as 3,
    // and an empty value is refused for the key but accepted for PLU Type. In the UTF-8 cases the
    // bytes C3 89 become the single byte C9, while E4 B8 80 has no place in Windows-1252. The
    // literals are split after the leading mark because a hex escape takes every hex digit that
    // follows: \xBF directly before 1 would be read as one longer number.
    const FileCase cases[] = {
        {"a fraction in a whole-number column", "2,TEA,1.25,1.5,\r\n", "Line 1, column PLU Type: 1.5 is not a whole number",
         "PLU Number,Descriptor,PLU Type\r\n2,TEA,1.5\r\n", "Line 2, column PLU Type: 1.5 is not a whole number"},
        {"a word in a number column", "2,TEA,1.25,0,\r\n3,COFFEE,abc,0,\r\n", "Line 2, column Price: abc is not a number",
         "PLU Number,Price\r\n2,1.25\r\n3,abc\r\n", "Line 3, column Price: abc is not a number"},
        {"a code with the letter O", "4O5,TEA,1,0,\r\n", "Line 1, column PLU Number: 4O5 is not a whole number",
         "\"PLU Number\",\"Descriptor\"\r\n4O5,TEA\r\n", "Line 2, column PLU Number: 4O5 is not a whole number"},
        {"a date that is no date", "2,TEA,1,0,2/30/2024\r\n", "Line 1, column Day: 2/30/2024 is not a date",
         "PLU Number,Day\r\n2,someday\r\n", "Line 2, column Day: someday is not a date"},
        {"a whole number beyond its column", "2,TEA,1,40000,\r\n",
         "Line 1, column PLU Type: 40000 is not between -32768 and 32767", "PLU Number,PLU Type\r\n2,-40000.00\r\n",
         "Line 2, column PLU Type: -40000.00 is not between -32768 and 32767"},
        {"a key left empty", "2,TEA,1,0,\r\n,COFFEE,2,0,\r\n",
         "Line 2, column PLU Number: empty, and each row needs its key there",
         "PLU Number,Descriptor\r\n2,TEA\r\n,COFFEE\r\n",
         "Line 3, column PLU Number: empty, and each row needs its key there"},
        {"a key column missing", nullptr, nullptr, "Descriptor,Price\r\nTEA,1.5\r\n",
         "Line 1, column PLU Number: the file has no such column, and each row needs its key there"},
        {"a first line naming no column", nullptr, nullptr, "Code,Name\r\n2,TEA\r\n",
         "Line 1 names none of the table's columns: PLU Number, Descriptor, Price, PLU Type, Day"},
        {"quoted values with commas, a whole number with decimals",
         "1,\"SALT, PEPPER\",1.25,3.00,1/2/2024\r\n2,\"TEA\",2,,\r\n", nullptr,
         "PLU Number,Descriptor,Price,PLU Type,Day\r\n1,\"SALT, PEPPER\",1.25,3.00,1/2/2024\r\n2,\"TEA\",2,,\r\n", nullptr,
         Rows{{"1", "SALT, PEPPER", "1.25", "3", "1/2/2024"}, {"2", "TEA", "2", "", ""}}},
        {"names quoted or not, blanks around them", "1,\"A, B\",2.5,0,\r\n", nullptr,
         "\"PLU Number\", Descriptor ,\"Price\"\r\n1,\"A, B\",2.5\r\n", nullptr, Rows{{"1", "A, B", "2.5", "0", ""}}},
        {"a spreadsheet's CSV UTF-8", "\xEF\xBB\xBF" "1,CAF\xC3\x89,1,0,\r\n", nullptr,
         "\xEF\xBB\xBF" "PLU Number,Descriptor\r\n1,CAF\xC3\x89\r\n", nullptr, Rows{{"1", "CAF\xC9", "1", "0", ""}}},
        {"a character the register cannot show", "\xEF\xBB\xBF" "2,TEA,1,0,\r\n3,\xE4\xB8\x80,1,0,\r\n",
         "Line 2: a character Windows-1252 cannot hold, which the register cannot show",
         "\xEF\xBB\xBF" "PLU Number,Descriptor\r\n2,TEA\r\n3,\xE4\xB8\x80\r\n",
         "Line 3: a character Windows-1252 cannot hold, which the register cannot show"},
    };
    // Rows are kept and key 1 is updated, so a list that leaves columns out shows what the KEEP
    // row had there. The UTF-8 list gives only the key and the descriptor, and the expected price
    // 1 and type 0 come from KEEP.
    backup.EmptyTables = false;
    backup.Update = true;
    for (const FileCase &c : cases)
        for (const bool header : {false, true}) {
            const char *text = header ? c.header : c.whole;
            const char *says = header ? c.headerSays : c.wholeSays;
            if (!text)
                continue;
            SCOPED_TRACE(std::string(c.what) + (header ? ", a list with a header line" : ", a whole-table backup"));
            {
                // EmptyTables is off, so the rows of the previous case are cleared by hand. The
                // inner scope ends this table object before add opens its own.
                db::Table t;
                open(t, "Items");
                t.EmptyTable();
            }
            add("Items", {1, "KEEP", 1, 0, nullptr});
            dialogs.clear();
            if (header) {
                write("C:\\Import\\list.csv", text);
                backup.ImportWithHeader("Items", "C:\\Import\\list.csv");
            } else {
                write(std::string(kWork) + "\\Items.txt", text);
                backup.ImportTable("Items", "Items");
            }
            if (says) {
                EXPECT_EQ(dialogs.messages(), std::vector<std::string>{no + says});
                EXPECT_EQ(rows("Items"), kept);
            } else {
                EXPECT_TRUE(dialogs.messages().empty());
                EXPECT_EQ(rows("Items"), c.stored);
            }
        }
}

// Append/Update with either import updates the rows whose keys the file
// names (the columns it gives; a list leaves the others as they were) and
// adds the others; without it a key held keeps its row, said once.
TEST_F(TableBackupTest, AppendUpdateUpdatesTheRowsAFileNamesAndAddsTheOthers)
{
    makeTable("Items", {{"PLU Number", db::ftInteger}, {"Descriptor", db::ftString, 12}, {"Price", db::ftFloat}},
              "PLU Number");
    // Puts back rows 1 to 30, each with the price 1, because every pass of the loop below changes
    // the table.
    const auto reset = [] {
        db::Table t;
        open(t, "Items");
        t.EmptyTable();
        t.Close();
        for (int i = 1; i <= 30; ++i)
            add("Items", {i, "ITEM " + std::to_string(i), 1});
    };
    const auto item = [](int Number) { return std::vector<std::string>{std::to_string(Number), "ITEM " + std::to_string(Number), "1"}; };
    // Builds the whole expected table: rows 1 to 30 with only row 7 replaced, then row 31. Both
    // parameters are complete rows, and comparing all 31 shows that no other row was touched.
    const auto listed = [&](const std::vector<std::string> &Price7, const std::vector<std::string> &Row31) {
        Rows expected;
        for (int i = 1; i <= 30; ++i)
            expected.push_back(i == 7 ? Price7 : item(i));
        expected.push_back(Row31);
        return expected;
    };
    const std::string duplicate =
        "Duplicate Key Violation\n\rThis file contains PLUs that already\n\rexist in the PLU program.";
    // Both files name the held key 7 and the new key 31. The list has no Descriptor column, the
    // backup has all three columns.
    write("C:\\Import\\prices.csv", "PLU Number,Price\r\n7,2.5\r\n31,1.75\r\n");
    write(std::string(kWork) + "\\Items.txt", "7,TEA,2.5\r\n31,SODA,1.75\r\n");
    backup.EmptyTables = false;
    for (const bool update : {true, false})
        for (const bool header : {true, false}) {
            SCOPED_TRACE(std::string(update ? "Append/Update" : "Append") + (header ? ", a list" : ", a backup"));
            reset();
            dialogs.clear();
            backup.Update = update;
            if (header)
                backup.ImportWithHeader("Items", "C:\\Import\\prices.csv");
            else
                backup.ImportTable("Items", "Items");
            // A new row gets only what its file gives, so from the list row 31 has an empty
            // descriptor.
            const std::vector<std::string> soda{"31", header ? "" : "SODA", "1.75"};
            if (update) {
                EXPECT_TRUE(dialogs.messages().empty());
                // The list changes just the price of row 7 and leaves ITEM 7, while the backup
                // also replaces the descriptor with TEA.
                EXPECT_EQ(rows("Items"), listed({"7", header ? "ITEM 7" : "TEA", "2.5"}, soda));
            } else {
                // Key 7 is skipped with one message, but the skip does not end the import: row 31
                // is still added.
                EXPECT_EQ(dialogs.messages(), std::vector<std::string>{duplicate});
                EXPECT_EQ(rows("Items"), listed(item(7), soda));
            }
        }
}

// Every row an import adds or updates counts as changed as it is imported,
// whatever the file held, so that a send of the changes carries it; a row
// the file does not name, or whose key it skips, keeps its stamp.
TEST_F(TableBackupTest, ImportedRowsAreStampedAsChangedNow)
{
    makeTable("Items", {{"PLU Number", db::ftInteger}, {"Price", db::ftFloat}, {"DtModified", db::ftDateTime}},
              "PLU Number");
    const plat::TDateTime old = plat::EncodeDate(2001, 1, 1), imported = plat::EncodeDate(2024, 5, 6) + 0.5;
    plat::ManualClock clock(imported);
    // The manual clock stands still at noon on 6 May 2024, so the stamps can be compared exactly.
    // It is local to this test, so the previous clock is kept here and put back at the end.
    plat::Clock *previous = plat::setClock(&clock);
    const auto stamps = [] {
        std::vector<plat::TDateTime> out;
        db::Table t;
        open(t, "Items");
        for (t.First(); !t.Eof(); t.Next())
            out.push_back(t.FieldByName("DtModified").AsDateTime());
        return out;
    };
    // Both forms carry the same two rows: key 1, already held, with a date in 1999, and key 3,
    // new, with no date. Key 2 is not named.
    for (const bool header : {false, true})
        for (const bool update : {false, true}) {
            SCOPED_TRACE(std::string(header ? "a list" : "a backup") + (update ? ", Append/Update" : ", Append"));
            {
                db::Table t;
                open(t, "Items");
                t.EmptyTable();
            }
            add("Items", {1, 1, db::Value::DateTime(old)});
            add("Items", {2, 1, db::Value::DateTime(old)});
            backup.EmptyTables = false;
            backup.Update = update;
            if (header) {
                write("C:\\Import\\list.csv", "PLU Number,Price,DtModified\r\n1,2,1/1/1999\r\n3,4,\r\n");
                backup.ImportWithHeader("Items", "C:\\Import\\list.csv");
            } else {
                write(std::string(kWork) + "\\Items.txt", "1,2,1/1/1999\r\n3,4,\r\n");
                backup.ImportTable("Items", "Items");
            }
            // Row 1 is stamped only when it is updated and keeps the old date when its key is
            // skipped. Row 2 keeps its date in either case, and row 3 is new and gets the clock's
            // time. The date from 1999 is not stored.
            EXPECT_EQ(stamps(), (std::vector<plat::TDateTime>{update ? imported : old, old, imported}));
        }
    plat::setClock(previous);
}

// A text longer than its column keeps is stored as the column keeps it, and
// one box after the import names the lines cut and what was kept: the first
// ten, and how many more; a secret's text it does not show.
TEST_F(TableBackupTest, ATextLongerThanItsColumnIsStoredCutAndSaid)
{
    makeTable("Items", {{"PLU Number", db::ftInteger}, {"Description", db::ftString, 12}, {"Password", db::ftString, 4}},
              "PLU Number");
    // The column holds 12 characters: BLUEBERRY is 9, the space makes 10 and MU makes 12.
    const std::string muffin =
        "Line 5, column Description: BLUEBERRY MUFFIN kept as BLUEBERRY MU, the 12 characters the register keeps";
    const std::string heading = "The file was imported. A text longer than the register keeps was cut:\n";
    // EmptyTables is left on, so the second pass starts from an empty table and no key clashes
    // with the first. In the list the header moves the lines down by one; in the backup a blank
    // line does the same, which counts as a line but makes no row.
    for (const bool header : {false, true}) {
        SCOPED_TRACE(header ? "a list with a header line" : "a whole-table backup");
        dialogs.clear();
        // The over-long name stands on line 5 of both files.
        if (header) {
            write("C:\\Import\\list.csv",
                  "PLU Number,Description\r\n1,TEA\r\n2,\"TWO\r\nLINES\"\r\n3,BLUEBERRY MUFFIN\r\n");
            backup.ImportWithHeader("Items", "C:\\Import\\list.csv");
        } else {
            write(std::string(kWork) + "\\Items.txt", "1,TEA\r\n2,\"TWO\r\nLINES\"\r\n\r\n3,BLUEBERRY MUFFIN\r\n");
            backup.ImportTable("Items", "Items");
        }
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{heading + muffin});
        EXPECT_EQ(rows("Items"), (Rows{{"1", "TEA", ""}, {"2", "TWO\r\nLINES", ""}, {"3", "BLUEBERRY MU", ""}}));
    }

    // Marks the column whose text must not appear in a message. The box then gives only the line,
    // the column and the length kept.
    backup.SecretValue = [](const db::Field &Field) { return Field.FieldName() == "Password"; };
    std::string lines;
    for (int i = 1; i <= 13; ++i)
        lines += std::to_string(i) + "," + (i == 2 ? "SHORT" : "DESCRIPTION " + std::to_string(i)) +
                 (i == 2 ? ",SECRET" : ",") + "\r\n";
    write(std::string(kWork) + "\\Items.txt", lines);
    dialogs.clear();
    backup.ImportTable("Items", "Items");
    std::string said = heading + "Line 1, column Description: DESCRIPTION 1 kept as DESCRIPTION , the 12 characters "
                                 "the register keeps\nLine 2, column Password: cut to the 4 characters the register keeps";
    for (int i = 3; i <= 10; ++i)
        said += "\nLine " + std::to_string(i) + ", column Description: DESCRIPTION " + std::to_string(i) +
                " kept as DESCRIPTION , the 12 characters the register keeps";
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{said + "\nand 3 more"});
    EXPECT_EQ(rows("Items").at(1), (std::vector<std::string>{"2", "SHORT", "SECR"}));

    // A file refused says nothing of what it would have cut.
    write(std::string(kWork) + "\\Items.txt", "4,BLUEBERRY MUFFIN\r\nx,TEA\r\n");
    dialogs.clear();
    backup.ImportTable("Items", "Items");
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"The file was not imported. Line 2, column PLU Number: x "
                                                           "is not a whole number"});
}

TEST_F(TableBackupTest, HeaderImportTakesOnlyKnownColumns)
{
    makePlus();
    add("Plu", {9, "GONE", 1});
    // Values are matched to columns by the names in the first line, not by position. Nope is no
    // column of the table, so x and y are passed over, and Price is not in the file, so it stays
    // empty. GONE goes because EmptyTables is on.
    write("C:\\Import\\partial.txt", "\"PLU Number\",\"Nope\",\"Descriptor\"\r\n1,x,ONE\r\n2,y,\"TWO\"\r\n");
    backup.ImportWithHeader("Plu", "C:\\Import\\partial.txt");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(rows("Plu"), (Rows{{"1", "ONE", ""}, {"2", "TWO", ""}}));
    EXPECT_THROW(backup.ImportWithHeader("Plu", "C:\\Import\\missing.txt"), EFOpenError);
}

// A text file that cannot be read is named where it is on the host.
TEST_F(TableBackupTest, AMissingTextFileIsNamedByItsHostPath)
{
    makePlus();
    try {
        backup.ImportWithHeader("Plu", "C:\\Import\\missing.txt");
        // Without this line the test would pass if the import returned without throwing.
        ADD_FAILURE() << "imported a missing file";
    } catch (const EFOpenError &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + plat::ShownPath("C:\\Import\\missing.txt") +
                                             "\". No such file or directory");
    }
}

TEST_F(TableBackupTest, HeaderImportTakesBlobBytesFromTheMemFileBesideIt)
{
    makeTable("Logo", {{"Code", db::ftInteger}, {"Data", db::ftBlob}}, "Code");
    // The .mem file is found by the text file's own path and base name, not in the work folder.
    // The lengths 2 and 3 split abcde into ab and cde.
    write("C:\\Import\\logos.txt", "\"Code\",\"Data\"\r\n1,2\r\n2,3\r\n");
    write("C:\\Import\\logos.mem", "abcde");
    backup.ImportWithHeader("Logo", "C:\\Import\\logos.txt");
    EXPECT_EQ(rows("Logo"), (Rows{{"1", "ab"}, {"2", "cde"}}));

    // A file chosen in a dialog is a host path, in letters Windows-1252 may not hold.
    const std::string folder = root.host("\u6839");
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/logos.txt", std::ios::binary) << "\"Code\",\"Data\"\r\n3,1\r\n";
    std::ofstream(folder + "/logos.mem", std::ios::binary) << "z";
    backup.ImportWithHeader("Logo", plat::FilePath::Host(folder + "/logos.txt"));
    EXPECT_EQ(rows("Logo"), (Rows{{"3", "z"}}));
}

TEST_F(TableBackupTest, ReportExportsWriteThePollsRowsUnquoted)
{
    makeTable("Rpt", {{"Poll Id", db::ftInteger}, {"Number", db::ftInteger}, {"Desc", db::ftString, 20},
                      {"Amount", db::ftFloat}, {"Count", db::ftInteger}, {"Promo", db::ftInteger},
                      {"Waste", db::ftInteger}});
    // The row of poll 8 stands between the two of poll 7, so an export that ignored the poll id
    // would write three lines instead of two.
    add("Rpt", {7, 1, "A, B", 2.5, 3, 0, 1});
    add("Rpt", {8, 2, "OTHER POLL", 1, 1, 1, 1});
    add("Rpt", {7, 3, "C", 10, 4, 2, 0});
    const std::string out = "C:\\Out\\report.csv";
    plat::ForceDirectories("C:\\Out", 0700);

    // A call to one export and the first line it must write; the loop checks the number of lines.
    struct Case {
        std::function<void()> run;
        const char *first;
    };
    // The commas inside A, B stay unquoted in these files. The last two arguments, "2" and "1",
    // come out in reverse order at the front of the line, as 1,2, after the report type where
    // there is one. The count pairs leave these arguments out and write just the Number and Count
    // columns, the two that model code 6500 stands for.
    const Case cases[] = {
        {[&] { backup.ExportByPollId("Rpt", 7, out); }, "7,1,A, B,2.5,3,0,1"},
        {[&] { backup.ExportByLocation("Rpt", 7, out, "6/1/2005", "12", "2", "1"); }, "1,2,6/1/2005,12,1,A, B,2.5,3,0,1"},
        {[&] { backup.ExportByReportType("Rpt", "PLU", out, "6/1/2005", "12", "2", "1", 7); },
         "PLU,1,2,6/1/2005,12,1,A, B,2.5,3,0,1"},
        {[&] { backup.ExportByArea("Rpt", 7, out, "6/1/2005", "AREA", "X", "12", "2", "1"); },
         "1,2,6/1/2005,12,X,AREA,1,A, B,2.5,3,0,1"},
        {[&] { backup.ExportPluWasteLines("Rpt", 7, out, "6/1/2005", "2", "1"); },
         "1,2,6/1/2005,7,1,1,A, B,2.5,3,0,1,0,0,0"},
        {[&] { backup.ExportPollLines("Rpt", 7, out, "6/1/2005", "2", "1"); }, "1,2,6/1/2005,7,1,A, B,2.5,3,0,1"},
        {[&] { backup.ExportPluCountPairs("Rpt", 7, "6500", out, "6/1/2005", "2", "1"); }, "1,3"},
    };
    for (const Case &c : cases) {
        // The exports add to an existing file, so each case needs the previous output gone for its
        // first line and its line count to hold.
        std::filesystem::remove(plat::hostPath(out));
        c.run();
        const std::string text = read(out);
        EXPECT_EQ(text.substr(0, text.find("\r\n")), c.first);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    }
    EXPECT_EQ(modeOf(out), 0600u);
    // An existing output file gets the new lines at its end.
    backup.ExportPluCountPairs("Rpt", 7, "6500", out, "", "", "");
    EXPECT_EQ(read(out), "1,3\r\n3,4\r\n1,3\r\n3,4\r\n");
    // A model code with no known columns is an error, not an empty file.
    EXPECT_THROW(backup.ExportPluCountPairs("Rpt", 7, "9999", out, "", "", ""), db::EDatabaseError);
    EXPECT_THROW(backup.ExportPluTotalLines("Rpt", 7, out, "", "", ""), db::EDatabaseError); // no "PLU Code"
}

TEST_F(TableBackupTest, PluCountColumnsByModelCode)
{
    const std::tuple<const char *, const char *, const char *> table[] = {
        {"6500", "Number", "Count"},       {"5100", "PLU Number", "Count"},  {"Sam 600", "PLU Code", "Count"},
        {"650", "PLU Code", "Count"},      {"1000", "PLU Code", "Count"},    {"5200", "PLU Code", "Count"},
        {"1350", "Code", "Item"},          {"1450", "Code", "GS Item"},      {"1650", "Code", "GS Item"},
        {"2600", "Code", "GS Item1"},      {"1535", "PLU Code", "Price1 Count"}, {"410", "PLU", "Quantity"},
        {"450", "PLU", "Quantity"},        {"550", "PLU NUM", "Quantity"},   {"600", "PLU NUM", "Quantity"},
        {"750", "PLU NUM", "Quantity"},    {"770", "PLU NUM", "Quantity"},   {"3300", "PLU NUM", "Quantity"},
        {"3301", "PLU NUM", "Quantity"},   {"3000", "PLUCode", "Count"},
    };
    for (const auto &[code, item, count] : table) {
        std::string i, c;
        // Stops the test on a code that is not found, since the two names it should have filled in
        // would mean nothing in the comparisons after it.
        ASSERT_TRUE(TTableBackup::PluCountColumns(code, i, c)) << code;
        EXPECT_EQ(i, item) << code;
        EXPECT_EQ(c, count) << code;
    }
    std::string i, c;
    // Sam 600 and 650 are both known, yet Sam 650 is not: the code has to match as a whole.
    EXPECT_FALSE(TTableBackup::PluCountColumns("Sam 650", i, c));

    // Takes the lookup through a real export: for 5100 the item column is PLU Number, where 6500
    // uses Number. The counts may be fractions, so 0.5 is written as it is.
    makeTable("Plu5100", {{"Poll Id", db::ftInteger}, {"PLU Number", db::ftInteger}, {"Count", db::ftFloat}});
    add("Plu5100", {1, 101, 2});
    add("Plu5100", {1, 102, 0.5});
    backup.ExportPluCountPairs("Plu5100", 1, "5100", "C:\\pairs.txt", "", "", "");
    EXPECT_EQ(read("C:\\pairs.txt"), "101,2\r\n102,0.5\r\n");
}

TEST_F(TableBackupTest, FixedWidthPluExport)
{
    makeTable("Sharp", {{"Poll Id", db::ftInteger}, {"PLU Num", db::ftInteger}, {"Name", db::ftString, 20},
                        {"Quantity", db::ftFloat}, {"Amount", db::ftFloat}});
    add("Sharp", {4, 12, "COFFEE", 3, 4.5});
    add("Sharp", {4, 13, "TEA", nullptr, nullptr});
    backup.ExportFixedWidthPlu("Sharp", 4, "C:\\sharp.txt", "", "", "");
    // The number is filled with zeros to 4 digits and the name with blanks to 16 characters;
    // quantity and amount carry a sign and leading zeros, the amount with two decimals. The second
    // row has no quantity or amount, and both are written as zeros so that the line keeps its
    // width.
    EXPECT_EQ(read("C:\\sharp.txt"), "0012,COFFEE          ,+00000003,+000000000004.50\r\n"
                                     "0013,TEA             ,+00000000,+000000000000.00\r\n");
}

TEST_F(TableBackupTest, TenThousandRowsRoundTrip)
{
    makePlus();
    {
        db::Database folder;
        folder.Params().push_back("PATH=C:\\Data");
        // The rows are added within one transaction on the folder that the alias names, and Commit
        // stores them together. The table is declared after the database, so it is destroyed
        // before it.
        folder.StartTransaction();
        db::Table t;
        open(t, "Plu");
        for (int i = 1; i <= 10000; ++i) {
            t.Append();
            t.Fields(0).SetAsInteger(i);
            // Every seventh text has a comma, such as ITEM, 7, so quoted and bare values alternate
            // through the file. The prices run from 0.01 to 100 in steps of a hundredth.
            t.Fields(1).SetAsString(i % 7 == 0 ? "ITEM, " + std::to_string(i) : "ITEM " + std::to_string(i));
            t.Fields(2).SetAsFloat(i / 100.0);
            t.Post();
        }
        folder.Commit();
    }
    const Rows before = rows("Plu");
    // Checked before the round trip, because with no rows at the start the comparison at the end
    // would pass without showing anything.
    ASSERT_EQ(before.size(), 10000u);
    backup.ExportTable("Plu", "Plu");
    backup.ImportTable("Plu", "Plu");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(rows("Plu"), before);
}

} // namespace
