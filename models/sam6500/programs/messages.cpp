/*
 * Supplies the column names and table definitions for the register's message texts, in which each
 * message is a text column of its own. Constant name lists, or a prefix with a running number,
 * become string vectors, and textTable turns such a vector into a definition whose columns share
 * one width. The public functions build their result on the first call, keep it for the life of
 * the program and return a reference to it. A definition can therefore call a column function no
 * matter which of them is used first.
 */
#include "models/sam6500/programs/messages.h"

#include "framework/table_def.h"

namespace sam6500 {

namespace {

// These strings become column names, so each must be unique within its list. That is why near
// twins are spelled apart, such as "Printed Time In" and "Time In", or "Non Add No" and "Non Add
// Num". Renaming one changes the table definition as well as the column list.
const char *const registerMessages[] = {
    "Printed Time", "Date", "Change on Receipt", "Total", "Non Add No", "RA Total", "PO Total", "Discount",
    "Sale Disc", "Surcharge", "Sale Surc", "Amount", "Clk Login", "Clk Logout", "Time Clkin", "Time Clkout",
    "Printed Time In", "Time Out", "Taxable 1", "Taxable 2", "Taxable 3", "Taxable 4", "Tax Amt 1", "Tax Amt 2",
    "Tax Amt 3", "Tax Amt 4", "Net 1 Amt", "Net 2 Amt", "Net 3 Amt", "Net 4 Amt", "Foreign Amt", "Home Amt",
    "Change Rate", "FS Total", "FS Tnd Amt", "FS Crt Amt", "FS E Tax1", "FS E Tax2", "FS E Tax3", "FS E Tax4",
    "FDS Change", "Gas Cnt", "Gas Amt", "Scpn Amt", "Tax Total", "Bfwd", "Ckpd", "Clerk Code", "Change",
    "Time In", "Subtotal", "Coupon", "Non Add Num", "Scale Cancl", "Scale OK", "Open Amount", "Post Tender",
    "Ins Paper", "Validation", "CngMlt Pay", "Closed", "VD", "Off Mode", "Reg Mode", "x", "z", "PGM", "S Mode",
    "X Reg Mode", "CRR1 Change", "CRR2 Change", "Void Mode", "Train Mode", "Sun", "Mon", "Tue", "Wed", "Thu",
    "Fri", "Sat", "Group", "Time", "All Clerk", "Clerk", "All PLU", "FromTo PLU", "PLUS Group", "Financial",
    "Daily Sales", "Cash in Drwr", "Chck in Drwr", "FDS in Drwr", "Labor Groups", "Clerks Time", "Clerk Time",
    "Abbreviated",
};

// Has 71 names, with "Weight Under" in 68th place. The list below differs from that place on, so a
// change to one of the first 67 names has to be made in both lists and in the union.
const char *const errorMessages[] = {
    "Buff Full", "Req Amount", "No PLU", "Halo Over", "Inactive", "FStat Err", "Req Gal Amt", "Negative",
    "Req Cond", "Not Pgmmed", "Override X", "No Override", "No Manual", "SysOpn Err", "Open Drawer",
    "No Link PLU", "No single", "Scale Fail", "Req Nonadd", "Zero Amt", "Req Addchk", "Req RA", "Req PO",
    "Req Valid", "Req Eatin", "Req Scl PLU", "Req Scale", "KPrn Fail", "Seq Error", "Req Tare", "Cash I Over",
    "Req Sub Key", "Check Auto", "Req Table Num", "Req Guest Num", "Not Discnt", "No Same Clk", "No Data",
    "No Check Num", "Comp Xmode", "Change Back", "Using", "Off Line", "Not Ready", "Now Real", "System Err",
    "Range Over", "E Mode", "Bad Flow", "Bad Value", "Duplicate", "Req signon", "Paper End", "Memory Full",
    "Bad Func", "Busy", "Not Zero", "No Drawer", "No Paper", "Req Waste", "Req PBal", "Req Check Num",
    "Remov Paper", "Cash Dec Req", "CRC Error", "Sign Off Req", "Motion Error", "Weight Under", "Weight Over",
    "Wrong Passwd", "Error",
};

// The V2.37 error messages: "Not Zero2" in the place of "Weight Under",
// "Age Restrict" and "Clock Out Req" before "Error".
const char *const errorMessages237[] = {
    "Buff Full", "Req Amount", "No PLU", "Halo Over", "Inactive", "FStat Err", "Req Gal Amt", "Negative",
    "Req Cond", "Not Pgmmed", "Override X", "No Override", "No Manual", "SysOpn Err", "Open Drawer",
    "No Link PLU", "No single", "Scale Fail", "Req Nonadd", "Zero Amt", "Req Addchk", "Req RA", "Req PO",
    "Req Valid", "Req Eatin", "Req Scl PLU", "Req Scale", "KPrn Fail", "Seq Error", "Req Tare", "Cash I Over",
    "Req Sub Key", "Check Auto", "Req Table Num", "Req Guest Num", "Not Discnt", "No Same Clk", "No Data",
    "No Check Num", "Comp Xmode", "Change Back", "Using", "Off Line", "Not Ready", "Now Real", "System Err",
    "Range Over", "E Mode", "Bad Flow", "Bad Value", "Duplicate", "Req signon", "Paper End", "Memory Full",
    "Bad Func", "Busy", "Not Zero", "No Drawer", "No Paper", "Req Waste", "Req PBal", "Req Check Num",
    "Remov Paper", "Cash Dec Req", "CRC Error", "Sign Off Req", "Motion Error", "Not Zero2", "Weight Over",
    "Wrong Passwd", "Age Restrict", "Clock Out Req", "Error",
};

// One file keeps both lists: every column of either.
const char *const errorMessagesUnion[] = {
    "Buff Full", "Req Amount", "No PLU", "Halo Over", "Inactive", "FStat Err", "Req Gal Amt", "Negative",
    "Req Cond", "Not Pgmmed", "Override X", "No Override", "No Manual", "SysOpn Err", "Open Drawer",
    "No Link PLU", "No single", "Scale Fail", "Req Nonadd", "Zero Amt", "Req Addchk", "Req RA", "Req PO",
    "Req Valid", "Req Eatin", "Req Scl PLU", "Req Scale", "KPrn Fail", "Seq Error", "Req Tare", "Cash I Over",
    "Req Sub Key", "Check Auto", "Req Table Num", "Req Guest Num", "Not Discnt", "No Same Clk", "No Data",
    "No Check Num", "Comp Xmode", "Change Back", "Using", "Off Line", "Not Ready", "Now Real", "System Err",
    "Range Over", "E Mode", "Bad Flow", "Bad Value", "Duplicate", "Req signon", "Paper End", "Memory Full",
    "Bad Func", "Busy", "Not Zero", "No Drawer", "No Paper", "Req Waste", "Req PBal", "Req Check Num",
    "Remov Paper", "Cash Dec Req", "CRC Error", "Sign Off Req", "Motion Error", "Weight Under", "Not Zero2",
    "Weight Over", "Wrong Passwd", "Age Restrict", "Clock Out Req", "Error",
};

// Has names in common with the cashier list but not its order: "NET SALE" is 30th here and first
// there. Some spellings differ too, "CHK IN D" here against "CHECK IN D" there, so neither a
// position nor a name can be carried from one list to the other unchecked.
const char *const financialMessages[] = {
    "Plus PLU Ttl", "Minus PLU Ttl", "Adjst Ttl", "NONTAX", "TAX1 SALES", "TAX2 SALES", "TAX3 SALES",
    "TAX4 SALES", "TAX1", "TAX2", "TAX3", "TAX4", "XMPT1 SALES", "XMPT2 SALES", "XMPT3 SALES", "XMPT4 SALES",
    "EATIN TTL", "TAKEOUT TTL", "DRTHRU TTL", "1 PERCENT", "2 PERCENT", "3 PERCENT", "4 PERCENT", "5 PERCENT",
    "6 PERCENT", "7 PERCENT", "8 PERCENT", "9 PERCENT", "10 PERCENT", "NET SALE", "CREDIT TAX1", "CREDIT TAX2",
    "CREDIT TAX3", "CREDIT TAX4", "FDS CREDIT", "RETURN", "ERROR CORR", "PREVIOUS VD", "VOID MODE", "CANCEL",
    "GROSS SALES", "CASH SALES", "CHECK SALES", "RA", "PO", "HASH TOTAL", "AUDACTION", "NOSALE", "NON ADD NUM",
    "CASH IN D", "CSH DEC AMT", "CSH OVER SHORT", "CHK IN D", "CHK DEC AMT", "CHK OVER SHORT", "FD S IN D",
    "FS DEC AMT", "FS OVER SHORT", "CHG1 SALES", "CHG2 SALES", "CHG3 SALES", "CHG4 SALES", "CHG5 SALES",
    "CHG6 SALES", "CHG7 SALES", "CHG8 SALES", "FOREIGN1", "FOREIGN2", "DRWR TTL", "PROMO", "WASTE", "TRAIN TTL",
    "BAL FORWARD", "GUESTS", "PBAL", "CHECKS PAID", "SERVICE", "CHARGE TIP", "AVG DOL ITEM", "AVG DOL CUST",
    "AVG ITM CUST", "LABOR COST", "GROSS GT", "NET GT", "NEG GT",
};

// Not a subset of the financial list, since "CHECK IN D" and "FDS IN D" are spelled this way only
// here. The averages, the labor cost and the grand totals at the end of the financial list have no
// column here.
const char *const cashierMessages[] = {
    "NET SALE", "NONTAX", "TAX1 SALES", "TAX2 SALES", "TAX3 SALES", "TAX4 SALES", "TAX1", "TAX2", "TAX3",
    "TAX4", "XMPT1 SALES", "XMPT2 SALES", "XMPT3 SALES", "XMPT4 SALES", "CREDIT TAX1", "CREDIT TAX2",
    "CREDIT TAX3", "CREDIT TAX4", "EATIN TTL", "TAKEOUT TTL", "DRTHRU TTL", "1 PERCENT", "2 PERCENT",
    "3 PERCENT", "4 PERCENT", "5 PERCENT", "6 PERCENT", "7 PERCENT", "8 PERCENT", "9 PERCENT", "10 PERCENT",
    "GROSS SALES", "CASH SALES", "CHECK SALES", "CASH IN D", "CHECK IN D", "FDS IN D", "CHG1 SALES",
    "CHG2 SALES", "CHG3 SALES", "CHG4 SALES", "CHG5 SALES", "CHG6 SALES", "CHG7 SALES", "CHG8 SALES",
    "FOREIGN1", "FOREIGN2", "DRWR TTL", "RETURN", "ERROR CORR", "PREVIOUS VD", "VOID MODE", "CANCEL", "RA",
    "PO", "AUDACTION", "HASH TOTAL", "NON ADD NUM", "NOSALE", "PROMO", "WASTE", "TRAIN TTL", "BAL FORWARD",
    "GUESTS", "PBAL", "CHECKS PAID", "SERVICE", "CHARGE TIP",
};

// Copies the literals into strings in the order given, which the returned column lists keep.
std::vector<std::string> listed(std::span<const char *const> Names)
{
    return {Names.begin(), Names.end()};
}

// Numbers run from 1 to Count, both included, so a Count of 0 gives an empty list. Digits goes to
// NumberedColumn unchanged; the logo lines pass 0 and the labor groups 2.
std::vector<std::string> numbered(const std::string &Prefix, int Count, int Digits)
{
    std::vector<std::string> names;
    for (int n = 1; n <= Count; ++n)
        names.push_back(NumberedColumn(Prefix, n, Digits));
    return names;
}

// Len is the width of the message text a column can hold, not of the column's name: "Change on
// Receipt" has 17 characters but heads a column of width 12. The definition is returned by value,
// so it does not depend on the temporary builder.
db::TableDef textTable(const std::vector<std::string> &Columns, int Len)
{
    std::vector<TColDef> cols;
    for (const std::string &name : Columns)
        cols.push_back({name, db::ftString, Len});
    return TTableDefBuilder().Columns(cols).Def();
}

} // namespace

const std::vector<std::string> &RegisterMessageColumns()
{
    static const std::vector<std::string> names = listed(registerMessages);
    return names;
}

const std::vector<std::string> &ErrorMessageColumns()
{
    static const std::vector<std::string> names = listed(errorMessages);
    return names;
}

// Has 73 names against the 71 of ErrorMessageColumns. Both lists describe columns of the one table
// ErrMsgsTable defines, so a caller picks the list and not the table.
const std::vector<std::string> &ErrorMessage237Columns()
{
    static const std::vector<std::string> names = listed(errorMessages237);
    return names;
}

const std::vector<std::string> &FinancialMessageColumns()
{
    static const std::vector<std::string> names = listed(financialMessages);
    return names;
}

const std::vector<std::string> &CashierMessageColumns()
{
    static const std::vector<std::string> names = listed(cashierMessages);
    return names;
}

// Six is the one count tested for; any other value of Lines, not just 8, gives the eight-line
// list.
const std::vector<std::string> &LogoColumns(int Lines)
{
    // Both lists are built on the first call, whichever is asked for, so references to either stay
    // valid together. The six names equal the first six of the eight, which lets both address the
    // same table.
    static const std::vector<std::string> six = numbered("Logo Msg ", 6, 0);
    static const std::vector<std::string> eight = numbered("Logo Msg ", 8, 0);
    return Lines == 6 ? six : eight;
}

const std::vector<std::string> &LaborGroupColumns()
{
    static const std::vector<std::string> names = numbered("Labor Group ", 30, 2);
    return names;
}

const db::TableDef &RegMsgsTable()
{
    static const db::TableDef def = textTable(RegisterMessageColumns(), 12);
    return def;
}

// Uses the union rather than either public list, so a table made from it has a column for any name
// those lists return. It has 74 columns, the 71 of the first list and three more. Past "Weight
// Under" the positions shift: "Weight Over" is 69th in both lists but 70th here, so columns have
// to be found by name.
const db::TableDef &ErrMsgsTable()
{
    static const db::TableDef def = textTable(listed(errorMessagesUnion), 12);
    return def;
}

const db::TableDef &FnclRptMsgsTable()
{
    static const db::TableDef def = textTable(FinancialMessageColumns(), 12);
    return def;
}

const db::TableDef &CshrMsgsTable()
{
    static const db::TableDef def = textTable(CashierMessageColumns(), 12);
    return def;
}

const db::TableDef &LogoMsgTable()
{
    static const db::TableDef def = textTable(LogoColumns(8), 24);
    return def;
}

const db::TableDef &LaborGroupTable()
{
    // One row holds all 30 group names side by side, one column for each group.
    static const db::TableDef def = textTable(LaborGroupColumns(), 12);
    return def;
}

} // namespace sam6500
