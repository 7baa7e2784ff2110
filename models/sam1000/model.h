#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/class_list.h"
#include "framework/samsung.h"

// The register's memory sizes, as "Memory & Version" reports them at a
// session's logon (or as the host stored it when it last received it). The
// PLU, stock, WLU and mix-and-match records and the report records size
// themselves from them.
struct TSam1000MemoryParams {
    bool operator==(const TSam1000MemoryParams &) const = default;

    std::string Version;
    std::int32_t PriceLvls = 0;
    std::int32_t DigitRptTotals = 0;
    std::int32_t DigitRptCtrs = 0;
    std::int32_t TimePeriods = 0;
    std::int32_t WLU = 0;
    std::int32_t LinesWLU = 0;
    std::int32_t PMixGroups = 0;
    std::int32_t PMixTimePeriods = 0;
    std::int32_t NumMandM = 0;
};

// The SAM1000 model: the model-level class of the model pick, the query
// maps, the 183 financial totalizer names and the memory parameters of the
// register in hand. Its ROM versions are rows of the family's class list
// (model.cpp) that name their programs and reports.
class tEcrSam1000 : public tEcrSamsung {
    DECLARE_OBJ_CLASS(tEcrSam1000);

    std::string GetModelName() override;
    // The twelve ROM-version classes, then nil; High must leave room for all.
    int ModelsSupported(std::vector<TClass> &List, int High) override;
    void GetModel(tEcr *&Ecr) override;

    void GetPLUPrgFields(TPLUPrgFields &F) override;
    void GetPLURptFields(TPLURptFields &F) override;
    void GetFnclRptFields(TFnclRptFields &F) override;
    void GetGroupPrgFields(TGroupPrgFields &F) override;
    void GetGroupRptFields(TGroupRptFields &F) override;
    void GetEmplPrgFields(TEmplPrgFields &F) override;
    void GetEmplRptFields(TEmplRptFields &F) override;

    // The memory parameters a logon loaded; zeros (and none loaded) until
    // one does. They are not stored with the machine.
    const TSam1000MemoryParams &MemoryParams() const { return FParams; }
    bool HasMemoryParams() const { return FHasParams; }
    // A logon's reading of "Memory & Version": the sizes of the record it
    // received (SetMemoryParams), or none where the register sent no record
    // (SetNoMemoryParamsAtLogon). From a logon on, this object takes the
    // register's sizes from its logons alone.
    void SetMemoryParams(const TSam1000MemoryParams &Params);
    void SetNoMemoryParamsAtLogon();
    // The sizes that lay out What (a record, a default table): those a logon
    // loaded; on an object no logon ran on (Maintain, the forms) those of the
    // "Memory & Version" the host last received from the register into the
    // machine's program set. Raises, naming What and saying what to do,
    // where there are none: a record sized without them would misframe the
    // data.
    const TSam1000MemoryParams &RequireMemoryParams(const std::string &What) const;
    // The same sizes; nil where there are none.
    const TSam1000MemoryParams *KnownMemoryParams() const;

    // The name of financial totalizer 1 to 183.
    static std::string TotalizerName(int Number);
    static constexpr int kTotalizers = 183;

protected:
    tEcrSam1000() = default;

private:
    TSam1000MemoryParams FParams;
    bool FHasParams = false;
    bool FLoggedOn = false;
    // The stored sizes, once read.
    mutable std::optional<TSam1000MemoryParams> FStoredParams;
};

// Firmware 3.24 and later: a ROM name above "3.23" compared as text, the
// rule of the time keeping report, the WLU editor and the PLU stock form.
bool Sam1000RomAbove323(tEcr &Ecr);
// The ROM versions whose logon reads the 110-byte "Memory & Version".
bool Sam1000Rom324(const tEcr &Ecr);

// A ROM version: its constructor fills the programs and reports of its row;
// it ends the selection chain with itself.
#define DECLARE_SAM1000_ROM(Name)                                                                  \
    class Name : public tEcrSam1000 {                                                              \
        DECLARE_OBJ_CLASS(Name);                                                                   \
        void GetModel(tEcr *&Ecr) override { Ecr = this; }                                         \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
    }

DECLARE_SAM1000_ROM(tEcrSam1000V44);
DECLARE_SAM1000_ROM(tEcrSam1000V45);
DECLARE_SAM1000_ROM(tEcrSam1000V48);
DECLARE_SAM1000_ROM(tEcrSam1000V50);
DECLARE_SAM1000_ROM(tEcrSam1000V324);
DECLARE_SAM1000_ROM(tEcrSam1000V325);
DECLARE_SAM1000_ROM(tEcrSam1000V335);
DECLARE_SAM1000_ROM(tEcrSam1000V345);
DECLARE_SAM1000_ROM(tEcrSam1000V371);
DECLARE_SAM1000_ROM(tEcrSam1000V375);
DECLARE_SAM1000_ROM(tEcrSam1000V382);
DECLARE_SAM1000_ROM(tEcrSam1000V388);

// The family's class list: the model, its ROM versions, every program and report class.
const TFamilyClassList &Sam1000ClassList();
// Registers the classes of the list for streaming.
void RegisterSam1000Classes();
