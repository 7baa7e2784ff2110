/*
 * Lays out the printed listings of clerks, groups, stock, PLUs and taxes, all of it in the
 * constructors. The three plain ones pass a list of title, field and width to AddColumns. The PLU
 * and tax listings have too many fields for one line, so they build a column header band and a
 * detail band themselves and compute each position from a running index. What goes into the header
 * band stands apart from the rows, while the detail band holds the fields of a row, so a heading
 * and its field must get the same left and width to line up.
 */
#include "models/sam650/forms/listings.h"

#include <string>
#include <utility>

#include "platform/print/band.h"

namespace {

constexpr double kSmallFont = 6;

// The PLU flags in the table's order, with the short labels of the listing.
const std::pair<const char *, const char *> pluFlags[] = {
    {"Preset", "Preset"},           {"Preset Override", "Prst Ovr"},   {"Food Stamp", "Food Stmp"},
    {"Negative Item", "Neg"},       {"Hash", "Hash"},                  {"Single Item", "Sngl Itm"},
    {"Nonadd Num", "Non Add"},      {"Gallonage Item", "Gallon"},      {"Inventory Item", "Invt"},
    {"Disable", "Disable"},         {"Scalable", "Scale"},             {"Auto Scale", "Auto Scl"},
    {"Condiment", "Cond"},          {"Comp Condiment", "Comp Cond"},   {"Print On Rcpt", "Prn Rcpt"},
    {"Print On Display", "Prn Disp"}, {"Print On Check", "Prn Chk"},   {"Prnt Price On Rcpt", "Price Rcpt"},
    {"Prnt Price On Chk", "Price Chk"}, {"Disable Promo", "No Promo"}, {"Counter Not Reset", "Cnt No Rst"},
    {"Preset Override In MGR", "Ovr MGR"}, {"Auto Tare", "Auto Tare"}, {"Link Plu 1", "Link PLU"},
};
constexpr int kFlagsPerLine = 8;
constexpr double kFlagLabel = 45, kFlagValue = 45, kLine = 12;

// A heading over numbered columns "<Column> 1" to "<Column> Count".
void numbered(print::Band &Head, print::Band &Detail, const char *Heading, const char *Column, int Count,
              double Left, double Width)
{
    // The heading spans all its columns on the band's first line; the numbers go on the second.
    // For "Price#" with Left 210 and Width 55, column 3 stands at 210 + 2 * 55 = 320 and shows the
    // field "Price 3".
    Head.label(Heading, Left, 0, Width * Count).bold();
    for (int n = 1; n <= Count; ++n) {
        const double left = Left + (n - 1) * Width;
        Head.label(std::to_string(n), left, kLine, Width).bold();
        Detail.field(std::string(Column) + std::to_string(n), left, 0, Width);
    }
}

// These names serve both as field names and as printed labels, so changing one changes which field
// is read.
const char *const taxFields[] = {"Tax Num", "Tax Type", "First Amount", "Non Taxable Amount",
                                 "Non Repeat Break Count", "Repeat Break Count", "Tax Rate",
                                 "GST Tax 1", "GST Tax 2", "GST Tax 3"};
// Sixty breaks make two lines of thirty, each 30 * 22 = 660 wide.
constexpr int kBreaks = 60, kBreaksPerLine = 30;
constexpr double kTaxLabel = 100, kTaxValue = 60, kBreakWidth = 22;

} // namespace

TFrmEcrPrgSam650ClerkQr::TFrmEcrPrgSam650ClerkQr()
{
    AddListingHeader("Clerk");
    AddColumns({{"Number", "Number", 60},
                {"Description", "Description", 120},
                {"Code", "Code", 90},
                {"Drawer Assign", "Drawer Assign", 90}});
}

TFrmEcrPrgSam650GrpQr::TFrmEcrPrgSam650GrpQr()
{
    // The twelve columns below add up to a width of 929, against 360 for the clerk listing.
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    AddListingHeader("Group");
    // Each column as wide as its bold title.
    AddColumns({{"Number", "Number", 52},
                {"Description", "Description", 95},
                {"Add to GrpTTL", "Add To Group TTL", 92},
                {"Send to KP", "Send To KP", 72},
                {"KP Port 1", "KP Port 1", 64},
                {"KP Port 2", "KP Port 2", 64},
                {"KP Port Num Rcpt", "KP Port Num Rcpt", 112},
                {"Print Red on KP", "Print Red On KP", 104},
                {"Send to KV", "Send To KV", 72},
                {"KV Grp Num", "KV Group Num", 76},
                {"KV Color", "KV Color", 58},
                {"Age Verifi", "Age Verification", 68}});
}

TFrmEcrPrgSam650StockQr::TFrmEcrPrgSam650StockQr()
{
    AddListingHeader("Stock");
    AddColumns({{"Number", "Number", 80}, {"Code", "Code", 120}, {"Total", "Total", 90}});
}

TFrmEcrPrgSam650PLUQr::TFrmEcrPrgSam650PLUQr()
{
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    AddListingHeader("PLU");
    print::Band &head = QuickRep.addBand(print::BandKind::ColumnHeader, "ColumnHeaderBand1");
    print::Band &detail = QuickRep.addBand(print::BandKind::Detail, "DetailBand1");
    // The single titles stand on the second header line, level with the column numbers that
    // numbered() puts under its headings.
    head.label("Number", 0, kLine, 45).bold();
    detail.field("Number", 0, 0, 45);
    head.label("PLU Code", 45, kLine, 85).bold();
    detail.field("PLU Code", 45, 0, 85);
    head.label("Description", 130, kLine, 80).bold();
    detail.field("Description", 130, 0, 80);
    // Each block starts where the one before ends: 210 + 5 * 55 = 485, then 485 + 3 * 30 = 575.
    // Changing a width or a count means moving the blocks to its right.
    numbered(head, detail, "Price#", "Price ", 5, 210, 55);
    numbered(head, detail, "Group#", "Group ", 3, 485, 30);
    numbered(head, detail, "Tax#", "Tax ", 4, 575, 25);
    int i = 0;
    for (const auto &[column, label] : pluFlags) {
        const double left = (i % kFlagsPerLine) * (kFlagLabel + kFlagValue);
        // The integer division picks the line, and the 1 keeps the first detail line free for the
        // numbers and prices. "Scalable" has index 10, so it stands at left 2 * 90 = 180 and top 2
        // * 12 = 24.
        const double top = (1 + i / kFlagsPerLine) * kLine;
        detail.label(label, left, top, kFlagLabel).size(kSmallFont);
        detail.field(column, left + kFlagLabel, top, kFlagValue).size(kSmallFont);
        ++i;
    }
}

TFrmEcrPrgSam650TaxQr::TFrmEcrPrgSam650TaxQr()
{
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    AddListingHeader("Tax");
    print::Band &head = QuickRep.addBand(print::BandKind::ColumnHeader, "ColumnHeaderBand1");
    print::Band &detail = QuickRep.addBand(print::BandKind::Detail, "DetailBand1");
    head.label("Break#", 0, 0).bold();
    int i = 0;
    for (const char *column : taxFields) {
        // Five label and value pairs of 160 fill a line, so the ten fields take the first two
        // detail lines. "GST Tax 1" has index 7 and lands at left 320, top 12.
        const double left = (i % 5) * (kTaxLabel + kTaxValue);
        const double top = (i / 5) * kLine;
        detail.label(column, left, top, kTaxLabel).bold();
        detail.field(column, left + kTaxLabel, top, kTaxValue);
        ++i;
    }
    // The two totals are placed by hand on the third line because their labels are shortened and
    // so differ from the field names.
    detail.label("Non Repeat Brk Ttl", 0, 2 * kLine, kTaxLabel).bold();
    detail.field("Non Repeat Break Total", kTaxLabel, 2 * kLine, kTaxValue);
    detail.label("Repeat Brk Ttl", kTaxLabel + kTaxValue, 2 * kLine, kTaxLabel).bold();
    detail.field("Repeat Break Total", 2 * kTaxLabel + kTaxValue, 2 * kLine, kTaxValue);
    for (int n = 1; n <= kBreaks; ++n) {
        const double left = ((n - 1) % kBreaksPerLine) * kBreakWidth;
        // Both operands are integers, so the quotient is cut to 0 or 1 before it becomes a double.
        // Break 31 starts the second line: left 0, number at 24 in the header, value at 48 in the
        // detail band, below the three lines of tax fields.
        const double row = (n - 1) / kBreaksPerLine;
        head.label(std::to_string(n), left, (1 + row) * kLine, kBreakWidth).bold().size(kSmallFont);
        detail.field("Break " + std::to_string(n), left, (3 + row) * kLine, kBreakWidth).size(kSmallFont);
    }
}
