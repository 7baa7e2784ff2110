/*
 * Drives the object database through its table driver, on Paradox and dBase tables under a
 * temporary root. An object file declares its key columns and indexes and copies the key values
 * out of an object; the driver stores them in a table row beside an "Object" column that holds the
 * object's stream. The usual order is to open the database, create the file, open it, and then
 * insert or search. The table kinds differ in who guards unique keys: the engine does it for
 * Paradox, the object file for dBase. Some tests go around the object file, with SQLite or a plain
 * table, to check or damage what is stored.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <memory>
#include <sqlite3.h>

#include "foundation/bde_odb_driver.h"
#include "foundation/filer.h"
#include "foundation/object_database.h"
#include "foundation/stored_key.h"
#include "foundation/tests/odb_test_support.h"
#include "foundation/tests/stream_test_util.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/table_files.h"
#include "platform/db/tests/engine_code.h"
#include "testsupport/temp_root.h"

namespace {

constexpr const char *kParadoxAlias = "Korvel_SAMSUNG_DATA";
constexpr const char *kParadoxDir = "C:\\Data";
constexpr const char *kDbaseAlias = "DBASE_DATA";
constexpr const char *kDbaseDir = "C:\\DData";

// The machine file as the machine registry declares it.
class TMachineLikeFile : public TObjectFile {
public:
    explicit TMachineLikeFile(TObjectDatabase &database)
        : TObjectFile(database, "Machine", TOdbTestItem::ClassRef()) {}

protected:
    // Fills the key column from the object. The cast relies on the file being declared for
    // TOdbTestItem, so no other class may be stored in it.
    void ObjectToFields(const TObject &obj) override
    {
        FieldByName("MachineId").SetAsString(static_cast<const TOdbTestItem &>(obj).Code);
    }
    // The declared size is one more than the column's length: 32 here becomes a string column of
    // 31, as the table definition test expects.
    void DefineFields() override { AddField("MachineId", fkString, 32); }
    void DefineIndexes() override { AddIndex("MachineId", ioPrimary | ioUnique, {"MachineId"}); }
};

// A file with float and mixed keys, for the dBase index expressions.
class TTotalsFile : public TObjectFile {
public:
    explicit TTotalsFile(TObjectDatabase &database) : TObjectFile(database, "Totals", TOdbTestItem::ClassRef()) {}

protected:
    void ObjectToFields(const TObject &obj) override
    {
        const auto &item = static_cast<const TOdbTestItem &>(obj);
        FieldByName("A").SetAsString(item.Code);
        FieldByName("B").SetAsInteger(item.Number);
        // Quarters are exact in binary and fit the four decimals of the dBase index expression, so
        // a key computed again equals the stored one: Number 5 gives 1.25.
        FieldByName("Total").SetAsFloat(item.Number / 4.0);
    }
    void DefineFields() override
    {
        AddField("A", fkString, 11);
        AddField("B", fkInteger, 4);
        AddField("Total", fkFloat, 10);
    }
    void DefineIndexes() override
    {
        // Total depends on Number alone, so two objects with the same Number collide here even
        // when their codes differ.
        AddIndex("ByTotal", ioPrimary | ioUnique, {"Total"});
        AddIndex("ByAB", ioUnique | ioCaseInsensitive, {"A", "B"});
    }
};

class BdeOdbDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stored streams name their class, so the class is registered before a test reads an
        // object back.
        RegisterOdbTestItems();
        plat::ForceDirectories(kParadoxDir, 0700);
        plat::ForceDirectories(kDbaseDir, 0700);
        db::AddStandardAlias(kParadoxAlias, kParadoxDir);
        // The third argument makes this a dBase alias; the driver takes its table type, and with
        // it the key checks, from the alias.
        db::AddStandardAlias(kDbaseAlias, kDbaseDir, "DBASE");
    }

    // Accepts an alias or a folder. The tests declare the returned database before the files built
    // on it, so the files are destroyed first.
    std::unique_ptr<TObjectDatabase> openDatabase(const std::string &name)
    {
        auto database = std::make_unique<TObjectDatabase>(TBdeOdbDriver::Create, name);
        database->Open("", "", "");
        return database;
    }

    // The cast holds because openDatabase creates its databases with TBdeOdbDriver::Create.
    static TBdeOdbDriver &bde(TObjectDatabase &database) { return static_cast<TBdeOdbDriver &>(database.Driver()); }

    // Insert takes no argument, so the object has to be set as the current one first; the local
    // item lives until the insert is done.
    static void insert(TObjectFile &file, const std::string &code, std::int32_t number, const std::string &name = {})
    {
        const TOdbTestItem item(code, number, name);
        file.SetCurrent(&item);
        file.Insert();
    }

    // Searches by example: the index is chosen first, then a key object supplies the values. Parts
    // outside the chosen index do not matter, so a search on "ByNumber" passes an empty code.
    // After a hit, GetCurrent gives the stored object, including its Name, which the key object
    // lacks.
    static bool find(TObjectFile &file, const std::string &index, const std::string &code, std::int32_t number = 0)
    {
        file.SetIndexName(index);
        const TOdbTestItem key(code, number);
        file.SetCurrent(&key);
        return file.FindKey();
    }

    static std::string current(TObjectFile &file) { return static_cast<TOdbTestItem &>(file.GetCurrent()).Code; }

    // As a member it exists before SetUp makes the folders, and it outlives the databases and
    // files a test body declares.
    testsupport::TempRoot root;
};

// The first table of a table file and its rows as an outside SQLite client reads them.
std::vector<std::pair<std::string, std::string>> readMachineFile(const std::string &hostFile)
{
    sqlite3 *db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(hostFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *stmt = nullptr;
    // The name of the SQL table is looked up in the file rather than assumed to match the file
    // name.
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid", -1, &stmt, nullptr);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // Copied into a string at once, because SQLite's pointer is no longer valid after the
    // statement is finalized.
    const std::string table = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    std::vector<std::pair<std::string, std::string>> rows;
    const std::string sql = "SELECT \"MachineId\", \"Object\" FROM \"" + table + "\"";
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto *key = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        const auto *blob = static_cast<const char *>(sqlite3_column_blob(stmt, 1));
        // The length comes from SQLite because a stream may hold zero bytes, which would end a C
        // string early.
        rows.emplace_back(key, std::string(blob, std::size_t(sqlite3_column_bytes(stmt, 1))));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

TEST_F(BdeOdbDriverTest, MachineFileIsOneParadoxTableWithKeyColumnAndObjectBlob)
{
    auto database = openDatabase(kParadoxAlias);
    EXPECT_EQ(bde(*database).TableType(), db::ttParadox);
    EXPECT_FALSE(database->Driver().NeedsKeyCheckOnInsert());
    TMachineLikeFile file(*database);
    file.CreateFile();
    file.Open();
    insert(file, "Store 1 Register 2", 0, "front");

    const db::TableDef def = db::ReadTableDef(std::string(kParadoxDir) + "\\Machine.DB");
    ASSERT_EQ(def.Fields.Count(), 2);
    EXPECT_EQ(def.Fields[0].Name, "MachineId");
    EXPECT_EQ(def.Fields[0].DataType, db::ftString);
    EXPECT_EQ(def.Fields[0].Size, 31);
    EXPECT_EQ(def.Fields[1].Name, "Object");
    EXPECT_EQ(def.Fields[1].DataType, db::ftBlob);
    ASSERT_EQ(def.Indexes.Count(), 1);
    // A Paradox primary index has no name of its own; the declared name "MachineId" lives in the
    // object file alone.
    EXPECT_EQ(def.Indexes[0].Name, "");
    EXPECT_EQ(def.Indexes[0].Fields, "MachineId");
    EXPECT_TRUE(def.Indexes[0].Options & db::ixPrimary);

    const auto rows = readMachineFile(plat::hostPath(std::string(kParadoxDir) + "\\Machine.DB"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, "Store 1 Register 2");
    const TOdbTestItem item("Store 1 Register 2", 0, "front");
    EXPECT_EQ(rows[0].second.substr(0, 4), "TPF0");
    // Compared as hex, so that a mismatch in binary data can be read in the test output.
    EXPECT_EQ(hexOf(rows[0].second), hexOf(streamOf(&item)));
}

TEST_F(BdeOdbDriverTest, InsertFindUpdateDeleteOnEveryIndex)
{
    auto database = openDatabase(kParadoxAlias);
    TTestItemFile file(*database);
    file.CreateFile();
    file.Open();
    // Codes and numbers sort in opposite directions (by number C 10, B 20, A 30), so a walk along
    // the wrong index shows up in the order.
    insert(file, "B", 20, "bee");
    insert(file, "A", 30, "ay");
    insert(file, "C", 10, "sea");
    EXPECT_EQ(file.ObjectCount(), 3);

    ASSERT_TRUE(find(file, "ByCode", "A"));
    EXPECT_EQ(static_cast<TOdbTestItem &>(file.GetCurrent()).Name, "ay");
    ASSERT_TRUE(find(file, "ByNumber", "", 10));
    EXPECT_EQ(current(file), "C");
    EXPECT_FALSE(find(file, "ByNumber", "", 11));

    std::vector<std::string> order;
    // The failed search for 11 left "ByNumber" chosen, so the walk runs in number order from the
    // lowest.
    for (bool more = file.First(); more; more = file.Next())
        order.push_back(current(file));
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));

    ASSERT_TRUE(find(file, "ByCode", "B"));
    static_cast<TOdbTestItem &>(file.GetCurrent()).Name = "changed";
    // Changes a key value as well as plain data: the update has to move the row's "ByNumber" entry
    // from 20 to 40, or the next search fails.
    static_cast<TOdbTestItem &>(file.GetCurrent()).Number = 40;
    file.Update();
    ASSERT_TRUE(find(file, "ByNumber", "", 40));
    EXPECT_EQ(static_cast<TOdbTestItem &>(file.GetCurrent()).Name, "changed");

    ASSERT_TRUE(find(file, "ByCode", "A"));
    file.Delete();
    // After a delete the file stands on the next object of the index in use, here B after A in
    // code order.
    EXPECT_EQ(current(file), "B");
    EXPECT_EQ(file.ObjectCount(), 2);
    EXPECT_FALSE(find(file, "ByCode", "A"));

    // The driver's nearest search: the first key at or after the value.
    TOdbDriver &driver = database->Driver();
    file.SetIndexName("ByCode");
    // "BA" is no stored key; it sorts between "B" and "C", so only a nearest search can succeed.
    file.FieldByName("Code").SetAsString("BA");
    EXPECT_TRUE(driver.FindNearest(file.Handle(), file.Fields(), file.CurrentIndex()));
    file.Close();
    file.Open();
    // Opening puts the file on its first object, which is B now that A is deleted.
    EXPECT_EQ(current(file), "B");
}

// Whether an object is stored under a key is answered as FindStoredKey finds
// it, on each index of both table kinds (a float key, a key of two fields
// without regard to case, a text longer than its field), and the file stays
// where it was.
TEST_F(BdeOdbDriverTest, HasStoredKeyAnswersAsFindStoredKeyWithoutMovingTheFile)
{
    // For "ByTotal" only b counts, as b / 4.0: 4 asks for 1.00, which Alpha has, and 5 asks for
    // 1.25, which no object has. "ByAB" uses both values.
    const struct {
        const char *index;
        std::string a;
        std::int32_t b;
    } keys[] = {
        {"ByTotal", "", 4},     {"ByTotal", "", 5},   {"ByTotal", "", 12},
        {"ByAB", "Alpha", 4},   {"ByAB", "ALPHA", 4}, {"ByAB", "alpha", 8},
        {"ByAB", "Beta", 8},    {"ByAB", "beta", 9},  {"ByAB", "Gamma and more than its field", 12},
        {"ByAB", "Gamma", 12},  {"ByAB", "", 0},
    };
    for (const char *alias : {kParadoxAlias, kDbaseAlias}) {
        auto database = openDatabase(alias);
        TTotalsFile file(*database);
        file.CreateFile();
        file.Open();
        insert(file, "Alpha", 4);
        insert(file, "beta", 8);
        insert(file, "Gamma", 12);
        for (const auto &k : keys) {
            SCOPED_TRACE(std::string(alias) + " " + k.index + " " + k.a + " " + std::to_string(k.b));
            const auto setKey = [&] {
                file.FieldByName("A").SetAsString(k.a);
                file.FieldByName("B").SetAsInteger(k.b);
                file.FieldByName("Total").SetAsFloat(k.b / 4.0);
            };
            file.SetIndexName(k.index);
            // Learns which object comes second on this index, then goes back to the first. If
            // HasStoredKey leaves the position alone, the next step must reach that same second
            // object.
            ASSERT_TRUE(file.First());
            ASSERT_TRUE(file.Next());
            const std::string second = current(file);
            ASSERT_TRUE(file.First());
            setKey();
            const bool has = HasStoredKey(file);
            ASSERT_TRUE(file.Next());
            EXPECT_EQ(current(file), second) << "the file moved";
            // The file has moved since the key was filled in, so the key is set again.
            // FindStoredKey comes last, when the position no longer matters.
            setKey();
            EXPECT_EQ(has, file.FindStoredKey());
        }
    }
}

TEST_F(BdeOdbDriverTest, BookmarksKeepTheirIndex)
{
    auto database = openDatabase(kParadoxAlias);
    TTestItemFile file(*database);
    file.CreateFile();
    file.Open();
    // The numbers run against the codes: B comes first by number and last by code, so the object
    // alone does not tell which index is in use.
    insert(file, "A", 2);
    insert(file, "B", 1);
    file.SetIndexName("ByNumber");
    ASSERT_TRUE(file.First());
    const auto bookmark = file.GetBookmark();
    file.SetIndexName("ByCode");
    file.Last();
    EXPECT_EQ(current(file), "B");
    file.GotoBookmark(*bookmark);
    EXPECT_EQ(file.GetIndexName(), "ByNumber");
    EXPECT_EQ(current(file), "B");
    // This step tells the indexes apart: by number A follows B, while by code nothing follows B.
    ASSERT_TRUE(file.Next());
    EXPECT_EQ(current(file), "A");
}

TEST_F(BdeOdbDriverTest, ParadoxPrimaryKeyIsReportedByItsDeclaredName)
{
    auto database = openDatabase(kParadoxAlias);
    TTestItemFile file(*database);
    file.CreateFile();
    file.Open();
    EXPECT_EQ(file.GetIndexName(), "ByCode");
    // Looks at the table beneath the object file. The driver translates between the declared name
    // "ByCode" and the empty name the engine uses for the primary key.
    TOdbBdeTable &table = bde(*database).Table(file.Handle());
    EXPECT_EQ(table.IndexName(), "");
    file.SetIndexName("ByNumber");
    EXPECT_EQ(table.IndexName(), "ByNumber");
    file.SetIndexName("ByCode");
    EXPECT_EQ(table.IndexName(), "");
}

TEST_F(BdeOdbDriverTest, ParadoxDuplicateKeyIsTheEnginesKeyViolationAndStoresNothing)
{
    auto database = openDatabase(kParadoxAlias);
    TMachineLikeFile file(*database);
    file.CreateFile();
    file.Open();
    insert(file, "M1", 0, "first");
    // The driver asks for no key check on Paradox tables, so the duplicate reaches the engine and
    // comes back as the engine's own error code.
    EXPECT_EQ(engineCode([&] { insert(file, "M1", 0, "second"); }), db::err::kKeyViolation);
    EXPECT_EQ(file.ObjectCount(), 1);
    ASSERT_TRUE(find(file, "MachineId", "M1"));
    EXPECT_EQ(static_cast<TOdbTestItem &>(file.GetCurrent()).Name, "first");
    // The table is back in browse mode: the next store works.
    insert(file, "M2", 0);
    EXPECT_EQ(file.ObjectCount(), 2);
}

TEST_F(BdeOdbDriverTest, DirectoryDatabaseUsesParadoxTables)
{
    plat::ForceDirectories("C:\\Elsewhere", 0700);
    // A folder given in place of an alias carries no table type, and the driver falls back to
    // Paradox.
    auto database = openDatabase("C:\\Elsewhere");
    EXPECT_EQ(bde(*database).TableType(), db::ttParadox);
    TMachineLikeFile file(*database);
    file.CreateFile();
    EXPECT_TRUE(plat::FileExists("C:\\Elsewhere\\Machine.DB"));
}

TEST_F(BdeOdbDriverTest, DbaseIndexesAreExpressionsAndTheFileChecksKeys)
{
    auto database = openDatabase(kDbaseAlias);
    EXPECT_EQ(bde(*database).TableType(), db::ttDBase);
    EXPECT_TRUE(database->Driver().NeedsKeyCheckOnInsert());
    EXPECT_TRUE(database->Driver().NeedsKeyCheckOnUpdate());
    TTotalsFile file(*database);
    file.CreateFile();

    const db::TableDef def = db::ReadTableDef(std::string(kDbaseDir) + "\\Totals.DBF");
    // The key columns A, B and Total take places 0 to 2; the object's column follows them.
    EXPECT_EQ(def.Fields[3].Name, "Object");
    EXPECT_EQ(def.Fields[3].DataType, db::ftMemo);
    ASSERT_EQ(def.Indexes.Count(), 2);
    EXPECT_EQ(def.Indexes[0].Name, "ByTotal");
    EXPECT_EQ(def.Indexes[0].Expression, "STR(Total,20,4)");
    EXPECT_EQ(def.Indexes[1].Name, "ByAB");
    // The number is turned into text of fixed width, so that joined keys still sort by value: 4
    // becomes ten blanks and a "4", ahead of "10" with nine blanks.
    EXPECT_EQ(def.Indexes[1].Expression, "A+STR(B,11,0)");
    // The table's indexes carry no uniqueness, so nothing in the table stops a duplicate; that is
    // why the driver asks for key checks on insert and update.
    for (const db::IndexDef &index : def.Indexes)
        EXPECT_FALSE(index.Options & (db::ixPrimary | db::ixUnique | db::ixCaseInsensitive)) << index.Name;

    file.Open();
    insert(file, "x", 4, "one");
    insert(file, "y", 8);
    try {
        // Code "z" makes the "ByAB" key new, but 4 / 4.0 repeats the Total of "x", so the
        // violation names "ByTotal".
        insert(file, "z", 4);   // the same Total
        ADD_FAILURE() << "no key violation";
    } catch (const EOdbKeyViolation &e) {
        EXPECT_STREQ(e.what(), "EOdbKeyViolation.\rByTotal");
    }
    EXPECT_EQ(file.ObjectCount(), 2);
    // The memo column gives back every byte of the stream.
    ASSERT_TRUE(find(file, "ByAB", "x", 4));
    EXPECT_EQ(static_cast<TOdbTestItem &>(file.GetCurrent()).Name, "one");
}

TEST_F(BdeOdbDriverTest, PackNeedsADbaseTableOpenedExclusively)
{
    auto paradox = openDatabase(kParadoxAlias);
    TTestItemFile items(*paradox);
    items.CreateFile();
    items.Open();
    try {
        paradox->Driver().Pack(items.Handle());
        ADD_FAILURE();
    } catch (const EBdePackOnlyAppliesToDbaseTables &e) {
        EXPECT_STREQ(e.what(), "EBdePackOnlyAppliesToDbaseTables");
    }

    auto dbase = openDatabase(kDbaseAlias);
    TTotalsFile totals(*dbase);
    totals.CreateFile();
    totals.Open();
    try {
        dbase->Driver().Pack(totals.Handle());
        ADD_FAILURE();
    } catch (const EBdeTableNotOpenedExclusively &e) {
        EXPECT_STREQ(e.what(), "EBdeTableNotOpenedExclusively");
    }
    // The ordinary open has to end before the table can be opened exclusively.
    totals.Close();
    // This handle comes straight from the driver and does not belong to the object file, so the
    // test closes it itself.
    const std::int32_t handle = dbase->Driver().OpenFileExclusive("Totals", totals);
    dbase->Driver().Pack(handle);
    dbase->Driver().CloseFile(handle);
}

TEST_F(BdeOdbDriverTest, MissingTableIsTheEnginesErrorUntilCreated)
{
    auto database = openDatabase(kParadoxAlias);
    TMachineLikeFile file(*database);
    EXPECT_EQ(engineCode([&] { file.Open(); }), db::err::kNoSuchTable);
    // A failed open leaves the object closed and usable: the same file is created and opened
    // below.
    EXPECT_FALSE(file.IsOpen());
    file.CreateFile();
    file.Open();
    EXPECT_TRUE(file.IsEmpty());
    file.Close();
    database->Driver().DeleteFile("Machine");
    EXPECT_FALSE(plat::FileExists(std::string(kParadoxDir) + "\\Machine.DB"));
}

TEST_F(BdeOdbDriverTest, UnknownAliasFailsToOpen)
{
    // Construction does not look the alias up; the error comes from Open, which leaves the
    // database closed.
    TObjectDatabase database(TBdeOdbDriver::Create, "No_Such_Alias");
    EXPECT_THROW(database.Open("", "", ""), db::EDBEngineError);
    EXPECT_FALSE(database.IsOpen());
}

TEST_F(BdeOdbDriverTest, ObjectWrittenByAnotherProgramMustBeReadable)
{
    auto database = openDatabase(kParadoxAlias);
    TMachineLikeFile file(*database);
    file.CreateFile();
    file.Open();
    insert(file, "M1", 0);
    file.Close();
    {
        // A plain table stands in for the other program. The block ends its life, and with it its
        // hold on the table, before the object file opens again.
        db::Table table;
        table.SetDatabaseName(kParadoxAlias);
        table.SetTableName("Machine");
        table.Open();
        table.Edit();
        table.FieldByName("Object").SetAsBytes("TPF0" "\x06\x0c" "TOdbTestItem" "\x01"); // cut short
        table.Post();
    }
    // Open reads the first object, so a damaged stream fails there already and leaves the file
    // without a current object.
    EXPECT_THROW(file.Open(), EReadError);
    EXPECT_THROW(file.GetCurrent(), EOdbObjectFileNotPositioned);
}

TEST_F(BdeOdbDriverTest, DeleteAllEmptiesTheTableInOneStatementInsideATransaction)
{
    auto database = openDatabase(kParadoxAlias);
    TTestItemFile file(*database);
    file.CreateFile();
    file.Open();
    // The character's code serves as the number (65 for "A"), which keeps the numbers as distinct
    // as the codes.
    for (const char *code : {"B", "A", "C"})
        insert(file, code, code[0]);
    std::vector<std::string> backward;
    file.SetIndexName("ByCode");
    // LastKey and PriorKey walk by key, so the code is read from the key field here and not from a
    // current object.
    for (bool more = file.LastKey(); more; more = file.PriorKey())
        backward.push_back(file.FieldByName("Code").GetAsString());
    EXPECT_EQ(backward, (std::vector<std::string>{"C", "B", "A"}));

    // Rolled back, the rows come back; committed, they are gone.
    database->Driver().StartTransaction();
    file.DeleteAll();
    EXPECT_EQ(file.ObjectCount(), 0);
    EXPECT_FALSE(file.First());
    database->Driver().Rollback();
    EXPECT_EQ(file.ObjectCount(), 3);
    database->Driver().StartTransaction();
    file.DeleteAll();
    database->Driver().Commit();
    // Emptying the file leaves it on no object, even after the commit, so GetCurrent raises.
    EXPECT_THROW(file.GetCurrent(), EOdbObjectFileNotPositioned);
    file.Close();
    file.Open();
    EXPECT_EQ(file.ObjectCount(), 0);
    insert(file, "D", 4);
    EXPECT_TRUE(find(file, "ByCode", "D"));
}

TEST_F(BdeOdbDriverTest, RecordLockedElsewhereInThisProcess)
{
    auto database = openDatabase(kParadoxAlias);
    TMachineLikeFile file(*database);
    file.CreateFile();
    file.Open();
    insert(file, "M1", 0, "before");
    // A second object file on the same database has its own handle, so its locks count as someone
    // else's for the first.
    TMachineLikeFile other(*database);
    other.Open();
    // Opening already put this file on its first object, the one row of the table, so it can lock
    // without a search.
    ASSERT_TRUE(other.LockObject());
    EXPECT_TRUE(other.LockObject()); // a lock already held by this file
    ASSERT_TRUE(file.First());
    EXPECT_FALSE(file.LockObject());

    // Update releases its own lock and retries once; the other's lock stays in the way.
    static_cast<TOdbTestItem &>(file.GetCurrent()).Name = "after";
    EXPECT_EQ(engineCode([&] { file.Update(); }), db::err::kAlreadyLocked);
    other.UnlockObject();
    EXPECT_TRUE(file.LockObject());
    file.Update(); // a lock of its own does not stop an update
    file.UnlockObject();
    // Goes to the object again, so that it is read anew and shows what the first file stored.
    ASSERT_TRUE(other.First());
    EXPECT_EQ(static_cast<TOdbTestItem &>(other.GetCurrent()).Name, "after");
}

TEST_F(BdeOdbDriverTest, RecordLockedByAnotherProcess)
{
    auto database = openDatabase(kParadoxAlias);
    TMachineLikeFile file(*database);
    file.CreateFile();
    file.Open();
    insert(file, "M1", 0);

    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Gives the helper the same root, so that the alias and table name it receives lead to the
    // same file.
    env.insert("TILLHOST_ROOT", QString::fromStdString(root.path()));
    helper.setProcessEnvironment(env);
    // The helper locks the first record of "Machine" and holds it until its input ends.
    helper.start(ODB_LOCK_HELPER, {kParadoxAlias, "Machine"});
    ASSERT_TRUE(helper.waitForStarted());
    QByteArray output;
    // The marker may arrive in pieces, so output is gathered until it is complete; a wait that
    // fails or lasts 20 seconds ends the loop, and the check below then stops the test.
    while (!output.contains("LOCKED\n") && helper.waitForReadyRead(20000))
        output += helper.readAllStandardOutput();
    ASSERT_TRUE(output.contains("LOCKED\n")) << output.toStdString();

    ASSERT_TRUE(file.First());
    EXPECT_FALSE(file.LockObject());
    // A lock held by another process has its own code; one held elsewhere in this process gives
    // kAlreadyLocked.
    EXPECT_EQ(engineCode([&] { file.Update(); }), db::err::kRecordLocked);

    // The end of its input makes the helper let go. Waiting for its exit first ensures that the
    // lock is gone before this file tries again.
    helper.closeWriteChannel();
    ASSERT_TRUE(helper.waitForFinished(20000));
    EXPECT_EQ(helper.exitCode(), 0);
    EXPECT_TRUE(file.LockObject());
    file.UnlockObject();
}

} // namespace
