/*
 * Lays out scripts and schedules as in-memory rows and hands them to a report. Each record takes
 * one row per memo line, with its own cells filled only in the first of them. The two previews
 * look every id up, leave out those not found, and cut the record's lines with ListingMemo before
 * addEntry spreads them over rows. All rows therefore exist before preview builds its bands, and
 * the bands find the cells by the names columns gave them. The printed schedule lines bypass this
 * layout and use a single field.
 */
#include "automation/forms/listings.h"

#include <memory>

#include "automation/schedules.h"
#include "automation/scripts.h"
#include "comms/actions.h"
#include "foundation/obj_array.h"
#include "platform/core/waits.h"
#include "platform/print/report.h"
#include "platform/print/row_source.h"

namespace {

// Height of a detail band and also the step by which ListingMemo counts further lines, so its
// estimate follows the band height only while both use this value.
constexpr double kMemoLine = 17;

// A listing: a column header, then one detail row per printed line.
void preview(const char *Title, const std::vector<std::string> &Headers, print::MemoryRows &Rows)
{
    print::Report report;
    report.ReportTitle = Title;
    auto &title = report.addBand(print::BandKind::Title);
    title.label(Title, 0);
    auto &head = report.addBand(print::BandKind::ColumnHeader);
    auto &detail = report.addBand(print::BandKind::Detail, {}, kMemoLine);
    // One share more than there are headers, so the last column, which holds the memo, has two.
    // With 2 headers on a content width of 600 the columns start at 0 and 200, leaving 400 for the
    // memo.
    const double width = report.Page.contentWidth() / double(Headers.size() + 1);
    for (std::size_t i = 0; i < Headers.size(); ++i) {
        const double left = width * double(i);
        head.label(Headers[i], left);
        // Must match the names from columns(), so the caller passes as many headers as the row set
        // has columns.
        detail.field("C" + std::to_string(i), left);
    }
    report.setDataSet(&Rows);
    report.Preview();
    plat::Application::ProcessMessages();
}

std::vector<std::string> columns(std::size_t Count)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Count; ++i)
        names.push_back("C" + std::to_string(i));
    return names;
}

// Memo {x, y} with First {"A"} gives the rows (A, x) and ("", y). An empty memo still gives one
// row, so a record without lines stays visible in the listing.
void addEntry(print::MemoryRows &Rows, std::vector<std::string> First, const std::vector<std::string> &Memo)
{
    for (std::size_t line = 0; line < std::max<std::size_t>(1, Memo.size()); ++line) {
        std::vector<print::Value> row;
        for (const std::string &cell : First)
            row.push_back(print::Value::ofText(line == 0 ? cell : std::string()));
        row.push_back(print::Value::ofText(line < Memo.size() ? Memo[line] : std::string()));
        Rows.add(std::move(row));
    }
}

// Taken from a default page setup, because the memos are cut before the report and its own page
// exist.
double reportHeight()
{
    return print::PageSetup().height();
}

} // namespace

std::vector<std::string> ListingMemo(const std::vector<std::string> &Items, double BandHeight, double ReportHeight)
{
    std::vector<std::string> memo;
    double band = BandHeight;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (i > 0) {
            band += kMemoLine;
            // The first item is kept without this test. With a band of 32 and a report of 200, the
            // band grows to 49, 66, 83 and 100, which all fit; the next step gives 117, and 117 +
            // 34 exceeds 150. So five items are listed and a sixth is replaced by the notice.
            if (band + 34 > ReportHeight - 50) {
                memo.push_back("More Events Not Listed.");
                break;
            }
        }
        memo.push_back(Items[i]);
    }
    return memo;
}

void PreviewScriptListing(const std::vector<std::string> &Ids)
{
    if (Ids.empty())
        return;
    print::MemoryRows rows(columns(2));
    for (const std::string &id : Ids) {
        const std::unique_ptr<tScrpt> script = FindScript(id);
        if (!script)
            continue;
        std::vector<std::string> titles;
        // Actions are counted from 1, and the cast is unchecked: each entry has to be a tActn.
        for (std::int32_t i = 1; i <= script->ActionCount(); ++i)
            titles.push_back(static_cast<tActn &>(*script->Actions->At(i)).DispTitle());
        addEntry(rows, {script->ScrptID}, ListingMemo(titles, 32, reportHeight()));
    }
    preview("Script Listing", {"Script Id", "Actions"}, rows);
}

void PreviewScheduleListing(const std::vector<std::string> &Ids)
{
    if (Ids.empty())
        return;
    print::MemoryRows rows(columns(4));
    for (const std::string &id : Ids) {
        const std::unique_ptr<tSchedule> schedule = FindSchedule(id);
        if (!schedule)
            continue;
        std::vector<std::string> keys;
        for (std::int32_t i = 1; i <= schedule->EventCount(); ++i)
            keys.push_back(schedule->Event(i).EventKey());
        // Three cells and the memo make up the four values of a row that columns(4) names.
        addEntry(rows,
                 {schedule->ScheduleId, schedule->AutoExport ? "True" : "False",
                  schedule->AutoReport ? "True" : "False"},
                 ListingMemo(keys, 31, reportHeight()));
    }
    preview("Schedule Listing", {"Schedule Id", "Auto Export", "Auto Report", "Events"}, rows);
}

void PrintScheduleLines(const std::vector<std::string> &Lines)
{
    print::MemoryRows rows({"Line"});
    for (const std::string &line : Lines)
        rows.add({print::Value::ofText(line)});
    print::Report report;
    report.ReportTitle = "Schedule";
    report.addBand(print::BandKind::Detail, {}, kMemoLine).field("Line", 0);
    report.setDataSet(&rows);
    report.Print();
}
