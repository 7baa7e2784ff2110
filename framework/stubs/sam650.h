#pragma once

#include "framework/stubs/model_stub.h"

// SAM650 family: the model class " 650" and the "IRC Broadcast" program whose
// table's Boolean fields "Register2" to "Register8" say which registers of the
// network take a broadcast.
class tEcrSam650 : public tEcrSamModelStub {
    DECLARE_OBJ_CLASS(tEcrSam650);
    std::string GetModelName() override { return " 650"; }

protected:
    tEcrSam650() = default;
};

class tEcrPrgSam650IRCBroadcast : public tEcrPrg {
    DECLARE_OBJ_CLASS(tEcrPrgSam650IRCBroadcast);
    std::string GetPrgName() override { return "IRC Broadcast"; }

protected:
    tEcrPrgSam650IRCBroadcast() = default;
};
