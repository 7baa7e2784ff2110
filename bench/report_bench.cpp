// Band reports: a 10,000-row report with a group footer and a summary laid out
// into pages, then rendered to PDF; figures in pages per second. Each part
// runs once untimed (the process's one-off set-up: fonts, the PDF writer),
// then five times timed, whatever minimum time the command line asks; the
// last line gives the median of five layouts rendered to PDF.
// `report_bench --smoke`: 500 rows, one timed run of each.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "bench/best_times.h"
#include "bench/interleaved.h"
#include "bench/smoke.h"
#include "platform/core/owner_only_file.h"
#include "platform/print/exports.h"
#include "platform/print/report.h"
#include "platform/print/row_source.h"

namespace {

// Rows 0 to 99 form group 1: the full 10,000 rows make 100 groups, the smoke run's 500 make 5.
constexpr int kRowsPerGroup = 100;

// The report's rows and the timed runs of each part.
struct Sizes {
    int Rows;
    // Used twice: as the fixed iteration count of the registered benchmarks, and as the number of
    // runs behind the median on the last line.
    int Runs;
};
constexpr Sizes kFull{10000, 5};
constexpr Sizes kSmoke{500, 1};
Sizes sizes = kFull;

print::MemoryRows makeRows()
{
    // All values come from the row's index, so every run lays out the same data. Row 250 falls in
    // group 3 with code 100250, count 250 % 7 = 5 and amount 250 * 1.25 = 312.50. Group numbers
    // only rise, which keeps each group's rows together. The BeforePrint handler below reads Count
    // and Amount by their positions here, 3 and 4.
    print::MemoryRows rows({"Group Number", "PLU Code", "Descriptor", "Count", "Amount"});
    for (int i = 0; i < sizes.Rows; ++i)
        rows.add({print::Value::ofInteger(i / kRowsPerGroup + 1), print::Value::ofInteger(100000 + i),
                  print::Value::ofText("Item number " + std::to_string(i)), print::Value::ofFloat(i % 7),
                  print::Value::ofMoney((i % 997) * 1.25)});
    return rows;
}

// A PLU-by-group style report over the rows.
struct BenchReport {
    // Declared before report, which is given its address: rows is built first and destroyed last.
    // The handler also captures this, so a BenchReport must stay where it was built and not be
    // copied or moved.
    print::MemoryRows rows = makeRows();
    print::Report report;

    BenchReport()
    {
        using print::BandKind;
        report.ReportTitle = "PLU By Group";
        report.setDataSet(&rows);
        print::Band &page = report.addBand(BandKind::PageHeader);
        page.sysData(print::SysData::DateTime, 0).Caption = "Date Printed: ";
        page.sysData(print::SysData::ReportTitle, 360).center().size(12).bold();
        page.sysData(print::SysData::PageNumber, 720).right().Caption = "Page: ";
        print::Band &head = report.addBand(BandKind::ColumnHeader);
        head.label("PLU Code", 0).bold();
        head.label("Descriptor", 100).bold();
        head.label("Count", 520).bold().right();
        head.label("Amount", 620).bold().right();
        head.label("Average", 720).bold().right();
        print::Band &group = report.addGroup("TheTable.Group Number");
        group.label("Group:", 0).bold();
        group.field("Group Number", 60);
        print::Band &detail = report.addBand(BandKind::Detail, {}, 16);
        detail.field("PLU Code", 0);
        detail.field("Descriptor", 100);
        detail.field("Count", 520).mask("###,###,###.00").right();
        detail.field("Amount", 620).mask("$###,###,###.00").right();
        // Count is 0 on every seventh row, so the average is given as 0 there instead of a
        // division by zero.
        detail.expr("IF(Count <> 0, Amount / Count, 0)", 720).mask("$###,###,###.00").right();
        detail.BeforePrint = [this](print::Band &, bool &PrintBand) {
            // A row is left out only when count and amount are both 0, that is when its index is a
            // multiple of 7 * 997 = 6979: rows 0 and 6979 of the full report, row 0 alone of the
            // smoke one.
            PrintBand = rows.value(3).number != 0 || rows.value(4).number != 0;
        };
        print::Band &footer = group.addFooter();
        footer.Frame.Top = true;
        footer.label("Group total:", 0).bold();
        footer.expr("SUM(Count)", 520).mask("###,###,###.00").right();
        footer.expr("SUM(Amount)", 620).mask("$###,###,###.00").right();
        print::Band &summary = report.addBand(BandKind::Summary);
        summary.label("TOTAL:", 0).bold();
        summary.expr("SUM(Count)", 520).mask("###,###,###.00").right();
        summary.expr("SUM(Amount)", 620).mask("$###,###,###.00").right();
        report.addBand(BandKind::PageFooter).sysData(print::SysData::PageCount, 0).Caption = "Pages: ";
    }
};

void BM_Layout(benchmark::State &state)
{
    BenchReport bench;
    // The untimed run, outside the loop, so one-off set-up stays out of the figure.
    bench.report.Prepare();
    size_t pages = 0;
    for (auto _ : state) {
        // The document is destroyed at the end of each pass, so freeing its pages is timed along
        // with the layout.
        const print::Document doc = bench.report.Prepare();
        pages += doc.pages.size();
        benchmark::DoNotOptimize(doc.pages.data());
    }
    // pages sums over all passes. Dividing by the iterations gives the pages of one layout, while
    // the rate needs the whole sum, as kIsRate divides it by the time of all passes.
    state.counters["pages"] = double(pages) / double(state.iterations());
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}

void BM_RenderPdf(benchmark::State &state)
{
    BenchReport bench;
    // Laid out once before the loop, so only the export is timed.
    const print::Document doc = bench.report.Prepare();
    // Each export goes to the same path, and the folder is removed with its contents when dir goes
    // out of scope.
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/report.pdf";
    print::exportDocument(doc, print::ExportFormat::Pdf, path);
    size_t pages = 0;
    for (auto _ : state) {
        print::exportDocument(doc, print::ExportFormat::Pdf, path);
        pages += doc.pages.size();
    }
    state.counters["pages"] = double(doc.pages.size());
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}

void BM_TextExport(benchmark::State &state)
{
    BenchReport bench;
    const print::Document doc = bench.report.Prepare();
    benchmark::DoNotOptimize(print::documentText(doc));
    size_t pages = 0;
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from dropping a text nobody reads.
        benchmark::DoNotOptimize(print::documentText(doc));
        pages += doc.pages.size();
    }
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}

// The report laid out and rendered to PDF: the median milliseconds of
// sizes.Runs runs after one untimed run, and its pages.
std::pair<double, std::size_t> layoutAndPdf()
{
    BenchReport bench;
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/report.pdf";
    std::size_t pages = 0;
    // Unlike the benchmarks above, one run covers both layout and export, so its time is that of
    // the whole way from rows to PDF.
    const auto run = [&] {
        const print::Document doc = bench.report.Prepare();
        print::exportDocument(doc, print::ExportFormat::Pdf, path);
        pages = doc.pages.size();
    };
    run();
    // The single side's median is element 0. pages was already set by the untimed run, and each
    // timed run sets it to the same count.
    return {InterleavedMedians({run}, sizes.Runs)[0], pages};
}

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Must come before anything reads sizes: the registration below takes Runs from it and
    // makeRows() takes Rows.
    if (TakeSmokeFlag(argc, argv))
        sizes = kSmoke;
    // Built after QT_QPA_PLATFORM is set, since Qt chooses its platform plugin here. The 0 passed
    // to setenv leaves a value the user has set in force.
    QGuiApplication app(argc, argv);
    // The explicit Iterations makes the library run each part exactly sizes.Runs times instead of
    // choosing a count itself.
    for (const NamedBenchmark &part :
         {NamedBenchmark{"BM_Layout", BM_Layout}, {"BM_RenderPdf", BM_RenderPdf}, {"BM_TextExport", BM_TextExport}})
        benchmark::RegisterBenchmark(part.first, part.second)->Unit(benchmark::kMillisecond)->Iterations(sizes.Runs);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The figure without a baseline.
    const auto [ms, pages] = layoutAndPdf();
    // Pages times 1000 over milliseconds: 200 pages in 500 ms would print 400 pages/s.
    std::printf("report_bench: %.0f pages/s laid out and rendered to PDF (%zu pages in %.1f ms, the median of %d "
                "runs after one untimed; no baseline)\n",
                double(pages) * 1000 / ms, pages, ms, sizes.Runs);
    return 0;
}
