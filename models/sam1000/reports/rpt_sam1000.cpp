/*
 * Turns the blocks of a polled SAM1000 report into table rows, with the record layout itself left
 * to each report class. BufToTbl takes the blocks in order: block 1 supplies the header for the
 * AllPolls row, and RecordsToRows cuts the data blocks into records of equal size and hands each
 * to the class's BufToRec. The sizes come from the register's memory settings, so CountBytes and
 * TotalBytes must be set before a record's counts and totals are read. BlkNum, BlkLen and PollId
 * tell the methods which block and poll they are working on. The remaining helpers decode numbers
 * and look up names in the register's programs.
 */
#include "models/sam1000/reports/rpt_sam1000.h"

#include "framework/ecr_prg.h"
#include "models/sam1000/model.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

IMPLEMENT_OBJ_CLASS(tEcrRptSam1000, tEcrRptSam)

namespace {

constexpr int kBlockRecordBytes = 1300;

// An unsigned packed BCD field of Len bytes whose every nibble is a digit; -1 otherwise.
std::int64_t decimalOrNone(const TBlockBuf &Buf, int Pos, int Len)
{
    // Each byte adds two digits: 0x20 0x24 gives 20, then 20 * 100 + 24 = 2024. A decoded value is
    // never negative, so -1 cannot be mistaken for one.
    std::int64_t value = 0;
    for (int i = 0; i < Len; ++i) {
        const std::uint8_t byte = Buf[std::size_t(Pos + i)];
        if ((byte >> 4) > 9 || (byte & 0x0F) > 9)
            return -1;
        value = value * 100 + (byte >> 4) * 10 + (byte & 0x0F);
    }
    return value;
}

// The header's date and time; the month and the day outside their ranges
// read as 1, as the register may leave them. Anything else that is no date
// or time refuses the poll.
plat::TDateTime headerDate(const TBlockBuf &Buf)
{
    const std::int64_t year = decimalOrNone(Buf, 12, 2), hour = decimalOrNone(Buf, 16, 1),
                       minute = decimalOrNone(Buf, 17, 1);
    std::int64_t month = decimalOrNone(Buf, 14, 1), day = decimalOrNone(Buf, 15, 1);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0)
        throw plat::Exception("The report's header holds a date or time that is not a decimal number");
    // The digit check above comes first, so a month byte of 0x00 or 0x13 becomes 1 while 0x1A
    // refuses the poll.
    if (month < 1 || month > 12)
        month = 1;
    if (day < 1 || day > 31)
        day = 1;
    plat::TDateTime date = 0, time = 0;
    // The range test lets a day up to 31 through for any month, so a date such as February 30 is
    // caught here.
    if (!plat::TryEncodeDate(int(year), int(month), int(day), date) ||
        !plat::TryEncodeTime(int(hour), int(minute), 0, 0, time))
        throw plat::Exception("The report's header holds no valid date and time: " + std::to_string(year) + "-" +
                              std::to_string(month) + "-" + std::to_string(day) + " " + std::to_string(hour) +
                              ":" + std::to_string(minute));
    return date + time;
}

} // namespace

// Leaves the new row open for the caller to fill and post. RecordsToRows appends before BufToRec
// and posts after it, so a BufToRec that makes several rows calls this between them, not after the
// last, which would add an empty row.
void NextRow(db::Table &Table)
{
    Table.Post();
    Table.Append();
}

const TSam1000RptInfo *tEcrRptSam1000::Sam1000Info()
{
    // The cast is unchecked: a class's list row must be a TSam1000RptInfo. Null stays null, and
    // the callers test for it.
    return static_cast<const TSam1000RptInfo *>(RptInfo());
}

tEcrSam1000 *tEcrRptSam1000::Model() { return dynamic_cast<tEcrSam1000 *>(Owner()); }

const TSam1000MemoryParams &tEcrRptSam1000::MemoryParams()
{
    const tEcrSam1000 *model = Model();
    if (!model)
        throw plat::Exception("The " + RptName() + " report has no SAM1000 register to size its records from");
    return model->RequireMemoryParams("the " + RptName() + " report");
}

void tEcrRptSam1000::SetWidths()
{
    const TSam1000MemoryParams &params = MemoryParams();
    // Integer division plus one byte leaves at least one nibble beyond the digits: 8 digits take 5
    // bytes, 7 take 4.
    CountBytes = params.DigitRptCtrs / 2 + 1;
    TotalBytes = params.DigitRptTotals / 2 + 1;
}

std::string tEcrRptSam1000::SizeParams() { return "\"Digit Rpt Ctrs\" and \"Digit Rpt Totals\""; }

std::int16_t tEcrRptSam1000::GetPrgRecSize()
{
    // Sizing the record also sets the widths. An override whose records hold such counts and
    // totals has to set them too, or they stay at 0 bytes.
    SetWidths();
    return std::int16_t(CountBytes + TotalBytes);
}

std::int16_t tEcrRptSam1000::GetMaxRecsInBlk()
{
    const std::int16_t size = PrgRecSize();
    // A size of 0 or less gives 0 instead of a division by zero, and a size above 1300 gives 0 by
    // the division; RecordsToRows refuses both. With 5 + 6 = 11 bytes a record, a block holds 118.
    return size > 0 ? std::int16_t(kBlockRecordBytes / size) : 0;
}

std::string tEcrRptSam1000::GetOptFrmClass()
{
    return Sam1000Info() ? Sam1000Info()->OptForm : "TfmEcrRptOptSam1000";
}

void tEcrRptSam1000::SetSQLGroupList()
{
    // Cleared outside the test so that a class without a list row ends with an empty list, not
    // with earlier contents.
    SQLGroupList.clear();
    if (Sam1000Info())
        SQLGroupList.assign(Sam1000Info()->GroupList.begin(), Sam1000Info()->GroupList.end());
}

void tEcrRptSam1000::SetSQLFieldsList()
{
    SQLFieldsList.clear();
    if (Sam1000Info())
        SQLFieldsList.assign(Sam1000Info()->FieldsList.begin(), Sam1000Info()->FieldsList.end());
}

void tEcrRptSam1000::SetSQLSumFieldsList()
{
    SQLSumFieldsList.clear();
    if (Sam1000Info())
        SQLSumFieldsList.assign(Sam1000Info()->SumList.begin(), Sam1000Info()->SumList.end());
}

void tEcrRptSam1000::BufToAllPoll(db::Table &, const TBlockBuf &Buf)
{
    if (BlkNum > 1)
        return;
    if (BlkLen < kHeaderBytes)
        throw ERecMismatch("Report header too short, got: " + std::to_string(BlkLen) + "\r" +
                           "  expecting: " + std::to_string(kHeaderBytes));
    const plat::TDateTime ecrDate = headerDate(Buf);
    FillAllPoll([&](db::Table &allPolls) {
        static const char *const areas[] = {"AREA 1", "AREA 2", "AREA 3", "AREA 4", "AREA 5"};
        allPolls.FieldByName("Poll Date").SetAsDateTime(plat::Now());
        allPolls.FieldByName("Ecr Date").SetAsDateTime(ecrDate);
        allPolls.FieldByName("Poll Type").SetAsString(std::string(1, char(Buf[10])));
        // The area byte counts from 0: 0 is "AREA 1", 4 is "AREA 5", and anything above is
        // "UNDEF".
        allPolls.FieldByName("Polled Area").SetAsString(Buf[9] <= 4 ? areas[Buf[9]] : "UNDEF");
        allPolls.FieldByName("Z Counter").SetAsInteger(BcdNumFromBuf(Buf, 18, 2, false));
        allPolls.FieldByName("Misc Info 1").SetAsInteger(BcdNumFromBuf(Buf, 20, 4, false));
        allPolls.FieldByName("Misc Info 2").SetAsInteger(Buf[24]);
        allPolls.FieldByName("Misc Info 3").SetAsInteger(BcdNumFromBuf(Buf, 25, 1, false));
        allPolls.FieldByName("Misc Data 1").SetAsString(std::string(Buf.begin() + 26, Buf.begin() + 58));
        // These two come from the poll's options, not from the header.
        allPolls.FieldByName("Misc Data 2").SetAsString(std::to_string(GetIntOpt(3)));
        allPolls.FieldByName("Misc Data 3").SetAsString(std::to_string(GetIntOpt(4)));
    });
    // Runs while block 1 is handled, so flags that change the record layout are known before block
    // 2 is read.
    HeaderFlags(Buf[11]);
}

void tEcrRptSam1000::AllPollWithoutHeader(const char *Area, bool Range)
{
    FillAllPoll([&](db::Table &allPolls) {
        const plat::TDateTime now = plat::Now();
        allPolls.FieldByName("Poll Date").SetAsDateTime(now);
        allPolls.FieldByName("Ecr Date").SetAsDateTime(now);
        allPolls.FieldByName("Z Counter").SetAsInteger(0);
        allPolls.FieldByName("Polled Area").SetAsString(Area);
        allPolls.FieldByName("Poll Type").SetAsString(GetIntOpt(5) != 0 ? "Z" : "X");
        if (Range) {
            allPolls.FieldByName("Misc Data 2").SetAsString(std::to_string(GetIntOpt(3)));
            allPolls.FieldByName("Misc Data 3").SetAsString(std::to_string(GetIntOpt(4)));
        }
    });
}

void tEcrRptSam1000::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    const TSam1000RptInfo *info = Sam1000Info();
    const bool pollRow = info && info->PollRow;
    if (BlkNum == 1) {
        BufToAllPoll(Table, Buf);
        if (pollRow) {
            // This row must still be the table's current one when block 2 arrives, since its first
            // record edits it in place.
            Table.Append();
            Table.FieldByName("Poll Id").SetAsInteger(PollId);
            Table.Post();
        }
        // A class without a list row is taken to have a header, so its block 1 yields no records.
        if (!info || !info->NoHeader)
            return;
    }
    RecordsToRows(Table, Buf, pollRow && BlkNum == 2);
}

void tEcrRptSam1000::RecordsToRows(db::Table &Table, const TBlockBuf &Buf, bool EditFirst)
{
    const std::int16_t size = PrgRecSize();
    const std::int16_t most = GetMaxRecsInBlk();
    if (size <= 0 || most <= 0)
        throw plat::Exception("The " + RptName() + " report cannot be read: the register's " + SizeParams() +
                              " give records of " + std::to_string(size) + " bytes, which no report block holds");
    const std::int32_t records = RecsInThisBlock(BlkLen, size, most);
    std::int32_t used = 0;
    for (std::int32_t i = 0; i < records; ++i) {
        // Each start is computed from the index, so a record that reads too few or too many bytes
        // does not shift the next. With 11-byte records the starts are 9, 20 and 31.
        const std::int16_t start = std::int16_t(9 + i * size);
        std::int16_t pos = start;
        if (EditFirst && i == 0)
            Table.Edit();
        else
            Table.Append();
        BufToRec(Table, Buf, pos, std::int16_t(i));
        Table.Post();
        used += pos - start;
    }
    // BufToRec has to advance Pos over its whole record, skipped fields included, or the poll
    // fails here. The totals are compared after the loop, when the block's rows are already
    // posted.
    if (used != std::int32_t(size) * records)
        throw ERecMismatch("Record Size Mismatch, got: " + std::to_string(used) + "\r" +
                           "  expecting: " + std::to_string(std::int32_t(size) * records));
}

std::vector<TTypedRule> tEcrRptSam1000::PolledRules(const std::string &Column)
{
    return Sam1000Info() ? LayoutRules({Sam1000Info()->Read}, Column) : std::vector<TTypedRule>();
}

std::int64_t tEcrRptSam1000::NumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::int32_t Len)
{
    CheckBufRange(Pos, Len);
    std::int64_t value = 0;
    // Bytes 0x01 0x2C give 1 * 256 + 44 = 300. Seven bytes always fit the signed result; eight fit
    // only while the top bit is clear.
    for (int i = 0; i < Len; ++i)
        value = value * 256 + Buf[std::size_t(Pos + i)];
    return value;
}

std::int64_t tEcrRptSam1000::Signed(const TBlockBuf &Buf, std::int32_t Pos, std::int32_t Len)
{
    return BcdNumFromBuf(Buf, Pos, std::uint8_t(Len), true);
}

double tEcrRptSam1000::Hundredths(std::int64_t Units) { return plat::Currency::FromUnits(Units, 2).ToDouble(); }

std::int64_t tEcrRptSam1000::WholeOfHundredths(std::int64_t Units)
{
    // 250 gives 2, 350 gives 4 and 251 gives 3.
    return plat::Currency::FromUnits(Units, 2).ToUnits(0, plat::Currency::Rounding::HalfEven);
}

std::int32_t tEcrRptSam1000::NumberInPoll(std::int16_t Index)
{
    // Counting starts at block 2, the first data block after a header. With 118 records a block,
    // Index 0 of block 3 is number 119.
    return RecordsBefore(2, GetMaxRecsInBlk()) + Index + 1;
}

void tEcrRptSam1000::TotalizerToRow(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int32_t Number,
                                    int Type)
{
    // The financial totalizers whose count the register keeps in hundredths.
    constexpr int kLastHundredthsCount = 41;
    // Signed does not move Pos, so the total is read at Pos + CountBytes and Pos advances once at
    // the end. The row is left for the caller to post.
    const std::int64_t count = Signed(Buf, Pos, CountBytes);
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    Table.FieldByName("Totalizer Number").SetAsInteger(Number);
    Table.FieldByName("Descriptor").SetAsString(LookupText("tEcrPrgSam1000FinancialRptMsg", Number, "Message"));
    Table.FieldByName("Count").SetAsFloat(Number <= kLastHundredthsCount ? Hundredths(count) : double(count));
    Table.FieldByName("Total").SetAsFloat(Hundredths(Signed(Buf, Pos + CountBytes, TotalBytes)));
    // An unknown type is stored as null, not as -1.
    if (Type < 0)
        Table.FieldByName("Totalizer Type").Clear();
    else
        Table.FieldByName("Totalizer Type").SetAsInteger(Type);
    Pos = std::int16_t(Pos + CountBytes + TotalBytes);
}

std::int64_t tEcrRptSam1000::PluFromBuf(const TBlockBuf &Buf, std::int16_t &Pos, bool DescInRecord,
                                        std::string &Descriptor)
{
    const std::int64_t code = BcdNumFromBuf(Buf, Pos, kPluCodeBytes, false);
    Pos = std::int16_t(Pos + kPluCodeBytes);
    if (DescInRecord) {
        StrFromBuf(Buf, Pos, kPluDescBytes, Descriptor);
        Pos = std::int16_t(Pos + kPluDescBytes);
    } else {
        // The key is the PLU code, not the program's primary key, hence the named index.
        Descriptor = LookupText("tEcrPrgSam1000Plu", code, "Descriptor", true, "Undefined", "PLU Code");
    }
    // Catches an empty descriptor from the record; the lookup has already replaced its own.
    if (Descriptor.empty())
        Descriptor = "Undefined";
    return code;
}

db::Table *tEcrRptSam1000::LookupRow(const std::string &Prg, std::int64_t Key, const std::string &Index)
{
    db::Table *table = ProgramTable(Prg);
    if (!table)
        return nullptr;
    // The table keeps the index chosen last, so a lookup on the primary index has to switch back
    // as well.
    if (table->IndexName() != Index)
        table->SetIndexName(Index);
    // The result is the program's table itself, placed on the row, so read its columns before
    // another lookup in the same program moves it.
    return table->FindKey({static_cast<long long>(Key)}) ? table : nullptr;
}

std::string tEcrRptSam1000::LookupText(const std::string &Prg, std::int64_t Key, const std::string &Column,
                                       bool EmptyIsMissing, const std::string &Missing, const std::string &Index)
{
    db::Table *row = LookupRow(Prg, Key, Index);
    if (!row)
        return Missing;
    std::string text = row->FieldByName(Column).AsString();
    // With EmptyIsMissing false an empty text comes back as it is, and Missing then means that no
    // row was found.
    return text.empty() && EmptyIsMissing ? Missing : text;
}
