/*
 * Turns the blocks of a clerk time poll into table rows, one per clerk, and sets the columns that
 * its SQL groups and sums by. Block 1 restarts the clerk numbering and adds a row holding just the
 * poll number; the blocks after it carry the records. A record has no clerk number of its own, so
 * its place in the poll supplies it, counted across blocks in FClerksRead. That makes the order of
 * the blocks matter, with block 1 first.
 */
#include <algorithm>
#include <string>

#include "models/sam6500/reports/counted_blocks.h"
#include "models/sam6500/reports/reports.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/waits.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using namespace sam6500;

namespace {

struct TClerkLayout {
    std::int16_t RecSize;
    std::int16_t Code;       // offset of the 5-byte secret code; -1 none
    std::int16_t Slots;      // offset of the eight sign-in and sign-out pairs; -1 none
    std::int16_t Time;
    std::int16_t Pay;
};

const TClerkLayout clerkLayouts[] = {
    {61, 0, 5, 53, 56},
    {56, -1, 0, 48, 51},
    {13, 0, -1, 5, 8},
    {8, -1, -1, 0, 3},
};
// CountedRecordSize accepts just these sizes, and BufToTbl then looks up the layout without
// testing for a miss, so each size here needs its entry in clerkLayouts.
const std::int16_t clerkSizes[] = {61, 56, 13, 8};
constexpr int kSlots = 8;

// A sign-in or sign-out DDHHMM: the day, and the time of day (midnight without a day).
void storeSignField(db::Table &Table, std::int64_t Value, const std::string &Day, const std::string &Time)
{
    // The number has lost its leading zeros, so the last four digits are the time and those before
    // them the day: 150830 gives day 15 and 08:30, 50830 gives day 5. With fewer than five digits
    // there is no day, and even 830 is stored as midnight.
    const std::string text = std::to_string(Value);
    if (text.size() < 5) {
        Table.FieldByName(Day).SetAsInteger(0);
        Table.FieldByName(Time).SetAsDateTime(0);
        return;
    }
    const std::size_t dayDigits = text.size() - 4;
    Table.FieldByName(Day).SetAsInteger(std::stoi(text.substr(0, dayDigits)));
    Table.FieldByName(Time).SetAsDateTime(
        plat::EncodeTime(std::stoi(text.substr(dayDigits, 2)), std::stoi(text.substr(dayDigits + 2, 2)), 0, 0));
}

} // namespace

std::vector<TTypedRule> tEcrRptSamClerkTime::PolledRules(const std::string &Column)
{
    // These are the offsets of the 61-byte record, the longest of the layouts.
    static const TRecordField fields[] = {{0, 5, TRecordCodec::Bcd, "Secret Code"},
                                          {53, 3, TRecordCodec::Bcd, "Time", 2, TRecordScale::Truncate},
                                          {56, 5, TRecordCodec::Bcd, "Pay"}};
    return LayoutRules({fields}, Column);
}

void tEcrRptSamClerkTime::SetSQLGroupList()
{
    tEcrRptSam::SetSQLGroupList();
    SQLGroupList = {"Memory Number"};
}

void tEcrRptSamClerkTime::SetSQLFieldsList()
{
    tEcrRptSam::SetSQLFieldsList();
    SQLFieldsList = {"Memory Number", "Time", "Pay"};
}

void tEcrRptSamClerkTime::SetSQLSumFieldsList()
{
    tEcrRptSam::SetSQLSumFieldsList();
    SQLSumFieldsList = {"Time", "Pay"};
}

void tEcrRptSamClerkTime::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    if (BlkNum == 1) {
        FClerksRead = 0;
        BufToAllPoll(Table, Buf);
        AddPlaceholderRow(*this, Table);
        return;
    }
    const std::int32_t records = CountedRecords(Buf);
    const std::int16_t size = CountedRecordSize(*this, Buf, BlkLen, clerkSizes, std::max(records, 1));
    const TClerkLayout &layout = *std::find_if(std::begin(clerkLayouts), std::end(clerkLayouts),
                                               [&](const TClerkLayout &l) { return l.RecSize == size; });
    for (std::int32_t i = 0; i < records; ++i) {
        plat::Application::ProcessMessages();
        const std::int32_t base = 9 + i * size;
        StartRecordRow(*this, Table, i);
        Table.FieldByName("Memory Number").SetAsInteger(FClerksRead + i + 1);
        Table.FieldByName("Secret Code")
            .SetAsInteger(layout.Code < 0 ? 0 : BcdNumFromBuf(Buf, base + layout.Code, 5, false));
        for (int k = 1; k <= kSlots; ++k) {
            const std::string n = std::to_string(k);
            if (layout.Slots < 0) {
                Table.FieldByName("Time In " + n).SetAsDateTime(0);
                Table.FieldByName("Time Out " + n).SetAsDateTime(0);
                continue;
            }
            // A pair takes six bytes, three for the sign-in and three for the sign-out: in a
            // 61-byte record pair 2 starts at byte 5 + 6 = 11.
            const std::int32_t slot = base + layout.Slots + 6 * (k - 1);
            storeSignField(Table, BcdNumFromBuf(Buf, slot, 3, false), "Day In " + n, "Time In " + n);
            storeSignField(Table, BcdNumFromBuf(Buf, slot + 3, 3, false), "Day Out " + n, "Time Out " + n);
        }
        // Hours and minutes as H.MM.
        Table.FieldByName("Time")
            .SetAsFloat(plat::Currency::FromUnits(BcdNumFromBuf(Buf, base + layout.Time, 3, false), 2).ToDouble());
        Table.FieldByName("Pay").SetAsFloat(double(BcdNumFromBuf(Buf, base + layout.Pay, 5, false)));
        Table.Post();
    }
    // Added after the loop, because the numbering above builds on the count before this block:
    // after four clerks in block 2, block 3 starts at 5.
    FClerksRead += records;
}
