#include "framework/ecr.h"
#include "models/sam5100/programs/programs.h"
#include "models/sam5100/programs/records.h"
#include "models/sam5100/programs/tables.h"

// The family's class table: one row per program class.
namespace {

using namespace sam5100;

constexpr tEcrPrgCapSet S = EcrPrgSend, R = EcrPrgReceive, M = EcrPrgMaint, NotAll = EcrPrgNotSendAll;
constexpr const char *Grid = "TFrmEcrPrgMntGrd";

const TSam5100PrgInfo plu{
    .PrgName = "PLU", .Address = {0, 0, 1}, .WhichCodeIncs = 1, .MaxNumForInc = 9, .RecSize = 12, .RecsInBlk = 10,
    .Caps = S | R | M, .FormClass = "TfrmEcrPrgSam5100PluGrd", .DetailForm = "TfrmEcrPrgSam5100PLU",
    .GrdRptForm = "TFrmEcrPrgSam5100PLUQr", .Table = PluTable, .Layout = kPluRecord, .NumberColumn = "PLU Number"};

const TSam5100PrgInfo pluDesc{
    .PrgName = "PLU Descriptors", .Address = {1, 0, 2}, .WhichCodeIncs = 2, .MaxNumForInc = 9, .RecSize = 12,
    .RecsInBlk = 10, .Caps = S | R, .FormClass = Grid, .DetailForm = "TFrmEcrPrgSam5100PLUDescFm",
    .GrdRptForm = "TFrmEcrPrgSam5100PLUDescQr", .Table = PluDescTable, .Layout = kDescriptorRecord,
    .NumberColumn = "PLU Number"};

const TSam5100PrgInfo pluSale{
    .PrgName = "PLU Sale", .RecSize = 0, .RecsInBlk = 1, .Caps = M, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam5100PLUSale", .Table = PluSaleTable};

const TSam5100PrgInfo cashier{
    .PrgName = "Cashier", .Address = {0, 0, 5}, .RecSize = 5, .RecsInBlk = 15, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TFrmEcrPrgSam5100CashierFm", .GrdRptForm = "TFrmEcrPrgSam5100CashierQr", .Table = CashierTable,
    .Layout = kCashierRecord, .NumberColumn = "Clerk Num"};

const TSam5100PrgInfo cashierDesc{
    .PrgName = "Cashier Descriptors", .Address = {2, 0, 2}, .RecSize = 12, .RecsInBlk = 15, .Caps = S | R,
    .FormClass = Grid, .DetailForm = "TFrmEcrPrgSam5100CashierDescFm", .GrdRptForm = "TFrmEcrPrgSam5100CashierDescQr",
    .Table = CashierDescTable, .Layout = kDescriptorRecord, .NumberColumn = "Clerk Num"};

const TSam5100PrgInfo functionKeyDesc{
    .PrgName = "Function Keys Descriptors", .Address = {4, 0, 2}, .RecSize = 12, .RecsInBlk = 15, .Caps = S | R,
    .FormClass = Grid, .Table = FunctionKeyDescTable, .Layout = kDescriptorRecord, .NumberColumn = "Number"};

const TSam5100PrgInfo groups{
    .PrgName = "Group", .Address = {0, 0, 4}, .RecSize = 1, .RecsInBlk = 25, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TFrmEcrPrgSam5100GroupFm", .Table = GroupsTable, .Layout = kGroupRecord,
    .NumberColumn = "Group Number"};

const TSam5100PrgInfo groupDesc{
    .PrgName = "Group Descriptors", .Address = {3, 0, 2}, .RecSize = 12, .RecsInBlk = 15, .Caps = S | R,
    .FormClass = Grid, .DetailForm = "TFrmEcrPrgSam5100GroupDescFm", .Table = GroupDescTable,
    .Layout = kDescriptorRecord, .NumberColumn = "Group Number"};

const TSam5100PrgInfo logoMessage{
    .PrgName = "Logo Message", .Address = {5, 0, 2}, .RecSize = 21, .RecsInBlk = 10, .Caps = S | R | M,
    .FormClass = Grid, .Table = LogoMessageTable, .Layout = kLogoMessageRecord, .NumberColumn = "Number"};

const TSam5100PrgInfo keyboard{
    .PrgName = "Keyboard", .RecSize = 0, .RecsInBlk = 1, .Caps = M, .FormClass = "TfrmEcrPrgSam5100Keyboard",
    .Table = KeyboardTable};

const TSam5100PrgInfo functionKeys{
    .PrgName = "Function Keys", .Address = {0, 0, 3}, .RecSize = 8, .RecsInBlk = 15, .Caps = S | R | M,
    .FormClass = "TfrmEcrPrgSam5100FuncKeys", .Table = FunctionKeysTable, .Layout = kFunctionKeyRecord,
    .NumberColumn = "Number"};

const TSam5100PrgInfo softKey{
    .PrgName = "Soft Key", .Address = {0, 0, 8}, .RecSize = 28, .RecsInBlk = 1, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TFrmEcrPrgSam5100SoftKeyFm", .Table = SoftKeyTable, .Layout = kSoftKeyRecord};

const TSam5100PrgInfo opening{
    .PrgName = "Opening Communications", .Address = {0, 0, 8}, .RecSize = 28, .RecsInBlk = 1, .Caps = 0,
    .FormClass = Grid, .Table = SoftKeyTable, .Layout = kSoftKeyRecord};

const TSam5100PrgInfo macro{
    .PrgName = "Macro", .Address = {0, 0, 9}, .RecSize = 101, .RecsInBlk = 1, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TFrmEcrPrgSam5100MacroFm", .GrdRptForm = "TFrmEcrPrgSam5100MacroQr", .Table = MacroTable,
    .NumberColumn = "Macro Num"};

const TSam5100PrgInfo sysOptions{
    .PrgName = "System Options", .Address = {0, 0, 7}, .RecSize = 79, .RecsInBlk = 1, .Caps = S | R | M | NotAll,
    .FormClass = "TfrmEcrPrgSam5100SysOptions", .Table = SysOptionsTable, .Layout = kSysOptionsRecord};

const TSam5100PrgInfo taxTable{
    .PrgName = "Tax Table", .Address = {0, 0, 6}, .RecSize = 143, .RecsInBlk = 1, .Caps = S | R | M, .FormClass = Grid,
    .DetailForm = "TfrmEcrPrgSam5100TaxTable", .Table = TaxTable, .Layout = kTaxGstRecord, .NumberColumn = "Tax Num"};

} // namespace

#define SAM5100_PRG_INFO(Name, Row)                                                                \
    IMPLEMENT_OBJ_CLASS(Name, tEcrPrgSam5100)                                                      \
    const TSam5100PrgInfo &Name::Info() { return Row; }

SAM5100_PRG_INFO(tEcrPrgSam5100PLU, plu)
SAM5100_PRG_INFO(tEcrPrgSam5100PLUDesc, pluDesc)
SAM5100_PRG_INFO(tEcrPrgSam5100PLUSale, pluSale)
SAM5100_PRG_INFO(tEcrPrgSam5100Cashier, cashier)
SAM5100_PRG_INFO(tEcrPrgSam5100CashierDesc, cashierDesc)
SAM5100_PRG_INFO(tEcrPrgSam5100FunctionKeyDesc, functionKeyDesc)
SAM5100_PRG_INFO(tEcrPrgSam5100Groups, groups)
SAM5100_PRG_INFO(tEcrPrgSam5100GroupDesc, groupDesc)
SAM5100_PRG_INFO(tEcrPrgSam5100LogoMessage, logoMessage)
SAM5100_PRG_INFO(tEcrPrgSam5100Keyboard, keyboard)
SAM5100_PRG_INFO(tEcrPrgSam5100FunctionKeys, functionKeys)
SAM5100_PRG_INFO(tEcrPrgSam5100SoftKey, softKey)
SAM5100_PRG_INFO(tEcrPrgSam5100Default, opening)
SAM5100_PRG_INFO(tEcrPrgSam5100Macro, macro)
SAM5100_PRG_INFO(tEcrPrgSam5100SysOptions, sysOptions)
SAM5100_PRG_INFO(tEcrPrgSam5100TaxTable, taxTable)

void tEcrPrgSam5100Cashier::Maintain()
{
    MaintainWithDescriptors("tEcrPrgSam5100CashierDesc", "Clerk Num");
}

void tEcrPrgSam5100Groups::Maintain()
{
    MaintainWithDescriptors("tEcrPrgSam5100GroupDesc", "Group Number");
}

void tEcrPrgSam5100FunctionKeys::Maintain()
{
    MaintainWithDescriptors("tEcrPrgSam5100FunctionKeyDesc", "Number");
}

void tEcrPrgSam5100PLU::Maintain()
{
    MaintainWithDescriptors("tEcrPrgSam5100PLUDesc", "PLU Number");
}

void RegisterSam5100PrgClasses()
{
    for (TClass cls : {tEcrPrgSam5100PLU::ClassRef(), tEcrPrgSam5100PLUDesc::ClassRef(),
                       tEcrPrgSam5100PLUSale::ClassRef(), tEcrPrgSam5100Cashier::ClassRef(),
                       tEcrPrgSam5100CashierDesc::ClassRef(), tEcrPrgSam5100Default::ClassRef(),
                       tEcrPrgSam5100FunctionKeys::ClassRef(), tEcrPrgSam5100FunctionKeyDesc::ClassRef(),
                       tEcrPrgSam5100Groups::ClassRef(), tEcrPrgSam5100GroupDesc::ClassRef(),
                       tEcrPrgSam5100Keyboard::ClassRef(), tEcrPrgSam5100LogoMessage::ClassRef(),
                       tEcrPrgSam5100Macro::ClassRef(), tEcrPrgSam5100SoftKey::ClassRef(),
                       tEcrPrgSam5100SysOptions::ClassRef(), tEcrPrgSam5100TaxTable::ClassRef()})
        RegisterPrgClass(cls);
}
