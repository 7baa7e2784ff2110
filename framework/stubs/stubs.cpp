#include "framework/stubs/stubs.h"

#include "framework/stubs/sam5200.h"
#include "framework/stubs/sam600.h"

IMPLEMENT_OBJ_CLASS(tEcrSam600, tEcrSamModelStub)
IMPLEMENT_OBJ_CLASS(tEcrPrgSam600IRCBroadcast, tEcrPrg)
IMPLEMENT_OBJ_CLASS(tEcrPrgSam600PluCO, tEcrPrg)

IMPLEMENT_OBJ_CLASS(tEcrSam5200, tEcrSamModelStub)
IMPLEMENT_OBJ_CLASS(tEcrSam521520, tEcrSam5200)
IMPLEMENT_OBJ_CLASS(tEcrPrgSam5200, tEcrPrgSam)
IMPLEMENT_OBJ_CLASS(tEcrRptSam5200, tEcrRptSam)
IMPLEMENT_OBJ_CLASS(tEcrPrgSam5200PreambleLogo, tEcrPrgSam5200)
IMPLEMENT_OBJ_CLASS(tEcrPrgSam5200PostambleLogo, tEcrPrgSam5200)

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
        return true;
    }();
    (void)registered;
}
