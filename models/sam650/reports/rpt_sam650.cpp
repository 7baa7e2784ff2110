/*
 * Turns the blocks of a received report into table rows, appending one for each record, as the
 * common ground of the report classes. The base checks the block, counts its records and finds
 * where they start; a class supplies BufToRec for one record and, where it differs, the record
 * size and the records a block holds. Block 1 has to come first, because it sets RecsPerBlk, and
 * the counting and numbering of later blocks rest on that member. PrgRow and PrgText let a class
 * look up names in the owning model's programs.
 */
#include "models/sam650/reports/rpt_sam650.h"

#include "framework/ecr_fnct.h"
#include "framework/wire_codecs.h"
#include "platform/core/datetime.h"
#include "platform/core/waits.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

IMPLEMENT_ABSTRACT_OBJ_CLASS(tEcrRptSam650, tEcrRptSam)

std::string tEcrRptSam650::FamilyPrg(const std::string &Kind) const
{
    return "tEcrPrgSam650" + Kind;
}

namespace sam650 {

namespace {

// Head bytes of the first block.
constexpr int kMachineDigits = 2;
constexpr int kDigitCount = 8;
constexpr int kModeArea = 11;
constexpr int kRecsPerBlk = 19;

} // namespace

std::int32_t MachineNumberFromHead(const TBlockBuf &Buf)
{
    std::int32_t number = 0;
    // The bytes are digit values, not characters: an ASCII "1" is 49 and is refused. Eight digits
    // reach 99999999 at most, which fits the 32-bit result.
    for (int i = 0; i < kDigitCount; ++i) {
        const std::uint8_t digit = Buf[kMachineDigits + i];
        if (digit > 9)
            throw ERecMismatch("Machine number digit out of range, got: " + std::to_string(digit));
        number = number * 10 + digit;
    }
    return number;
}

// Code 2 gives "Z" here and "AREA 1" from PolledAreaOf, code 3 "Z" and "AREA 2"; from code 4 up
// the pair is "U" and "UNDEF".
const char *PollTypeOf(std::uint8_t Code)
{
    return Code <= 1 ? "X" : Code <= 3 ? "Z" : "U";
}

const char *PolledAreaOf(std::uint8_t Code)
{
    return Code > 3 ? "UNDEF" : Code % 2 == 0 ? "AREA 1" : "AREA 2";
}

} // namespace sam650

std::int32_t tEcrRptSam650::RecsInThisBlock(std::int32_t Bytes, std::int32_t RecSize, std::int32_t MaxRecs)
{
    return tEcrRptSam::RecsInThisBlock(Bytes - (kHeadBytes + kTailBytes - kSamsungBlockOverhead), RecSize, MaxRecs);
}

std::int16_t tEcrRptSam650::GetPrgRecSize()
{
    const TRptInfo *info = RptInfo();
    return info && !info->Layout.empty() ? RecordSize(info->Layout) : 12;
}

std::string tEcrRptSam650::GetOptFrmClass() { return "TfmEcrRptOptSam650"; }
std::int16_t tEcrRptSam650::GetMaxRecsInBlk() { return std::int16_t(RecsPerBlk); }

std::int32_t tEcrRptSam650::RecordIndex(std::int16_t Index)
{
    return RecordsBefore(1, GetMaxRecsInBlk()) + Index;
}

void tEcrRptSam650::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    // The head is read only from a block that holds it and its tail.
    if (BlkLen < kHeadBytes + kTailBytes || BlkLen > std::int32_t(Buf.size()))
        throw ERecMismatch("Block Size Mismatch, got: " + std::to_string(BlkLen - kHeadBytes - kTailBytes) +
                           "\r  expecting: " + std::to_string(GetPrgRecSize()));
    // The head has to be read before the size and count below are asked for: a class may derive
    // its record size from RecsPerBlk.
    if (BlkNum == 1) {
        StartPoll();
        BufToAllPoll(Table, Buf);
    }
    const std::int16_t recSize = GetPrgRecSize();
    const std::int32_t records = RecsInThisBlock(BlkLen - GetBlkAdnlBytes(), recSize, GetMaxRecsInBlk());
    for (std::int32_t i = 0; i < records; ++i) {
        plat::Application::ProcessMessages();
        // Worked out afresh for each record, since BufToRec can move it. With 12-byte records and
        // no offset, record 2 starts at 21 + 2 x 12 = 45.
        std::int16_t pos = std::int16_t(kHeadBytes + i * recSize + GetRecOffset());
        Table.Append();
        BufToRec(Table, Buf, pos, std::int16_t(i));
        Table.Post();
    }
}

void tEcrRptSam650::BufToAllPoll(db::Table &, const TBlockBuf &Buf)
{
    if (BlkNum > 1)
        return;
    // Read before FillAllPoll, so that a digit out of range throws before the poll's row is begun.
    const std::int32_t machineNumber = sam650::MachineNumberFromHead(Buf);
    FillAllPoll([&](db::Table &allPolls) {
        allPolls.FieldByName("Poll Date").SetAsDateTime(plat::Now());
        RecsPerBlk = std::int32_t(wire::BinFromBuf(Buf, sam650::kRecsPerBlk, 2, false, false));
        allPolls.FieldByName("Ecr Date").SetAsDateTime(plat::Now());
        const std::uint8_t code = Buf[sam650::kModeArea];
        allPolls.FieldByName("Poll Type").SetAsString(sam650::PollTypeOf(code));
        allPolls.FieldByName("Machine Number").SetAsInteger(machineNumber);
        allPolls.FieldByName("Polled Area").SetAsString(sam650::PolledAreaOf(code));
        allPolls.FieldByName("Z Counter").SetAsInteger(0);
        allPolls.FieldByName("Misc Info 1").SetAsInteger(0);
        allPolls.FieldByName("Misc Info 2").SetAsInteger(0);
        allPolls.FieldByName("Misc Info 3").SetAsInteger(machineNumber);
        // The eight raw digit bytes, values 0 to 9 rather than printable characters.
        allPolls.FieldByName("Misc Data 1")
            .SetAsString(std::string(Buf.begin() + sam650::kMachineDigits,
                                     Buf.begin() + sam650::kMachineDigits + sam650::kDigitCount));
    });
}

std::int64_t tEcrRptSam650::LeNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Size, bool Signed)
{
    if (Size == 8)
        return Signed ? wire::SignedTwoHalfFromBuf(Buf, Pos) : wire::TwoHalfFromBuf(Buf, Pos);
    return wire::BinFromBuf(Buf, Pos, 4, false, Signed);
}

db::Table *tEcrRptSam650::PrgRow(const std::string &ClassName, const std::string &IndexName, const db::Value &Key)
{
    db::Table *table = ProgramTable(ClassName);
    if (!table)
        return nullptr;
    if (table->IndexName() != IndexName)
        table->SetIndexName(IndexName);
    // The caller gets the table itself, left on the row found, and has to read its columns before
    // another look-up moves it.
    return table->FindKey({Key}) ? table : nullptr;
}

std::string tEcrRptSam650::PrgText(const std::string &ClassName, const std::string &IndexName, const db::Value &Key,
                                   const std::string &Column)
{
    db::Table *row = PrgRow(ClassName, IndexName, Key);
    return row ? row->FieldByName(Column).AsString() : std::string();
}
