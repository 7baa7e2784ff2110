// The reports of one row a record (or a few): daily, group, time period,
// totals, inventory, product mix, journal and check track.
#include <algorithm>

#include "models/sam1000/model.h"
#include "models/sam1000/reports/reports.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// Names of the program tables that the lookups below use to turn a group or period number into its
// texts.
constexpr const char *kGroups = "tEcrPrgSam1000Group";
constexpr const char *kTimePeriods = "tEcrPrgSam1000TimePeriod";

// "Start" and "End" of a time period program row joined by Separator; "" without the row.
std::string periodText(db::Table *Row, const char *Separator)
{
    // Both callers turn the empty result into "Undefined". A row that is found never gives an
    // empty text, because it holds at least the separator.
    if (!Row)
        return "";
    return plat::TimeToStr(Row->FieldByName("Start").AsDateTime()) + Separator +
           plat::TimeToStr(Row->FieldByName("End").AsDateTime());
}

} // namespace

// ---------------------------------------------------------------------------
// Daily

void tEcrRptSam1000Daily::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    // A record is one pair, a count followed by a total, and it fills one row. The day number
    // comes from the record's place in the poll, not from the record's bytes.
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    Table.FieldByName("Day Number").SetAsInteger(NumberInPoll(Index));
    Table.FieldByName("Count").SetAsInteger(Signed(Buf, Pos, CountBytes));
    // The total starts where the count ends and is kept in hundredths, so a stored 1250 becomes
    // 12.50; the count is taken as it stands.
    Table.FieldByName("Total").SetAsFloat(Hundredths(Signed(Buf, Pos + CountBytes, TotalBytes)));
    // Pos is the caller's own reading position, passed by reference. It has to move by exactly one
    // record, or the next record would be read from the wrong byte.
    Pos = std::int16_t(Pos + CountBytes + TotalBytes);
}

// ---------------------------------------------------------------------------
// Group

void tEcrRptSam1000Grp::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    // The register sends no group number; it follows from the record's place in the poll and is
    // also the key into the group program.
    const std::int32_t g = NumberInPoll(Index);
    std::string name = "Undefined";
    // These defaults hold when the group has no program row: the name is "Undefined" and the group
    // counts as added to the total.
    bool addTotal = true;
    if (db::Table *row = LookupRow(kGroups, g)) {
        name = row->FieldByName("Descriptor").AsString();
        addTotal = row->FieldByName("Add Total").AsBoolean();
        // A programmed group with a blank descriptor gets the same text as a missing one but keeps
        // its own Add Total flag.
        if (name.empty())
            name = "Undefined";
    }
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    Table.FieldByName("Group Number").SetAsInteger(g);
    Table.FieldByName("Add Total").SetAsBoolean(addTotal);
    Table.FieldByName("Descriptor").SetAsString(name);
    // Unlike the daily count, this one is in hundredths and keeps its fraction: a stored 250
    // becomes 2.50.
    Table.FieldByName("Count").SetAsFloat(Hundredths(Signed(Buf, Pos, CountBytes)));
    Table.FieldByName("Total").SetAsFloat(Hundredths(Signed(Buf, Pos + CountBytes, TotalBytes)));
    Pos = std::int16_t(Pos + CountBytes + TotalBytes);
}

// ---------------------------------------------------------------------------
// Group by time period

namespace {
// Group slots in one period's record; the record size and the reading loop both depend on it and
// must agree.
constexpr int kPeriodGroupSlots = 100;
}

// One record is a whole time period: 100 pairs of count and total, one pair for each group.
std::int16_t tEcrRptSam1000TpGrp::GetPrgRecSize()
{
    return std::int16_t(kPeriodGroupSlots * tEcrRptSam1000::GetPrgRecSize());
}

// With a single record to a block, the block number alone tells which period is being read, and
// BufToRec relies on that.
std::int16_t tEcrRptSam1000TpGrp::GetMaxRecsInBlk() { return 1; }

// Spreads one record over 100 rows, one a group. The unnamed index parameter is not needed,
// because the period comes from the block number and the group from the position of its pair.
void tEcrRptSam1000TpGrp::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t)
{
    // Blocks count from 1 and periods here from 0, so block 1 holds period 0 and block 5 holds
    // period 4.
    const std::int32_t p = BlkNum - 1;
    // Looked up once before the loop, since all 100 rows share the period's text.
    std::string period = periodText(LookupRow(kTimePeriods, p), " - ");
    if (period.empty())
        period = "Undefined";
    for (int g = 1; g <= kPeriodGroupSlots; ++g) {
        // Every field is set again for each group, because each pass after the first fills a new
        // row.
        Table.FieldByName("Poll Id").SetAsInteger(PollId);
        Table.FieldByName("Time Period").SetAsInteger(p);
        Table.FieldByName("Group Number").SetAsInteger(g);
        // The lookup's result is stored as it comes; the "Undefined" text is applied here only to
        // the period.
        Table.FieldByName("GroupDesc").SetAsString(LookupText(kGroups, g, "Descriptor"));
        Table.FieldByName("TimeDesc").SetAsString(period);
        // The count is stored in hundredths but the column is an integer, so a stored 300 gives 3.
        // The group report keeps the fraction of the same kind of count.
        Table.FieldByName("Count").SetAsInteger(WholeOfHundredths(Signed(Buf, Pos, CountBytes)));
        Table.FieldByName("Total").SetAsFloat(Hundredths(Signed(Buf, Pos + CountBytes, TotalBytes)));
        Pos = std::int16_t(Pos + CountBytes + TotalBytes);
        // NextRow runs between rows only, 99 times for 100 groups. The last row is left current
        // for the caller, as in the reports that fill a single row.
        if (g < kPeriodGroupSlots)
            NextRow(Table);
    }
}

// ---------------------------------------------------------------------------
// Grand total and station total

namespace {
// Grand totals have a fixed width of their own and do not follow CountBytes or TotalBytes.
constexpr int kGrandTotalBytes = 10;
}

// Three totals of 10 bytes make a record of 30 bytes.
std::int16_t tEcrRptSam1000Gt::GetPrgRecSize() { return 3 * kGrandTotalBytes; }
std::int16_t tEcrRptSam1000Gt::GetMaxRecsInBlk() { return 1; }

// The record has no counts, only three totals one after the other, which become three columns of
// one row.
void tEcrRptSam1000Gt::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t)
{
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    // The order of the names is the order of the bytes: Gross at 0, Net at 10, Negative at 20.
    // Reordering the list would put the values in the wrong columns.
    for (const char *column : {"Gross", "Net", "Negative"}) {
        Table.FieldByName(column).SetAsFloat(Hundredths(Signed(Buf, Pos, kGrandTotalBytes)));
        Pos = std::int16_t(Pos + kGrandTotalBytes);
    }
}

// Three pairs of count and total, sized from the base's single pair so that the size follows the
// digit settings.
std::int16_t tEcrRptSam1000Station::GetPrgRecSize() { return std::int16_t(3 * tEcrRptSam1000::GetPrgRecSize()); }

void tEcrRptSam1000Station::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t)
{
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    // Net comes before Gross here, the reverse of the grand total record. Each name gives two
    // columns, such as "Net Count" and "Net Total", and uses up one pair.
    for (const char *line : {"Net", "Gross", "Coupon"}) {
        Table.FieldByName(std::string(line) + " Count").SetAsInteger(Signed(Buf, Pos, CountBytes));
        Table.FieldByName(std::string(line) + " Total").SetAsFloat(Hundredths(Signed(Buf, Pos + CountBytes, TotalBytes)));
        Pos = std::int16_t(Pos + CountBytes + TotalBytes);
    }
}

// ---------------------------------------------------------------------------
// Inventory and not-found PLUs

namespace {
// Inventory counts are 4 bytes wide whatever the digit settings are.
constexpr int kInventoryCountBytes = 4;
}

// Seven counts of 4 bytes make 28 bytes, so the 7 must match the number of columns listed in
// BufToRec.
std::int16_t tEcrRptSam1000Invt::GetPrgRecSize() { return 7 * kInventoryCountBytes; }

void tEcrRptSam1000Invt::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    Table.FieldByName("Ingredient Number").SetAsInteger(NumberInPoll(Index));
    // The columns stand in the record's byte order, from Begin Count at byte 0 to Shelf Count at
    // byte 24.
    for (const char *column : {"Begin Count", "Receipts Count", "Transfer In Count", "Transfer Out Count",
                               "Raw Waste Count", "Theoretical Usage", "Shelf Count"}) {
        // Counts are kept with their two decimals, so a stored 1250 is 12.50 units.
        Table.FieldByName(column).SetAsFloat(Hundredths(Signed(Buf, Pos, kInventoryCountBytes)));
        Pos = std::int16_t(Pos + kInventoryCountBytes);
    }
}

// The record is the bare PLU code, without a count or total.
std::int16_t tEcrRptSam1000NotFoundPLU::GetPrgRecSize() { return kPluCodeBytes; }

void tEcrRptSam1000NotFoundPLU::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos,
                                         std::int16_t Index)
{
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    Table.FieldByName("Rec Number").SetAsInteger(NumberInPoll(Index));
    // The code has 14 digits, too many for a 32-bit integer, but a double holds each whole number
    // of that length exactly.
    Table.FieldByName("PLU Number").SetAsFloat(double(BcdNumFromBuf(Buf, Pos, kPluCodeBytes, false)));
    Pos = std::int16_t(Pos + kPluCodeBytes);
}

// ---------------------------------------------------------------------------
// Product mix group and product projection

std::string tEcrRptSam1000PrdMixGrp::SizeParams()
{
    // Names the settings that GetPrgRecSize depends on: the number of periods and the widths of
    // counts and totals.
    return "\"PMix Time Periods\", \"Digit Rpt Ctrs\" and \"Digit Rpt Totals\"";
}

// A record holds one product mix group with a pair for each configured time period, so 4 periods
// make 4 pairs.
std::int16_t tEcrRptSam1000PrdMixGrp::GetPrgRecSize()
{
    const int pair = tEcrRptSam1000::GetPrgRecSize();
    return std::int16_t(MemoryParams().PMixTimePeriods * pair);
}

// Gives one row for each time period of the group. The bound is the same setting that
// GetPrgRecSize uses, so Pos ends at the end of the record; with 0 periods no row is filled and
// Pos stays.
void tEcrRptSam1000PrdMixGrp::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    const std::int32_t periods = MemoryParams().PMixTimePeriods;
    const std::int32_t group = NumberInPoll(Index);
    for (int k = 1; k <= periods; ++k) {
        Table.FieldByName("Poll Id").SetAsInteger(PollId);
        Table.FieldByName("Prod Mix Number").SetAsInteger(group);
        Table.FieldByName("Time Period").SetAsInteger(k);
        Table.FieldByName("Count").SetAsInteger(WholeOfHundredths(Signed(Buf, Pos, CountBytes)));
        Table.FieldByName("Total").SetAsFloat(Hundredths(Signed(Buf, Pos + CountBytes, TotalBytes)));
        Pos = std::int16_t(Pos + CountBytes + TotalBytes);
        // Moves on only between periods, so the last row stays current for the caller.
        if (k < periods)
            NextRow(Table);
    }
}

std::string tEcrRptSam1000PrdPrj::SizeParams() { return "\"PMix Time Periods\" and \"Digit Rpt Ctrs\""; }

// Both counters restart with the header whatever its flags say, so it has to be handled before the
// first record is read.
void tEcrRptSam1000PrdPrj::HeaderFlags(std::uint8_t)
{
    CurProdMix = 1;
    CurDay = 1;
}

std::int16_t tEcrRptSam1000PrdPrj::GetPrgRecSize()
{
    // The returned pair size is dropped, since a projection record has counts and no totals. The
    // call stands before CountBytes is read on the next line.
    tEcrRptSam1000::GetPrgRecSize();
    return std::int16_t(MemoryParams().PMixTimePeriods * CountBytes);
}

// The record carries neither day nor group, so both come from CurDay and CurProdMix, which run on
// from one record to the next. Records must therefore be read once each and in order.
void tEcrRptSam1000PrdPrj::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t)
{
    const std::int32_t periods = MemoryParams().PMixTimePeriods;
    for (int k = 1; k <= periods; ++k) {
        Table.FieldByName("Poll Id").SetAsInteger(PollId);
        Table.FieldByName("Day Number").SetAsInteger(CurDay);
        Table.FieldByName("Prod Mix Number").SetAsInteger(CurProdMix);
        Table.FieldByName("Time Period").SetAsInteger(k);
        Table.FieldByName("Count").SetAsInteger(WholeOfHundredths(Signed(Buf, Pos, CountBytes)));
        Pos = std::int16_t(Pos + CountBytes);
        if (k < periods)
            NextRow(Table);
    }
    // Groups run fastest: with 3 groups, records 1 to 3 are day 1 and record 4 is day 2, group 1.
    // The lower bound of 1 makes each record a day of its own when no groups are configured.
    if (++CurProdMix > std::max<std::int32_t>(1, MemoryParams().PMixGroups)) {
        CurProdMix = 1;
        ++CurDay;
    }
}

// ---------------------------------------------------------------------------
// Sales and labor

void tEcrRptSam1000SlsLbr::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    // The first block starts the handling of the whole poll; later blocks add nothing here.
    if (BlkNum == 1)
        BufToAllPoll(Table, Buf);
}

// ---------------------------------------------------------------------------
// Time periods

std::string tEcrRptSam1000TimePeriod::GetTableName() { return "tEcrRptSam1000TimePer"; }

// Serves the whole-day report and, by inheritance, the eat in, take out, drive thru and track
// variants.
void tEcrRptSam1000TimePeriod::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos,
                                        std::int16_t Index)
{
    const std::int32_t period = NumberInPoll(Index);
    // The separator has no blanks here, unlike in the group by time period report.
    std::string text = periodText(LookupRow(kTimePeriods, period), "-");
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    Table.FieldByName("Time Period").SetAsInteger(period);
    Table.FieldByName("Descriptor").SetAsString(text.empty() ? "Undefined" : text);
    Table.FieldByName("Count").SetAsInteger(Signed(Buf, Pos, CountBytes));
    // The money column is called "Amount" in this table, not "Total", and the read layout
    // countAmount uses the same name.
    Table.FieldByName("Amount").SetAsFloat(Hundredths(Signed(Buf, Pos + CountBytes, TotalBytes)));
    Pos = std::int16_t(Pos + CountBytes + TotalBytes);
}

// ---------------------------------------------------------------------------
// Electronic journal

namespace {
// Journal lines in a block, used both as the block's record limit and for numbering the lines
// across blocks.
constexpr int kJournalLines = 30;
constexpr int kJournalText = 41;
} // namespace

// 41 bytes of text and a 2-byte flag take 43 of the 44 bytes; the last byte is not read but must
// be stepped over.
std::int16_t tEcrRptSam1000EJ::GetPrgRecSize() { return 44; }
std::int16_t tEcrRptSam1000EJ::GetMaxRecsInBlk() { return kJournalLines; }

// The block passed in is not used; the poll is handled by area name, without a header, as the
// NoHeader mark in this report's row says.
void tEcrRptSam1000EJ::BufToAllPoll(db::Table &, const TBlockBuf &) { AllPollWithoutHeader("AREA 2", true); }

void tEcrRptSam1000EJ::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    std::string text;
    StrFromBuf(Buf, Pos, kJournalText, text);
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    // Numbers the lines through the whole poll: lines of earlier blocks, plus the place in this
    // block, plus 1. With nothing before it, index 0 gets ID 1.
    Table.FieldByName("EJ ID").SetAsFloat(double(RecordsBefore(1, kJournalLines) + Index + 1));
    Table.FieldByName("Description").SetAsString(text);
    Table.FieldByName("EJ Kind Flag").SetAsInteger(Signed(Buf, Pos + kJournalText, 2));
    Pos = std::int16_t(Pos + GetPrgRecSize());
}

// ---------------------------------------------------------------------------
// Check track

namespace {

// Must equal the number of names built below, because the reading loop indexes the names without a
// check.
constexpr int kAmounts = 98;

// The 98 amounts' columns in the record's order.
const std::vector<std::string> &amountColumns()
{
    // Built on the first call and then shared, as the list is needed for each check and for each
    // rule lookup.
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> c;
        // Seven kinds with 6 taxables, 5 GST amounts and a gross make 84 names. BasTaxable1 is
        // number 0, BasGross 11 and TrayTaxable1 12.
        for (const char *prefix : {"Bas", "Tray", "Stamp", "Hash", "Perc", "Can", "PTray"}) {
            for (int k = 1; k <= 6; ++k)
                c.push_back(std::string(prefix) + "Taxable" + std::to_string(k));
            for (int k = 1; k <= 5; ++k)
                c.push_back(std::string(prefix) + "GSTable" + std::to_string(k));
            c.push_back(std::string(prefix) + "Gross");
        }
        // Two taxes with 6 rates and a total add 14 names, which brings the list to 98. BasTax1 is
        // number 84 and VatTaxTotal 97.
        for (const char *prefix : {"BasTax", "VatTax"}) {
            for (int k = 1; k <= 6; ++k)
                c.push_back(prefix + std::to_string(k));
            c.push_back(std::string(prefix) + "Total");
        }
        return c;
    }();
    return columns;
}

} // namespace

std::vector<TTypedRule> tEcrRptSam1000CheckTrack::PolledRules(const std::string &Column)
{
    // One field stands for all 98 amounts, since they differ only in place: 4 bytes, high byte
    // first, two decimals. Its offset 0 is within the amount, not within the check.
    static const TRecordField amount[] = {{0, 4, TRecordCodec::BinBE, "Amount", 2, TRecordScale::Truncate}};
    if (std::find(amountColumns().begin(), amountColumns().end(), Column) != amountColumns().end())
        return LayoutRules({amount}, "Amount");
    // Columns outside the list, such as the check's own "Total", are answered from the read layout
    // in the report's row.
    return tEcrRptSam1000::PolledRules(Column);
}

std::int16_t tEcrRptSam1000CheckTrack::GetPrgRecSize()
{
    // The cast gives null unless the owner is a tEcrSam1000V345 or derived from it, so any other
    // owner has the longer record. The fields read below end at byte 442, within both sizes.
    return dynamic_cast<const tEcrSam1000V345 *>(Owner()) ? 692 : 808;
}

// A check fills a block by itself, and its block number is stored in the row.
std::int16_t tEcrRptSam1000CheckTrack::GetMaxRecsInBlk() { return 1; }

void tEcrRptSam1000CheckTrack::BufToAllPoll(db::Table &, const TBlockBuf &) { AllPollWithoutHeader("AREA 1", false); }

void tEcrRptSam1000CheckTrack::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t)
{
    // The start of the check stays fixed while all fields are read at offsets from it; Pos moves
    // once, at the end.
    const std::int32_t at = Pos;
    // Two readings of the same kind of bytes: bcd takes each half byte as a decimal digit, num
    // takes the bytes as a binary number. The wrong one gives a plausible but false value.
    const auto bcd = [&](int Offset, int Len) { return BcdNumFromBuf(Buf, at + Offset, std::uint8_t(Len), false); };
    const auto num = [&](int Offset, int Len) { return NumFromBuf(Buf, at + Offset, Len); };
    const auto set = [&](const char *Column, std::int64_t Value) { Table.FieldByName(Column).SetAsInteger(Value); };
    const auto setNumber = [&](const char *Column, double Value) { Table.FieldByName(Column).SetAsFloat(Value); };
    set("Poll ID", PollId);
    set("AddtnlCode", bcd(0, 1));
    // The employee number is stored as the register's binary value; the
    // employee program knows the same bytes as a decimal number.
    Table.FieldByName("EmployeeName").SetAsString(LookupText("tEcrPrgSam1000Employee", bcd(10, 2), "Descriptor"));
    // Five BCD bytes are up to 10 digits, more than 32 bits can hold, but exact in a double.
    setNumber("CheckNum", double(bcd(1, 5)));
    setNumber("TableNum", double(bcd(6, 2)));
    setNumber("GuestNum", double(num(8, 2)));
    // With both bytes at hex 12, this stores the binary value 4626, while the name lookup above
    // uses the decimal reading 1212.
    setNumber("EmplNum", double(num(10, 2)));
    setNumber("SeatNum", double(num(12, 1)));
    set("SItemizerIndex", num(14, 2));
    set("HoldItem", num(16, 2));
    set("Second", num(18, 1));
    set("Minute", num(19, 1));
    set("Hour", num(20, 1));
    set("Day", num(21, 1));
    set("Month", num(22, 1));
    set("Year", num(24, 2));
    set("Week", num(26, 1));
    // Binary like the date before it, but in hundredths. Bytes 13, 23 and 27 belong to no field
    // and are passed over by the fixed offsets.
    setNumber("Total", Hundredths(num(28, 4)));
    set("KPOrderNum", bcd(32, 4));
    set("PItemizerIndex", bcd(36, 2));
    set("SlipSkipLine", bcd(38, 2));
    set("PrintChkCount", bcd(40, 2));
    set("RepeatIndex", bcd(42, 2));
    set("PrevPaidTotal", bcd(44, 4));
    // Four flags share byte 48, in bits 7 down to 4; its other bits are not read.
    Table.FieldByName("Training").SetAsBoolean(BitFromBuf(Buf, at + 48, 7));
    Table.FieldByName("AddCheck").SetAsBoolean(BitFromBuf(Buf, at + 48, 6));
    Table.FieldByName("AddCheckStatus").SetAsBoolean(BitFromBuf(Buf, at + 48, 5));
    Table.FieldByName("PaidCheck").SetAsBoolean(BitFromBuf(Buf, at + 48, 4));
    set("Using", bcd(49, 1));
    // Amount k lies at 50 + 4 * k, so the first is at byte 50 and the last, k = 97, at byte 438.
    for (int k = 0; k < kAmounts; ++k)
        setNumber(amountColumns()[std::size_t(k)].c_str(), Hundredths(num(50 + 4 * k, 4)));
    set("Block Number", BlkNum);
    // Steps over the whole record, including the tail behind the amounts that no column takes: 250
    // bytes of 692 or 366 of 808.
    Pos = std::int16_t(at + GetPrgRecSize());
}
