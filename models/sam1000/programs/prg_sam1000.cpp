/*
 * Packs table rows into numbered send blocks and unpacks received blocks into new rows, leaving
 * the fields of a record to the virtual BufFromRec and BufToRec. BufFromTbl is called again and
 * again for one send: the table's cursor and the block number it hands back carry the state from
 * one call to the next. BufToTbl instead takes the number and length of the block in hand from
 * members set before the call.
 */
#include "models/sam1000/programs/prg_sam1000.h"

#include "framework/wire_codecs.h"
#include "platform/core/waits.h"
#include "platform/db/table.h"

IMPLEMENT_ABSTRACT_OBJ_CLASS(tEcrPrgSam1000, tEcrPrgSam)

namespace {

// Checks before writing, so an oversized value raises instead of being cut to two bytes.
void headWord(TBlockBuf &Buf, std::int32_t Pos, std::int32_t Value, const char *What)
{
    if (Value < 0 || Value > tEcrPrgSam1000::kMaxHeadValue)
        throw plat::Exception(std::string("The block's ") + What + " " + std::to_string(Value) +
                              " is beyond the register's limit of " +
                              std::to_string(tEcrPrgSam1000::kMaxHeadValue));
    wire::BinToBuf(Buf, Pos, 2, false, false, Value);
}

} // namespace

void tEcrPrgSam1000::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table)
{
    if (BlkNum == 0)
        Table.First();
    Len = 0;
    // Len is already 0 here and the block number unchanged, which ends the send.
    if (Table.Eof())
        return;
    const std::int32_t start = kSendHeadBytes + GetRecOffset();
    std::int16_t records = 0;
    do {
        std::int16_t pos = std::int16_t(start + GetPrgRecSize() * records);
        BufFromRec(Buf, Table, pos, records);
        ++records;
        Table.Next();
    } while (!Table.Eof() && records < GetMaxRecsInBlk());
    const std::int32_t number = BlkNum + 1;
    // Counts on every earlier block having been full: at 22 records a block, block 3 starts at
    // index 44.
    const std::int32_t first = std::int32_t(GetMaxRecsInBlk()) * (number - 1);
    headWord(Buf, 0, number, "number");
    Buf[2] = GetPrgCode();
    headWord(Buf, 3, first, "first record index");
    headWord(Buf, 5, first + records - 1, "last record index");
    BlkNum = number;
    Len = start + GetPrgRecSize() * records;
}

void tEcrPrgSam1000::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    if (BlkNum < GetFirstBlk() || BlkNum > GetLastBlk())
        return;
    const std::int32_t records = RecsInThisBlock(BlkLen - GetBlkAdnlBytes(), GetPrgRecSize(), GetMaxRecsInBlk());
    plat::MessagePacer pacer;
    for (std::int16_t index = 0; index < records; ++index) {
        pacer.Step();
        std::int16_t pos = std::int16_t(kHeadBytes + GetRecOffset() + GetPrgRecSize() * index);
        Table.Append();
        BufToRec(Table, Buf, pos, index);
        Table.Post();
    }
}

std::int64_t tEcrPrgSam1000::BinNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len)
{
    return Len == 0 ? 0 : wire::BinFromBuf(Buf, Pos, Len, true, false);
}

void tEcrPrgSam1000::BinNumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::int64_t Value)
{
    if (Len > 0)
        wire::BinToBuf(Buf, Pos, Len, true, false, Value);
}
