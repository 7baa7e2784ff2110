/*
 * Lays out the printed program listings. Each constructor gives its report a header and then the
 * detail content that prints for a table row. Listings with few columns hand a column table to
 * AddColumns; the wider ones place labelled fields in a grid on a single detail band, through
 * labelledColumns or with their own position arithmetic. Texts and coordinates are all fixed at
 * construction. In the grids the first string of a pair is only printed, while the second names
 * the table column and has to keep that column's spelling.
 */
#include "models/sam5200/forms/listings.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "models/sam5200/programs/descriptor_names.h"
#include "platform/print/band.h"

namespace {

// Default cell of labelledColumns: 80 for the label and 70 for the value give a column step of
// 150.
constexpr double kLabelWidth = 80;
constexpr double kValueWidth = 70;
constexpr double kLineHeight = 14;
// The tax listing: two columns of labelled fields, then the breaks.
constexpr double kTaxLabelWidth = 85, kTaxValueWidth = 75;
// Works out at 2 * (85 + 75) + 10 = 330, just right of the two field columns. The 2 is the number
// of columns that 12 fields fill at 8 lines each; fields that open a third column need a larger
// factor, or the breaks print over them.
constexpr double kBreaksLeft = 2 * (kTaxLabelWidth + kTaxValueWidth) + 10;
// The first break column is 60 + 35 = 95 wide, the later ones 25 + 35 = 60.
constexpr double kFirstBreakLabelWidth = 60, kBreakLabelWidth = 25, kBreakValueWidth = 35;

// Labelled fields in columns of Lines, top to bottom, then left to right.
void labelledColumns(print::Band &Detail, const std::vector<std::pair<std::string, std::string>> &Fields, int Lines,
                     double LabelWidth = kLabelWidth, double ValueWidth = kValueWidth)
{
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        const double left = double(i / std::size_t(Lines)) * (LabelWidth + ValueWidth);
        const double top = double(i % std::size_t(Lines)) * kLineHeight;
        Detail.label(Fields[i].first, left, top, LabelWidth).bold();
        Detail.field(Fields[i].second, left + LabelWidth, top, ValueWidth);
    }
}

// A report text's label: its column name, with the blank "Prct 1" has in
// print and "Credit Tax 1" for the column spelled with an l.
std::string textLabel(const std::string &Column)
{
    // Only a single character after Prct is split off, so "Prct1" becomes "Prct 1"; a longer name
    // keeps its spelling.
    if (Column.starts_with("Prct") && Column.size() == 5)
        return "Prct " + Column.substr(4);
    if (Column == "Credit Tax l")
        return "Credit Tax 1";
    return Column;
}

// LineNo goes in front, so the grid holds one cell more than Names and the row number stands at
// the top left. Only the label passes through textLabel; the column name stays exactly as listed,
// since the field is bound by it.
std::vector<std::pair<std::string, std::string>> reportTexts(std::span<const char *const> Names)
{
    std::vector<std::pair<std::string, std::string>> fields = {{"LineNo", "LineNo"}};
    for (const char *name : Names)
        fields.emplace_back(textLabel(name), name);
    return fields;
}

// Adds a new band at each call, so a listing calls it once and keeps the reference for everything
// it places.
print::Band &detailBand(print::Report &Report)
{
    return Report.addBand(print::BandKind::Detail, "DetailBand1");
}

} // namespace

TFrmEcrPrgSam5200ClerkQr::TFrmEcrPrgSam5200ClerkQr()
{
    AddListingHeader("Clerk");
    AddColumns({{"Clerk Number", "Clerk Number", 90},
                {"Description", "Description", 130},
                {"Code", "Code", 70},
                {"Status", "Status", 60}});
}

TFrmEcrPrgSam5200GroupQr::TFrmEcrPrgSam5200GroupQr()
{
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    AddListingHeader("Group");
    // The eight widths add up to 705, against 350 for the clerk listing, which does not ask for
    // landscape.
    AddColumns({{"Group Number", "Group Number", 100},
                {"Description", "Description", 120},
                {"Add to Group Ttl", "Add To Group Ttl", 110},
                {"Send to KP", "Send To KP", 70},
                {"KP Port 1", "KP Port 1", 60},
                {"KP Port 2", "KP Port 2", 60},
                {"KP Port Rcpt", "KP Port Rcpt", 80},
                {"Print Red on KP", "Print Red on KP", 105}});
}

TFrmEcrPrgSam5200LogoClerkQr::TFrmEcrPrgSam5200LogoClerkQr()
{
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    AddListingHeader("Clerk Report Logo");
    labelledColumns(detailBand(QuickRep), reportTexts(sam5200::kClerkDescr), 12);
}

// Six columns at the default step of 150 take 900 across and hold 90 cells, LineNo included; a
// 91st would open a seventh column.
TFrmEcrPrgSam5200LogoFinQr::TFrmEcrPrgSam5200LogoFinQr()
{
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    AddListingHeader("Financial Report Logo");
    // Fifteen lines a column keep its 85 texts in six columns, within the page.
    labelledColumns(detailBand(QuickRep), reportTexts(sam5200::kFinDescr), 15);
}

TFrmEcrPrgSam5200MacroQr::TFrmEcrPrgSam5200MacroQr()
{
    AddListingHeader("Macro");
    print::Band &detail = detailBand(QuickRep);
    detail.label("Macro Num", 0, 0, 80).bold();
    detail.field("Macro Num", 80, 0, 40);
    detail.label("Key #", 130, 0, 40).bold();
    // Fifty keys run down columns of seven, 60 apart. Counting from key - 1 keeps key 7 at the
    // foot of the first column; key 8 opens the second at left 230, top 0, and key 50 stands alone
    // in the eighth at left 590.
    for (int key = 1; key <= 50; ++key) {
        const double left = 170 + double((key - 1) / 7) * 60;
        const double top = double((key - 1) % 7) * kLineHeight;
        detail.label(std::to_string(key), left, top, 20).bold();
        detail.field("Key " + std::to_string(key), left + 20, top, 40);
    }
}

TFrmEcrPrgSam5200MixMatchQr::TFrmEcrPrgSam5200MixMatchQr()
{
    AddListingHeader("Mix and Match");
    AddColumns({{"LineNo", "LineNo", 60},
                {"Description", "Description", 130},
                {"TripLevel", "TripLevel", 70},
                {"Price", "Price", 70}});
}

TFrmEcrPrgSam5200PLUQr::TFrmEcrPrgSam5200PLUQr()
{
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    AddListingHeader("PLU");
    // The 36 fields at 6 lines fill exactly six columns of 105 + 45 = 150. One more field would
    // start a seventh column at left 900; a higher line count keeps the width and makes the band
    // taller instead.
    labelledColumns(detailBand(QuickRep),
                    {{"PLU Code", "PLU Code"},
                     {"Description", "Description"},
                     {"Link PLU Code", "Link PLU Code"},
                     {"MixMatch", "MixMatch"},
                     {"Price", "Price"},
                     {"Preset Override", "Preset Override"},
                     {"Preset", "Preset"},
                     {"Tax 1", "Tax 1"},
                     {"Tax 2", "Tax 2"},
                     {"Tax 3", "Tax 3"},
                     {"Tax 4", "Tax 4"},
                     {"Hash", "Hash"},
                     {"FoodStampItem", "Food Stamp Item"},
                     {"Negative Item", "Negative Item"},
                     {"Single Item", "Single Item"},
                     {"NonAddNoComp", "NonAdd No Comp"},
                     {"Gallonage", "Gallonage"},
                     {"Inventory", "Inventory"},
                     {"Disable", "Disable"},
                     {"Scalable", "Scalable"},
                     {"NoScale", "AutoScale"},
                     {"Condiment", "Condiment"},
                     {"Condiment Reqd", "Condiment Reqd"},
                     {"Print on Receipt", "Print on Receipt"},
                     {"Print on Display", "Print on Display"},
                     {"Print on Check", "Print on Check"},
                     {"Price on Receipt", "Price on Receipt"},
                     {"Price on Check", "Price on Check"},
                     {"Disable Promo", "Disable Promo"},
                     {"Non Reset Ctr", "Non Reset Ctr"},
                     {"Mgr Preset Over", "Mgr Preset Over"},
                     {"Print on Journal", "Print on Journal"},
                     {"Auto Tare", "Auto Tare"},
                     {"Group 1", "Group 1"},
                     {"Group 2", "Group 2"},
                     {"Group 3", "Group 3"}},
                    6, 105, 45);
}

TFrmEcrPrgSam5200PLUSaleQr::TFrmEcrPrgSam5200PLUSaleQr()
{
    AddListingHeader("PLU Sale");
    AddColumns({{"List Number", "List Num", 85},
                {"List Name", "List Name", 150},
                {"List Begin Date", "List Begin Date", 130},
                {"List End Date", "List End Date", 130}});
}

TFrmEcrPrgSam5200PLUStockQr::TFrmEcrPrgSam5200PLUStockQr()
{
    AddListingHeader("PLU Stock");
    AddColumns({{"Number", "Number", 70}, {"PLU Code", "PLU Code", 120}, {"Count", "Count", 90}});
}

TFrmEcrPrgSam5200TaxQr::TFrmEcrPrgSam5200TaxQr()
{
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    AddListingHeader("Tax");
    print::Band &detail = detailBand(QuickRep);
    // At 8 lines a column, Tax Number to Rbreak fill the first column and the other four fields
    // the top half of the second.
    labelledColumns(detail,
                    {{"Tax Number", "Tax Number"},
                     {"Description", "Description"},
                     {"FirstAmt", "FirstAmt"},
                     {"NonAmt", "NonAmt"},
                     {"NonRtotal", "NonRtotal"},
                     {"Rtotal", "Rtotal"},
                     {"NonRbrk", "NonRbrk"},
                     {"Rbreak", "Rbreak"},
                     {"TaxRate", "TaxRate"},
                     {"GST Tax1", "GSTTax1"},
                     {"GST Tax2", "GSTTax2"},
                     {"GST Tax3", "GSTTax3"}},
                    8, kTaxLabelWidth, kTaxValueWidth);
    // The breaks in columns of 8; the first column's labels make room for "Break: 1".
    for (int n = 1; n <= 60; ++n) {
        const int column = (n - 1) / 8;
        const double labelWidth = column == 0 ? kFirstBreakLabelWidth : kBreakLabelWidth;
        const double left = column == 0 ? kBreaksLeft
                                         : kBreaksLeft + kFirstBreakLabelWidth + kBreakValueWidth +
                                               double(column - 1) * (kBreakLabelWidth + kBreakValueWidth);
        const double top = double((n - 1) % 8) * kLineHeight;
        detail.label(n == 1 ? "Break: 1" : std::to_string(n), left, top, labelWidth).bold();
        detail.field("TBreak" + std::to_string(n), left + labelWidth, top, kBreakValueWidth);
    }
}
