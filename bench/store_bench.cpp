// Storing a received program: the largest program (the PLU file) of each
// family with 1,000 and 5,000 rows (as many as the program holds), received
// from its transfer file through the staging table into the program table
// (PrgFlToTbl), against a raw SQLite insert of the same rows into an empty
// copy of the same table file in one transaction, in the same run. Best of
// three each; also the growth of the process's peak memory during the store.
// The largest ratio is printed on the last line with its target of 3.

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "foundation/global_values.h"
#include "foundation/obj_registry.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/table_staging.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "shell/registration.h"

namespace fs = std::filesystem;

namespace {

struct Family {
    const char *Rom;
    const char *Program;
};

// A ROM version of each family and its PLU program.
const Family kFamilies[] = {
    {"tEcrSam510037", "tEcrPrgSam5100PLU"}, {"tEcrSam650V081", "tEcrPrgSam650Plu"},
    {"tEcrSam600V034", "tEcrPrgSam600Plu"},   {"tEcrSam520031", "tEcrPrgSam5200PLU"},
    {"tEcrSam6500V0237", "tEcrPrgSamPLU"},  {"tEcrSam1000V50", "tEcrPrgSam1000Plu"},
};

double millisecondsOf(const std::function<void()> &Work)
{
    const auto start = std::chrono::steady_clock::now();
    Work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

long statusKb(const char *Key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(Key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(Key));
    return 0;
}

// Resets the peak resident size to the present one.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Rows 1..Count: text fields a short text, numbers small, so that every
// family's codecs take them.
void fillRows(db::Table &Table, int Count)
{
    RunInTransaction(Table.DatabaseName(), [&] {
        DeleteAllRows(Table);
        for (int n = 1; n <= Count; ++n) {
            Table.Append();
            for (int i = 0; i < Table.FieldCount(); ++i) {
                db::Field &f = Table.Fields(i);
                switch (f.DataType()) {
                case db::ftString: f.SetAsString(("PLU " + std::to_string(n)).substr(0, std::size_t(f.Size()))); break;
                case db::ftBoolean: f.SetAsBoolean(n % 2 == 0); break;
                case db::ftSmallint:
                case db::ftInteger:
                case db::ftFloat:
                case db::ftCurrency:
                case db::ftBCD: f.SetAsInteger(i == 0 ? n : 1); break;
                default: break;
                }
            }
            Table.Post();
        }
    });
}

// The rows of a table file read raw, and their insert into an emptied copy.
class RawCopy {
public:
    RawCopy(const std::string &Source, const std::string &Copy)
    {
        fs::copy_file(Source, Copy, fs::copy_options::overwrite_existing);
        sqlite3_open(Copy.c_str(), &db_);
        sqlite3_stmt *name = nullptr;
        sqlite3_prepare_v2(db_, "select name from sqlite_master where type = 'table' and name not like 'sqlite%'",
                           -1, &name, nullptr);
        sqlite3_step(name);
        table_ = "\"" + std::string(reinterpret_cast<const char *>(sqlite3_column_text(name, 0))) + "\"";
        sqlite3_finalize(name);
        sqlite3_stmt *read = nullptr;
        sqlite3_prepare_v2(db_, ("select * from " + table_).c_str(), -1, &read, nullptr);
        columns_ = sqlite3_column_count(read);
        while (sqlite3_step(read) == SQLITE_ROW) {
            rows_.emplace_back();
            for (int c = 0; c < columns_; ++c)
                rows_.back().push_back(sqlite3_value_dup(sqlite3_column_value(read, c)));
        }
        sqlite3_finalize(read);
    }
    ~RawCopy()
    {
        for (auto &row : rows_)
            for (sqlite3_value *v : row)
                sqlite3_value_free(v);
        sqlite3_close(db_);
    }
    std::size_t rows() const { return rows_.size(); }
    void empty() { sqlite3_exec(db_, ("delete from " + table_).c_str(), nullptr, nullptr, nullptr); }
    void insert()
    {
        std::string sql = "insert into " + table_ + " values (";
        for (int c = 0; c < columns_; ++c)
            sql += c ? ",?" : "?";
        sql += ")";
        sqlite3_exec(db_, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
        for (const auto &row : rows_) {
            for (int c = 0; c < columns_; ++c)
                sqlite3_bind_value(stmt, c + 1, row[std::size_t(c)]);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(db_, "commit", nullptr, nullptr, nullptr);
    }

private:
    sqlite3 *db_ = nullptr;
    std::string table_;
    int columns_ = 0;
    std::vector<std::vector<sqlite3_value *>> rows_;
};

} // namespace

int main(int argc, char **argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QTemporaryDir root;
    ::setenv("TILLHOST_ROOT", root.path().toLocal8Bit().constData(), 1);
    shell::RegisterClasses();
    db::EnsureDataAlias();
    const std::string work = root.path().toStdString();
    double worst = 0;
    for (const Family &family : kFamilies) {
        std::unique_ptr<tEcr> ecr(static_cast<tEcr *>(CreateComponent(FindStreamableClass(family.Rom), nullptr)));
        tEcrPrg *prg = ecr->FindPrg(family.Program);
        if (!prg) {
            std::printf("%s has no %s\n", family.Rom, family.Program);
            return 1;
        }
        for (int count : {1000, 5000}) {
            db::Table &table = prg->OpenPrgTable();
            fillRows(table, count);
            const std::string hostFile = table.TableFileName();
            table.Close();
            const std::string transfer = "C:\\store_bench.prg";
            prg->PrgFlFromTbl(transfer, true);
            double store = 1e300;
            long grown = 0;
            for (int i = 0; i < 3; ++i) {
                resetPeak();
                const long before = statusKb("VmRSS:");
                store = std::min(store, millisecondsOf([&] { prg->PrgFlToTbl(transfer); }));
                grown = std::max(grown, statusKb("VmHWM:") - before);
            }
            RawCopy raw(hostFile, work + "/raw.db");
            double insert = 1e300;
            for (int i = 0; i < 3; ++i) {
                raw.empty();
                insert = std::min(insert, millisecondsOf([&] { raw.insert(); }));
            }
            const double ratio = store / insert;
            worst = std::max(worst, ratio);
            std::printf("%-20s %5zu rows: store %8.2f ms, raw insert %7.2f ms, ratio %5.2fx, peak memory +%ld KB\n",
                        family.Program, raw.rows(), store, insert, ratio, grown);
        }
    }
    std::printf("store_bench: storing a received program at most %.2fx a raw insert of its rows (target 3)\n", worst);
    CloseProgDatabase();
    return 0;
}
