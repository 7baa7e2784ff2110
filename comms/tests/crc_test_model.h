#pragma once

#include <cstdint>
#include <string>

#include "framework/record_layout.h"
#include "framework/stubs/sam6500.h"

// Small stand-ins of a CRC-group family for the link's tests: a program of
// 20-byte records (Number, Name, Price), five to a block after the block's
// seven header bytes, and a report of 8-byte records (Count, Amount), three
// to a block, on a SAM6500 V2.37 model.
class tLinkTestCrcPrg : public tEcrPrgSam {
    DECLARE_OBJ_CLASS(tLinkTestCrcPrg);
    static const TRecordField kRecord[];
    // The program's name decides the send command ("PLU", "Date Time").
    static std::string Name;

    std::string GetPrgName() override { return Name; }
    std::uint8_t GetPrgCode() override { return 7; }
    std::int16_t GetPrgRecSize() override { return 20; }
    std::int16_t GetMaxRecsInBlk() override { return 5; }
    std::int32_t GetDefltRecs() override { return 0; }
    const db::TableDef *GetTableDef() override;
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;

protected:
    tLinkTestCrcPrg() = default;
};

class tLinkTestCrcRpt : public tEcrRptSam {
    DECLARE_OBJ_CLASS(tLinkTestCrcRpt);
    static const TRecordField kRecord[];
    static std::uint8_t Code;

    std::string GetRptName() override { return "Test Totals"; }
    std::uint8_t GetRptCode() override { return Code; }
    std::int16_t GetPrgRecSize() override { return 8; }
    std::int16_t GetMaxRecsInBlk() override { return 3; }
    const db::TableDef *GetTableDef() override;
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;

protected:
    tLinkTestCrcRpt() = default;
};

class tLinkTestEcr6500 : public tEcrSam6500V0237 {
    DECLARE_OBJ_CLASS(tLinkTestEcr6500);
    void Create(TComponent *AOwner) override;

protected:
    tLinkTestEcr6500() = default;
};

void RegisterLinkTestModels();
