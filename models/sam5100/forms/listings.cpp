/*
 * Lays out the printed listings of the model's cashier, macro and PLU programs. Each constructor
 * sets the heading and then the columns or bands, binding fields to table columns by name. The
 * simple listings pass a column table to the base class, while the macro and PLU listings are too
 * wide for that and compute the place of each field themselves.
 */
#include "models/sam5100/forms/listings.h"

#include <string>
#include <utility>

#include "models/sam5100/programs/macro_keys.h"
#include "platform/print/band.h"

namespace {

constexpr int kMacroKeys = 50;
constexpr double kMacroNumberWidth = 95;
constexpr double kMacroKeyWidth = 17;
constexpr double kCodeFont = 6;

// The PLU listing's labels and the columns they stand for.
const std::pair<const char *, const char *> pluFields[] = {
    {"PLU Number", "PLU Number"},   {"Descriptor", "Descriptor"},     {"Price", "Price"},
    {"Gallonage", "Gallonage"},     {"Sngle Itm", "Single Item"},     {"Food Stamp", "Food Stamp Item"},
    {"Neg", "Negative"},            {"Condiment", "Condiment"},       {"Hash", "Hash"},
    {"Scale", "Scale"},             {"Non Add", "Non Add"},           {"Valid Prnt", "Valid Print"},
    {"Cond Compuls", "Cond Compuls"}, {"KP Red", "KP Red"},           {"Price No Prnt", "Price No Print"},
    {"No Prnt Rcpt", "No Print Rcpt"}, {"No Prnt Jrnl", "No Print Jrnl"}, {"Guest Chk", "Guest Check"},
    {"PLU Type", "PLU Type"},       {"Decrement", "Decrement"},       {"Non Reset", "Non Reset"},
    {"Tax 1", "Tax 1"},             {"Tax 2", "Tax 2"},               {"Tax 3", "Tax 3"},
    {"Tax 4", "Tax 4"},             {"Group 1", "Group 1"},           {"Group 2", "Group 2"},
    {"Link PLU", "Link PLU"},
};
// The 28 fields fill four lines of six and a fifth of four. A full line is 6 * (90 + 70) = 960
// wide, so a seventh pair or wider columns would need the page width checked.
constexpr int kPluFieldsPerLine = 6;
constexpr double kPluLabelWidth = 90;
constexpr double kPluValueWidth = 70;
constexpr double kPluLineHeight = 14;

} // namespace

TFrmEcrPrgSam5100CashierQr::TFrmEcrPrgSam5100CashierQr()
{
    AddListingHeader("Cashier");
    AddColumns({{"Clerk Num", "Clerk Num", 80},
                {"Secret Code", "Secret Code", 90},
                {"Drawer Num", "Drawer Num", 80},
                {"Descriptor", "Descriptor", 120}});
}

// Keeps the widths of the same two columns in the full cashier listing.
TFrmEcrPrgSam5100CashierDescQr::TFrmEcrPrgSam5100CashierDescQr()
{
    AddListingHeader("Cashier Descriptor");
    AddColumns({{"Clerk Num", "Clerk Num", 80}, {"Descriptor", "Descriptor", 120}});
}

TFrmEcrPrgSam5100PLUDescQr::TFrmEcrPrgSam5100PLUDescQr()
{
    AddListingHeader("PLU Descriptor");
    AddColumns({{"PLU Number", "PLU Number", 80}, {"Descriptor", "Descriptor", 120}});
}

// Two header lines: "Macro Number" and "Key#" over the key numbers 1 to 50,
// each above the stored code of that key.
TFrmEcrPrgSam5100MacroQr::TFrmEcrPrgSam5100MacroQr()
{
    // Set before the bands are added, as the row of fifty keys needs the long side of the page.
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    AddListingHeader("Macro");
    print::Band &head = QuickRep.addBand(print::BandKind::ColumnHeader, "ColumnHeaderBand1");
    print::Band &detail = QuickRep.addBand(print::BandKind::Detail, "DetailBand1");
    head.label("Macro Number", 0, 0, kMacroNumberWidth).bold();
    head.label("Key#", kMacroNumberWidth, 0).bold();
    detail.field("Macro Num", 0, 0, kMacroNumberWidth);
    for (int key = 1; key <= kMacroKeys; ++key) {
        // Key 1 starts at 95 and key 50 at 95 + 49 * 17 = 928. The heading and the field share
        // this position, which keeps each code under its number.
        const double left = kMacroNumberWidth + (key - 1) * kMacroKeyWidth;
        head.label(std::to_string(key), left, 14, kMacroKeyWidth).bold().size(kCodeFont);
        // Takes the column name from the same function as the macro editor, so both address a
        // key's column alike.
        detail.field(sam5100::MacroKeyColumn(key), left, 0, kMacroKeyWidth).size(kCodeFont);
    }
}

TFrmEcrPrgSam5100PLUQr::TFrmEcrPrgSam5100PLUQr()
{
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    AddListingHeader("PLU");
    print::Band &detail = QuickRep.addBand(print::BandKind::Detail, "DetailBand1");
    int i = 0;
    // Labels go into the detail band beside their values instead of a column header, since one PLU
    // takes several lines. The order of pluFields is the printing order.
    for (const auto &[label, column] : pluFields) {
        const double left = (i % kPluFieldsPerLine) * (kPluLabelWidth + kPluValueWidth);
        const double top = (i / kPluFieldsPerLine) * kPluLineHeight;
        detail.label(label, left, top, kPluLabelWidth).bold();
        detail.field(column, left + kPluLabelWidth, top, kPluValueWidth);
        ++i;
    }
}
