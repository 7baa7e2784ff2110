#include "framework/stubs/stubs.h"

#include "framework/stubs/sam600.h"
#include "framework/stubs/sam6500.h"

IMPLEMENT_OBJ_CLASS(tEcrSam600, tEcrSamModelStub)
IMPLEMENT_OBJ_CLASS(tEcrPrgSam600IRCBroadcast, tEcrPrg)
IMPLEMENT_OBJ_CLASS(tEcrPrgSam600PluCO, tEcrPrg)

IMPLEMENT_OBJ_CLASS(tEcrSam6500, tEcrSamModelStub)
IMPLEMENT_OBJ_CLASS(tEcrSam6500V0237, tEcrSam6500)
IMPLEMENT_OBJ_CLASS(tEcrPrgSamMem, tEcrPrgSam)
IMPLEMENT_OBJ_CLASS(tEcrPrgSamCshrMsgs, tEcrPrgSam)
IMPLEMENT_OBJ_CLASS(tEcrRptSamGroup, tEcrRptSam)
IMPLEMENT_OBJ_CLASS(tEcrRptSamGrp025, tEcrRptSamGroup)
IMPLEMENT_OBJ_CLASS(tEcrRptSamPLU, tEcrRptSam)
IMPLEMENT_OBJ_CLASS(tEcrRptSamPLUByGroup, tEcrRptSamPLU)
IMPLEMENT_OBJ_CLASS(tEcrRptSam6500Cshr, tEcrRptSam)


std::vector<TClass> tEcrSam6500::RomClasses()
{
    return {tEcrSam6500V0237::ClassRef()};
}

void tEcrPrgSamMem::LoadModelParams() {}

void tEcrPrgSamCshrMsgs::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table)
{
    BufFromTextFlds(Buf, BlkNum, Len, Table, 68, 12);
}

void tEcrPrgSamCshrMsgs::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    BufToTextFlds(Table, Buf, 68, 12);
}

void tEcrRptSamGroup::ResetTotals() {}

void RegisterNeighbourStubs()
{
    static const bool registered = [] {
        for (TClass cls : {tEcrSam600::ClassRef(), tEcrSam6500::ClassRef(), tEcrSam6500V0237::ClassRef()})
            RegisterEcrClass(cls);
        for (TClass cls : {tEcrPrgSam600IRCBroadcast::ClassRef(), tEcrPrgSam600PluCO::ClassRef(),
                           tEcrPrgSamMem::ClassRef(), tEcrPrgSamCshrMsgs::ClassRef()})
            RegisterPrgClass(cls);
        for (TClass cls : {tEcrRptSamGroup::ClassRef(), tEcrRptSamGrp025::ClassRef(), tEcrRptSamPLU::ClassRef(),
                           tEcrRptSamPLUByGroup::ClassRef(), tEcrRptSam6500Cshr::ClassRef()})
            RegisterRptClass(cls);
        return true;
    }();
    (void)registered;
}
