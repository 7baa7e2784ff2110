#pragma once

#include <string>
#include <vector>

#include "framework/class_list.h"
#include "framework/samsung.h"

// The SAM5200 model: the model-level class of the model pick and its 24 ROM
// versions (the 5200, 5215 and 5240 firmware lines, each in the plain and the
// "M" record generation), each a row of the family's class list (model.cpp)
// that names its programs and reports.
class tEcrSam5200 : public tEcrSamsung {
    DECLARE_OBJ_CLASS(tEcrSam5200);

    std::string GetModelName() override;
    // The 24 ROM-version classes, then nil; High below 24 is a range error.
    int ModelsSupported(std::vector<TClass> &List, int High) override;
    void GetDefltRom(std::string &S) override;
    void GetModel(tEcr *&Ecr) override;

    // The field-naming queries; "M" in RomName names the M generation's classes.
    void GetPLUPrgFields(TPLUPrgFields &F) override;
    void GetPLURptFields(TPLURptFields &F) override;
    void GetFnclRptFields(TFnclRptFields &F) override;
    void GetGroupPrgFields(TGroupPrgFields &F) override;
    void GetGroupRptFields(TGroupRptFields &F) override;

    // Whether the model's records are of the M generation: its RomName holds a capital "M".
    bool IsMGeneration();

protected:
    tEcrSam5200() = default;
};

// A ROM version: its constructor fills the programs and reports of its row;
// it ends the selection chain with itself.
#define DECLARE_SAM5200_ROM(Name)                                                                  \
    class Name : public tEcrSam5200 {                                                              \
        DECLARE_OBJ_CLASS(Name);                                                                   \
        void GetModel(tEcr *&Ecr) override { Ecr = this; }                                         \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
    }

DECLARE_SAM5200_ROM(tEcrSam521520);
DECLARE_SAM5200_ROM(tEcrSam520020);
DECLARE_SAM5200_ROM(tEcrSam524020);
DECLARE_SAM5200_ROM(tEcrSam521524);
DECLARE_SAM5200_ROM(tEcrSam520024);
DECLARE_SAM5200_ROM(tEcrSam524024);
DECLARE_SAM5200_ROM(tEcrSam521525);
DECLARE_SAM5200_ROM(tEcrSam520025);
DECLARE_SAM5200_ROM(tEcrSam524025);
DECLARE_SAM5200_ROM(tEcrSam520027);
DECLARE_SAM5200_ROM(tEcrSam521527);
DECLARE_SAM5200_ROM(tEcrSam524027);
DECLARE_SAM5200_ROM(tEcrSam520031);
DECLARE_SAM5200_ROM(tEcrSam521531);
DECLARE_SAM5200_ROM(tEcrSam524031);
DECLARE_SAM5200_ROM(tEcrSam5200M30);
DECLARE_SAM5200_ROM(tEcrSam5200M43);
DECLARE_SAM5200_ROM(tEcrSam5200M46);
DECLARE_SAM5200_ROM(tEcrSam5215M30);
DECLARE_SAM5200_ROM(tEcrSam5215M43);
DECLARE_SAM5200_ROM(tEcrSam5215M46);
DECLARE_SAM5200_ROM(tEcrSam5240M30);
DECLARE_SAM5200_ROM(tEcrSam5240M43);
DECLARE_SAM5200_ROM(tEcrSam5240M46);

// The family's class list: the model, its ROM versions, every program and report class.
const TFamilyClassList &Sam5200ClassList();
// Registers the classes of the list and the program and report bases for
// streaming; later calls do nothing.
void RegisterSam5200Classes();
