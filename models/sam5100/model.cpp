/*
 * Describes the SAM5100 model to the framework: which program and report classes hold the PLU,
 * group and financial data, and under which column names. A model-level object passes GetModel on
 * to SelectModel, while the ROM-level class answers with itself. The roms table ties that ROM
 * class to its program and report names, and Sam5100ClassList joins it with the family's class
 * lists for registration.
 */
#include "models/sam5100/model.h"

#include "framework/errors.h"
#include "models/sam5100/programs/programs.h"
#include "models/sam5100/reports/item_names.h"
#include "models/sam5100/reports/rpt_sam5100.h"

IMPLEMENT_OBJ_CLASS(tEcrSam5100, tEcrSamsung)
IMPLEMENT_OBJ_CLASS(tEcrSam510037, tEcrSam5100)

namespace {

constexpr int kCatalogueItems = 70;

} // namespace

// The list is built on the first call and kept, so the reference stays valid. It has 70 entries
// whatever kFinancialItems is; numbers above that get the name "UNDEFINED".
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
    // Counts the classes only; the null that ends the list is left out.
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
    // The base class fills F first, so this call must stay ahead of the settings below. They
    // override its names, add "Price" to whatever price columns it listed, and clear the columns
    // this model does not offer.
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
    // Resets the whole structure, so nothing a caller left in F remains.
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
    // Lines is a flat list of pairs: the two headings first, then number and name of each item,
    // 142 texts for 70 items. Adding a single text would shift each pair after it.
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

void tEcrSam510037::GetModel(tEcr *&Ecr)
{
    Ecr = this;
}

namespace {

// The programs and reports of the firmware, kept in name order as the pick lists show them.
const char *const rom37Programs[] = {
    "tEcrPrgSam5100Cashier",   "tEcrPrgSam5100CashierDesc", "tEcrPrgSam5100FunctionKeys",
    "tEcrPrgSam5100FunctionKeyDesc", "tEcrPrgSam5100Groups", "tEcrPrgSam5100GroupDesc",
    "tEcrPrgSam5100Keyboard",  "tEcrPrgSam5100LogoMessage", "tEcrPrgSam5100Macro",
    "tEcrPrgSam5100PLU",       "tEcrPrgSam5100PLUSale",     "tEcrPrgSam5100PLUDesc",
    "tEcrPrgSam5100SoftKey",   "tEcrPrgSam5100SysOptions",  "tEcrPrgSam5100TaxTable"};
const char *const rom37Reports[] = {
    "tEcrRptSam5100Clerk", "tEcrRptSam5100Daily",   "tEcrRptSam5100Financial",  "tEcrRptSam5100Group",
    "tEcrRptSam5100OpenTbl", "tEcrRptSam5100PLU", "tEcrRptSam5100PLUByGroup", "tEcrRptSam5100Time"};

// A ROM version is one row here: its class, its name and its two name lists. The row holds the
// address of ClassRef rather than its result, so setting up the table does not call it.
const TRomRow roms[] = {
    {&tEcrSam510037::ClassRef, "3.7", rom37Programs, rom37Reports, true},
};

} // namespace

const TFamilyClassList &Sam5100ClassList()
{
    static const TFamilyClassList list{&tEcrSam5100::ClassRef, kSam5100Programs, kSam5100Reports, roms};
    return list;
}

void RegisterSam5100Classes()
{
    RegisterFamilyClasses(Sam5100ClassList());
}
