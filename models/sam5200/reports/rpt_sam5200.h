#pragma once

#include <cstdint>
#include <span>

#include "framework/class_list.h"
#include "framework/samsung.h"

// A SAM5200 report's row of the family's class list: besides the kit's
// columns, its record size, records a block, bytes of a block that are not
// records, and where the first record starts.
struct TSam5200RptInfo : TRptInfo {
    std::int16_t RecSize = 0;
    std::int16_t RecsInBlk = 1;
    std::int16_t AdnlBytes = 5;
    std::int16_t RecOffset = 0;
};

// Base of the SAM5200 reports: every block of a poll becomes one row of the
// report table, filled record by record by the class's BufToRec; the first
// block also adds the poll's AllPolls row. Amounts are base-256 numbers.
class tEcrRptSam5200 : public tEcrRptSam {
    DECLARE_OBJ_CLASS(tEcrRptSam5200);

    std::int32_t RecsInThisBlock(std::int32_t Bytes, std::int32_t RecSize, std::int32_t MaxRecs) override;
    // Big-endian base 256, two's complement when Signed; Len 2 FF FF is 65535.
    std::int64_t BcdNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed) override;
    // The class's record size; in the base 12 for area option 1, else 8.
    std::int16_t GetPrgRecSize() override;
    std::string GetOptFrmClass() override;
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    // The poll's AllPolls row: dates now, type from the mode option, area from the area option.
    void BufToAllPoll(db::Table &Table, const TBlockBuf &Buf) override;
    std::int16_t GetBlkAdnlBytes() override;
    std::int16_t GetRecOffset() override;
    std::int16_t GetMaxRecsInBlk() override;

protected:
    tEcrRptSam5200() = default;
    const TSam5200RptInfo *Sam5200Info();
};

// The report classes (their decoders come with the report prints).
DECLARE_LISTED_CLASS(tEcrRptSam5200Financial, tEcrRptSam5200);
DECLARE_LISTED_CLASS(tEcrRptSam5200Time, tEcrRptSam5200);
DECLARE_LISTED_CLASS(tEcrRptSam5200PLU, tEcrRptSam5200);
DECLARE_LISTED_CLASS(tEcrRptSam5200MPLU, tEcrRptSam5200PLU);
DECLARE_LISTED_CLASS(tEcrRptSam5200PLUByGroup, tEcrRptSam5200PLU);
DECLARE_LISTED_CLASS(tEcrRptSam5200MPLUByGroup, tEcrRptSam5200MPLU);
DECLARE_LISTED_CLASS(tEcrRptSam5200Clerk, tEcrRptSam5200);
DECLARE_LISTED_CLASS(tEcrRptSam5200MClerk, tEcrRptSam5200Clerk);
DECLARE_LISTED_CLASS(tEcrRptSam5200Group, tEcrRptSam5200);
DECLARE_LISTED_CLASS(tEcrRptSam5200MGroup, tEcrRptSam5200Group);
DECLARE_LISTED_CLASS(tEcrRptSam5200Day, tEcrRptSam5200);
DECLARE_LISTED_CLASS(tEcrRptSam5200PLUStock, tEcrRptSam5200);
DECLARE_LISTED_CLASS(tEcrRptSam5200MPLUStock, tEcrRptSam5200PLUStock);
DECLARE_LISTED_CLASS(tEcrRptSam5200OpenTable, tEcrRptSam5200);
DECLARE_LISTED_CLASS(tEcrRptSam5200MOpenTable, tEcrRptSam5200OpenTable);

// The report rows of the family's class list.
extern const std::span<const TRptClassRow> kSam5200Reports;
