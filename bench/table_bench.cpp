// The table engine (db::) against raw SQLite (prepared statements, one
// transaction) on the same work, in the same run: appending 100,000 rows of a
// PLU-like table, 100,000 key lookups on the primary index and on a
// case-insensitive secondary index, a full scan reading every field, and a
// restructure after one field is added (through libtblscn). Each pair is
// printed as a ratio db / raw. `table_bench --smoke`: 1,000 rows (10,000
// for the big table), one run of each.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <map>
#include <random>
#include <sqlite3.h>
#include <sys/resource.h>
#include <string>
#include <vector>

#include "bench/best_times.h"
#include "bench/smoke.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/tblscn/table_scan.h"
#include "platform/tblscn/tblscn.h"

namespace fs = std::filesystem;

namespace {

// The rows of the tables compared and of the big table, the runs of each
// side, and the passes of each run.
struct Sizes {
    // The fills number their rows from 1 to Rows, and the lookups search for exactly those
    // numbers, so every search finds a row.
    int Rows;
    int BigRows;
    int Rounds;
    // Passes is the fixed iteration count of one run. With 3 rounds of 3 passes, each side of a
    // pair does its work nine times.
    int Passes;
};
constexpr Sizes kFull{100000, 1000000, 3, 3};
constexpr Sizes kSmoke{1000, 10000, 1, 1};
// The fills, the key list, the row checks and the registrations all read this when they run, so
// main picks the smoke sizes before it calls any of them.
Sizes sizes = kFull;
// A path in the program's own notation. The db:: calls take it as it stands, while SQLite and
// std::filesystem need the translated form from host().
const char *const kFolder = "C:\\Bench";

// Row 42 gives "Item 000042 plu", 15 characters. Row 1,000,000 has seven digits and gives 16,
// still within the 20 of the Descriptor field and the 32 of the buffer.
std::string descriptor(int i)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "Item %06d plu", i);
    return buf;
}

std::string upper(std::string s)
{
    // The cast matters where char is signed: toupper is undefined for negative values other than
    // EOF.
    for (char &c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The fixed seed gives both sides of a pair the same order, so they search the same keys in the
// same sequence. Shuffling keeps the lookups from simply walking along the index.
std::vector<int> shuffledKeys()
{
    std::vector<int> keys(sizes.Rows);
    for (int i = 0; i < sizes.Rows; ++i) keys[size_t(i)] = i + 1;
    std::shuffle(keys.begin(), keys.end(), std::mt19937(42));
    return keys;
}

// The field order is relied on elsewhere: ScanDb and MillionRowsDb reach fields by position, with
// Descriptor at 0, Price at 1 and Number at 3. Extra goes last so that it moves none of them. A
// change here must also be made in kRawSchema, or the two sides no longer do the same work.
db::TableDef pluDef(bool withExtra)
{
    db::TableDef def;
    def.Fields.Add("Descriptor", db::ftString, 20);
    def.Fields.Add("Price", db::ftFloat);
    def.Fields.Add("Cost", db::ftFloat);
    def.Fields.Add("Number", db::ftInteger);
    def.Fields.Add("Group", db::ftInteger);
    def.Fields.Add("Dept", db::ftInteger);
    def.Fields.Add("Stock", db::ftInteger);
    if (withExtra) def.Fields.Add("Extra", db::ftInteger);
    def.Indexes.Add("", "Number", db::ixPrimary | db::ixUnique);
    def.Indexes.Add("Descriptor", "Descriptor", db::ixCaseInsensitive);
    def.Indexes.Add("Group", "Group", 0);
    return def;
}

std::string path(const std::string &file) { return std::string(kFolder) + "\\" + file; }
std::string host(const std::string &file) { return plat::hostPath(path(file)); }

// The same layout as the engine makes: a rowid table with a unique key index.
const char *kRawSchema =
    "CREATE TABLE Plu (Descriptor VARCHAR(20), Price REAL, Cost REAL, Number INTEGER, \"Group\" INTEGER, Dept INTEGER, Stock INTEGER);"
    "CREATE UNIQUE INDEX \"pk:\" ON Plu (Number);"
    "CREATE INDEX \"ix:Descriptor\" ON Plu (Descriptor COLLATE NOCASE);"
    "CREATE INDEX \"ix:Group\" ON Plu (\"Group\");";

// Creates the file if it does not exist. The caller owns the handle and closes it with
// sqlite3_close, after finalizing its statements.
sqlite3 *openRaw(const std::string &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open(file.c_str(), &db);
    return db;
}

void rawFill(sqlite3 *db)
{
    // Without this, SQLite would commit after each insert, and the time would mostly be that of
    // the commits. dbFill uses a single transaction in the same way.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Plu VALUES (?,?,?,?,?,?,?)", -1, &s, nullptr);
    for (int i = 1; i <= sizes.Rows; ++i) {
        const std::string d = descriptor(i);
        // SQLITE_TRANSIENT makes SQLite take its own copy. The binding outlives sqlite3_reset,
        // while d is destroyed at the end of each turn of the loop.
        sqlite3_bind_text(s, 1, d.data(), int(d.size()), SQLITE_TRANSIENT);
        // Row 123 gets price 1.23, cost 0.615, group 23, department 4 and stock 123. dbFill must
        // store the same values.
        sqlite3_bind_double(s, 2, i * 0.01);
        sqlite3_bind_double(s, 3, i * 0.005);
        sqlite3_bind_int64(s, 4, i);
        sqlite3_bind_int64(s, 5, i % 50);
        sqlite3_bind_int64(s, 6, i % 7);
        sqlite3_bind_int64(s, 7, i % 1000);
        sqlite3_step(s);
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void dbFill(const std::string &file)
{
    // Only the folder name links this object, which holds the transaction, to the table below. The
    // table is declared later and so is destroyed first, after the commit. The table file must
    // already exist, as this function only opens it.
    db::Database database{std::string(kFolder)};
    db::Table t;
    t.SetDatabaseName(kFolder);
    t.SetTableName(file);
    t.Open();
    database.StartTransaction();
    for (int i = 1; i <= sizes.Rows; ++i) {
        t.Append();
        // The fields are looked up by name for every row, so seven name lookups per row are part
        // of the measured append time.
        t.FieldByName("Descriptor").SetAsString(descriptor(i));
        t.FieldByName("Price").SetAsFloat(i * 0.01);
        t.FieldByName("Cost").SetAsFloat(i * 0.005);
        t.FieldByName("Number").SetAsInteger(i);
        t.FieldByName("Group").SetAsInteger(i % 50);
        t.FieldByName("Dept").SetAsInteger(i % 7);
        t.FieldByName("Stock").SetAsInteger(i % 1000);
        t.Post();
    }
    database.Commit();
}

void removeTable(const std::string &file)
{
    if (db::TableFileExists(path(file))) db::DeleteTableFile(path(file));
}

void removeRaw(const std::string &file)
{
    // fs::remove just returns false for a missing file, so the first pass needs no check.
    fs::remove(host(file));
    // A rollback journal left beside the database could be played back into a new file of the same
    // name.
    fs::remove(host(file) + "-journal");
}

// --- append ---------------------------------------------------------------

void AppendDb(benchmark::State &state)
{
    for (auto _ : state) {
        // Removing and creating the file is not timed. The timed part is dbFill as a whole:
        // opening the table, the rows, the commit and the destructors.
        state.PauseTiming();
        removeTable("Append.DB");
        db::CreateTableFile(path("Append.DB"), pluDef(false));
        state.ResumeTiming();
        dbFill("Append.DB");
    }
}

void AppendRaw(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        removeRaw("AppendRaw.DB");
        sqlite3 *db = openRaw(host("AppendRaw.DB"));
        sqlite3_exec(db, kRawSchema, nullptr, nullptr, nullptr);
        state.ResumeTiming();
        rawFill(db);
        // Closing stays inside the timed part, just as dbFill's table and database are destroyed
        // within its own timing.
        sqlite3_close(db);
    }
}

// --- lookups and scans (on tables filled once) --------------------------------

void prepareLookupTables()
{
    // Runs once, before any benchmark. The lookups and scans only read these two files, and the
    // restructure benchmarks copy them, so nothing may change them later. Both are closed again on
    // return, which lets fs::copy_file copy them as complete files.
    removeTable("Plu.DB");
    db::CreateTableFile(path("Plu.DB"), pluDef(false));
    dbFill("Plu.DB");
    removeRaw("PluRaw.DB");
    sqlite3 *db = openRaw(host("PluRaw.DB"));
    sqlite3_exec(db, kRawSchema, nullptr, nullptr, nullptr);
    rawFill(db);
    sqlite3_close(db);
}

void FindKeyPrimaryDb(benchmark::State &state)
{
    const std::vector<int> keys = shuffledKeys();
    db::Table t;
    t.SetDatabaseName(kFolder);
    t.SetTableName("Plu.DB");
    t.Open();
    // Taken once, outside the timed loop. The reference stays with the field while FindKey moves
    // the table, so AsFloat gives the price of the row just found.
    db::Field &price = t.FieldByName("Price");
    double sum = 0;
    for (auto _ : state) {
        for (int k : keys) {
            if (t.FindKey({k})) sum += price.AsFloat();
        }
    }
    // Makes the sum count as used, so the compiler cannot drop the reads that feed it.
    benchmark::DoNotOptimize(sum);
}

void FindKeyPrimaryRaw(benchmark::State &state)
{
    const std::vector<int> keys = shuffledKeys();
    sqlite3 *db = openRaw(host("PluRaw.DB"));
    sqlite3_stmt *s = nullptr;
    // The rowid is column 0, so the fields of the table start at 1 and Price is column 2.
    sqlite3_prepare_v2(db, "SELECT rowid, * FROM Plu WHERE Number = ? ORDER BY Number, rowid LIMIT 1", -1, &s, nullptr);
    double sum = 0;
    for (auto _ : state) {
        for (int k : keys) {
            sqlite3_bind_int64(s, 1, k);
            if (sqlite3_step(s) == SQLITE_ROW) sum += sqlite3_column_double(s, 2);
            sqlite3_reset(s);
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
}

// The descriptors of the shuffled keys in capitals, for the case-insensitive searches.
std::vector<std::string> shuffledUpperDescriptors()
{
    // Key 42 becomes "ITEM 000042 PLU" while the table holds "Item 000042 plu", so only a
    // comparison that ignores case can find it.
    std::vector<std::string> names;
    for (int k : shuffledKeys()) names.push_back(upper(descriptor(k)));
    return names;
}

void FindKeyNoCaseDb(benchmark::State &state)
{
    const std::vector<std::string> names = shuffledUpperDescriptors();
    db::Table t;
    t.SetDatabaseName(kFolder);
    t.SetTableName("Plu.DB");
    // Makes FindKey search by Descriptor, which is why the key passed below is a text and not a
    // number.
    t.SetIndexName("Descriptor");
    t.Open();
    db::Field &price = t.FieldByName("Price");
    double sum = 0;
    for (auto _ : state) {
        for (const std::string &n : names) {
            if (t.FindKey({n})) sum += price.AsFloat();
        }
    }
    benchmark::DoNotOptimize(sum);
}

void FindKeyNoCaseRaw(benchmark::State &state)
{
    const std::vector<std::string> names = shuffledUpperDescriptors();
    sqlite3 *db = openRaw(host("PluRaw.DB"));
    sqlite3_stmt *s = nullptr;
    // The collation has to match that of the "ix:Descriptor" index. With another one SQLite could
    // not use the index for the search and would read through the table instead.
    sqlite3_prepare_v2(db,
                       "SELECT rowid, * FROM Plu WHERE Descriptor = ? COLLATE NOCASE "
                       "ORDER BY Descriptor COLLATE NOCASE, rowid LIMIT 1",
                       -1, &s, nullptr);
    double sum = 0;
    for (auto _ : state) {
        for (const std::string &n : names) {
            // SQLITE_STATIC avoids a copy. It is allowed here because names stays unchanged until
            // after the statement is finalized.
            sqlite3_bind_text(s, 1, n.data(), int(n.size()), SQLITE_STATIC);
            if (sqlite3_step(s) == SQLITE_ROW) sum += sqlite3_column_double(s, 2);
            sqlite3_reset(s);
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
}

void ScanDb(benchmark::State &state)
{
    db::Table t;
    t.SetDatabaseName(kFolder);
    t.SetTableName("Plu.DB");
    t.Open();
    // The pointers are collected once and reused for every row: First and Next change the current
    // record, and the same field objects then give its values.
    std::vector<db::Field *> fields;
    for (int i = 0; i < t.FieldCount(); ++i) fields.push_back(&t.Fields(i));
    size_t chars = 0;
    double sum = 0;
    for (auto _ : state) {
        int rows = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            chars += fields[0]->AsString().size();
            sum += fields[1]->AsFloat() + fields[2]->AsFloat();
            sum += fields[3]->AsInteger() + fields[4]->AsInteger() + fields[5]->AsInteger() + fields[6]->AsInteger();
            ++rows;
        }
        // A scan that stops early would look fast, so a wrong row count marks the run as failed.
        if (rows != sizes.Rows) state.SkipWithError("scan saw the wrong number of rows");
    }
    benchmark::DoNotOptimize(chars);
    benchmark::DoNotOptimize(sum);
}

void ScanRaw(benchmark::State &state)
{
    sqlite3 *db = openRaw(host("PluRaw.DB"));
    sqlite3_stmt *s = nullptr;
    // Sorted by Number to match ScanDb, which walks the table on its primary index.
    sqlite3_prepare_v2(db, "SELECT rowid, * FROM Plu ORDER BY Number, rowid", -1, &s, nullptr);
    size_t chars = 0;
    double sum = 0;
    for (auto _ : state) {
        // Every field is read as a program that keeps blanks apart from values must: its type first.
        while (sqlite3_step(s) == SQLITE_ROW) {
            // Behind the rowid, column 1 is Descriptor, 2 and 3 are Price and Cost, and 4 to 7 are
            // the four integers.
            if (sqlite3_column_type(s, 1) != SQLITE_NULL) {
                const std::string d(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)), size_t(sqlite3_column_bytes(s, 1)));
                chars += d.size();
            }
            for (int c = 2; c <= 3; ++c)
                if (sqlite3_column_type(s, c) != SQLITE_NULL) sum += sqlite3_column_double(s, c);
            for (int c = 4; c <= 7; ++c)
                if (sqlite3_column_type(s, c) != SQLITE_NULL) sum += double(sqlite3_column_int64(s, c));
        }
        // Rewinds the statement so that the next pass starts again at the first row.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    benchmark::DoNotOptimize(chars);
    benchmark::DoNotOptimize(sum);
}

// --- restructure ------------------------------------------------------------

using DefFn = void (*)(const TblScnValue *, int32_t);
using GetFn = void (*)(char *);
// Both pointers stay null until main has loaded libtblscn.so, so the restructure code can only run
// after that.
DefFn tblDef = nullptr;
GetFn tblGet = nullptr;

constexpr auto I = &tblscn::Int;
constexpr auto T = &tblscn::Text;
// The second argument is the index of the last value, not the count: two values are passed with 1,
// and a single value with 0.
void call(std::vector<TblScnValue> v) { tblDef(v.data(), int32_t(v.size() - 1)); }

void pluWithExtraDefinition()
{
    // This function is not called directly. RestructureDb passes its address in proc.procedure,
    // and its own calls go back through tblDef. Its fields and their order are those of
    // pluDef(true), so the two must be changed together.
    call({I(1), T("Restruct.DB"), T(""), T("DBWINUS0"), I(8), I(3), I(0), I(0), I(0)});
    call({I(2), T("Descriptor"), I(257), I(0), I(20), I(0)});
    call({I(2), T("Price"), I(258), I(0), I(1), I(0)});
    call({I(2), T("Cost"), I(258), I(0), I(1), I(0)});
    for (const char *n : {"Number", "Group", "Dept", "Stock", "Extra"}) call({I(2), T(n), I(267), I(0), I(1), I(0)});
    call({I(3), T(""), T(""), T(""), T(""), I(4), I(-1), I(0), I(1), I(0), I(2048), I(6)});
    call({I(3), T("Descriptor"), T(""), T(""), T(""), I(1), I(-1), I(256), I(1), I(0), I(2048), I(64)});
    call({I(3), T("Group"), T(""), T(""), T(""), I(5), I(-1), I(5), I(1), I(0), I(2048), I(0)});
}

void RestructureDb(benchmark::State &state)
{
    TblScnValue proc{};
    proc.kind = 3;
    proc.procedure = pluWithExtraDefinition;
    for (auto _ : state) {
        state.PauseTiming();
        removeTable("Restruct.DB");
        // Each pass needs a fresh copy, because the restructure changes the file. fs::copy_file
        // fails if the target exists, hence the removal first.
        fs::copy_file(host("Plu.DB"), host("Restruct.DB"));
        state.ResumeTiming();
        TblScnValue args[2] = {};
        args[0].kind = 2;
        args[1].kind = 1;
        args[1].text = kFolder;
        tblDef(args, 1);
        TblScnValue table[2] = {proc, T("Restruct.DB")};
        tblDef(table, 1);
        call({I(0)});
        char result[256];
        tblGet(result);
        // An empty result counts as success. Any other text becomes the error message of the run.
        if (result[0]) state.SkipWithError(result);
    }
}

void RestructureRaw(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        removeRaw("RestructRaw.DB");
        fs::copy_file(host("PluRaw.DB"), host("RestructRaw.DB"));
        state.ResumeTiming();
        sqlite3 *db = openRaw(host("RestructRaw.DB"));
        // SQLite index names are unique within the whole database, so the old table must be
        // dropped, and its indexes with it, before the same names can be created on New. Building
        // the indexes after the copy sorts the rows once per index instead of updating it row by
        // row. Extra is missing from the column list and is therefore NULL in every row.
        sqlite3_exec(db,
                     "BEGIN IMMEDIATE;"
                     "CREATE TABLE New (Descriptor VARCHAR(20), Price REAL, Cost REAL, Number INTEGER, \"Group\" INTEGER,"
                     " Dept INTEGER, Stock INTEGER, Extra INTEGER);"
                     "INSERT INTO New (Descriptor, Price, Cost, Number, \"Group\", Dept, Stock)"
                     " SELECT Descriptor, Price, Cost, Number, \"Group\", Dept, Stock FROM Plu;"
                     "DROP TABLE Plu;"
                     "CREATE UNIQUE INDEX \"pk:\" ON New (Number);"
                     "CREATE INDEX \"ix:Descriptor\" ON New (Descriptor COLLATE NOCASE);"
                     "CREATE INDEX \"ix:Group\" ON New (\"Group\");"
                     "ALTER TABLE New RENAME TO Plu;"
                     "COMMIT;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

// --- a table of a million rows -------------------------------------------------

long peakKilobytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // This is the highest resident size the process has had so far, in kilobytes on Linux. It
    // never goes down.
    return usage.ru_maxrss;
}

// Scans, counts and searches sizes.BigRows rows; the peak memory must not grow
// with them (reported as the counter "peak_growth_kB").
void MillionRowsDb(benchmark::State &state)
{
    const int big = sizes.BigRows;
    long before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        removeTable("Big.DB");
        db::CreateTableFile(path("Big.DB"), pluDef(false));
        {
            // The inner block destroys the writing table and its database before the timed part
            // opens the file again.
            db::Database database{std::string(kFolder)};
            db::Table t;
            t.SetDatabaseName(kFolder);
            t.SetTableName("Big.DB");
            t.Open();
            database.StartTransaction();
            for (int i = 1; i <= big; ++i) {
                t.Append();
                // Fields are reached by position here, without a name lookup per row. Cost, Dept
                // and Stock are not set.
                t.Fields(0).SetAsString(descriptor(i));
                t.Fields(1).SetAsFloat(i * 0.01);
                t.Fields(3).SetAsInteger(i);
                t.Fields(4).SetAsInteger(i % 50);
                t.Post();
            }
            database.Commit();
        }
        // Read after the fill, so memory used while filling is not counted as growth. Since the
        // value is a peak of the whole process, growth shows only once the timed part goes above
        // everything that ran before it.
        before = peakKilobytes();
        state.ResumeTiming();

        db::Table t;
        t.SetDatabaseName(kFolder);
        t.SetTableName("Big.DB");
        t.SetIndexName("Descriptor");
        t.Open();
        int64_t rows = 0;
        double sum = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            sum += t.Fields(1).AsFloat();
            ++rows;
        }
        // Checks two separate counts: the rows the scan walked over and the number the table
        // itself reports.
        if (rows != big || t.RecordCount() != big) state.SkipWithError("wrong number of rows");
        // The searches below pass integers, so the table must leave the Descriptor index first.
        t.SetIndexName("");
        // The keys are 1, 1001, 2001 and so on: 1,000 searches in a million rows, or 10 in the
        // smoke run's 10,000.
        for (int k = 1; k <= big; k += 1000) t.FindKey({k});
        t.SetRecNo(big / 2);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["peak_growth_kB"] = double(peakKilobytes() - before);
}

} // namespace

int main(int argc, char **argv)
{
    // Comes first so that it applies to every file and folder created below.
    plat::UseOwnerOnlyUmask();
    if (TakeSmokeFlag(argc, argv))
        sizes = kSmoke;
    // A root of its own in the system's temporary folder (TMPDIR honoured).
    std::string rootTemplate = (std::filesystem::temp_directory_path() / "table_bench_XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so it needs the string's own
    // writable buffer.
    const std::string root = ::mkdtemp(rootTemplate.data());
    ::setenv("TILLHOST_ROOT", root.c_str(), 1);
    plat::ForceDirectories(kFolder, 0700);

    // RTLD_NOW resolves the library's functions at load time, so an unresolved one is reported
    // here and not in the middle of a timed pass. The library is never unloaded, as tblDef and
    // tblGet point into it.
    void *lib = ::dlopen((plat::programDir() + "/libtblscn.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "cannot load libtblscn.so: %s\n", ::dlerror());
        return 1;
    }
    tblDef = reinterpret_cast<DefFn>(::dlsym(lib, "DEF"));
    tblGet = reinterpret_cast<GetFn>(::dlsym(lib, "GET"));
    prepareLookupTables();

    // Each pair runs three times in turn; the best time of each side counts, so
    // a busy moment of the machine does not decide a ratio.
    const std::vector<std::vector<NamedBenchmark>> pairs = {
        {{"Append/db", AppendDb}, {"Append/raw", AppendRaw}},
        {{"FindKeyPrimary/db", FindKeyPrimaryDb}, {"FindKeyPrimary/raw", FindKeyPrimaryRaw}},
        {{"FindKeyNoCase/db", FindKeyNoCaseDb}, {"FindKeyNoCase/raw", FindKeyNoCaseRaw}},
        {{"Scan/db", ScanDb}, {"Scan/raw", ScanRaw}},
        {{"Restructure/db", RestructureDb}, {"Restructure/raw", RestructureRaw}},
    };
    for (const std::vector<NamedBenchmark> &pair : pairs)
        RegisterInterleaved(pair, sizes.Rounds, [](benchmark::internal::Benchmark *b) {
            // The fixed iteration count keeps the library from choosing a different number of
            // passes for each side. Real time includes waiting for the disk, which CPU time would
            // leave out.
            b->Unit(benchmark::kMillisecond)->Iterations(sizes.Passes)->UseRealTime();
        });

    // One pass already fills and scans the whole big table. It has no raw counterpart, so it does
    // not appear in the ratios.
    benchmark::RegisterBenchmark("MillionRows/db", MillionRowsDb)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

    benchmark::Initialize(&argc, argv);
    BestTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatio db / raw SQLite (goal: at most 1.5)\n");
    std::string summary;
    for (const char *name : {"Append", "FindKeyPrimary", "FindKeyNoCase", "Scan", "Restructure"}) {
        const double d = reporter.time(std::string(name) + "/db"), r = reporter.time(std::string(name) + "/raw");
        // A pair without a positive time for both sides is left out, which also avoids dividing by
        // zero.
        if (d <= 0 || r <= 0) continue;
        // The ratio is db over raw: 30 ms against 20 ms gives 1.50, just at the goal.
        std::printf("  %-16s %8.2f ms  %8.2f ms  ratio %.2f\n", name, d, r, d / r);
        char part[64];
        std::snprintf(part, sizeof part, "%s%s %.2fx", summary.empty() ? "" : ", ", name, d / r);
        summary += part;
    }
    std::printf("table_bench: %s raw SQLite (goal 1.5)\n", summary.c_str());
    // Deletes the temporary root with all tables in it, once the benchmarks have closed their
    // files.
    fs::remove_all(root);
    return 0;
}
