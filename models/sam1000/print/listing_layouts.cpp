/*
 * Describes the printed listing of each SAM1000 program as data: column tables, a few layout
 * routines and one table of listings that joins them to a form class name and a title. Listings
 * whose records hold numbered series of fields, such as macro keys or WLU lines, name a routine
 * that places those fields on the detail band. The routines get the listing, the band and the
 * height at which to start, and they build field names with NumberedColumn.
 * RegisterSam1000Listings hands the whole table over and has to run before the listings can be
 * found.
 */
#include <string>
#include <vector>

#include "framework/table_def.h"
#include "models/sam1000/print/listings.h"
#include "platform/print/band.h"
#include "platform/print/report.h"

// The listing of each SAM1000 program: title, page and columns.
namespace sam1000 {

namespace {

using C = TListingColumn;
using T = TListing;
// The small size belongs to the dense numbered cells, whose fixed widths leave little room;
// headings keep the band's normal size.
constexpr double kSmall = 7;

// In each pair the first string is the printed title and the second is the field that is read.
// Here they are the same, but in other tables they differ, so only the first may be reworded
// freely.
const C authLevels[] = {
    {"Number", "Number"},           {"Descriptor", "Descriptor"},       {"No Sale", "No Sale"},
    {"Cancel", "Cancel"},           {"Destination", "Destination"},     {"PLU Override", "PLU Override"},
    {"Set Date", "Set Date"},       {"Cash Dec", "Cash Dec"},           {"Keyboard", "Keyboard"},
    {"Reset EJ", "Reset EJ"},       {"PLU Price", "PLU Price"},         {"Training", "Training"},
    {"Authority", "Authority"},     {"Inven X", "Inven X"},             {"Inven P", "Inven P"},
    {"Pay Rate", "Pay Rate"},       {"Employ File", "Employ File"},     {"Time Clock", "Time Clock"},
    {"WLU", "WLU"},                 {"Edt Soft Chk", "Edt Soft Chk"},   {"Voiding", "Voiding"},
    {"Sign In", "Sign In"},         {"Table Num", "Table Num"},         {"Breaks", "Breaks"},
    {"Tip", "Tip"},                 {"Seat Num", "Seat Num"},           {"Job Code Entry", "Job Code Entry"},
    {"Job Code", "Job Code"},       {"Job Code Change", "Job Code Change"}, {"Clock In Entry", "Clock In Entry"},
    {"Clock In Before", "Clock In Before"}, {"Clock Out", "Clock Out"}, {"Mgr Clock In", "Mgr Clock In"},
    {"MCR", "MCR"},                 {"Payment Own", "Payment Own"},     {"Payment All", "Payment All"},
    {"Transfer", "Transfer"},       {"Guest Chk", "Guest Chk"},         {"Guest Num", "Guest Num"},
    {"Combine All", "Combine All"}, {"Combine Own", "Combine Own"},
};
// Shared by the detail and the receipt printer routing listings, so a change here shows in both.
const C printers[] = {{"Number", "Number"},     {"Printer1", "Printer1"}, {"Printer2", "Printer2"},
                      {"Printer3", "Printer3"}, {"Printer4", "Printer4"}, {"Printer5", "Printer5"}};
const C journal[] = {{"Number", "Number"}, {"Descriptor", "Descriptor"}, {"EJ Kind", "EJ Kind"}};
// Titles and fields differ in places: "Job Code 1" is the title of field "Job Code1", the spelling
// that tEcrSam1000::GetEmplPrgFields also uses.
const C employee[] = {
    {"Number", "Number"},         {"Descriptor", "Descriptor"},  {"Sign On", "Sign On"},
    {"Time In", "Time In"},       {"Training", "Training"},      {"SS Num", "SS Num"},
    {"Auth Lvl", "Auth Lvl"},     {"Lnkd Drwr", "Lnkd Drawer"},  {"Job Code 1", "Job Code1"},
    {"Job Code 2", "Job Code2"},  {"Job Code 3", "Job Code3"},   {"Job Code 4", "Job Code4"},
    {"Job Code 5", "Job Code5"},  {"Job Code 6", "Job Code6"},   {"Pay Rate 1", "Pay Rate1"},
    {"Pay Rate 2", "Pay Rate2"},  {"Pay Rate 3", "Pay Rate3"},   {"Pay Rate 4", "Pay Rate4"},
    {"Pay Rate 5", "Pay Rate5"},  {"Pay Rate 6", "Pay Rate6"},
};
const C reportDefinition[] = {{"Number", "Number"}, {"Descriptor", "Descriptor"}, {"Print", "Print"}, {"Red", "Red"}};
const C group[] = {{"Number", "Number"}, {"Descriptor", "Descriptor"}, {"Add Total", "Add Total"}};
const C ingredient[] = {{"Number", "Number"}, {"Descriptor", "Descriptor"}, {"Cost", "Cost"}};
// Only the head of the record; macroKeys places its fifty keys.
const C macro[] = {{"Macro Num", "Macro Num"}, {"Descriptor", "Descriptor"}, {"X Only", "X Only"}};
const C nlu[] = {{"NLU Num", "NLU Num"}, {"PLU Code WLU Num", "PLU Code WLU Num"}};
const C prodMixGroup[] = {
    {"Number", "Number"}, {"Descriptor", "Descriptor"}, {"Unit Desc", "Unit Desc"}, {"Unit", "Unit"}};
const C prodMixPeriod[] = {{"Number", "Number"}, {"Start", "Start"}, {"End", "End"}, {"Activate", "Activate"}};
// Serves both the printer driver and the recipe listing, whose remaining fields are drawn by
// printerCodes and recipeItems.
const C numberAndName[] = {{"Number", "Number"}, {"Descriptor", "Descriptor"}};
// Each column as wide as its title or its longest value ("Coin Changer", a
// printer's model), the device type taking the rest.
const C serialPort[] = {
    {"Number", "Number", 54},         {"Descriptor", "Descriptor", 90}, {"Baud", "Baud", 40},
    {"Data Bits", "Data Bits", 62},   {"Stop Bits", "Stop Bits", 62},   {"Cutting", "Cutting", 50},
    {"Parity", "Parity", 42},         {"Logo Size", "Logo Size", 64},   {"Bitmap", "Bitmap", 48},
    {"Retry", "Retry", 40},           {"Feed Before", "Feed Before", 80}, {"Feed After", "Feed After", 70},
    {"Max Line", "Max Line", 60},     {"Device Num", "Device Num", 80}, {"Device Type", "Device Type"},
};
const C shiftTime[] = {
    {"Number", "Number"}, {"Descriptor", "Descriptor"}, {"Start", "Start"}, {"End", "End"}, {"Enable", "Enable"}};
const C superMacro[] = {{"Number", "Number"}, {"Key Code", "Key Code"}};
const C sysPrinter[] = {{"Number", "Number"},         {"Descriptor", "Descriptor"},
                        {"Main REG Num", "Main REG Num"}, {"Backup REG Num", "Backup REG Num"},
                        {"Backup Port", "Backup Port"}, {"Main Port", "Main Port"}};
// The days hold "True" or "False"; the other columns share the rest of the page.
constexpr double kDay = 36;
// The macro expands inside a column list and ends without a comma, so each use supplies its own.
// The seven days take 7 * 36 = 252 units of the line.
#define SAM1000_WEEK_COLUMNS                                                                                  \
    {"Sun", "Sun", kDay}, {"Mon", "Mon", kDay}, {"Tue", "Tue", kDay}, {"Wed", "Wed", kDay},                 \
        {"Thur", "Thur", kDay}, {"Fri", "Fri", kDay}, {"Sat", "Sat", kDay}
// Used by the TA keyboard level and the TA price level listings alike, so both must keep these
// field names.
const C taLevel[] = {{"Number", "Number"}, {"Time", "Time"}, SAM1000_WEEK_COLUMNS, {"Enable", "Enable"}};
const C taMacro[] = {{"Number", "Number"}, {"Time", "Time"}, {"Repeat Every", "Repeat Every"}, SAM1000_WEEK_COLUMNS,
                     {"Enable", "Enable"}};
// IRC, the days and Register have fixed widths, 36 + 252 + 60 = 348 units together; Number, Time,
// Repeat Every and Enable divide what is left.
const C taStringReport[] = {{"Number", "Number"},
                            {"IRC", "IRC", kDay},
                            {"Time", "Time"},
                            {"Repeat Every", "Repeat Every"},
                            SAM1000_WEEK_COLUMNS,
                            {"Register", "Register", 60},
                            {"Enable", "Enable"}};
const C tare[] = {{"Number", "Number"}, {"Weight", "Weight"}};
const C timePeriod[] = {
    {"Number", "Number"}, {"Start", "Start"}, {"End", "End"}, {"Activate", "Activate"}, {"Message", "Message"}};
// These fields stand at the head of the block; the item lines with their codes and types come from
// wluLines.
const C wlu[] = {{"Number", "Number"},       {"Descriptor", "Descriptor"},   {"Linked WLU", "Linked WLU"},
                 {"Cond Choices", "Cond Choices"}, {"Num of Itmes", "Num of Items"}, {"Condiment", "Condiment"},
                 {"PLU", "PLU"},             {"Functions", "Functions"}};

// Code, Descriptor, Lnk Grp1 and Price1 to Price5 are also the names that
// tEcrSam1000::GetPLUPrgFields hands out, so a renamed field has to change in both places.
const C plu[] = {{"Number", "Number"},         {"Code", "Code"},           {"Descriptor", "Descriptor"},
                 {"Lnk Grp1", "Lnk Grp1"},     {"Lnk Stat Grp", "Lnk Stat Grp"}, {"Lnk Wlu", "Lnk WLU"},
                 {"Lnk Recipe", "Lnk Recipe"}, {"Count", "Count"},         {"Inactive", "Inactive"},
                 {"Preset", "Preset"},         {"Override", "Override"},   {"Price1", "Price1"},
                 {"Price2", "Price2"},         {"Price3", "Price3"},       {"Price4", "Price4"},
                 {"Price5", "Price5"},         {"Price Lvl1", "Price Lvl1"}, {"Price Lvl2", "Price Lvl2"},
                 {"Price Lvl3", "Price Lvl3"}, {"Price Lvl4", "Price Lvl4"}, {"Price Lvl5", "Price Lvl5"}};
const C nonPlu[] = {{"Number", "Number"},         {"Length F1", "Length F1"}, {"Length F2", "Length F2"},
                    {"Content F2", "Content F2"}, {"Price Chk", "Price Chk"}, {"Tab F2", "Tab F2"},
                    {"Descriptor", "Descriptor"}};
// Several titles are not the field's own name: "Comp Condi" reads "Comp Condiment", and "Mix Grp1"
// reads "PMix Grp1". The second string must match the field exactly.
const C statusGroup[] = {
    {"Number", "Number"},           {"Descriptor", "Descriptor"},     {"Tax Rate1", "Tax Rate1"},
    {"Tax Rate2", "Tax Rate2"},     {"Tax Rate3", "Tax Rate3"},       {"Tax Rate4", "Tax Rate4"},
    {"Tax Rate5", "Tax Rate5"},     {"Tax Rate6", "Tax Rate6"},       {"Inactive", "Inactive"},
    {"Single Item", "Single Item"}, {"Condiment", "Condiment"},       {"Comp Condi", "Comp Condiment"},
    {"Negative", "Negative"},       {"Hash", "Hash"},                 {"Gallon", "Gallon"},
    {"Food Stamp", "Food Stamp"},   {"Scale", "Scale"},               {"Auto Scale", "Auto Scale"},
    {"Memo", "Memo"},               {"Stock", "Stock"},               {"Neg Inventory", "Neg Inventory"},
    {"Promo", "Promo"},             {"Waste", "Waste"},               {"Discount", "Discount"},
    {"Surcharge", "Surcharge"},     {"Validation", "Validation"},     {"Non Add", "Non Add"},
    {"Print KV", "Print KV"},       {"Print KP", "Print KP"},         {"Print KP1", "Print KP1"},
    {"Print KP2", "Print KP2"},     {"Print KP3", "Print KP3"},       {"Print KP4", "Print KP4"},
    {"Print KP5", "Print KP5"},     {"Print KP6", "Print KP6"},       {"Print KP7", "Print KP7"},
    {"Print KP8", "Print KP8"},     {"Print KP9", "Print KP9"},       {"Red KP", "Red KP"},
    {"Receipt", "Receipt"},         {"Journal", "Journal"},           {"Guest Chk", "Guest Chk"},
    {"Price Chk", "Price Chk"},     {"Red receipt", "Red Receipt"},   {"Screen", "Screen"},
    {"Grill", "Grill"},             {"Rcpt Dtl", "Rcpt Dtl"},         {"Auto Tare", "Auto Tare"},
    {"Display Color", "Display Color"}, {"Auto Grill", "Auto Grill"}, {"Grp Link2", "Grp Link2"},
    {"Grp Link3", "Grp Link3"},     {"Mix Grp1", "PMix Grp1"},        {"Mix Grp2", "PMix Grp2"},
    {"Lnkd Plu", "Lnkd PLU"},       {"KV Grp", "KV Grp"},             {"Donut", "Donut"}};
// Serves the stock listing and the stock minimum listing, which differ only in class name and
// title.
const C stock[] = {{"Number", "Number"}, {"Code", "Code"}, {"Count", "Count"}};

// Fields Prefix01 .. PrefixCount under a heading, each titled by its number,
// Across to a line.
double numberedFields(print::Band &Detail, double Top, const char *Heading, const char *Prefix, int Count,
                      int Across)
{
    // A number and its value take one cell each, so a pair is 80 units wide and ten pairs across
    // need 800.
    const double cell = 40;
    Detail.label(Heading, 0, Top).bold();
    for (int n = 1; n <= Count; ++n) {
        // Numbers run along the line before they go down. With ten across, n = 23 gives left = 2 *
        // 80 = 160 and the third line below the heading; its value starts at 200.
        const double left = ((n - 1) % Across) * 2 * cell;
        const double top = Top + (1 + (n - 1) / Across) * kListingLine;
        Detail.label(std::to_string(n), left, top, cell).size(kSmall);
        Detail.field(NumberedColumn(Prefix, n, 2), left + cell, top, cell).size(kSmall);
    }
    // The result is the first free height below the fields. The division rounds up, so 50 fields
    // at ten across give five lines plus the heading, and a last line that is only partly filled
    // still counts.
    return Top + (1 + (Count + Across - 1) / Across) * kListingLine;
}

void macroKeys(TFrmEcrPrgMntGrdQr &, print::Band &Detail, double Top)
{
    // Nothing follows the keys, so the returned height is not needed. The fields are FctnKey01 to
    // FctnKey50, on five lines.
    numberedFields(Detail, Top, "FctnKey#", "FctnKey", 50, 10);
}

// Four items to a line, each with room for "Recipe Type20", "Another Recipe",
// "Ingred Num20" and a number up to 999.
void recipeItems(TFrmEcrPrgMntGrdQr &, print::Band &Detail, double Top)
{
    constexpr double typeTitle = 70, type = 75, ingredientTitle = 68, ingredient = 27;
    // One item is 70 + 75 + 68 + 27 = 240 units wide, so four to a line take 960; widening any
    // part moves the right edge by four times as much.
    constexpr double item = typeTitle + type + ingredientTitle + ingredient;
    for (int n = 1; n <= 20; ++n) {
        // The division is between integers and comes first, so items 1 to 4 share a line and item
        // 5 starts the next. Item 7 lands on the second line at left = 2 * 240 = 480, with its
        // ingredient part at 625.
        const double top = Top + (n - 1) / 4 * kListingLine;
        const double left = ((n - 1) % 4) * item, ingredientLeft = left + typeTitle + type;
        const std::string typeField = NumberedColumn("Recipe Type", n, 2);
        const std::string ingredientField = NumberedColumn("Ingred Num", n, 2);
        Detail.label(typeField, left, top, typeTitle).size(kSmall);
        Detail.field(typeField, left + typeTitle, top, type).size(kSmall);
        Detail.label(ingredientField, ingredientLeft, top, ingredientTitle).size(kSmall);
        Detail.field(ingredientField, ingredientLeft + ingredientTitle, top, ingredient).size(kSmall);
    }
    // Twenty items at four to a line fill five lines, hence the offset of 5. If the number of
    // items or the items per line changes, this offset must change too, or the quantities will
    // overlap the items.
    numberedFields(Detail, Top + 5 * kListingLine, "Quantity#", "Quantity", 20, 10);
}

// A line with the report's number, then its 24 items under their titles.
void stringReportItems(TFrmEcrPrgMntGrdQr &Listing, print::Band &Detail, double)
{
    // The starting height passed in is ignored: this listing has no column table, so the routine
    // lays out the band from 0 by itself.
    const double cell = 100;
    print::Band &header = Listing.QuickRep.addBand(print::BandKind::ColumnHeader, "ColumnHeaderBand1");
    int i = 0;
    // The counter moves each title one cell on, to 0, 100, 200 and 300, the same positions that
    // the item fields use below.
    for (const char *title : {"Number", "Mode", "Report Type", "Report Number"})
        header.label(title, cell * i++, 0, cell).bold();
    // The caption spans the first two cells, so the report's own number starts in the third, at
    // 200.
    Detail.label("String Report Number", 0, 0, 2 * cell).bold();
    Detail.field("Number", 2 * cell, 0, cell);
    for (int n = 1; n <= 24; ++n) {
        const double top = n * kListingLine;
        Detail.label(std::to_string(n), 0, top, cell);
        Detail.field(NumberedColumn("Mode", n, 2), cell, top, cell);
        Detail.field(NumberedColumn("Rpt Type", n, 2), 2 * cell, top, cell);
        Detail.field(NumberedColumn("Rpt Num", n, 2), 3 * cell, top, cell);
    }
}

// Each code titled by its field name, with room for "Num Cancel11".
void printerCodes(TFrmEcrPrgMntGrdQr &, print::Band &Detail, double Top)
{
    // The four title and value pairs of a line take 4 * 140 = 560 units.
    constexpr double title = 80, value = 60;
    for (int n = 1; n <= 11; ++n) {
        const double top = Top + (n - 1) * kListingLine;
        double left = 0;
        for (const char *kind : {"Start", "Cancel", "Num Start", "Num Cancel"}) {
            const std::string field = NumberedColumn(kind, n, 2);
            Detail.label(field, left, top, title).size(kSmall);
            Detail.field(field, left + title, top, value).size(kSmall);
            left += title + value;
        }
    }
}

// The item lines in five columns of ten, each column titled while one of
// its lines is a line the register's WLU holds.
void wluLines(TFrmEcrPrgMntGrdQr &Listing, print::Band &Detail, double Top)
{
    // The titles go on a header band of their own, so they stand once above the blocks instead of
    // being repeated in each WLU.
    print::Band &header = Listing.QuickRep.addBand(print::BandKind::ColumnHeader, "ColumnHeaderBand1");
    // Room for a twelve-digit code and for the bold "Wlu Type".
    constexpr double number = 30, code = 75, type = 60;
    // A column is 30 + 75 + 60 = 165 units wide, and the five together take 825. The header and
    // the item lines both use these constants, which keeps titles and values aligned.
    constexpr double column = number + code + type;
    constexpr int lines = 10;
    for (int c = 0; c < 5; ++c) {
        const double left = c * column;
        std::vector<std::string> codes;
        for (int n = c * lines + 1; n <= (c + 1) * lines; ++n)
            codes.push_back(NumberedColumn("Code", n, 2));
        Listing.Titles(header.label("Num", left, 0, number).bold(), codes);
        Listing.Titles(header.label("Code", left + number, 0, code).bold(), codes);
        Listing.Titles(header.label("Wlu Type", left + number + code, 0, type).bold(), codes);
    }
    for (int n = 1; n <= 5 * lines; ++n) {
        const double left = ((n - 1) / lines) * column;
        const double top = Top + ((n - 1) % lines) * kListingLine;
        const std::string codeColumn = NumberedColumn("Code", n, 2);
        // The line number is tied to its own code field alone, not to the column's list, so with
        // 25 item lines the numbers 26 to 30 stay off although their column is titled.
        Listing.Titles(Detail.label(std::to_string(n), left, top, number).size(kSmall), {codeColumn});
        Detail.field(codeColumn, left + number, top, code).size(kSmall);
        Detail.field(NumberedColumn("WLU Type", n, 2), left + number + code, top, type).size(kSmall);
    }
}

// A row gives the form class, the title, the arrangement, a page flag and the columns, then a
// layout routine where the columns are not enough. Every row with a routine is a Block, since the
// routine needs room below the columns. The string report passes an empty column list because its
// routine draws everything. Keep the class names exactly as they are, odd spellings included,
// because they identify the listing.
const T listings[] = {
    {"TFrmEcrPrgSam1000AuthLvlQr", "Authority Levels", T::Block, true, authLevels},
    {"TFrmEcrPrgSam1000DetailPrinterRoutingQr", "Detail Printer Routing", T::Columnar, false, printers},
    {"TFrmEcrPrgSam1000EJournalQr", "Electronic Journal", T::Columnar, false, journal},
    {"TFrmEcrPrgSam1000EmployeeQr", "Employee", T::Block, true, employee},
    {"TFrmEcrPrgSam1000FinancialRptQr", "Financial Report", T::Columnar, false, reportDefinition},
    {"TFrmEcrPrgSam1000GroupQr", "Group", T::Columnar, false, group},
    {"TFrmEcrPrgSam1000IngrediantQr", "Ingredient", T::Columnar, false, ingredient},
    {"TFrmEcrPrgSam1000MacroQr", "Macro", T::Block, true, macro, macroKeys},
    {"TFrmEcrPrgSam1000NLUQr", "NLU", T::Columnar, false, nlu},
    {"TFrmEcrPrgSam1000PMixGrpQr", "Product Mix Group", T::Columnar, false, prodMixGroup},
    {"TFrmEcrPrgSam1000ProdMixTimePerQr", "Product Mix Time Period", T::Columnar, false, prodMixPeriod},
    {"TFrmEcrPrgSam1000PrntDrvrQr", "Printer Driver Table", T::Block, true, numberAndName, printerCodes, true},
    {"TFrmEcrPrgSam1000RcptRoutingQr", "Receipt Printer Routing", T::Columnar, false, printers},
    {"TFrmEcrPrgSam1000RecipeQr", "Recipe Table", T::Block, true, numberAndName, recipeItems},
    {"TFrmEcrPrgSam1000SerialPortQr", "Serial Port Parameter", T::Columnar, true, serialPort},
    {"TFrmEcrPrgSam1000ShiftTmQr", "Shift Time", T::Columnar, false, shiftTime},
    {"TFrmEcrPrgSam1000StrRptQr", "String Report", T::Block, false, {}, stringReportItems},
    {"TFrmEcrPrgSam1000SuperMacroQr", "Super Macro", T::Columnar, false, superMacro},
    {"TFrmEcrPrgSam1000SysPrinterConfigQr", "System Printer Configuration", T::Columnar, false, sysPrinter},
    {"TFrmEcrPrgSam1000TAKybrdLvlQr", "TA Keyboard Level", T::Columnar, false, taLevel},
    {"TFrmEcrPrgSam1000TAMacroQr", "TA Macro", T::Columnar, false, taMacro},
    {"TFrmEcrPrgSam1000TAPriceLvlQr", "TA Price Level", T::Columnar, false, taLevel},
    {"TFrmEcrPrgSam1000TAStrRptQr", "TA String Report", T::Columnar, false, taStringReport},
    {"TFrmEcrPrgSam1000TareTblQr", "Tare Table", T::Columnar, false, tare},
    {"TFrmEcrPrgSam1000TmPerQr", "Time Period", T::Columnar, false, timePeriod},
    {"TFrmEcrPrgSam1000WLUQr", "WLU", T::Block, true, wlu, wluLines},
    {"TFrmEcrPrgSam1000NonPluQr", "Non Plu", T::Columnar, false, nonPlu},
    {"TFrmEcrPrgSam1000PLUQr", "PLU", T::Block, true, plu},
    {"TFrmEcrPrgSam1000PluStatusGrpQr", "PLU Status Group", T::Block, true, statusGroup},
    {"TFrmEcrPrgSam1000PluStkQr", "Plu Stock", T::Columnar, false, stock},
    {"TFrmEcrPrgSam1000PluStkMinimumQr", "Plu Stock Minimum", T::Columnar, false, stock},
};

} // namespace

} // namespace sam1000

void RegisterSam1000Listings()
{
    // A local static is initialised once, even when several threads call at the same time, so the
    // table is registered on the first call and later calls do nothing. If the registration
    // throws, the static stays uninitialised and the next call tries again.
    static const bool registered = [] {
        sam1000::RegisterListings(sam1000::listings);
        return true;
    }();
    (void)registered;
}
