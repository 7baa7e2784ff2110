// The data grid over a 1,000,000-row table: opening it, scrolling to the end
// and back, and editing a row, against the table's raw row count query.
// Peak memory (VmHWM) is reported after each benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "bench/best_times.h"
#include "platform/core/owner_only_file.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"

namespace {

constexpr int kRows = 1000000;

std::string folder;

// Kilobytes of the process's peak resident memory.
double peakKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6);
    return 0;
}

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
    fill.SetSQL("with recursive n(x) as (select 1 union all select x + 1 from n where x < " + std::to_string(kRows) +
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
    state.counters["peak_MB"] = peakKb() / 1024.0;
}

void BM_RawRowCount(benchmark::State &state)
{
    for (auto _ : state) {
        db::Query count;
        count.SetDatabaseName(folder);
        count.SetSQL("select count(*) from \"Big.DB\"");
        count.Open();
        benchmark::DoNotOptimize(count.Fields(0).AsInteger());
    }
    reportMemory(state);
}
BENCHMARK(BM_RawRowCount)->Unit(benchmark::kMillisecond);

void BM_OpenGrid(benchmark::State &state)
{
    int64_t fetched = 0;
    for (auto _ : state) {
        OpenGrid g;
        fetched = g.grid->RowsFetched();
    }
    state.counters["rows_fetched"] = double(fetched);
    reportMemory(state);
}
BENCHMARK(BM_OpenGrid)->Unit(benchmark::kMillisecond);

void BM_ScrollToEndAndBack(benchmark::State &state)
{
    OpenGrid g;
    const QAbstractItemModel *model = g.grid->model();
    for (auto _ : state) {
        g.grid->setCurrentIndex(model->index(kRows - 1, 1));
        QCoreApplication::processEvents();
        g.grid->setCurrentIndex(model->index(0, 1));
        QCoreApplication::processEvents();
    }
    state.counters["rows_fetched"] = double(g.grid->RowsFetched());
    reportMemory(state);
}
BENCHMARK(BM_ScrollToEndAndBack)->Unit(benchmark::kMillisecond);

void BM_EditRow(benchmark::State &state)
{
    OpenGrid g;
    QAbstractItemModel *model = g.grid->model();
    int i = 0;
    for (auto _ : state) {
        const int row = 500000 + (i++ % 1000);
        g.grid->setCurrentIndex(model->index(row, 1));
        model->setData(model->index(row, 1), QStringLiteral("Edited %1").arg(i), Qt::EditRole);
        g.table.Post();
        QCoreApplication::processEvents();
    }
    reportMemory(state);
}
BENCHMARK(BM_EditRow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QTemporaryDir root;
    ::setenv("TILLHOST_ROOT", root.path().toLocal8Bit().constData(), 1);
    folder = root.path().toStdString();
    makeTable();
    benchmark::Initialize(&argc, argv);
    BestTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("grid_bench: opening the grid over 1,000,000 rows %.2fx the raw row count\n",
                reporter.time("BM_OpenGrid") / reporter.time("BM_RawRowCount"));
    return 0;
}
