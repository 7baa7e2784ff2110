#pragma once

#include <string>
#include <vector>

#include "framework/class_list.h"
#include "framework/samsung.h"

// The SAM6500 model: the model-level class of the model pick, its query
// maps, the memory parameters of the last logon, and its 22 ROM versions,
// each a row of the family's class list (model.cpp) naming its programs and
// reports.
class tEcrSam6500 : public tEcrSamsung {
    DECLARE_OBJ_CLASS(tEcrSam6500);

    std::string GetModelName() override;
    // The 22 ROM-version classes in the order of the pick, then nil.
    int ModelsSupported(std::vector<TClass> &List, int High) override;
    void GetModel(tEcr *&Ecr) override;

    void GetPLUPrgFields(TPLUPrgFields &F) override;
    void GetPLURptFields(TPLURptFields &F) override;
    void GetFnclRptFields(TFnclRptFields &F) override;
    void GetGroupPrgFields(TGroupPrgFields &F) override;
    void GetGroupRptFields(TGroupRptFields &F) override;
    void GetEmplPrgFields(TEmplPrgFields &F) override;
    void GetEmplRptFields(TEmplRptFields &F) override;
    // The worked times of one clerk-time poll: the pair count, then key and
    // "HH:MM" per pair, a time above 23 hours cut into lines of 23 hours.
    void GetTKPoll(std::vector<std::string> &List, const std::string &PollId) override;

    // The memory parameters of the last logon (never stored with the machine).
    std::int32_t MemVersion = 0;
    double MemDate = 0;
    std::int32_t CashiersReserved = 0;
    std::int32_t CashiersAssigned = 0;
    std::int32_t PLUsReserved = 0;
    std::int32_t PLUsAssigned = 0;
    std::int32_t ChecksReserved = 0;
    std::int32_t ChecksAssigned = 0;
    std::int32_t MemorySize = 0;
    bool Z3Allocated = false;
    bool GroupByCashier = false;
    bool TimePeriods48 = false;

protected:
    tEcrSam6500() = default;
};

// Firmware tests of the SAM6500 classes. The ROM label of Owner (a model
// object; "" for anything else) compared with Label byte by byte, without
// locale or case folding: negative, 0 or positive. Asked afresh each time.
int CompareRomName(const TComponent *Owner, const std::string &Label);
// The version number after a label's leading "V" times 100, cut to an
// integer (175 for "V1.75", 150 for "V1.5D Not Supported"); 0 when none.
int RomVersionNumber(const std::string &RomName);

// A ROM version: its programs and reports are its row's; it ends the
// selection chain with itself.
#define DECLARE_SAM6500_ROM(Name)                                                                  \
    class Name : public tEcrSam6500 {                                                              \
        DECLARE_OBJ_CLASS(Name);                                                                   \
        void GetModel(tEcr *&Ecr) override { Ecr = this; }                                         \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
    }

DECLARE_SAM6500_ROM(tEcrSam6500V0134);
DECLARE_SAM6500_ROM(tEcrSam6500V0138);
DECLARE_SAM6500_ROM(tEcrSam6500V0150E);
DECLARE_SAM6500_ROM(tEcrSam6500V0150K);
DECLARE_SAM6500_ROM(tEcrSam6500V0150G);
DECLARE_SAM6500_ROM(tEcrSam6500V0150I);
DECLARE_SAM6500_ROM(tEcrSam6500V0150P);
DECLARE_SAM6500_ROM(tEcrSam6500V0150Q);
DECLARE_SAM6500_ROM(tEcrSam6500V0160C);
DECLARE_SAM6500_ROM(tEcrSam6500V015D);
DECLARE_SAM6500_ROM(tEcrSam6500V0170);
DECLARE_SAM6500_ROM(tEcrSam6500V0171);
DECLARE_SAM6500_ROM(tEcrSam6500V0172);
DECLARE_SAM6500_ROM(tEcrSam6500V0174);
DECLARE_SAM6500_ROM(tEcrSam6500V0173);
DECLARE_SAM6500_ROM(tEcrSam6500V0175);
DECLARE_SAM6500_ROM(tEcrSam6500V0176);
DECLARE_SAM6500_ROM(tEcrSam6500V0205);
DECLARE_SAM6500_ROM(tEcrSam6500V0209);
DECLARE_SAM6500_ROM(tEcrSam6500V0223);
DECLARE_SAM6500_ROM(tEcrSam6500V0231);
DECLARE_SAM6500_ROM(tEcrSam6500V0237);

// The family's class list: the model, its ROM versions, every program class.
const TFamilyClassList &Sam6500ClassList();
// Registers the classes of the list (and the stand-ins of its reports) for streaming.
void RegisterSam6500Classes();
