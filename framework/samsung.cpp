/*
 * Holds what the Samsung registers share: the list of models, the making of the communication
 * module, and the passage of programs and reports between transfer blocks and table rows. Received
 * records start at byte 9 of a block, and the block's length decides how many are read. A report's
 * block 1 describes the poll and becomes one poll row; its later blocks become report rows, with
 * descriptors looked up in the program tables. The decoders depend on the BlkNum and BlkLen
 * members, which must be set for the block before they run.
 */
#include "framework/samsung.h"

#include <algorithm>

#include "foundation/obj_exceptions.h"
#include "foundation/obj_registry.h"
#include "framework/class_list.h"
#include "framework/errors.h"
#include "framework/record_layout.h"
#include "platform/core/currency.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

IMPLEMENT_OBJ_CLASS(tEcrSamsung, tEcr)
IMPLEMENT_OBJ_CLASS(tEcrPrgSam, tEcrPrg)
IMPLEMENT_OBJ_CLASS(tEcrRptSam, tEcrRpt)

namespace {

// One holder shared by SetSamsungCommDmFactory and CreateCommDm. Being local to the function, it
// exists on first use, even when that comes during static initialisation.
std::function<std::unique_ptr<TCommDm>()> &commDmFactory()
{
    static std::function<std::unique_ptr<TCommDm>()> factory;
    return factory;
}

// Writes the low byte first: 291 (hex 0123) goes out as 23 01. Bits above the lowest 16 are
// dropped.
void putInt16(TBlockBuf &buf, int pos, std::int32_t value)
{
    buf[pos] = std::uint8_t(value & 0xFF);
    buf[pos + 1] = std::uint8_t((value >> 8) & 0xFF);
}

// A register value in units of 1/Divisor: exact for decimal divisors.
double divided(std::int64_t value, std::int32_t divisor)
{
    // Counts the divisor's trailing zeros, up to 4, then checks that it is exactly that power of
    // ten. With divisor 100, 1999 goes through Currency as 19.99; 50 gives one zero and power 10,
    // so it falls to plain floating division.
    int decimals = 0;
    for (std::int64_t d = divisor; d > 1 && d % 10 == 0 && decimals < 4; d /= 10)
        ++decimals;
    std::int64_t power = 1;
    for (int i = 0; i < decimals; ++i)
        power *= 10;
    if (power == divisor)
        return plat::Currency::FromUnits(value, decimals).ToDouble();
    return double(value) / divisor;
}

} // namespace

void SetSamsungCommDmFactory(std::function<std::unique_ptr<TCommDm>()> Factory)
{
    commDmFactory() = std::move(Factory);
}

std::string tEcrSamsung::GetMfgName()
{
    return "Samsung";
}

int tEcrSamsung::ModelsSupported(std::vector<TClass> &List, int High)
{
    static const char *const models[] = {"tEcrSam650", "tEcrSam5100", "tEcrSam6500",
                                         "tEcrSam1000", "tEcrSam5200", "tEcrSam600"};
    CheckRange(High, 6, 255);
    List.clear();
    // A model whose class is not registered is left out instead of failing the whole list. Family
    // models follow, without repeating one already found by name.
    for (const char *name : models) {
        try {
            List.push_back(FindStreamableClass(name));
        } catch (const EClassNotRegistered &) {
        }
    }
    for (TClass model : FamilyModels())
        if (std::find(List.begin(), List.end(), model) == List.end())
            List.push_back(model);
    const int count = int(List.size());
    // The closing null is added after counting, so the result is one less than the size of List.
    List.push_back(nullptr);
    return count;
}

std::unique_ptr<TCommDm> tEcrSamsung::CreateCommDm()
{
    // Null when no factory has been set, so a caller must be ready for no module.
    return commDmFactory() ? commDmFactory()() : nullptr;
}

void tEcrSamsung::GetModel(tEcr *&Ecr)
{
    SelectModel(Ecr, 1);
}

// Programs -------------------------------------------------------------------

std::int32_t tEcrPrgSam::RecsInThisBlock(std::int32_t Bytes, std::int32_t RecSize, std::int32_t MaxRecs)
{
    // Callers pass the length of the whole block; the overhead comes off here, before the base
    // class counts records.
    return tEcrPrg::RecsInThisBlock(Bytes - kSamsungBlockOverhead, RecSize, MaxRecs);
}

void tEcrPrgSam::CreateDeflt(db::Table &Table)
{
    // Default rows are made by decoding blocks of zeros through BufToTbl, the path received data
    // takes. Ten records at four to a block give blocks of 4, 4 and 2. The minimum of 1 for
    // perBlock keeps the loop moving towards its end.
    const TBlocksAside aside(*this);
    const std::int32_t perBlock = std::max<std::int32_t>(GetMaxRecsInBlk(), 1);
    TBlockBuf buf{};
    for (std::int32_t left = GetDefltRecs(); left > 0; left -= perBlock) {
        BlkLen = std::min(left, perBlock) * PrgRecSize() + kSamsungBlockOverhead;
        // The range is checked first because fill_n does no checking of its own.
        CheckBufRange(0, BlkLen);
        std::fill_n(buf.begin(), BlkLen, 0);
        ++BlkNum;
        BufToTbl(Table, buf);
    }
}

void tEcrPrgSam::BufFromTextFlds(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table,
                                 int FieldCount, int FieldLen)
{
    // Len stays 0 when no row is left. BlkNum 0 starts at the first row; later calls go on from
    // the table's current row, so the cursor must not be moved between blocks.
    Len = 0;
    if (BlkNum == 0)
        Table.First();
    if (Table.Eof())
        return;
    const int stride = FieldCount * FieldLen;
    // The stride still counts FieldCount fields, so a table with fewer columns leaves the missing
    // fields' bytes as they were in the buffer.
    const int fields = std::min(Table.FieldCount(), FieldCount);
    const std::int16_t maxRecs = GetMaxRecsInBlk();
    int rows = 0;
    do {
        for (int j = 0; j < fields; ++j) {
            const db::Field &field = Table.Fields(j);
            // A failed conversion is raised again with the column's name, which the text
            // conversion is not given.
            try {
                StrToBuf(Buf, rows * stride + 7 + j * FieldLen, std::uint8_t(FieldLen), field.AsString());
            } catch (const std::exception &e) {
                throw EFieldConvertError(field.FieldName(), e.what());
            }
        }
        ++rows;
        Table.Next();
    } while (!Table.Eof() && rows != maxRecs);
    ++BlkNum;
    Len = rows * stride + 7;
    // BlkNum has already been raised, hence the minus 1: with 10 records to a block, block 3
    // starts at record 20.
    const std::int32_t first = std::int32_t(maxRecs) * (BlkNum - 1);
    putInt16(Buf, 0, BlkNum);
    Buf[2] = PrgCode();
    putInt16(Buf, 3, first);
    putInt16(Buf, 5, first + FieldCount - 1);
}

void tEcrPrgSam::BufToTextFlds(db::Table &Table, const TBlockBuf &Buf, int FieldCount, int FieldLen)
{
    const int stride = FieldCount * FieldLen;
    const int fields = std::min(Table.FieldCount(), FieldCount);
    const std::int32_t records = RecsInThisBlock(BlkLen, stride, GetMaxRecsInBlk());
    for (std::int32_t i = 0; i < records; ++i) {
        Table.Append();
        for (int j = 0; j < fields; ++j) {
            // With 2 fields of 10 bytes, the second field of record 1 lies at 9 + 20 + 10 = 39.
            const int pos = 9 + i * stride + j * FieldLen;
            CheckBufRange(pos, FieldLen);
            const auto begin = Buf.begin() + pos;
            // Text ends at its first zero byte; a field filled to its last byte has none and is
            // taken at full width.
            const auto end = std::find(begin, begin + FieldLen, 0);
            Table.Fields(j).SetAsString(std::string(begin, end));
        }
        Table.Post();
    }
}

// Reports --------------------------------------------------------------------

void tEcrRptSam::Create(TComponent *AOwner)
{
    tEcrRpt::Create(AOwner);
    SetIntOpt(3, 1);
    // Matches part of the owner's class name, so a class whose name merely contains this one also
    // gets 32. A report without an owner gets 16.
    const bool sam1000 = AOwner && AOwner->ClassName().find("tEcrSam1000") != std::string::npos;
    SetIntOpt(4, sam1000 ? 32 : 16);
}

std::int32_t tEcrRptSam::RecsInThisBlock(std::int32_t Bytes, std::int32_t RecSize, std::int32_t MaxRecs)
{
    return tEcrRpt::RecsInThisBlock(Bytes - kSamsungBlockOverhead, RecSize, MaxRecs);
}

std::string tEcrRptSam::GetOptFrmClass()
{
    return "TfmEcrRptOptSam";
}

std::int16_t tEcrRptSam::GetBlkAdnlBytes() { return 0; }
std::int16_t tEcrRptSam::GetRecOffset() { return 0; }
std::int16_t tEcrRptSam::GetMaxRecsInBlk() { return 1; }

std::int32_t tEcrRptSam::RecordIndex(std::int16_t Index)
{
    // Counting starts at block 2 because BufToTbl gives block 1 to the poll row.
    return RecordsBefore(2, GetMaxRecsInBlk()) + Index;
}

void tEcrRptSam::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    const TRptInfo *info = RptInfo();
    if (!info)
        return;
    // A row without a number column or descriptor is not numbered across the poll.
    const bool numbered = info->NumberColumn || info->DescriptorColumn;
    // NumberFrom shifts the zero-based index to the register's numbering: index 5 with NumberFrom
    // 1 is number 6, which is also the key for the descriptor lookup.
    const std::int32_t number = numbered ? RecordIndex(Index) + info->NumberFrom : 0;
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    if (info->NumberColumn)
        Table.FieldByName(info->NumberColumn).SetAsInteger(number);
    RecordFromBuf(info->Layout, Table, Buf, Pos, GetPrgRecSize());
    if (info->DescriptorColumn) {
        db::Table *programs = ProgramTable(info->DescriptorPrg);
        Table.FieldByName(info->DescriptorColumn)
            .SetAsString(programs && programs->FindKey({number}) ? programs->FieldByName("Descriptor").AsString()
                                                                 : "Undefined");
    }
}

db::Table *tEcrRptSam::ProgramTable(const std::string &ClassName)
{
    // The entry is a reference into the cache, so filling it here serves later records. A failed
    // lookup stays null and is tried again on the next call. The table belongs to the program,
    // which must outlive its use here.
    auto &[prg, table] = FProgramTables[ClassName];
    if (!prg || !table) {
        const tEcr *model = dynamic_cast<const tEcr *>(Owner());
        prg = model ? model->FindPrg(ClassName) : nullptr;
        table = prg ? &prg->OpenPrgTable() : nullptr;
    } else if (!table->Active()) {
        table->Open();   // closed meanwhile by the program's maintenance or transfer
    }
    return table;
}

void tEcrRptSam::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    if (BlkNum == 1) {
        BufToAllPoll(Table, Buf);
        return;
    }
    const std::int16_t recSize = PrgRecSize();
    const std::int32_t records = RecsInThisBlock(BlkLen - GetBlkAdnlBytes(), recSize, GetMaxRecsInBlk());
    std::int16_t pos = 0;
    for (std::int32_t i = 0; i < records; ++i) {
        // Worked out afresh from i, so whatever BufToRec does to pos does not carry into the next
        // record. With 20-byte records and no offset, record 2 starts at byte 49.
        pos = std::int16_t(recSize * i + 9 + GetRecOffset());
        Table.Append();
        BufToRec(Table, Buf, pos, std::int16_t(i));
        Table.Post();
    }
    const std::int32_t used = pos - GetRecOffset() - 9;
    if (records > 0 && used != std::int32_t(recSize) * records)
        throw ERecMismatch("Record Size Mismatch, got: " + std::to_string(used) + "\r" +
                           "  expecting: " + std::to_string(std::int32_t(recSize) * records));
}

void tEcrRptSam::BufToAllPoll(db::Table &, const TBlockBuf &Buf)
{
    FillAllPoll([&](db::Table &allPolls) {
        allPolls.FieldByName("Poll Date").SetAsDateTime(plat::Now());
        const auto number = [&](int pos, int len) { return BcdNumFromBuf(Buf, pos, std::uint8_t(len), false); };
        const std::int64_t year = number(12, 1), month = number(13, 1), day = number(14, 1);
        const std::int64_t hour = number(15, 1), minute = number(16, 1);
        // Two-digit years turn at 90: 89 is read as 2089 and 90 as 1990.
        const int fullYear = int(year < 90 ? 2000 + year : 1900 + year);
        // A month or day outside its range is replaced by 1, so that a register with an unset date
        // still gives a poll row.
        const int m = month == 0 || month > 12 ? 1 : int(month);
        const int d = day == 0 || day > 31 ? 1 : int(day);
        allPolls.FieldByName("Ecr Date")
            .SetAsDateTime(plat::EncodeDate(fullYear, m, d) + plat::EncodeTime(int(hour), int(minute), 0, 0));
        std::string pollType;
        StrFromBuf(Buf, 10, 1, pollType);
        allPolls.FieldByName("Poll Type").SetAsString(pollType);
        static const char *const areas[] = {"AREA 1", "AREA 2", "AREA 3"};
        // The test keeps the index inside the three names; any higher byte reads "UNDEF".
        allPolls.FieldByName("Polled Area").SetAsString(Buf[9] <= 2 ? areas[Buf[9]] : "UNDEF");
        allPolls.FieldByName("Z Counter").SetAsInteger(number(17, 2));
        allPolls.FieldByName("Misc Info 1").SetAsInteger(number(19, 3));
        allPolls.FieldByName("Misc Info 2").SetAsInteger(Buf[22]);
        allPolls.FieldByName("Misc Info 3").SetAsInteger(Buf[22]);
        // Takes the 16 bytes 23 to 38 as they are, zeros included, unlike the text fields that
        // stop at the first zero.
        allPolls.FieldByName("Misc Data 1").SetAsString(std::string(Buf.begin() + 23, Buf.begin() + 39));
    });
}

// Must be given the same Flags as CountTotalFromBuf, which looks up by name the columns defined
// here.
void tEcrRptSam::DefCountTotalFlds(db::FieldDefs &Defs, const std::string &Name, unsigned Flags)
{
    if (!(Flags & (1u | 4u)))
        Defs.Add(Name + " Count", db::ftInteger);
    if (!(Flags & (2u | 8u)))
        Defs.Add(Name + " Total", db::ftCurrency);
}

// Bits 1 and 2 drop the count or total column but still step over its bytes; bits 4 and 8 mean the
// record has no such bytes. With lengths 3 and 5, Flags 1 moves Pos by 8 and Flags 4 moves it by
// 5.
void tEcrRptSam::CountTotalFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, const std::string &Name,
                                   unsigned Flags, std::uint8_t CountLen, std::uint8_t TotalLen,
                                   std::int32_t CountDivisor, std::int32_t TotalDivisor)
{
    if (!(Flags & (1u | 4u)))
        Table.FieldByName(Name + " Count").SetAsFloat(divided(BcdNumFromBuf(Buf, Pos, CountLen, true), CountDivisor));
    if (!(Flags & 4u))
        Pos = std::int16_t(Pos + CountLen);
    if (!(Flags & (2u | 8u)))
        Table.FieldByName(Name + " Total").SetAsFloat(divided(BcdNumFromBuf(Buf, Pos, TotalLen, true), TotalDivisor));
    if (!(Flags & 8u))
        Pos = std::int16_t(Pos + TotalLen);
}

// Returns null after a failure, so the caller must test the result before using the form.
std::unique_ptr<TEcrRptForm> tEcrRptSam::CreateRptForm(const TReportFormFactory &Factory)
{
    // A form that cannot be made shows nothing, and says why.
    try {
        return Factory(*this);
    } catch (const std::exception &error) {
        ShowMessage("The report form of " + RptName() + " could not be created: " + error.what());
        return nullptr;
    }
}
