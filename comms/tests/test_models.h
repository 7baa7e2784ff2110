#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/record_layout.h"
#include "models/sam5200/model.h"
#include "models/sam650/model.h"
#include "models/sam6500/model.h"

// Small stand-ins of the families still to come for the link's tests: a
// program of 20-byte records (Number, Name, Price), five to a block, and a
// report of 8-byte records (Count, Amount), three to a block, on a SAM6500
// V2.37 model (CRC group: seven header bytes before the records of a block)
// and on a SAM650 (sum group: two leading bytes).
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
    // The bytes before the records of a send block, and where a received
    // packet's records start and how many of its bytes are not records.
    virtual int SendHeader() { return 7; }
    virtual int RecvOffset() { return 9; }
    virtual int RecvOverhead() { return 13; }
};

class tLinkTestSumPrg : public tLinkTestCrcPrg {
    DECLARE_OBJ_CLASS(tLinkTestSumPrg);

protected:
    tLinkTestSumPrg() = default;
    int SendHeader() override { return 2; }
    int RecvOffset() override { return 21; }
    int RecvOverhead() override { return 24; }
};

class tLinkTest5200Prg : public tLinkTestCrcPrg {
    DECLARE_OBJ_CLASS(tLinkTest5200Prg);

protected:
    tLinkTest5200Prg() = default;
    // The link hands over a SAM5200 block cut down to DLE STX and its records.
    int SendHeader() override { return 2; }
    int RecvOffset() override { return 2; }
    int RecvOverhead() override { return 5; }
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
    virtual int RecvOffset() { return 9; }
    virtual int RecvOverhead() { return 13; }
};

class tLinkTestSumRpt : public tLinkTestCrcRpt {
    DECLARE_OBJ_CLASS(tLinkTestSumRpt);

protected:
    tLinkTestSumRpt() = default;
    int RecvOffset() override { return 21; }
    int RecvOverhead() override { return 24; }
};

class tLinkTestEcr6500 : public tEcrSam6500V0237 {
    DECLARE_OBJ_CLASS(tLinkTestEcr6500);
    void Create(TComponent *AOwner) override;

protected:
    tLinkTestEcr6500() = default;
};

class tLinkTest5200Rpt : public tLinkTestCrcRpt {
    DECLARE_OBJ_CLASS(tLinkTest5200Rpt);

protected:
    tLinkTest5200Rpt() = default;
    int RecvOffset() override { return 2; }
    int RecvOverhead() override { return 5; }
};

class tLinkTestEcr5200 : public tEcrSam521520 {
    DECLARE_OBJ_CLASS(tLinkTestEcr5200);
    void Create(TComponent *AOwner) override;

protected:
    tLinkTestEcr5200() = default;
};

class tLinkTestEcr650 : public tEcrSam650 {
    DECLARE_OBJ_CLASS(tLinkTestEcr650);
    void Create(TComponent *AOwner) override;

protected:
    tLinkTestEcr650() = default;
};

void RegisterLinkTestModels();

// Register memory for the stand-ins: Count item records (Number, a name
// "REG<n>", the price n cents x 256), five to a block, and Count total records
// (count n, amount 1.00 x 256), three to a block; each block after Leading zero bytes.
std::vector<std::string> LinkTestItemBlocks(int Count, int Leading = 0);
std::vector<std::string> LinkTestTotalBlocks(int Count, int Leading = 0);
// The register memory key of the stand-in programs (their program code 7).
inline const std::string kLinkTestPrgKey(1, '\x07');
