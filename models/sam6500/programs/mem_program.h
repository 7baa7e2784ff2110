#pragma once

#include "framework/samsung.h"

// The register's memory description ("Memory Allocation", code 67): read
// at every logon and copied into the machine's model object; never sent.
class tEcrPrgSamMem : public tEcrPrgSam {
    DECLARE_OBJ_CLASS(tEcrPrgSamMem);

    static constexpr int kRecSize = 38;

    // Every whole 38-byte record of the block as a row; the block number is not read.
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    // Copies the table's first row into the owning tEcrSam6500 and returns
    // true; a table without a row leaves the model's fields as they were and
    // returns false.
    bool LoadModelParams();

protected:
    tEcrPrgSamMem() = default;
};
