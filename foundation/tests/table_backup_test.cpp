#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "foundation/backup_lines.h"
#include "foundation/table_backup.h"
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
constexpr const char *kWork = "C:\\Data\\TextBkup";

struct Column {
    const char *name;
    db::FieldType type;
    int size = 0;
};

class TableBackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::ForceDirectories("C:\\Data", 0700);
        db::AddStandardAlias(kAlias, "C:\\Data");
        backup.SetDatabaseName(kAlias);
    }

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

    static void open(db::Table &t, const std::string &name)
    {
        t.SetDatabaseName(kAlias);
        t.SetTableName(name);
        t.Open();
    }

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

    static std::string read(const std::string &path)
    {
        std::ifstream in(plat::hostPath(path), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static void write(const std::string &path, const std::string &text)
    {
        plat::ForceDirectories(plat::ExtractFilePath(path), 0700);
        std::ofstream(plat::hostPath(path), std::ios::binary) << text;
    }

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

    testsupport::TempRoot root;
    testsupport::RecordingDialogs dialogs;
    TTableBackup backup;
};

using Rows = std::vector<std::vector<std::string>>;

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
    const std::string tenBytes("\x00\x01\x02,\r\n\"xyz", 10);
    add("Logo", {db::Value::Bytes(tenBytes), "AB"});
    add("Logo", {db::Value::Bytes(""), "EMPTY"});
    add("Logo", {db::Value::Bytes("123"), "C"});
    backup.ExportTable("Logo", "Logo");
    EXPECT_EQ(read(std::string(kWork) + "\\Logo.txt"), "10,AB\r\n0,EMPTY\r\n3,C\r\n");
    EXPECT_EQ(read(std::string(kWork) + "\\Logo.mem"), tenBytes + "123");
    EXPECT_EQ(modeOf(std::string(kWork) + "\\Logo.txt"), 0600u);
    EXPECT_EQ(modeOf(std::string(kWork) + "\\Logo.mem"), 0600u);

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
    EXPECT_EQ(read(std::string(kWork) + "\\Plu.txt"), "1,SMALL,1E-5\r\n2,LARGE,1E16\r\n3,GROUPED,1500.5\r\n");
    backup.ImportTable("Plu", "Plu");
    EXPECT_TRUE(dialogs.messages().empty());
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
    const plat::TDateTime sent = plat::EncodeDate(2005, 6, 1);
    add("Prog", {1, db::Value::DateTime(sent - 1)});
    add("Prog", {2, db::Value::DateTime(sent)});
    add("Prog", {3, db::Value::DateTime(sent + 0.5)});
    backup.ExportChanges = true;
    backup.DateLastSent = -1;
    const auto codes = [this] {
        backup.ExportTable("Prog", "Prog");
        std::string codes;
        for (const std::string &line : SplitTextLines(read(std::string(kWork) + "\\Prog.txt")))
            codes += line.substr(0, 1);
        return codes;
    };
    EXPECT_EQ(codes(), "123");
    backup.DateLastSent = sent;
    EXPECT_EQ(codes(), "3");
}

TEST_F(TableBackupTest, ExportWithoutEmptyingKeepsEarlierLinesAndTheirBlobs)
{
    makeTable("Logo", {{"Name", db::ftString, 10}, {"Data", db::ftBlob}});
    write(std::string(kWork) + "\\Logo.txt", "OLD,4\r\n");
    write(std::string(kWork) + "\\Logo.mem", "wxyzSTALE");
    add("Logo", {"NEW", db::Value::Bytes("ab")});
    backup.EmptyTables = false;
    backup.ExportTable("Logo", "Logo");
    EXPECT_EQ(read(std::string(kWork) + "\\Logo.txt"), "OLD,4\r\nNEW,2\r\n");
    EXPECT_EQ(read(std::string(kWork) + "\\Logo.mem"), "wxyzab");

    backup.EmptyTables = true;
    backup.ImportTable("Logo", "Logo");
    EXPECT_EQ(rows("Logo"), (Rows{{"OLD", "wxyz"}, {"NEW", "ab"}}));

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
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"There was an error importing the file."}));
    EXPECT_EQ(rows("Plu"), (Rows{{"1", "KEEP", "1"}}));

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
    int opened = 0;
    backup.Opened = [&](db::DataSet &Table) {
        ++opened;
        EXPECT_TRUE(Table.Active());
    };
    std::vector<std::string> seen;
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
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "a key held takes the line" : "emptied first");
        dialogs.clear();
        seen.clear();
        backup.EmptyTables = !update;
        backup.Update = update;
        backup.ImportTable("Plu", "Plu");
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{refused});
        EXPECT_EQ(rows("Plu"), (Rows{{"1", "KEEP", "1"}}));
        EXPECT_EQ(seen, (std::vector<std::string>{"PLU Number=2 of 2", "Descriptor=TWO\r\nLINES of 2", "Price=2 of 2",
                                                  "PLU Number=3 of 3", "Descriptor=BAD of 3", "Price=6 of 3"}));
    }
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

TEST_F(TableBackupTest, HeaderImportTakesOnlyKnownColumns)
{
    makePlus();
    add("Plu", {9, "GONE", 1});
    write("C:\\Import\\partial.txt", "\"PLU Number\",\"Nope\",\"Descriptor\"\r\n1,x,ONE\r\n2,y,\"TWO\"\r\n");
    backup.ImportWithHeader("Plu", "C:\\Import\\partial.txt");
    EXPECT_EQ(rows("Plu"), (Rows{{"1", "ONE", ""}, {"2", "\"TWO\"", ""}}));

    write("C:\\Import\\dup.txt", "\"PLU Number\"\r\n1\r\n");
    backup.EmptyTables = false;
    EXPECT_THROW(backup.ImportWithHeader("Plu", "C:\\Import\\dup.txt"), db::EDBEngineError);
    EXPECT_EQ(rows("Plu").size(), 2u);
    EXPECT_THROW(backup.ImportWithHeader("Plu", "C:\\Import\\missing.txt"), EFOpenError);
}

// A text file that cannot be read is named where it is on the host.
TEST_F(TableBackupTest, AMissingTextFileIsNamedByItsHostPath)
{
    makePlus();
    try {
        backup.ImportWithHeader("Plu", "C:\\Import\\missing.txt");
        ADD_FAILURE() << "imported a missing file";
    } catch (const EFOpenError &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + plat::ShownPath("C:\\Import\\missing.txt") +
                                             "\". No such file or directory");
    }
}

TEST_F(TableBackupTest, HeaderImportTakesBlobBytesFromTheMemFileBesideIt)
{
    makeTable("Logo", {{"Code", db::ftInteger}, {"Data", db::ftBlob}}, "Code");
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
    add("Rpt", {7, 1, "A, B", 2.5, 3, 0, 1});
    add("Rpt", {8, 2, "OTHER POLL", 1, 1, 1, 1});
    add("Rpt", {7, 3, "C", 10, 4, 2, 0});
    const std::string out = "C:\\Out\\report.csv";
    plat::ForceDirectories("C:\\Out", 0700);

    struct Case {
        std::function<void()> run;
        const char *first;
    };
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
        ASSERT_TRUE(TTableBackup::PluCountColumns(code, i, c)) << code;
        EXPECT_EQ(i, item) << code;
        EXPECT_EQ(c, count) << code;
    }
    std::string i, c;
    EXPECT_FALSE(TTableBackup::PluCountColumns("Sam 650", i, c));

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
    EXPECT_EQ(read("C:\\sharp.txt"), "0012,COFFEE          ,+00000003,+000000000004.50\r\n"
                                     "0013,TEA             ,+00000000,+000000000000.00\r\n");
}

TEST_F(TableBackupTest, TenThousandRowsRoundTrip)
{
    makePlus();
    {
        db::Database folder;
        folder.Params().push_back("PATH=C:\\Data");
        folder.StartTransaction();
        db::Table t;
        open(t, "Plu");
        for (int i = 1; i <= 10000; ++i) {
            t.Append();
            t.Fields(0).SetAsInteger(i);
            t.Fields(1).SetAsString(i % 7 == 0 ? "ITEM, " + std::to_string(i) : "ITEM " + std::to_string(i));
            t.Fields(2).SetAsFloat(i / 100.0);
            t.Post();
        }
        folder.Commit();
    }
    const Rows before = rows("Plu");
    ASSERT_EQ(before.size(), 10000u);
    backup.ExportTable("Plu", "Plu");
    backup.ImportTable("Plu", "Plu");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(rows("Plu"), before);
}

} // namespace
