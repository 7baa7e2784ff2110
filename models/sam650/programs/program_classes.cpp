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

const TPrgInfo pluSale{
    .PrgName = "PLU Sale", .Caps = M, .FormClass = Grid, .DetailForm = "TfrmEcrPrgSam650PLUSale",
    .Table = PluSaleTable};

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

} // namespace

// class, base, row
#define SAM650_PROGRAMS(X)                                                                         \
    X(tEcrPrgSam650Clrk, tEcrPrgSam650, clerk)                                                     \
    X(tEcrPrgSam650Grp, tEcrPrgSam650, group)                                                      \
    X(tEcrPrgSam650Grp020, tEcrPrgSam650Grp, group020)                                             \
    X(tEcrPrgSam650IRCBroadcast, tEcrPrgSam650, broadcast)                                         \
    X(tEcrPrgSam650Keyboard, tEcrPrgSam650, keyboard)                                              \
    X(tEcrPrgSam650Plu, tEcrPrgSam650, plu)                                                        \
    X(tEcrPrgSam650PluSale, tEcrPrgSam650, pluSale)                                                \
    X(tEcrPrgSam650Stk, tEcrPrgSam650, stock)

SAM650_PROGRAMS(IMPLEMENT_LISTED_CLASS)

namespace {
const TPrgClassRow programRows[] = {SAM650_PROGRAMS(LISTED_CLASS_ROW)};
} // namespace

const std::span<const TPrgClassRow> kSam650Programs = programRows;
