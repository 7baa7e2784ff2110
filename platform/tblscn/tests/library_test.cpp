/*
 * Drives the built library from outside through DEF and GET and compares the files it leaves with
 * what the definitions asked for. The fixture loads the library once and stores its entries in def
 * and get, which the small helpers use to send records. check() plays a whole run with one of two
 * definition routines, and Raw reads the resulting file through SQLite itself, so a mistake in the
 * table layer is not hidden by reading through it. The globals version and unknownType change the
 * second definition between runs.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/db/table.h"
#include "platform/tblscn/table_scan.h"
#include "platform/tblscn/tblscn.h"
#include "testsupport/temp_root.h"

// A client outside the program: it loads libtblscn.so from the program's
// folder and uses nothing but the C interface (its values built with the
// binding's helpers); it looks at the result with plain SQLite.
namespace {

using DefFn = void (*)(const TblScnValue *, int32_t);
using GetFn = void (*)(char *);
// Filled by the fixture before the first test; the helpers below call through them without a
// check.
DefFn def = nullptr;
GetFn get = nullptr;

// The binding's tagged values under short names, to keep the definitions readable.
constexpr auto I = &tblscn::Int;
constexpr auto T = &tblscn::Text;
constexpr auto B = &tblscn::Bool;
constexpr auto P = &tblscn::Proc;

// Needs at least one value, since DEF takes the index of the last one.
void call(std::vector<TblScnValue> v) { def(v.data(), int32_t(v.size() - 1)); }
// The default size of 1 matters little for types without a size: the library stores 0 for those.
void field(const char *name, int type, int size = 1) { call({I(2), T(name), I(type), I(0), I(size), I(0)}); }

// Describes 24 fields and 5 indexes, the counts announced in the first record; the library refuses
// the table if they differ from what follows. Index keys are field positions counted from 1, so 11
// and 5 in the second index mean Machine Id and Poll Date. Adding or moving a field therefore
// means adjusting the count and the key numbers.
void allPollsDefinition()
{
    call({I(1), T("AllPolls.DB"), T(""), T("DBWINUS0"), I(24), I(5), I(0), I(0), I(0)});
    field("Poll Id", 271);
    field("EcrRptClass", 257, 32);
    field("Report Name", 257, 24);
    field("EcrClass", 257, 24);
    field("Poll Date", 269);
    field("Ecr Date", 269);
    field("From Date", 269);
    field("To Date", 269);
    field("Poll Type", 257, 16);
    field("Polled Area", 257, 16);
    field("Machine Id", 257, 24);
    field("Store Number", 267);
    field("Machine Number", 267);
    field("Z Counter", 267);
    field("Data Type", 257, 24);
    field("ROM", 267);
    for (const char *n : {"Misc Info 1", "Misc Info 2", "Misc Info 3", "Misc Info 4", "Misc Info 5"}) field(n, 267);
    for (const char *n : {"Misc Data 1", "Misc Data 2", "Misc Data 3"}) field(n, 257, 32);
    call({I(3), T(""), T(""), T(""), T(""), I(1), I(2), I(-1), I(0), I(2), I(0), I(2048), I(6)});
    call({I(3), T("Machine Id"), T(""), T(""), T(""), I(11), I(5), I(-1), I(256), I(2), I(0), I(2048), I(64)});
    call({I(3), T("Ecr Date"), T(""), T(""), T(""), I(6), I(-1), I(6), I(1), I(0), I(2048), I(0)});
    call({I(3), T("Poll Date"), T(""), T(""), T(""), I(5), I(-1), I(5), I(1), I(0), I(2048), I(0)});
    call({I(3), T("Report Name"), T(""), T(""), T(""), I(3), I(-1), I(257), I(1), I(0), I(2048), I(64)});
}

// The second table, in two versions.
int version = 1;
// A value other than 0 adds one more field with that type code.
int unknownType = 0;
// The library calls the routine without arguments, so the variant has to come from the globals.
// Version 2 renames Descriptor to Name and appends Added, which raises the announced count from 5
// to 6.
void itemsDefinition()
{
    const bool v2 = version == 2;
    call({I(1), T("Items.DB"), T(""), T("DBWINUS0"), I(v2 ? 6 : 5), I(1), I(0), I(0), I(0)});
    field("Id", 271);
    // The part after the semicolon names the column whose values the new field takes over.
    field(v2 ? "Name;Descriptor" : "Descriptor", 257, 20);
    field("Price", 258);
    field("Count", 267);
    field("Sold", 269);
    if (v2) field("Added", 267);
    if (unknownType) field("Odd", unknownType);
    call({I(3), T(""), T(""), T(""), T(""), I(1), I(-1), I(0), I(1), I(0), I(2048), I(6)});
}

// Sends the three steps in the order the library expects: folder, routine with file name, closing
// 0. The definition routine runs inside the second call, but the table file is dealt with in the
// third.
std::string check(const std::string &folder, void (*routine)(), const char *file)
{
    call({B(false), T(folder.c_str())});
    call({P(routine), T(file)});
    call({I(0)});
    char result[256];
    // Filled with 'x' so that the text ends properly only if GET writes its own NUL, also for an
    // empty result.
    std::memset(result, 'x', sizeof result);
    get(result);
    return result;
}

// A direct SQLite connection, open for as long as the object lives. The destructor closes the
// handle even after a failed open, as SQLite asks.
struct Raw {
    explicit Raw(const std::string &file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK); }
    ~Raw() { sqlite3_close(db); }
    std::vector<std::string> rows(const std::string &sql)
    {
        std::vector<std::string> out;
        sqlite3_stmt *s = nullptr;
        // A statement that does not compile fails the test and leaves s null; the loop then ends
        // at once, and finalizing null does nothing.
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::string line;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                // Columns are joined with '|' and a null shows as NULL, so a row reads
                // "2|Tea|1.25|NULL".
                if (c) line += '|';
                const auto *t = sqlite3_column_text(s, c);
                line += t ? reinterpret_cast<const char *>(t) : "NULL";
            }
            out.push_back(line);
        }
        sqlite3_finalize(s);
        return out;
    }
    void exec(const std::string &sql) { EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db); }
    sqlite3 *db = nullptr;
};

// The library stays loaded for the whole suite, while the temporary root is new for each test and
// the definition switches go back to version 1 with no odd field. Tests can thus run in any order.
class LibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        handle = ::dlopen((plat::programDir() + "/libtblscn.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << ::dlerror();
        def = reinterpret_cast<DefFn>(::dlsym(handle, "DEF"));
        get = reinterpret_cast<GetFn>(::dlsym(handle, "GET"));
    }
    void SetUp() override
    {
        // A failed load does not stop the suite by itself, so each test checks the entries before
        // calling them.
        ASSERT_NE(def, nullptr);
        ASSERT_NE(get, nullptr);
        std::filesystem::create_directories(root.host("Data"));
        version = 1;
        unknownType = 0;
    }
    static inline void *handle = nullptr;
    testsupport::TempRoot root;
    const std::string folder = "C:\\Data";
};

using Lines = std::vector<std::string>;

// Looks up the mangled names of two C++ functions, db::DataSet::Open() and db::EnsureDataAlias(),
// as samples of what must stay hidden.
TEST_F(LibraryTest, OnlyTheTwoEntriesAreExported)
{
    EXPECT_EQ(::dlsym(handle, "_ZN2db7DataSet4OpenEv"), nullptr);
    EXPECT_EQ(::dlsym(handle, "_ZN2db13EnsureDataAliasEv"), nullptr);
}

// Follows the type codes into the column types: 271 and 267 give INTEGER, 257 with size 32 gives
// VARCHAR(32), 269 gives TIMESTAMP. The row inserted without a Poll Id gets 1 and must still be
// there after a second check with the same definition.
TEST_F(LibraryTest, CreatesThePollIndexFromItsDefinition)
{
    EXPECT_EQ(check(folder, allPollsDefinition, "AllPolls.DB"), "");
    Raw raw(root.host("Data/AllPolls.DB"));
    // The name filter leaves out SQLite's own tables.
    EXPECT_EQ(raw.rows("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"), Lines{"AllPolls"});
    const Lines columns = raw.rows("SELECT name || ' ' || type FROM pragma_table_info('AllPolls')");
    ASSERT_EQ(columns.size(), 24u);
    EXPECT_EQ(columns[0], "Poll Id INTEGER");
    EXPECT_EQ(columns[1], "EcrRptClass VARCHAR(32)");
    EXPECT_EQ(columns[4], "Poll Date TIMESTAMP");
    EXPECT_EQ(columns[11], "Store Number INTEGER");
    EXPECT_EQ(columns[23], "Misc Data 3 VARCHAR(32)");
    EXPECT_EQ(raw.rows("SELECT count(*) FROM sqlite_master WHERE type='index' AND tbl_name='AllPolls'"), Lines{"5"});
    // Checked again: left as it is.
    raw.exec("INSERT INTO AllPolls (EcrRptClass, \"Poll Date\") VALUES ('tEcrRptSam650Plu', '2024-03-01 10:00:00.000')");
    EXPECT_EQ(check(folder, allPollsDefinition, "AllPolls.DB"), "");
    EXPECT_EQ(raw.rows("SELECT \"Poll Id\", EcrRptClass FROM AllPolls"), Lines{"1|tEcrRptSam650Plu"});
}

// Coffee and Tea are stored under Descriptor and must come back under Name, with their Ids
// unchanged and Added empty.
TEST_F(LibraryTest, RestructuresKeepingRowsAndRenamedFields)
{
    EXPECT_EQ(check(folder, itemsDefinition, "Items.DB"), "");
    {
        Raw raw(root.host("Data/Items.DB"));
        raw.exec("INSERT INTO Items (Descriptor, Price, Count, Sold) VALUES ('Coffee', 1.5, 10, '2024-01-02 08:30:00.000')");
        raw.exec("INSERT INTO Items (Descriptor, Price, Count, Sold) VALUES ('Tea', 1.25, NULL, NULL)");
    }
    version = 2;
    EXPECT_EQ(check(folder, itemsDefinition, "Items.DB"), "");
    Raw raw(root.host("Data/Items.DB"));
    EXPECT_EQ(raw.rows("SELECT name FROM pragma_table_info('Items')"), (Lines{"Id", "Name", "Price", "Count", "Sold", "Added"}));
    EXPECT_EQ(raw.rows("SELECT Id, Name, Price, Count, Sold, Added FROM Items ORDER BY Id"),
              (Lines{"1|Coffee|1.5|10|2024-01-02 08:30:00.000|NULL", "2|Tea|1.25|NULL|NULL|NULL"}));
    // Numbering must go on after the restructure: 1 and 2 are taken, so the new row gets 3.
    raw.exec("INSERT INTO Items (Name) VALUES ('Juice')");
    EXPECT_EQ(raw.rows("SELECT Id FROM Items WHERE Name = 'Juice'"), Lines{"3"});
}

// Covers two ways a restructure can be refused. An unknown type code is noted while the definition
// is read, so the closing call reports it before touching the file; a table in use is refused by
// the table layer.
TEST_F(LibraryTest, FailuresAreToldByGetAndLeaveTheTableAsItWas)
{
    EXPECT_EQ(check(folder, itemsDefinition, "Items.DB"), "");
    {
        Raw raw(root.host("Data/Items.DB"));
        raw.exec("INSERT INTO Items (Descriptor) VALUES ('Kept')");
    }
    version = 2;
    unknownType = 999;
    const std::string text = check(folder, itemsDefinition, "Items.DB");
    EXPECT_NE(text, "");
    // The message names the rejected code, which shows that this failure was reported and not a
    // later one.
    EXPECT_NE(text.find("999"), std::string::npos) << text;
    EXPECT_LE(text.size(), 255u);
    {
        Raw raw(root.host("Data/Items.DB"));
        EXPECT_EQ(raw.rows("SELECT name FROM pragma_table_info('Items')"), (Lines{"Id", "Descriptor", "Price", "Count", "Sold"}));
        EXPECT_EQ(raw.rows("SELECT Descriptor FROM Items"), Lines{"Kept"});
    }
    // A table that the program holds open is not restructured.
    unknownType = 0;
    // The open table stands for the program using it; the same check must succeed once it is
    // closed.
    db::Table open;
    open.SetDatabaseName(folder);
    open.SetTableName("Items");
    open.Open();
    const std::string busy = check(folder, itemsDefinition, "Items.DB");
    EXPECT_NE(busy.find("in use"), std::string::npos) << busy;
    open.Close();
    EXPECT_EQ(check(folder, itemsDefinition, "Items.DB"), "");
    // Opened again to read the new structure, where Added shows that the restructure took place.
    open.Open();
    EXPECT_NE(open.FindField("Added"), nullptr);
}

} // namespace
