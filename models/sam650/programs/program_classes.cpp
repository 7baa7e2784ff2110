/*
 * Describes the family's programs as constant TPrgInfo rows and ties each row to a class. A row
 * brings together the program's code, record size, capabilities, forms, table function and record
 * layout, which the shared code in prg_sam650.cpp reads through PrgInfo. Small builder functions
 * fill the rows that differ only in a few values, such as the firmware steps of the option
 * records. The SAM650_PROGRAMS list then names class, base and row once and is expanded twice,
 * first to implement the classes and then to fill the array that kSam650Programs exposes.
 */
#include "framework/sale_lists.h"
#include "models/sam650/programs/composites.h"
#include "models/sam650/programs/function_keys.h"
#include "models/sam650/programs/option_records.h"
#include "models/sam650/programs/programs.h"
#include "models/sam650/programs/records.h"
#include "models/sam650/programs/tables.h"

// The family's program class list: one row per program class.
namespace {

using namespace sam650;

// Short names for the capability sets, joined with | in the rows. The parts of a composite carry M
// alone, because their bytes travel in the composite's block and it is the composite that has S
// and R.
constexpr tEcrPrgCapSet S = EcrPrgSend, R = EcrPrgReceive, M = EcrPrgMaint;
// The generic grid, for programs that need no grid form of their own. Forms are named by strings,
// so the compiler does not catch a misspelt one.
constexpr const char *Grid = "TFrmEcrPrgMntGrd";

// Columns kept on the PLU table only. The changes-only row has a table of its own and does not
// list them.
const char *const pluLocal[] = {"DtModified", "DtDeleted", "DtAdded"};
// The 15-byte group record has no place for it; the 16-byte one sends it.
const char *const groupUncarried[] = {"Age Verification"};
// The register's groups: a PLU's groups are 1 to 99, and the group grid adds none beyond.
constexpr std::int32_t kGroups = 99;

// A full block holds 20 records of 57 bytes, 1140 bytes in all. Rows are numbered by "Number",
// while "PLU Code" is named as the key of the record. Designated initializers must follow the
// order in which TPrgInfo declares its members, here and in the rows below.
const TPrgInfo plu{
    .PrgName = "PLU", .Code = {0}, .RecSize = 57, .RecsInBlk = 20, .Caps = S | R | M,
    .FormClass = "TfrmEcrPrgSam650PluGrd", .DetailForm = "TfrmEcrPrgSam650PLU",
    .GrdRptForm = "TFrmEcrPrgSam650PLUQr", .Table = PluTable, .Layout = kPluRecord, .NumberColumn = "Number",
    .RecordKey = "PLU Code", .LocalColumns = pluLocal};

// Set for the changes-only program alone. It shares code 0, record size and layout with the full
// PLU program, so a send that included both would carry the changed PLUs twice.
constexpr tEcrPrgCapSet NotAll = EcrPrgNotSendAll;

const TPrgInfo pluChanges{
    .PrgName = "PLU (Changes Only)", .Code = {0}, .RecSize = 57, .RecsInBlk = 20, .Caps = S | NotAll,
    .FormClass = "TfrmEcrPrgSam650PluGrd", .DetailForm = "TfrmEcrPrgSam650PLU",
    .GrdRptForm = "TFrmEcrPrgSam650PLUQr", .Table = PluChangesTable, .Layout = kPluRecord, .NumberColumn = "Number",
    .RecordKey = "PLU Code"};

// Has no code, record size or layout, since without S and R nothing goes to or comes from the
// register under this row.
const TPrgInfo pluSale{
    .PrgName = "PLU Sale", .Caps = M, .FormClass = Grid, .DetailForm = "TfrmEcrPrgSam650PLUSale",
    .Table = SaleListTable};

// The 99 records of a full block take 1980 bytes.
const TPrgInfo clerk{
    .PrgName = "Clerk", .Code = {6}, .RecSize = 20, .RecsInBlk = 99, .Caps = S | R | M,
    .FormClass = "TfrmEcrPrgSam650ClrkGrd", .DetailForm = "TfrmEcrPrgSam650Clerk",
    .GrdRptForm = "TFrmEcrPrgSam650ClerkQr", .Table = ClerkTable, .Layout = kClerkRecord, .NumberColumn = "Number"};

// Places and RecsInBlk are both 99, so the groups fit in one block: 99 records of 15 bytes make
// 1485. The uncarried column is named because GroupTable has it for the 16-byte record as well.
const TPrgInfo group{
    .PrgName = "Group", .Code = {1}, .RecSize = 15, .RecsInBlk = 99, .Caps = S | R | M,
    .FormClass = "TfrmEcrPrgSam650GrpGrd", .DetailForm = "TfrmEcrPrgSam650Grp", .GrdRptForm = "TFrmEcrPrgSam650GrpQr",
    .Table = GroupTable, .Layout = kGroupRecord, .NumberColumn = "Number", .Places = kGroups,
    .UncarriedColumns = groupUncarried};

// The extra byte changes the size and the layout, and the uncarried list goes away. Name, code,
// table and forms stay the same, so both rows present one program to the user.
const TPrgInfo group020{
    .PrgName = "Group", .Code = {1}, .RecSize = 16, .RecsInBlk = 99, .Caps = S | R | M,
    .FormClass = "TfrmEcrPrgSam650GrpGrd", .DetailForm = "TfrmEcrPrgSam650Grp", .GrdRptForm = "TFrmEcrPrgSam650GrpQr",
    .Table = GroupTable, .Layout = kGroup020Record, .NumberColumn = "Number", .Places = kGroups};

// As with the PLU, the row number and the record key are different columns: "Number" and "Code".
const TPrgInfo stock{
    .PrgName = "Stock", .Code = {8}, .RecSize = 12, .RecsInBlk = 50, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam650Stk", .GrdRptForm = "TFrmEcrPrgSam650StockQr", .Table = StockTable,
    .Layout = kStockRecord, .NumberColumn = "Number", .RecordKey = "Code"};

const TPrgInfo broadcast{
    .PrgName = "IRC Broadcast", .Caps = M, .FormClass = "TfrmEcrPrgSam650InlineBroadcast", .Table = BroadcastTable};

// Not the same as the "Keyboard" part further down, which has another table and a one-byte slot
// under code 9.
const TPrgInfo keyboard{
    .PrgName = "Keyboard Layout", .Caps = M, .FormClass = "TfrmEcrPrgSam650Keyboard", .Table = KeyboardTable};

// The print-option fields of later firmware steps, in the order the steps
// add them, then those the SAM600 keeps in the same file.
const char *const printLater[] = {"EJ Port",        "Report Port",     "Print EJ",       "Not Print When Poll",
                                  "PrintPLU",       "GrandTotal",      "SendOrderKP",    "PrntDateOnServ",
                                  "PrntWholeCardNo", "PrntExpireDate", "CopyDataTranRcpt",
                                  "PrntDateOnHard", "RcptPrntColRange", "RcptPrntLSpceCol", "UseModem",
                                  "PrntRcpToServer", "PrntTaxForLast", "PrntPRGUpDown", "PrntKPLogoCheck",
                                  "PrntKPLogoRcpt", "DisableLineFind", "CopyDataTran", "PrtWholeCardNum",
                                  "PrtExpDate"};
// Step is the number of leading names the record already carries; the rest of the list is
// returned. Step 3 drops "EJ Port", "Report Port" and "Print EJ" and leaves 21 of the 24 names.
// The array must therefore keep the order in which the step macros add their fields, or the wrong
// columns would be reported as uncarried.
TColumnList printUncarried(int Step) { return TColumnList(printLater).subspan(std::size_t(Step)); }

// The steps share one table with the columns of them all, so the row has to say which columns its
// record leaves out. LaterFrom must be raised together with the layout when a step gains a field.
// A block holds a single record, since the options are one set.
TPrgInfo printOptions(TRecordLayout Layout, std::int16_t RecSize, int LaterFrom, const char *Form)
{
    return {.PrgName = "Print Option", .Code = {4}, .RecSize = RecSize, .RecsInBlk = 1, .Caps = S | R | M,
            .FormClass = Form, .Table = PrintOptionsTable, .Layout = Layout,
            .UncarriedColumns = printUncarried(LaterFrom)};
}

// The 25-byte record carries none of the later fields, so the list starts at 0 and takes in all 24
// names.
const TPrgInfo print = printOptions(kPrintRecord, 25, 0, "TfrmEcrPrgSam650PrnOpt");
// From this step on the record is 30 bytes long. The start of 3 stands for the two ports and the
// first journal flag; the next five rows each add one flag and move the start by one.
const TPrgInfo print020 = printOptions(kPrint020Record, 30, 3, "TfrmEcrPrgSam650PrnOpt");
const TPrgInfo print023 = printOptions(kPrint023Record, 30, 4, "TfrmEcrPrgSam650PrnOpt");
const TPrgInfo print033 = printOptions(kPrint033Record, 30, 5, "TfrmEcrPrgSam650PrnOpt33");
const TPrgInfo print043 = printOptions(kPrint043Record, 30, 6, "TfrmEcrPrgSam650PrnOpt43");
// This step and the two after it share a form, although their records differ.
const TPrgInfo print045 = printOptions(kPrint045Record, 30, 7, "TfrmEcrPrgSam650PrnOpt45");
const TPrgInfo print070 = printOptions(kPrint070Record, 30, 8, "TfrmEcrPrgSam650PrnOpt45");
// The start jumps from 8 to 11, because this step adds three columns: the two card flags in byte
// 22 and "CopyDataTranRcpt" in byte 23.
const TPrgInfo print081 = printOptions(kPrint081Record, 30, 11, "TfrmEcrPrgSam650PrnOpt45");

// The system-option fields of later firmware steps, in the order the steps
// add them, then those the SAM600 keeps in the same file.
const char *const systemLater[] = {"Price Level Mgr", "Embeded price CODE", "Disp Add Price", "SaleZero",
                                   "SwedishSBTL",     "SwedishCash",        "ZStockRpt",      "PgmDescByCode",
                                   "EftDraft",        "MsrConnected",       "UseMCR",         "TrackNo",
                                   "MCRDigit",        "ClerkInterupt",      "Tax 1 Shift",    "XRptAndDeclToEJ",
                                   "DisableNotFndPLU", "ScreenSaver",       "MMTaxable"};
// Works like printUncarried on the 19 system names. Step 7, for example, leaves the twelve names
// from "PgmDescByCode" on.
TColumnList systemUncarried(int Step) { return TColumnList(systemLater).subspan(std::size_t(Step)); }
// Unlike an uncarried column, this one does travel in the record, in bit 3 of byte 22; it is
// listed apart because no layout field covers it.
const char *const systemCoded[] = {"Tender Validation"};

// The coded column is the same for each step, so it is fixed here, while the layout, size, form
// and start of the uncarried names vary.
TPrgInfo systemOptions(TRecordLayout Layout, std::int16_t RecSize, int LaterFrom, const char *Form)
{
    return {.PrgName = "System Options", .Code = {3}, .RecSize = RecSize, .RecsInBlk = 1, .Caps = S | R | M,
            .FormClass = Form, .Table = SystemOptionsTable, .Layout = Layout, .CodedColumns = systemCoded,
            .UncarriedColumns = systemUncarried(LaterFrom)};
}

const TPrgInfo system = systemOptions(kSystemRecord, 25, 0, "TfrmEcrPrgSam650Sys");
// Starts at 2, since this step adds two columns, in bytes 23 and 24. The next row adds one more
// and starts at 3.
const TPrgInfo system020 = systemOptions(kSystem020Record, 30, 2, "TfrmEcrPrgSam650Sys");
const TPrgInfo system027 = systemOptions(kSystem027Record, 30, 3, "TfrmEcrPrgSam650Sys");
// The start goes from 3 to 7 for the four flags that this step puts in byte 25.
const TPrgInfo system033 = systemOptions(kSystem033Record, 30, 7, "TfrmEcrPrgSam650Sys33");
const TPrgInfo system070 = systemOptions(kSystem070Record, 30, 8, "TfrmEcrPrgSam650Sys33");
// "EftDraft" and "MsrConnected" are carried from here on, which moves the start from 8 to 10; the
// nine names left are those of the SAM600.
const TPrgInfo system081 = systemOptions(kSystem081Record, 30, 10, "TfrmEcrPrgSam650Sys33");

const char *const taxCoded[] = {"Tax Type"};
// Taxes 1 to 4 (a PLU's four tax flags; the fourth the GST).
constexpr std::int32_t kTaxes = 4;

// RecsInBlk equals kTaxes, so the whole table goes in one block: 4 records of 143 bytes make 572,
// and 4 of 155 make 620. The number column is "Tax Num" here, not "Number", and a lookup by slot
// number depends on that name.
TPrgInfo taxes(std::int16_t RecSize, const db::TableDef &(*Table)(), TRecordLayout Layout, const char *Detail)
{
    return {.PrgName = "Tax", .Code = {2}, .RecSize = RecSize, .RecsInBlk = 4, .Caps = S | R | M,
            .FormClass = Grid, .DetailForm = Detail, .GrdRptForm = "TFrmEcrPrgSam650TaxQr", .Table = Table,
            .Layout = Layout, .NumberColumn = "Tax Num", .Places = kTaxes, .CodedColumns = taxCoded};
}

const TPrgInfo tax = taxes(143, TaxTable, kTaxRecord, "TfrmEcrPrgSam650Tax");
const TPrgInfo tax058 = taxes(155, Tax058Table, kTax058Record, "TfrmEcrPrgSam650Tax58");
// As long as the tax058 record but with a table and layout of its own, so equal size does not make
// the two interchangeable. Its class derives from the plain tax class and uses the same detail
// form.
const TPrgInfo rtax = taxes(155, RTaxTable, kRTaxRecord, "TfrmEcrPrgSam650Tax");

// The composites: their own tables hold a row per block received.
const TPrgInfo dtTmMisc{.PrgName = "Date/Time & Misc", .Code = {9}, .Caps = S | R, .Table = DtTmMiscTable};
// The composites have no RecSize or layout in their rows, because their record is put together
// from the slots of the parts. Parts of this one carry code 7, those of the date/time composite
// code 9.
const TPrgInfo descriptors{.PrgName = "Descriptors", .Code = {7}, .Caps = S | R, .Table = DescriptorsTable};

// A part of a composite: maintained only, its class row's RecSize one slot of its record.
TPrgInfo part(const char *Name, std::uint8_t Code, std::int16_t Slot, const db::TableDef &(*Table)(),
              TRecordLayout Layout, const char *Form, const char *Detail = "", const char *Listing = "",
              const char *Number = "Number")
{
    // Slot is the size of one row's bytes, and SlotsToBuf puts row n at (n - 1) * Slot from the
    // start of the part; a wrong size would shift each slot after the first. A null Number marks a
    // table with a single row, which is then taken without a lookup.
    return {.PrgName = Name, .Code = {Code}, .RecSize = Slot, .Caps = M, .FormClass = Form, .DetailForm = Detail,
            .GrdRptForm = Listing, .Table = Table, .Layout = Layout, .NumberColumn = Number};
}

// The slot is one 8-byte code, so row 3 starts 16 bytes into the part.
const TPrgInfo nlu = part("NLU", 9, 8, NluTable, kNluSlot, Grid, "TfrmEcrPrgSam650NLU", "TFrmEcrPrgSam650NLUQr");
const TPrgInfo tare = part("Tare Weight", 9, 4, TareTable, kTareSlot, Grid, "TfmEcrPrgSam650Tare",
                           "TFrmEcrPrgSam650TareWeightQr");
// The 100 bytes are the 50 of the code text and one byte for each of 50 key codes.
const TPrgInfo macro = part("Macro", 9, 100, MacroTable, kMacroSlot, Grid, "TfrmEcrPrgSam650Macro",
                            "TFrmEcrPrgSam650MacroQr");
// Differs from the row above only in the detail form; table, layout and slot are shared.
const TPrgInfo macro56 = part("Macro", 9, 100, MacroTable, kMacroSlot, Grid, "TfrmEcrPrgSam650Macro56",
                              "TFrmEcrPrgSam650MacroQr");

const char *const miscCoded[] = {"Schedule", "Schedule Active"};
// The lambda lets a const row take a member that part() has no parameter for. The layout covers
// bytes 0 to 3 and 8 to 15 of the 16; the coded schedule columns account for bytes 4 to 7 between
// them.
const TPrgInfo misc = [] {
    TPrgInfo i = part("Miscellaneous", 9, 16, MiscTable, kMiscSlot, "TfrmEcrPrgSam650Misc", "", "", nullptr);
    i.CodedColumns = miscCoded;
    return i;
}();

const TPrgInfo port1 = part("Comm Options Port 1", 9, 15, PortTable, kPortSlot, "TfrmEcrPrgSam650ComOptPort", "",
                            "", nullptr);
// One byte longer than the slot above, and with a table that adds "RetryTime" in byte 12. Size,
// table and layout have to change together.
const TPrgInfo port143 = part("Comm Options Port 1", 9, 16, Port43Table, kPort43Slot,
                              "TfrmEcrPrgSam650ComOptPort43", "", "", nullptr);
// Port 2 has the same slot, table definition, layout and form as port 1; only the program name
// tells the rows apart.
const TPrgInfo port2 = part("Comm Options Port 2", 9, 15, PortTable, kPortSlot, "TfrmEcrPrgSam650ComOptPort", "",
                            "", nullptr);
const TPrgInfo port243 = part("Comm Options Port 2", 9, 16, Port43Table, kPort43Slot,
                              "TfrmEcrPrgSam650ComOptPort43", "", "", nullptr);

// A received key takes its colour and the editor's plain font; caption and picture are the editor's own.
const char *const programKeyCoded[] = {"BtnType", "Color", "FontName", "FontColor", "FontSize", "Font*"};
const char *const programKeyLocal[] = {"Title", "Picture"};
// One byte a key is all that the register holds, so the look of a key has to come from the coded
// columns and the local ones stay out of the record.
const TPrgInfo programKey = [] {
    TPrgInfo i = part("Keyboard", 9, 1, ProgramKeyTable, kProgramKeySlot, "TfrmEcrPrgSam650Keyboard");
    i.CodedColumns = programKeyCoded;
    i.LocalColumns = programKeyLocal;
    return i;
}();

// Eight codes of 8 bytes make the 64-byte slot. Three classes use this row, as they do the age and
// date rows, so a change here reaches all three; what sets the classes apart is not in the row.
const TPrgInfo lookUp = part("PLU LookUp", 9, 64, LookUpTable, kLookUpSlot, Grid, "TfrmEcrPrgSam650PLULookup",
                             "TFrmEcrPrgSam650PLULookupQr");
// The smallest kind of slot, one byte, so row n is byte n - 1 of the part.
const TPrgInfo age = part("Age Verification", 9, 1, AgeTable, kAgeSlot, Grid, "TfmEcrPrgSam650AgeVerif",
                          "TFrmEcrPrgSam650AgeVerifQr");

// The date and time go in code; "Computer" says which a send carries.
const char *const dtTmCoded[] = {"Date", "Time"};
const char *const dtTmLocal[] = {"Computer"};
// The layout is empty because no column is converted by a field: the class code has to fill and
// read the 8 bytes itself. The null number column makes this a single-row table.
const TPrgInfo dtTm = [] {
    TPrgInfo i = part("Date & Time", 9, 8, DtTmTable, {}, "TfrmEcrPrgSam650DateTime", "", "", nullptr);
    i.CodedColumns = dtTmCoded;
    i.LocalColumns = dtTmLocal;
    return i;
}();

// 6 preamble, 6 postamble and 10 endorsement lines of 32 characters make 22 * 32 = 704 bytes, all
// in one row.
const TPrgInfo logo = part("Logo", 7, 704, Logo32Table, kLogo32Slot, "TfrmEcrPrgSam650Logo", "", "", nullptr);
// The same 22 lines at 26 characters, 572 bytes. The table must be the 26-wide one too, so that a
// longer text cannot be entered.
const TPrgInfo logo655 = part("Logo", 7, 572, Logo26Table, kLogo26Slot, "TfrmEcrPrgSam650Logo", "", "", nullptr);
// Shares its table definition and 12-byte text slot with the cashier descriptors. There is no
// detail form, so the grid is the only form named for editing.
const TPrgInfo fnclDesc = part("Financial Descriptors", 7, 12, DescriptorTable, kDescriptorSlot, Grid, "",
                               "TFrmEcrPrgSam650FnclDescQr");
const TPrgInfo cshrDesc = part("Cashier Descriptors", 7, 12, DescriptorTable, kDescriptorSlot, Grid, "",
                               "TFrmEcrPrgSam650CshrDescQr");

// The function keys: the row's RecSize is one key slot of the 2116-byte record.
const char *const functionKeyCoded[] = {"Price", "FL *"};
TPrgInfo functionKeys(const char *Form)
{
    // A slot is 12 bytes of description, 4 of price and 5 of status, 21 in all. RecsInBlk is 1
    // because the block holds a single record with all the slots in it. The price and the FL
    // columns are listed as coded, since the slot's layout has no field for them.
    return {.PrgName = "Function Key", .Code = {5}, .RecSize = 21, .RecsInBlk = 1, .Caps = S | R | M,
            .FormClass = Form, .Table = FunctionKeyTable, .Layout = kFunctionKeySlot, .NumberColumn = "Number",
            .CodedColumns = functionKeyCoded};
}
// The two rows differ only in the form that edits them.
const TPrgInfo fnct = functionKeys("TfrmEcrPrgSam650FuncKey");
const TPrgInfo fnct33 = functionKeys("TfrmEcrPrgSam650FuncKey33");

} // namespace

// class, base, row
#define SAM650_PROGRAMS(X)                                                                         \
    X(tEcrPrgSam650Clrk, tEcrPrgSam650, clerk)                                                     \
    X(tEcrPrgSam650Grp, tEcrPrgSam650, group)                                                      \
    X(tEcrPrgSam650Grp020, tEcrPrgSam650Grp, group020)                                             \
    X(tEcrPrgSam650IRCBroadcast, tEcrPrgSam650, broadcast)                                         \
    X(tEcrPrgSam650Keyboard, tEcrPrgSam650, keyboard)                                              \
    X(tEcrPrgSam650Plu, tEcrPrgSam650, plu)                                                        \
    X(tEcrPrgSam650PluCO, tEcrPrgSam650Plu, pluChanges)                                            \
    X(tEcrPrgSam650PluSale, tEcrPrgSam650, pluSale)                                                \
    X(tEcrPrgSam650Prnt, tEcrPrgSam650, print)                                                     \
    X(tEcrPrgSam650Prnt020, tEcrPrgSam650Prnt, print020)                                           \
    X(tEcrPrgSam650Prnt023, tEcrPrgSam650Prnt, print023)                                           \
    X(tEcrPrgSam650Prnt033, tEcrPrgSam650Prnt023, print033)                                        \
    X(tEcrPrgSam650Prnt043, tEcrPrgSam650Prnt033, print043)                                        \
    X(tEcrPrgSam650Prnt045, tEcrPrgSam650Prnt043, print045)                                        \
    X(tEcrPrgSam650Prnt070, tEcrPrgSam650Prnt045, print070)                                        \
    X(tEcrPrgSam650Prnt081, tEcrPrgSam650Prnt070, print081)                                        \
    X(tEcrPrgSam650Stk, tEcrPrgSam650, stock)                                                      \
    X(tEcrPrgSam650Sys, tEcrPrgSam650, system)                                                     \
    X(tEcrPrgSam650Sys020, tEcrPrgSam650Sys, system020)                                            \
    X(tEcrPrgSam650Sys027, tEcrPrgSam650Sys020, system027)                                         \
    X(tEcrPrgSam650Sys033, tEcrPrgSam650Sys027, system033)                                         \
    X(tEcrPrgSam650Sys070, tEcrPrgSam650Sys033, system070)                                         \
    X(tEcrPrgSam650Sys081, tEcrPrgSam650Sys070, system081)                                         \
    X(tEcrPrgSam650Tax, tEcrPrgSam650, tax)                                                        \
    X(tEcrPrgSam650Tax058, tEcrPrgSam650Tax, tax058)                                               \
    X(tEcrPrgSam650RTax, tEcrPrgSam650Tax, rtax)                                                   \
    X(tEcrPrgSam650DtTmMisc, tEcrPrgSam650, dtTmMisc)                                              \
    X(tEcrPrgSam650NLU, tEcrPrgSam650DtTmMisc, nlu)                                                \
    X(tEcrPrgSam650TareWt, tEcrPrgSam650DtTmMisc, tare)                                            \
    X(tEcrPrgSam650Macro, tEcrPrgSam650DtTmMisc, macro)                                            \
    X(tEcrPrgSam650Macro56, tEcrPrgSam650Macro, macro56)                                           \
    X(tEcrPrgSam650Misc, tEcrPrgSam650DtTmMisc, misc)                                              \
    X(tEcrPrgSam650Misc43, tEcrPrgSam650Misc, misc)                                                \
    X(tEcrPrgSam650ComOptPort1, tEcrPrgSam650DtTmMisc, port1)                                      \
    X(tEcrPrgSam650ComOptPort143, tEcrPrgSam650ComOptPort1, port143)                               \
    X(tEcrPrgSam650ComOptPort2, tEcrPrgSam650DtTmMisc, port2)                                      \
    X(tEcrPrgSam650ComOptPort243, tEcrPrgSam650ComOptPort2, port243)                               \
    X(tEcrPrgSam650ProgramKey, tEcrPrgSam650DtTmMisc, programKey)                                  \
    X(tEcrPrgSam650ProgramKey43, tEcrPrgSam650ProgramKey, programKey)                              \
    X(tEcrPrgSam650PLULookUp, tEcrPrgSam650DtTmMisc, lookUp)                                       \
    X(tEcrPrgSam650PLULookUp43, tEcrPrgSam650PLULookUp, lookUp)                                    \
    X(tEcrPrgSam650PLULookUp45, tEcrPrgSam650PLULookUp43, lookUp)                                  \
    X(tEcrPrgSam650AgeVerification, tEcrPrgSam650DtTmMisc, age)                                    \
    X(tEcrPrgSam650AgeVerification43, tEcrPrgSam650AgeVerification, age)                           \
    X(tEcrPrgSam650AgeVerification45, tEcrPrgSam650AgeVerification43, age)                         \
    X(tEcrPrgSam650DtTm, tEcrPrgSam650DtTmMisc, dtTm)                                              \
    X(tEcrPrgSam650DtTm43, tEcrPrgSam650DtTm, dtTm)                                                \
    X(tEcrPrgSam650DtTm45, tEcrPrgSam650DtTm43, dtTm)                                              \
    X(tEcrPrgSam650Descriptors, tEcrPrgSam650, descriptors)                                        \
    X(tEcrPrgSam650Logo, tEcrPrgSam650Descriptors, logo)                                           \
    X(tEcrPrgSam655Logo, tEcrPrgSam650Descriptors, logo655)                                        \
    X(tEcrPrgSam650FnclDesc, tEcrPrgSam650Descriptors, fnclDesc)                                   \
    X(tEcrPrgSam650CshrDesc, tEcrPrgSam650Descriptors, cshrDesc)                                   \
    X(tEcrPrgSam650Fnct, tEcrPrgSam650FunctionKeys, fnct)                                          \
    X(tEcrPrgSam650Fnct33, tEcrPrgSam650FunctionKeys, fnct33)

// First use of the list. A new program needs one TPrgInfo row and one X line, and that line
// reaches both this expansion and the array below. In the list, a class that serves as a base
// stands before the classes derived from it.
SAM650_PROGRAMS(IMPLEMENT_LISTED_CLASS)

namespace {
// Placed after the TPrgInfo rows it refers to, because objects in one source file are initialised
// from top to bottom.
const TPrgClassRow programRows[] = {SAM650_PROGRAMS(LISTED_CLASS_ROW)};
} // namespace

// A span is only a view with a length: programRows has static storage and so stays valid for the
// whole run, and the length follows the list when a line is added.
const std::span<const TPrgClassRow> kSam650Programs = programRows;
