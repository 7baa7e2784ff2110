/*
 * Declares as data the register's single-record option forms, from the cash drawer to the tax and
 * tracking options. A control row ties a widget name to a table field, a label and a grid
 * position; a list row does the same for a drop-down whose words stand for stored values; a limit
 * row caps a number. The optionForms table joins these arrays into one entry per form, and the
 * function at the end hands it over for registration. Widget and field names are plain strings
 * repeated between the arrays and showTip, so a renamed one must change wherever it is used.
 */
#include <cstdio>

#include "models/sam1000/forms/declared_forms.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/db_edit.h"

// The option programs' single-record forms.
namespace sam1000 {

namespace {

using K = TDtlControl;
using L = TListMap;

// Words are told apart by their position in the list, so their order is part of what a stored
// choice means; swapping the two would turn existing settings round. The X and the Z report rows
// share this list.
const char *const drawerWords[] = {"Open Drawer", "Close Drawer"};
// Goes with flag number 0, the position of Stub, in the buffered receipt row of both print option
// forms.
const char *const stubFull[] = {"Stub", "Full"};
// Real Time stands at position 1 and the list row that uses it passes 1. The list realTimeBatch
// holds the same words the other way round and goes with 0.
const char *const batchRealTime[] = {"Batch", "Real Time"};
const char *const disableEnable[] = {"Disable", "Enable"};
// Three words, so the rows that use it leave out the Flag marking that the two-word lists carry.
const char *const guestCheck[] = {"None", "Guest Check Message", "Logo"};
// Serves the report option forms in two ways: as the words of a choice control in reportOption,
// and as a flag with number 0 (Minutes) in timeUnitList.
const char *const timeUnits[] = {"Minutes", "100 Units"};
const char *const customerGuest[] = {"Customer", "Guest"};
const char *const keyDescriptor[] = {"Report Desc", "Function Key Desc"};
// The position equals the number of decimals: X.XX is at position 2. The list decimalDigits keeps
// this order with other words, so a position means the same in both S-Mode forms.
const char *const decimals[] = {"No Decimal", "XX.X", "X.XX", "X.XXX"};
const char *const taxPrint[] = {"Combined", "Itemized"};
const char *const clerkOrCode[] = {"Clerk #", "Secret Code"};
const char *const dayOrWeek[] = {"Day", "Week"};
// Shared by the four check reset choices of the tracking form. There are three outcomes, so the
// choice cannot be held as a yes or no.
const char *const checkResets[] = {"Z1 Financial", "Z1 Open Check", "Never"};
const char *const totalTender[] = {"Total", "Tender"};

// A row reads widget name, table field, kind, label, row, column and entry length, then further
// members down to the word list. The members are positional, so a choice has to spell out the
// zeros in between to reach its words. The 8 characters of the cash limit entry just hold its
// largest value, 99999.99.
const K cashDrawer[] = {
    {"chkDrawerOpen", "Drawer Open", K::Check, "Allow Sales with Drawer Open", 0, 0},
    {"cbxXRpt", "X Rpt", K::Choice, "During X Reports", 1, 0, 0, "", 0, 0, 0, drawerWords},
    {"cbxZRpt", "Z Rpt", K::Choice, "During Z Reports", 2, 0, 0, "", 0, 0, 0, drawerWords},
    {"dbeCashLimit", "Cash Limit", K::Number, "Cash in Drawer Limit", 3, 0, 8},
    {"chkAlarm", "Alarm", K::Check, "Activate", 4, 0},
    {"dbeAlarmTime", "Alarm Time", K::Number, "Time", 5, 0, 3},
};
// Names the widget and the field it guards, then the lowest and the highest value, with kNoMin in
// place of a lowest one. The maximum stands three times, twice as a number and once in the
// message, so a new limit has to be written in all three places.
const TLimit cashLimit[] = {{"dbeCashLimit", "Cash Limit", kNoMin, 99999.99, "Max Value is 99999.99", 99999.99}};

// Two sets of switches share labels such as "Transactions with Negative Items" and "Reports". The
// field names tell them apart: those ending in Det sit in column 0, those ending in EJ in column
// 1. Row 3 of column 0 stays empty, which sets the last three switches, from row 4 on, apart from
// the detail ones.
const K journalPrint[] = {
    {"chkNegItemsDet", "Neg Items Det", K::Check, "Transactions with Negative Items", 0, 0},
    {"chkReportsDet", "Reports Det", K::Check, "Reports", 1, 0},
    {"chkPrgScansDet", "Prg Scans Det", K::Check, "Progam Scans", 2, 0},
    {"chkCashTrans", "Cash Trans", K::Check, "Cash Transactions", 0, 1},
    {"chkCheckTrans", "Check Trans", K::Check, "Check Transactions", 1, 1},
    {"chkTenderTrans", "Tender Trans", K::Check, "Tender Transactions", 2, 1},
    {"chkPercTrans", "Perc Trans", K::Check, "Transactions with %", 3, 1},
    {"chkRAPO", "RA PO", K::Check, "R/A and P/O", 4, 1},
    {"chkReturnTrans", "Return Trans", K::Check, "Return Transactions", 5, 1},
    {"chkVoidTrans", "Void Trans", K::Check, "Transactions with EC/Void", 6, 1},
    {"chkNoSales", "No Sales", K::Check, "No Sales", 7, 1},
    {"chkCancelTrans", "Cancel Trans", K::Check, "Cancel Transactions", 8, 1},
    {"chkNegItemsEJ", "Neg Items EJ", K::Check, "Transactions with Negative Items", 9, 1},
    {"chkReportsEJ", "Reports EJ", K::Check, "Reports", 10, 1},
    {"chkPrgScansEJ", "Prg Scans EJ", K::Check, "Program Scans", 11, 1},
    {"chkChkTracking", "Chk Tracking", K::Check, "Check Tracking", 12, 1},
    {"chkActivate", "Activate", K::Check, "Activate", 4, 0},
    {"chkDisplayWarn", "Display Warn", K::Check, "Display Buffer Full Warning", 5, 0},
    {"chkOverride", "Override", K::Check, "Buffer Override when Buffer Full", 6, 0},
};

// The rows common to both print option forms. An array initializer cannot take in another array,
// so the shared rows are a macro expanded inside the braces. It ends without a comma, which lets
// it stand alone in printOption and be followed by more rows in printOption324. Column 1 stops at
// row 8 because the drop-downs take rows 9 to 12; column 2 stops at row 9, and the later form goes
// on at 10. A row added here appears in both forms, so both tables need its field.
#define SAM1000_PRINT_OPTION_CONTROLS                                                                        \
    {"chkEmployee", "Employee", K::Check, "Employee Name", 0, 0},                                            \
        {"chkConsecNum", "Consec Num", K::Check, "Consecutive #", 1, 0},                                     \
        {"chkItemsGrp", "Items Grp", K::Check, "Items by Group", 2, 0}, {"chkDate", "Date", K::Check, "Date", 3, 0}, \
        {"chkTime", "Time", K::Check, "Time", 4, 0}, {"chkAmbles", "Ambles", K::Check, "Preamble/Postamble", 5, 0}, \
        {"chkOrderNum", "Order Num", K::Check, "Order #", 6, 0}, {"chkTender", "Tender", K::Check, "Tender", 7, 0}, \
        {"chkSeatNum", "Seat Num", K::Check, "Seat #", 8, 0},                                                \
        {"chkCondense", "Condense", K::Check, "Condense Tray Subtotal Receipts", 9, 0},                      \
        {"chkPLUCode", "PLU Code", K::Check, "Print PLU Code with Descriptor", 10, 0},                       \
        {"chkClockIn", "Clock In", K::Check, "When Clocking In/Out", 11, 0},                                 \
        {"chkSignOn", "Sign On", K::Check, "When Signing On/Off", 12, 0},                                    \
        {"chkAuto", "Auto", K::Check, "Automatically", 13, 0},                                               \
        {"chkTimeClock", "Time Clock", K::Check, "After Time Clock Edit", 14, 0},                            \
        {"chkRandom", "Random", K::Check, "Transaction # is Random", 15, 0},                                 \
        {"dbeCurrSymbol1", "Curr Symbol1", K::Edit, "Conversion 1 Currency", 0, 1, 3},                       \
        {"dbeCurrSymbol2", "Curr Symbol2", K::Edit, "Conversion 2 Currency", 1, 1, 3},                       \
        {"dbeCurrSymbol3", "Curr Symbol3", K::Edit, "Conversion 3 Currency", 2, 1, 3},                       \
        {"dbeCurrSymbol4", "Curr Symbol4", K::Edit, "Conversion 4 Currency", 3, 1, 3},                       \
        {"dbeCurrSymbol5", "Curr Symbol5", K::Edit, "Conversion 5 Currency", 4, 1, 3},                       \
        {"dbeHomeSym", "Home Sym", K::Edit, "Home Currency", 5, 1, 3},                                       \
        {"dbeAfterPreamble", "After Preamble", K::Number, "Lines After Preamble", 6, 1, 2},                  \
        {"dbeBeforePostamble", "Before Postamble", K::Number, "Lines Before Postamble", 7, 1, 2},            \
        {"dbeFeed", "Feed", K::Number, "Rcpt Feed Lines After Print", 8, 1, 2},                              \
        {"chkGrpName", "Grp Name", K::Check, "Print Group Name when Printing Items by Group", 0, 2},         \
        {"chkCount", "Count", K::Check, "Print Count on Guest Check ", 1, 2},                                \
        {"chkBoldTotal", "Bold Total", K::Check, "Total", 2, 2},                                             \
        {"chkBoldTender", "Bold Tender", K::Check, "Tender", 3, 2},                                          \
        {"chkBoldChange", "Bold Change", K::Check, "Change", 4, 2},                                          \
        {"chkBoldOrder", "Bold Order", K::Check, "Order #", 5, 2},                                           \
        {"chkRcptAuto", "Rcpt Auto", K::Check, "Print Automaticlly in Void Mode", 6, 2},                     \
        {"chkNumItems", "Num Items", K::Check, "Print Number of Items", 7, 2},                               \
        {"chkMultiRcpts", "Multi Rcpts", K::Check, "Allow Multiple Receipts", 8, 2},                         \
        {"chkItemsPrntdOnly", "Items Prntd Only", K::Check, "Items on Receipt is # of Itms Only", 9, 2}

const K printOption[] = {SAM1000_PRINT_OPTION_CONTROLS};
// A list row reads widget name, field, label, row, column and words, then how the field holds the
// choice. A row marked Flag has two words and gives the position of one of them: 0 is Stub for
// Buffered, 1 is Real Time for Journal, 1 is Enable for Slip Printer. Guest Chk has three words
// and no marking. Rows 9 to 12 carry on column 1 below the shared controls.
const L printOptionLists[] = {
    {"cbxBuffered", "Buffered", "Buffered Receipt", 9, 1, stubFull, L::Flag, 0},
    {"cbxJournal", "Journal", "Journal", 10, 1, batchRealTime, L::Flag, 1},
    {"cbxSlipPrinter", "Slip Printer", "Line Find on Slip Printer", 11, 1, disableEnable, L::Flag, 1},
    {"cbxGuestChk", "Guest Chk", "Guest Chk Pre/Postamble", 12, 1, guestCheck},
};

// Column 1 starts at row 1 because row 0 belongs to the Time Keeping drop-down. The two report
// option forms declare that one in different ways, so it stays outside the shared rows.
#define SAM1000_REPORT_OPTION_CONTROLS \
    {"chkProdMix", "Prod Mix", K::Check, "Only Total Product Mix Group Report", 0, 0}, \
    {"chkItems", "Items", K::Check, "Only Items with Acutal Inventory Entry", 1, 0}, \
    {"chkCashDec", "Cash Dec", K::Check, "Cash Declarations Compulsory", 2, 0}, \
    {"chkSignOn", "Sign On", K::Check, "Sign On Cashier before Reports", 3, 0}, \
    {"chkBeforeZ", "Before Z", K::Check, "Enforce Actual Inventory before Z1", 4, 0}, \
    {"chkEntryX", "Entry X", K::Check, "Retain Actual Inventory Entries in X1", 5, 0}, \
    {"chkResetItem", "Reset Item", K::Check, "Reset Item/PLU Report at Inventory Z1", 6, 0}, \
    {"chkResetInv", "Reset Inv", K::Check, "Reset Inventory Report at Item/PLU Z1", 7, 0}, \
    {"chkOmitTax", "Omit Tax", K::Check, "Omit Tax Totals from Net Sales GT", 8, 0}, \
    {"chkOpenChk", "Open Chk", K::Check, "Allow Z of Open Check Reports", 9, 0}, \
    {"chkConfirm", "Confirm", K::Check, "Confirm before Totals Reset on Z", 10, 0}, \
    {"chkVoidMode", "Void Mode", K::Check, "Void Mode Totals add to Grand Totals", 11, 0}, \
    {"chkGross", "Gross", K::Check, "Gross Sales GT", 1, 1}, \
    {"chkNet", "Net", K::Check, "Net Sales GT", 2, 1}, \
    {"chkNegative", "Negative", K::Check, "Negative Sales GT", 3, 1}, \
    {"chkZCounter", "Z Counter", K::Check, "Z Counter", 4, 1}, \
    {"chkConsecNum", "Consec Num", K::Check, "Consecutive #", 5, 1}, \
    {"chkOpenOrders", "Open Orders", K::Check, "Allow Z with Open Orders", 6, 1}, \
    {"chkZStockRpt", "Z Stock Rpt", K::Check, "Allow Z Stock Report", 7, 1}, \
    {"chkZ1TimeKeep", "Z1 Time Keep", K::Check, "Allow Z1 Time Keeping when Clocked in", 8, 1}
// Time Keeping goes into the free row 0 of column 1. Here it is a choice among the controls, so
// this form's entry in optionForms has no list array; reportOption324 gets the same words through
// timeUnitList.
const K reportOption[] = {SAM1000_REPORT_OPTION_CONTROLS,
    {"cbxTimeKeep", "Time Keep", K::Choice, "Time Keeping", 0, 1, 0, "", 0, 0, 0, timeUnits},
};

// Shared by three report print forms. Column 1 ends at row 3, since reportPrintLists takes rows 4
// and 5, and column 0 ends at row 8, where the later forms add from row 9. The last three rows
// belong to column 0 although they follow column 1 in the text: the position numbers place a
// control, not its turn in the array.
#define SAM1000_REPORT_PRINT_CONTROLS \
    {"chkFinancial", "Financial", K::Check, "Financial Report", 0, 0}, \
    {"chkPLU", "PLU", K::Check, "PLU Report", 1, 0}, \
    {"chkEmployee", "Employee", K::Check, "Employee Report", 2, 0}, \
    {"chkGroup", "Group", K::Check, "Group Report", 3, 0}, \
    {"chkTimePeriod", "Time Period", K::Check, "Time Period Report", 4, 0}, \
    {"chkAllOther", "All Other", K::Check, "All Other Reports when Printing", 5, 0}, \
    {"chkSales", "Sales", K::Check, "% of Sales", 0, 1}, \
    {"chkLnkGrp", "Lnk Grp", K::Check, "Linked Groups", 1, 1}, \
    {"chkPromo", "Promo", K::Check, "Promo/Waste Totals", 2, 1}, \
    {"chkIndieItem", "Indie Item", K::Check, "Individual Item Usage", 3, 1}, \
    {"chkMinStock", "Min Stock", K::Check, "Print Min Stock Rpt after Financial Rpt", 6, 0}, \
    {"chkGrandTtl", "Grand Ttl", K::Check, "Print Grand Total on Financial Rpt", 7, 0}, \
    {"chkGroupsPrnt", "Groups Prnt", K::Check, "Print Groups by Emp. Rpt after Indiv. Emp. Rpt", 8, 0}
const K reportPrint[] = {SAM1000_REPORT_PRINT_CONTROLS};
// Used by all three report print forms, so a change here reaches each of them. Both rows are flags
// with number 1, the position of Guest and of Function Key Desc.
const L reportPrintLists[] = {
    {"cbxCount", "Count", "Count on Time Report is:", 4, 1, customerGuest, L::Flag, 1},
    {"cbxFnctKey", "Fnct Key", "Use Function Key Desc in Rpt", 5, 1, keyDescriptor, L::Flag, 1},
};

// Row 8 of column 0 is left open for the Decimal Position drop-down, which the two S-Mode forms
// add in different ways; another control given that position would land on the same cell. Register
// numbers take 2 characters, passwords 4 and the store number 6.
#define SAM1000_SMODE_CONTROLS \
    {"dbeBackupChk1", "Backup Chk1", K::Number, "Register #  holding BackupCheck1 Data", 0, 0, 2}, \
    {"dbeBackupChk2", "Backup Chk2", K::Number, "Register #  holding BackupCheck2 Data", 1, 0, 2}, \
    {"dbeBackupChk3", "Backup Chk3", K::Number, "Register #  holding BackupCheck3 Data", 2, 0, 2}, \
    {"dbeBackupChk4", "Backup Chk4", K::Number, "Register #  holding BackupCheck4 Data", 3, 0, 2}, \
    {"dbeCheck1", "Check1", K::Number, "Register #  holding Check1 Data", 4, 0, 2}, \
    {"dbeCheck2", "Check2", K::Number, "Register #  holding Check2 Data", 5, 0, 2}, \
    {"dbeCheck3", "Check3", K::Number, "Register #  holding Check3 Data", 6, 0, 2}, \
    {"dbeCheck4", "Check4", K::Number, "Register #  holding Check4 Data", 7, 0, 2}, \
    {"dbeZPassword1", "Z Password1", K::Password, "Z1", 0, 1, 4}, \
    {"dbeZPassword2", "Z Password2", K::Password, "Z2", 1, 1, 4}, \
    {"dbeZPassword3", "Z Password3", K::Password, "Z3", 2, 1, 4}, \
    {"dbeZPassword4", "Z Password4", K::Password, "Z4", 3, 1, 4}, \
    {"dbeZPassword5", "Z Password5", K::Password, "Z5", 4, 1, 4}, \
    {"dbeXPassword", "X Password", K::Password, "X", 5, 1, 4}, \
    {"dbeFirstREG", "First REG", K::Number, "1st Register #", 6, 1, 2}, \
    {"dbeLastREG", "Last REG", K::Number, "Last Register #", 7, 1, 2}, \
    {"dbeRetries", "Retries", K::Number, "Retries", 8, 1, 2}, \
    {"chkSendPLU", "Send PLU", K::Check, "Send PLU Descriptions when Polled", 9, 0}, \
    {"dbeStoreNum", "Store Num", K::Number, "Store Number", 10, 0, 6}, \
    {"dbeREGTime", "REG Time", K::Number, "REG # holding Time In/Out Data", 11, 0, 2}, \
    {"dbeGlobalOrder", "Global Order", K::Number, "REG # holding KP Global Order #", 12, 0, 2}, \
    {"chkError", "Error", K::Check, "Display Printer Error when Polling", 13, 0}
// Decimal Position fills the open row 8, between the eight check registers in rows 0 to 7 and Send
// PLU in row 9.
const K sMode[] = {SAM1000_SMODE_CONTROLS,
    {"cbxDecPosition", "Dec Position", K::Choice, "Decimal Position", 8, 0, 0, "", 0, 0, 0, decimals},
};

// Three cells are left open: row 1 of column 0 for the switch on separate VAT amounts, whose label
// differs between the two forms, and rows 0 and 4 of column 1 for the Tax Print and Tax Rounding
// drop-downs. Column 0 ends at row 6, so the later form can add its new switch at row 7.
#define SAM1000_TAX_OPTION_CONTROLS \
    {"chkTaxExempt", "Tax Exempt", K::Check, "Tax Exempt Descriptor/Totals", 0, 0}, \
    {"chkTaxAmtTender", "Tax Amt Tender", K::Check, "Tax Amounts at Tender", 2, 0}, \
    {"chkTaxableRJ", "Taxable RJ", K::Check, "Taxable Amounts on Receipt/Journal", 3, 0}, \
    {"chkPrintTaxStat", "Print Tax Stat", K::Check, "Taxable Status Indicators", 4, 0}, \
    {"chkSubttl", "Subttl", K::Check, "Subtotal without Tax", 5, 0}, \
    {"chkVat", "Vat", K::Check, "VAT Subtracted from Individual PLU Totals", 6, 0}, \
    {"chkDispTaxStat", "Disp Tax Stat", K::Check, "Display Taxable Status Indicators", 1, 1}, \
    {"chkFoodStamp", "Food Stamp", K::Check, "Do Not Show the Food Stamp Indicator", 2, 1}, \
    {"dbeExemptQty", "Exempt Qty", K::Number, "Tax Exempt Qty", 3, 1, 2}
// Fills the three open cells. Both drop-downs carry their words in the control row, so the form
// needs no list array.
const K taxOption[] = {SAM1000_TAX_OPTION_CONTROLS,
    {"chkTaxAmtSeperate", "Tax Amt Seperate", K::Check, "VAT Tax Amounts Seperately", 1, 0},
    {"cbxTaxCombine", "Tax Combine", K::Choice, "Tax Print", 0, 1, 0, "", 0, 0, 0, taxPrint},
    {"cbxRounding", "Rounding", K::Choice, "Tax Rounding", 4, 1, 0, "", 0, 0, 0, kRoundings},
};

// The name edtTip is used again by timeKeepLimits and by showTip, so the three must agree. The 3
// characters of the overtime factor just hold its largest value, 9.9.
const K timeKeep[] = {
    {"chkXOpen", "X Open", K::Check, "X Open Check Report", 0, 0},
    {"chkZOpen", "Z Open", K::Check, "Z Open Check Report", 1, 0},
    {"chkOut", "Out", K::Check, "Enforce Out for Break or Out Entry", 2, 0},
    {"cbxClerkTime", "Clerk Time", K::Choice, "Employee Time In/Out by", 3, 0, 0, "", 0, 0, 0, clerkOrCode},
    {"cbxOvertime", "Overtime", K::Choice, "Overtime Start Hour is used for", 4, 0, 0, "", 0, 0, 0, dayOrWeek},
    {"dbeHours", "Hours", K::Number, "Hours per Overtime Starts", 5, 0, 3},
    {"dbeOTFactor", "OT Factor", K::Number, "Overtime Factor", 6, 0, 3},
    {"edtTip", "Tip", K::Number, "Tip Reporting % of Sales", 7, 0},
};
// The highest tip has four decimals, in step with the four that showTip writes, so 99.9999 is
// displayed as it stands. A maximum with more decimals would be shown rounded.
const TLimit timeKeepLimits[] = {
    {"edtTip", "Tip", kNoMin, 99.9999, "Max Value is 99.9999", 99.9999},
    {"dbeOTFactor", "OT Factor", kNoMin, 9.9, "Max Value is 9.9", 9.9},
};

// The tip shows with four decimals (15 as 15.0000); a tip the clerk is
// typing stays as he left it.
void showTip(TFrmEcrPrgMnt &Form)
{
    // The value comes from the table and not from the entry's text, so the stored tip is formatted
    // and not an earlier display of it.
    const db::Field &tip = Form.tblToUse->FieldByName("Tip");
    // The search goes by type and object name, so both must match the tip control that timeKeep
    // declares; the next step relies on getting the entry.
    auto *edit = Form.findChild<ui::DBEdit *>(QStringLiteral("edtTip"));
    // An empty field stays empty instead of showing 0.0000. Rewriting text that is being typed
    // would spoil it: the 1 on the way to 15 would turn into 1.0000.
    if (tip.IsNull() || edit->Modified())
        return;
    // The largest permitted tip, 99.9999, takes 7 characters and the closing null; snprintf cuts a
    // longer text at the size of the buffer.
    char text[32];
    // Rounds to four decimals for display: 8.25 gives 8.2500 and 7.12346 gives 7.1235. The field
    // itself is not written.
    std::snprintf(text, sizeof text, "%.4f", tip.AsFloat());
    edit->setText(QString::fromLatin1(text));
}

// The digit in a field name ties a check's reset choice, starting number and limit together. They
// lie in rows 0 to 3, 4 to 7 and 8 to 11, so check 3 is found in rows 2, 6 and 10. The digit and
// the row have to move together when a row is changed.
const K tracking[] = {
    {"cbxResetChk1", "Reset Chk1", K::Choice, "Check 1", 0, 0, 0, "", 0, 0, 0, checkResets},
    {"cbxResetChk2", "Reset Chk2", K::Choice, "Check 2", 1, 0, 0, "", 0, 0, 0, checkResets},
    {"cbxResetChk3", "Reset Chk3", K::Choice, "Check 3", 2, 0, 0, "", 0, 0, 0, checkResets},
    {"cbxResetChk4", "Reset Chk4", K::Choice, "Check 4", 3, 0, 0, "", 0, 0, 0, checkResets},
    {"dbeStartChk1", "Start Chk1", K::Number, "Starting Check # of Check 1", 4, 0, 10},
    {"dbeStartChk2", "Start Chk2", K::Number, "Starting Check # of Check 2", 5, 0, 10},
    {"dbeStartChk3", "Start Chk3", K::Number, "Starting Check # of Check 3", 6, 0, 10},
    {"dbeStartChk4", "Start Chk4", K::Number, "Starting Check # of Check 4", 7, 0, 10},
    {"dbeLimit1", "Limit1", K::Number, "Check # Limit of Check 1", 8, 0, 10},
    {"dbeLimit2", "Limit2", K::Number, "Check # Limit of Check 2", 9, 0, 10},
    {"dbeLimit3", "Limit3", K::Number, "Check # Limit of Check 3", 10, 0, 10},
    {"dbeLimit4", "Limit4", K::Number, "Check # Limit of Check 4", 11, 0, 10},
    {"chkAutomatic", "Automatic", K::Check, "Automatic Transfer Check", 0, 1},
    {"chkStub", "Stub", K::Check, "Checks Paid Slip is Stub", 1, 1},
    {"chkGuestChk", "Guest Chk", K::Check, "Print Guest Check", 2, 1},
    {"chkRecall", "Recall", K::Check, "Select Held Items on Recall", 3, 1},
    {"chkWarn", "Warn", K::Check, "Warn if Held Items at Finalize", 4, 1},
    {"chkTrack2", "Track2", K::Check, "Track2 holds Closed Checks from Track1", 5, 1},
    {"chkTrack4", "Track4", K::Check, "Track4 holds Closed Checks from Track3", 6, 1},
};

// The password has the Password kind and 4 characters, like those of the S-Mode form. The employee
// file number has 2 characters, so 99 is the largest that can be typed.
const K training[] = {
    {"chkOpenDrawer", "Open Drawer", K::Check, "Open Drawer", 0, 0},
    {"chkRearDisp", "Rear Disp", K::Check, "Allow Rear Display", 1, 0},
    {"chkSendOrders", "Send Orders", K::Check, "Send Orders to KP/KV", 2, 0},
    {"chkReceipt", "Receipt", K::Check, "Print Receipts", 3, 0},
    {"dbePassword", "Password", K::Password, "Training mode Password", 4, 0, 4},
    {"dbeFileNum", "File Num", K::Number, "Training Employee File #", 5, 0, 2},
    {"chkTrainJrnl", "Train Jrnl", K::Check, "Print Training on Journal", 6, 0},
    {"chkTraining", "Training", K::Check, "Print \"Training\"", 7, 0},
};

// Both amount choices share one list, with Total at position 0 and Tender at 1. The port entry
// takes one character, which leaves 8 and 9 as the digits that validationPort has to refuse.
const K validSubtotal[] = {
    {"cbxValidAmt", "Valid Amt", K::Choice, "Validation on Amount", 0, 0, 0, "", 0, 0, 0, totalTender},
    {"cbxChkValidAmt", "Chk Valid Amt", K::Choice, "Check Valid Amount", 1, 0, 0, "", 0, 0, 0, totalTender},
    {"chkSensor", "Sensor", K::Check, "Activate Validation Sensor", 2, 0},
    {"chkMultiValid", "Multi Valid", K::Check, "Allow Multiple Validations", 3, 0},
    {"chkMessage", "Message", K::Check, "Print Validation Message", 4, 0},
    {"chkSubtotal", "Subtotal", K::Check, "Print Subtotal when Subtotal Key Pressed", 5, 0},
    {"chkRunningTtl", "Running Ttl", K::Check, "Display a Running Subtotal on Pole", 6, 0},
    {"edtPort", "Port", K::Number, "Validation Port #", 7, 0, 1},
};
const TLimit validationPort[] = {{"edtPort", "Port", kNoMin, 7, "Max Value is 7", 7}};

// The firmware 3.24 and later variants: the earlier controls and the new
// fields; their tables take numbers, so their lists are not bound.
const char *const realTimeBatch[] = {"Real Time", "Batch"};
// From 1 on, the digit shown equals its position, and No Decimal is position 0.
const char *const decimalDigits[] = {"No Decimal", "1", "2", "3"};
// The two new rows go to the foot of column 2, below row 9 of the shared controls.
const K printOption324[] = {SAM1000_PRINT_OPTION_CONTROLS,
    {"chkTipOnReceipt", "TipOnReceipt", K::Check, "Print Tip On EFT Receipt", 10, 2},
    {"dbeLanTranReceipt", "LanTranReceipt", K::Number, "Copy of Lantran Receipt", 11, 2, 2}};
// Differs from printOptionLists in the Journal row alone: the words are reversed and the flag
// number goes from 1 to 0, so it still points at Real Time. Changing one without the other would
// tie the flag to Batch.
const L printOption324Lists[] = {
    {"cbxBuffered", "Buffered", "Buffered Receipt", 9, 1, stubFull, L::Flag, 0},
    {"cbxJournal", "Journal", "Journal", 10, 1, realTimeBatch, L::Flag, 0},
    {"cbxSlipPrinter", "Slip Printer", "Line Find on Slip Printer", 11, 1, disableEnable, L::Flag, 1},
    {"cbxGuestChk", "Guest Chk", "Guest Chk Pre/Postamble", 12, 1, guestCheck},
};
// The new switch follows row 8 of column 1. Time Keeping is absent here because timeUnitList
// supplies it.
const K reportOption324[] = {SAM1000_REPORT_OPTION_CONTROLS,
    {"chkDisplayZRpts", "DisplayZRpts", K::Check, "Allow Display of Z Reports", 9, 1}};
// Takes the free row 0 of column 1; the flag number 0 is the position of Minutes.
const L timeUnitList[] = {{"cbxTimeKeep", "Time Keep", "Time Keeping", 0, 1, timeUnits, L::Flag, 0}};
const K reportPrint324[] = {SAM1000_REPORT_PRINT_CONTROLS,
    {"chkIndivPlus", "IndivPlus", K::Check, "Print Indiv PLUs on Food Cost Rpt", 9, 0},
    {"chkAutoCutString", "AutoCutString", K::Check, "Auto Cut String Rpt", 10, 0}};
// Repeats the two added rows of reportPrint324 and puts a third at row 11. A change to a repeated
// row has to be made in both arrays to keep the forms alike.
const K reportPrint345[] = {SAM1000_REPORT_PRINT_CONTROLS,
    {"chkIndivPlus", "IndivPlus", K::Check, "Print Indiv PLUs on Food Cost Rpt", 9, 0},
    {"chkAutoCutString", "AutoCutString", K::Check, "Auto Cut String Rpt", 10, 0},
    {"chkPrintInOut", "PrintInOut", K::Check, "Print Clerk In/Out on Time Keeping Rpt", 11, 0}};
// Row 14 follows the last shared row of column 0; the gap at row 8 is filled from decimalList.
const K sMode324[] = {SAM1000_SMODE_CONTROLS,
    {"chkRefreshRate", "RefreshRate", K::Check, "LCD Refresh Rate Is Low", 14, 0}};
// Four words, so there is no Flag marking and the position itself tells the number of decimals.
const L decimalList[] = {{"cbxDecPosition", "Dec Position", "Decimal Position", 8, 0, decimalDigits}};
// Takes the open row 1 and adds row 7 to column 0; the two drop-downs come from taxOption324Lists.
const K taxOption324[] = {SAM1000_TAX_OPTION_CONTROLS,
    {"chkTaxAmtSeperate", "Tax Amt Seperate", K::Check, "VAT Tax Amounts Separately", 1, 0},
    {"chkPrintOnVat", "Print On Vat", K::Check, "Tax On VAT", 7, 0}};
// Tax Print is a flag with 0 at Combined, while Rounding carries no marking and uses the same
// words as the earlier form.
const L taxOption324Lists[] = {{"cbxTaxCombine", "Tax Combine", "Tax Print", 0, 1, taxPrint, L::Flag, 0},
                               {"cbxRounding", "Rounding", "Tax Rounding", 4, 1, kRoundings}};

// An entry gives the form's class name, object name and caption, a switch that is false
// throughout, then controls, lists and limits. The members are positional, so an entry that sets a
// later one fills the gap with nullptr and empty braces, and one that stops early leaves the rest
// at their defaults. Time keeping puts showTip in the tenth place. The 324 and 345 entries repeat
// the captions of the forms they follow, so the class name tells them apart.
const TSam1000Form optionForms[] = {
    {"TfrmEcrPrgSam1000CashDrwrOption", "frmEcrPrgSam1000CashDrwrOption", "Cash Drawer Option", false, cashDrawer, {},
     cashLimit},
    {"TfrmEcrPrgSam1000EJrnlPrintOption", "frmEcrPrgSam1000EJrnlPrintOption",
     "Electronic Journal & Detail Printing Option", false, journalPrint, {}, {}, nullptr, {}, nullptr, nullptr, 640},
    {"TfrmEcrPrgSam1000PrintOption", "frmEcrPrgSam1000PrintOption", "General Printing Option", false, printOption,
     printOptionLists, {}, nullptr, {}, nullptr, nullptr, 900, 520},
    {"TfrmEcrPrgSam1000ReportOption", "frmEcrPrgSam1000ReportOption", "Report Option", false, reportOption, {}, {},
     nullptr, {}, nullptr, nullptr, 720, 420},
    {"TfrmEcrPrgSam1000RptPrintOption", "frmEcrPrgSam1000RptPrintOption", "Report Print Option", false, reportPrint,
     reportPrintLists, {}, nullptr, {}, nullptr, nullptr, 720},
    {"TfrmEcrPrgSam1000SModeOption", "frmEcrPrgSam1000SModeOption", "S-Mode Option", false, sMode, {}, {}, nullptr,
     {}, nullptr, nullptr, 720, 420},
    {"TfrmEcrPrgSam1000TaxOption", "frmEcrPrgSam1000TaxOption", "Tax Option", false, taxOption, {}, {}, nullptr, {},
     nullptr, nullptr, 640},
    {"TfrmEcrPrgSam1000TimeKeepOption", "frmEcrPrgSam1000TimeKeepOption", "Time Keeping Option", false, timeKeep, {},
     timeKeepLimits, nullptr, {}, showTip},
    {"TfrmEcrPrgSam1000TrackingOption", "frmEcrPrgSam1000TrackingOption", "Tracking File Option", false, tracking, {},
     {}, nullptr, {}, nullptr, nullptr, 720, 420},
    {"TfrmEcrPrgSam1000TrainingOption", "frmEcrPrgSam1000TrainingOption", "Training Mode Option", false, training},
    {"TfrmEcrPrgSam1000ValidSubttlOption", "frmEcrPrgSam1000ValidSubttlOption", "Validation / Subtotal Print Option",
     false, validSubtotal, {}, validationPort},
    {"TfrmEcrPrgSam1000PrintOption324", "frmEcrPrgSam1000PrintOption324", "General Printing Option", false,
     printOption324, printOption324Lists, {}, nullptr, {}, nullptr, nullptr, 900, 520},
    {"TfrmEcrPrgSam1000ReportOption324", "frmEcrPrgSam1000ReportOption324", "Report Option", false, reportOption324,
     timeUnitList, {}, nullptr, {}, nullptr, nullptr, 720, 420},
    {"TfrmEcrPrgSam1000RptPrintOption324", "frmEcrPrgSam1000RptPrintOption324", "Report Print Option", false,
     reportPrint324, reportPrintLists, {}, nullptr, {}, nullptr, nullptr, 720},
    {"TfrmEcrPrgSam1000RptPrintOption345", "frmEcrPrgSam1000RptPrintOption345", "Report Print Option", false,
     reportPrint345, reportPrintLists, {}, nullptr, {}, nullptr, nullptr, 720},
    {"TfrmEcrPrgSam1000SModeOption324", "frmEcrPrgSam1000SModeOption324", "S-Mode Option", false, sMode324,
     decimalList, {}, nullptr, {}, nullptr, nullptr, 720, 420},
    {"TfrmEcrPrgSam1000TaxOption324", "frmEcrPrgSam1000TaxOption324", "Tax Option", false, taxOption324,
     taxOption324Lists, {}, nullptr, {}, nullptr, nullptr, 640},
};

} // namespace

// A form declared above but left out of optionForms is not registered here.
void RegisterSam1000OptionForms()
{
    // The table and the arrays it names have static storage, so they outlast this call.
    RegisterDeclaredForms(optionForms);
}

} // namespace sam1000
