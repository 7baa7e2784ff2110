/*
 * Describes the key option forms as constant tables: which bits each option occupies, how it is
 * shown, and which HALO edit and special handling a form has. A form row and its options are tied
 * by the short key name, which KeyOptions() uses to cut out one consecutive run of option rows.
 * TKeyOptionControls then builds, loads and stores its controls from that run, so a change to a
 * row alters both the screen and the stored bits.
 */
#include "models/sam6500/forms/key_options.h"

#include <algorithm>
#include <iterator>

namespace sam6500 {

namespace {

// One-letter shorthand to keep the table rows short. With this sense the option is on when its
// bits are 1.
constexpr TSense S = TSense::Set;
// Here the option is on when its bits are 0. With 18 in the Void key's first column, bit 2 selects
// "X-Mode", while bit 16 leaves "Print on Report Allowed" unchecked. Changing a row's sense
// inverts the meaning of the data already stored.
constexpr TSense C = TSense::Clear;

// RomTest marks an option that is shown, loaded and stored only when romOptions() is true. The
// form's row in the forms table must then have its program flag set, as NoSale and ChkNum do;
// otherwise the option never appears.
constexpr TKeyOption check(const char *Form, const char *Name, const char *Text, int Column, int Mask, TSense Sense,
                           bool RomTest = false)
{
    // A check box has neither a list nor a number range, hence the null items and the maximum of
    // 0.
    return {Form, Name, Text, nullptr, Column, Mask, TOptionKind::Check, Sense, 0, RomTest};
}

// Items holds two texts with a bar between them. The first stands for off and the second for on,
// so swapping them changes what a stored bit means to the clerk. A third text would have no value
// of its own, because Store treats every index other than 1 as off.
constexpr TKeyOption choice(const char *Form, const char *Name, const char *Text, const char *Items, int Column,
                            int Mask, TSense Sense)
{
    return {Form, Name, Text, Items, Column, Mask, TOptionKind::Choice, Sense, 0, false};
}

// Mask says where the number lies and Max how far the list goes, so the list has Max + 1 items
// counting from 0. Max must fit the mask once shifted down: mask 3 holds up to 3, mask 7 up to 7
// and mask 112 up to 7. A mask of 255 gives the number the whole column.
constexpr TKeyOption number(const char *Form, const char *Name, const char *Text, int Column, int Mask, int Max)
{
    // The sense has no effect on a number; it only fills the field.
    return {Form, Name, Text, nullptr, Column, Mask, TOptionKind::Number, S, Max, false};
}

// The tax boxes every tender-like key starts with.
#define TAXES(F, Caption, Sense)                                                                                \
    check(F, "chkTax1", Caption "1 Charged", 1, 1, Sense), check(F, "chkTax2", Caption "2 Charged", 1, 2, Sense), \
        check(F, "chkTax3", Caption "3 Charged", 1, 4, Sense), check(F, "chkTax4", Caption "4 Charged", 1, 16, Sense)

// Takes bits 1 and 2 of the first column, so other options of such a key start at bit 4. First is
// joined to "|Inactive" by literal concatenation and must therefore be a string literal. Bit 1 set
// means the key is inactive, so a zero column describes an active key that works in any mode.
#define KEY_ACTIVE(F, First)                                                                  \
    choice(F, "cbxKeyIs", "Key Is", First "|Inactive", 1, 1, S),                              \
        choice(F, "cbxActive", "Active", "Any Mode|X-Mode", 1, 2, S)

// Fills the first column and bits 1, 2 and 4 of the second. The taxes, the drawer and under tender
// are on when their bit is clear, the rest when it is set. A first column of 33 (1 + 32) thus
// means that tax 1 is not charged, the drawer stays shut and taxes 2 to 4 are charged.
#define TENDER(F, XModeCaption)                                                                  \
    TAXES(F, "Tax ", C), check(F, "chkOpenDrawer", "Open Cash Drawer", 1, 32, C),                 \
        check(F, "chkValidation", "Validation Required", 1, 64, S),                               \
        check(F, "chkAmtTend", "Amount Tendered Required", 2, 1, S),                              \
        check(F, "chkUnderTend", "Under Tender Allowed", 2, 2, C), check(F, "chkXMode", XModeCaption, 2, 4, S)

// Uses the same bits and senses as TENDER for the nine options they have in common, with other
// captions for some, and adds bits 16 and 32 of the second column. Bit 64 there stays free for the
// further option of "ChrgVII".
#define CHARGE(F)                                                                                                 \
    check(F, "chkTax1", "Charge Tax 1", 1, 1, C), check(F, "chkTax2", "Charge Tax 2", 1, 2, C),                     \
        check(F, "chkTax3", "Charge Tax 3", 1, 4, C), check(F, "chkTax4", "Charge Tax 4", 1, 16, C),                \
        check(F, "chkOpenDrawer", "Open Cash Drawer", 1, 32, C),                                                   \
        check(F, "chkValidation", "Validation Required", 1, 64, S),                                                \
        check(F, "chkAmtTend", "Amount Tendered Required", 2, 1, S),                                               \
        check(F, "chkUnderTend", "Under Tender Allowed", 2, 2, C),                                                 \
        check(F, "chkXMode", "X-Mode Under Tender Allowed", 2, 4, S),                                              \
        check(F, "chkNonAdd", "Non-add Entry Required", 2, 16, S), check(F, "chkOverTender", "Over Tender Allowed", 2, 32, S)

// Validation sits on bit 32 here, not on 64 as in TENDER, where 32 belongs to the drawer.
#define ORDER_TYPE(F)                                                                                        \
    TAXES(F, "Tax ", C), check(F, "chkValidation", "Validation Required", 1, 32, S)

// All rows of one form must stand together, because KeyOptions() stops at the first row of another
// form and a stray row would be lost. Their order is the order on the screen. Within a form no two
// rows share a bit of the same column, which Store depends on: it writes row after row, and a
// later one would overwrite an earlier one. The single-bit rows use only 1, 2, 4, 16, 32 and 64,
// so bits 8 and 128 pass through unchanged except where a number fills the column.
const TKeyOption options[] = {
    TENDER("Cash", "X-Mode Over Tender Allowed"),
    TENDER("Chk", "X-Mode Over Tender Allowed"),
    CHARGE("Chrg"),
    CHARGE("ChrgVII"),
    check("ChrgVII", "chkLanTran", "Lan Tran Interface", 2, 64, S),
    TAXES("FStp", "Tax ", C),
    check("FStp", "chkDecimalEntry", "Decimal Entry Allowed", 1, 32, S),
    choice("FStp", "cbxFSChange", "Food Stamp Change", "Cash|Food Stamps", 1, 64, C),
    check("FStp", "chkOpenDrawer", "Open Cash Drawer", 2, 1, C),
    number("Curr1", "cbxDrawer", "Drawer Number", 1, 3, 3),
    check("All", "chkAllowOverride", "Allow Preset Override", 1, 1, S),
    choice("All", "cbxOverride", "Preset Override", "Any Mode|X Mode", 1, 2, S),
    choice("All", "cbxActive", "Active", "Any Mode|X Mode", 1, 4, S),
    choice("All", "cbxSale", "", "Item|Sale", 1, 16, S),
    choice("All", "cbxAmount", "", "Percent|Amount", 1, 32, S),
    choice("All", "cbxKeyIs", "Key Is", "Active|Inactive", 1, 64, S),
    check("All", "chkTax1", "Tax 1 Charged", 2, 1, S),
    check("All", "chkTax2", "Tax 2 Charged", 2, 2, S),
    check("All", "chkTax3", "Tax 3 Charged", 2, 4, S),
    check("All", "chkTax4", "Tax 4 Charged", 2, 16, S),
    choice("All", "cbxPos", "", "Negative|Positive", 2, 32, S),
    choice("All", "cbxOpenh", "", "Preset|Open", 2, 64, S),
    check("All", "chkNetsTotal", "Nets Item Total", 3, 1, S),
    check("All", "chkValidate", "Validation Required", 3, 2, S),
    check("All", "chkFood", "Foodstamp Eligible", 3, 4, S),
    choice("All", "cbxCoupon", "Coupons Without Subtotal", "One|Multiple", 3, 16, S),
    choice("All", "cbxSubDiscount", "Subtotal Discount", "Multiple|One", 3, 32, S),
    choice("ErrCorr", "cbxKeyIs", "Key Is", "Active |Inactive", 1, 1, S),
    choice("ErrCorr", "cbxActive", "Active", "Any Mode|X-Mode", 1, 2, S),
    check("ErrCorr", "chkValidation", "Validation Required", 1, 4, S),
    check("ErrCorr", "chkPrtReport", "Print on Report", 1, 16, C),
    KEY_ACTIVE("Void", "Active"),
    check("Void", "chkValidation", "Validation Required", 1, 4, S),
    check("Void", "chkPrtReport", "Print on Report Allowed", 1, 16, C),
    KEY_ACTIVE("Cancel", "Active "),
    check("Cancel", "chkValidation", "Validation Required", 1, 4, S),
    check("Cancel", "chkPrtReport", "Print on Report", 1, 16, C),
    KEY_ACTIVE("PaidOut", "Active"),
    check("PaidOut", "chkValidation", "Validation Required", 1, 4, S),
    KEY_ACTIVE("RcvdAcct", "Active"),
    check("RcvdAcct", "chkValidation", "Validation Required", 1, 4, S),
    KEY_ACTIVE("Return", "Active"),
    check("Return", "chkValidation", "Validation Required", 1, 4, S),
    check("Return", "chkAddGrp", "Add to Grand Total", 1, 16, S),
    check("Return", "chkPrtReport", "Print on Report", 1, 32, C),
    check("Return", "chkAffectPLU", "Affect PLU Total", 1, 64, C),
    TAXES("Exmpt", "Tax ", C),
    check("Exmpt", "chkNonAdd", "Non Add Number Required", 1, 32, S),
    check("Exmpt", "chkValidation", "Validation Required", 1, 64, S),
    ORDER_TYPE("EatIn"),
    ORDER_TYPE("TakeOut"),
    ORDER_TYPE("DrvThru"),
    choice("Print", "cbxKeyDef", "Key Definition", "Slip Printer|Kitchen Printer", 1, 1, C),
    check("Print", "chkMultiple", "Multiple Slip", 1, 2, S),
    check("Print", "chkPost", "Print Postamble on slip", 1, 4, S),
    check("Print", "chkPre", "Print Preamble on slip", 1, 16, S),
    check("Print", "chkReal", "Real Slip", 1, 32, S),
    check("Print", "chkBatch", "Batch Slip", 1, 64, S),
    KEY_ACTIVE("NoSale", "Active"),
    check("NoSale", "chkValidation", "Validation Required", 1, 4, S),
    check("NoSale", "chkInactive", "Inactive After # Entry", 1, 16, S),
    check("NoSale", "chkEnforce", "Enforce # Entry", 1, 32, S),
    check("NoSale", "chkNonAdd", "Inhibit Non Add Entry", 1, 64, S),
    check("NoSale", "chkDigit", "Digit Entry Must Be Same As HALO", 2, 1, S),
    check("NoSale", "chkScanInput", "Allow Scanning Input", 2, 2, S, true),
    KEY_ACTIVE("ModSize", "Active"),
    check("ModSize", "chkAffectPLU", "Affects PLU Number", 1, 4, C),
    check("ModSize", "chkGuestChk", "Print on Guest Check", 1, 16, C),
    number("ModSize", "cbxDigits", "Key Affects Digit", 2, 255, 6),
    KEY_ACTIVE("Promo", "Active"),
    check("Promo", "chkTax1", "Tax 1 Charged", 1, 4, S),
    check("Promo", "chkTax2", "Tax 2 Charged", 1, 16, S),
    check("Promo", "chkTax3", "Tax 3 Charged", 1, 32, S),
    check("Promo", "chkTax4", "Tax 4 Charged", 1, 64, S),
    KEY_ACTIVE("Waste", "Active"),
    check("Waste", "chkValidation", "Validation Required", 1, 4, S),
    choice("ChkCash", "cbxKeyIs", "Key Is", "Active|Inactive", 1, 1, S),
    choice("ChkCash", "cbxActive", "Active", "Any Mode|X Mode", 1, 2, S),
    check("ChkCash", "chkHalo", "HALO Override in X-Mode", 1, 4, S),
    check("ChkCash", "chkValidation", "Validation Required", 1, 16, S),
    KEY_ACTIVE("TimeIO", "Active"),
    check("TimeIO", "chkValidation", "Validation Required", 1, 4, S),
    TAXES("AddChk", "Tax ", C),
    check("AddChk", "chkTender", "Before Tender Required", 1, 32, S),
    check("AddChk", "chkValidation", "Validation Required", 1, 64, S),
    KEY_ACTIVE("Scale", "Active"),
    check("Scale", "chkManWgt", "Manual Weight", 1, 4, S),
    check("Scale", "chkTareAll", "Tare Entry Allowed", 1, 16, C),
    choice("Scale", "cbxTare", "Tare Entry", "Any Mode|X-Mode", 1, 32, S),
    check("Scale", "chkTareReq", "Tare Entry Required", 1, 64, S),
    choice("Scale", "cbxScale", "Scale Unit", "KG|LBS", 2, 1, C),
    check("PBal", "chkStart", "Start of Sale Entry Required", 1, 1, S),
    check("PBal", "chkFree", "Free Entry", 1, 2, S),
    check("PBal", "chkDrivethru", "Drivethrough Enabled", 1, 4, S),
    check("ChkNum", "chkAllSales", "Compulsory for All Sales", 1, 1, S),
    check("ChkNum", "chkAutoAssign", "Auto Assign", 1, 2, S),
    check("ChkNum", "chkClerk", "Exclusive to Clerk", 1, 4, S),
    check("ChkNum", "chkPrtReceipt", "Print on Receipt", 1, 16, C),
    check("ChkNum", "chkPrtDetail", "Print on Detail", 1, 32, C),
    check("ChkNum", "chkPrtRP", "Print on R/P", 1, 64, S),
    check("ChkNum", "chkDriveThru", "Check Track is Drive Thru", 2, 1, S),
    check("ChkNum", "chkPrtPostamble", "Print Postamble", 2, 2, S),
    check("ChkNum", "chkPrtPreamble", "Print Preamble", 2, 4, S),
    check("ChkNum", "chkPerTable", "One Check Per Table", 2, 16, S),
    check("ChkNum", "chkScanInput", "Allow Scanning Input", 2, 32, S, true),
    number("ChkNum", "cbxDigits", "Check Number Digits", 3, 255, 7),
    check("TblNum", "chkPBal", "Required for Ch# P/BAL", 1, 1, S),
    check("TblNum", "chkAllSales", "Required for All Sales", 1, 2, S),
    check("TblNum", "chkPrtRP", "Print on R/P", 1, 4, S),
    check("GstNum", "chkPBal", "Compulsory for Ch# P/BAL", 1, 1, S),
    check("GstNum", "chkAllSales", "Compulsory for All Sales", 1, 2, S),
    check("GstNum", "chkPrtRP", "Print on R/P", 1, 4, S),
    check("Service", "chkValidation", "Validation Required", 1, 1, S),
    check("Service", "chkNonAdd", "Non-Add Number Required", 1, 2, S),
    check("Service", "chkPrtReceipt", "Print on Receipt", 1, 4, C),
    check("Service", "chkPrtDetail", "Print on Detail", 1, 16, C),
    check("Service", "chkSrvTotal", "Srvc-Total in X-Mode", 1, 32, S),
    check("Service", "chkTax1", "Tax 1 Charged", 1, 64, C),
    check("Service", "chkTax2", "Tax 2 Charged", 2, 1, C),
    check("Service", "chkTax3", "Tax 3 Charged", 2, 2, C),
    check("Service", "chkTax4", "Tax 4 Charged", 2, 4, C),
    number("Service", "cbxComPorts", "Port Number", 2, 112, 4),
    number("PrntChk", "cbxComPorts", "Port Number", 1, 7, 4),
    choice("PrntChk", "cbxServiceChk", "Service Check", "Manual|Automatic", 1, 16, S),
    check("PrntChk", "chkPrtCheckNum", "Print Check on Receipt", 1, 32, S),
    check("PrntChk", "chkPrtCons", "Print Consecutive #", 1, 64, C),
    choice("Tip", "cbxKeyIs", "Key Is", "Amount|Percent", 1, 1, S),
    check("Tip", "chkTax1", "Tax 1 Charged", 1, 2, S),
    check("Tip", "chkTax2", "Tax 2 Charged", 1, 4, S),
    check("Tip", "chkTax3", "Tax 3 Charged", 1, 16, S),
    check("Tip", "chkTax4", "Tax 4 Charged", 1, 32, S),
    check("Tip", "chkAddNet", "Add to Net and Gross", 1, 64, S),
};

// Names for the two common HALO kinds, so that the table rows stay on one line. With this one the
// form has no HALO edit at all.
constexpr THaloKind None = THaloKind::None;
// A data-aware edit bound directly to "Halo"; the number is stored as typed, without the currency
// packing.
constexpr THaloKind Edit = THaloKind::Edit;

// Each row yields one registered form. The first name has to match the Form of its option rows
// exactly, or the form opens without options, as it does on purpose for keys such as "Tax" and
// "Subtl" that have no rows. The values are positional and those left out take their defaults,
// which is why "Chk" spells out everything before the name of its HALO edit. The first flag makes
// OK close without posting, the second allows the firmware test. The percent keys are absent,
// having a class of their own.
const TKeyForm forms[] = {
    {"Cash", "TfrmEcrPrgSam6500FuncKeysCash", Edit},
    {"Chk", "TfrmEcrPrgSam6500FuncKeysChk", Edit, "HALO / Amount", false, false, "edtDescriptor", "edtHaloAmount"},
    {"Chrg", "TfrmEcrPrgSam6500FuncKeysChrg", Edit, "HALO / Amount", true},
    {"ChrgVII", "TfrmEcrPrgSam6500FuncKeysChrgVII", Edit, "HALO / Amount", true},
    {"FStp", "TfrmEcrPrgSam6500FuncKeysFStp", Edit},
    {"Curr1", "TfrmEcrPrgSam6500FuncKeysCurr1", THaloKind::Currency, "Halo"},
    {"ErrCorr", "TfrmEcrPrgSam6500FuncKeysErrCorr", Edit},
    {"Void", "TfrmEcrPrgSam6500FuncKeysVoid", Edit},
    {"Cancel", "TfrmEcrPrgSam6500FuncKeysCancel", Edit},
    {"PaidOut", "TfrmEcrPrgSam6500FuncKeysPaidOut", Edit},
    {"RcvdAcct", "TfrmEcrPrgSam6500FuncKeysRcvdAcct", Edit},
    {"Return", "TfrmEcrPrgSam6500FuncKeysReturn", Edit},
    {"Exmpt", "TfrmEcrPrgSam6500FuncKeysExmpt", None},
    {"EatIn", "TfrmEcrPrgSam6500FuncKeysEatIn", None},
    {"TakeOut", "TfrmEcrPrgSam6500FuncKeysTakeOut", None},
    {"DrvThru", "TfrmEcrPrgSam6500FuncKeysDrvThru", None},
    {"Print", "TfrmEcrPrgSam6500FuncKeysPrint", None},
    {"FStpSbtl", "TfrmEcrPrgSam6500FuncKeysFStpSbtl", None},
    {"FStpShft", "TfrmEcrPrgSam6500FuncKeysFStpShft", None},
    {"NoSale", "TfrmEcrPrgSam6500FuncKeysNoSale", None, "", false, true},
    {"ModSize", "TfrmEcrPrgSam6500FuncKeysModSize", None},
    {"Promo", "TfrmEcrPrgSam6500FuncKeysPromo", None},
    {"Waste", "TfrmEcrPrgSam6500FuncKeysWaste", None},
    {"ChkCash", "TfrmEcrPrgSam6500FuncKeysChkCash", Edit},
    {"TimeIO", "TfrmEcrPrgSam6500FuncKeysTimeIO", None},
    {"Cshr", "TfrmEcrPrgSam6500FuncKeysCshr", None},
    {"Tax", "TfrmEcrPrgSam6500FuncKeysTax", None},
    {"AddChk", "TfrmEcrPrgSam6500FuncKeysAddChk", None},
    {"Subtl", "TfrmEcrPrgSam6500FuncKeysSubtl", None},
    {"XTime", "TfrmEcrPrgSam6500FuncKeysXTime", None},
    {"Scale", "TfrmEcrPrgSam6500FuncKeysScale", None},
    {"Valid", "TfrmEcrPrgSam6500FuncKeysValid", None},
    {"PBal", "TfrmEcrPrgSam6500FuncKeysPBal", None},
    {"ChkNum", "TfrmEcrPrgSam6500FuncKeysChkNum", Edit, "HALO / Amount", false, true},
    {"TblNum", "TfrmEcrPrgSam6500FuncKeysTblNum", Edit, "Halo"},
    {"GstNum", "TfrmEcrPrgSam6500FuncKeysGstNum", Edit, "Max Digits"},
    {"Service", "TfrmEcrPrgSam6500FuncKeysService", None},
    {"PrntChk", "TfrmEcrPrgSam6500FuncKeysPrntChk", None},
    {"Tip", "TfrmEcrPrgSam6500FuncKeysTip", None},
    {"PrcInq", "TfrmEcrPrgSam6500FuncKeysPrcInq", None},
};

} // namespace

// The span refers to the static table itself. Registration and the open forms keep references to
// its rows, so it must never be replaced by a temporary copy.
std::span<const TKeyForm> KeyForms()
{
    return forms;
}

// Short is compared with the Form of each row, and the result is a view into the table, not a
// copy. Asking for "Curr1" gives a single row, asking for "XTime" an empty span.
std::span<const TKeyOption> KeyOptions(std::string_view Short)
{
    // Comparing a string_view with the C string compares whole texts, so "Chrg" does not also pick
    // up the "ChrgVII" rows that follow it.
    const auto same = [Short](const TKeyOption &o) { return Short == o.Form; };
    const auto first = std::find_if(std::begin(options), std::end(options), same);
    // The search starts at the first match and ends at the first row of another form. When nothing
    // matched, both iterators are the table's end and the span is empty, which the controls accept
    // as a form without options.
    const auto last = std::find_if_not(first, std::end(options), same);
    return {first, last};
}

} // namespace sam6500
