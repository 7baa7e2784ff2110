#include "framework/ecr_fnct.h"

#include <string>

#include "framework/errors.h"
#include "framework/windows.h"
#include "platform/core/waits.h"
#include "platform/core/dialogs.h"
#include "foundation/global_values.h"
#include "platform/db/field.h"

IMPLEMENT_OBJ_CLASS(tEcrFnct, TComponent)

void CheckBufRange(std::int32_t pos, std::int32_t len)
{
    if (pos < 0 || pos >= kBlockBufSize || (len > 0 && pos + len > kBlockBufSize))
        RangeError();
}

namespace {

void checkBit(std::uint32_t bit)
{
    if (bit > 7)
        RangeError();
}

// The two-digit year of a register date: below 90 is this century.
int fullYear(int year)
{
    return year < 90 ? 2000 + year : 1900 + year;
}

} // namespace

std::int32_t tEcrFnct::RecsInThisBlock(std::int32_t Bytes, std::int32_t RecSize, std::int32_t MaxRecs)
{
    if (Bytes < 0)
        Bytes = 9999;
    const std::int32_t records = RecSize == 0 ? 0 : Bytes / RecSize;
    CheckRange(records, 0, 65535);
    if (records <= MaxRecs && std::int64_t(records) * RecSize == Bytes)
        return records;
    throw ERecMismatch("Block Size Mismatch, got: " + std::to_string(Bytes) + "\r" +
                       "  expecting: " + std::to_string(std::int64_t(RecSize) * MaxRecs));
}

plat::TDateTime tEcrFnct::BcdDateFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len,
                                         std::uint8_t Format)
{
    const std::int64_t n = BcdNumFromBuf(Buf, Pos, Len, false);
    if (n == 0)
        return 0;
    const int high = int(n / 10000), middle = int(n % 10000 / 100), low = int(n % 100);
    switch (Format) {
    case 0: return plat::EncodeDate(fullYear(high), middle, low);
    case 1: return plat::EncodeDate(fullYear(low), high, middle);
    case 2: return plat::EncodeDate(fullYear(low), middle, high);
    default: RangeError();
    }
}

void tEcrFnct::BcdDateToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::uint8_t Format,
                            plat::TDateTime Date)
{
    const plat::DateParts d = plat::DecodeDate(Date);
    const std::int64_t yy = d.year % 100;
    std::int64_t n = 0;
    switch (Format) {
    case 0: n = yy * 10000 + d.month * 100 + d.day; break;
    case 1: n = std::int64_t(d.month) * 10000 + d.day * 100 + yy; break;
    case 2: n = std::int64_t(d.day) * 10000 + d.month * 100 + yy; break;
    default: RangeError();
    }
    BcdNumToBuf(Buf, Pos, Len, false, n);
}

std::int64_t tEcrFnct::BcdNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed)
{
    CheckBufRange(Pos, Len);
    if (Len == 2 && Buf[Pos] == 0xFF && Buf[Pos + 1] == 0xFF)
        return 65535;
    // Unsigned arithmetic: a field longer than 18 digits wraps instead of overflowing.
    std::uint64_t value = 0;
    bool negative = false;
    for (int i = 0; i < Len; ++i) {
        const std::uint8_t byte = Buf[Pos + i];
        value = value * 10 + (byte >> 4);
        if (Signed && i == Len - 1)
            negative = (byte & 0x0F) == 0x0D;
        else
            value = value * 10 + (byte & 0x0F);
    }
    return negative ? -std::int64_t(value) : std::int64_t(value);
}

void tEcrFnct::BcdNumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed, std::int64_t Value)
{
    CheckBufRange(Pos, Len);
    if (Len == 0)
        return;
    if (Len == 2 && Value == 65535) {
        Buf[Pos] = Buf[Pos + 1] = 0xFF;
        return;
    }
    // The magnitude's digits from the last; a value with more digits than the
    // field holds is a range error (nothing is written).
    std::uint64_t digits = Value < 0 ? 0 - std::uint64_t(Value) : std::uint64_t(Value);
    const int places = 2 * Len - (Signed ? 1 : 0);
    if (places < 20) {
        std::uint64_t limit = 1;
        for (int i = 0; i < places; ++i)
            limit *= 10;
        if (digits >= limit)
            RangeError();
    }
    auto nextDigit = [&digits]() {
        const std::uint8_t d = std::uint8_t(digits % 10);
        digits /= 10;
        return d;
    };
    int i = Len - 1;
    if (Signed) {
        Buf[Pos + i] = std::uint8_t(nextDigit() << 4 | (Value < 0 ? 0x0D : 0x0C));
        --i;
    }
    for (; i >= 0; --i) {
        const std::uint8_t low = nextDigit();
        Buf[Pos + i] = std::uint8_t(nextDigit() << 4 | low);
    }
}

std::uint32_t tEcrFnct::BitsFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t FirstBit,
                                    std::uint8_t Count)
{
    CheckBufRange(Pos, 1);
    if (Count == 0)
        return 0;
    checkBit(FirstBit + Count - 1u);
    return std::uint32_t(Buf[Pos] >> FirstBit) & ((1u << Count) - 1);
}

void tEcrFnct::BitsToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t FirstBit, std::uint8_t Count,
                         std::int32_t Value)
{
    CheckBufRange(Pos, 1);
    checkBit(FirstBit);
    if (Value < 0)
        RangeError();
    const std::int64_t shifted = std::int64_t(Value) << FirstBit;
    CheckRange(shifted, 0, 255);
    if (Count == 0)
        return;
    checkBit(FirstBit + Count - 1u);
    const std::uint8_t mask = std::uint8_t(((1u << Count) - 1) << FirstBit);
    Buf[Pos] = std::uint8_t((Buf[Pos] & ~mask) | (shifted & mask));
}

bool tEcrFnct::BitFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Bit)
{
    CheckBufRange(Pos, 1);
    checkBit(Bit);
    return (Buf[Pos] >> Bit) & 1;
}

void tEcrFnct::BitToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Bit, bool Value)
{
    CheckBufRange(Pos, 1);
    checkBit(Bit);
    if (Value)
        Buf[Pos] = std::uint8_t(Buf[Pos] | 1u << Bit);
    else
        Buf[Pos] = std::uint8_t(Buf[Pos] & ~(1u << Bit));
}

void tEcrFnct::StrFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::string &S)
{
    CheckBufRange(Pos, Len);
    S.clear();
    for (int i = 0; i < Len && Buf[Pos + i] != 0; ++i)
        S += Buf[Pos + i] == 253 ? '~' : char(Buf[Pos + i]);
}

void tEcrFnct::StrToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, const std::string &S)
{
    CheckBufRange(Pos, Len);
    for (int i = 0; i < Len; ++i)
        Buf[Pos + i] = i < int(S.size()) ? (S[i] == '~' ? 253 : std::uint8_t(S[i])) : 0;
}

plat::TDateTime tEcrFnct::BcdTimeFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len)
{
    const std::int64_t n = BcdNumFromBuf(Buf, Pos, Len, false);
    return plat::EncodeTime(int(n / 100), int(n % 100), 0, 0);
}

void tEcrFnct::BcdTimeToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, plat::TDateTime Time)
{
    const plat::TimeParts t = plat::DecodeTime(Time);
    BcdNumToBuf(Buf, Pos, Len, false, std::int64_t(t.hour) * 100 + t.minute);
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
    if (MessageLog)
        MessageLog(Text);
    else
        plat::dialogs().ShowMessage(Text);
}

void SetFieldBit(db::Field &Field, std::int32_t SetMask, std::int32_t ClearMask, bool Value)
{
    const db::Value current = Field.AsValue();
    const std::int64_t value = current.isNull() ? 0 : current.asInteger();
    Field.SetValue(db::Value(static_cast<long long>(Value ? (value | SetMask) : (value & ClearMask))));
}

void tEcrFnct::ConvertBlocks(const TBlockFileData &File, const std::function<void(const TBlockBuf &Buf)> &Convert)
{
    BlkNum = 0;
    std::unique_ptr<TProgressWindow> progress = File.Count > 1 ? ShowSaveProgress() : nullptr;
    TBlockBuf buf{};
    for (const std::string &block : File.Blocks) {
        plat::Application::ProcessMessages();
        buf.fill(0);
        std::copy(block.begin(), block.end(), buf.begin());
        BlkLen = std::int32_t(block.size());
        ++BlkNum;
        if (progress)
            progress->SetPercent(BlkNum * 100 / File.Count);
        if (BlkLen > 0)
            Convert(buf);
        plat::RandomPauseProcessing(10);
    }
    BlkLen = 0;
}
