#include "framework/stubs/stubs.h"

#include "framework/stubs/sam5200.h"
#include "framework/stubs/sam600.h"
#include "framework/stubs/sam6500.h"

IMPLEMENT_OBJ_CLASS(tEcrSam600, tEcrSamModelStub)
IMPLEMENT_OBJ_CLASS(tEcrPrgSam600IRCBroadcast, tEcrPrg)
IMPLEMENT_OBJ_CLASS(tEcrPrgSam600PluCO, tEcrPrg)

IMPLEMENT_OBJ_CLASS(tEcrSam5200, tEcrSamModelStub)
IMPLEMENT_OBJ_CLASS(tEcrSam521520, tEcrSam5200)
IMPLEMENT_OBJ_CLASS(tEcrPrgSam5200, tEcrPrgSam)
IMPLEMENT_OBJ_CLASS(tEcrRptSam5200, tEcrRptSam)
IMPLEMENT_OBJ_CLASS(tEcrPrgSam5200PreambleLogo, tEcrPrgSam5200)
IMPLEMENT_OBJ_CLASS(tEcrPrgSam5200PostambleLogo, tEcrPrgSam5200)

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


std::vector<TClass> tEcrSam5200::RomClasses()
{
    return {tEcrSam521520::ClassRef()};
}

double tEcrPrgSam5200::GetPrgAddress(int)
{
    return 0;
}

double tEcrPrgSam5200PreambleLogo::GetPrgAddress(int Index)
{
    return Index == 3 ? 0xF00000 : 0;
}

double tEcrPrgSam5200PostambleLogo::GetPrgAddress(int Index)
{
    return Index == 3 ? 0xF04000 : 0;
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
        for (TClass cls : {tEcrSam600::ClassRef(), tEcrSam5200::ClassRef(),
                           tEcrSam521520::ClassRef()})
            RegisterEcrClass(cls);
        for (TClass cls : {tEcrPrgSam600IRCBroadcast::ClassRef(),
                           tEcrPrgSam600PluCO::ClassRef(), tEcrPrgSam5200PreambleLogo::ClassRef(),
                           tEcrPrgSam5200PostambleLogo::ClassRef()})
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
