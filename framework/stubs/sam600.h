#pragma once

#include "framework/stubs/model_stub.h"

// SAM600 family (not derived from the SAM650 one): the model class " 600",
// its "IRC Broadcast" program and the "PLU (Changes Only)" program.
class tEcrSam600 : public tEcrSamModelStub {
    DECLARE_OBJ_CLASS(tEcrSam600);
    std::string GetModelName() override { return " 600"; }

protected:
    tEcrSam600() = default;
    std::vector<TClass> RomClasses() override;
};

DECLARE_ROM_STUB(tEcrSam600V034, tEcrSam600, "3.4");

class tEcrPrgSam600IRCBroadcast : public tEcrPrg {
    DECLARE_OBJ_CLASS(tEcrPrgSam600IRCBroadcast);
    std::string GetPrgName() override { return "IRC Broadcast"; }

protected:
    tEcrPrgSam600IRCBroadcast() = default;
};

class tEcrPrgSam600PluCO : public tEcrPrg {
    DECLARE_OBJ_CLASS(tEcrPrgSam600PluCO);
    std::string GetPrgName() override { return "PLU (Changes Only)"; }

protected:
    tEcrPrgSam600PluCO() = default;
};
