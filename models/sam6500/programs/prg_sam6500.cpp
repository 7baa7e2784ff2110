/*
 * Builds send blocks from table rows and turns received blocks back into rows for the programs
 * derived from this class. Sending keeps its place in the table's cursor and in BlkNum, so the
 * blocks must be asked for in turn on the same table. Record conversion is left to BufFromRec and
 * BufToRec, and each record's offset is computed here from the record size.
 */
#include "models/sam6500/programs/prg_sam6500.h"

#include "framework/class_list.h"
#include "framework/errors.h"
#include "framework/wire_codecs.h"
#include "platform/core/waits.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"

IMPLEMENT_ABSTRACT_OBJ_CLASS(tEcrPrgSam6500, tEcrPrgSam)

namespace {

void putWord(TBlockBuf &Buf, int Pos, std::int32_t Value)
{
    // Checked before writing, so a number too large raises instead of losing its high byte.
    CheckRange(Value, -32768, 32767);
    wire::BinToBuf(Buf, Pos, 2, false, true, Value);
}

} // namespace

std::int64_t tEcrPrgSam6500::BinNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len)
{
    return wire::BinFromBuf(Buf, Pos, Len, false, false);
}

void tEcrPrgSam6500::BinNumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::int64_t Value)
{
    // The ceiling is that of a signed 32-bit number, even where four bytes could hold more.
    if (Value > 2147483647)
        throw ERangeError("Value out of range: " + std::to_string(Value));
    wire::BinToBuf(Buf, Pos, Len, false, false, Value);
}

void tEcrPrgSam6500::PutSendHeader(TBlockBuf &Buf, std::int32_t BlkNum, std::int32_t First, std::int32_t Last)
{
    putWord(Buf, 0, BlkNum);
    Buf[2] = GetPrgCode();
    putWord(Buf, 3, First);
    putWord(Buf, 5, Last);
}

void tEcrPrgSam6500::inNumberOrder(db::Table &Table, const std::function<void()> &Walk)
{
    const TPrgInfo *info = PrgInfo();
    if (!info || !info->NumberColumn || Table.IndexName().empty()) {
        Walk();
        return;
    }
    // A copy of the name, needed to restore the index after a normal walk and after one that
    // raises.
    const std::string chosen = Table.IndexName();
    Table.SetIndexName("");
    try {
        Walk();
    } catch (...) {
        Table.SetIndexName(chosen);
        throw;
    }
    Table.SetIndexName(chosen);
}

void tEcrPrgSam6500::AddTransferBlocks(TBlockBuf &Buf, db::Table &Table, std::vector<std::string> &Blocks)
{
    inNumberOrder(Table, [&] { tEcrPrgSam::AddTransferBlocks(Buf, Table, Blocks); });
}

void tEcrPrgSam6500::CheckNumberPlaces(db::Table &Table)
{
    inNumberOrder(Table, [&] { tEcrPrgSam::CheckNumberPlaces(Table); });
}

void tEcrPrgSam6500::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table)
{
    // Blocks before the last one ahead of the first are only counted; neither Buf nor Len is
    // touched.
    if (BlkNum < GetFirstBlk() - 1) {
        ++BlkNum;
        return;
    }
    if (BlkNum == GetFirstBlk() - 1)
        Table.First();
    if (Table.Eof()) {
        Len = 0;
        return;
    }
    Len = GetRecOffset() + kSendHeader;
    const std::int16_t maxRecs = GetMaxRecsInBlk();
    std::int16_t records = 0;
    // The end of the table was tested above, so a block holds at least one record.
    do {
        std::int16_t pos = std::int16_t(records * GetPrgRecSize() + Len);
        BufFromRec(Buf, Table, pos, records);
        Table.Next();
        ++records;
    } while (!Table.Eof() && records != maxRecs);
    ++BlkNum;
    Len += records * GetPrgRecSize();
    // Record numbers start at 0 and BlkNum is already raised: with 46 records a block, a full
    // block 2 carries 46 to 91.
    const std::int32_t first = std::int32_t(maxRecs) * (BlkNum - 1);
    PutSendHeader(Buf, BlkNum, first, first + records - 1);
}

void tEcrPrgSam6500::PostReceivedRow(db::Table &Table, const std::function<std::int32_t()> &Record,
                                     const std::function<void()> &Fill)
{
    Table.Append();
    // Outside the try, so a conversion error keeps its own text; only a refused post is reworded,
    // after the pending row is dropped.
    Fill();
    try {
        Table.Post();
    } catch (const db::EDBEngineError &e) {
        Table.Cancel();
        throw plat::Exception(std::string("Got error ") + e.what() + ", adding Record " + std::to_string(Record()));
    }
}

void tEcrPrgSam6500::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    // Blocks outside the program's range add no rows.
    if (BlkNum < GetFirstBlk() || BlkNum > GetLastBlk())
        return;
    const std::int32_t records = RecsInThisBlock(BlkLen - GetBlkAdnlBytes(), GetPrgRecSize(), GetMaxRecsInBlk());
    plat::MessagePacer pacer;
    for (std::int16_t index = 0; index < records; ++index) {
        pacer.Step();
        // With 28-byte records and no record offset, index 2 starts at byte 65: 2 * 28 + 9.
        std::int16_t pos = std::int16_t(index * GetPrgRecSize() + kReceiveHeader + GetRecOffset());
        PostReceivedRow(Table, [&] { return RecordNumber(index); }, [&] { BufToRec(Table, Buf, pos, index); });
    }
}
