/*
 * Describes each program of the family by a constant row and binds the rows to their classes. A
 * row gives the name, code, record size, records per block, capabilities, forms, table and record
 * layout; small functions build the rows that differ in only a few of these. SAM5200_PROGRAMS then
 * pairs each class with its base and its row, and is expanded twice: once to implement the classes
 * and once to fill the array behind kSam5200Programs. The base class reads its row through
 * PrgInfo(), where NumberColumn and Places decide whether a table may hold only one record.
 */
#include "framework/sale_lists.h"
#include "models/sam5200/programs/programs.h"
#include "models/sam5200/programs/records.h"
#include "models/sam5200/programs/tables.h"

// The family's program class list: one row per program class.
namespace {

using namespace sam5200;

// Short names for the capability flags, joined with | in the rows below. NotAll stands only in the
// two changes-only PLU rows.
constexpr tEcrPrgCapSet S = EcrPrgSend, R = EcrPrgReceive, M = EcrPrgMaint, NotAll = EcrPrgNotSendAll;
constexpr const char *Grid = "TFrmEcrPrgMntGrd";
constexpr const char *Sam5200Grid = "TfrmEcrPrgSam5200Grd";
// The register's groups, numbered 1 to 20 by their place.
constexpr std::int32_t kGroups = 20;

// Designated initializers must keep the order in which TPrgInfo declares its members, and a member
// left out takes its default. The numbers here allow 20 x 19 = 380 bytes of records in a block, to
// which BufFromTbl adds the two head bytes.
const TPrgInfo clerk{.PrgName = "Clerk", .Code = {6}, .RecSize = 19, .RecsInBlk = 20, .Caps = S | R | M,
                     .FormClass = Grid, .DetailForm = "TFrmEcrPrgSam5200ClerkFm",
                     .GrdRptForm = "TFrmEcrPrgSam5200ClerkQr", .Table = ClerkTable, .Layout = kClerkRecord,
                     .NumberColumn = "Clerk Number"};
// Shares name, code, forms and number column with the row above, so neither name nor code tells
// the two apart; only the class does. Its record is 6 bytes longer and needs its own table and
// layout. A full block holds 99 x 25 = 2475 bytes of records.
const TPrgInfo mclerk{.PrgName = "Clerk", .Code = {6}, .RecSize = 25, .RecsInBlk = 99, .Caps = S | R | M,
                      .FormClass = Grid, .DetailForm = "TFrmEcrPrgSam5200ClerkFm",
                      .GrdRptForm = "TFrmEcrPrgSam5200ClerkQr", .Table = MClerkTable, .Layout = kMClerkRecord,
                      .NumberColumn = "Clerk Number"};
// Places limits the numbers to the 20 groups. The same kGroups serves the row below, so the two
// cannot drift apart.
const TPrgInfo group{.PrgName = "Group", .Code = {1}, .RecSize = 17, .RecsInBlk = 20, .Caps = S | R | M,
                     .FormClass = Grid, .DetailForm = "TFrmEcrPrgSam5200GroupFm",
                     .GrdRptForm = "TFrmEcrPrgSam5200GroupQr", .Table = GroupTable, .Layout = kGroupRecord,
                     .NumberColumn = "Group Number", .Places = kGroups};
const TPrgInfo mgroup{.PrgName = "Group", .Code = {1}, .RecSize = 23, .RecsInBlk = 99, .Caps = S | R | M,
                      .FormClass = Grid, .DetailForm = "TFrmEcrPrgSam5200GroupFm",
                      .GrdRptForm = "TFrmEcrPrgSam5200GroupQr", .Table = MGroupTable, .Layout = kMGroupRecord,
                      .NumberColumn = "Group Number", .Places = kGroups};

// Places comes from the class's own kKeys, so a change to the key count there reaches both
// function key rows. The records are 21 bytes here and 27 in the row below, 50 to a block in both.
const TPrgInfo functionKeys{.PrgName = "Function Keys", .Code = {5}, .RecSize = 21, .RecsInBlk = 50,
                            .Caps = S | R | M, .FormClass = "TfrmEcrPrgSam5200FuncKeys",
                            .Table = FunctionKeysTable, .Layout = kFunctionKeysRecord, .NumberColumn = "Number",
                            .Places = tEcrPrgSam5200FunctionKeys::kKeys};
const TPrgInfo mfunctionKeys{.PrgName = "Function Keys", .Code = {5}, .RecSize = 27, .RecsInBlk = 50,
                             .Caps = S | R | M, .FormClass = "TfrmEcrPrgSam5200FuncKeys",
                             .Table = MFunctionKeysTable, .Layout = kMFunctionKeysRecord, .NumberColumn = "Number",
                             .Places = tEcrPrgSam5200FunctionKeys::kKeys};

// Used by all four PLU rows through pluRow. The array lives at namespace scope, so a list that
// refers to it stays valid as long as the rows do.
const char *const pluCoded[] = {"Description", "Price"};
// Passed only for the two full PLU programs; the changes-only rows pass an empty list.
const char *const pluLocal[] = {"DtModified", "DtAdded", "DtDeleted"};

// Builds a PLU row from what differs between the four: name, record size, capabilities, table,
// layout and local columns. Code 0, 20 records a block, the forms and the coded columns are
// common, so an edit in the body changes every PLU program at once.
TPrgInfo pluRow(const char *Name, std::int16_t RecSize, tEcrPrgCapSet Caps, const db::TableDef &(*Table)(),
                TRecordLayout Layout, TColumnList Local)
{
    return {.PrgName = Name, .Code = {0}, .RecSize = RecSize, .RecsInBlk = 20, .Caps = Caps,
            .FormClass = "TfrmEcrPrgSam5200PluGrd", .DetailForm = "TfrmEcrPrgSam5200PLUFm",
            .GrdRptForm = "TFrmEcrPrgSam5200PLUQr", .Table = Table, .Layout = Layout, .CodedColumns = pluCoded,
            .LocalColumns = Local};
}

// A full block is 20 x 30 = 600 bytes of records here, and 20 x 48 = 960 in the next row. The size
// has to stay in step with the layout passed beside it.
const TPrgInfo plu = pluRow("PLU", 30, S | R | M, PluTable, kPluRecord, pluLocal);
const TPrgInfo mplu = pluRow("PLU", 48, S | R | M, MPluTable, kMPluRecord, pluLocal);
// Send only: neither received nor maintained. It has its own table but the record size and layout
// of the full PLU program, so a change to kPluRecord alters both; the next row depends on
// kMPluRecord in the same way.
const TPrgInfo pluCO = pluRow("PLU (Changes Only)", 30, S | NotAll, PluCOTable, kPluRecord, {});
const TPrgInfo mpluCO = pluRow("PLU (Changes Only)", 48, S | NotAll, MPluCOTable, kMPluRecord, {});

// Maintained only. With no transfer capability it needs no code, record size or layout.
const TPrgInfo pluSale{.PrgName = "PLU Sale", .Caps = M, .FormClass = Grid,
                       .DetailForm = "TfrmEcrPrgSam5200PLUSale", .GrdRptForm = "TFrmEcrPrgSam5200PLUSaleQr",
                       .Table = SaleListTable};

// The record's place is in "Number" while RecordKey names another column, "PLU Code", so the two
// must not be taken for each other. Fifty records make 300 bytes here and 600 in the row below.
const TPrgInfo pluStock{.PrgName = "PLU Stock", .Code = {10}, .RecSize = 6, .RecsInBlk = 50, .Caps = S | R | M,
                        .FormClass = Grid, .DetailForm = "TfrmEcrPrgSam5200PLUStock",
                        .GrdRptForm = "TFrmEcrPrgSam5200PLUStockQr", .Table = PluStockTable,
                        .Layout = kPluStockRecord, .NumberColumn = "Number", .RecordKey = "PLU Code"};
const TPrgInfo mpluStock{.PrgName = "PLU Stock", .Code = {10}, .RecSize = 12, .RecsInBlk = 50, .Caps = S | R | M,
                         .FormClass = Grid, .DetailForm = "TfrmEcrPrgSam5200PLUStock",
                         .GrdRptForm = "TFrmEcrPrgSam5200PLUStockQr", .Table = MPluStockTable,
                         .Layout = kMPluStockRecord, .NumberColumn = "Number", .RecordKey = "PLU Code"};

// The three print option programs share one code and a single 30-byte record and differ only in
// table and layout. RecsInBlk 1 does not by itself turn on the one-record check: without a
// NumberColumn, oneRecord() is false and CheckNumberPlaces goes to the framework's version.
TPrgInfo printRow(const db::TableDef &(*Table)(), TRecordLayout Layout)
{
    return {.PrgName = "Print Options", .Code = {4}, .RecSize = 30, .RecsInBlk = 1, .Caps = S | R | M,
            .FormClass = "TfrmEcrPrgSam5200PrintOptions", .Table = Table, .Layout = Layout};
}
const TPrgInfo print = printRow(PrintTable, kPrintRecord);
const TPrgInfo print24 = printRow(Print24Table, kPrint24Record);
const TPrgInfo print27 = printRow(Print27Table, kPrint27Record);

// As with the print options, only table and layout vary. Each of the three layouts has to describe
// the same 35-byte record, because the size is fixed here and not passed in.
TPrgInfo sysRow(const db::TableDef &(*Table)(), TRecordLayout Layout)
{
    return {.PrgName = "System Options", .Code = {3}, .RecSize = 35, .RecsInBlk = 35, .Caps = S | R | M,
            .FormClass = "TfrmEcrPrgSam5200SysOptions", .Table = Table, .Layout = Layout};
}
const TPrgInfo sys = sysRow(SysTable, kSysRecord);
const TPrgInfo sys25 = sysRow(Sys25Table, kSys25Record);
const TPrgInfo sys46 = sysRow(Sys46Table, kSys46Record);

// Only the tax row with the longer record names coded columns; the plain one has none.
const char *const mtaxCoded[] = {"TStatus", "GSTTax1", "GSTTax2", "GSTTax3"};
// Four records make 4 x 155 = 620 bytes in a block, and 4 x 161 = 644 for the longer record of the
// next row.
const TPrgInfo tax{.PrgName = "Tax", .Code = {2}, .RecSize = 155, .RecsInBlk = 4, .Caps = S | R | M,
                   .FormClass = Sam5200Grid, .GrdRptForm = "TFrmEcrPrgSam5200TaxQr", .Table = TaxTable,
                   .Layout = kTaxRecord, .NumberColumn = "Tax Number"};
const TPrgInfo mtax{.PrgName = "Tax", .Code = {2}, .RecSize = 161, .RecsInBlk = 4, .Caps = S | R | M,
                    .FormClass = Sam5200Grid, .GrdRptForm = "TFrmEcrPrgSam5200TaxQr", .Table = MTaxTable,
                    .Layout = kMTaxRecord, .NumberColumn = "Tax Number", .CodedColumns = mtaxCoded};

// A NumberColumn together with Places 1 makes oneRecord() true: CheckNumberPlaces then refuses a
// second row, and accepts only 0, 1 or no value in "LineNo". The whole 704-byte record fills a
// block alone.
const TPrgInfo logoDescr{.PrgName = "Logo Description", .Code = {7}, .RecSize = 704, .RecsInBlk = 1,
                         .Caps = S | R | M, .FormClass = "TFrmEcrPrgSam5200LogoDescr", .Table = LogoDescrTable,
                         .Layout = kLogoDescrRecord, .NumberColumn = "LineNo", .Places = 1};

// Builds the rows of the two report logos, each in a shorter and a longer form. Places 1 puts them
// under the same one-row check as the logo description, so all the texts of a report travel in one
// record.
TPrgInfo reportTexts(const char *Name, std::uint8_t Code, std::int16_t RecSize, const char *Listing,
                     const db::TableDef &(*Table)(), TRecordLayout Layout)
{
    return {.PrgName = Name, .Code = {Code}, .RecSize = RecSize, .RecsInBlk = 1, .Caps = S | R | M,
            .FormClass = Sam5200Grid, .GrdRptForm = Listing, .Table = Table, .Layout = Layout,
            .NumberColumn = "LineNo", .Places = 1};
}
// The size is 84 x 12 bytes, and 84 x 18 = 1512 in the next row, 84 being the highest index
// GetFinDescr accepts. A change to the count of lines would have to reach both sizes.
const TPrgInfo logoFin =
    reportTexts("Financial Report Logo", 8, 1008, "TFrmEcrPrgSam5200LogoFinQr", LogoFinTable, kLogoFinRecord);
const TPrgInfo mlogoFin =
    reportTexts("Financial Report Logo", 8, 1512, "TFrmEcrPrgSam5200LogoFinQr", MLogoFinTable, kMLogoFinRecord);
// Likewise 70 x 12 = 840, and 70 x 18 = 1260 in the next row, with 70 the highest index
// GetClerkDescr accepts.
const TPrgInfo logoClerk =
    reportTexts("Clerk Report Logo", 9, 840, "TFrmEcrPrgSam5200LogoClerkQr", LogoClerkTable, kLogoClerkRecord);
const TPrgInfo mlogoClerk =
    reportTexts("Clerk Report Logo", 9, 1260, "TFrmEcrPrgSam5200LogoClerkQr", MLogoClerkTable, kMLogoClerkRecord);

const char *const logoCoded[] = {"LogoData"};
// Both graphic logos can be sent and maintained but not received. Places counts the picture's
// lines, while the record is a single byte with up to 1000 in a block, so table rows and block
// records are different units here. The row has no layout, only the coded column LogoData. Code 1
// is also the Group program's, so a code alone does not identify a program.
TPrgInfo graphicLogo(const char *Name)
{
    return {.PrgName = Name, .Code = {1}, .RecSize = 1, .RecsInBlk = 1000, .Caps = S | M,
            .FormClass = "TFrmEcrPrgSam5200GraphicLogo", .Table = GraphicLogoTable, .NumberColumn = "Line",
            .Places = tEcrPrgSam5200PreambleLogo::kLines, .CodedColumns = logoCoded};
}
// The two rows differ in nothing but the name and share one table definition.
const TPrgInfo preambleLogo = graphicLogo("Preamble Logo");
const TPrgInfo postambleLogo = graphicLogo("Postamble Logo");

// The programs still to be built: their names, codes and sizes.
const TPrgInfo macro{.PrgName = "Macro", .Code = {11, 0, 9}, .RecSize = 100, .RecsInBlk = 10, .Caps = S | R | M,
                     .FormClass = Sam5200Grid, .GrdRptForm = "TFrmEcrPrgSam5200MacroQr", .Table = MacroTable,
                     .Layout = kMacroRecord, .NumberColumn = "Macro Num"};
// Ten records make 190 bytes in a block. The longer form below takes up to 99 records of 25 bytes,
// so both the size and the count change between the two.
const TPrgInfo mixMatch{.PrgName = "Mix & Match", .Code = {13}, .RecSize = 19, .RecsInBlk = 10, .Caps = S | R | M,
                        .FormClass = Sam5200Grid, .GrdRptForm = "TFrmEcrPrgSam5200MixMatchQr",
                        .Table = MixMatchTable, .Layout = kMixMatchRecord, .NumberColumn = "LineNo"};
const TPrgInfo mmixMatch{.PrgName = "Mix & Match", .Code = {13}, .RecSize = 25, .RecsInBlk = 99,
                         .Caps = S | R | M, .FormClass = Sam5200Grid, .GrdRptForm = "TFrmEcrPrgSam5200MixMatchQr",
                         .Table = MMixMatchTable, .Layout = kMMixMatchRecord, .NumberColumn = "LineNo"};
// Maintained only, so it carries no code, size or layout.
const TPrgInfo keyboard{.PrgName = "Keyboard", .Caps = M, .FormClass = "TfrmEcrPrgSam5200Keyboard",
                        .Table = KeyboardTable};

// A part of the 160- and 90-key chains: its record is the composite's (the
// size the composite answers); the part converts its entries in code. A part
// of numbered entries keeps one row an entry, "Number" its place in the part:
// Places of them (the keyboard's count is its class's).
TPrgInfo part(const char *Name, const char *Form, const db::TableDef &(*Table)(), const char *Number = nullptr,
              std::int32_t Places = 0)
{
    // RecSize is left out on purpose of the composite, and Caps is M alone because a part is
    // edited but not transferred by itself. Without a Number argument, NumberColumn is null and
    // oneRecord() is false.
    return {.PrgName = Name, .Code = {12}, .RecsInBlk = 1, .Caps = M, .FormClass = Form, .Table = Table,
            .NumberColumn = Number, .Places = Places};
}
// The composite is the counterpart of its parts: it is sent and received but has no form. The
// 90-key composite class uses this same row, so an edit here changes both chains.
const TPrgInfo timeDateMisc160{.PrgName = "Time&Date/Miscellaneous", .Code = {12}, .RecsInBlk = 1, .Caps = S | R,
                               .Table = ChainTable};
// Four classes use this row: NLU and MNLU in both the 160- and the 90-key chain. The other parts
// each serve one class per chain.
const TPrgInfo nlu160 = part("NLU", "TFrmEcrPrgSam5200NLU160", NluTable, "Number", tEcrPrgSam5200NLU160::kEntries);
const TPrgInfo tare160 =
    part("Tare Weight", "TFrmEcrPrgSam5200Tare160", TareTable, "Number", tEcrPrgSam5200Tare160::kEntries);
const TPrgInfo misc160 = part("Miscellaneous", "TFrmEcrPrgSam5200Misc160", MiscTable);
const TPrgInfo commOpts160 = part("Communication Options Port 1 - 2", "TFrmEcrPrgSam5200CommOpts160", CommOptsTable,
                                  "Number", tEcrPrgSam5200CommOpts160::kEntries);
// Passes a number column but no count, so Places stays 0 in the row.
const TPrgInfo keyboard160 = part("Keyboard", "TfrmEcrPrgSam5200Keyboard160", ChainKeyboardTable, "Number");
const TPrgInfo dateTime160 = part("Date & Time", "TFrmEcrPrgSam5200DateTime160", DateTimeTable);
const char *const clockCoded[] = {"Date", "Time"};
// Builds the rows in which the whole block is one record with a layout. "Line Number" with Places
// 1 brings in the one-row check of CheckNumberPlaces, and Date and Time are the coded columns for
// every row made here.
TPrgInfo block(const char *Name, std::int16_t RecSize, tEcrPrgCapSet Caps, const char *Form,
               const db::TableDef &(*Table)(), TRecordLayout Layout)
{
    return {.PrgName = Name, .Code = {12}, .RecSize = RecSize, .RecsInBlk = 1, .Caps = Caps, .FormClass = Form,
            .Table = Table, .Layout = Layout, .NumberColumn = "Line Number", .Places = 1,
            .CodedColumns = clockCoded};
}
// Transferred as a whole in one 366-byte record; the next row does the same with 1076 bytes and
// its own table and layout.
const TPrgInfo timeDateMisc = block("Time&Date/Misc", 366, S | R, Grid, TimeDateMiscTable, kTimeDateMiscRecord);
const TPrgInfo mtimeDateMisc = block("Time&Date/Misc", 1076, S | R, Grid, MTimeDateMiscTable, kMTimeDateMiscRecord);
// The views of the 5215 block: maintained on their forms, with the block's table definition.
TPrgInfo view(const char *Name, const char *Form)
{
    // Size, table and layout repeat those of timeDateMisc, so a change to that record has to be
    // made here as well. Only the capability differs: a view is maintained, never transferred.
    return block(Name, 366, M, Form, TimeDateMiscTable, kTimeDateMiscRecord);
}
// These five views share the block's table definition and differ only in name and form. Their
// classes all derive from tEcrPrgSam5200TimeDateMisc.
const TPrgInfo nlu = view("NLU", "TFrmEcrPrgSam5200NLU");
const TPrgInfo tare = view("Tare Weight", "TFrmEcrPrgSam5200Tare");
const TPrgInfo misc = view("Miscellaneous", "TFrmEcrPrgSam5200Misc");
const TPrgInfo dateTime = view("Date & Time", "TFrmEcrPrgSam5200DateTime");
const TPrgInfo commOpts = view("Communication Options Port 1", "TFrmEcrPrgSam5200CommOpts");

} // namespace

// class, base, row
#define SAM5200_PROGRAMS(X)                                                                        \
    X(tEcrPrgSam5200Clerk, tEcrPrgSam5200, clerk)                                                  \
    X(tEcrPrgSam5200MClerk, tEcrPrgSam5200Clerk, mclerk)                                           \
    X(tEcrPrgSam5200FunctionKeys, tEcrPrgSam5200, functionKeys)                                    \
    X(tEcrPrgSam5200MFunctionKeys, tEcrPrgSam5200FunctionKeys, mfunctionKeys)                      \
    X(tEcrPrgSam5200PostambleLogo, tEcrPrgSam5200PreambleLogo, postambleLogo)                      \
    X(tEcrPrgSam5200PreambleLogo, tEcrPrgSam5200, preambleLogo)                                    \
    X(tEcrPrgSam5200Group, tEcrPrgSam5200, group)                                                  \
    X(tEcrPrgSam5200MGroup, tEcrPrgSam5200Group, mgroup)                                           \
    X(tEcrPrgSam5200LogoClerk, tEcrPrgSam5200, logoClerk)                                          \
    X(tEcrPrgSam5200MLogoClerk, tEcrPrgSam5200LogoClerk, mlogoClerk)                               \
    X(tEcrPrgSam5200LogoDescr, tEcrPrgSam5200, logoDescr)                                          \
    X(tEcrPrgSam5200LogoFin, tEcrPrgSam5200, logoFin)                                              \
    X(tEcrPrgSam5200MLogoFin, tEcrPrgSam5200LogoFin, mlogoFin)                                     \
    X(tEcrPrgSam5200Macro, tEcrPrgSam5100Macro, macro)                                                  \
    X(tEcrPrgSam5200MixMatch, tEcrPrgSam5200, mixMatch)                                            \
    X(tEcrPrgSam5200MMixMatch, tEcrPrgSam5200MixMatch, mmixMatch)                                  \
    X(tEcrPrgSam5200PLU, tEcrPrgSam5200, plu)                                                      \
    X(tEcrPrgSam5200MPLU, tEcrPrgSam5200PLU, mplu)                                                 \
    X(tEcrPrgSam5200PluCO, tEcrPrgSam5200PLU, pluCO)                                               \
    X(tEcrPrgSam5200MPluCO, tEcrPrgSam5200MPLU, mpluCO)                                            \
    X(tEcrPrgSam5200PLUSale, tEcrPrgSam5200, pluSale)                                              \
    X(tEcrPrgSam5200PluStock, tEcrPrgSam5200, pluStock)                                            \
    X(tEcrPrgSam5200MPluStock, tEcrPrgSam5200PluStock, mpluStock)                                  \
    X(tEcrPrgSam5200SysOptions, tEcrPrgSam5200, sys)                                               \
    X(tEcrPrgSam5200SysOptions25, tEcrPrgSam5200SysOptions, sys25)                                 \
    X(tEcrPrgSam5200SysOptions46, tEcrPrgSam5200SysOptions, sys46)                                 \
    X(tEcrPrgSam5200Tax, tEcrPrgSam5200, tax)                                                      \
    X(tEcrPrgSam5200MTax, tEcrPrgSam5200Tax, mtax)                                                 \
    X(tEcrPrgSam5200PrintOptions, tEcrPrgSam5200, print)                                           \
    X(tEcrPrgSam5200PrintOptions24, tEcrPrgSam5200PrintOptions, print24)                           \
    X(tEcrPrgSam5200PrintOptions27, tEcrPrgSam5200PrintOptions, print27)                           \
    X(tEcrPrgSam5200Keyboard, tEcrPrgSam5200, keyboard)                                            \
    X(tEcrPrgSam5200TimeDateMisc160, tEcrPrgSam5200, timeDateMisc160)                              \
    X(tEcrPrgSam5200NLU160, tEcrPrgSam5200TimeDateMisc160, nlu160)                                 \
    X(tEcrPrgSam5200MNLU160, tEcrPrgSam5200TimeDateMisc160, nlu160)                                \
    X(tEcrPrgSam5200Tare160, tEcrPrgSam5200TimeDateMisc160, tare160)                               \
    X(tEcrPrgSam5200Misc160, tEcrPrgSam5200TimeDateMisc160, misc160)                               \
    X(tEcrPrgSam5200CommOpts160, tEcrPrgSam5200TimeDateMisc160, commOpts160)                       \
    X(tEcrPrgSam5200Keyboard160, tEcrPrgSam5200TimeDateMisc160, keyboard160)                       \
    X(tEcrPrgSam5200DateTime160, tEcrPrgSam5200TimeDateMisc160, dateTime160)                       \
    X(tEcrPrgSam5200TimeDateMisc90, tEcrPrgSam5200TimeDateMisc160, timeDateMisc160)                 \
    X(tEcrPrgSam5200NLU90, tEcrPrgSam5200NLU160, nlu160)                                            \
    X(tEcrPrgSam5200MNLU90, tEcrPrgSam5200MNLU160, nlu160)                                          \
    X(tEcrPrgSam5200Tare90, tEcrPrgSam5200Tare160, tare160)                                         \
    X(tEcrPrgSam5200Misc90, tEcrPrgSam5200Misc160, misc160)                                         \
    X(tEcrPrgSam5200CommOpts90, tEcrPrgSam5200CommOpts160, commOpts160)                             \
    X(tEcrPrgSam5200Keyboard90, tEcrPrgSam5200Keyboard160, keyboard160)                             \
    X(tEcrPrgSam5200DateTime90, tEcrPrgSam5200DateTime160, dateTime160)                             \
    X(tEcrPrgSam5200TimeDateMisc, tEcrPrgSam5200, timeDateMisc)                                    \
    X(tEcrPrgSam5200MTimeDateMisc, tEcrPrgSam5200TimeDateMisc, mtimeDateMisc)                                  \
    X(tEcrPrgSam5200NLU, tEcrPrgSam5200TimeDateMisc, nlu)                                          \
    X(tEcrPrgSam5200Tare, tEcrPrgSam5200TimeDateMisc, tare)                                        \
    X(tEcrPrgSam5200Misc, tEcrPrgSam5200TimeDateMisc, misc)                                        \
    X(tEcrPrgSam5200DateTime, tEcrPrgSam5200TimeDateMisc, dateTime)                                \
    X(tEcrPrgSam5200CommOpts, tEcrPrgSam5200TimeDateMisc, commOpts)

// First expansion, which implements every class in the list. To add a program, define its row
// above and add one X line; every line but the last needs its closing backslash. A base may stand
// after its derived class, as the two graphic logos show.
SAM5200_PROGRAMS(IMPLEMENT_LISTED_CLASS)

namespace {
// Second expansion, in the same order as the first. The X entries have no separator between them,
// so LISTED_CLASS_ROW itself has to end each element with a comma. The rows are defined earlier in
// this file, which also puts their initialization before that of the array.
const TPrgClassRow programRows[] = {SAM5200_PROGRAMS(LISTED_CLASS_ROW)};
} // namespace

// The span copies nothing: it refers to programRows, which lives as long as the program, and takes
// its length from the array, so no count has to be kept by hand.
const std::span<const TPrgClassRow> kSam5200Programs = programRows;
