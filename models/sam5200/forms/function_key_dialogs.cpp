/*
 * Describes the function key dialogs as data: which check boxes a dialog has, which status column
 * and bit each one stands for, and which extra value it edits. The dialog class walks these rows
 * to build, load and store its boxes. Several rows may share a control name, and the first that
 * holds for the key and ROM decides its bit and visibility. On OK a status column with at least
 * one holding row is rebuilt from zero, so a bit that must survive needs a row even when its box
 * is hidden.
 */
#include "models/sam5200/forms/function_keys.h"

namespace {

using B = TFkBox;
using D = TFkDialog;

// Four boxes on consecutive bits of one status column, so First may be at most 4. Tables whose tax
// bits run over into the next column, such as charge and percent, spell them out instead.
#define TAX4(Status, First, Text)                                                                  \
    {"cbxTax1", Text " 1", Status, First}, {"cbxTax2", Text " 2", Status, First + 1},            \
        {"cbxTax3", Text " 3", Status, First + 2}, {"cbxTax4", Text " 4", Status, First + 3}

// Serves Cash (10) and Check (21). Bit 0 of Status1 means endorsement for Check but validation for
// Cash; Check has its validation in bit 1. The last row's true turns its code list into "all keys
// but 21".
const B cashCheck[] = {
    {"cbxAmtTend", "Amount Tender Compulsory", 0, 0},
    {"cbxAllowOverTend", "Allow Overtend In X-Mode", 0, 1},
    {"cbxDisableUnderTend", "Disable Undertendering", 0, 2},
    {"cbxDrawerOpens", "Cash Drawer Opens", 0, 3},
    TAX4(0, 4, "Exempt Tax"),
    {"cbxCompCheckEndorse", "Compulsory Check Endorse", 1, 0, B::Shown, {21}},
    {"cbxValidation", "Validation Compulsory", 1, 1, B::Shown, {21}},
    {"cbxValidation", "Validation Compulsory", 1, 0, B::Shown, {21}, true},
};

// The manager and tare boxes show for Tare (67). For the two subtotal keys they are hidden but
// still loaded and written back, so their bits are not lost when OK rebuilds Status0.
const B subtotal[] = {
    {"cbxKeyDisable", "Key Disable", 0, 0},
    {"cbxMgrControl", "Under Manager Control", 0, 1, B::Shown, {67}},
    {"cbxMgrControl", "Under Manager Control", 0, 1, B::HiddenKept, {67}, true},
    {"cbxManualTare", "#5 Is Manual Tare", 0, 2, B::Shown, {67}},
    {"cbxManualTare", "#5 Is Manual Tare", 0, 2, B::HiddenKept, {67}, true},
};

// Exempt Tax runs from bit 6 of Status0 into bit 1 of Status1. The two rows for cbxConnectdata
// exclude each other by ROM: one shows the box, the other keeps its bit while hidden.
const B charge[] = {
    {"cbxCompTend", "Amount Tender Compulsory", 0, 0},
    {"cbxOverTend", "Allow Overtendering Only X-Mode", 0, 1},
    {"cbxDisableTend", "Disable Under Tendering", 0, 2},
    {"cbxCashDrawer", "Cash Drawer Opens", 0, 3},
    {"cbxAllowOverTend", "Allow Over Tendering", 0, 4},
    {"cbxCompNonAdd", "Non-add # Compulsory", 0, 5},
    {"cbxTax1", "Exempt Tax 1", 0, 6},
    {"cbxTax2", "Exempt Tax 2", 0, 7},
    {"cbxTax3", "Exempt Tax 3", 1, 0},
    {"cbxTax4", "Exempt Tax 4", 1, 1},
    {"cbxValidation", "Validation Compulsory", 1, 2},
    {"cbxConnectdata", "Connect Data Tran", 1, 3, B::Shown, {}, false, B::WithTranType},
    {"cbxConnectdata", "Connect Data Tran", 1, 3, B::HiddenKept, {}, false, B::WithoutTranType},
};

// Boxes stay in Status0 because Status1 and Status2 hold this dialog's affected digit and its
// value.
const B modifier[] = {
    {"cbxControlLock", "Key in Active in X Control Lock Position Only", 0, 0},
    {"cbxAffectPLU", "Affect to Modify PLU", 0, 1},
    {"cbxPrintOnGC", "Print Modifier Descriptor on the Guest Check", 0, 2},
    {"cbxPrintOnReceipt", "Print Modified Descriptor on the Receipt", 0, 3},
};

// Seventeen boxes fill Status0 and Status1 and start Status2. Taxes begin at bit 7 of Status0 and
// go on at bit 0 of Status1.
const B percent[] = {
    {"cbxAmountKey", "Percent Key is Amount", 0, 0},
    {"cbxKeyDisable", "Percent Key is Inactive", 0, 1},
    {"cbxXModeOnly", "% Key Active X-Mode Only", 0, 2},
    {"cbxOpenMode", "Percent Key is Open", 0, 3},
    {"cbxSale", "Percent Key is Sale", 0, 4},
    {"cbxOverrideable", "Overrideable", 0, 5},
    {"cbxPositive", "Positive", 0, 6},
    {"cbxTax1", "Taxable by Tax 1", 0, 7},
    {"cbxTax2", "Taxable by Tax 2", 1, 0},
    {"cbxTax3", "Taxable by Tax 3", 1, 1},
    {"cbxTax4", "Taxable by Tax 4", 1, 2},
    {"cbxFoodStamp", "Food Stamp Elgible", 1, 3},
    {"cbx1Subtotal", "Allow Only 1 Time Subtotal Entry", 1, 4},
    {"cbxMultipleDiscount", "Allow Multiple Amount Discounts (Coupon) Without Pushing Subtotal", 1, 5},
    {"cbxOverride", "Allow Preset Override in X-Mode Only", 1, 6},
    {"cbxValidCompulsory", "Valid Compulsory", 1, 7},
    {"cbxNotAffectNet", "Does not affect Net Total", 2, 0},
};

// Validation moves with the key: bit 4 (value 16) for Error Correct (31) and Return (47), bit 2
// (value 4) for the rest. For Cancel (9) and Void (75) the bit is kept without being shown.
const B cancelVoid[] = {
    {"cbxKeyDisable", "Key Disable", 0, 0},
    {"cbxMgrControl", "Under Mgr Control", 0, 1},
    {"cbxValidation", "Compulsory Validation", 0, 4, B::Shown, {31, 47}},
    {"cbxValidation", "Compulsory Validation", 0, 2, B::HiddenKept, {9, 75}},
    {"cbxValidation", "Compulsory Validation", 0, 2, B::Shown, {9, 31, 47, 75}, true},
};

// FD Tend (34) uses bits 4 to 7 for its own options and has validation in bit 7, while the other
// keys of this kind have validation in bit 4. On a later ROM those other keys get Status1 written
// as 0 through the HiddenCleared row; on an early ROM neither cbxAllowOver row holds, so Status1
// is not touched.
const B eatIn[] = {
    TAX4(0, 0, "Exempt Tax"),
    {"cbxValidation", "Compulsory Validation", 0, 4, B::Shown, {34}, true},
    {"cbxAllDecimal", "Allow Decimal FS Program", 0, 4, B::Shown, {34}},
    {"cbxChange", "Change Is Issued In Cash", 0, 5, B::Shown, {34}},
    {"cbxDrawerOpens", "Drawer Opens", 0, 6, B::Shown, {34}},
    {"cbxValidation", "Compulsory Validation", 0, 7, B::Shown, {34}},
    {"cbxAllowOver", "Allow Over Tender", 1, 0, B::Shown, {34}, false, B::LaterRom},
    {"cbxAllowOver", "Allow Over Tender", 1, 0, B::HiddenCleared, {34}, true, B::LaterRom},
};

// All eight bits of Status0 are taken; Status1 holds the maximum number of digits.
const B noSale[] = {
    {"cbxKeyDisable", "Key Disable", 0, 0},
    {"cbxMgrControl", "Under Mgr Control", 0, 1},
    {"cbxInhibitNoSale", "Inhibit No Sale", 0, 2},
    {"cbxEnforceEntry", "Enforce # Entry", 0, 3},
    {"cbxPrintNoSale", "Print on NO Sale", 0, 4},
    {"cbxNonAddProhibit", "Non-add# Entries are Prohibited", 0, 5},
    {"cbxMatchNonAdd", "Compulsory Non-add# Entry Must Match Number of Digits Set in HALO Program", 0, 6},
    {"cbxPrintNonAdd", "Print Non-Add on Guest Check", 0, 7},
};

// The last row is hidden for all keys of this kind and exists so that bit 6 is read and written
// back unchanged.
const B scale[] = {
    {"cbxKeyDisable", "Key Disable", 0, 0},
    {"cbxMgrControl", "Under MGR Control", 0, 1},
    {"cbxManualEntry", "Key is Manual Entry", 0, 2},
    {"cbxTare", "Tare-Weight Comp", 0, 3},
    {"cbxKG", "Weight Symbol for Manual Entry is KG", 0, 4},
    {"cbxManualWeight", "Allow Dollar Entry on Scaleable Item", 0, 5},
    {"cbxScalableItem", "Scalable Item", 0, 6, B::HiddenKept},
};

const B previousBalance[] = {
    {"cbxAnyTime", "P/BAL May Be Entered at Any Time", 0, 0},
    {"cbxRequired", "P/BAL Required at beginning of Sale", 0, 1},
};

const B table[] = {
    {"cbxEnforceChkTrack", "Enforce on Check Track", 0, 0},
    {"cbxEnforceAllSales", "Enforce on all Sales", 0, 1},
    {"cbxPrintAtRemote", "Print at Remote Printer", 0, 2},
};

const B guest[] = {
    {"cbxCompCG", "Guest # Compulsory For Guest Check", 0, 0},
    {"cbxGuestCount", "Before registering any transaction, enter a guest count", 0, 1},
    {"cbxPrnNumOnKP", "Print Guest # at the kitchen printer", 0, 2},
};

const B taxExempt[] = {
    TAX4(0, 0, "Exempt Tax"),
    {"cbxNonAdd", "Non-Add Compulsory", 0, 4},
    {"cbxValidation", "Validation Compulsory", 0, 5},
};

// Starts at Status1 because Status0 holds the port number as a whole; a box there would overwrite
// it or be overwritten.
const B printCheck[] = {
    {"cbxAutoService", "Auto Service Check", 1, 0},
    {"cbxChkReceipt", "Print Check on Receipt", 1, 1},
    {"cbxSkipNumPrint", "Skip Print of Consec# on Check", 1, 2},
};

// Promo keeps its seven bits in "Status0"; Tip in "Status1", with
// "Calc. by Percentage" in "Status0".
#define PROMO_TIP(Status, Codes, Except)                                                          \
    {"cbxKeyDisable", "Key Disable", Status, 0, B::Shown, Codes, Except},                         \
        {"cbxMgrControl", "Under Mgr Control", Status, 1, B::Shown, Codes, Except},               \
        {"cbxTax1", "Taxable by Tax 1", Status, 2, B::Shown, Codes, Except},                      \
        {"cbxTax2", "Taxable by Tax 2", Status, 3, B::Shown, Codes, Except},                      \
        {"cbxTax3", "Taxable by Tax 3", Status, 4, B::Shown, Codes, Except},                      \
        {"cbxTax4", "Taxable by Tax 4", Status, 5, B::Shown, Codes, Except}
// The code list is passed as a macro argument, and braces do not protect commas from the
// preprocessor, so it can hold just one code. Rows for Tip (74) come first, those for other keys
// after. cbxPercentage has no row for Promo, where it is made but stays hidden and unstored. The
// doubled ampersand shows as a single one, since Qt reads one alone as a shortcut mark.
const B promoTip[] = {
    PROMO_TIP(1, {74}, false),
    {"cbxAmtAdded", "Amount Added To Net && Gross Totals", 1, 6, B::Shown, {74}},
    {"cbxPercentage", "Calc. by Percentage", 0, 0, B::Shown, {74}},
    PROMO_TIP(0, {74}, true),
    {"cbxAmtAdded", "Amount Added To Net && Gross Totals", 0, 6, B::HiddenKept, {74}, true},
};

// The tax boxes end at bit 7 of Status0, so validation goes on in Status1.
const B addCheck[] = {
    {"cbxKeyDisable", "Key Disable", 0, 0},
    {"cbxCompBeforeTend", "Compulsory Before Tendering", 0, 1},
    {"cbxAdvanceNum", "Consecutive Number Advanced", 0, 2},
    {"cbxRcptAddChk", "RCPT Condencing Add Check", 0, 3},
    TAX4(0, 4, "Exempt Tax"),
    {"cbxValidation", "Validation Compulsory", 1, 0},
};

// Status0 is full: taxes take bits 3 to 6 and validation bit 7. Status1 is left to the printer
// port.
const B service[] = {
    {"cbxNonAdd", "Non-Add # Compulsory", 0, 0},
    {"cbxPrintOnRcpt", "Print on Receipt", 0, 1},
    {"cbxNegative", "Negative Balance", 0, 2},
    TAX4(0, 3, "Calculate Tax"),
    {"cbxValidation", "Validation Compulsory", 0, 7},
};

const B endorsement[] = {
    {"cbxKeyDisable", "Key Disable", 0, 0},
    {"cbxPrintChkAmt", "Print Chk Amt in the Endorsement", 0, 1},
    {"cbxPrintDate", "Print Date", 0, 2},
    {"cbxPrintTime", "Print Time", 0, 3},
    {"cbxPrintClerk", "Print Clerk", 0, 4},
    {"cbxConsecNum", "Consecutive No.", 0, 5},
};

// Uses the whole of Status0; the length of the check number is kept in Status1.
const B checkNumber[] = {
    {"cbxKeyDisable", "Key Disable", 0, 0},
    {"cbxCompSales", "Compulsory For All Sales", 0, 1},
    {"cbxOpeningClerk", "Opening Clerk Has Exclusive Access", 0, 2},
    {"cbxPrintOnRcpt", "Print on Receipt Check Track Prog.", 0, 3},
    {"cbxPrintOnRemote", "Print on Remote", 0, 4},
    {"cbxOneChkPerTable", "Allow Only One Check Per Table", 0, 5},
    {"cbxChkNumAssigned", "Check Number Assigned by Register", 0, 6},
    {"cbxDriveThruEnabled", "Drive Thru Feature Enabled", 0, 7},
};

// In Status1, because this dialog's port number takes the whole of Status0.
const B validation[] = {
    {"cbxKeyDisable", "Key Disable", 1, 0},
    {"cbxMultiValid", "Multiple Validation", 1, 1},
};

// The position is the dialog kind that the key list refers to: kind n is the entry at n - 1. The
// number in the class name is a different one, so kind 7 is Type8 and kind 22 is Type26. Inserting
// or removing an entry shifts the later kinds and means renumbering the key list. The two numbers
// after a label are the entry's lengths, chosen by ROM. The last entry has neither boxes nor a
// value and edits just the description.
const D dialogs[] = {
    {"TfrmEcrPrgSam5200FuncKeysType1", cashCheck, D::HaloPrice, "HALO", 12, 9},
    {"TFrmEcrPrgSam5200FuncKeysType2", subtotal},
    {"TFrmEcrPrgSam5200FuncKeysType3", charge, D::HaloTranType, "HALO", 10, 9},
    {"TFrmEcrPrgSam5200FuncKeysType4", modifier, D::ModifierDigits, "Affect Digit (0-4)", 1, 2},
    {"TFrmEcrPrgSam5200FuncKeysType5", percent, D::PercentRate, "Rate or Amount", 6, 6},
    {"TFrmEcrPrgSam5200FuncKeysType6", cancelVoid, D::HaloText, "HALO", 10, 9},
    {"TFrmEcrPrgSam5200FuncKeysType8", eatIn, D::HaloByKey, "Halo", 9, 9},
    {"TFrmEcrPrgSam5200FuncKeysType10", noSale, D::MaxDigits, "Max Number of Digits (0-8)", 1, 1},
    {"TFrmEcrPrgSam5200FuncKeysType11", scale},
    {"TFrmEcrPrgSam5200FuncKeysType13", previousBalance},
    {"TFrmEcrPrgSam5200FuncKeysType14", table},
    {"TFrmEcrPrgSam5200FuncKeysType15", guest},
    {"TFrmEcrPrgSam5200FuncKeysType16", taxExempt},
    {"TFrmEcrPrgSam5200FuncKeysType17", {}, D::ConversionRate, "Rate", 6, 6},
    {"TFrmEcrPrgSam5200FuncKeysType19", printCheck, D::PrintCheckPort, "Com Port (0-2)", 1, 1},
    {"TFrmEcrPrgSam5200FuncKeysType20", promoTip},
    {"TfrmEcrPrgSam5200FuncKeysType21", addCheck},
    {"TFrmEcrPrgSam5200FuncKeysType22", service, D::HardCheckPort, "Hard Check Printer Port", 1, 1},
    {"TFrmEcrPrgSam5200FuncKeysType23", endorsement},
    {"TFrmEcrPrgSam5200FuncKeysType24", checkNumber, D::CheckLength, "Length of Check (0-9)", 1, 1},
    {"TFrmEcrPrgSam5200FuncKeysType25", validation, D::ValidationPort, "Comm. Port (0 - 2)", 1, 1},
    {"TFrmEcrPrgSam5200FuncKeysType26", {}},
};

} // namespace

std::span<const TFkDialog> Sam5200FuncKeyDialogs()
{
    // The span points at a static array, so it stays valid for the whole run and the caller owns
    // nothing.
    return dialogs;
}
