#pragma once

#include <string>
#include <vector>

#include "framework/samsung.h"

// The SAM5100 model: the model-level class of the model pick ("5100") and
// its one ROM version "3.7", which owns one object of every SAM5100 program
// and report class and names where the PLU, group and financial data live.
class tEcrSam5100 : public tEcrSamsung {
    DECLARE_OBJ_CLASS(tEcrSam5100);

    std::string GetModelName() override;
    // tEcrSam510037, then nil.
    int ModelsSupported(std::vector<TClass> &List, int High) override;
    // "37": a stored model-level object is rebuilt as tEcrSam510037.
    void GetDefltRom(std::string &S) override;
    void GetModel(tEcr *&Ecr) override;
    void GetPLUPrgFields(TPLUPrgFields &F) override;
    void GetPLURptFields(TPLURptFields &F) override;
    void GetFnclRptFields(TFnclRptFields &F) override;
    void GetGroupPrgFields(TGroupPrgFields &F) override;
    void GetGroupRptFields(TGroupRptFields &F) override;

protected:
    tEcrSam5100() = default;
};

class tEcrSam510037 : public tEcrSam5100 {
    DECLARE_OBJ_CLASS(tEcrSam510037);

    // The 15 programs and 8 reports of the firmware.
    void Create(TComponent *AOwner) override;
    std::string GetRomName() override;
    void GetModel(tEcr *&Ecr) override;

protected:
    tEcrSam510037() = default;
};

// The financial item catalogue: items 1 to 70 with their names.
struct TSam5100FnclItem {
    int Number;
    std::string Name;
};
const std::vector<TSam5100FnclItem> &Sam5100FinancialCatalogue();

// Registers the model, program and report classes of the family for streaming.
void RegisterSam5100Classes();
