#pragma once

#include <string>
#include <vector>

#include "framework/class_list.h"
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

// Its programs and reports and its RomName are its row of the family's
// class list.
class tEcrSam510037 : public tEcrSam5100 {
    DECLARE_OBJ_CLASS(tEcrSam510037);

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

// The family's class list: the model, its ROM version, every program and report class.
const TFamilyClassList &Sam5100ClassList();
// Registers the classes of the list for streaming.
void RegisterSam5100Classes();
