#include "framework/ecr.h"
#include "models/sam5100/programs/programs.h"
#include "models/sam5100/programs/records.h"
#include "models/sam5100/programs/tables.h"

// The family's class table: one row per program class.
namespace {

using namespace sam5100;

constexpr tEcrPrgCapSet S = EcrPrgSend, R = EcrPrgReceive, M = EcrPrgMaint, NotAll = EcrPrgNotSendAll;
constexpr const char *Grid = "TFrmEcrPrgMntGrd";

const TSam5100PrgInfo plu{"PLU", {0, 0, 1}, 1, 9, 12, 10, S | R | M, "TfrmEcrPrgSam5100PluGrd", "TfrmEcrPrgSam5100PLU",
                          "TFrmEcrPrgSam5100PLUQr", PluTable, kPluRecord, "PLU Number"};
const TSam5100PrgInfo pluDesc{"PLU Descriptors", {1, 0, 2}, 2, 9, 12, 10, S | R, Grid, "TFrmEcrPrgSam5100PLUDescFm",
                              "TFrmEcrPrgSam5100PLUDescQr", PluDescTable, kDescriptorRecord, "PLU Number"};
const TSam5100PrgInfo pluSale{"PLU Sale", {0, 0, 0}, 0, 0, 0, 1, M, Grid, "TfrmEcrPrgSam5100PLUSale", "",
                              PluSaleTable, {}, nullptr};
const TSam5100PrgInfo cashier{"Cashier", {0, 0, 5}, 0, 0, 5, 15, S | R | M, Grid, "TFrmEcrPrgSam5100CashierFm",
                              "TFrmEcrPrgSam5100CashierQr", CashierTable, kCashierRecord, "Clerk Num"};
const TSam5100PrgInfo cashierDesc{"Cashier Descriptors", {2, 0, 2}, 0, 0, 12, 15, S | R, Grid,
                                  "TFrmEcrPrgSam5100CashierDescFm", "TFrmEcrPrgSam5100CashierDescQr",
                                  CashierDescTable, kDescriptorRecord, "Clerk Num"};
const TSam5100PrgInfo functionKeyDesc{"Function Keys Descriptors", {4, 0, 2}, 0, 0, 12, 15, S | R, Grid, "", "",
                                      FunctionKeyDescTable, kDescriptorRecord, "Number"};
const TSam5100PrgInfo groups{"Group", {0, 0, 4}, 0, 0, 1, 25, S | R | M, Grid, "TFrmEcrPrgSam5100GroupFm", "",
                             GroupsTable, kGroupRecord, "Group Number"};
const TSam5100PrgInfo groupDesc{"Group Descriptors", {3, 0, 2}, 0, 0, 12, 15, S | R, Grid,
                                "TFrmEcrPrgSam5100GroupDescFm", "", GroupDescTable, kDescriptorRecord, "Group Number"};
const TSam5100PrgInfo logoMessage{"Logo Message", {5, 0, 2}, 0, 0, 21, 10, S | R | M, Grid, "", "",
                                  LogoMessageTable, kLogoMessageRecord, "Number"};
const TSam5100PrgInfo keyboard{"Keyboard", {0, 0, 0}, 0, 0, 0, 1, M, "TfrmEcrPrgSam5100Keyboard", "", "",
                               KeyboardTable, {}, nullptr};
const TSam5100PrgInfo functionKeys{"Function Keys", {0, 0, 3}, 0, 0, 8, 15, S | R | M, "TfrmEcrPrgSam5100FuncKeys",
                                   "", "", FunctionKeysTable, kFunctionKeyRecord, "Number"};
const TSam5100PrgInfo softKey{"Soft Key", {0, 0, 8}, 0, 0, 28, 1, S | R | M, Grid, "TFrmEcrPrgSam5100SoftKeyFm", "",
                              SoftKeyTable, kSoftKeyRecord, nullptr};
const TSam5100PrgInfo opening{"Opening Communications", {0, 0, 8}, 0, 0, 28, 1, 0, Grid, "", "",
                              SoftKeyTable, kSoftKeyRecord, nullptr};
const TSam5100PrgInfo macro{"Macro", {0, 0, 9}, 0, 0, 101, 1, S | R | M, Grid, "TFrmEcrPrgSam5100MacroFm",
                            "TFrmEcrPrgSam5100MacroQr", MacroTable, {}, "Macro Num"};
const TSam5100PrgInfo sysOptions{"System Options", {0, 0, 7}, 0, 0, 79, 1, S | R | M | NotAll,
                                 "TfrmEcrPrgSam5100SysOptions", "", "", SysOptionsTable, kSysOptionsRecord, nullptr};
const TSam5100PrgInfo taxTable{"Tax Table", {0, 0, 6}, 0, 0, 143, 1, S | R | M, Grid, "TfrmEcrPrgSam5100TaxTable", "",
                               TaxTable, kTaxGstRecord, "Tax Num"};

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
