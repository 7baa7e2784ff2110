/*
 * Defines the tables that hold polled report rows. Small builders take what differs between the
 * plain and M variants, such as the descriptor width and the type of the PLU code, and a macro
 * wraps each result in a function that builds it once. The readers look fields up by column name,
 * so a name changed here has to change there too. The primary keys decide which records count as
 * repeated when rows are posted.
 */
#include "models/sam5200/reports/tables.h"

#include <string>
#include <vector>

#include "framework/table_def.h"

namespace sam5200 {

using namespace db;

const char *const kClerkLineStems[70] = {
    "NetSale",   "NonTax",    "Tax1Sales",  "Tax2Sales", "Tax3Sales",  "Tax4Sales",  "Tax1",       "Tax2",
    "Tax3",      "Tax4",      "Tax1Exmpt",  "Tax2Exmpt", "Tax3Exmpt",  "Tax4Exmpt",  "EatIn",      "TakeOut",
    "DriveThru", "Percent1",  "Percent2",   "Percent3",  "Percent4",   "Percent5",   "CreditTax1", "CreditTax2",
    "CreditTax3", "CreditTax4", "FDSCredit", "Return",   "ErrorCorr",  "PreviousVD", "ModeVoid",   "Cancel",
    "GrossSale", "CheckSale", "CashSale",   "RA1",       "RA2",        "RA3",        "PO1",        "PO2",
    "PO3",       "Hash",      "CashInD",    "CheckInD",  "FDSInD",     "Chg1Sale",   "Chg2Sale",   "Chg3Sale",
    "Chg4Sale",  "Chg5Sale",  "Chg6Sale",   "Chg7Sale",  "Chg8Sale",   "Conv1",      "Conv2",      "Conv3",
    "Conv4",     "DrwrTTL",   "Promo",      "Waste",     "Tip",        "TrainTTL",   "BalForward", "Guests",
    "PBal",      "ChecksPaid", "Service",   "NoSale",    "MixMatch",   "PaymentTTL"};

namespace {

const TColDef pollId{"Poll Id", ftInteger};
// A float, because some counts are kept in hundredths.
const TColDef count{"Count", ftFloat};
const TColDef amount{"Amount", ftCurrency};

TableDef define(std::initializer_list<TColDef> Columns, const char *Key)
{
    return TTableDefBuilder().Columns(Columns).Primary(Key).Def();
}

// One row holds a whole clerk: 3 leading columns and 70 x 2 line columns, 143 in all. Width is the
// descriptor's length, 12 or 18.
TableDef clerkDef(int Width)
{
    std::vector<TColDef> columns = {pollId, {"Clerk Number", ftInteger}, {"Clerk Descriptor", ftString, Width}};
    for (const char *stem : kClerkLineStems) {
        columns.push_back({std::string(stem) + " Cnt", ftFloat});
        columns.push_back({std::string(stem) + " Amt", ftCurrency});
    }
    return TTableDefBuilder().Columns(columns).Primary("Poll Id;Clerk Number").Def();
}

TableDef groupDef(int Width)
{
    return define({pollId, {"Group Num", ftInteger}, {"Descriptor", ftString, Width}, count, amount},
                  "Poll Id;Group Num");
}

TableDef openTableDef(int Width)
{
    return define({pollId,
                   {"IndexNo", ftInteger},
                   {"CheckNo", ftFloat},
                   {"ClerkNo", ftInteger},
                   {"Descriptor", ftString, Width},
                   amount},
                  "Poll Id;IndexNo");
}

TableDef pluDef(bool M, bool ByGroup)
{
    // M codes have up to 15 digits, far beyond a 32-bit integer; a double holds whole numbers of
    // that length exactly.
    const TColDef code{"PLU Code", M ? ftFloat : ftInteger};
    const TColDef descriptor{"Descriptor", ftString, M ? 18 : 12};
    // The group stands before the code in the key, so the index runs group by group.
    if (ByGroup)
        return define({pollId, {"Group Number", ftInteger}, code, descriptor, count, amount},
                      "Poll Id;Group Number;PLU Code");
    return define({pollId, code, descriptor, count, amount}, "Poll Id;PLU Code");
}

TableDef pluStockDef(bool M)
{
    return define({pollId, {"PLU Code", M ? ftFloat : ftInteger}, {"Descriptor", ftString, M ? 18 : 12}, count},
                  "Poll Id;PLU Code");
}

// The joined key is a temporary string that lives until the return expression is done, so define
// can use its pointer but must not keep it.
TableDef periodDef(const char *Column)
{
    return define({pollId, {Column, ftInteger}, count, amount}, (std::string("Poll Id;") + Column).c_str());
}

} // namespace

// The local static is built on the first call and lives until the program ends, so the returned
// reference stays valid and the report list can hold the function's address.
#define SAM5200_RPT_TABLE(Name, Expr)                                                              \
    const TableDef &Name()                                                                         \
    {                                                                                              \
        static const TableDef def = Expr;                                                          \
        return def;                                                                                \
    }

// The commas of the column list do not split the macro's arguments, because they stand inside the
// parentheses of define.
SAM5200_RPT_TABLE(FinancialRptTable,
                  define({pollId, {"Number", ftInteger}, {"Descriptor", ftString, 12}, count, amount},
                         "Poll Id;Number"))
SAM5200_RPT_TABLE(ClerkRptTable, clerkDef(12))
SAM5200_RPT_TABLE(MClerkRptTable, clerkDef(18))
SAM5200_RPT_TABLE(GroupRptTable, groupDef(12))
SAM5200_RPT_TABLE(MGroupRptTable, groupDef(18))
SAM5200_RPT_TABLE(OpenTableRptTable, openTableDef(12))
SAM5200_RPT_TABLE(MOpenTableRptTable, openTableDef(18))
SAM5200_RPT_TABLE(PluRptTable, pluDef(false, false))
SAM5200_RPT_TABLE(MPluRptTable, pluDef(true, false))
SAM5200_RPT_TABLE(PluByGroupRptTable, pluDef(false, true))
SAM5200_RPT_TABLE(MPluByGroupRptTable, pluDef(true, true))
SAM5200_RPT_TABLE(PluStockRptTable, pluStockDef(false))
SAM5200_RPT_TABLE(MPluStockRptTable, pluStockDef(true))
SAM5200_RPT_TABLE(DayRptTable, periodDef("DayNumber"))
SAM5200_RPT_TABLE(TimeRptTable, periodDef("TimePeriod"))

#undef SAM5200_RPT_TABLE

} // namespace sam5200
