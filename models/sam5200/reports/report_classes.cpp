/*
 * Builds a constant description for each report and ties it to its class through one macro list.
 * report() fills in the sizes and names, and small wrappers switch on the row rules, each taking a
 * description by value and returning the changed copy so that they nest in one initializer. The
 * list is expanded twice, to implement the classes and to make the rows behind kSam5200Reports.
 * tEcrRptSam5200 reads a description back through Sam5200Info and lets it steer size checks,
 * numbering, storing and printing.
 */
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "models/sam5200/reports/rpt_sam5200.h"
#include "models/sam5200/reports/tables.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using namespace sam5200;

// The family's report class list: code, name, print form and table, then
// record size, records a block, bytes that are not records, the first
// record's place, the record and how blocks become rows.
namespace {

// Table is the function itself, not its result, so no table definition is built while these
// constants are set up. A full block is RecSize x RecsInBlk + AdnlBytes bytes: 12 x 86 + 5 = 1037
// for the financial report.
TSam5200RptInfo report(std::uint8_t Code, const char *Name, const char *Form, const db::TableDef &(*Table)(),
                       std::int16_t RecSize, std::int16_t RecsInBlk, std::int16_t AdnlBytes, std::int16_t RecOffset,
                       TRptRecord Record = {}, const char *NumberColumn = nullptr)
{
    TSam5200RptInfo info;
    info.Code = Code;
    info.RptName = Name;
    info.ReportForm = Form;
    info.Table = Table;
    info.RecSize = RecSize;
    info.RecsInBlk = RecsInBlk;
    info.AdnlBytes = AdnlBytes;
    info.RecOffset = RecOffset;
    info.Record = Record;
    info.NumberColumn = NumberColumn;
    info.NumberFrom = 1;
    return info;
}

// For lists that run over several blocks and are keyed by poll and number: starting from 1 in
// block 2 would repeat the keys of block 1. With 20 records a block, block 2 starts at 21.
TSam5200RptInfo numberedAcross(TSam5200RptInfo Info)
{
    Info.NumberAcrossBlocks = true;
    return Info;
}

// For blocks whose record bytes may leave a remainder, which RecsInThisBlock otherwise refuses.
TSam5200RptInfo wholeRecords(TSam5200RptInfo Info)
{
    Info.WholeRecordsOnly = true;
    return Info;
}

TSam5200RptInfo described(TSam5200RptInfo Info, const char *DescPrg)
{
    Info.DescPrg = DescPrg;
    return Info;
}

// PLU codes come from the register's records and may repeat, unlike a number counted by the
// reader, so a repeated key must not end the poll. GroupFromPrg needs a table with "Group Number"
// and a record that fills "PLU Code".
TSam5200RptInfo pluRows(TSam5200RptInfo Info, bool SkipCodeZero, const char *GroupFromPrg = nullptr)
{
    Info.SkipCodeZero = SkipCodeZero;
    Info.KeepFirstOfKey = true;
    Info.GroupFromPrg = GroupFromPrg;
    return Info;
}

// Numbered within the block, 1 to 86, so the keys stay unique only while a poll has one such
// block.
const TSam5200RptInfo financial = report(0, "Financial", "TQrEcrRptSam5200Financial", FinancialRptTable, 12, 86,
                                         5, 0, kFinancialRptRecord, "Number");
const TSam5200RptInfo timeRpt =
    report(1, "Time", "TQrEcrRptSam5200Time", TimeRptTable, 12, 25, 5, 0, kPeriodRptRecord, "TimePeriod");
const TSam5200RptInfo plu = pluRows(report(2, "PLU", "TQrEcrRptSam5200PLU", PluRptTable, 26, 30, 5, 0, kPluRptRecord), true);
const TSam5200RptInfo mplu =
    pluRows(report(2, "PLU", "TQrEcrRptSam5200PLU", MPluRptTable, 38, 50, 5, 0, kMPluRptRecord), true);
// Two programs take part: the PLU program gives the group number while rows are stored, the group
// program gives the form its group names.
const TSam5200RptInfo pluByGroup = described(pluRows(report(2, "PLU By Group", "TQrEcrRptSam5200PLUByGroup",
                                                            PluByGroupRptTable, 26, 30, 5, 0, kPluRptRecord),
                                                     true, "tEcrPrgSam5200PLU"),
                                             "tEcrPrgSam5200Group");
const TSam5200RptInfo mpluByGroup = described(pluRows(report(2, "PLU By Group", "TQrEcrRptSam5200PLUByGroup",
                                                             MPluByGroupRptTable, 38, 50, 5, 0, kMPluRptRecord),
                                                      true, "tEcrPrgSam5200MPLU"),
                                              "tEcrPrgSam5200MGroup");
// No record is given, because the clerk class overrides BufToRec: 71 records are the descriptor
// and 70 lines.
const TSam5200RptInfo clerk =
    described(report(3, "Clerk", "TQrEcrRptSam5200Clerk", ClerkRptTable, 12, 71, 5, 0), "tEcrPrgSam5200LogoClerk");
// The descriptor takes 18 characters while records are counted by 12, so 71 x 12 + 6 = 858 bytes
// divide into 71 records with 6 left over.
const TSam5200RptInfo mclerk = described(
    wholeRecords(report(3, "Clerk", "TQrEcrRptSam5200Clerk", MClerkRptTable, 12, 71, 5, 0)), "tEcrPrgSam5200MLogoClerk");
const TSam5200RptInfo group = described(
    numberedAcross(
        report(4, "Group", "TQrEcrRptSam5200Group", GroupRptTable, 24, 20, 17, 0, kGroupRptRecord, "Group Num")),
    "tEcrPrgSam5200Group");
const TSam5200RptInfo mgroup = described(wholeRecords(numberedAcross(report(
                                             4, "Group", "TQrEcrRptSam5200Group", MGroupRptTable, 30, 50, 17, 0,
                                             kMGroupRptRecord, "Group Num"))),
                                         "tEcrPrgSam5200MGroup");
const TSam5200RptInfo day =
    report(5, "Day", "TQrEcrRptSam5200Day", DayRptTable, 12, 32, 5, 0, kPeriodRptRecord, "DayNumber");
// Code 0 is kept here: the first such record of a poll is stored, and a later one counts as a
// repeated key.
const TSam5200RptInfo pluStock = pluRows(
    report(6, "PLU Stock", "TQrEcrRptSam5200PLUStock", PluStockRptTable, 18, 30, 5, 2, kPluStockRptRecord), false);
const TSam5200RptInfo mpluStock = pluRows(
    report(6, "PLU Stock", "TQrEcrRptSam5200PLUStock", MPluStockRptTable, 30, 30, 5, 2, kMPluStockRptRecord), false);
const TSam5200RptInfo openTable = numberedAcross(report(8, "Open Table", "TQrEcrRptSam5200OpenTable",
                                                        OpenTableRptTable, 21, 50, 13, 2, kOpenTableRptRecord, "IndexNo"));
const TSam5200RptInfo mopenTable = numberedAcross(report(8, "Open Table", "TQrEcrRptSam5200OpenTable",
                                                         MOpenTableRptTable, 27, 20, 5, 2, kMOpenTableRptRecord, "IndexNo"));

} // namespace

// class, base, row; in the order the classes register for streaming.
#define SAM5200_REPORTS(X)                                                                         \
    X(tEcrRptSam5200Clerk, tEcrRptSam5200, clerk)                                                  \
    X(tEcrRptSam5200MClerk, tEcrRptSam5200Clerk, mclerk)                                           \
    X(tEcrRptSam5200Day, tEcrRptSam5200, day)                                                      \
    X(tEcrRptSam5200Financial, tEcrRptSam5200, financial)                                          \
    X(tEcrRptSam5200Group, tEcrRptSam5200, group)                                                  \
    X(tEcrRptSam5200MGroup, tEcrRptSam5200Group, mgroup)                                           \
    X(tEcrRptSam5200OpenTable, tEcrRptSam5200, openTable)                                          \
    X(tEcrRptSam5200MOpenTable, tEcrRptSam5200OpenTable, mopenTable)                               \
    X(tEcrRptSam5200PLU, tEcrRptSam5200, plu)                                                      \
    X(tEcrRptSam5200MPLU, tEcrRptSam5200PLU, mplu)                                                 \
    X(tEcrRptSam5200PLUByGroup, tEcrRptSam5200PLU, pluByGroup)                                     \
    X(tEcrRptSam5200MPLUByGroup, tEcrRptSam5200MPLU, mpluByGroup)                                  \
    X(tEcrRptSam5200PLUStock, tEcrRptSam5200, pluStock)                                            \
    X(tEcrRptSam5200MPLUStock, tEcrRptSam5200PLUStock, mpluStock)                                  \
    X(tEcrRptSam5200Time, tEcrRptSam5200, timeRpt)

// In the list a base stands above the classes derived from it.
SAM5200_REPORTS(IMPLEMENT_LISTED_CLASS)

namespace {
const TRptClassRow reportRows[] = {SAM5200_REPORTS(LISTED_CLASS_ROW)};
} // namespace

// A view of the static array, not a copy. The extern declaration in the header gives this const
// object external linkage.
const std::span<const TRptClassRow> kSam5200Reports = reportRows;
