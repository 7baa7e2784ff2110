#include "models/sam650/programs/prg_sam650.h"

#include "framework/wire_codecs.h"
#include "platform/core/waits.h"
#include "platform/db/table.h"

IMPLEMENT_ABSTRACT_OBJ_CLASS(tEcrPrgSam650, tEcrPrg)

std::int16_t tEcrPrgSam650::GetBlkAdnlBytes()
{
    return kHeadBytes + kTailBytes;
}

std::int16_t tEcrPrgSam650::BlockCountWord(std::int16_t Records)
{
    return Records;
}

void tEcrPrgSam650::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table)
{
    if (BlkNum == GetFirstBlk() - 1)
        Table.First();
    Len = 0;
    if (Table.Eof())
        return;
    const std::int32_t start = kCountBytes + GetRecOffset();
    std::int16_t records = 0;
    while (!Table.Eof() && records < GetMaxRecsInBlk()) {
        std::int16_t pos = std::int16_t(start + GetPrgRecSize() * records);
        BufFromRec(Buf, Table, pos, records);
        Table.Next();
        ++records;
    }
    ++BlkNum;
    wire::BinToBuf(Buf, 0, kCountBytes, false, false, BlockCountWord(records));
    Len = start + GetPrgRecSize() * records;
}

void tEcrPrgSam650::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    if (BlkNum < GetFirstBlk() || BlkNum > GetLastBlk())
        return;
    const std::int32_t records = RecsInThisBlock(BlkLen - GetBlkAdnlBytes(), GetPrgRecSize(), GetMaxRecsInBlk());
    for (std::int16_t index = 0; index < records; ++index) {
        plat::Application::ProcessMessages();
        std::int16_t pos = std::int16_t(kHeadBytes + GetRecOffset() + GetPrgRecSize() * index);
        Table.Append();
        BufToRec(Table, Buf, pos, index);
        Table.Post();
    }
}

std::int64_t tEcrPrgSam650::BinNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Width, bool Signed)
{
    return Width == 8 ? wire::TwoHalfFromBuf(Buf, Pos) : wire::BinFromBuf(Buf, Pos, Width, false, Signed);
}

void tEcrPrgSam650::BinNumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Width, bool Signed, std::int64_t Value)
{
    if (Width == 8)
        wire::TwoHalfToBuf(Buf, Pos, Value);
    else
        wire::BinToBuf(Buf, Pos, Width, false, Signed, Value);
}
