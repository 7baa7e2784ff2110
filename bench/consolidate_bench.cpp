// A consolidation of 1,000 SAM5100 group polls of 500 rows each (stored,
// then removed again) against a hand-written SQLite GROUP BY plus insert and
// delete over the same files, in the same run, five runs of each in turn;
// the best of each gives the ratio.
// `consolidate_bench --smoke`: 10 polls of 50 rows, one run of each.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <string>

#include "bench/best_times.h"
#include "bench/smoke.h"
#include "framework/all_polls.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "framework/registration.h"
#include "framework/table_staging.h"
#include "models/sam5100/model.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "polled/consolidate.h"
#include "testsupport/temp_root.h"

namespace {

// The polls consolidated, their rows, and the runs of each side.
struct Sizes {
    int Polls;
    int Rows;
    int Rounds;
};
constexpr Sizes kFull{1000, 500, 5};
constexpr Sizes kSmoke{10, 50, 1};
// Read by the fixture when it fills the tables, so main must choose the sizes before the first
// benchmark runs.
Sizes sizes = kFull;

struct Fixture {
    // Stores the polls and their detail rows through the project's own tables, then sets the
    // ranges and the clicked row so that they cover every stored poll.
    Fixture()
    {
        RegisterFrameworkClasses();
        RegisterSam5100Classes();
        db::EnsureDataAlias();
        OpenAllPolls();
        model.reset(CreateComponent<tEcrSam510037>(nullptr));
        rpt = model->FindRpt("tEcrRptSam5100Group");
        db::Table detail;
        detail.SetDatabaseName(db::kDataAlias);
        detail.SetTableName(rpt->TableName());
        // The fields and indexes come from the report's own definition, so the table has the
        // layout the consolidation expects.
        detail.FieldDefs() = rpt->GetTableDef()->Fields;
        detail.IndexDefs() = rpt->GetTableDef()->Indexes;
        detail.CreateTable();
        detail.Open();
        db::Table &all = dmAllPolls()->tblAllPolls;
        // One transaction around all the inserts, 500,000 detail rows at full size, avoids a
        // commit for each row.
        RunInTransaction(db::kDataAlias, [&] {
            for (int p = 0; p < sizes.Polls; ++p) {
                all.Append();
                all.FieldByName("EcrRptClass").SetAsString("tEcrRptSam5100Group");
                all.FieldByName("EcrClass").SetAsString("tEcrSam510037");
                all.FieldByName("Report Name").SetAsString("Group");
                // The day stays within 1 to 28: poll 27 falls on 28 March and poll 28 on 1 March
                // again, all inside the range set below.
                all.FieldByName("Poll Date").SetAsDateTime(plat::EncodeDate(2001, 3, 1 + p % 28));
                all.FieldByName("Store Number").SetAsInteger(1);
                all.FieldByName("Machine Number").SetAsInteger(1 + p % 9);
                all.FieldByName("Poll Type").SetAsString("Z");
                all.Post();
                // Read after the Post, while the new poll is still the current row; it ties the
                // detail rows to their poll.
                const std::int32_t id = all.FieldByName("Poll Id").AsInteger();
                for (int r = 1; r <= sizes.Rows; ++r) {
                    detail.Append();
                    detail.FieldByName("Poll Id").SetAsInteger(id);
                    // Number, descriptor and flag depend on r alone, so the polls fold into
                    // sizes.Rows groups. Over 1,000 polls, group 3 sums to a count of 3,000 and an
                    // amount of 750.
                    detail.FieldByName("Group Number").SetAsInteger(r);
                    detail.FieldByName("Descriptor").SetAsString("GROUP " + std::to_string(r));
                    detail.FieldByName("Count").SetAsFloat(r % 7);
                    detail.FieldByName("Amount").SetAsFloat(r * 0.25);
                    detail.FieldByName("Add To Total").SetAsBoolean(r % 2 == 0);
                    detail.Post();
                }
            }
        });
        detail.Close();
        ranges.BeginDate = plat::EncodeDate(2001, 3, 1);
        ranges.StopDate = plat::EncodeDate(2001, 3, 31);
        ranges.FirstStore = 1;
        ranges.LastStore = 1;
        ranges.FirstMachine = 1;
        ranges.LastMachine = 9;
        clicked.EcrRptClass = "tEcrRptSam5100Group";
        clicked.EcrClass = "tEcrSam510037";
        clicked.ReportName = "Group";
        folder = plat::hostPath(db::GetAliasPath(db::kDataAlias));
    }

    // Declared first, so the folder exists before the constructor's body stores anything and goes
    // only after the other members are destroyed.
    testsupport::TempRoot root;
    std::unique_ptr<tEcr> model;
    tEcrRpt *rpt = nullptr;
    TConsolidateRanges ranges;
    TPollRow clicked;
    std::string folder;
};

// Built on the first call and shared by both sides. The benchmarks call it ahead of their timed
// loop, so filling the tables is not measured.
Fixture &fixture()
{
    static Fixture f;
    return f;
}


void BM_Consolidate(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // Each pass removes what it stored, so the next pass and the raw side find the same polls.
        TTemporaryPoll temp(*f.rpt, f.clicked, f.ranges);
        benchmark::DoNotOptimize(temp.RowCount());
        temp.Remove();
    }
}

// Aborts on a failed statement, since a side that skipped work would give a meaningless time.
void exec(sqlite3 *db, const std::string &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error ? error : "?");
        sqlite3_free(error);
        std::abort();
    }
}

void BM_RawGroupBy(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // Opening, attaching and closing lie inside the loop, so they count in the raw side's
        // time.
        sqlite3 *db = nullptr;
        sqlite3_open((f.folder + "/tEcrRptSam5100Group.DB").c_str(), &db);
        exec(db, "ATTACH '" + f.folder + "/AllPolls.DB' AS a");
        exec(db, "BEGIN");
        // The -1 marks this row as a consolidated poll, which the selection below leaves out.
        exec(db, "INSERT INTO a.AllPolls (EcrRptClass, \"Misc Info 3\") VALUES ('tEcrRptSam5100Group', -1)");
        // Must be read before the next insert on this connection, which could change it.
        const long long id = sqlite3_last_insert_rowid(db);
        // The end date is exclusive, so a poll at any time on 31 March still counts. The IS NULL
        // test is needed because NULL <> -1 is not true in SQL and would drop polls without a
        // value there.
        const std::string polls =
            "SELECT \"Poll Id\" FROM a.AllPolls WHERE \"Poll Date\" >= '2001-03-01' AND \"Poll Date\" < '2001-04-01' "
            "AND \"Store Number\" BETWEEN 1 AND 1 AND \"Machine Number\" BETWEEN 1 AND 9 AND EcrRptClass = "
            "'tEcrRptSam5100Group' AND (\"Misc Info 3\" IS NULL OR \"Misc Info 3\" <> -1)";
        // No column list is given, so the selected values must stand in the order of the table's
        // columns, the new poll's id first.
        exec(db, "INSERT INTO tEcrRptSam5100Group SELECT " + std::to_string(id) +
                     ", \"Group Number\", Descriptor, SUM(Count), SUM(Amount), \"Add To Total\" FROM "
                     "tEcrRptSam5100Group WHERE \"Poll Id\" IN (" + polls +
                     ") GROUP BY \"Group Number\", Descriptor, \"Add To Total\"");
        exec(db, "COMMIT");
        // Storing and removing are committed separately, so the raw side pays for two commits.
        exec(db, "BEGIN");
        exec(db, "DELETE FROM tEcrRptSam5100Group WHERE \"Poll Id\" = " + std::to_string(id));
        exec(db, "DELETE FROM a.AllPolls WHERE rowid = " + std::to_string(id));
        exec(db, "COMMIT");
        sqlite3_close(db);
    }
}

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    // Comes before the registration, which reads sizes.Rounds.
    if (TakeSmokeFlag(argc, argv))
        sizes = kSmoke;
    // Five runs of each in turn; the best of each side counts.
    RegisterInterleaved({{"BM_Consolidate", BM_Consolidate}, {"BM_RawGroupBy", BM_RawGroupBy}}, sizes.Rounds,
                        [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });
    benchmark::Initialize(&argc, argv);
    BestTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Both times are the lowest of their runs, so 30 ms against 10 ms prints 3.00x.
    std::printf("consolidate_bench: consolidating %d polls %.2fx a hand-written GROUP BY and insert\n", sizes.Polls,
                reporter.time("BM_Consolidate") / reporter.time("BM_RawGroupBy"));
    return 0;
}
