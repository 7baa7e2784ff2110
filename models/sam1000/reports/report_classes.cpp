#include "models/sam1000/reports/reports.h"
#include "models/sam1000/reports/tables.h"

using namespace sam1000;

// The family's report list: code, name, print form and table, then the
// options form and the consolidation lists.
namespace {

constexpr const char *kAllAreas = "TfmEcrRptOptSam1000";
constexpr const char *kOneArea = "TfmEcrRptOptSam1000OneArea";
constexpr const char *kX2Z2 = "TfmEcrRptOptSam1000X2Z2";
constexpr const char *kTwoAreas = "TfmEcrRptOptSam1000TwoAreas";

TSam1000RptInfo report(std::uint8_t Code, const char *Name, const char *Form, const db::TableDef &(*Table)(),
                       const char *OptForm = kAllAreas)
{
    TSam1000RptInfo info;
    info.Code = Code;
    info.RptName = Name;
    info.ReportForm = Form;
    info.Table = Table;
    info.OptForm = OptForm;
    return info;
}

const char *const totalizerGroup[] = {"Totalizer Number", "Descriptor", "Totalizer Type"};
const char *const totalizerFields[] = {"Totalizer Number", "Descriptor", "Count", "Total", "Totalizer Type"};
const char *const totalizerSums[] = {"Count", "Total"};

TSam1000RptInfo withoutHeader(TSam1000RptInfo Info)
{
    Info.NoHeader = true;
    return Info;
}

TSam1000RptInfo withPollRow(TSam1000RptInfo Info)
{
    Info.PollRow = true;
    return Info;
}

TSam1000RptInfo consolidatedByTotalizer(TSam1000RptInfo Info)
{
    Info.GroupList = totalizerGroup;
    Info.FieldsList = totalizerFields;
    Info.SumList = totalizerSums;
    return Info;
}

TSam1000RptInfo checkTrack(std::uint8_t Code, const char *Name)
{
    return withoutHeader(report(Code, Name, "TQrEcrRptSam1000CheckTrack1", CheckTrackRptTable, kOneArea));
}

TSam1000RptInfo dayShift(std::uint8_t Code, const char *Name)
{
    return consolidatedByTotalizer(report(Code, Name, "TQrEcrRptSam1000DayShft", DayShiftRptTable, kOneArea));
}

TSam1000RptInfo timePeriod(std::uint8_t Code, const char *Name)
{
    return report(Code, Name, "TQrEcrRptSam1000Tp", TimePeriodRptTable);
}

const TSam1000RptInfo chkTrk1 = checkTrack(72, "Check Track 1");
const TSam1000RptInfo chkTrk2 = checkTrack(73, "Check Track 2");
const TSam1000RptInfo chkTrk3 = checkTrack(74, "Check Track 3");
const TSam1000RptInfo chkTrk4 = checkTrack(75, "Check Track 4");
const TSam1000RptInfo custom = withPollRow(report(213, "Custom", "TQrEcrRptSam1000Custom", CustomRptTable));
const TSam1000RptInfo daily = report(195, "Daily", "TQrEcrRptSam1000Daily", DailyRptTable, kX2Z2);
const TSam1000RptInfo dayShft1 = dayShift(207, "Day Shift 1");
const TSam1000RptInfo dayShft2 = dayShift(208, "Day Shift 2");
const TSam1000RptInfo dayShft3 = dayShift(209, "Day Shift 3");
const TSam1000RptInfo dayShft4 = dayShift(210, "Day Shift 4");
const TSam1000RptInfo tpDrvThru = timePeriod(199, "Time Period Drive Thru");
const TSam1000RptInfo tpTakeOut = timePeriod(198, "Time Period Take Out");
const TSam1000RptInfo tpEatIn = timePeriod(197, "Time Period Eat In");
const TSam1000RptInfo ej =
    withoutHeader(report(84, "Electronic Journal", "TQrEcrRptSam1000EJ", EJRptTable, kX2Z2));
const TSam1000RptInfo employee = report(192, "Employee", "TQrEcrRptSam1000Employee", EmployeeRptTable);
const TSam1000RptInfo financial =
    consolidatedByTotalizer(report(190, "Financial", "TQrEcrRptSam1000Fncl", FinancialRptTable));
const TSam1000RptInfo group = report(189, "Group", "TQrEcrRptSam1000Grp", GroupRptTable);
const TSam1000RptInfo groupTime = report(196, "Group By Time Period", "TQrEcrRptSam1000GrpTp", GroupTimeRptTable);
const TSam1000RptInfo grandTotal = report(240, "Grand Total", "TQrEcrRptSam1000Gt", GrandTotalRptTable);
const TSam1000RptInfo groupEmployee =
    report(216, "Group by Employee", "TQrEcrRptSam1000GrpEmp", GroupEmployeeRptTable);
const TSam1000RptInfo inventory =
    report(204, "Inventory  ( IRC Report )", "TQrEcrRptSam1000Invt", InventoryRptTable, kOneArea);
const TSam1000RptInfo notFoundPlu = report(217, "Not Found PLU", "TQrEcrRptSam1000NotFndPLU", NotFoundPluRptTable);
const TSam1000RptInfo plu = report(194, "PLU", "TQrEcrRptSam1000PLU", PluRptTable);
const TSam1000RptInfo pluByGroup = report(194, "PLU By Group", "TQrEcrRptSam1000PLUByGroup", PluByGroupRptTable);
const TSam1000RptInfo pluStock =
    withPollRow(report(211, "PLU Stock", "TQrEcrRptSam1000PluStk", PluStockRptTable, kOneArea));
const TSam1000RptInfo prodMix =
    report(205, "Product Mix Group", "TQrEcrRptSam1000PrdMixGrp", ProdMixRptTable, kTwoAreas);
const TSam1000RptInfo projection =
    report(215, "Product Projection", "TQrEcrRptSam1000PrdPrj", ProjectionRptTable, kOneArea);
const TSam1000RptInfo salesLabor = report(206, "Sales & Labor", "", SalesLaborRptTable, kTwoAreas);
const TSam1000RptInfo station = report(214, "Station Total", "TQrEcrRptSam1000Station", StationRptTable, kOneArea);
const TSam1000RptInfo timeKeeping =
    report(193, "Time Keeping  ( IRC Report )", "TQrEcrRptSam1000TmKpng", TimeKeepingRptTable);
const TSam1000RptInfo timePeriodAll = timePeriod(191, "Time Period");
const TSam1000RptInfo tpTrk1 = timePeriod(200, "Time Period Track 1");
const TSam1000RptInfo tpTrk2 = timePeriod(201, "Time Period Track 2");
const TSam1000RptInfo tpTrk3 = timePeriod(202, "Time Period Track 3");
const TSam1000RptInfo tpTrk4 = timePeriod(203, "Time Period Track 4");

} // namespace

// The two bases that no register polls by themselves are classes, not rows.
IMPLEMENT_OBJ_CLASS(tEcrRptSam1000CheckTrack, tEcrRptSam1000)
IMPLEMENT_OBJ_CLASS(tEcrRptSam1000DayShift, tEcrRptSam1000)

// class, base, row; in the order the classes register.
#define SAM1000_REPORTS(X)                                                                         \
    X(tEcrRptSam1000ChkTrk1, tEcrRptSam1000CheckTrack, chkTrk1)                                    \
    X(tEcrRptSam1000ChkTrk2, tEcrRptSam1000CheckTrack, chkTrk2)                                    \
    X(tEcrRptSam1000ChkTrk3, tEcrRptSam1000CheckTrack, chkTrk3)                                    \
    X(tEcrRptSam1000ChkTrk4, tEcrRptSam1000CheckTrack, chkTrk4)                                    \
    X(tEcrRptSam1000Custm, tEcrRptSam1000, custom)                                                 \
    X(tEcrRptSam1000Daily, tEcrRptSam1000, daily)                                                  \
    X(tEcrRptSam1000DayShft1, tEcrRptSam1000DayShift, dayShft1)                                    \
    X(tEcrRptSam1000DayShft2, tEcrRptSam1000DayShift, dayShft2)                                    \
    X(tEcrRptSam1000DayShft3, tEcrRptSam1000DayShift, dayShft3)                                    \
    X(tEcrRptSam1000DayShft4, tEcrRptSam1000DayShift, dayShft4)                                    \
    X(tEcrRptSam1000TpDrvThru, tEcrRptSam1000TimePeriod, tpDrvThru)                                \
    X(tEcrRptSam1000TpTakeOut, tEcrRptSam1000TimePeriod, tpTakeOut)                                \
    X(tEcrRptSam1000TpEatIn, tEcrRptSam1000TimePeriod, tpEatIn)                                    \
    X(tEcrRptSam1000EJ, tEcrRptSam1000, ej)                                                        \
    X(tEcrRptSam1000Empl, tEcrRptSam1000, employee)                                                \
    X(tEcrRptSam1000Fncl, tEcrRptSam1000, financial)                                               \
    X(tEcrRptSam1000Grp, tEcrRptSam1000, group)                                                    \
    X(tEcrRptSam1000TpGrp, tEcrRptSam1000, groupTime)                                              \
    X(tEcrRptSam1000Gt, tEcrRptSam1000, grandTotal)                                                \
    X(tEcrRptSam1000GrpEmp, tEcrRptSam1000, groupEmployee)                                         \
    X(tEcrRptSam1000Invt, tEcrRptSam1000, inventory)                                               \
    X(tEcrRptSam1000NotFoundPLU, tEcrRptSam1000, notFoundPlu)                                      \
    X(tEcrRptSam1000Plu, tEcrRptSam1000, plu)                                                      \
    X(tEcrRptSam1000PluByGroup, tEcrRptSam1000Plu, pluByGroup)                                     \
    X(tEcrRptSam1000PluStk, tEcrRptSam1000, pluStock)                                              \
    X(tEcrRptSam1000PrdMixGrp, tEcrRptSam1000, prodMix)                                            \
    X(tEcrRptSam1000PrdPrj, tEcrRptSam1000, projection)                                            \
    X(tEcrRptSam1000SlsLbr, tEcrRptSam1000, salesLabor)                                            \
    X(tEcrRptSam1000Station, tEcrRptSam1000, station)                                              \
    X(tEcrRptSam1000TmKpng, tEcrRptSam1000, timeKeeping)                                           \
    X(tEcrRptSam1000TimePeriod, tEcrRptSam1000, timePeriodAll)                                     \
    X(tEcrRptSam1000TpTrk1, tEcrRptSam1000TimePeriod, tpTrk1)                                      \
    X(tEcrRptSam1000TpTrk2, tEcrRptSam1000TimePeriod, tpTrk2)                                      \
    X(tEcrRptSam1000TpTrk3, tEcrRptSam1000TimePeriod, tpTrk3)                                      \
    X(tEcrRptSam1000TpTrk4, tEcrRptSam1000TimePeriod, tpTrk4)

SAM1000_REPORTS(IMPLEMENT_LISTED_CLASS)

namespace {
const TRptClassRow reportRows[] = {SAM1000_REPORTS(LISTED_CLASS_ROW)};
} // namespace

const std::span<const TRptClassRow> kSam1000Reports = reportRows;
