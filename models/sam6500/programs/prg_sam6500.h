#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/samsung.h"

// Base of the SAM6500 programs. A send block is a 7-byte header (block
// number, program code, first and last record number, 16 bits
// little-endian each) and the records; a received block is the register's
// whole frame: DLE STX, the same header, the records from byte 9, DLE ETX
// and two check bytes.
class tEcrPrgSam6500 : public tEcrPrgSam {
    DECLARE_OBJ_CLASS(tEcrPrgSam6500);

    static constexpr int kSendHeader = 7;
    static constexpr int kReceiveHeader = 9;

    // The next send block; Len 0 when the table has no further row. A value
    // that does not fit its bytes raises, so that nothing is sent.
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    // The records of a received block as new rows. A row the table refuses
    // fails the receive with "Got error <engine text>, adding Record <n>".
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;

    // The family's unsigned little-endian numbers of 1 to 4 bytes (the kit's codec).
    static std::int64_t BinNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len);
    static void BinNumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::int64_t Value);

    // Writes the 7-byte send header of block BlkNum holding Records records
    // from record number First on; each number must fit 16 signed bits.
    void PutSendHeader(TBlockBuf &Buf, std::int32_t BlkNum, std::int32_t First, std::int32_t Last);

protected:
    tEcrPrgSam6500() = default;
    // A program numbered by its rows sends them in ascending number through
    // the primary index, whatever index a grid chose on the same table; its
    // places are checked in that order too.
    void AddTransferBlocks(TBlockBuf &Buf, db::Table &Table, std::vector<std::string> &Blocks) override;
    void CheckNumberPlaces(db::Table &Table) override;
    // Appends and posts one received row filled by Fill; a refused row fails
    // the receive naming the record, whose number Record gives (asked for
    // only then: a program whose rows carry no number of their place is
    // not numbered otherwise).
    void PostReceivedRow(db::Table &Table, const std::function<std::int32_t()> &Record,
                         const std::function<void()> &Fill);

private:
    // Runs Walk with Table on its primary index when the program is numbered
    // by its rows, then gives Table back the index it had.
    void inNumberOrder(db::Table &Table, const std::function<void()> &Walk);
};
