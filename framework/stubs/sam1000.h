#pragma once

#include "framework/stubs/model_stub.h"

// SAM1000 family: the model class "1000", the ROM classes from "3.24" on
// (whose machines log on with "Memory & Version" of the later layout), and
// the two "Memory & Version" programs.
class tEcrSam1000 : public tEcrSamModelStub {
    DECLARE_OBJ_CLASS(tEcrSam1000);
    std::string GetModelName() override { return "1000"; }

protected:
    tEcrSam1000() = default;
    std::vector<TClass> RomClasses() override;
};

DECLARE_ROM_STUB(tEcrSam1000V324, tEcrSam1000, "3.24");
DECLARE_ROM_STUB(tEcrSam1000V325, tEcrSam1000, "3.25");
DECLARE_ROM_STUB(tEcrSam1000V335, tEcrSam1000, "3.35");
DECLARE_ROM_STUB(tEcrSam1000V345, tEcrSam1000, "3.45");
DECLARE_ROM_STUB(tEcrSam1000V371, tEcrSam1000, "3.71");
DECLARE_ROM_STUB(tEcrSam1000V375, tEcrSam1000, "3.75");
DECLARE_ROM_STUB(tEcrSam1000V382, tEcrSam1000, "3.82");
DECLARE_ROM_STUB(tEcrSam1000V388, tEcrSam1000, "3.88 - 4.14");

class tEcrPrgSam1000MemAlloc : public tEcrPrgSam {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000MemAlloc);
    std::uint8_t GetPrgCode() override { return 241; }
    std::string GetPrgName() override { return "Memory & Version"; }
    // Copies the received memory parameters into the owning model object.
    virtual void LoadModelParams();

protected:
    tEcrPrgSam1000MemAlloc() = default;
};

class tEcrPrgSam1000MemAlloc324 : public tEcrPrgSam1000MemAlloc {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000MemAlloc324);

protected:
    tEcrPrgSam1000MemAlloc324() = default;
};
