#pragma once

#include <string>
#include <vector>

#include "framework/class_list.h"
#include "framework/samsung.h"

// The SAM600 model: the model-level class of the model pick, the query maps
// (one set for every firmware) and its six ROM versions, each a row of the
// family's class list (model.cpp) that names its programs and reports.
class tEcrSam600 : public tEcrSamsung {
    DECLARE_OBJ_CLASS(tEcrSam600);

    std::string GetModelName() override;
    // The six ROM-version classes, then nil.
    int ModelsSupported(std::vector<TClass> &List, int High) override;
    void GetModel(tEcr *&Ecr) override;

    void GetPLUPrgFields(TPLUPrgFields &F) override;
    void GetPLURptFields(TPLURptFields &F) override;
    void GetFnclRptFields(TFnclRptFields &F) override;
    void GetGroupPrgFields(TGroupPrgFields &F) override;
    void GetGroupRptFields(TGroupRptFields &F) override;
    void GetEmplPrgFields(TEmplPrgFields &F) override;
    void GetEmplRptFields(TEmplRptFields &F) override;
    // The clerk-time poll's work times, as the SAM650 model gives them.
    void GetTKPoll(std::vector<std::string> &List, const std::string &PollId) override;

protected:
    tEcrSam600() = default;
};

// A ROM version: its constructor fills the programs and reports of its row;
// it ends the selection chain with itself.
#define DECLARE_SAM600_ROM(Name)                                                                   \
    class Name : public tEcrSam600 {                                                               \
        DECLARE_OBJ_CLASS(Name);                                                                   \
        void GetModel(tEcr *&Ecr) override { Ecr = this; }                                         \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
    }

DECLARE_SAM600_ROM(tEcrSam600V011);
DECLARE_SAM600_ROM(tEcrSam600V013);
DECLARE_SAM600_ROM(tEcrSam600V016);
DECLARE_SAM600_ROM(tEcrSam600V019);
DECLARE_SAM600_ROM(tEcrSam600V024);
DECLARE_SAM600_ROM(tEcrSam600V034);

// The family's class list: the model, its ROM versions, every program and report class.
const TFamilyClassList &Sam600ClassList();
// Registers the classes of the list for streaming.
void RegisterSam600Classes();
