#pragma once

#include "framework/stubs/model_stub.h"

// SAM6500 family: the model class "6500", the ROM class "V2.37 - 2.45", the
// "Memory Allocation" program the logon receives, the cashier messages, and
// the report classes the link and the report store test by class.
class tEcrSam6500 : public tEcrSamModelStub {
    DECLARE_OBJ_CLASS(tEcrSam6500);
    std::string GetModelName() override { return "6500"; }

protected:
    tEcrSam6500() = default;
    std::vector<TClass> RomClasses() override;
};

DECLARE_ROM_STUB(tEcrSam6500V0237, tEcrSam6500, "V2.37 - 2.45");

class tEcrPrgSamMem : public tEcrPrgSam {
    DECLARE_OBJ_CLASS(tEcrPrgSamMem);
    std::string GetPrgName() override { return "Memory Allocation"; }
    // Copies the received memory parameters into the owning model object.
    virtual void LoadModelParams();

protected:
    tEcrPrgSamMem() = default;
};

// A message program: one row of 68 texts of 12 characters.
class tEcrPrgSamCshrMsgs : public tEcrPrgSam {
    DECLARE_OBJ_CLASS(tEcrPrgSamCshrMsgs);
    std::uint8_t GetPrgCode() override { return 13; }
    std::string GetPrgName() override { return "Cashier Report Messages"; }
    std::string GetTableName() override { return "EcrPrgSamCshrMsgs"; }
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;

protected:
    tEcrPrgSamCshrMsgs() = default;
};

// Group reports that keep running totals across the blocks of one poll.
class tEcrRptSamGroup : public tEcrRptSam {
    DECLARE_OBJ_CLASS(tEcrRptSamGroup);
    void ResetTotals() override;

protected:
    tEcrRptSamGroup() = default;
};

class tEcrRptSamGrp025 : public tEcrRptSamGroup {
    DECLARE_OBJ_CLASS(tEcrRptSamGrp025);

protected:
    tEcrRptSamGrp025() = default;
};

class tEcrRptSamPLU : public tEcrRptSam {
    DECLARE_OBJ_CLASS(tEcrRptSamPLU);

protected:
    tEcrRptSamPLU() = default;
};

class tEcrRptSamPLUByGroup : public tEcrRptSamPLU {
    DECLARE_OBJ_CLASS(tEcrRptSamPLUByGroup);

protected:
    tEcrRptSamPLUByGroup() = default;
};

class tEcrRptSam6500Cshr : public tEcrRptSam {
    DECLARE_OBJ_CLASS(tEcrRptSam6500Cshr);

protected:
    tEcrRptSam6500Cshr() = default;
};
