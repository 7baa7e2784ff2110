#include "framework/table_def.h"
#include "models/sam5200/reports/rpt_sam5200.h"

// The family's report class list: code, name, print form, then record size,
// records a block, bytes that are not records and the first record's place.
namespace {

// Until the report decoders come, a poll's blocks are kept as rows of their poll.
const db::TableDef &pollRows()
{
    static const db::TableDef def = TTableDefBuilder().Columns({{"Poll Id", db::ftInteger}}).Def();
    return def;
}

TSam5200RptInfo report(std::uint8_t Code, const char *Name, const char *Form, std::int16_t RecSize,
                       std::int16_t RecsInBlk, std::int16_t AdnlBytes, std::int16_t RecOffset)
{
    TSam5200RptInfo info;
    info.Code = Code;
    info.RptName = Name;
    info.ReportForm = Form;
    info.Table = pollRows;
    info.RecSize = RecSize;
    info.RecsInBlk = RecsInBlk;
    info.AdnlBytes = AdnlBytes;
    info.RecOffset = RecOffset;
    return info;
}

const TSam5200RptInfo financial = report(0, "Financial", "TQrEcrRptSam5200Financial", 12, 86, 5, 0);
const TSam5200RptInfo timeRpt = report(1, "Time", "TQrEcrRptSam5200Time", 12, 25, 5, 0);
const TSam5200RptInfo plu = report(2, "PLU", "TQrEcrRptSam5200PLU", 26, 30, 5, 0);
const TSam5200RptInfo mplu = report(2, "PLU", "TQrEcrRptSam5200PLU", 38, 50, 5, 0);
const TSam5200RptInfo pluByGroup = report(2, "PLU By Group", "TQrEcrRptSam5200PLUByGroup", 26, 30, 5, 0);
const TSam5200RptInfo mpluByGroup = report(2, "PLU By Group", "TQrEcrRptSam5200PLUByGroup", 38, 50, 5, 0);
const TSam5200RptInfo clerk = report(3, "Clerk", "TQrEcrRptSam5200Clerk", 12, 71, 5, 0);
const TSam5200RptInfo mclerk = report(3, "Clerk", "TQrEcrRptSam5200Clerk", 12, 71, 5, 0);
const TSam5200RptInfo group = report(4, "Group", "TQrEcrRptSam5200Group", 24, 20, 17, 0);
const TSam5200RptInfo mgroup = report(4, "Group", "TQrEcrRptSam5200Group", 30, 50, 17, 0);
const TSam5200RptInfo day = report(5, "Day", "TQrEcrRptSam5200Day", 12, 32, 5, 0);
const TSam5200RptInfo pluStock = report(6, "PLU Stock", "TQrEcrRptSam5200PLUStock", 18, 30, 5, 2);
const TSam5200RptInfo mpluStock = report(6, "PLU Stock", "TQrEcrRptSam5200PLUStock", 30, 30, 5, 2);
const TSam5200RptInfo openTable = report(8, "Open Table", "TQrEcrRptSam5200OpenTable", 21, 50, 13, 2);
const TSam5200RptInfo mopenTable = report(8, "Open Table", "TQrEcrRptSam5200OpenTable", 27, 20, 5, 2);

} // namespace

// class, base, row
#define SAM5200_REPORTS(X)                                                                         \
    X(tEcrRptSam5200Financial, tEcrRptSam5200, financial)                                          \
    X(tEcrRptSam5200Time, tEcrRptSam5200, timeRpt)                                                 \
    X(tEcrRptSam5200PLU, tEcrRptSam5200, plu)                                                      \
    X(tEcrRptSam5200MPLU, tEcrRptSam5200PLU, mplu)                                                 \
    X(tEcrRptSam5200PLUByGroup, tEcrRptSam5200PLU, pluByGroup)                                     \
    X(tEcrRptSam5200MPLUByGroup, tEcrRptSam5200MPLU, mpluByGroup)                                  \
    X(tEcrRptSam5200Clerk, tEcrRptSam5200, clerk)                                                  \
    X(tEcrRptSam5200MClerk, tEcrRptSam5200Clerk, mclerk)                                           \
    X(tEcrRptSam5200Group, tEcrRptSam5200, group)                                                  \
    X(tEcrRptSam5200MGroup, tEcrRptSam5200Group, mgroup)                                           \
    X(tEcrRptSam5200Day, tEcrRptSam5200, day)                                                      \
    X(tEcrRptSam5200PLUStock, tEcrRptSam5200, pluStock)                                            \
    X(tEcrRptSam5200MPLUStock, tEcrRptSam5200PLUStock, mpluStock)                                  \
    X(tEcrRptSam5200OpenTable, tEcrRptSam5200, openTable)                                          \
    X(tEcrRptSam5200MOpenTable, tEcrRptSam5200OpenTable, mopenTable)

SAM5200_REPORTS(IMPLEMENT_LISTED_CLASS)

namespace {
const TRptClassRow reportRows[] = {SAM5200_REPORTS(LISTED_CLASS_ROW)};
} // namespace

const std::span<const TRptClassRow> kSam5200Reports = reportRows;
