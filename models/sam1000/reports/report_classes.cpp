/*
 * Builds the table that ties each report class of the family to its code, texts, forms, table
 * definition and polled number fields. Small helpers each take a row by value, set one aspect and
 * return it, so a row is written as nested calls around report(). The layouts describe the same
 * bytes that the classes' BufToRec methods read, and a change to one needs the same change in the
 * other. One macro list then yields both the class implementations and the array published at the
 * end, which keeps the two in step.
 */
#include "models/sam1000/reports/reports.h"
#include "models/sam1000/reports/tables.h"

using namespace sam1000;

// The family's report list: code, name, print form and table, then the
// options form and the consolidation lists.
namespace {

// The options form is chosen by row. This one is the default of report(); the X2Z2 form serves the
// daily report and the journal, and the two-area form serves product mix and sales and labor.
constexpr const char *kAllAreas = "TfmEcrRptOptSam1000";
constexpr const char *kOneArea = "TfmEcrRptOptSam1000OneArea";
constexpr const char *kX2Z2 = "TfmEcrRptOptSam1000X2Z2";
constexpr const char *kTwoAreas = "TfmEcrRptOptSam1000TwoAreas";

// Makes the basic row; whatever it does not set keeps the default of TSam1000RptInfo until a
// helper below fills it. Table is a function, stored here without being called.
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

// The number fields each report reads, by their bytes from the record's
// start; counts and totals at the widest the digit settings make them.
using C = TRecordCodec;
// Short names that keep the layouts below readable. A field is written as offset, length, codec
// and column, then decimals and scaling where the number has a fraction.
constexpr auto T = TRecordScale::Truncate;
// These are upper limits, while the classes read with the CountBytes and TotalBytes in force. A
// narrower count therefore puts the polled total nearer the start than kC.
constexpr int kC = tEcrRptSam1000::kMostCountBytes, kT = tEcrRptSam1000::kMostTotalBytes;
// The register's own totals of the financial and grand total reports.
constexpr int kRegisterTotal = 10;

// The common pair: a whole count and a total with two decimals directly behind it.
const TRecordField countTotal[] = {{0, kC, C::BcdSigned, "Count"}, {kC, kT, C::BcdSigned, "Total", 2, T}};
// The same bytes as countTotal, under the column name that the time period table uses.
const TRecordField countAmount[] = {{0, kC, C::BcdSigned, "Count"}, {kC, kT, C::BcdSigned, "Amount", 2, T}};
// A count in hundredths, or stored as its whole number.
const TRecordField hundredthsTotal[] = {{0, kC, C::BcdSigned, "Count", 2, T},
                                        {kC, kT, C::BcdSigned, "Total", 2, T}};
// The projection record has counts without totals, so a single field describes it.
const TRecordField hundredthsCount[] = {{0, kC, C::BcdSigned, "Count", 2, T}};
// A totalizer's count is whole, in hundredths for totalizers 1 to 41.
const TRecordField totalizerRead[] = {
    {0, kC, C::BcdSigned, "Count"}, {0, kC, C::BcdSigned, "Count", 2, T}, {kC, kT, C::BcdSigned, "Total", 2, T}};
// A column may be listed more than once when its reading depends on the record. Total is either
// the second half of a pair or a 10-byte register total from byte 0.
const TRecordField financialRead[] = {{0, kC, C::BcdSigned, "Count"},
                                      {0, kC, C::BcdSigned, "Count", 2, T},
                                      {kC, kT, C::BcdSigned, "Total", 2, T},
                                      {0, kRegisterTotal, C::BcdSigned, "Total", 2, T}};
// Gross, Net and Negative at 0, 10 and 20, the order in which the grand total's BufToRec walks
// through them.
const TRecordField grandTotalRead[] = {{0, kRegisterTotal, C::BcdSigned, "Gross", 2, T},
                                       {kRegisterTotal, kRegisterTotal, C::BcdSigned, "Net", 2, T},
                                       {2 * kRegisterTotal, kRegisterTotal, C::BcdSigned, "Negative", 2, T}};
// Three pairs in the order Net, Gross, Coupon. The offsets add up the pairs before: Gross starts
// after one pair, at kC + kT, and Coupon after two.
const TRecordField stationRead[] = {{0, kC, C::BcdSigned, "Net Count"},
                                    {kC, kT, C::BcdSigned, "Net Total", 2, T},
                                    {kC + kT, kC, C::BcdSigned, "Gross Count"},
                                    {2 * kC + kT, kT, C::BcdSigned, "Gross Total", 2, T},
                                    {2 * (kC + kT), kC, C::BcdSigned, "Coupon Count"},
                                    {3 * kC + 2 * kT, kT, C::BcdSigned, "Coupon Total", 2, T}};
// Seven counts of 4 bytes, in the order of the column list in the inventory's BufToRec.
const TRecordField inventoryRead[] = {
    {0, 4, C::BcdSigned, "Begin Count", 2, T},         {4, 4, C::BcdSigned, "Receipts Count", 2, T},
    {8, 4, C::BcdSigned, "Transfer In Count", 2, T},   {12, 4, C::BcdSigned, "Transfer Out Count", 2, T},
    {16, 4, C::BcdSigned, "Raw Waste Count", 2, T},    {20, 4, C::BcdSigned, "Theoretical Usage", 2, T},
    {24, 4, C::BcdSigned, "Shelf Count", 2, T}};
// The code is unsigned BCD, two digits to a byte, so 7 bytes hold 14 digits.
const TRecordField notFoundRead[] = {{0, 7, C::Bcd, "PLU Number"}};
// Promo and waste are stored as whole numbers of their hundredths.
const TRecordField pluRead[] = {{0, 7, C::Bcd, "PLU Code"},
                                {7, kC, C::BcdSigned, "Promo", 2, T},
                                {7 + kC, kC, C::BcdSigned, "Waste", 2, T},
                                {7 + 2 * kC, kC, C::BcdSigned, "Count", 2, T},
                                {7 + 3 * kC, kT, C::BcdSigned, "Total", 2, T}};
// Offset 7 is right behind the PLU code, the place of the count in a record without a descriptor.
const TRecordField pluStockRead[] = {{0, 7, C::Bcd, "PLU Code"}, {7, kC, C::BcdSigned, "Stock Count", 2, T}};
// Only the number is described; the 41 bytes before it are the line's text.
const TRecordField journalRead[] = {{41, 2, C::BcdSigned, "EJ Kind Flag"}};
// The last two numbers of a job field are a repeat and a step: 6 values, 3 bytes apart. Reg Job
// thus fills bytes 0 to 17, OT Job 18 to 35, and Pay starts at 36.
const TRecordField timeKeepingRead[] = {{0, 3, C::Bcd, "Reg Job", 2, T, 6, 3},
                                        {18, 3, C::Bcd, "OT Job", 2, T, 6, 3},
                                        {36, 5, C::Bcd, "Pay", 2, T},
                                        {41, 5, C::Bcd, "Tip Total", 2, T},
                                        {46, 2, C::Bcd, "InOut Counter"}};
// The check's head; its 98 amounts from byte 50 are the class's own.
const TRecordField checkTrackRead[] = {
    {0, 1, C::Bcd, "AddtnlCode"},      {1, 5, C::Bcd, "CheckNum"},        {6, 2, C::Bcd, "TableNum"},
    {8, 2, C::BinBE, "GuestNum"},      {10, 2, C::BinBE, "EmplNum"},      {12, 1, C::BinBE, "SeatNum"},
    {14, 2, C::BinBE, "SItemizerIndex"}, {16, 2, C::BinBE, "HoldItem"},   {18, 1, C::BinBE, "Second"},
    {19, 1, C::BinBE, "Minute"},       {20, 1, C::BinBE, "Hour"},         {21, 1, C::BinBE, "Day"},
    {22, 1, C::BinBE, "Month"},        {24, 2, C::BinBE, "Year"},         {26, 1, C::BinBE, "Week"},
    {28, 4, C::BinBE, "Total", 2, T},  {32, 4, C::Bcd, "KPOrderNum"},     {36, 2, C::Bcd, "PItemizerIndex"},
    {38, 2, C::Bcd, "SlipSkipLine"},   {40, 2, C::Bcd, "PrintChkCount"},  {42, 2, C::Bcd, "RepeatIndex"},
    {44, 4, C::Bcd, "PrevPaidTotal"},  {49, 1, C::Bcd, "Using"}};

// Adds the layout of the number fields. Like the other helpers it works on its own copy, so the
// row passed in does not change.
TSam1000RptInfo reading(TSam1000RptInfo Info, TRecordLayout Read)
{
    Info.Read = Read;
    return Info;
}

// Consolidation lists: rows that agree in these three columns are one group, Count and Total are
// added up, and the field list gives the columns of the result.
const char *const totalizerGroup[] = {"Totalizer Number", "Descriptor", "Totalizer Type"};
const char *const totalizerFields[] = {"Totalizer Number", "Descriptor", "Count", "Total", "Totalizer Type"};
const char *const totalizerSums[] = {"Count", "Total"};

// Marks reports polled without a header. The check tracks and the journal use it, and their
// classes go through AllPollWithoutHeader, so mark and class must agree.
TSam1000RptInfo withoutHeader(TSam1000RptInfo Info)
{
    Info.NoHeader = true;
    return Info;
}

// Sets the PollRow mark, which only the custom and PLU stock reports carry.
TSam1000RptInfo withPollRow(TSam1000RptInfo Info)
{
    Info.PollRow = true;
    return Info;
}

// Used for the financial and day shift reports, whose rows are kept by totalizer and share the
// same column names.
TSam1000RptInfo consolidatedByTotalizer(TSam1000RptInfo Info)
{
    Info.GroupList = totalizerGroup;
    Info.FieldsList = totalizerFields;
    Info.SumList = totalizerSums;
    return Info;
}

// The four tracks differ only in code and name. The layout covers the head of the check; the 98
// amounts are answered by the class's PolledRules.
TSam1000RptInfo checkTrack(std::uint8_t Code, const char *Name)
{
    return reading(withoutHeader(report(Code, Name, "TQrEcrRptSam1000CheckTrack1", CheckTrackRptTable, kOneArea)),
                   checkTrackRead);
}

// The four shifts share form, table and layout, and are consolidated by totalizer like the
// financial report.
TSam1000RptInfo dayShift(std::uint8_t Code, const char *Name)
{
    return reading(consolidatedByTotalizer(report(Code, Name, "TQrEcrRptSam1000DayShft", DayShiftRptTable, kOneArea)),
                   totalizerRead);
}

// Shared by the eight time period reports, which differ only in code and name and keep the default
// options form.
TSam1000RptInfo timePeriod(std::uint8_t Code, const char *Name)
{
    return reading(report(Code, Name, "TQrEcrRptSam1000Tp", TimePeriodRptTable), countAmount);
}

// The rows are built at program start, in the order written here, so the layouts and lists they
// use have to stand above them in this file.
const TSam1000RptInfo chkTrk1 = checkTrack(72, "Check Track 1");
const TSam1000RptInfo chkTrk2 = checkTrack(73, "Check Track 2");
const TSam1000RptInfo chkTrk3 = checkTrack(74, "Check Track 3");
const TSam1000RptInfo chkTrk4 = checkTrack(75, "Check Track 4");
// Calls apply from the inside out: the basic row, then the poll row mark, then the layout. Each
// sets a different member, so their order does not change the result.
const TSam1000RptInfo custom =
    reading(withPollRow(report(213, "Custom", "TQrEcrRptSam1000Custom", CustomRptTable)), countTotal);
const TSam1000RptInfo daily = reading(report(195, "Daily", "TQrEcrRptSam1000Daily", DailyRptTable, kX2Z2), countTotal);
const TSam1000RptInfo dayShft1 = dayShift(207, "Day Shift 1");
const TSam1000RptInfo dayShft2 = dayShift(208, "Day Shift 2");
const TSam1000RptInfo dayShft3 = dayShift(209, "Day Shift 3");
const TSam1000RptInfo dayShft4 = dayShift(210, "Day Shift 4");
const TSam1000RptInfo tpDrvThru = timePeriod(199, "Time Period Drive Thru");
const TSam1000RptInfo tpTakeOut = timePeriod(198, "Time Period Take Out");
const TSam1000RptInfo tpEatIn = timePeriod(197, "Time Period Eat In");
// Combines the header-less mark with the layout of the kind flag; the line's text and number are
// filled by the class.
const TSam1000RptInfo ej =
    reading(withoutHeader(report(84, "Electronic Journal", "TQrEcrRptSam1000EJ", EJRptTable, kX2Z2)), journalRead);
const TSam1000RptInfo employee =
    reading(report(192, "Employee", "TQrEcrRptSam1000Employee", EmployeeRptTable), countTotal);
// Needs all four readings of financialRead, since its records mix pairs with register totals.
const TSam1000RptInfo financial = reading(
    consolidatedByTotalizer(report(190, "Financial", "TQrEcrRptSam1000Fncl", FinancialRptTable)), financialRead);
const TSam1000RptInfo group = reading(report(189, "Group", "TQrEcrRptSam1000Grp", GroupRptTable), hundredthsTotal);
// Shares the group report's layout, which describes one pair; the class repeats that pair 100
// times within a record.
const TSam1000RptInfo groupTime =
    reading(report(196, "Group By Time Period", "TQrEcrRptSam1000GrpTp", GroupTimeRptTable), hundredthsTotal);
const TSam1000RptInfo grandTotal =
    reading(report(240, "Grand Total", "TQrEcrRptSam1000Gt", GrandTotalRptTable), grandTotalRead);
// Has no reading() around it, so its Read member stays at the default.
const TSam1000RptInfo groupEmployee =
    report(216, "Group by Employee", "TQrEcrRptSam1000GrpEmp", GroupEmployeeRptTable);
const TSam1000RptInfo inventory =
    reading(report(204, "Inventory  ( IRC Report )", "TQrEcrRptSam1000Invt", InventoryRptTable, kOneArea),
            inventoryRead);
const TSam1000RptInfo notFoundPlu =
    reading(report(217, "Not Found PLU", "TQrEcrRptSam1000NotFndPLU", NotFoundPluRptTable), notFoundRead);
const TSam1000RptInfo plu = reading(report(194, "PLU", "TQrEcrRptSam1000PLU", PluRptTable), pluRead);
// Has the same code, 194, as the PLU report and reads the same records; only form, table and class
// differ. A code alone therefore does not pick out one row.
const TSam1000RptInfo pluByGroup =
    reading(report(194, "PLU By Group", "TQrEcrRptSam1000PLUByGroup", PluByGroupRptTable), pluRead);
const TSam1000RptInfo pluStock = reading(
    withPollRow(report(211, "PLU Stock", "TQrEcrRptSam1000PluStk", PluStockRptTable, kOneArea)), pluStockRead);
// The layout is that of one time period's pair; the class steps through as many as are configured.
const TSam1000RptInfo prodMix =
    reading(report(205, "Product Mix Group", "TQrEcrRptSam1000PrdMixGrp", ProdMixRptTable, kTwoAreas),
            hundredthsTotal);
const TSam1000RptInfo projection =
    reading(report(215, "Product Projection", "TQrEcrRptSam1000PrdPrj", ProjectionRptTable, kOneArea),
            hundredthsCount);
const TSam1000RptInfo salesLabor = report(206, "Sales & Labor", "", SalesLaborRptTable, kTwoAreas);
const TSam1000RptInfo station =
    reading(report(214, "Station Total", "TQrEcrRptSam1000Station", StationRptTable, kOneArea), stationRead);
const TSam1000RptInfo timeKeeping =
    reading(report(193, "Time Keeping  ( IRC Report )", "TQrEcrRptSam1000TmKpng", TimeKeepingRptTable),
            timeKeepingRead);
// The plain name timePeriod is already taken by the helper function in this namespace.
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
// The second use of the list, this time for rows instead of classes. A report added to
// SAM1000_REPORTS gets both at once, and the array has the same order as the registration.
const TRptClassRow reportRows[] = {SAM1000_REPORTS(LISTED_CLASS_ROW)};
} // namespace

// The span only points at reportRows, which lives as long as the program. The rows are filled
// during this file's static initialization, so code that runs earlier in another file's
// initialization must not depend on them.
const std::span<const TRptClassRow> kSam1000Reports = reportRows;
