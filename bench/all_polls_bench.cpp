// The "All Polls" window over 100,000 polls (a shop's SAM5100 polls among
// CRS 3000 financial reports of six parts) with "CRS3000Fncl" of section
// "Reporting" on, which hides the financial reports' part rows, against the
// same window with it off: the window opened and shown, then sorted by each
// of its four orders ("Report Name", "Poll Date", "Ecr Date", "Poll Id"),
// the events those cause processed. The two sides run in turn after one
// untimed run of each; each figure is the median of its runs. The ratios are
// printed, with their target (2), on the last line. A window that lists
// other rows than the polls hold (their number, and the report of its first
// and last row in "Poll Id" order) stops the bench with exit code 1.
// --smoke: 1,000 polls and one round.

#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/expect_rows.h"
#include "bench/interleaved.h"
#include "bench/smoke.h"
#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/all_polls.h"
#include "platform/core/owner_only_file.h"
#include "platform/db/aliases.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "polled/forms/all_polls_form.h"
#include "shell/registration.h"
#include "testsupport/temp_root.h"

namespace {

// 1/8 of the polls of each of eight kinds, stored kind by kind: two SAM5100
// reports, then a CRS 3000 financial report and its five parts (which the
// setting hides), so that the newest 5/8, where the window opens, are all
// hidden part rows.
void storePolls(int Count)
{
    db::Query fill;
    fill.SetDatabaseName(db::kDataAlias);
    fill.SetSQL("with recursive n(x) as (select 1 union all select x + 1 from n where x < ?), "
                "kinds(k, cls, name) as (values (0, 'tEcrRptSam5100PLU', 'PLU'), "
                "(1, 'tEcrRptSam5100Financial', 'Financial'), (2, 'tEcrRptCrs3000Fncl', 'Financial'), "
                "(3, 'tEcrRptCrs3000Sales', 'Sales'), (4, 'tEcrRptCrs3000Receipts', 'Receipts'), "
                "(5, 'tEcrRptCrs3000Memo', 'Memo'), (6, 'tEcrRptCrs3000SysBal', 'System Balancing'), "
                "(7, 'tEcrRptCrs3000TblSrvc', 'Table Service')) "
                "insert into \"AllPolls.DB\" (\"EcrRptClass\", \"Report Name\", \"EcrClass\", \"Poll Date\", "
                "\"Ecr Date\", \"Machine Id\", \"Store Number\", \"Machine Number\", \"Z Counter\", \"Poll Type\", "
                "\"Polled Area\", \"Misc Info 3\") "
                "select cls, name, case when k < 2 then 'tEcrSam510037' else 'tEcrCrs3000' end, "
                "strftime('%Y-%m-%d %H:%M:%f', '2020-01-01', '+' || x || ' minutes'), "
                "strftime('%Y-%m-%d %H:%M:%f', '2020-01-01', '+' || (x / 8) || ' hours'), "
                "'M' || (x / 8 % 500 + 1), 1, x / 8 % 500 + 1, x / 8, 'Z', 'AREA 1', 0 "
                "from n join kinds on k = x % 8 order by k, x");
    fill.Params(0).SetAsInteger(Count);
    fill.ExecSQL();
}

struct TRuns {
    std::vector<double> opens, sorts;
};

// What the window listed once sorted by "Poll Id": its rows, and the report
// names of its first and last.
struct TListed {
    std::size_t rows = 0;
    std::string first, last;
};

// Stops the bench unless the window listed the polls that the setting
// leaves: all of them off, the SAM5100 reports and the CRS 3000 financial
// reports without their parts (kinds 0 to 2 of every 8) on.
void expectListed(const TListed &Listed, int Polls, bool On)
{
    int shown = 0;
    for (int x = 1; x <= Polls; ++x)
        shown += !On || x % 8 <= 2;
    const std::string side = On ? "All Polls with CRS3000Fncl on" : "All Polls with CRS3000Fncl off";
    ExpectRows(side, Listed.rows, std::size_t(shown));
    ExpectSample(side + ", its first row's report", Listed.first, "PLU");
    ExpectSample(side + ", its last row's report", Listed.last, On ? "Financial" : "Table Service");
}

// The report name of a grid row.
std::string reportName(const ui::DBGrid &Grid, int Row)
{
    return Grid.model()->index(Row, Grid.ColumnOf("Report Name")).data().toString().toStdString();
}

// Opens the window, sorts it by each order and closes it; the open's and the
// sorts' milliseconds join Runs, and what it listed Listed.
void openAndSort(TRuns &Runs, TListed &Listed)
{
    std::unique_ptr<TfrmAllPolls> form;
    Runs.opens.push_back(MillisecondsOf([&] {
        form = std::make_unique<TfrmAllPolls>();
        form->Show();
        QApplication::processEvents();
    }));
    Runs.sorts.push_back(MillisecondsOf([&] {
        for (const char *title : {"Report Name", "Poll Date", "Ecr Date", "Poll Id"}) {
            form->DBGrid1TitleClick(form->DBGrid1->ColumnOf(title));
            QApplication::processEvents();
        }
    }));
    const ui::DBGrid &grid = *form->DBGrid1;
    const int rows = grid.model()->rowCount();
    Listed = {std::size_t(rows), reportName(grid, 0), reportName(grid, rows - 1)};
    form->Close();
}

void setCrs3000Fncl(bool On)
{
    OpenSettings(SettingKeys::ReportingCrs3000Fncl.Section)->Write(SettingKeys::ReportingCrs3000Fncl, On);
}

} // namespace

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    const bool smoke = TakeSmokeFlag(argc, argv);
    const int polls = smoke ? 1000 : 100000;
    const int rounds = smoke ? 1 : 9;
    QApplication app(argc, argv);
    testsupport::TempRoot root;
    shell::RegisterClasses();
    db::EnsureDataAlias();
    OpenAllPolls();
    storePolls(polls);

    TRuns on, off, untimed;
    try {
        for (int round = 0; round <= rounds; ++round)
            for (bool setting : {true, false}) {
                setCrs3000Fncl(setting);
                TListed listed;
                openAndSort(round == 0 ? untimed : setting ? on : off, listed);
                expectListed(listed, polls, setting);
            }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "all_polls_bench: %s\n", e.what());
        FreeAllPolls();
        return 1;
    }
    const double open = Median(on.opens) / Median(off.opens), sort = Median(on.sorts) / Median(off.sorts);
    std::printf("%d polls, open:  setting on %8.2f ms   off %8.2f ms   %.2fx\n", polls, Median(on.opens),
                Median(off.opens), open);
    std::printf("%d polls, sorts: setting on %8.2f ms   off %8.2f ms   %.2fx\n", polls, Median(on.sorts),
                Median(off.sorts), sort);
    std::printf("all_polls_bench: with CRS3000Fncl on, open %.2fx and four sorts %.2fx the window with it off "
                "(target 2)\n",
                open, sort);
    FreeAllPolls();
    return 0;
}
