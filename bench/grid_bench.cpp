// The data grid over a 1,000,000-row table: opening it against SQLite
// counting the table's rows (the grid's open costs a row count and the rows
// of one screen), then scrolling to the end and back and editing a row.
// The opens are timed after one untimed open (the process's one-off set-up),
// 20 of them in turn with as many counts; the medians give the ratio on
// the last line. Peak memory (VmHWM) is reported after each part.
// `grid_bench --smoke`: 10,000 rows, one open of each side and one pass of
// the scroll and the edit.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sqlite3.h>
#include <string>

#include "bench/best_times.h"
#include "bench/interleaved.h"
#include "bench/proc_status.h"
#include "bench/smoke.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"

namespace {

// The table's rows and the timed opens of each side.
struct Sizes {
    int Rows;
    int Opens;
};
constexpr Sizes kFull{1000000, 20};
constexpr Sizes kSmoke{10000, 1};
Sizes sizes = kFull;

std::string folder;

void makeTable()
{
    db::Table table;
    table.SetDatabaseName(folder);
    table.SetTableName("Big");
    table.FieldDefs().Add("Number", db::ftInteger, 0, true);
    table.FieldDefs().Add("Description", db::ftString, 20);
    table.FieldDefs().Add("Price", db::ftCurrency);
    table.FieldDefs().Add("Active", db::ftBoolean);
    table.IndexDefs().Add("", "Number", db::ixPrimary);
    table.CreateTable();
    db::Query fill;
    fill.SetDatabaseName(folder);
    fill.SetSQL("with recursive n(x) as (select 1 union all select x + 1 from n where x < " + std::to_string(sizes.Rows) +
                ") insert into \"Big.DB\" (\"Number\", \"Description\", \"Price\", \"Active\") "
                "select x, 'Row ' || x, x * 0.25, x % 2 from n");
    fill.ExecSQL();
}

// An open table with a shown grid over it.
struct OpenGrid {
    db::Table table;
    ui::DataSource source;
    std::unique_ptr<ui::DBGrid> grid;

    OpenGrid()
    {
        table.SetDatabaseName(folder);
        table.SetTableName("Big");
        table.Open();
        source.setDataSet(&table);
        grid = std::make_unique<ui::DBGrid>(nullptr, "DBGrid1", &source);
        grid->resize(800, 600);
        grid->show();
        QCoreApplication::processEvents();
    }
    ~OpenGrid()
    {
        grid.reset();
        source.setDataSet(nullptr);
    }
};

void reportMemory(benchmark::State &state)
{
    state.counters["peak_MB"] = double(ProcStatusKb("VmHWM:")) / 1024.0;
}

// The table's row count through SQLite itself: the file opened, its rows
// counted, the file closed.
class RawRowCount {
public:
    RawRowCount()
    {
        db::Table table;
        table.SetDatabaseName(folder);
        table.SetTableName("Big");
        file_ = plat::hostPath(table.TableFileName());
        sqlite3 *db = nullptr;
        sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *name = nullptr;
        sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'table' and name not like 'sqlite%'", -1,
                           &name, nullptr);
        sqlite3_step(name);
        sql_ = "select count(*) from \"" + std::string(reinterpret_cast<const char *>(sqlite3_column_text(name, 0))) +
               "\"";
        sqlite3_finalize(name);
        sqlite3_close(db);
    }
    std::int64_t operator()() const
    {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *count = nullptr;
        sqlite3_prepare_v2(db, sql_.c_str(), -1, &count, nullptr);
        sqlite3_step(count);
        const std::int64_t rows = sqlite3_column_int64(count, 0);
        sqlite3_finalize(count);
        sqlite3_close(db);
        return rows;
    }

private:
    std::string file_;
    std::string sql_;
};

// One untimed open, then sizes.Opens opens of the grid in turn with as many
// raw row counts; the ratio of their medians.
double openAgainstRawCount()
{
    const RawRowCount count;
    std::int64_t fetched = 0;
    std::int64_t rows = 0;
    { OpenGrid untimed; }
    const std::vector<double> medians = InterleavedMedians(
        {[&] {
             OpenGrid g;
             fetched = g.grid->RowsFetched();
         },
         [&] { rows = count(); }},
        sizes.Opens);
    std::printf("open grid %8.2f ms (%lld rows fetched), raw row count %8.2f ms (%lld rows): medians of %d "
                "interleaved after one untimed open; peak %.0f MB\n",
                medians[0], static_cast<long long>(fetched), medians[1], static_cast<long long>(rows), sizes.Opens,
                double(ProcStatusKb("VmHWM:")) / 1024.0);
    return medians[0] / medians[1];
}

void BM_ScrollToEndAndBack(benchmark::State &state)
{
    OpenGrid g;
    const QAbstractItemModel *model = g.grid->model();
    for (auto _ : state) {
        g.grid->setCurrentIndex(model->index(sizes.Rows - 1, 1));
        QCoreApplication::processEvents();
        g.grid->setCurrentIndex(model->index(0, 1));
        QCoreApplication::processEvents();
    }
    state.counters["rows_fetched"] = double(g.grid->RowsFetched());
    reportMemory(state);
}

void BM_EditRow(benchmark::State &state)
{
    OpenGrid g;
    QAbstractItemModel *model = g.grid->model();
    int i = 0;
    for (auto _ : state) {
        const int row = sizes.Rows / 2 + (i++ % 1000);
        g.grid->setCurrentIndex(model->index(row, 1));
        model->setData(model->index(row, 1), QStringLiteral("Edited %1").arg(i), Qt::EditRole);
        g.table.Post();
        QCoreApplication::processEvents();
    }
    reportMemory(state);
}

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const bool smoke = TakeSmokeFlag(argc, argv);
    if (smoke)
        sizes = kSmoke;
    QApplication app(argc, argv);
    QTemporaryDir root;
    ::setenv("TILLHOST_ROOT", root.path().toLocal8Bit().constData(), 1);
    folder = root.path().toStdString();
    makeTable();
    for (const NamedBenchmark &part :
         {NamedBenchmark{"BM_ScrollToEndAndBack", BM_ScrollToEndAndBack}, {"BM_EditRow", BM_EditRow}}) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(part.first, part.second);
        b->Unit(benchmark::kMillisecond);
        if (smoke)
            b->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    const double ratio = openAgainstRawCount();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("grid_bench: opening the grid over %d rows %.2fx SQLite counting its rows\n", sizes.Rows, ratio);
    return 0;
}
