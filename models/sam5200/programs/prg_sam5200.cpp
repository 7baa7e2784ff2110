/*
 * Moves records between database tables and SAM5200 link blocks, and supplies this family's
 * number, text and digit codecs. For a send, BufFromTbl fills one block a call, going on from the
 * table's current row. For a receive, BufToTbl has RecsInThisBlock settle the record count from
 * BlkLen, then appends a row per record. BlkNum and BlkLen carry the state of the current block,
 * and FDuplicates collects dropped rows until PrgFlToTbl reports them. When a program is appended,
 * the block already in the buffer must be put away before new records are built there.
 */
#include "models/sam5200/programs/prg_sam5200.h"

#include <cmath>
#include <cstdlib>

#include "framework/class_list.h"
#include "framework/record_layout.h"
#include "framework/wire_codecs.h"
#include "models/sam5200/programs/block_size.h"
#include "models/sam5200/programs/descriptor_names.h"
#include "platform/core/datetime.h"
#include "platform/core/waits.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

IMPLEMENT_ABSTRACT_OBJ_CLASS(tEcrPrgSam5200, tEcrPrgSam)

namespace {

constexpr std::int64_t kHalf = 100'000'000;

} // namespace

std::int32_t tEcrPrgSam5200::RecsInThisBlock(std::int32_t Bytes, std::int32_t RecSize, std::int32_t MaxRecs)
{
    // A negative count becomes a large positive one, so it fails as a size mismatch: with 19-byte
    // records, at most 20, 9999 gives 526 records and is refused.
    if (Bytes < 0)
        Bytes = 9999;
    const std::int32_t records = RecSize == 0 ? 0 : Bytes / RecSize;
    // The product check refuses a partial record: 60 bytes of 19-byte records give 3, but 3 x 19
    // is 57. It is taken in 64 bits so that it cannot overflow.
    if (records <= MaxRecs && std::int64_t(records) * RecSize == Bytes) {
        NoteBlockRecords(records, MaxRecs);
        return records;
    }
    throw sam5200::BlockSizeMismatch(Bytes, std::int64_t(RecSize) * MaxRecs);
}

std::int64_t tEcrPrgSam5200::BcdNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed)
{
    return wire::SignNibbleFromBuf(Buf, Pos, Len, Signed, 256);
}

void tEcrPrgSam5200::BcdNumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool, std::int64_t Value)
{
    wire::BinToBuf(Buf, Pos, Len, true, false, Value);
}

void tEcrPrgSam5200::StrFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::string &S)
{
    S = wire::HighTextFromBuf(Buf, Pos, Len);
}

void tEcrPrgSam5200::StrToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, const std::string &S)
{
    // The longer of the two lengths is checked because the loop below writes past Len. Those extra
    // bytes land on whatever follows, so a neighbouring field has to be written after this text to
    // survive.
    CheckBufRange(Pos, std::max<std::int32_t>(Len, std::int32_t(S.size())));
    wire::TextToBuf(Buf, Pos, Len, S);
    for (std::size_t i = Len; i < S.size(); ++i)
        Buf[Pos + i] = S[i] == '~' ? 0xFD : std::uint8_t(S[i]);
}

void tEcrPrgSam5200::DescrFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::string &S)
{
    // All Len bytes must lie in the buffer, even when a zero byte ends the text early; without a
    // zero byte the text is Len characters long.
    CheckBufRange(Pos, Len);
    S.clear();
    for (int i = 0; i < Len && Buf[Pos + i] != 0; ++i)
        S += char(Buf[Pos + i]);
}

void tEcrPrgSam5200::NumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed, std::int64_t Value)
{
    if (Len == 8) {
        if (Signed && Value < 0)
            RangeError();   // 2^64 added leaves no sixteen-digit value
        if (Value < 0 || Value >= kHalf * kHalf)
            RangeError();
        CheckBufRange(Pos, 8);
        // The high half goes first although each half is little-endian: 1234567890123 is stored as
        // 12345, then 67890123.
        wire::BinToBuf(Buf, Pos, 4, false, false, Value / kHalf);
        wire::BinToBuf(Buf, Pos + 4, 4, false, false, Value % kHalf);
        return;
    }
    if (Signed && Value < 0 && Len < 8)
        Value += std::int64_t(1) << (8 * Len);
    // Four bytes are written for a narrower field too: -5 with Len 2 becomes 65531 and is stored
    // as FB FF 00 00, so the field after it must be written later.
    wire::BinToBuf(Buf, Pos, 4, false, false, Value);
}

bool tEcrPrgSam5200::oneRecord()
{
    const TPrgInfo *info = PrgInfo();
    return info && info->NumberColumn && info->Places == 1;
}

void tEcrPrgSam5200::CheckNumberPlaces(db::Table &Table)
{
    if (!oneRecord()) {
        tEcrPrgSam::CheckNumberPlaces(Table);
        return;
    }
    const char *column = PrgInfo()->NumberColumn;
    if (Table.RecordCount() > 1)
        throw EPrgConvertError(PrgName(), 2, column, "the register keeps one record of this program");
    // This moves the table's cursor to the first row. An empty table or a null number passes
    // without further checks.
    Table.First();
    const db::Field &number = Table.FieldByName(column);
    if (Table.Eof() || number.IsNull())
        return;
    std::int64_t value = 0;
    try {
        value = ColumnWhole(number);
    } catch (const EFieldConvertError &e) {
        throw EPrgConvertError(PrgName(), 1, column, e.what());
    }
    if (value != 0 && value != 1)
        throw EPrgConvertError(PrgName(), 1, column, "the value is not between 1 and 1");
}

std::int16_t tEcrPrgSam5200::GetBlkAdnlBytes() { return kAdnlBytes; }
std::int16_t tEcrPrgSam5200::GetRecOffset() { return kRecOffset; }
void tEcrPrgSam5200::CreateDeflt(db::Table &) {}
double tEcrPrgSam5200::GetPrgAddress(int) { return 0; }
std::uint8_t tEcrPrgSam5200::GetPrgCode2() { return 0; }
std::uint8_t tEcrPrgSam5200::GetPrgCode3() { return 0; }
std::uint8_t tEcrPrgSam5200::GetPrgCode4() { return 0; }

void tEcrPrgSam5200::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table)
{
    // Blocks before the first one are only counted: no row is read and Len keeps the caller's
    // value.
    if (GetFirstBlk() - 1 > BlkNum) {
        ++BlkNum;
        return;
    }
    // A Len of 0 with BlkNum unchanged tells the caller that no rows were left.
    Len = 0;
    if (Table.Eof())
        return;
    std::int16_t k = 0;
    do {
        std::int16_t pos = std::int16_t(kRecOffset + k * GetPrgRecSize());
        BufFromRec(Buf, Table, pos, k);
        ++k;
        Table.Next();
    } while (!Table.Eof() && k < GetMaxRecsInBlk());
    ++BlkNum;
    // Len covers the two head bytes and the records: three 19-byte records start at 2, 21 and 40
    // and give 59.
    Len = kRecOffset + k * GetPrgRecSize();
}

void tEcrPrgSam5200::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    // A block of 62 bytes with 19-byte records leaves 57, so three rows are appended.
    const std::int32_t n = RecsInThisBlock(BlkLen - GetBlkAdnlBytes(), GetPrgRecSize(), GetMaxRecsInBlk());
    plat::MessagePacer pacer;
    for (std::int16_t k = 0; k < n; ++k) {
        pacer.Step();
        std::int16_t pos = std::int16_t(k * GetPrgRecSize() + GetRecOffset());
        Table.Append();
        try {
            BufToRec(Table, Buf, pos, k);
            Table.Post();
        } catch (const db::EDBEngineError &e) {
            // The pending row is cancelled before the loop goes on, so the next Append starts
            // clean; the row stored first under that key stays.
            Table.Cancel();
            if (e.ErrorCode() != db::err::kKeyViolation)
                throw;
            ++FDuplicates;
        } catch (...) {
            Table.Cancel();
            throw;
        }
    }
}

void tEcrPrgSam5200::PrgFlToTbl(const std::string &FileName)
{
    // Reset before the store, since the count adds up over all blocks of one file.
    FDuplicates = 0;
    tEcrPrgSam::PrgFlToTbl(FileName);
    if (FDuplicates > 0)
        ShowMessage(PrgName() + ": " + std::to_string(FDuplicates) +
                    " received records repeat a key already stored and were not stored");
}

void tEcrPrgSam5200::KeepAppendedBlock(TBlockBuf &Buf, std::vector<std::string> &Blocks)
{
    if (BlkLen > 0) {
        Blocks.emplace_back(reinterpret_cast<const char *>(Buf.data()), std::size_t(BlkLen));
        // Cleared so that no byte of the kept block shows through in the next one; the zero BlkLen
        // below keeps it from being stored twice.
        Buf.fill(0);
        ++BlkNum;
        BlkLen = 0;
    }
}

void tEcrPrgSam5200::AddTransferBlocks(TBlockBuf &Buf, db::Table &Table, std::vector<std::string> &Blocks)
{
    KeepAppendedBlock(Buf, Blocks);
    tEcrPrgSam::AddTransferBlocks(Buf, Table, Blocks);
}

double tEcrPrgSam5200::ConvertSamNumber(const std::vector<std::int64_t> &Digits)
{
    double value = 0;
    double weight = 1;
    for (std::int64_t d : Digits) {
        value += double(d) * weight;
        weight *= 256;
    }
    return value;
}

void tEcrPrgSam5200::FormatSamNumber(double Value, int Count, std::vector<std::int64_t> &Digits)
{
    // The limit lies just under 2^63, so the rounded value fits 64 bits, and a Count of 8 shifts
    // by 56 at most.
    if (Count < 0 || Count > 8 || !std::isfinite(Value) || std::fabs(Value) >= 9.2e18)
        RangeError();
    std::int64_t v = std::llrint(Value);   // the default rounding mode: halves to even
    Digits.assign(std::size_t(Count), 0);
    for (int k = Count - 1; k >= 0; --k) {
        const std::int64_t weight = std::int64_t(1) << (8 * k);
        // With Count 2, 70000 gives 273 on top and 112 below, stored as {112, 273}. Negative
        // values give digits of zero or less, which ConvertSamNumber adds back to the same sum.
        Digits[std::size_t(k)] = v / weight;
        v %= weight;
    }
}

void tEcrPrgSam5200::StringPad(const std::string &S, const std::string &PadStr, int Width, bool PadRight,
                               std::string &Result)
{
    if (int(S.size()) >= Width) {
        Result = S.substr(0, std::size_t(std::max(Width, 0)));
        return;
    }
    std::string pad;
    // PadStr is added whole once per missing character, so only a one-character PadStr gives
    // exactly Width: "42" padded left with "0" to 4 is "0042".
    for (int i = int(S.size()); i < Width; ++i)
        pad += PadStr;
    Result = PadRight ? S + pad : pad + S;
}

std::int64_t tEcrPrgSam5200::HexToInt(const std::string &S)
{
    if (S.empty() || S.size() > 16)
        throw plat::EConvertError("'$" + S + "' is not a valid integer value");
    std::int64_t v = 0;
    for (char c : S) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            throw plat::EConvertError("'$" + S + "' is not a valid integer value");
        v = v * 16 + d;
    }
    return v;
}

void tEcrPrgSam5200::GetFinDescr(int Index, std::string &S)
{
    CheckRange(Index, 1, kFinDescrCount);
    S = sam5200::kFinDescr[Index - 1];
}

void tEcrPrgSam5200::GetClerkDescr(int Index, std::string &S)
{
    CheckRange(Index, 1, kClerkDescrCount);
    S = sam5200::kClerkDescr[Index - 1];
}
