/*
 * Defines the SAM600 report classes, the rows that describe them to the class list, and the few
 * conversions that differ from the SAM650. SAM600_REPORTS pairs each class with its base and its
 * TRptInfo row, and is expanded once to implement the classes and once to fill the list, so both
 * keep the same order. When a block is read, BufToRec lets the base fill the row from the layout,
 * then the financial and mix-and-match reports add descriptions looked up through PrgText in the
 * program that FamilyPrg names.
 */
#include "framework/record_layout.h"
#include "models/sam600/reports/reports.h"
#include "models/sam650/reports/records.h"
#include "models/sam650/reports/tables.h"
#include "platform/core/currency.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "framework/table_def.h"

using namespace sam650;

namespace {

using C = TRecordCodec;
// Both amounts of the mix-and-match record have two decimals and are cut there, not rounded.
constexpr auto T = TRecordScale::Truncate;

// Twelve bytes per definition, both values signed. The count has two decimals as well, so a raw
// 250 stands for 2.50, which is why its column is a float.
const TRecordField mixMatchRecord[] = {{0, 4, C::BinLESigned, "Count", 2, T}, {4, 8, C::TwoHalfSigned, "Total", 2, T}};
// Each entry takes 53 bytes: the text, then a three-byte status.
const TRecordField ejRecord[] = {{0, 50, C::Text, "Description"}, {50, 3, C::BinLE, "Status"}};

const db::TableDef &mixMatchTable()
{
    // The key pairs the poll with the definition's number, so the same definition can be stored
    // once for each poll.
    static const db::TableDef def = TTableDefBuilder()
                                        .Columns({{"Poll Id", db::ftInteger},
                                                  {"Index", db::ftInteger},
                                                  {"Description", db::ftString, 12},
                                                  {"Count", db::ftFloat},
                                                  {"Total", db::ftCurrency}})
                                        .Primary("Poll Id;Index")
                                        .Def();
    return def;
}

const db::TableDef &ejTable()
{
    // "Description" is as wide as the record's 50-byte text, so a full journal line fits.
    static const db::TableDef def = TTableDefBuilder()
                                        .Columns({{"Poll Id", db::ftInteger},
                                                  {"EJ ID", db::ftInteger},
                                                  {"Description", db::ftString, 50},
                                                  {"Status", db::ftFloat}})
                                        .Primary("Poll Id;EJ ID")
                                        .Def();
    return def;
}

// The rows name the table functions without calling them, so a definition is built when it is
// first asked for. Reports that differ only by firmware share code, name, print form and table,
// and differ in the layout.
const TRptInfo fncl{0, "Financial", "TQrEcrRptSam600Financial", FinancialRptTable, kFnclRptRecord, "Index", 1};
const TRptInfo timeRpt{1, "Time", "TQrEcrRptSam600Time", TimeRptTable, kCountTotalRptRecord, "Index", 1};
const TRptInfo plu{2, "PLU", "TQrEcrRptSam600PLU", PluRptTable, kPluRptRecord, "Index", 1};
const TRptInfo plu024{2, "PLU", "TQrEcrRptSam600PLU", PluRptTable, kPlu024RptRecord, "Index", 1};
// Shares code 2 with the plain PLU report, so the code alone doesn't tell the two apart; name,
// form and table do.
const TRptInfo pluByGroup{2, "PLU By Group", "TQrEcrRptSam650PLUByGroup", PluByGroupRptTable, kPlu024RptRecord,
                          "Index", 1};
// Serves both tEcrRptSam600Clrk and tEcrRptSam600Clrk023; what sets those two apart comes from
// their SAM650 bases.
const TRptInfo clrk{3, "Clerk", "TQrEcrRptSam600Clerk", ClerkRptTable, kCountTotalRptRecord};
const TRptInfo grp{4, "Group", "TQrEcrRptSam600Group", GroupRptTable, kGroupRptRecord, "Index", 1};
// Names no record layout, and neither does clrkTm, so their fields can't be looked up in these
// rows.
const TRptInfo grp023{4, "Group", "TQrEcrRptSam600Group", GroupRptTable};
const TRptInfo day{5, "Daily", "TQrEcrRptSam600Daily", DailyRptTable, kCountTotalRptRecord, "Index", 1};
const TRptInfo stk{6, "Stock", "TQrEcrRptSam600Stock", StockRptTable, kStockRptRecord, "Index", 1};
const TRptInfo stk024{6, "Stock", "TQrEcrRptSam600Stock", StockRptTable, kStock024RptRecord, "Index", 1};
const TRptInfo clrkTm{7, "Clerk Time", "TQrEcrRptSam600ClerkTime", ClerkTimeRptTable};
const TRptInfo opnTbl{8, "Open Table", "TQrEcrRptSam600OpenTable", OpenTableRptTable, kOpenTableRptRecord,
                      "Index", 1};
const TRptInfo opnTbl023{8, "Open Table", "TQrEcrRptSam600OpenTable", OpenTableRptTable, kOpenTable023RptRecord,
                         "Index", 1};
const TRptInfo mixMatch{9, "Mix & Match", "TQrEcrRptSam600MixMatch", mixMatchTable, mixMatchRecord, "Index", 1};
const TRptInfo ej{10, "Electronic Journal", "TQrEcrRptSam1000EJ", ejTable, ejRecord, "EJ ID", 1};

// The financial line described "GRANDTTL" whatever the descriptors say.
constexpr int kGrandLine = 84;
constexpr int kLastCountInCents = 3;
constexpr int kClockEntries = 80;

// Goes through the currency type with two decimals: 1234 becomes 12.34.
double fromCents(std::int64_t Cents)
{
    return plat::Currency::FromUnits(Cents, 2).ToDouble();
}

} // namespace

// class, base, row: in the order the family registers them
#define SAM600_REPORTS(X)                                                                          \
    X(tEcrRptSam600Clrk, tEcrRptSam650Clrk, clrk)                                                  \
    X(tEcrRptSam600Clrk023, tEcrRptSam650Clrk023, clrk)                                            \
    X(tEcrRptSam600ClrkTm, tEcrRptSam650ClrkTm, clrkTm)                                            \
    X(tEcrRptSam600Day, tEcrRptSam650Day, day)                                                     \
    X(tEcrRptSam600EJ, tEcrRptSam600, ej)                                                          \
    X(tEcrRptSam600Fncl, tEcrRptSam650Fncl, fncl)                                                  \
    X(tEcrRptSam600MixMatch, tEcrRptSam600, mixMatch)                                              \
    X(tEcrRptSam600Grp, tEcrRptSam650Grp, grp)                                                     \
    X(tEcrRptSam600Grp023, tEcrRptSam650Grp023, grp023)                                            \
    X(tEcrRptSam600OpnTbl, tEcrRptSam650OpnTbl, opnTbl)                                            \
    X(tEcrRptSam600OpnTbl023, tEcrRptSam650OpnTbl023, opnTbl023)                                   \
    X(tEcrRptSam600Plu, tEcrRptSam650Plu, plu)                                                     \
    X(tEcrRptSam600Plu024, tEcrRptSam650Plu024, plu024)                                            \
    X(tEcrRptSam600PluByGroup, tEcrRptSam650PluByGroup024, pluByGroup)                             \
    X(tEcrRptSam600Stk, tEcrRptSam650Stk, stk)                                                     \
    X(tEcrRptSam600Stk024, tEcrRptSam650Stk024, stk024)                                            \
    X(tEcrRptSam600Time, tEcrRptSam650Time, timeRpt)

// The abstract base stays out of SAM600_REPORTS and so gets no row in the list. A new report needs
// its line in the macro, its class in reports.h and, if it is a twin, a SAM600_TWIN_COMMON line
// below.
IMPLEMENT_ABSTRACT_OBJ_CLASS(tEcrRptSam600, tEcrRptSam650)
SAM600_REPORTS(IMPLEMENT_LISTED_CLASS)

namespace {
const TRptClassRow reportRows[] = {SAM600_REPORTS(LISTED_CLASS_ROW)};
} // namespace

// A view of the array above, which has static storage and so lives as long as the program. The
// extern declaration in reports.h makes the name visible outside this file.
const std::span<const TRptClassRow> kSam600Reports = reportRows;

// Inherited by the journal and mix-and-match reports, which therefore need no SAM600_TWIN_COMMON
// line.
std::string tEcrRptSam600::GetOptFrmClass() { return "TfmEcrRptOptSam600"; }
std::string tEcrRptSam600::FamilyPrg(const std::string &Kind) const { return "tEcrPrgSam600" + Kind; }

// Every twin answers the family's option form and names the SAM600 programs.
#define SAM600_TWIN_COMMON(Name)                                                                   \
    std::string Name::GetOptFrmClass() { return "TfmEcrRptOptSam600"; }                            \
    std::string Name::FamilyPrg(const std::string &Kind) const { return "tEcrPrgSam600" + Kind; }
// The twins derive from SAM650 classes and not from tEcrRptSam600, so they can't inherit these two
// answers. The class macro in reports.h declares both for every twin, so each twin needs its line
// here to link.
SAM600_TWIN_COMMON(tEcrRptSam600Clrk)
SAM600_TWIN_COMMON(tEcrRptSam600Clrk023)
SAM600_TWIN_COMMON(tEcrRptSam600ClrkTm)
SAM600_TWIN_COMMON(tEcrRptSam600Day)
SAM600_TWIN_COMMON(tEcrRptSam600Fncl)
SAM600_TWIN_COMMON(tEcrRptSam600Grp)
SAM600_TWIN_COMMON(tEcrRptSam600Grp023)
SAM600_TWIN_COMMON(tEcrRptSam600OpnTbl)
SAM600_TWIN_COMMON(tEcrRptSam600OpnTbl023)
SAM600_TWIN_COMMON(tEcrRptSam600Plu)
SAM600_TWIN_COMMON(tEcrRptSam600Plu024)
SAM600_TWIN_COMMON(tEcrRptSam600PluByGroup)
SAM600_TWIN_COMMON(tEcrRptSam600Stk)
SAM600_TWIN_COMMON(tEcrRptSam600Stk024)
SAM600_TWIN_COMMON(tEcrRptSam600Time)

void tEcrRptSam600Fncl::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    // Names tEcrRptSam650 and not the direct base, so anything tEcrRptSam650Fncl adds to the
    // conversion is passed over.
    tEcrRptSam650::BufToRec(Table, Buf, Pos, Index);
    // RecordIndex counts from 0, while descriptors and the line constants count from 1.
    const std::int32_t line = RecordIndex(Index) + 1;
    // Read from the buffer again because the unit depends on the line, which a fixed layout can't
    // express. This relies on the base call leaving Pos at the start of the record.
    const std::int64_t count = LeNumFromBuf(Buf, Pos, 4, true);
    Table.FieldByName("Count").SetAsFloat(line <= kLastCountInCents ? fromCents(count) : double(count));
    Table.FieldByName("Description")
        .SetAsString(line == kGrandLine ? "GRANDTTL" : PrgText(FamilyPrg("FnclDesc"), "", line, "Descriptor"));
    Table.FieldByName("Type").SetAsInteger(2);
}

int tEcrRptSam600ClrkTm::ClockEntries() { return kClockEntries; }

void tEcrRptSam600MixMatch::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    // Has to run first: the look-up below reads "Index" from the row, which must be filled by
    // then.
    tEcrRptSam600::BufToRec(Table, Buf, Pos, Index);
    // The definition's number is also its row in "tEcrPrgSam600MixMatch", so the name is the one
    // held in that program and not something the register sends with the report.
    Table.FieldByName("Description")
        .SetAsString(PrgText(FamilyPrg("MixMatch"), "", Table.FieldByName("Index").AsInteger(), "Description"));
}
