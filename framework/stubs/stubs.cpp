/*
 * Gives the SAM600 classes their definitions and registers them, models through RegisterEcrClass
 * and programs through RegisterPrgClass.
 */
#include "framework/stubs/stubs.h"

#include "framework/stubs/sam600.h"

IMPLEMENT_OBJ_CLASS(tEcrSam600, tEcrSamModelStub)
IMPLEMENT_OBJ_CLASS(tEcrSam600V034, tEcrSam600)
IMPLEMENT_OBJ_CLASS(tEcrPrgSam600IRCBroadcast, tEcrPrg)
IMPLEMENT_OBJ_CLASS(tEcrPrgSam600PluCO, tEcrPrg)

std::vector<TClass> tEcrSam600::RomClasses()
{
    return {tEcrSam600V034::ClassRef()};
}

void RegisterNeighbourStubs()
{
    // The initializer of a local static runs once, so calling this function again registers
    // nothing twice.
    static const bool registered = [] {
        for (TClass cls : {tEcrSam600::ClassRef(), tEcrSam600V034::ClassRef()})
            RegisterEcrClass(cls);
        for (TClass cls : {tEcrPrgSam600IRCBroadcast::ClassRef(), tEcrPrgSam600PluCO::ClassRef()})
            RegisterPrgClass(cls);
        return true;
    }();
    (void)registered;
}
