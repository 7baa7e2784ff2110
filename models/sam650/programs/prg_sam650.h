#pragma once

#include <cstdint>
#include <string>

#include "framework/ecr_prg.h"

// Base of every Sam650 program. A send block is a 16-bit little-endian
// count word, the space of the composite parts before this program
// (GetRecOffset) and the records; a received block is the register's whole
// frame: 21 bytes of head, the records at the same offset, 3 bytes of tail.
class tEcrPrgSam650 : public tEcrPrg {
    DECLARE_OBJ_CLASS(tEcrPrgSam650);

    // Bytes of a received block before its record area and after its records.
    static constexpr int kHeadBytes = 21;
    static constexpr int kTailBytes = 3;
    // The count word that starts a send block.
    static constexpr int kCountBytes = 2;

    std::int16_t GetBlkAdnlBytes() override;
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;

    // The family's numbers: Width 1 to 4 bytes little-endian (two's
    // complement when Signed), Width 8 the two-half form. A value that does
    // not fit its width or sign raises EFieldConvertError.
    static std::int64_t BinNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Width, bool Signed);
    static void BinNumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Width, bool Signed, std::int64_t Value);

protected:
    tEcrPrgSam650() = default;
    // The count word of a send block holding Records records: the count itself.
    virtual std::int16_t BlockCountWord(std::int16_t Records);
};
