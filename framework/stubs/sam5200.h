#pragma once

#include "framework/stubs/model_stub.h"

// SAM5200 family: the model class "5200" (default ROM "20"), the ROM class
// "5215 - 2.0", the program and report bases, and the two logo programs the
// link sends to memory addresses.
class tEcrSam5200 : public tEcrSamModelStub {
    DECLARE_OBJ_CLASS(tEcrSam5200);
    std::string GetModelName() override { return "5200"; }
    void GetDefltRom(std::string &S) override { S = "20"; }

protected:
    tEcrSam5200() = default;
    std::vector<TClass> RomClasses() override;
};

DECLARE_ROM_STUB(tEcrSam521520, tEcrSam5200, "5215 - 2.0");

class tEcrPrgSam5200 : public tEcrPrgSam {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200);
    // The memory address a program is sent to, for the link's request; 0 in the base.
    virtual double GetPrgAddress(int Index);

protected:
    tEcrPrgSam5200() = default;
};

class tEcrRptSam5200 : public tEcrRptSam {
    DECLARE_OBJ_CLASS(tEcrRptSam5200);

protected:
    tEcrRptSam5200() = default;
};

class tEcrPrgSam5200PreambleLogo : public tEcrPrgSam5200 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200PreambleLogo);
    std::string GetPrgName() override { return "Preamble Logo"; }
    double GetPrgAddress(int Index) override;

protected:
    tEcrPrgSam5200PreambleLogo() = default;
};

class tEcrPrgSam5200PostambleLogo : public tEcrPrgSam5200 {
    DECLARE_OBJ_CLASS(tEcrPrgSam5200PostambleLogo);
    std::string GetPrgName() override { return "Postamble Logo"; }
    double GetPrgAddress(int Index) override;

protected:
    tEcrPrgSam5200PostambleLogo() = default;
};

// The SAM5200 program names the link compares.
namespace Sam5200PrgNames {
inline constexpr const char *SystemOptions = "System Options";
inline constexpr const char *PrintOptions = "Print Options";
inline constexpr const char *PreambleLogo = "Preamble Logo";
inline constexpr const char *PostambleLogo = "Postamble Logo";
inline constexpr const char *FunctionKeys = "Function Keys";
inline constexpr const char *PLU = "PLU";
inline constexpr const char *Macro = "Macro";
inline constexpr const char *TimeDateMisc = "Time&Date/Misc";
} // namespace Sam5200PrgNames
