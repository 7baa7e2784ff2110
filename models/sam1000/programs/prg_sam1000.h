#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "framework/samsung.h"

struct TSam1000MemoryParams;

// Base of every SAM1000 program. A send block is a head of four fields,
// 16-bit little-endian words but the code byte (block number from 1, program
// code, first and last record index over the whole program from 0), then the
// records from byte 7. A received block is the register's frame as the link
// stores it: 9 bytes of frame start and head, the records, 4 bytes of tail.
class tEcrPrgSam1000 : public tEcrPrgSam {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000);

    // Bytes of a send block's head, and of a received block before its records and after them.
    static constexpr int kSendHeadBytes = 7;
    static constexpr int kHeadBytes = 9;
    static constexpr int kTailBytes = 4;
    // The largest value a head word holds.
    static constexpr std::int32_t kMaxHeadValue = 32767;

    // Up to GetMaxRecsInBlk records from the table's current row (its first
    // on the first call of a transfer); Len 0 when none is left, so a table
    // of an exact multiple gives one more call of length 0. A head value
    // beyond 32767 does not fit: nothing of the block is kept.
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    // Stores the records of the block in hand as new rows: ERecMismatch
    // unless it holds 13 bytes and whole records, at most GetMaxRecsInBlk.
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;

    // The family's base-256 numbers: unsigned, most significant byte first,
    // Len 0 to 8 bytes. A value that does not fit Len bytes raises.
    static std::int64_t BinNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len);
    static void BinNumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::int64_t Value);

    // Count of the memory sizes the owning model knows (its
    // KnownMemoryParams); nothing while it knows no count above 0.
    std::optional<std::int32_t> MemorySize(std::int32_t TSam1000MemoryParams::*Count);

protected:
    tEcrPrgSam1000() = default;
    // The places of the class's row, the greatest being the register's own
    // count of the program's records, Count of the memory sizes the owning
    // model knows (its KnownMemoryParams); Fallback (none: the column bounds
    // them) while it knows no count above 0.
    std::optional<TNumberPlaces> MemoryPlaces(std::int32_t TSam1000MemoryParams::*Count,
                                              std::optional<std::int64_t> Fallback = std::nullopt);
    // Whether Column is numbered after one of Prefixes beyond the memory
    // size Count, once known: a column the register's record does not carry.
    bool BeyondMemory(std::string_view Column, std::initializer_list<const char *> Prefixes,
                      std::int32_t TSam1000MemoryParams::*Count);
};
