#include "framework/sale_lists.h"
#include "models/sam650/programs/option_records.h"
#include "models/sam650/programs/programs.h"
#include "models/sam650/programs/records.h"
#include "models/sam650/programs/tables.h"

// The family's program class list: one row per program class.
namespace {

using namespace sam650;

constexpr tEcrPrgCapSet S = EcrPrgSend, R = EcrPrgReceive, M = EcrPrgMaint;
constexpr const char *Grid = "TFrmEcrPrgMntGrd";

const char *const pluLocal[] = {"DtModified", "DtDeleted", "DtAdded"};
// The 15-byte group record has no place for it; the 16-byte one sends it.
const char *const groupLocal[] = {"Age Verification"};

const TPrgInfo plu{
    .PrgName = "PLU", .Code = {0}, .RecSize = 57, .RecsInBlk = 20, .Caps = S | R | M,
    .FormClass = "TfrmEcrPrgSam650PluGrd", .DetailForm = "TfrmEcrPrgSam650PLU",
    .GrdRptForm = "TFrmEcrPrgSam650PLUQr", .Table = PluTable, .Layout = kPluRecord, .NumberColumn = "Number",
    .LocalColumns = pluLocal};

constexpr tEcrPrgCapSet NotAll = EcrPrgNotSendAll;

const TPrgInfo pluChanges{
    .PrgName = "PLU (Changes Only)", .Code = {0}, .RecSize = 57, .RecsInBlk = 20, .Caps = S | NotAll,
    .FormClass = "TfrmEcrPrgSam650PluGrd", .DetailForm = "TfrmEcrPrgSam650PLU",
    .GrdRptForm = "TFrmEcrPrgSam650PLUQr", .Table = PluChangesTable, .Layout = kPluRecord, .NumberColumn = "Number"};

const TPrgInfo pluSale{
    .PrgName = "PLU Sale", .Caps = M, .FormClass = Grid, .DetailForm = "TfrmEcrPrgSam650PLUSale",
    .Table = SaleListTable};

const TPrgInfo clerk{
    .PrgName = "Clerk", .Code = {6}, .RecSize = 20, .RecsInBlk = 99, .Caps = S | R | M,
    .FormClass = "TfrmEcrPrgSam650ClrkGrd", .DetailForm = "TfrmEcrPrgSam650Clerk",
    .GrdRptForm = "TFrmEcrPrgSam650ClerkQr", .Table = ClerkTable, .Layout = kClerkRecord, .NumberColumn = "Number"};

const TPrgInfo group{
    .PrgName = "Group", .Code = {1}, .RecSize = 15, .RecsInBlk = 99, .Caps = S | R | M,
    .FormClass = "TfrmEcrPrgSam650GrpGrd", .DetailForm = "TfrmEcrPrgSam650Grp", .GrdRptForm = "TFrmEcrPrgSam650GrpQr",
    .Table = GroupTable, .Layout = kGroupRecord, .NumberColumn = "Number", .LocalColumns = groupLocal};

const TPrgInfo group020{
    .PrgName = "Group", .Code = {1}, .RecSize = 16, .RecsInBlk = 99, .Caps = S | R | M,
    .FormClass = "TfrmEcrPrgSam650GrpGrd", .DetailForm = "TfrmEcrPrgSam650Grp", .GrdRptForm = "TFrmEcrPrgSam650GrpQr",
    .Table = GroupTable, .Layout = kGroup020Record, .NumberColumn = "Number"};

const TPrgInfo stock{
    .PrgName = "Stock", .Code = {8}, .RecSize = 12, .RecsInBlk = 50, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam650Stk", .GrdRptForm = "TFrmEcrPrgSam650StockQr", .Table = StockTable,
    .Layout = kStockRecord, .NumberColumn = "Number"};

const TPrgInfo broadcast{
    .PrgName = "IRC Broadcast", .Caps = M, .FormClass = "TfrmEcrPrgSam650InlineBroadcast", .Table = BroadcastTable};

const TPrgInfo keyboard{
    .PrgName = "Keyboard Layout", .Caps = M, .FormClass = "TfrmEcrPrgSam650Keyboard", .Table = KeyboardTable};

// The print-option fields of later firmware steps, in the order the steps add them.
const char *const printLater[] = {"EJ Port",        "Report Port",     "Print EJ",       "Not Print When Poll",
                                  "PrintPLU",       "GrandTotal",      "SendOrderKP",    "PrntDateOnServ",
                                  "PrntWholeCardNo", "PrntExpireDate", "CopyDataTranRcpt"};
TColumnList printLocal(int Step) { return TColumnList(printLater).subspan(std::size_t(Step)); }

TPrgInfo printOptions(TRecordLayout Layout, std::int16_t RecSize, int LaterFrom, const char *Form)
{
    return {.PrgName = "Print Option", .Code = {4}, .RecSize = RecSize, .RecsInBlk = 1, .Caps = S | R | M,
            .FormClass = Form, .Table = PrintOptionsTable, .Layout = Layout, .LocalColumns = printLocal(LaterFrom)};
}

const TPrgInfo print = printOptions(kPrintRecord, 25, 0, "TfrmEcrPrgSam650PrnOpt");
const TPrgInfo print020 = printOptions(kPrint020Record, 30, 3, "TfrmEcrPrgSam650PrnOpt");
const TPrgInfo print023 = printOptions(kPrint023Record, 30, 4, "TfrmEcrPrgSam650PrnOpt");
const TPrgInfo print033 = printOptions(kPrint033Record, 30, 5, "TfrmEcrPrgSam650PrnOpt33");
const TPrgInfo print043 = printOptions(kPrint043Record, 30, 6, "TfrmEcrPrgSam650PrnOpt43");
const TPrgInfo print045 = printOptions(kPrint045Record, 30, 7, "TfrmEcrPrgSam650PrnOpt45");
const TPrgInfo print070 = printOptions(kPrint070Record, 30, 8, "TfrmEcrPrgSam650PrnOpt45");
const TPrgInfo print081 = printOptions(kPrint081Record, 30, 11, "TfrmEcrPrgSam650PrnOpt45");

// The system-option fields of later firmware steps, in the order the steps add them.
const char *const systemLater[] = {"Price Level Mgr", "Embeded price CODE", "Disp Add Price", "SaleZero",
                                   "SwedishSBTL",     "SwedishCash",        "ZStockRpt",      "PgmDescByCode",
                                   "EftDraft",        "MsrConnected"};
TColumnList systemLocal(int Step) { return TColumnList(systemLater).subspan(std::size_t(Step)); }
const char *const systemCoded[] = {"Tender Validation"};

TPrgInfo systemOptions(TRecordLayout Layout, std::int16_t RecSize, int LaterFrom, const char *Form)
{
    return {.PrgName = "System Options", .Code = {3}, .RecSize = RecSize, .RecsInBlk = 1, .Caps = S | R | M,
            .FormClass = Form, .Table = SystemOptionsTable, .Layout = Layout, .CodedColumns = systemCoded,
            .LocalColumns = systemLocal(LaterFrom)};
}

const TPrgInfo system = systemOptions(kSystemRecord, 25, 0, "TfrmEcrPrgSam650Sys");
const TPrgInfo system020 = systemOptions(kSystem020Record, 30, 2, "TfrmEcrPrgSam650Sys");
const TPrgInfo system027 = systemOptions(kSystem027Record, 30, 3, "TfrmEcrPrgSam650Sys");
const TPrgInfo system033 = systemOptions(kSystem033Record, 30, 7, "TfrmEcrPrgSam650Sys33");
const TPrgInfo system070 = systemOptions(kSystem070Record, 30, 8, "TfrmEcrPrgSam650Sys33");
const TPrgInfo system081 = systemOptions(kSystem081Record, 30, 10, "TfrmEcrPrgSam650Sys33");

const char *const taxCoded[] = {"Tax Type"};

TPrgInfo taxes(std::int16_t RecSize, const db::TableDef &(*Table)(), TRecordLayout Layout, const char *Detail)
{
    return {.PrgName = "Tax", .Code = {2}, .RecSize = RecSize, .RecsInBlk = 4, .Caps = S | R | M,
            .FormClass = Grid, .DetailForm = Detail, .GrdRptForm = "TFrmEcrPrgSam650TaxQr", .Table = Table,
            .Layout = Layout, .NumberColumn = "Tax Num", .CodedColumns = taxCoded};
}

const TPrgInfo tax = taxes(143, TaxTable, kTaxRecord, "TfrmEcrPrgSam650Tax");
const TPrgInfo tax058 = taxes(155, Tax058Table, kTax058Record, "TfrmEcrPrgSam650Tax58");
const TPrgInfo rtax = taxes(155, RTaxTable, kRTaxRecord, "TfrmEcrPrgSam650Tax");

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
    X(tEcrPrgSam650RTax, tEcrPrgSam650Tax, rtax)

SAM650_PROGRAMS(IMPLEMENT_LISTED_CLASS)

namespace {
const TPrgClassRow programRows[] = {SAM650_PROGRAMS(LISTED_CLASS_ROW)};
} // namespace

const std::span<const TPrgClassRow> kSam650Programs = programRows;
