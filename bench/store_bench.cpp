// Storing a received program as the link stores it: the largest program
// (the PLU file) of each family at 1,000 and 5,000 rows (the SAM5100 holds
// 1,000), from the block files of a receive from the simulated register
// (which was sent the rows first), through the staging table into the
// program table (PrgFlToTbl, CommitReceive), against raw SQLite replacing
// the rows of a copy of the same table file by the same rows in one
// transaction (the store too replaces the program's earlier rows), in the
// same run. After one untimed store, seven stores and raw replaces run in
// turn; the ratio is of their medians, and the worst ratio is printed on the
// last line with its target of 3. The store is timed without the pause the
// link takes after each converted block (a random 0 to 9 ms): the bench's
// random source gives 0 for every random pause. The exchanges that make the
// files run the link's waits at a tenth (TILLHOST_TIME_SCALE=0.1), which
// keeps a block time-out of 300 ms even on a loaded machine.
//
// The memory the store adds is measured in a process of its own for each
// family and size (store_bench --memory PROGRAM ROWS), which makes the files
// by the same exchanges and has not stored that program before: the growth
// of its peak resident size over the store.
//
//   store_bench [PROGRAM]     every family, or only the one of that program
//                             class (tEcrPrgSam5100PLU...)
//   store_bench --smoke       the SAM5100 (received in several transfers)
//                             at 100 rows, one round, the link's waits whole

#include <QCoreApplication>
#include <malloc.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "bench/bench_link.h"
#include "bench/interleaved.h"
#include "bench/proc_status.h"
#include "bench/smoke.h"
#include "framework/data_paths.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "models/sam5100/programs/prg_sam5100.h"
#include "platform/core/clock.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/db/table.h"
#include "testsupport/family/table_rows.h"
#include "testsupport/simreg/register.h"
#include "testsupport/temp_root.h"

namespace fs = std::filesystem;

namespace {

using testsupport::NumberedRows;
using Row = testsupport::TableRow;

struct Link;

struct Family {
    const char *Ecr;
    const char *Sim;
    const char *Program;
    int Most; // the rows the program holds, up to 5,000
    // Rows 1 to Count with values the family's codecs take.
    std::function<std::vector<Row>(int Count)> Rows;
    // What the register holds for the logon.
    std::function<void(Link &)> Prepare;
};

// A family's link to the simulated register.
struct Link {
    Link(const Family &F, simreg::Register &R) : family(F), reg(R), bench(F.Ecr, R.SlavePath()) {}

    tEcrPrg &program() { return *bench.machine.GetEcr()->FindPrg(family.Program); }

    // Runs an exchange to its outcome; false (the link's log shown) unless it succeeded.
    bool run(const std::function<void()> &Start)
    {
        if (bench.Run(Start) == MpmSuccessfull)
            return true;
        std::fprintf(stderr, "%s\n", bench.log.Text().c_str());
        return false;
    }

    const Family &family;
    simreg::Register &reg;
    BenchLink bench;
};

const Family kFamilies[] = {
    {"tEcrSam510037", "5100", "tEcrPrgSam5100PLU", 1000,
     [](int Count) {
         return NumberedRows("PLU Number", Count, [](int n) { return Row{{"Price", n / 100.0}, {"PLU Type", 0}}; });
     },
     {}},
    {"tEcrSam650V081", "650", "tEcrPrgSam650Plu", 5000,
     [](int Count) {
         return NumberedRows("Number", Count,
                             [](int n) { return Row{{"PLU Code", 4006381330000.0 + n}, {"Price 1", 1.25}}; });
     },
     {}},
    {"tEcrSam600V034", "650", "tEcrPrgSam600Plu", 5000,
     [](int Count) {
         return NumberedRows("Number", Count,
                             [](int n) { return Row{{"PLU Code", 4006381330000.0 + n}, {"Price 1", 1.15}}; });
     },
     {}},
    {"tEcrSam520027", "5200", "tEcrPrgSam5200PLU", 5000,
     [](int Count) {
         return NumberedRows("PLU Code", Count,
                             [](int) { return Row{{"Description", "MILK"}, {"Price", 1.25}, {"Tax 1", true}}; });
     },
     {}},
    {"tEcrSam6500V0237", "6500", "tEcrPrgSamPLU", 5000,
     [](int Count) {
         return NumberedRows("Index", Count, [](int n) {
             return Row{{"PLU_Code", 1000 + n}, {"Descriptor", "ITEM"}, {"Price", 1.25}, {"PluType", 1}};
         });
     },
     [](Link &L) { SetSam6500LogonMemory(L.reg);      }},
    {"tEcrSam1000V345", "1000", "tEcrPrgSam1000Plu", 5000,
     [](int Count) {
         return NumberedRows("Number", Count, [](int n) {
             return Row{{"Code", double(n)}, {"Descriptor", "ITEM"}, {"Price1", 12.34}, {"Price Lvl1", 1}};
         });
     },
     [](Link &L) {
         // The "Memory & Version" record the logon reads: three price levels.
         SetSam1000LogonMemory(*L.bench.machine.GetEcr()->FindPrg("tEcrPrgSam1000MemAlloc324"),
                               {{"Version", "3.45"}, {"Price Lvls", 3}, {"Digit Rpt Ctrs", 8}},
                               plat::IncludeTrailingBackslash(DataFolder()) + "store_bench.blk", L.reg);
     }},
};

// Resets the peak resident size to the present one.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The block files of one receive of Prg over the link, in order, with the
// code each was received under (a program received in several transfers
// gets one file per code); copied as the link leaves them before the next
// code's file takes their place. Each is named by its system path, as the
// link names its work file: the store maps it to the host as it reads it.
struct Received {
    std::vector<std::pair<std::uint8_t, std::string>> Files;
};

bool receive(Link &L, Received &Out)
{
    auto *coded = dynamic_cast<tEcrPrgSam5100 *>(&L.program());
    const std::string work = plat::hostPath(L.bench.dm->WorkFileName());
    const auto keep = [&](std::uint8_t Code) {
        const std::string copy =
            plat::IncludeTrailingBackslash(DataFolder()) + "received" + std::to_string(Out.Files.size()) + ".blk";
        fs::copy_file(work, plat::hostPath(copy), fs::copy_options::overwrite_existing);
        Out.Files.emplace_back(Code, copy);
    };
    // The link says "Working code N" once code N - 1 is stored.
    const QMetaObject::Connection watch = QObject::connect(&L.bench.log, &TProgressLog::Changed, [&] {
        if (!coded || coded->CodeNum == 0)
            return;
        const std::string said = "Working code " + std::to_string(coded->CodeNum);
        const std::string last = L.bench.log.LastText();
        const std::uint8_t before = std::uint8_t(coded->CodeNum - 1);
        if (last.size() >= said.size() && last.compare(last.size() - said.size(), said.size(), said) == 0 &&
            (Out.Files.empty() || Out.Files.back().first != before))
            keep(before);
    });
    const bool done = L.run([&] { L.bench.dm->GetPrg(L.program()); });
    QObject::disconnect(watch);
    if (done)
        keep(coded ? coded->CodeNum : 0);
    return done;
}

// The store the link makes of a receive: each file converted into the
// staging table, then the lot committed into the program table.
void store(tEcrPrg &Prg, const Received &R)
{
    auto *coded = dynamic_cast<tEcrPrgSam5100 *>(&Prg);
    Prg.BeginReceive();
    for (const auto &[code, file] : R.Files) {
        if (coded)
            coded->CodeNum = code;
        Prg.PrgFlToTbl(file);
    }
    Prg.CommitReceive();
}

// The rows of a table file read raw, and their insert into a copy in place of
// the rows it holds.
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
    RawCopy(const RawCopy &) = delete;
    RawCopy &operator=(const RawCopy &) = delete;
    std::size_t rows() const { return rows_.size(); }
    void replace()
    {
        std::string sql = "insert into " + table_ + " values (";
        for (int c = 0; c < columns_; ++c)
            sql += c ? ",?" : "?";
        sql += ")";
        sqlite3_exec(db_, "begin", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, ("delete from " + table_).c_str(), nullptr, nullptr, nullptr);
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

// The sizes stored and the timed rounds of each; a smoke run's.
struct Plan {
    std::vector<int> Counts;
    int Rounds;
    bool Smoke;
};

// Every random pause 0 ms long: the store's pause after each block among them.
struct NoRandomPauses : plat::Random {
    int next(int) override { return 0; }
};

const Plan kFull{{1000, 5000}, 7, false};
const Plan kSmoke{{100}, 1, true};

// Makes what a constructor after it needs: the classes registered in the root.
struct Registered {
    Registered() { RegisterBenchClasses(); }
};

// A family's link to the simulated register in a system root of its own, on
// a fast line (the bench is about the store, not the wire).
struct Session {
    explicit Session(const Family &F) : reg(*simreg::profileFor(F.Sim), 100000000), link(F, reg) {}

    // Logs on, with what the register holds for the logon; false when it failed.
    bool logon()
    {
        if (link.family.Prepare)
            link.family.Prepare(link);
        if (!link.run([&] { link.bench.dm->Logon(); }))
            return false;
        link.bench.dm->LogonDone();
        return true;
    }
    // The program's table holding Count rows, sent to the register and
    // received back: the files of the receive. False when an exchange failed.
    bool received(int Count, Received &Out)
    {
        tEcrPrg &prg = link.program();
        db::Table &table = prg.OpenPrgTable();
        testsupport::FillTable(table, link.family.Rows(Count));
        table.Close();
        return link.run([&] { link.bench.dm->SndPrg(prg); }) && receive(link, Out);
    }
    std::string folder() const { return plat::hostPath(DataFolder()); }

    testsupport::TempRoot root;
    Registered registered;
    simreg::Register reg;
    Link link;
};

// store_bench --memory: the growth of the peak resident size (KB) over the
// first store of Count rows in this process, -1 when an exchange failed.
long firstStoreGrowth(const Family &F, int Count)
{
    Session session(F);
    Received received;
    if (!session.logon() || !session.received(Count, received))
        return -1;
    // What the exchanges freed goes back to the system, so that the store
    // is counted for the pages it touches, as in a process that did nothing before.
    ::malloc_trim(0);
    resetPeak();
    const long before = ProcStatusKb("VmRSS:");
    store(session.link.program(), received);
    return ProcStatusKb("VmHWM:") - before;
}

// The same in a process of its own, a smoke run's when Smoke; -1 when it failed.
long firstStoreGrowthApart(const Family &F, int Count, bool Smoke)
{
    const std::string command = "'" + QCoreApplication::applicationFilePath().toStdString() + "' --memory " +
                                F.Program + " " + std::to_string(Count) + (Smoke ? " --smoke" : "");
    FILE *child = ::popen(command.c_str(), "r");
    if (!child)
        return -1;
    long grown = -1;
    char line[256];
    while (std::fgets(line, sizeof line, child))
        grown = std::atol(line);
    return ::pclose(child) == 0 ? grown : -1;
}

// One family at the plan's sizes; the worst ratio, 0 when an exchange failed.
double runFamily(const Family &F, const Plan &P)
{
    Session session(F);
    if (!session.logon())
        return 0;
    tEcrPrg &prg = session.link.program();
    double worst = 0;
    for (int count : P.Counts) {
        if (count > F.Most)
            continue;
        const long grown = firstStoreGrowthApart(F, count, P.Smoke);
        Received received;
        if (grown < 0 || !session.received(count, received))
            return 0;
        store(prg, received);
        const std::string hostFile = plat::hostPath(prg.OpenPrgTable().TableFileName());
        prg.OpenPrgTable().Close();
        RawCopy raw(hostFile, session.folder() + "/raw.db");
        const std::vector<double> medians =
            InterleavedMedians({[&] { store(prg, received); }, [&] { raw.replace(); }}, P.Rounds);
        const double ratio = medians[0] / medians[1];
        worst = std::max(worst, ratio);
        std::printf("%-20s %5zu rows: store %8.2f ms, raw replace %7.2f ms, ratio %5.2fx; first store in a fresh "
                    "process: peak memory +%ld KB\n",
                    F.Program, raw.rows(), medians[0], medians[1], ratio, grown);
    }
    return worst;
}

const Family *familyOf(const std::string &Program)
{
    for (const Family &family : kFamilies)
        if (Program == family.Program)
            return &family;
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const bool smoke = TakeSmokeFlag(argc, argv);
    const Plan &plan = smoke ? kSmoke : kFull;
    // The link's waits at a tenth: the exchanges only make the files the
    // store reads. A smoke run keeps them whole, time-outs among them, so
    // that a busy machine cannot fail it.
    if (!smoke)
        ::setenv("TILLHOST_TIME_SCALE", "0.1", 0);
    NoRandomPauses noPauses;
    plat::setRandom(&noPauses);
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--memory") == 0) {
        const Family *family = familyOf(argv[2]);
        const long grown = family ? firstStoreGrowth(*family, std::atoi(argv[3])) : -1;
        std::printf("%ld\n", grown);
        return grown < 0 ? 1 : 0;
    }
    std::printf("The store is timed without the pause after each converted block (a random 0 to 9 ms): "
                "the bench's random pauses are all 0 ms.\n");
    double worst = 0;
    const char *only = argc > 1 ? argv[1] : smoke ? "tEcrPrgSam5100PLU" : nullptr;
    for (const Family &family : kFamilies) {
        if (only && std::strcmp(only, family.Program) != 0)
            continue;
        const double ratio = runFamily(family, plan);
        if (ratio == 0) {
            std::printf("store_bench: the exchanges of %s failed\n", family.Program);
            return 1;
        }
        worst = std::max(worst, ratio);
    }
    std::printf("store_bench: storing a received program at most %.2fx raw SQLite replacing its rows (medians of %d "
                "interleaved runs, without the pauses after each block; target 3)\n",
                worst, plan.Rounds);
    return 0;
}
