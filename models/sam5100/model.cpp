#include "models/sam5100/model.h"

#include "foundation/obj_array.h"
#include "framework/errors.h"
#include "models/sam5100/programs/programs.h"
#include "models/sam5100/reports/item_names.h"
#include "models/sam5100/reports/rpt_sam5100.h"

IMPLEMENT_OBJ_CLASS(tEcrSam5100, tEcrSamsung)
IMPLEMENT_OBJ_CLASS(tEcrSam510037, tEcrSam5100)

namespace {

constexpr int kCatalogueItems = 70;

} // namespace

const std::vector<TSam5100FnclItem> &Sam5100FinancialCatalogue()
{
    static const std::vector<TSam5100FnclItem> items = [] {
        std::vector<TSam5100FnclItem> list;
        for (int item = 1; item <= kCatalogueItems; ++item)
            list.push_back({item, item <= sam5100::kFinancialItems ? sam5100::FinancialItemName(item) : "UNDEFINED"});
        return list;
    }();
    return items;
}

std::string tEcrSam5100::GetModelName()
{
    return "5100";
}

int tEcrSam5100::ModelsSupported(std::vector<TClass> &List, int High)
{
    CheckRange(High, 1, 255);
    List = {tEcrSam510037::ClassRef(), nullptr};
    return 1;
}

void tEcrSam5100::GetDefltRom(std::string &S)
{
    S = "37";
}

void tEcrSam5100::GetModel(tEcr *&Ecr)
{
    SelectModel(Ecr, 2);
}

void tEcrSam5100::GetPLUPrgFields(TPLUPrgFields &F)
{
    tEcrSamsung::GetPLUPrgFields(F);
    F.PrgClass = "tEcrPrgSam5100PLU";
    F.KeyField = "PLU Number";
    F.DescField = "Descriptor";
    F.PriceFields.push_back("Price");
    F.CodeField.clear();
    F.KeyDigits = 4;
    F.DtModifiedField.clear();
    F.DtAddedField.clear();
    F.NegativeField = "Negative";
    F.GroupField = "Group 1";
    F.Spare.clear();
    F.ScaleField = "Scale";
    F.ScaleType = "Boolean";
}

void tEcrSam5100::GetPLURptFields(TPLURptFields &F)
{
    F = {};
    F.RptClass = "tEcrRptSam5100PLU";
    F.KeyField = "PLU Number";
    F.CountField = "Count";
    F.AmountField = "Amount";
}

void tEcrSam5100::GetFnclRptFields(TFnclRptFields &F)
{
    F.RptClass = "tEcrRptSam5100Financial";
    F.Indexed = true;
    F.LineCount = kCatalogueItems;
    F.Lines = {"Item Number", "Amount"};
    for (const TSam5100FnclItem &item : Sam5100FinancialCatalogue()) {
        F.Lines.push_back(std::to_string(item.Number));
        F.Lines.push_back(item.Name);
    }
}

void tEcrSam5100::GetGroupPrgFields(TGroupPrgFields &F)
{
    F.PrgClass = "tEcrPrgSam5100Groups";
    F.KeyField = "Group Number";
    F.DescField = "Descriptor";
}

void tEcrSam5100::GetGroupRptFields(TGroupRptFields &F)
{
    F.RptClass = "tEcrRptSam5100Group";
    F.IndexField = "Group Number";
    F.TotalField = "Amount";
}

void tEcrSam510037::Create(TComponent *AOwner)
{
    tEcrSam5100::Create(AOwner);
    for (TClass prg : {tEcrPrgSam5100Cashier::ClassRef(), tEcrPrgSam5100CashierDesc::ClassRef(),
                       tEcrPrgSam5100FunctionKeys::ClassRef(), tEcrPrgSam5100FunctionKeyDesc::ClassRef(),
                       tEcrPrgSam5100Groups::ClassRef(), tEcrPrgSam5100GroupDesc::ClassRef(),
                       tEcrPrgSam5100Keyboard::ClassRef(), tEcrPrgSam5100LogoMessage::ClassRef(),
                       tEcrPrgSam5100Macro::ClassRef(), tEcrPrgSam5100PLU::ClassRef(),
                       tEcrPrgSam5100PLUSale::ClassRef(), tEcrPrgSam5100PLUDesc::ClassRef(),
                       tEcrPrgSam5100SoftKey::ClassRef(), tEcrPrgSam5100SysOptions::ClassRef(),
                       tEcrPrgSam5100TaxTable::ClassRef()})
        AddPrg(prg);
    for (TClass rpt : {tEcrRptSam5100Clerk::ClassRef(), tEcrRptSam5100Daily::ClassRef(),
                       tEcrRptSam5100Financial::ClassRef(), tEcrRptSam5100Group::ClassRef(),
                       tEcrRptSam5100OpenTbl::ClassRef(), tEcrRptSam5100PLU::ClassRef(),
                       tEcrRptSam5100PLUByGroup::ClassRef(), tEcrRptSam5100Time::ClassRef()})
        AddRpt(rpt);
    // Kept in name order, as the pick lists show them.
    Prgs->Sort();
    Rpts->Sort();
}

std::string tEcrSam510037::GetRomName()
{
    return "3.7";
}

void tEcrSam510037::GetModel(tEcr *&Ecr)
{
    Ecr = this;
}

void RegisterSam5100Classes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterEcrClass(tEcrSam5100::ClassRef());
    RegisterEcrClass(tEcrSam510037::ClassRef());
    RegisterSam5100PrgClasses();
    RegisterSam5100RptClasses();
}
