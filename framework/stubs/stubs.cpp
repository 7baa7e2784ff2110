#include "framework/stubs/stubs.h"

#include "framework/stubs/sam600.h"
#include "framework/stubs/sam6500.h"

IMPLEMENT_OBJ_CLASS(tEcrSam600, tEcrSamModelStub)
IMPLEMENT_OBJ_CLASS(tEcrSam600V034, tEcrSam600)
IMPLEMENT_OBJ_CLASS(tEcrPrgSam600IRCBroadcast, tEcrPrg)
IMPLEMENT_OBJ_CLASS(tEcrPrgSam600PluCO, tEcrPrg)

IMPLEMENT_OBJ_CLASS(tEcrRptSamGroup, tEcrRptSam)
IMPLEMENT_OBJ_CLASS(tEcrRptSamGrp025, tEcrRptSamGroup)
IMPLEMENT_OBJ_CLASS(tEcrRptSamPLU, tEcrRptSam)
IMPLEMENT_OBJ_CLASS(tEcrRptSamPLUByGroup, tEcrRptSamPLU)
IMPLEMENT_OBJ_CLASS(tEcrRptSamDaily, tEcrRptSam)
IMPLEMENT_OBJ_CLASS(tEcrRptSam6500Cshr, tEcrRptSam)
IMPLEMENT_OBJ_CLASS(tEcrRptSamFinancial, tEcrRptSam)
IMPLEMENT_OBJ_CLASS(tEcrRptSamTime, tEcrRptSam)
IMPLEMENT_OBJ_CLASS(tEcrRptSamGstChk, tEcrRptSam)
IMPLEMENT_OBJ_CLASS(tEcrRptSamGstChk025, tEcrRptSamGstChk)
IMPLEMENT_OBJ_CLASS(tEcrRptSamGstChk028, tEcrRptSamGstChk025)
IMPLEMENT_OBJ_CLASS(tEcrRptSamGstChk205, tEcrRptSamGstChk028)
IMPLEMENT_OBJ_CLASS(tEcrRptSamGstChk223, tEcrRptSamGstChk205)
IMPLEMENT_OBJ_CLASS(tEcrRptSamGrandTotal, tEcrRptSam)
IMPLEMENT_OBJ_CLASS(tEcrRptSamClerkTime, tEcrRptSam)


std::vector<TClass> tEcrSam600::RomClasses()
{
    return {tEcrSam600V034::ClassRef()};
}

void tEcrRptSamGroup::ResetTotals() {}

void tEcrRptSamDaily::Create(TComponent *AOwner)
{
    tEcrRptSam::Create(AOwner);
    SetIntOpt(1, 1);
}

void RegisterNeighbourStubs()
{
    static const bool registered = [] {
        for (TClass cls : {tEcrSam600::ClassRef(), tEcrSam600V034::ClassRef()})
            RegisterEcrClass(cls);
        for (TClass cls : {tEcrPrgSam600IRCBroadcast::ClassRef(), tEcrPrgSam600PluCO::ClassRef()})
            RegisterPrgClass(cls);
        for (TClass cls : {tEcrRptSamGroup::ClassRef(), tEcrRptSamGrp025::ClassRef(), tEcrRptSamPLU::ClassRef(),
                           tEcrRptSamPLUByGroup::ClassRef(), tEcrRptSamDaily::ClassRef(),
                           tEcrRptSam6500Cshr::ClassRef(), tEcrRptSamFinancial::ClassRef(),
                           tEcrRptSamTime::ClassRef(), tEcrRptSamGstChk::ClassRef(), tEcrRptSamGstChk025::ClassRef(),
                           tEcrRptSamGstChk028::ClassRef(), tEcrRptSamGstChk205::ClassRef(),
                           tEcrRptSamGstChk223::ClassRef(), tEcrRptSamGrandTotal::ClassRef(),
                           tEcrRptSamClerkTime::ClassRef()})
            RegisterRptClass(cls);
        return true;
    }();
    (void)registered;
}
