#pragma once

#include <span>
#include <string>
#include <vector>

#include "framework/class_list.h"
#include "framework/samsung.h"

// The SAM650 model: the model-level class of the model pick, the query maps
// of the 650, 655 and 650R firmware lines, and its ROM versions, each a row
// of the family's class list (model.cpp) that names its programs and reports.
class tEcrSam650 : public tEcrSamsung {
    DECLARE_OBJ_CLASS(tEcrSam650);

    std::string GetModelName() override;
    // The ROM-version classes offered for selection, then nil.
    int ModelsSupported(std::vector<TClass> &List, int High) override;
    void GetModel(tEcr *&Ecr) override;

    void GetPLUPrgFields(TPLUPrgFields &F) override;
    void GetPLURptFields(TPLURptFields &F) override;
    void GetFnclRptFields(TFnclRptFields &F) override;
    void GetGroupPrgFields(TGroupPrgFields &F) override;
    void GetGroupRptFields(TGroupRptFields &F) override;
    void GetEmplPrgFields(TEmplPrgFields &F) override;
    void GetEmplRptFields(TEmplRptFields &F) override;
    // The clerk-time poll's work times: for each clerk with time, its number
    // and "hh:mm" pairs of at most 23 hours, the count of pairs first. The
    // Poll Id is a number (EConvertError otherwise); a work time that is not
    // hours ":" minutes is a conversion error.
    void GetTKPoll(std::vector<std::string> &List, const std::string &PollId) override;

protected:
    tEcrSam650() = default;

private:
    // Firmware before 2.0 (15-byte groups), before 2.3 (the first report classes).
    bool before020() const;
    bool before023() const;
};

// A ROM version: its constructor fills the programs and reports of its row;
// it ends the selection chain with itself.
#define DECLARE_SAM650_ROM(Name)                                                                   \
    class Name : public tEcrSam650 {                                                               \
        DECLARE_OBJ_CLASS(Name);                                                                   \
        void GetModel(tEcr *&Ecr) override { Ecr = this; }                                         \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
    }

DECLARE_SAM650_ROM(tEcrSam650V016);
DECLARE_SAM650_ROM(tEcrSam650V020);
DECLARE_SAM650_ROM(tEcrSam650V023);
DECLARE_SAM650_ROM(tEcrSam650V024);
DECLARE_SAM650_ROM(tEcrSam650V027);
DECLARE_SAM650_ROM(tEcrSam650V033);
DECLARE_SAM650_ROM(tEcrSam650V043);
DECLARE_SAM650_ROM(tEcrSam650V045);
DECLARE_SAM650_ROM(tEcrSam650V055);
DECLARE_SAM650_ROM(tEcrSam650V056);
DECLARE_SAM650_ROM(tEcrSam650V058);
DECLARE_SAM650_ROM(tEcrSam650V062);
DECLARE_SAM650_ROM(tEcrSam650V064);
DECLARE_SAM650_ROM(tEcrSam650V070);
DECLARE_SAM650_ROM(tEcrSam650V081);
DECLARE_SAM650_ROM(tEcrSam655V012);
DECLARE_SAM650_ROM(tEcrSam655V017);
DECLARE_SAM650_ROM(tEcrSam655V022);
DECLARE_SAM650_ROM(tEcrSam655V023);
DECLARE_SAM650_ROM(tEcrSam650RV010);
DECLARE_SAM650_ROM(tEcrSam650RV015);
DECLARE_SAM650_ROM(tEcrSam650RV017);

namespace sam650 {

// The query maps the SAM650 and SAM600 models share, for their classes.
void SetPLUPrgFields(TPLUPrgFields &F, const std::string &PrgClass);
void SetFnclRptFields(TFnclRptFields &F, const std::string &RptClass, std::span<const char *const> Lines);
void SetEmplRptFields(TEmplRptFields &F, const std::string &RptClass);

// The clerk-time poll's work times (GetTKPoll) from the model's clerk-time
// report named by F, for the SAM650 and SAM600 models.
void ClerkTimePoll(tEcr &Model, const TEmplRptFields &F, std::vector<std::string> &List,
                   const std::string &PollId);

} // namespace sam650

// The family's class list: the model, its ROM versions, every program and report class.
const TFamilyClassList &Sam650ClassList();
// Registers the classes of the list for streaming.
void RegisterSam650Classes();
