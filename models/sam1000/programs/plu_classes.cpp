/*
 * Each program class of the PLU group is described here by one constant row: its register code,
 * record size, table, layout, forms and the columns that need special treatment. Small builder
 * functions fill the rows that differ in a few values. The list macro then pairs every class with
 * its base and its row, and is expanded twice, first to implement the classes and then to build
 * the table of class rows. Other code reaches that table through the span at the end. The sizes
 * given here are the starting values; stock and mix and match work theirs out again from the
 * register's memory.
 */
#include "models/sam1000/programs/plu_layouts.h"
#include "models/sam1000/programs/plu_programs.h"

#include "framework/sale_lists.h"
#include "models/sam1000/programs/class_rows.h"

// The class list rows of the PLU group, mix and match, the keyboard and the
// option records of firmware 3.24 and later.
namespace {

using namespace sam1000;
using namespace sam1000::class_rows;

// Words for the stored numbers 0 to 2. The layout gives this column two bits, so a 3 could be read
// as well, and it has no word here.
const TWord contentF2[] = {{0, "Price"}, {1, "Weight"}, {2, "Quantity"}};
const TWord inactive[] = {{1, "Inactive"}, {0, "Active"}};
const TColumnWords nonPluWords[] = {{"Content F2", contentF2}};
// Shared by the 38-byte and 39-byte status groups; the 41-byte one is given no words.
const TColumnWords statusGroupWords[] = {
    {"Inactive", inactive}, {"Comp Condiment", compulsory}, {"Validation", compulsory}, {"Non Add", compulsory}};

// Prices are as many as the register's price levels; the dates stay here.
const char *const pluCoded[] = {"Price*", "Price Lvl*"};
// No field of kPluRecord carries these columns, so a record from the register has nothing to put
// in them.
const char *const pluLocal[] = {"DtModified", "DtDeleted", "DtAdded"};
const char *const ageVerification[] = {"Age Verf"};
// The layout of the stock record ends after the code, because the width of the count is known only
// at run time; the class codes this column itself.
const char *const stockCount[] = {"Count"};
// The keyboard row names no Layout. Both columns are read and written by the class's own
// BufFromRec and BufToTbl.
const char *const keyCode[] = {"Number", "Key Code"};
const char *const keyAppearance[] = {"BtnType",  "Title",      "Color",         "FontName",      "FontColor",
                                     "FontSize", "FontBold",   "FontItalic",    "FontUnderline", "FontStrikeOut",
                                     "Picture"};
// The register's record has no text. The label follows from the place of the code kind and is
// filled in on receive and in the default rows.
const char *const nonPluLabel[] = {"Descriptor"};

// The record of five price levels; the class sizes it from the register's memory.
constexpr std::int16_t kLargestPlu = 58;

// The full program and the changes-only program share code 67, the record and the table, so a
// change to the record here reaches both. Only the name and the capabilities tell them apart.
TPrgInfo pluInfo(const char *Name, tEcrPrgCapSet Caps)
{
    // 1300 / 58 gives 22 records a block, 1276 bytes. The fixed fields of kPluRecord end with byte
    // 32, which leaves 25 of the 58 bytes for the prices of five levels.
    return {.PrgName = Name, .Code = {67}, .RecSize = kLargestPlu, .RecsInBlk = 1300 / kLargestPlu, .Caps = Caps,
            .FormClass = "TfrmEcrPrgSam1000PluGrd", .DetailForm = "TfrmEcrPrgSam1000PLU",
            .GrdRptForm = "TFrmEcrPrgSam1000PLUQr", .Table = PluTable, .Layout = kPluRecord,
            .NumberColumn = "Number", .RecordKey = "Code", .CodedColumns = pluCoded, .LocalColumns = pluLocal};
}
const TPrgInfo plu = pluInfo("PLU", S | R | M);
const TPrgInfo pluCO = pluInfo("PLU (Changes Only)", S | NotAll);

// With neither a record size nor a layout, this row describes no register record; its table is the
// sale list of the framework.
const TPrgInfo pluSale{.PrgName = "PLU Sale", .Code = {0}, .Caps = M, .FormClass = Grid,
                       .DetailForm = "TfrmEcrPrgSam1000PLUSale", .Table = SaleListTable};

// Eleven records of 4 bytes: one block holds every code kind. The class relies on this when it
// takes the kind from the index within the block.
const TPrgInfo nonPlu{.PrgName = "Non PLU", .Code = {30}, .RecSize = 4, .RecsInBlk = 11,
                      .FormClass = "TfrmEcrPrgSam1000NonPLUGrd", .DetailForm = "TfrmEcrPrgSam1000NonPLU",
                      .GrdRptForm = "TFrmEcrPrgSam1000NonPluQr", .Table = NonPluTable, .Layout = kNonPluRecord,
                      .NumberColumn = "Number", .Places = tEcrPrgSam1000NonPLU::kKinds, .LocalColumns = nonPluLabel,
                      .Words = nonPluWords};

// All generations of the status group keep the name and code 65. What changes with the firmware is
// the record size, the layout, the table and which columns of the table stay uncarried.
TPrgInfo statusGroup(std::int16_t RecSize, std::int16_t RecsInBlk, TRecordLayout Layout, const char *Detail,
                     const db::TableDef &(*Table)(), TColumnList Uncarried, std::span<const TColumnWords> Words)
{
    return {.PrgName = "PLU Status Group", .Code = {65}, .RecSize = RecSize, .RecsInBlk = RecsInBlk,
            .FormClass = Grid, .DetailForm = Detail, .GrdRptForm = "TFrmEcrPrgSam1000PluStatusGrpQr",
            .Table = Table, .Layout = Layout, .NumberColumn = "Number", .UncarriedColumns = Uncarried,
            .Words = Words};
}
// The 38-byte record has no age verification.
const TPrgInfo statusGrp = statusGroup(38, 38, kPluStatusGrpRecord, "TfrmEcrPrgSam1000PLUStatusGrp",
                                       PluStatusGrpTable, ageVerification, statusGroupWords);
// Byte 38 now carries the age verification, so no column is left uncarried, while form and table
// remain those of the 38-byte record. 33 records of 39 bytes take 1287 bytes.
const TPrgInfo statusGrp047 = statusGroup(39, 33, kPluStatusGrp047Record, "TfrmEcrPrgSam1000PLUStatusGrp",
                                          PluStatusGrpTable, {}, statusGroupWords);
// This record also links to mix and match, a column the older table lacks, hence a table and a
// detail form of its own. 31 records of 41 bytes take 1271 bytes.
const TPrgInfo statusGrp324 = statusGroup(41, 31, kPluStatusGrp324Record, "TfrmEcrPrgSam1000PLUStatusGrp324",
                                          PluStatusGrp324Table, {}, {});

// The record of the widest count the class takes; it sizes the count from
// the register's memory.
TPrgInfo stock(const char *Name, std::uint8_t Code, const char *Detail, const char *Listing)
{
    // 15 bytes are 7 for the code and 8 for the widest count, which makes 86 records a block.
    // GetPrgRecSize and GetMaxRecsInBlk of the class replace both figures with those of the
    // register.
    return {.PrgName = Name, .Code = {Code}, .RecSize = 15, .RecsInBlk = 1300 / 15, .FormClass = Grid,
            .DetailForm = Detail, .GrdRptForm = Listing, .Table = PluStockTable, .Layout = kPluStockRecord,
            .NumberColumn = "Number", .RecordKey = "Code", .CodedColumns = stockCount};
}
// Stock and minimum stock share record and table definition; the register tells them apart by the
// code, 81 or 68.
const TPrgInfo pluStock =
    stock("PLU Stock", 81, "TfrmEcrPrgSam1000PLUStock", "TFrmEcrPrgSam1000PluStkQr");
const TPrgInfo pluStkMinimum =
    stock("PLU Stock Minimum", 68, "TfrmEcrPrgSam1000PLUStkMinimum", "TFrmEcrPrgSam1000PluStkMinimumQr");

// 17 bytes: a text of 12, a level of 1 and a price of 4. RecsInBlk is left out because the class
// answers with the number of entries in the register's memory.
const TPrgInfo mandM{.PrgName = "Mix and Match", .Code = {70}, .RecSize = 17, .FormClass = "TfmEcrPrgSam1000MandM",
                     .Table = MandMTable, .Layout = kMandMRecord, .NumberColumn = "Number"};

// One record is a whole keyboard level, not a key: at two bytes a key, 338 bytes hold 169 codes.
// Three levels make a block of 1014 bytes.
const TPrgInfo keyboard{.PrgName = "Keyboard", .Code = {16}, .RecSize = 338, .RecsInBlk = 3,
                        .FormClass = "TFrmEcrPrgSam1000Keyboard", .Table = KeyboardTable, .CodedColumns = keyCode,
                        .LocalColumns = keyAppearance};

// Builds the row of an option program. It names no number column and no records per block, unlike
// the rows of the numbered lists above.
TPrgInfo option(const char *Name, std::uint8_t Code, std::int16_t RecSize, const char *Form,
                const db::TableDef &(*Table)(), TRecordLayout Layout)
{
    return {.PrgName = Name, .Code = {Code}, .RecSize = RecSize, .FormClass = Form, .Table = Table, .Layout = Layout};
}
const TPrgInfo printOption324 = option("Print Option", 11, 55, "TfrmEcrPrgSam1000PrintOption324",
                                       PrintOption324Table, kPrintOption324Record);
const TPrgInfo reportOption324 = option("Report Option", 13, 34, "TfrmEcrPrgSam1000ReportOption324",
                                        ReportOption324Table, kReportOption324Record);
const TPrgInfo rptPrintOption324 = option("Report Print Option", 12, 32, "TfrmEcrPrgSam1000RptPrintOption324",
                                          RptPrintOption324Table, kRptPrintOption324Record);
// Same code 12 and same 32 bytes as the 3.24 row. The layout differs by one flag, "PrintInOut",
// and the table and form follow it.
const TPrgInfo rptPrintOption345 = option("Report Print Option", 12, 32, "TfrmEcrPrgSam1000RptPrintOption345",
                                          RptPrintOption345Table, kRptPrintOption345Record);
const TPrgInfo taxOption324 =
    option("Tax Option", 4, 33, "TfrmEcrPrgSam1000TaxOption324", TaxOption324Table, kTaxOption324Record);
const TPrgInfo sModeOption324 =
    option("S Mode Option", 15, 60, "TfrmEcrPrgSam1000SModeOption324", SModeOption324Table, kSModeOption324Record);

} // namespace

// class, base, row; the PLU group in its order of registration, then the
// classes of firmware 3.24 and later in theirs, then the keyboard.
#define SAM1000_PLU_PROGRAMS(X)                                                                    \
    X(tEcrPrgSam1000NonPLU, tEcrPrgSam1000, nonPlu)                                                \
    X(tEcrPrgSam1000Plu, tEcrPrgSam1000, plu)                                                      \
    X(tEcrPrgSam1000PluCO, tEcrPrgSam1000Plu, pluCO)                                               \
    X(tEcrPrgSam1000PluSale, tEcrPrgSam1000, pluSale)                                              \
    X(tEcrPrgSam1000PluStatusGrp, tEcrPrgSam1000, statusGrp)                                       \
    X(tEcrPrgSam1000PluStatusGrp047, tEcrPrgSam1000PluStatusGrp, statusGrp047)                     \
    X(tEcrPrgSam1000PluStkMinimum, tEcrPrgSam1000PluStock, pluStkMinimum)                          \
    X(tEcrPrgSam1000PluStock, tEcrPrgSam1000, pluStock)                                            \
    X(tEcrPrgSam1000PluStatusGrp324, tEcrPrgSam1000PluStatusGrp, statusGrp324)                     \
    X(tEcrPrgSam1000PrintOption324, tEcrPrgSam1000PrintOption, printOption324)                     \
    X(tEcrPrgSam1000ReportOption324, tEcrPrgSam1000ReportOption, reportOption324)                  \
    X(tEcrPrgSam1000RptPrintOption324, tEcrPrgSam1000RptPrintOption, rptPrintOption324)            \
    X(tEcrPrgSam1000RptPrintOption345, tEcrPrgSam1000RptPrintOption, rptPrintOption345)            \
    X(tEcrPrgSam1000TaxOption324, tEcrPrgSam1000TaxOption, taxOption324)                           \
    X(tEcrPrgSam1000SModeOption324, tEcrPrgSam1000SModeOption, sModeOption324)                     \
    X(tEcrPrgSam1000MandM, tEcrPrgSam1000, mandM)                                                  \
    X(tEcrPrgSam1000Keyboard, tEcrPrgSam1000, keyboard)

// First use of the list. A class added to the macro is implemented here and gets its row below
// from the same line, so the two cannot drift apart.
SAM1000_PLU_PROGRAMS(IMPLEMENT_LISTED_CLASS)

namespace {
// The rows keep the order of the macro. It does not put bases first: tEcrPrgSam1000PluStkMinimum
// stands before its base tEcrPrgSam1000PluStock, so code walking the rows must not count on having
// met the base already.
const TPrgClassRow pluRows[] = {SAM1000_PLU_PROGRAMS(LISTED_CLASS_ROW)};
} // namespace

// The array is local to this file, and this span is the way to it from outside. The array has
// static storage, so the span stays valid while the program runs.
const std::span<const TPrgClassRow> kSam1000PluPrograms = pluRows;
