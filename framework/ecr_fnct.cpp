/*
 * Gives programs and reports their common ground: block and record counting during a transfer,
 * conversion between block buffers and values, option storage and replay of saved blocks. A
 * transfer begins with StartTransfer; BlkNum then counts blocks from 1, and RecsInThisBlock turns
 * a block's length into a record count while noting the first short block. RecordsBefore relies on
 * that note, because its result is right just when the earlier blocks were full. The buffer
 * methods pass the work on to the wire functions.
 */
#include "framework/ecr_fnct.h"

#include <string>

#include "framework/errors.h"
#include "framework/windows.h"
#include "framework/wire_codecs.h"
#include "platform/core/waits.h"
#include "platform/core/dialogs.h"
#include "foundation/global_values.h"
#include "platform/db/field.h"

IMPLEMENT_OBJ_CLASS(tEcrFnct, TComponent)

void CheckBufRange(std::int32_t pos, std::int32_t len)
{
    // A field may end exactly at the buffer's end. With a len of 0 or less just the position is
    // tested.
    if (pos < 0 || pos >= kBlockBufSize || (len > 0 && pos + len > kBlockBufSize))
        RangeError();
}

std::int32_t tEcrFnct::RecsInThisBlock(std::int32_t Bytes, std::int32_t RecSize, std::int32_t MaxRecs)
{
    // A negative length is replaced by 9999 and then passes through the same checks as a real one.
    if (Bytes < 0)
        Bytes = 9999;
    const std::int32_t records = RecSize == 0 ? 0 : Bytes / RecSize;
    CheckRange(records, 0, 65535);
    // The length must be a whole number of records and no more than MaxRecs. With RecSize 50 and
    // MaxRecs 10, 200 bytes give 4 records, while 210 leave a remainder and 550 give 11, so both
    // throw. The 64-bit product cannot overflow. A RecSize of 0 accepts just 0 bytes.
    if (records <= MaxRecs && std::int64_t(records) * RecSize == Bytes) {
        NoteBlockRecords(records, MaxRecs);
        return records;
    }
    throw ERecMismatch("Block Size Mismatch, got: " + std::to_string(Bytes) + "\r" +
                       "  expecting: " + std::to_string(std::int64_t(RecSize) * MaxRecs));
}

void tEcrFnct::StartTransfer()
{
    // Block 0 in FShort means that no short block was seen, so real blocks must be numbered from
    // 1.
    BlkNum = 0;
    FShort = {};
}

void tEcrFnct::NoteBlockRecords(std::int32_t Records, std::int32_t MaxRecs)
{
    // The check runs before this block is noted, so a short last block passes. With MaxRecs 10,
    // block 3 holding 4 records is noted quietly, and block 4 then throws.
    if (BlocksFullButLast())
        CheckNoShortBlockBefore();
    // Just the first short block is kept, as the error text names that one.
    if (FShort.Block == 0 && Records < MaxRecs)
        FShort = {BlkNum, Records, MaxRecs};
}

bool tEcrFnct::BlocksFullButLast()
{
    return false;
}

void tEcrFnct::CheckNoShortBlockBefore() const
{
    if (FShort.Block != 0 && FShort.Block < BlkNum)
        throw ERecMismatch("Block Size Mismatch, got: " + std::to_string(FShort.Records) + " records in block " +
                           std::to_string(FShort.Block) + "\r  expecting: " + std::to_string(FShort.MaxRecs) +
                           " records in a block before block " + std::to_string(BlkNum));
}

std::int32_t tEcrFnct::RecordsBefore(std::int32_t FirstBlock, std::int32_t PerBlock)
{
    CheckNoShortBlockBefore();
    // With FirstBlock 1, PerBlock 10 and BlkNum 4, the three blocks before this one held 30
    // records.
    return (BlkNum - FirstBlock) * PerBlock;
}

tEcrFnct::TBlocksAside::TBlocksAside(tEcrFnct &Fnct)
    : FFnct(Fnct), FBlkNum(Fnct.BlkNum), FBlkLen(Fnct.BlkLen), FShort(Fnct.FShort)
{
    // The members have already saved the outer transfer's counters, so an inner transfer can count
    // from zero; the destructor puts them back, also when an exception leaves the scope.
    FFnct.StartTransfer();
}

tEcrFnct::TBlocksAside::~TBlocksAside()
{
    FFnct.BlkNum = FBlkNum;
    FFnct.BlkLen = FBlkLen;
    FFnct.FShort = FShort;
}

plat::TDateTime tEcrFnct::BcdDateFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len,
                                         std::uint8_t Format)
{
    return wire::DateFromNumber(BcdNumFromBuf(Buf, Pos, Len, false), Format);
}

void tEcrFnct::BcdDateToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::uint8_t Format,
                            plat::TDateTime Date)
{
    BcdNumToBuf(Buf, Pos, Len, false, wire::DateToNumber(Date, Format));
}

std::int64_t tEcrFnct::BcdNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed)
{
    return wire::BcdFromBuf(Buf, Pos, Len, Signed);
}

void tEcrFnct::BcdNumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed, std::int64_t Value)
{
    wire::BcdToBuf(Buf, Pos, Len, Signed, Value);
}

std::uint32_t tEcrFnct::BitsFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t FirstBit,
                                    std::uint8_t Count)
{
    return wire::BitsFromBuf(Buf, Pos, FirstBit, Count);
}

void tEcrFnct::BitsToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t FirstBit, std::uint8_t Count,
                         std::int32_t Value)
{
    wire::BitsToBuf(Buf, Pos, FirstBit, Count, Value);
}

bool tEcrFnct::BitFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Bit)
{
    return wire::BitsFromBuf(Buf, Pos, Bit, 1) != 0;
}

void tEcrFnct::BitToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Bit, bool Value)
{
    wire::BitsToBuf(Buf, Pos, Bit, 1, Value ? 1 : 0);
}

void tEcrFnct::StrFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::string &S)
{
    S = wire::TextFromBuf(Buf, Pos, Len);
}

void tEcrFnct::StrToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, const std::string &S)
{
    wire::TextToBuf(Buf, Pos, Len, S);
}

plat::TDateTime tEcrFnct::BcdTimeFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len)
{
    return wire::TimeFromNumber(BcdNumFromBuf(Buf, Pos, Len, false));
}

void tEcrFnct::BcdTimeToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, plat::TDateTime Time)
{
    BcdNumToBuf(Buf, Pos, Len, false, wire::TimeToNumber(Time));
}

std::string tEcrFnct::GetDataBaseName()
{
    OpenObjectDatabase();
    return DataAlias;
}

std::int16_t tEcrFnct::GetPrgRecSize()
{
    return 0;
}

db::TableType tEcrFnct::GetTableType()
{
    return db::ttParadox;
}

std::string tEcrFnct::GetTableName()
{
    return ClassName();
}

const db::TableDef *tEcrFnct::GetTableDef()
{
    return nullptr;
}

void tEcrFnct::ResetTotals()
{
    // A class whose totals can be reset must override this; the call fails otherwise.
    throw EAbstractError(SAbstractError);
}

void tEcrFnct::BufToRec(db::Table &, const TBlockBuf &, std::int16_t &, std::int16_t)
{
}

std::int32_t tEcrFnct::GetIntOpt(int Index) const
{
    CheckRange(Index, 0, kOptionCount - 1);
    return FIntOpts[Index];
}

void tEcrFnct::SetIntOpt(int Index, std::int32_t Value)
{
    CheckRange(Index, 0, kOptionCount - 1);
    FIntOpts[Index] = Value;
}

std::int64_t tEcrFnct::GetFloatOpt(int Index) const
{
    CheckRange(Index, 0, kOptionCount - 1);
    return FFloatOpts[Index];
}

void tEcrFnct::SetFloatOpt(int Index, std::int64_t Value)
{
    CheckRange(Index, 0, kOptionCount - 1);
    FFloatOpts[Index] = Value;
}

void tEcrFnct::CopyOptions(const tEcrFnct &From)
{
    for (int i = 0; i < kOptionCount; ++i) {
        FIntOpts[i] = From.FIntOpts[i];
        FFloatOpts[i] = From.FFloatOpts[i];
    }
}

void tEcrFnct::ShowMessage(const std::string &Text) const
{
    // An installed MessageLog takes the text in place of the dialog.
    if (MessageLog)
        MessageLog(Text);
    else
        plat::dialogs().ShowMessage(Text);
}

void SetFieldBit(db::Field &Field, std::int32_t SetMask, std::int32_t ClearMask, bool Value)
{
    const db::Value current = Field.AsValue();
    const std::int64_t value = current.isNull() ? 0 : current.asInteger();
    // ClearMask is the mask of bits to keep, not of bits to clear. For bit value 4, SetMask is 4
    // and ClearMask is -5: clearing turns 7 into 3. A null field counts as 0.
    Field.SetValue(db::Value(static_cast<long long>(Value ? (value | SetMask) : (value & ClearMask))));
}

void tEcrFnct::ConvertBlocks(const TBlockFileData &File, const std::function<void(const TBlockBuf &Buf)> &Convert)
{
    StartTransfer();
    // The window appears for more than one block, which also keeps the percent division away from
    // a Count of 0.
    std::unique_ptr<TProgressWindow> progress = File.Count > 1 ? ShowSaveProgress() : nullptr;
    TBlockBuf buf{};
    for (const std::string &block : File.Blocks) {
        plat::Application::ProcessMessages();
        // Zeroed for each block, so a short block is not followed by the tail of the one before.
        buf.fill(0);
        std::copy(block.begin(), block.end(), buf.begin());
        BlkLen = std::int32_t(block.size());
        ++BlkNum;
        if (progress)
            progress->SetPercent(BlkNum * 100 / File.Count);
        // An empty block still counts in BlkNum but is not converted.
        if (BlkLen > 0)
            Convert(buf);
        plat::RandomPauseProcessing(10);
    }
    BlkLen = 0;
}
