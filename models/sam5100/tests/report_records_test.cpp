/*
 * Checks how report bytes become numbers and how item numbers become names. ReportCodecs supplies
 * the number decoder that ReadRptRecord works with, while the open table test has RecordFromBuf
 * fill an appended row of a real table. Both put their records at byte 9, where a received block
 * holds them.
 */
#include <gtest/gtest.h>

#include "models/sam5100/reports/item_names.h"
#include "models/sam5100/reports/records.h"
#include "models/sam5100/reports/tables.h"
#include "platform/db/field.h"
#include "models/sam5100/sam5100_format.h"
#include "models/sam5100/tests/sam5100_fixture.h"

using namespace sam5100;
using namespace sam5100test;

namespace {

class ReportCodecs : public tEcrFnct {
public:
    std::int64_t BcdNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed) override
    {
        return Sam5100RptNumFromBuf(Buf, Pos, Len, Signed);
    }
};

TEST(ReportRecords, ReadCountsAndExactAmounts)
{
    ReportCodecs f;
    // In a 12-byte record the low part comes before the high one, which counts 10^9 cents: 5 and 2
    // give 2 × 1,000,000,000 + 5. Both parts are signed.
    const struct {
        std::string bytes;
        int recSize;
        std::int64_t count;
        std::int64_t cents;
    } cases[] = {
        {"00 00 00 64 00 00 01 2C", 8, 100, 300},
        {"FF FF FF FF FF FF FF 9C", 8, -1, -100},
        {"00 00 00 01 00 00 00 05 00 00 00 02", 12, 1, 2'000'000'005},
        {"00 00 00 01 FF FF FF FF FF FF FF FF", 12, 1, -1'000'000'001},
        {"00 00 00 00 7F FF FF FF 7F FF FF FF", 12, 0, 2147483647LL * 1'000'000'000 + 2147483647},
    };
    for (const auto &c : cases) {
        const TRptRecord r = ReadRptRecord(f, bufWith(hex(c.bytes), 9), 9, c.recSize);
        EXPECT_EQ(r.Count, c.count) << c.bytes;
        EXPECT_EQ(r.Cents, c.cents) << c.bytes;
    }
    EXPECT_DOUBLE_EQ(CentsToAmount(2'000'000'005), 20000000.05);
    EXPECT_DOUBLE_EQ(CentsToAmount(300), 3.0);
}

class OpenTableRecord : public TableTest {};

TEST_F(OpenTableRecord, ReadsTheClerkByteAndASignedAmountInHundredths)
{
    db::Table t;
    create(t, "OpenTbl", OpenTblRptTable());
    t.Append();
    // C8 is read unsigned as 200, while FF FF FF 38 is signed: -200 hundredths, or -2.00.
    RecordFromBuf(kOpenTblRecord, t, bufWith(hex("C8 FF FF FF 38"), 9), 9, 5);
    EXPECT_EQ(t.FieldByName("Clerk").AsInteger(), 200);
    EXPECT_DOUBLE_EQ(t.FieldByName("Amount").AsFloat(), -2.0);
    t.Cancel();
}

TEST(ReportNames, NameItemsAndPeriods)
{
    EXPECT_EQ(FinancialItemName(1), "+PLU TTL");
    EXPECT_EQ(FinancialItemName(62), "SERVICE");
    // A number without an item still gets a text, spelled differently in the two lists.
    EXPECT_EQ(FinancialItemName(63), "Unused");
    EXPECT_EQ(ClerkItemName(1), "NET SALE");
    EXPECT_EQ(ClerkItemName(22), "ERRCORR");
    EXPECT_EQ(ClerkItemName(41), "GUEST #");
    EXPECT_EQ(ClerkItemName(46), "UNUSED");
    EXPECT_EQ(TimePeriodName(0), "0:00-1:00");
    EXPECT_EQ(TimePeriodName(9), "9:00-10:00");
    // Hours count from 0, so 24 comes right after the last one, 23.
    EXPECT_EQ(TimePeriodName(24), "Totals");
}

} // namespace
