/*
 * Describes detail forms as constant data instead of as classes: a row gives a control's object
 * name, the table column it edits, its kind, caption and grid place and, where needed, a length or
 * a list of texts. Text lists come first, then the control and limit tables, and last one array
 * that ties them to form class names, which a single call registers. Rows are filled by position,
 * so dropping a filler value shifts everything after it. The tables have static storage, so
 * references between them stay good for the whole run.
 */
#include "models/sam1000/forms/declared_forms.h"

// The detail forms of the programs of many numbered rows, the card-read
// form and the message forms, as rows.
namespace sam1000 {

namespace {

using K = TDtlControl;
using L = TListMap;

// The rows that use these lists give texts but no values, so a choice is told apart by its place
// alone. Swapping two texts here would change what nine fields of the authority level form mean.
const char *const allowEdit[] = {"Allow Edit", "Disallow Edit"};
const char *const compulsory[] = {"Compulsory", "Optional"};
const char *const tracks[] = {"Track 1", "Track 2"};
// Shared by the endorsement form, which names it in a control row, and the message form, which
// names it in a list map. A change of order reaches both.
const char *const recordJustifications[] = {"Center", "Left", "Right"};
// Used by all 24 items of the string report through SAM1000_STRING_ITEM.
const char *const reportModes[] = {"X", "Z", "Current Mode"};
// Twelve kinds for the one Kind Flag choice of the journal form. Add a new kind at the end, since
// one put in the middle moves the place of those after it.
const char *const journalKinds[] = {"Cash Transactions",
                                    "Check Transactions",
                                    "Misc Tender Transactions",
                                    "Transactions with %",
                                    "R/A & P/O",
                                    "Return Transactions",
                                    "Transactions with Error Correct & Void",
                                    "No Sales",
                                    "Cancel Transactions",
                                    "Transactions with Negative Items",
                                    "Reports",
                                    "Program Scans"};

// Laid out in three blocks: number, descriptor and the twelve choices in grid column 0 (rows 0 to
// 13), fourteen checks in column 2 and thirteen in column 3. Two rows with the same row and column
// would land on the same cell, so a new check in column 3 takes row 13. The empty text and the
// zeros in the choice rows only fill the positions before the list and must stay.
const K authLevels[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},
    {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 1, 0, 12},
    {"chkCancel", "Cancel", K::Check, "Cancel After Recall", 0, 2},
    {"chkDestination", "Destination", K::Check, "Destination on Change", 1, 2},
    {"chkPLUOverride", "PLU Override", K::Check, "PLU Price/HALO Ovrd", 2, 2},
    {"chkSetDate", "Set Date", K::Check, "Set Date", 3, 2},
    {"chkCashDec", "Cash Dec", K::Check, "Cash Declaration", 4, 2},
    {"chkKeyboard", "Keyboard", K::Check, "Keyboard/Price Level", 5, 2},
    {"chkResetEJ", "Reset EJ", K::Check, "Print and Reset of EJ", 6, 2},
    {"chkPLUPrice", "PLU Price", K::Check, "PLU Price Change Only", 7, 2},
    {"chkNoSale", "No Sale", K::Check, "Allow No Sale", 8, 2},
    {"chkTraining", "Training", K::Check, "Training Mode", 9, 2},
    {"chkVoiding", "Voiding", K::Check, "Voiding of Serviced Items", 10, 2},
    {"chkSignIn", "Sign In", K::Check, "Sign In/Out using MCR", 11, 2},
    {"chkTableNum", "Table Num", K::Check, "Table# Transfer in RMode", 12, 2},
    {"chkBreaks", "Breaks", K::Check, "Paid Breaks", 13, 2},
    {"chkJobCodeChange", "Job Code Change", K::Check, "Job Code Change", 0, 3},
    {"chkClockInEntry", "Clock In Entry", K::Check, "Clock-In/Out Entry Only", 1, 3},
    {"chkClockInBefore", "Clock In Before", K::Check, "Must Clock-In Before Sales", 2, 3},
    {"chkClockOut", "Clock Out", K::Check, "Can Clk-Out If Open Chk", 3, 3},
    {"chkMgrClockIn", "Mgr Clock In", K::Check, "Mgr Required For Clock-In", 4, 3},
    {"chkMCR", "MCR", K::Check, "Clock-In/Out using MCR", 5, 3},
    {"chkPaymentOwn", "Payment Own", K::Check, "Payment of Own Guest Check", 6, 3},
    {"chkPaymentAll", "Payment All", K::Check, "Payment of Any Guest Check", 7, 3},
    {"chkTransfer", "Transfer", K::Check, "Transfer of Guest Checks", 8, 3},
    {"chkGuestChk", "Guest Chk", K::Check, "Guest Check Entries Only", 9, 3},
    {"chkGuestNum", "Guest Num", K::Check, "Guest# Entry On New Checks", 10, 3},
    {"chkCombineAll", "Combine All", K::Check, "Can Combine Any Soft Checks", 11, 3},
    {"chkCombineOwn", "Combine Own", K::Check, "Can Combine Own Soft Checks", 12, 3},
    {"cbxAuthority", "Authority", K::Choice, "Authority Level", 2, 0, 0, "", 0, 0, 0, allowEdit},
    {"cbxInvenX", "Inven X", K::Choice, "Inventory in XMode", 3, 0, 0, "", 0, 0, 0, allowEdit},
    {"cbxInvenP", "Inven P", K::Choice, "Inventory in PMode", 4, 0, 0, "", 0, 0, 0, allowEdit},
    {"cbxPayRate", "Pay Rate", K::Choice, "Pay Rate", 5, 0, 0, "", 0, 0, 0, allowEdit},
    {"cbxEmployFile", "Employ File", K::Choice, "Employee File", 6, 0, 0, "", 0, 0, 0, allowEdit},
    {"cbxTimeClock", "Time Clock", K::Choice, "Time Clock", 7, 0, 0, "", 0, 0, 0, allowEdit},
    {"cbxWLU", "WLU", K::Choice, "WLU  File", 8, 0, 0, "", 0, 0, 0, allowEdit},
    {"cbxEdtSoftChk", "Edt Soft Chk", K::Choice, "Any Soft Checks", 9, 0, 0, "", 0, 0, 0, allowEdit},
    {"cbxJobCode", "Job Code", K::Choice, "Job Code", 10, 0, 0, "", 0, 0, 0, allowEdit},
    {"cbxTip", "Tip", K::Choice, "Tip Entry", 11, 0, 0, "", 0, 0, 0, compulsory},
    {"cbxSeatNum", "Seat Num", K::Choice, "Seat# for Each Entry", 12, 0, 0, "", 0, 0, 0, compulsory},
    {"cbxJobCodeEntry", "Job Code Entry", K::Choice, "Job Code Entry", 13, 0, 0, "", 0, 0, 0, compulsory},
};

// Expands to six control rows, the record number and five printers, so that the detail and receipt
// tables cannot drift apart in names or places. Only the entry length differs and is the argument.
// The macro ends without a comma and without outer braces, as the table that uses it supplies
// them.
#define SAM1000_PRINTERS(Length)                                                                                \
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},                                                       \
        {"dbePrinter1", "Printer1", K::Number, "Printer 1", 1, 0, Length},                                     \
        {"dbePrinter2", "Printer2", K::Number, "Printer 2", 2, 0, Length},                                     \
        {"dbePrinter3", "Printer3", K::Number, "Printer 3", 3, 0, Length},                                     \
        {"dbePrinter4", "Printer4", K::Number, "Printer 4", 4, 0, Length},                                     \
        {"dbePrinter5", "Printer5", K::Number, "Printer 5", 5, 0, Length}
// Two characters let a clerk type up to 99, more than the 40 allowed, which is why this table is
// paired with routingLimits.
const K detailRouting[] = {SAM1000_PRINTERS(2)};
// The same controls with a length of 0. Its entry in recordForms names no limits, so the maximum
// of 40 is not declared for receipt routing.
const K receiptRouting[] = {SAM1000_PRINTERS(0)};
// A limit row holds the control, its column, the lower and upper bound, the message and the value
// put in place of one out of range. Typing 41 for a printer gives the message and 40. kNoMin
// stands where no lower bound is declared. Control and column names must match the rows made by
// SAM1000_PRINTERS.
const TLimit routingLimits[] = {
    {"dbePrinter1", "Printer1", kNoMin, 40, "Max Value is 40", 40},
    {"dbePrinter2", "Printer2", kNoMin, 40, "Max Value is 40", 40},
    {"dbePrinter3", "Printer3", kNoMin, 40, "Max Value is 40", 40},
    {"dbePrinter4", "Printer4", kNoMin, 40, "Max Value is 40", 40},
    {"dbePrinter5", "Printer5", kNoMin, 40, "Max Value is 40", 40},
};

// The descriptor is a Display row here, unlike in the journal or group tables, so only the two
// checks can be changed.
const K editReport[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},
    {"dbeDescriptor", "Descriptor", K::Display, "Descriptor", 1, 0},
    {"chkPrint", "Print", K::Check, "Print", 2, 0},
    {"chkRed", "Red", K::Check, "Red", 3, 0},
};

// The descriptor takes up to 40 characters. The kind is picked from journalKinds, whose order
// therefore matters to records already stored.
const K journal[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},
    {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 1, 0, 40},
    {"cbxEJKind", "EJ Kind", K::Choice, "Kind Flag", 2, 0, 0, "", 0, 0, 0, journalKinds},
};

// Makes the four controls of one printer code, side by side in columns 0 to 3 of the given row:
// start text, cancel text and a count for each. N is only turned into text, never used as a
// number, so it must be written with two digits: 01 gives dbeStart01 and the column Start01, and
// 08 or 09 is no bad octal literal. Title must be a string literal, because it is joined to "
// Start" and " Cancel" by placing literals next to each other.
#define SAM1000_DRIVER_CODE(N, Title, Row)                                                                      \
    {"dbeStart" #N, "Start" #N, K::Edit, Title " Start", Row, 0, 6},                                          \
        {"dbeCancel" #N, "Cancel" #N, K::Edit, Title " Cancel", Row, 1, 6},                                    \
        {"dbeNumStart" #N, "Num Start" #N, K::Edit, "# of Start", Row, 2, 2},                                  \
        {"dbeNumCancel" #N, "Num Cancel" #N, K::Edit, "# of Cancel", Row, 3, 2}
// Row 0 holds the two read-only fields, and codes 01 to 11 take the rows of the same number,
// giving 44 entries. The code number and the row are separate arguments, so both need changing
// when a code is added.
const K printerDriver[] = {
    {"dbeNumber", "Number", K::Display, "Printer Number", 0, 0},
    {"dbeDescriptor", "Descriptor", K::Display, "Printer Type", 0, 1, 0, "", 0, 0, 0, {}, 3},
    SAM1000_DRIVER_CODE(01, "Initialize", 1),
    SAM1000_DRIVER_CODE(02, "Compressed", 2),
    SAM1000_DRIVER_CODE(03, "Red/Rev", 3),
    SAM1000_DRIVER_CODE(04, "Expanded", 4),
    SAM1000_DRIVER_CODE(05, "Bold", 5),
    SAM1000_DRIVER_CODE(06, "Underline", 6),
    SAM1000_DRIVER_CODE(07, "Long  Feed", 7),
    SAM1000_DRIVER_CODE(08, "Full Cut", 8),
    SAM1000_DRIVER_CODE(09, "Partial Cut", 9),
    SAM1000_DRIVER_CODE(10, "Standard", 10),
    SAM1000_DRIVER_CODE(11, "Logo Print", 11),
};

// Neither descriptor row gives a length, whereas the unit is held to two characters.
const K prodMixGroup[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},
    {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 1, 0},
    {"dbeUnitDesc", "Unit Desc", K::Edit, "Unit Descriptor", 2, 0},
    {"dbeUnit", "Unit", K::Number, "PMix Unit", 3, 0, 2},
};

// Stacks three controls in one column: mode on Row, report type on Row + 1 and report number on
// Row + 2. Items in the same column must therefore start three rows apart. Row is used without
// brackets in these sums, so pass a plain number.
#define SAM1000_STRING_ITEM(N, Row, Col)                                                                       \
    {"cbxMode" #N, "Mode" #N, K::Choice, "Item " #N " Mode", Row, Col, 0, "", 0, 0, 0, reportModes},          \
        {"dbeRptType" #N, "Rpt Type" #N, K::Number, "Report Type", Row + 1, Col, 1},                           \
        {"dbeRptNum" #N, "Rpt Num" #N, K::Number, "Report #", Row + 2, Col, 2}
// Twenty-four items fill four columns of six, starting at rows 1, 4, 7, 10, 13 and 16. Item 08,
// for example, is the second of column 1, so its mode is on row 4, its type on row 5 and its
// number on row 6. Row 0 is kept for the number and descriptor.
const K stringReport[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},
    {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 0, 1, 25},
    SAM1000_STRING_ITEM(01, 1, 0),  SAM1000_STRING_ITEM(02, 4, 0),  SAM1000_STRING_ITEM(03, 7, 0),
    SAM1000_STRING_ITEM(04, 10, 0), SAM1000_STRING_ITEM(05, 13, 0), SAM1000_STRING_ITEM(06, 16, 0),
    SAM1000_STRING_ITEM(07, 1, 1),  SAM1000_STRING_ITEM(08, 4, 1),  SAM1000_STRING_ITEM(09, 7, 1),
    SAM1000_STRING_ITEM(10, 10, 1), SAM1000_STRING_ITEM(11, 13, 1), SAM1000_STRING_ITEM(12, 16, 1),
    SAM1000_STRING_ITEM(13, 1, 2),  SAM1000_STRING_ITEM(14, 4, 2),  SAM1000_STRING_ITEM(15, 7, 2),
    SAM1000_STRING_ITEM(16, 10, 2), SAM1000_STRING_ITEM(17, 13, 2), SAM1000_STRING_ITEM(18, 16, 2),
    SAM1000_STRING_ITEM(19, 1, 3),  SAM1000_STRING_ITEM(20, 4, 3),  SAM1000_STRING_ITEM(21, 7, 3),
    SAM1000_STRING_ITEM(22, 10, 3), SAM1000_STRING_ITEM(23, 13, 3), SAM1000_STRING_ITEM(24, 16, 3),
};

const K superMacro[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},
    {"dbeKeyCode", "Key Code", K::Number, "Key Code", 1, 0, 4},
};

// The lengths alone do not keep the entries in range: two digits allow register 99 and one digit
// allows port 9. sysPrintLimits narrows them.
const K sysPrintConfig[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},
    {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 1, 0, 10},
    {"dbeMainREGNum", "Main REG Num", K::Number, "Main Register #", 2, 0, 2},
    {"dbeBackupREGNum", "Backup REG Num", K::Number, "Backup Register #", 3, 0, 2},
    {"dbeMainPort", "Main Port", K::Number, "Main Port #", 4, 0, 1},
    {"dbeBackupPort", "Backup Port", K::Number, "Backup Port #", 5, 0, 1},
};
// Rows are tied to their controls by name, so their order need not follow sysPrintConfig. A port
// of 8 or 9 becomes 7, and a register of 33 becomes 32.
const TLimit sysPrintLimits[] = {
    {"dbeMainPort", "Main Port", kNoMin, 7, "Max Value is 7", 7},
    {"dbeBackupPort", "Backup Port", kNoMin, 7, "Max Value is 7", 7},
    {"dbeMainREGNum", "Main REG Num", kNoMin, 32, "Max Value is 32", 32},
    {"dbeBackupREGNum", "Backup REG Num", kNoMin, 32, "Max Value is 32", 32},
};

const K tare[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},
    {"dbeWeight", "Weight", K::Number, "Tare Weight", 1, 0, 6},
};

const K group[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},
    {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 1, 0, 12},
    {"chkAddTotal", "Add Total", K::Check, "Add To Group Total", 2, 0},
};

// The cost row sets no length, so the size of the value is governed by ingredientCost alone.
const K ingredient[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},
    {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 1, 0},
    {"edtCost", "Cost", K::Number, "Cost", 2, 0},
};
// Bounds may have a fraction. A cost of 1000 gives the message and is replaced by 999.999, while
// 999.999 itself is accepted.
const TLimit ingredientCost[] = {{"edtCost", "Cost", kNoMin, 999.999, "Max Value is 999.999", 999.999}};

// Register, period and route identify the record and are Display rows, so the clerk changes only
// the system printer and the nine KP entries. The KP columns are named with an underscore and one
// digit, not with the two-digit suffix used by other tables.
const K kpRouting[] = {
    {"dbeRegisterNumber", "Register Number", K::Display, "Register Number", 0, 0},
    {"dbePeriodNumber", "Period Number", K::Display, "Period Number", 1, 0},
    {"dbeRoute", "Route", K::Display, "Route", 2, 0},
    {"dbeSysPrinter", "Sys Printer", K::Number, "System Printer", 3, 0, 2},
    {"dbeKP_1", "KP_1", K::Number, "KP1", 0, 1, 1},
    {"dbeKP_2", "KP_2", K::Number, "KP2", 1, 1, 1},
    {"dbeKP_3", "KP_3", K::Number, "KP3", 2, 1, 1},
    {"dbeKP_4", "KP_4", K::Number, "KP4", 3, 1, 1},
    {"dbeKP_5", "KP_5", K::Number, "KP5", 4, 1, 1},
    {"dbeKP_6", "KP_6", K::Number, "KP6", 5, 1, 1},
    {"dbeKP_7", "KP_7", K::Number, "KP7", 6, 1, 1},
    {"dbeKP_8", "KP_8", K::Number, "KP8", 7, 1, 1},
    {"dbeKP_9", "KP_9", K::Number, "KP9", 8, 1, 1},
};

// Rows start at 1 because row 0 belongs to the track choice in cardReadList. The generic object
// names say nothing about the field, so go by the column name beside them when matching limits.
const K cardRead[] = {
    {"DBEdit1", "Card ID", K::Number, "Card ID", 1, 0, 10},
    {"DBEdit2", "Col Of ID Start", K::Number, "Column Of Card ID Start", 2, 0, 2},
    {"DBEdit3", "Col Of ID Digit", K::Number, "Column Of Card ID Digit", 3, 0, 2},
    {"DBEdit4", "Col Of Num Start", K::Number, "Column Of Number Start", 4, 0, 2},
    {"DBEdit5", "Col Of Num Digit", K::Number, "Column Of Number Digit", 5, 0, 2},
    {"DBCheckBox1", "Check Card ID", K::Check, "Check Card ID", 6, 0},
};
// A list map gives the control, the column, the caption, the grid place and the texts. The column
// is "Read From", although the caption shows only "Read".
const L cardReadList[] = {{"cbxRead", "Read From", "Read", 0, 0, tracks}};
// Both digit counts accept two characters but stop at 10, so 11 is replaced by 10. The two start
// columns have no limit row.
const TLimit cardDigits[] = {
    {"DBEdit3", "Col Of ID Digit", kNoMin, 10, "Max Value is 10", 10},
    {"DBEdit5", "Col Of Num Digit", kNoMin, 10, "Max Value is 10", 10},
};

// Line n sits on row n - 1, which leaves row 10 for the justification. Object and column names
// carry two digits, so the tenth line is Line10 and the first Line01.
const K endorsement[] = {
    {"dbeLine01", "Line01", K::Edit, "Line 1", 0, 0, 40}, {"dbeLine02", "Line02", K::Edit, "Line 2", 1, 0, 40},
    {"dbeLine03", "Line03", K::Edit, "Line 3", 2, 0, 40}, {"dbeLine04", "Line04", K::Edit, "Line 4", 3, 0, 40},
    {"dbeLine05", "Line05", K::Edit, "Line 5", 4, 0, 40}, {"dbeLine06", "Line06", K::Edit, "Line 6", 5, 0, 40},
    {"dbeLine07", "Line07", K::Edit, "Line 7", 6, 0, 40}, {"dbeLine08", "Line08", K::Edit, "Line 8", 7, 0, 40},
    {"dbeLine09", "Line09", K::Edit, "Line 9", 8, 0, 40}, {"dbeLine10", "Line10", K::Edit, "Line 10", 9, 0, 40},
    {"cbxJustification", "Justification", K::Choice, "Justification", 10, 0, 0, "", 0, 0, 0, recordJustifications},
};

// Preambles take rows 0 to 4 and postambles rows 5 to 9. Adding a line to either means moving the
// rows below it and the justification in amblesJustification, which is placed separately.
const K ambles[] = {
    {"dbePreamble1", "Preamble1", K::Edit, "Preamble 1", 0, 0, 40},
    {"dbePreamble2", "Preamble2", K::Edit, "Preamble 2", 1, 0, 40},
    {"dbePreamble3", "Preamble3", K::Edit, "Preamble 3", 2, 0, 40},
    {"dbePreamble4", "Preamble4", K::Edit, "Preamble 4", 3, 0, 40},
    {"dbePreamble5", "Preamble5", K::Edit, "Preamble 5", 4, 0, 40},
    {"dbePostamble1", "Postamble1", K::Edit, "Postamble 1", 5, 0, 40},
    {"dbePostamble2", "Postamble2", K::Edit, "Postamble 2", 6, 0, 40},
    {"dbePostamble3", "Postamble3", K::Edit, "Postamble 3", 7, 0, 40},
    {"dbePostamble4", "Postamble4", K::Edit, "Postamble 4", 8, 0, 40},
    {"dbePostamble5", "Postamble5", K::Edit, "Postamble 5", 9, 0, 40},
};
// Row 10 is the first one free after the ten text lines of ambles.
const L amblesJustification[] = {{"cbxJustification", "Justification", "Justification", 10, 0, recordJustifications}};

// Each entry gives the class name, object name, title, a flag, the controls and then optional
// lists and limits. The flag is false for the three forms whose tables show no record number.
// Members left off the end take their defaults, so a form that sets the two closing numbers, such
// as 900 and 480, must also write out all the empty members before them. The card-read names begin
// with TFrm and Frm where the others have Tfrm and frm, so keep that spelling when searching or
// copying.
const TSam1000Form recordForms[] = {
    {"TfrmEcrPrgSam1000AuthLevels", "frmEcrPrgSam1000AuthLevels", "Authority Level", true, authLevels, {}, {},
     nullptr, {}, nullptr, nullptr, 900, 480},
    {"TfrmEcrPrgSam1000DetailRouting", "frmEcrPrgSam1000DetailRouting", "Detail Printer Routing", true, detailRouting,
     {}, routingLimits},
    {"TfrmEcrPrgSam1000ReceiptRouting", "frmEcrPrgSam1000ReceiptRouting", "Receipt Printer Routing", true,
     receiptRouting},
    {"TfrmEcrPrgSam1000EditRpt", "frmEcrPrgSam1000EditRpt", "Edit Report", true, editReport},
    {"TfrmEcrPrgSam1000EJournal", "frmEcrPrgSam1000EJournal", "Electronic Journal", true, journal},
    {"TfrmEcrPrgSam1000PrntDrvr", "frmEcrPrgSam1000PrntDrvr", "Printer Driver", true, printerDriver, {}, {}, nullptr,
     {}, nullptr, nullptr, 720, 480},
    {"TfrmEcrPrgSam1000ProdMixGroup", "frmEcrPrgSam1000ProdMixGroup", "Product Mix Group", true, prodMixGroup},
    {"TfrmEcrPrgSam1000StringReport", "frmEcrPrgSam1000StringReport", "String Report", true, stringReport, {}, {},
     nullptr, {}, nullptr, nullptr, 900, 640},
    {"TfrmEcrPrgSam1000SuperMacro", "frmEcrPrgSam1000SuperMacro", "Super Macro", true, superMacro},
    {"TfrmEcrPrgSam1000SysPrintConfig", "frmEcrPrgSam1000SysPrintConfig", "System Printer Configuration", true,
     sysPrintConfig, {}, sysPrintLimits},
    {"TfrmEcrPrgSam1000TareTable", "frmEcrPrgSam1000TareTable", "Tare Weight", true, tare},
    {"TfrmEcrPrgSam1000Group", "frmEcrPrgSam1000Group", "Group", true, group},
    {"TfrmEcrPrgSam1000Ingredient", "frmEcrPrgSam1000Ingredient", "Ingredient", true, ingredient, {}, ingredientCost},
    {"TfrmEcrPrgSam1000KPRouting", "frmEcrPrgSam1000KPRouting", "Kitchen Printer Routing", true, kpRouting},
    {"TFrmEcrPrgSam1000EmployeeCardRead", "FrmEcrPrgSam1000EmployeeCardRead", "Employee Card Read Format", false,
     cardRead, cardReadList, cardDigits},
    {"TfrmEcrPrgSam1000ChkEndorsementMsg", "frmEcrPrgSam1000ChkEndorsementMsg", "Check Endorsement Message", false,
     endorsement},
    {"TfrmEcrPrgSam1000MsgLogoGuestChk", "frmEcrPrgSam1000MsgLogoGuestChk", "Message", false, ambles,
     amblesJustification},
};

} // namespace

// Only forms listed in recordForms are registered here, so a new control table has no effect until
// an entry there refers to it. The array is passed whole, so its length needs no upkeep.
void RegisterSam1000RecordForms()
{
    RegisterDeclaredForms(recordForms);
}

} // namespace sam1000
