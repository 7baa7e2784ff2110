/*
 * Enters a factory for the SAM1000 report print forms in the form registry, each under its form
 * class name, so that a print can be made later from a report and that name. Eight forms differ in
 * nothing but a table of columns and sums, so they share one class and are told apart by the
 * layout bound into their factory. Twelve others have a class of their own and are registered by
 * type. The entry function must run before a form is looked up, and repeated calls do nothing.
 */
#include "framework/ecr_rpt.h"
#include "framework/forms/qr_ecr_rpt.h"
#include "models/sam1000/print/report_forms.h"

namespace {

// The prints declared by their layout alone.
struct TDeclaredPrint {
    const char *FormClass;
    TSam1000PrintLayout Layout;
};

// Builds the pairs afresh on each call. In a column the first string is the caption, the second
// the table's field, and the number its left edge. A field name must match the report's table, as
// "Amount" does under the caption "Total".
std::vector<TDeclaredPrint> declaredPrints()
{
    TSam1000PrintLayout timePeriod{"Time Period",
                                 {{"Time Period", "Time Period", 16},
                                  {"Descriptor", "Descriptor", 100},
                                  {"Count", "Count", 380, "", true},
                                  {"Total", "Amount", 500, kSam1000MoneyMask, true}},
                                 {"Count", "Amount"},
                                 {{"", "Count", 380, "", true}, {"", "Amount", 500, kSam1000MoneyMask, true}}};
    timePeriod.TitleFromReport = true;
    TSam1000PrintLayout inventory{"Inventory Report", {{"Num", "Ingredient Number", 16}}};
    const struct {
        const char *field;
        const char *mask, *sumMask;
    } counts[] = {{"Begin Count", "00000.000", "00000.00"},      {"Receipts Count", "00000.000", "00000.00"},
                  {"Transfer In Count", "00000.000", "00000.00"}, {"Transfer Out Count", "00000.000", "00000.00"},
                  {"Raw Waste Count", "00000.000", "00000.00"},   {"Theoretical Usage", "0000.000", "0000.00"},
                  {"Shelf Count", "00000.000", "00000.00"}};
    // The counts' captions break into two lines to stand over their columns.
    constexpr double kCountSpacing = 88;
    // Left edge of the first count. Seven counts at a spacing of 88 stand at 130, 218, 306 and so
    // on up to 658.
    double left = 130;
    for (const auto &c : counts) {
        // One pass adds the column, its watched field and its sum at the same left edge, so a sum
        // stays under its column when a count is added or moved. The caption gets 80 of the 88
        // units, which leaves a gap of 8 before the next one.
        inventory.Columns.push_back({c.field, c.field, left, c.mask, true, "", kCountSpacing - 8});
        inventory.Watched.push_back(c.field);
        inventory.Sums.push_back({"", c.field, left, c.sumMask, true});
        left += kCountSpacing;
    }
    inventory.SumCaption = "Totals:";
    return {
        {"TQrEcrRptSam1000Daily",
         {"Daily Report",
          {{"Day Number", "Day Number", 16}, {"Count", "Count", 150}, {"Total", "Total", 280}},
          {"Count", "Total"},
          {{"", "Count", 150}, {"", "Total", 280, kSam1000MoneyMask}}}},
        {"TQrEcrRptSam1000Tp", timePeriod},
        {"TQrEcrRptSam1000Gt",
         {"Grand Totals", {{"Gross", "Gross", 16, kSam1000MoneyMask}, {"Net", "Net", 200, kSam1000MoneyMask}, {"Negative", "Negative", 380}}}},
        {"TQrEcrRptSam1000Invt", inventory},
        {"TQrEcrRptSam1000PluStk",
         {"PLU Stock",
          {{"PLU Code", "PLU Code", 16}, {"Descriptor", "Descriptor", 150}, {"Stock Count", "Stock Count", 420, "", true}},
          {"Stock Count"},
          {{"", "Stock Count", 420, "", true}}}},
        {"TQrEcrRptSam1000NotFndPLU",
         {"Not Found PLU", {{"Record Number", "Rec Number", 16}, {"PLU Number", "PLU Number", 200}}}},
        {"TQrEcrRptSam1000PrdMixGrp",
         {"Product Mix",
          {{"Product Mix Number", "Prod Mix Number", 16},
           {"Time Period", "Time Period", 170},
           {"Count", "Count", 380, "", true},
           {"Total", "Total", 500, "", true}},
          {"Count", "Total"},
          {{"", "Count", 380, "", true}, {"", "Total", 500, kSam1000MoneyMask, true}}}},
        {"TQrEcrRptSam1000PrdPrj",
         {"Product Projection",
          {{"Day", "Day Number", 16},
           {"Product Mix Number", "Prod Mix Number", 90},
           {"Time Period", "Time Period", 250},
           {"Count", "Count", 420, "", true}},
          {"Count"},
          {{"", "Count", 420, "", true}}}},
    };
}

} // namespace

void RegisterSam1000ReportPrints()
{
    // A function-local static runs its initializer once per process, so a second model or test
    // fixture may call this freely. If the initializer throws, the next call runs it again from
    // the start.
    static const bool registered = [] {
        for (const TDeclaredPrint &p : declaredPrints()) {
            // The factory outlives this loop and the list it walks, so it captures its own copy of
            // the layout; a reference would dangle as soon as the pass ends.
            const TSam1000PrintLayout layout = p.Layout;
            RegisterReportForm(p.FormClass, [layout](tEcrRpt &Owner) -> std::unique_ptr<TEcrRptForm> {
                return std::make_unique<TQrEcrRptSam1000>(Owner, layout);
            });
        }
        RegisterQrEcrRpt<TQrEcrRptSam1000CheckTrack1>("TQrEcrRptSam1000CheckTrack1");
        RegisterQrEcrRpt<TQrEcrRptSam1000Custom>("TQrEcrRptSam1000Custom");
        RegisterQrEcrRpt<TQrEcrRptSam1000DayShft>("TQrEcrRptSam1000DayShft");
        RegisterQrEcrRpt<TQrEcrRptSam1000Employee>("TQrEcrRptSam1000Employee");
        RegisterQrEcrRpt<TQrEcrRptSam1000Fncl>("TQrEcrRptSam1000Fncl");
        RegisterQrEcrRpt<TQrEcrRptSam1000Grp>("TQrEcrRptSam1000Grp");
        RegisterQrEcrRpt<TQrEcrRptSam1000GrpEmp>("TQrEcrRptSam1000GrpEmp");
        RegisterQrEcrRpt<TQrEcrRptSam1000GrpTp>("TQrEcrRptSam1000GrpTp");
        RegisterQrEcrRpt<TQrEcrRptSam1000PLU>("TQrEcrRptSam1000PLU");
        RegisterQrEcrRpt<TQrEcrRptSam1000PLUByGroup>("TQrEcrRptSam1000PLUByGroup");
        RegisterQrEcrRpt<TQrEcrRptSam1000Station>("TQrEcrRptSam1000Station");
        RegisterQrEcrRpt<TQrEcrRptSam1000TmKpng>("TQrEcrRptSam1000TmKpng");
        return true;
    }();
    (void)registered;
}
