/*
 * Describes the SAM600 programs as TPrgInfo rows and ties the rows to their classes. A row gives
 * the program code, record size and records per block, the allowed operations, the forms, and the
 * table and layout that relate register bytes to columns. SAM600_PROGRAMS lists class, base and
 * row once and is expanded twice, first to implement the classes and then to build the table that
 * kSam600Programs hands out. Variants of one program share a code and differ in layout, table or
 * form. The rows must be defined before that table, which refers to them by name.
 */
#include "framework/sale_lists.h"
#include "models/sam600/programs/composites.h"
#include "models/sam600/programs/programs.h"
#include "models/sam600/programs/records.h"
#include "models/sam600/programs/tables.h"
#include "models/sam650/programs/records.h"
#include "models/sam650/programs/tables.h"

// The family's program class list: one row per program class.
namespace {

// The flags combine with |. PLU Sale, the broadcast and the composites' parts have M alone and
// aren't exchanged with the register by themselves; the composites have S and R without M.
constexpr tEcrPrgCapSet S = EcrPrgSend, R = EcrPrgReceive, M = EcrPrgMaint, NotAll = EcrPrgNotSendAll;
constexpr const char *Grid = "TFrmEcrPrgMntGrd";

// Dates the table keeps for itself, listed as local because they have no place in the 58-byte
// record.
const char *const pluLocal[] = {"DtModified", "DtDeleted", "DtAdded"};

// A full block is 20 x 58 = 1160 bytes. Titling a received NLU key looks up "PLU Code" in this
// table and reads "Description", both by name, so renaming either column breaks those titles.
const TPrgInfo plu{
    .PrgName = "PLU", .Code = {0}, .RecSize = 58, .RecsInBlk = 20, .Caps = S | R | M,
    .FormClass = "TfrmEcrPrgSam600PluGrd", .DetailForm = "TfrmEcrPrgSam600PLU",
    .GrdRptForm = "TFrmEcrPrgSam600PLUQr", .Table = sam600::PluTable, .Layout = sam600::PluRecord(),
    .NumberColumn = "Number", .RecordKey = "PLU Code", .LocalColumns = pluLocal};

// Shares code 0 and the record layout with the full PLU program, but has a table of its own and
// can be sent only, not received or maintained. It is the one row that carries EcrPrgNotSendAll.
const TPrgInfo pluChanges{
    .PrgName = "PLU (Changes Only)", .Code = {0}, .RecSize = 58, .RecsInBlk = 20, .Caps = S | NotAll,
    .FormClass = "TfrmEcrPrgSam600PluGrd", .DetailForm = "TfrmEcrPrgSam600PLU",
    .GrdRptForm = "TFrmEcrPrgSam600PLUQr", .Table = sam600::PluChangesTable, .Layout = sam600::PluRecord(),
    .NumberColumn = "Number", .RecordKey = "PLU Code"};

// There is no code, record size or layout because nothing of this list is sent or received under
// this row.
const TPrgInfo pluSale{
    .PrgName = "PLU Sale", .Caps = M, .FormClass = Grid, .DetailForm = "TfrmEcrPrgSam600PLUSale",
    .GrdRptForm = "TFrmEcrPrgSam600PLUSaleQr", .Table = SaleListTable};

// One block: the register's 15 PLU look-up keys.
const TPrgInfo lookUp{
    .PrgName = "PLU LookUp", .Code = {12}, .RecSize = 64, .RecsInBlk = 15, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam600PLULookup", .GrdRptForm = "TFrmEcrPrgSam600PLULookUpQr",
    .Table = sam650::LookUpTable, .Layout = sam650::kLookUpSlot, .NumberColumn = "Number", .Places = 15};

// A full block is 99 x 16 = 1584 bytes. No Places is given, unlike the look-up and macro rows,
// whose single block holds a fixed set of keys.
const TPrgInfo mixMatch{
    .PrgName = "Mix & Match", .Code = {13}, .RecSize = 16, .RecsInBlk = 99, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TFrmEcrPrgSam600MixMatch", .GrdRptForm = "TFrmEcrPrgSam600MixMatchQr",
    .Table = sam600::MixMatchTable, .Layout = sam600::kMixMatchRecord, .NumberColumn = "Number"};

// Like a PLU, a stock record is keyed by a code column and not by the row's number. A full block
// is 50 x 12 = 600 bytes.
const TPrgInfo stock{
    .PrgName = "Stock", .Code = {8}, .RecSize = 12, .RecsInBlk = 50, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam600Stk", .GrdRptForm = "TFrmEcrPrgSam650StockQr", .Table = sam650::StockTable,
    .Layout = sam650::kStockRecord, .NumberColumn = "Number", .RecordKey = "Code"};

// Forms, table and layout are the SAM650's, so a change to the clerk record there changes this
// program too.
const TPrgInfo clerk{
    .PrgName = "Clerk", .Code = {6}, .RecSize = 20, .RecsInBlk = 99, .Caps = S | R | M,
    .FormClass = "TfrmEcrPrgSam650ClrkGrd", .DetailForm = "TfrmEcrPrgSam650Clerk",
    .GrdRptForm = "TFrmEcrPrgSam650ClerkQr", .Table = sam650::ClerkTable, .Layout = sam650::kClerkRecord,
    .NumberColumn = "Number"};

// Coded columns are those the class converts in its own code instead of leaving them to the
// layout, as the miscellaneous part does with its schedule.
const char *const taxCoded[] = {"Tax Type"};
// Taxes 1 to 4 (a PLU's four tax flags; the fourth the GST).
constexpr std::int32_t kTaxes = 4;
// The four taxes travel together in one block of 4 x 155 = 620 bytes, so RecsInBlk and kTaxes have
// to agree.
const TPrgInfo tax{
    .PrgName = "Tax", .Code = {2}, .RecSize = 155, .RecsInBlk = 4, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam650Tax58", .GrdRptForm = "TFrmEcrPrgSam650TaxQr", .Table = sam650::Tax058Table,
    .Layout = sam650::kTax058Record, .NumberColumn = "Tax Num", .Places = kTaxes, .CodedColumns = taxCoded};
// Has the same name, code and sizes as the row above, with another table, layout and detail form.
// Since both are called "Tax", the class tells them apart, not the name.
const TPrgInfo rtax{
    .PrgName = "Tax", .Code = {2}, .RecSize = 155, .RecsInBlk = 4, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam650Tax", .GrdRptForm = "TFrmEcrPrgSam650TaxQr", .Table = sam650::RTaxTable,
    .Layout = sam650::kRTaxRecord, .NumberColumn = "Tax Num", .Places = kTaxes, .CodedColumns = taxCoded};

const TPrgInfo broadcast{
    .PrgName = "IRC Broadcast", .Caps = M, .FormClass = "TfrmEcrPrgSam650InlineBroadcast",
    .Table = sam650::BroadcastTable};

// The class derives from the SAM650 group, but table, layout and forms are the SAM600's own. A
// full block is 99 x 17 = 1683 bytes.
const TPrgInfo group{
    .PrgName = "Group", .Code = {1}, .RecSize = 17, .RecsInBlk = 99, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam600Grp", .GrdRptForm = "TFrmEcrPrgSam600GroupQr", .Table = sam600::GroupTable,
    .Layout = sam600::kGroupRecord, .NumberColumn = "Number"};

// One block: the register's macro keys 1 to 10.
const TPrgInfo macro{
    .PrgName = "Macro", .Code = {10}, .RecSize = 100, .RecsInBlk = 10, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam600Macro", .GrdRptForm = "TFrmEcrPrgSam600MacroQr", .Table = sam650::MacroTable,
    .Layout = sam650::kMacroSlot, .NumberColumn = "Number", .Places = 10};

// One 40-byte record is the whole block, so there is no number column to tell rows apart.
const TPrgInfo maxInfo{
    .PrgName = "Max Information", .Code = {14}, .RecSize = 40, .RecsInBlk = 1, .Caps = S | R | M,
    .FormClass = Grid, .Table = sam600::MaxInfoTable, .Layout = sam600::kMaxInfoRecord};

const char *const comOptCoded[] = {"Device Function"};
// One block: ports 1 to 4.
const TPrgInfo comOpt{
    .PrgName = "Comm Options Port 1-4", .Code = {11}, .RecSize = 17, .RecsInBlk = 4, .Caps = S | R | M,
    .FormClass = "TFrmEcrPrgSam600ComOpt", .Table = sam600::ComOptTable, .Layout = sam600::kComOptRecord,
    .NumberColumn = "Number", .Places = 4, .CodedColumns = comOptCoded};

// The print options' file holds the SAM650 firmware steps' fields too,
// which no SAM600 record carries, and those of other SAM600 steps.
const char *const printUncarried[] = {"PrntDateOnServ", "PrntWholeCardNo", "PrntExpireDate", "CopyDataTranRcpt"};
// Adds three columns to the four above. Print34Record carries those three, so its row keeps the
// shorter list.
const char *const print19Uncarried[] = {"PrntDateOnServ", "PrntWholeCardNo", "PrntExpireDate", "CopyDataTranRcpt",
                                    "PrtWholeCardNum", "CopyDataTran", "PrtExpDate"};
// Adds DisableLineFind to the seven above, the one column that separates this list from the
// print19 one.
const char *const print11Uncarried[] = {"PrntDateOnServ",  "PrntWholeCardNo", "PrntExpireDate", "CopyDataTranRcpt",
                                    "DisableLineFind", "PrtWholeCardNum", "CopyDataTran",   "PrtExpDate"};

// The variants share one table, code and size. The layout says which columns move and Uncarried
// names those that stay behind, so the two arguments must be chosen as a pair.
TPrgInfo printOptions(TRecordLayout Layout, TColumnList Uncarried)
{
    return {.PrgName = "Print Option", .Code = {4}, .RecSize = 30, .RecsInBlk = 1, .Caps = S | R | M,
            .FormClass = "TfrmEcrPrgSam600PrnOpt", .Table = sam650::PrintOptionsTable, .Layout = Layout,
            .UncarriedColumns = Uncarried};
}

// The lists shrink from eight columns to seven to four as the layouts take in more of the shared
// table. A column added to one layout has to leave that row's list and stay in the lists of the
// others.
const TPrgInfo print = printOptions(sam600::PrintRecord(), print11Uncarried);
const TPrgInfo print19 = printOptions(sam600::Print19Record(), print19Uncarried);
const TPrgInfo print34 = printOptions(sam600::Print34Record(), printUncarried);

// The system options' file holds the SAM650 firmware steps' fields too,
// which no SAM600 record carries, and those of other SAM600 steps.
const char *const systemCoded[] = {"Tender Validation"};
// MMTaxable is the only difference from the next list: System23Record carries it and SystemRecord
// does not.
const char *const systemUncarried[] = {"EftDraft", "MsrConnected", "MMTaxable"};
const char *const system23Uncarried[] = {"EftDraft", "MsrConnected"};
// Here the EFT draft option is converted in code, where the other two rows leave it uncarried.
const char *const system34Coded[] = {"Tender Validation", "EFTDraft"};

// Table is the function that returns the definition and is not called here, whereas a layout such
// as SystemRecord() arrives already built. Leaving Uncarried out claims that the layout and the
// coded columns cover the table between them.
TPrgInfo systemOptions(std::int16_t RecSize, const db::TableDef &(*Table)(), TRecordLayout Layout, const char *Form,
                       TColumnList Coded, TColumnList Uncarried = {})
{
    return {.PrgName = "System Options", .Code = {3}, .RecSize = RecSize, .RecsInBlk = 1, .Caps = S | R | M,
            .FormClass = Form, .Table = Table, .Layout = Layout, .CodedColumns = Coded,
            .UncarriedColumns = Uncarried};
}

const TPrgInfo system = systemOptions(30, sam650::SystemOptionsTable, sam600::SystemRecord(),
                                      "TfrmEcrPrgSam600Sys", systemCoded, systemUncarried);
// Keeps the 30 bytes and the table of the row above; layout, form and uncarried list change
// together.
const TPrgInfo system23 = systemOptions(30, sam650::SystemOptionsTable, sam600::System23Record(),
                                        "TfrmEcrPrgSam600Sys23", systemCoded, system23Uncarried);
// The record grows to 35 bytes and has a table of its own, so no columns of the shared SAM650
// table need listing as uncarried. The form is that of the first row, not the one for step 23.
const TPrgInfo system34 = systemOptions(35, sam600::System34Table, sam600::System34Record(), "TfrmEcrPrgSam600Sys",
                                        system34Coded);

// The function keys: the row's RecSize is one key slot of the 2326-byte record.
const char *const functionKeyCoded[] = {"Price", "FL *"};
// The three function-key rows differ in their form alone. Titling a received function key finds a
// row here by its number and reads "Description", so both must keep their meaning.
TPrgInfo functionKeys(const char *Form)
{
    return {.PrgName = "Function Key", .Code = {5}, .RecSize = 21, .RecsInBlk = 1, .Caps = S | R | M,
            .FormClass = Form, .Table = sam650::FunctionKeyTable, .Layout = sam650::kFunctionKeySlot,
            .NumberColumn = "Number", .CodedColumns = functionKeyCoded};
}
const TPrgInfo fnct = functionKeys("TfrmEcrPrgSam650FuncKey");
// The keyboard part asks for the classes of this row and the next by name, so renaming either in
// the class list must be followed in its title method.
const TPrgInfo fnct33 = functionKeys("TfrmEcrPrgSam600FuncKey33");
const TPrgInfo fnct23 = functionKeys("TfrmEcrPrgSam600FuncKey23");

// The composites: their own tables hold a row per block received.
const TPrgInfo dateTimeMisc{.PrgName = "Date/Time & Misc", .Code = {9}, .Caps = S | R, .Table = sam650::DtTmMiscTable};
// The class supplies the record size, 2924 bytes, through GetPrgRecSize, so none is given. Editing
// goes through the three parts, which repeat code 7.
const TPrgInfo descriptors{.PrgName = "Descriptors", .Code = {7}, .Caps = S | R, .Table = sam650::DescriptorsTable};

// A part of a composite: maintained only, its class row's RecSize one slot of its record.
TPrgInfo part(const char *Name, std::uint8_t Code, std::int16_t Slot, const db::TableDef &(*Table)(),
              TRecordLayout Layout, const char *Form, const char *Number = "Number")
{
    // A part's bytes travel inside the composite whose code it repeats. Slot covers one row, not
    // the whole part: rows times slot gives the part's share of the record.
    return {.PrgName = Name, .Code = {Code}, .RecSize = Slot, .Caps = M, .FormClass = Form, .Table = Table,
            .Layout = Layout, .NumberColumn = Number};
}

// 80 rows of 8 bytes make the 640 at which the tare weights begin, so a new slot size here must be
// matched by the places in composites.cpp.
const TPrgInfo nlu = part("NLU", 9, 8, sam650::NluTable, sam650::kNluSlot, "TFrmEcrPrgSam600NLU");
const TPrgInfo tare = part("Tare Weight", 9, 4, sam650::TareTable, sam650::kTareSlot, "TFrmEcrPrgSam600TareWt");
const TPrgInfo age = part("Age Verification", 9, 1, sam650::AgeTable, sam650::kAgeSlot, "TFrmEcrPrgSam600Age");

// tEcrPrgSam600Misc converts these two in SlotToBuf and SlotFromBuf.
const char *const miscCoded[] = {"Schedule", "Schedule Active"};
// part takes no coded columns, so the lambda adds them before the result becomes const. The number
// column is nullptr because the part has a single row.
const TPrgInfo misc = [] {
    TPrgInfo i = part("Miscellaneous", 9, 16, sam650::MiscTable, sam650::kMiscSlot, "TFrmEcrPrgSam600Misc", nullptr);
    i.CodedColumns = miscCoded;
    return i;
}();

// A received key takes its colour, title and the editor's plain font; the picture is the editor's own.
const char *const programKeyCoded[] = {"BtnType", "Color", "Title", "FontName", "FontColor", "FontSize", "Font*"};
const char *const programKeyLocal[] = {"Picture"};
// A slot is one byte, the key's code. Colour and title are worked out from that code on receipt,
// so they are listed as coded: no byte of the record carries them.
const TPrgInfo programKey = [] {
    TPrgInfo i = part("Keyboard", 9, 1, sam650::ProgramKeyTable, sam650::kProgramKeySlot, "TfrmEcrPrgSam600Keyboard");
    i.CodedColumns = programKeyCoded;
    i.LocalColumns = programKeyLocal;
    return i;
}();

// The date and time go in code; "Computer" is kept but neither sent nor filled.
const char *const dtTmCoded[] = {"Date", "Time"};
const char *const dtTmLocal[] = {"Computer"};
// The empty layout leaves the whole slot to the class: its 6 bytes are four of date and two of
// time.
const TPrgInfo dtTm = [] {
    TPrgInfo i = part("Date & Time", 9, 6, sam650::DtTmTable, {}, "TFrmEcrPrgSam600DTFM", nullptr);
    i.CodedColumns = dtTmCoded;
    i.LocalColumns = dtTmLocal;
    return i;
}();

// One slot holds the whole logo, 22 lines of 50 characters, so 1100 is both the slot size and the
// place where the financial descriptors begin.
const TPrgInfo logo = part("Logo", 7, 1100, sam600::LogoTable, sam600::kLogoSlot, "TFrmEcrPrgSam600LogoFM", nullptr);
const TPrgInfo fnclDesc =
    part("Financial Descriptors", 7, 12, sam650::DescriptorTable, sam650::kDescriptorSlot, Grid);
// Uses the same table definition and layout as the financial part. Their classes set them apart by
// row count, 68 against 84, and by place in the record.
const TPrgInfo cshrDesc = part("Cashier Descriptors", 7, 12, sam650::DescriptorTable, sam650::kDescriptorSlot, Grid);

} // namespace

// class, base, row: in the order the family registers them
#define SAM600_PROGRAMS(X)                                                                         \
    X(tEcrPrgSam600ComOpt, tEcrPrgSam600, comOpt)                                                  \
    X(tEcrPrgSam600Clrk, tEcrPrgSam650Clrk, clerk)                                                 \
    X(tEcrPrgSam600Grp, tEcrPrgSam650Grp, group)                                                   \
    X(tEcrPrgSam600IRCBroadcast, tEcrPrgSam650IRCBroadcast, broadcast)                             \
    X(tEcrPrgSam600Macro, tEcrPrgSam600, macro)                                                    \
    X(tEcrPrgSam600MixMatch, tEcrPrgSam600, mixMatch)                                              \
    X(tEcrPrgSam600MaxInfo, tEcrPrgSam600, maxInfo)                                                \
    X(tEcrPrgSam600Plu, tEcrPrgSam650Plu, plu)                                                     \
    X(tEcrPrgSam600PLULookUp, tEcrPrgSam600, lookUp)                                               \
    X(tEcrPrgSam600PluCO, tEcrPrgSam650PluCO, pluChanges)                                          \
    X(tEcrPrgSam600PluSale, tEcrPrgSam600, pluSale)                                                \
    X(tEcrPrgSam600Prnt, tEcrPrgSam650Prnt045, print)                                              \
    X(tEcrPrgSam600Prnt19, tEcrPrgSam600Prnt, print19)                                             \
    X(tEcrPrgSam600Prnt34, tEcrPrgSam600Prnt, print34)                                             \
    X(tEcrPrgSam600Stk, tEcrPrgSam650Stk, stock)                                                   \
    X(tEcrPrgSam600Sys, tEcrPrgSam650Sys033, system)                                               \
    X(tEcrPrgSam600Sys23, tEcrPrgSam600Sys, system23)                                              \
    X(tEcrPrgSam600Sys34, tEcrPrgSam600Sys, system34)                                              \
    X(tEcrPrgSam600Tax, tEcrPrgSam650Tax058, tax)                                                  \
    X(tEcrPrgSam600RTax, tEcrPrgSam650RTax, rtax)                                                  \
    X(tEcrPrgSam600DateTimeMisc, tEcrPrgSam650DtTmMisc, dateTimeMisc)                              \
    X(tEcrPrgSam600NLU, tEcrPrgSam600DateTimeMisc, nlu)                                            \
    X(tEcrPrgSam600TareWt, tEcrPrgSam600DateTimeMisc, tare)                                        \
    X(tEcrPrgSam600Misc, tEcrPrgSam600DateTimeMisc, misc)                                          \
    X(tEcrPrgSam600ProgramKey, tEcrPrgSam650ProgramKey, programKey)                                \
    X(tEcrPrgSam600AgeVerification, tEcrPrgSam600DateTimeMisc, age)                                \
    X(tEcrPrgSam600DtTm, tEcrPrgSam650DtTm, dtTm)                                                  \
    X(tEcrPrgSam600Descriptors, tEcrPrgSam600, descriptors)                                        \
    X(tEcrPrgSam600Logo, tEcrPrgSam600Descriptors, logo)                                           \
    X(tEcrPrgSam600FnclDesc, tEcrPrgSam600Descriptors, fnclDesc)                                   \
    X(tEcrPrgSam600CshrDesc, tEcrPrgSam600Descriptors, cshrDesc)                                   \
    X(tEcrPrgSam600Fnct, tEcrPrgSam650FunctionKeys, fnct)                                          \
    X(tEcrPrgSam600Fnct33, tEcrPrgSam600Fnct, fnct33)                                              \
    X(tEcrPrgSam600Fnct23, tEcrPrgSam600Fnct, fnct23)

// The abstract base has no row, so it is implemented outside the list. In the list, the second
// column must name a class's real base: the keyboard part, for one, sits on
// tEcrPrgSam650ProgramKey and not on the composite.
IMPLEMENT_ABSTRACT_OBJ_CLASS(tEcrPrgSam600, tEcrPrgSam650)
SAM600_PROGRAMS(IMPLEMENT_LISTED_CLASS)

namespace {
// Expanding the same list again keeps rows and implemented classes in step: a class added to the
// list gets both, in the order written.
const TPrgClassRow programRows[] = {SAM600_PROGRAMS(LISTED_CLASS_ROW)};
} // namespace

// The span copies nothing and points into programRows, which has static storage. Some rows are
// built by function calls at start-up, so static initialisers in other source files must not count
// on finding them filled.
const std::span<const TPrgClassRow> kSam600Programs = programRows;
