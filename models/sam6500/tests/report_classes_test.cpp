// The SAM6500 report classes: their constants, and polled report files made
// by an encoder of the register's blocks (written here, apart from the
// decoders) stored into detail rows and the poll's AllPolls row.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "foundation/obj_registry.h"
#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/component.h"
#include "framework/errors.h"
#include "models/sam6500/reports/reports.h"
#include "models/sam6500/tests/framing.h"
#include "models/sam6500/tests/sam6500_bytes.h"
#include "models/sam6500/tests/sam6500_fixture.h"
#include "platform/core/clock.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/bytes.h"
#include "testsupport/family/family_suite.h"

using namespace sam6500test;
using db::Value;
using testsupport::Bytes;

namespace {

// ---------------------------------------------------------------------------
// The register's side: packed BCD numbers, the header block and record blocks.

// Value as Len bytes of packed BCD, most significant digit first; Signed:
// the last byte's low nibble is the sign (C positive, D negative).
Bytes bcd(std::int64_t Value, int Len, bool Signed = true)
{
    // The sign is taken off first because the digit loop works on an unsigned number. The sign
    // comes back as the last nibble, or is lost when Signed is false.
    std::uint64_t magnitude = std::uint64_t(Value < 0 ? -Value : Value);
    std::string digits(std::size_t(2 * Len), '0');
    // Counts down from the rightmost nibble. A signed number gives that nibble to its sign, so Len
    // bytes hold 2 x Len - 1 digits: six bytes carry eleven digits, seven bytes thirteen.
    int last = 2 * Len - 1;
    if (Signed)
        digits[std::size_t(last--)] = Value < 0 ? 'D' : 'C';
    // Fills from the right and leaves leading zeros. bcd(-12345, 7) gives the digits
    // 0000000012345D, thus the bytes 00 00 00 00 12 34 5D. Digits that do not fit the width are
    // dropped without an error, so callers must pass a Len that is wide enough.
    for (int i = last; i >= 0; --i, magnitude /= 10)
        digits[std::size_t(i)] = char('0' + magnitude % 10);
    Bytes out;
    // Two characters read as one hexadecimal number make one byte, which is what packs the digits:
    // "45" becomes 0x45, "5D" becomes 0x5D.
    for (int i = 0; i < Len; ++i)
        out.push_back(std::uint8_t(std::stoi(digits.substr(std::size_t(2 * i), 2), nullptr, 16)));
    return out;
}

// Field values of a header block, with defaults that make a complete poll header, so tests that do
// not care about it pass {}. The numbers are plain here; headerBlock turns the date, time and
// counters into BCD.
struct Header {
    std::uint8_t area = 1;
    char type = 'Z';
    int year = 24, month = 5, day = 10, hour = 18, minute = 45;
    int zCounter = 17;
    int transaction = 4321;
    std::uint8_t misc = 3;
    // The literal is split after \0 because the digits that follow would otherwise be read as part
    // of the octal escape. It spells 15 characters, and the length of 16 takes in the closing zero
    // as well, so the state has a zero byte in the middle and one at the end.
    std::string state = std::string("1100\0" "0221111111", 16);
};

// The block after DLE STX: 7 bytes of block head, then from stored byte 9
// the area, the poll type, a spare byte, date and time, Z counter,
// transaction number, a byte, and the 16 register state bytes.
std::string headerBlock(const Header &h)
{
    // Index i of b is stored byte i + 2 in the numbering of these comments: the area at index 7 is
    // byte 9, and the Z counter at indexes 15 and 16 is bytes 17 and 18.
    Bytes b(7, 0);
    b.push_back(h.area);
    b.push_back(std::uint8_t(h.type));
    b.push_back(0);
    // One unsigned byte holds two digits, so the year goes in without its century: 24 becomes
    // 0x24. The order of the list is the order in the block.
    for (int v : {h.year, h.month, h.day, h.hour, h.minute})
        b.push_back(bcd(v, 1, false)[0]);
    // Unsigned BCD, padded with zeros on the left: Z counter 17 is 00 17 and transaction 4321 is
    // 00 43 21.
    const Bytes z = bcd(h.zCounter, 2, false), t = bcd(h.transaction, 3, false);
    b.insert(b.end(), z.begin(), z.end());
    b.insert(b.end(), t.begin(), t.end());
    b.push_back(h.misc);
    b.insert(b.end(), h.state.begin(), h.state.end());
    return ReceivedFrame(testsupport::bytesText(b), 1);
}

// A record block: 7 bytes of block head (stored bytes 7 and 8 the record
// count, little-endian), the records.
// Trailer: bytes after the records.
std::string recordBlock(const Bytes &Records, int BlkNum = 2, int Count = 1, std::uint8_t Byte2 = 0,
                        const Bytes &Trailer = {})
{
    // The head is zero except for byte 2 and the record count. By the same index rule b[0] is
    // stored byte 2, and b[5] and b[6] are stored bytes 7 and 8.
    Bytes b(7, 0);
    b[0] = Byte2;
    // Masking lets tests announce odd counts too: -2 is written as FE FF. Count is independent of
    // the length of Records, so a block can claim a number of records that it does not hold.
    b[5] = std::uint8_t(Count & 0xFF);
    b[6] = std::uint8_t((Count >> 8) & 0xFF);
    b.insert(b.end(), Records.begin(), Records.end());
    b.insert(b.end(), Trailer.begin(), Trailer.end());
    return ReceivedFrame(testsupport::bytesText(b), BlkNum);
}

// Writes the blocks as a poll file for a report to read. Count has to agree with the number of
// blocks, so it is taken from the vector and not passed in.
void writePoll(const std::string &Name, const std::vector<std::string> &Blocks)
{
    TBlockFileData data;
    data.Blocks = Blocks;
    data.Count = std::int32_t(Blocks.size());
    WriteBlockFile(Name, data);
}

// ---------------------------------------------------------------------------
// Pair records: Pairs pairs of (count, total) at the widths of the Z3 area or not.

struct Widths {
    // Widths in bytes, the sign nibble included.
    int count, total;
};
// A pair takes 12 bytes without the Z3 area and 14 with it. The record sizes in the tests follow
// from that: 83 pairs make 996 or 1162 bytes, 31 pairs 372 or 434, 48 pairs 576 or 672.
constexpr Widths kNoZ3{5, 7}, kZ3{6, 8};

// Both numbers of a pair are signed, so negative counts and totals can be encoded. Totals are
// given in cents.
Bytes pairs(const std::vector<std::pair<std::int64_t, std::int64_t>> &Values, Widths w)
{
    Bytes out;
    for (const auto &[c, t] : Values) {
        const Bytes cb = bcd(c, w.count), tb = bcd(t, w.total);
        out.insert(out.end(), cb.begin(), cb.end());
        out.insert(out.end(), tb.begin(), tb.end());
    }
    return out;
}

// Pair p holds count p + 1 and total (p + 1) x 100 + 1 unless Values says otherwise.
Bytes numberedPairs(int Count, Widths w, const std::map<int, std::pair<std::int64_t, std::int64_t>> &Values = {})
{
    // Keys of Values are pair positions counted from 0, and an entry replaces the whole pair.
    // Without an override pair 6 is count 7 and total 701, which reads as 7.01; a value found in
    // the wrong column therefore shows which pair it came from.
    std::vector<std::pair<std::int64_t, std::int64_t>> v;
    for (int p = 0; p < Count; ++p) {
        const auto it = Values.find(p);
        v.push_back(it != Values.end() ? it->second : std::pair<std::int64_t, std::int64_t>{p + 1, (p + 1) * 100 + 1});
    }
    return pairs(v, w);
}

using familytest::Snapshot;

// Fixture for the report tests. A test builds blocks with the encoder above, hands them to poll(),
// which writes the file and lets the report store it, and then reads the tables back through
// detailRows() and allPolls(). A fixed clock stands in for the system clock, so dates taken from
// the current time can be compared exactly.
class ReportTest : public ModelTest {
protected:
    // setClock returns the clock it replaces, which is kept so that the destructor can put it
    // back.
    ReportTest() : clock_(plat::EncodeDateTime({2024, 6, 1}, {9, 30, 0, 0})) { previous_ = plat::setClock(&clock_); }
    ~ReportTest() override
    {
        // The reports made by ownRpt go first, while the manual clock is still installed. The
        // earlier clock must then be restored before the members are destroyed, or the platform
        // would be left with a pointer to the dead clock_.
        own_.clear();
        plat::setClock(previous_);
    }

    // A report of its own, without a model: classes no ROM version of the fixture holds.
    tEcrRptSam &ownRpt(const std::string &Cls)
    {
        // The cast is unchecked, so Cls has to name a class derived from tEcrRptSam. The report
        // has no owner component, so own_ deletes it. The returned reference stays valid when own_
        // grows, because the vector moves the pointers and not the reports.
        own_.emplace_back(static_cast<tEcrRptSam *>(CreateComponent(FindStreamableClass(Cls), nullptr)));
        return *own_.back();
    }

    // Finds the report inside a model, model_ when none is given. The caller gets a reference and
    // does not own it. A class the model does not have throws here, and a report that is not a
    // tEcrRptSam makes the dynamic_cast throw, so a wrong name ends the test with a message and
    // not with a null pointer.
    tEcrRptSam &rpt(const std::string &Cls, tEcr *Model = nullptr)
    {
        tEcrRpt *r = (Model ? Model : model_.get())->FindRpt(Cls);
        if (!r)
            throw std::runtime_error("no report " + Cls);
        return dynamic_cast<tEcrRptSam &>(*r);
    }

    // Switches both models, so a test can take its report from either one afterwards. The setting
    // changes PrgRecSize() of the reports whose records are pairs. Tests that expect the 12-byte
    // pairs rely on it being off at the start.
    void setZ3(bool On)
    {
        for (tEcr *m : {model_.get(), v231_.get()})
            static_cast<tEcrSam6500 *>(m)->Z3Allocated = On;
    }

    // Stores the poll; false (the reason in lastError_) when the store failed.
    bool poll(tEcrRptSam &r, const std::vector<std::string> &Blocks)
    {
        // The same file is used for each poll and holds the blocks of the latest one.
        writePoll(file("poll"), Blocks);
        try {
            r.RptFlToTbl(file("poll"));
            return true;
        } catch (const std::exception &e) {
            // Only the text of the exception is kept. lastError_ is not cleared by a poll that
            // succeeds, so it means something only right after a false result.
            lastError_ = e.what();
            return false;
        }
    }

    // Returns the rows of the whole detail table, those of earlier polls included. A test that
    // polls more than once has to filter by the report's PollId or take the last row.
    std::vector<Snapshot> detailRows(tEcrRptSam &r)
    {
        db::Table t;
        t.SetDatabaseName(r.DataBaseName());
        t.SetTableName(r.TableName());
        // A table that was not created yet counts as empty. Tests of refused polls depend on this,
        // since a refusal may come before there is a table.
        if (!t.Exists())
            return {};
        t.Open();
        return familytest::snapshots(t);
    }

    // Opens the AllPolls table first, so that the rows written by the last poll are read.
    std::vector<Snapshot> allPolls()
    {
        OpenAllPolls();
        return familytest::snapshots(dmAllPolls()->tblAllPolls);
    }

    // Starts at 1 June 2024, 9:30. This differs from the date in the default header, so a test can
    // tell whether a date came from the register or from the clock.
    plat::ManualClock clock_;
    plat::Clock *previous_;
    std::string lastError_;
    // Reports created outside a model, deleted in the destructor.
    std::vector<std::unique_ptr<tEcrRptSam>> own_;
};

// Expected values go through the same text conversion as db::Value, so they can be compared with
// snapshot text without fixing the currency format in the tests.
std::string money(double v)
{
    return Value(v).asString();
}

// ---------------------------------------------------------------------------

TEST_F(ReportTest, EveryClassHasItsCodeByFirmwareNameAndForms)
{
    // latest is the report code under model_, older the code under v231_. In nine of the ten rows
    // the older code is one lower; Grand Total has 61 in both.
    struct Case {
        const char *cls;
        int latest, older;
        const char *name, *form, *options;
    };
    const Case cases[] = {
        {"tEcrRptSamFinancial", 32, 31, "Financial", "TQrEcrRptSam6500Fncl", "TfmEcrRptOptSam"},
        {"tEcrRptSamDaily", 34, 33, "Daily", "TfrmEcrRptSam6500DailyQr", "TfmEcrRptOptSamDaily"},
        {"tEcrRptSamTime", 33, 32, "Time Report", "TfrmEcrRptSam6500TimeQr", "TfmEcrRptOptSam"},
        {"tEcrRptSamClerkTime", 43, 42, "Clerk Time", "TFrmEcrRptSam6500ClrkTimeQr", "TfmEcrRptOptSam"},
        {"tEcrRptSamPLU", 49, 48, "PLU", "TfrmEcrRptSam6500PluQr", "TfmEcrRptOptSam"},
        {"tEcrRptSamPLUByGroup", 49, 48, "PLU By Group", "TfrmEcrRptSam6500PluByGroupQr", "TfmEcrRptOptSam"},
        {"tEcrRptSamGrp025", 31, 30, "Group", "TfrmEcrRptSam6500GrpQr", "TfmEcrRptOptSam"},
        {"tEcrRptSamGstChk223", 50, 49, "Guest Check", "TfrmEcrRptSam6500GstChkQr", "TfmEcrRptOptSam6500GstChk"},
        {"tEcrRptSam6500Cshr", 39, 38, "Cashier", "TfrmEcrRptSam6500CshrQr", "TfmEcrRptOptSam"},
        {"tEcrRptSamGrandTotal", 61, 61, "Grand Total", "TfrmEcrRptSam6500GrnTtlQr", "TfmEcrRptOptSam6500GrandTotal"},
    };
    // Created without an owner, so the unique_ptr has to delete it. It extends the check to a
    // third ROM version, for one report whose code is the same everywhere and one whose code is
    // not.
    std::unique_ptr<tEcr> oldest(CreateComponent<tEcrSam6500V0134>(nullptr));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cls);
        tEcrRptSam &latest = rpt(c.cls);
        EXPECT_EQ(latest.RptCode(), c.latest);
        EXPECT_EQ(rpt(c.cls, v231_.get()).RptCode(), c.older);
        EXPECT_EQ(latest.RptName(), c.name);
        EXPECT_EQ(latest.GetReportFormClass(), c.form);
        EXPECT_EQ(latest.GetOptFrmClass(), c.options);
    }
    // The oldest model agrees with v231_: Grand Total stays at 61, and Financial has 31 and not
    // the 32 of model_.
    EXPECT_EQ(rpt("tEcrRptSamGrandTotal", oldest.get()).RptCode(), 61);
    EXPECT_EQ(rpt("tEcrRptSamFinancial", oldest.get()).RptCode(), 31);
}

// Compares whole vectors, so an added, missing or moved registration fails as well as a renamed
// one. The order is alphabetical but for tEcrRptSam6500Cshr, which stands before
// tEcrRptSamCashier.
TEST_F(ReportTest, TheSixteenClassesAreTheFamilysReportRowsInRegistrationOrder)
{
    std::vector<std::string> names;
    for (const TRptClassRow &row : Sam6500ClassList().Rpts)
        names.push_back(row.Class()->Name);
    const std::vector<std::string> expected{
        "tEcrRptSamClerkTime", "tEcrRptSam6500Cshr",  "tEcrRptSamCashier",   "tEcrRptSamDaily",
        "tEcrRptSamFinancial", "tEcrRptSamGrandTotal", "tEcrRptSamGroup",     "tEcrRptSamGrp025",
        "tEcrRptSamGstChk",    "tEcrRptSamGstChk025",  "tEcrRptSamGstChk028", "tEcrRptSamGstChk205",
        "tEcrRptSamGstChk223", "tEcrRptSamPLU",        "tEcrRptSamPLUByGroup", "tEcrRptSamTime"};
    EXPECT_EQ(names, expected);
    // tEcrRptSamCashier has to pass as a tEcrRptSam6500Cshr, so code that asks for the latter
    // accepts both.
    std::unique_ptr<TComponent> cashier(CreateComponent(FindStreamableClass("tEcrRptSamCashier"), nullptr));
    EXPECT_TRUE(ClassIs(cashier.get(), "tEcrRptSam6500Cshr"));
}

// Option 1 is what differs between the two reports: 1 for Daily, 0 for Financial. The values are
// read from reports nobody has changed, so they are the defaults.
TEST_F(ReportTest, TheDailyReportPollsThePeriodicArea)
{
    EXPECT_EQ(rpt("tEcrRptSamDaily").GetIntOpt(1), 1);
    EXPECT_EQ(rpt("tEcrRptSamFinancial").GetIntOpt(1), 0);
    EXPECT_EQ(rpt("tEcrRptSamDaily").GetIntOpt(4), 16);
}

// The header block makes the AllPolls row; the register state bytes are kept
// whole, a zero byte in the middle included.
TEST_F(ReportTest, TheHeaderBlockGivesTheAllPollsRow)
{
    // Grand Total is used because its record is short: three 8-byte numbers. The test itself is
    // about the AllPolls row.
    tEcrRptSam &r = rpt("tEcrRptSamGrandTotal");
    const Header h;
    ASSERT_TRUE(poll(r, {headerBlock(h), recordBlock(cat({bcd(1, 8), bcd(2, 8), bcd(3, 8)}))})) << lastError_;
    const auto polls = allPolls();
    ASSERT_EQ(polls.size(), 1u);
    const Snapshot &p = polls[0];
    EXPECT_EQ(p.at("Poll Id"), std::to_string(r.PollId));
    EXPECT_EQ(p.at("EcrRptClass"), "tEcrRptSamGrandTotal");
    EXPECT_EQ(p.at("Report Name"), "Grand Total");
    EXPECT_EQ(p.at("Poll Type"), "Z");
    // The area byte counts from 0 and the text from 1, so the header's area 1 is stored as AREA 2.
    EXPECT_EQ(p.at("Polled Area"), "AREA 2");
    // The two-digit year 24 is stored as 2024, and the date is the register's own, not that of the
    // clock.
    EXPECT_EQ(p.at("Ecr Date"), Value::DateTime(plat::EncodeDateTime({2024, 5, 10}, {18, 45, 0, 0})).asString());
    EXPECT_EQ(p.at("Z Counter"), "17");
    // The transaction number is kept in Misc Info 1 and the byte after it in Misc Info 3.
    EXPECT_EQ(p.at("Misc Info 1"), "4321");
    EXPECT_EQ(p.at("Misc Info 3"), "3");

    OpenAllPolls();
    db::Table &t = dmAllPolls()->tblAllPolls;
    ASSERT_TRUE(t.FindKey({r.PollId}));
    // The comparison covers all 16 bytes. A value cut at its first zero byte would be the four
    // characters 1100 and fail here.
    EXPECT_EQ(t.FieldByName("Misc Data 1").AsString(), h.state);
}

// Eight bytes hold fifteen digits and the sign.
TEST_F(ReportTest, GrandTotalsAreSignedEightByteAmounts)
{
    tEcrRptSam &r = rpt("tEcrRptSamGrandTotal", v231_.get());
    // The first number ends in 01 23 45 6C, digits 123456 with sign C, so 1234.56. The second ends
    // in 12 34 5C, which is 123.45. The third ends in 10 0D, digits 100 with sign D, so -1.00.
    const Bytes record = testsupport::hex("00 00 00 00 01 23 45 6C 00 00 00 00 00 12 34 5C 00 00 00 00 00 00 10 0D");
    ASSERT_TRUE(poll(r, {headerBlock({}), recordBlock(record)})) << lastError_;
    const auto rows = detailRows(r);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Poll Id"), std::to_string(r.PollId));
    EXPECT_EQ(rows[0].at("Gross"), money(1234.56));
    EXPECT_EQ(rows[0].at("Net"), money(123.45));
    EXPECT_EQ(rows[0].at("Negative"), money(-1.00));

    // Two records in one block are 48 bytes where 24 are expected. The poll is refused, and the
    // counts below show that the row of the good poll before it is still there.
    EXPECT_FALSE(poll(r, {headerBlock({}), recordBlock(cat({record, record}))}));
    EXPECT_EQ(detailRows(r).size(), 1u);
    EXPECT_EQ(allPolls().size(), 1u);
}

// A financial record has 83 pairs at fixed positions, of which pairs 71 to 79 are not stored. Most
// pairs fill a count and a total column, but some are read differently, and the overrides aim at
// those. Both memory allocations run through the same expectations, since only the widths differ
// and not the positions.
TEST_F(ReportTest, FinancialPairsByTheMemoryAllocation)
{
    for (bool z3 : {false, true}) {
        SCOPED_TRACE(z3);
        setZ3(z3);
        const Widths w = z3 ? kZ3 : kNoZ3;
        tEcrRptSam &r = rpt("tEcrRptSamFinancial");
        // 83 pairs of 12 bytes are 996, of 14 bytes 1162.
        EXPECT_EQ(r.PrgRecSize(), z3 ? 1162 : 996);
        Bytes record = numberedPairs(83, w,
                                     {{0, {150, 0}},          // Plus PLU: count in hundredths
                                      {16, {150, -12345}},    // Eat In
                                      {47, {12, 345}},        // No Sale count, Non Add number
                                      {66, {999, 37}},        // Guests: the total field's number
                                      {62, {5, 777}}});
        // The nine skipped pairs may hold anything.
        std::fill(record.begin() + 71 * (w.count + w.total), record.begin() + 80 * (w.count + w.total), 0xAB);
        // The fill above starts at byte 852 and ends before 960 with the short pairs. Neither
        // nibble of 0xAB is a decimal digit, so the filler also shows that the bytes are not
        // checked as BCD.
        ASSERT_TRUE(poll(r, {headerBlock({}), recordBlock(record)})) << lastError_;
        const auto rows = detailRows(r);
        ASSERT_FALSE(rows.empty());
        // The second pass adds a row to the same table, so the last row is the one of this poll.
        const Snapshot &row = rows.back();
        EXPECT_EQ(row.size(), 126u);
        EXPECT_EQ(row.at("Plus PLU Count"), Value(1.5).asString());
        EXPECT_EQ(row.at("Plus PLU Total"), money(0));
        // Pair 1 keeps its numbered count of 2, and PLU counts are in hundredths: 0.02. Eat In
        // below is a plain count, so its 150 stays 150.
        EXPECT_EQ(row.at("Minus PLU Count"), Value(0.02).asString());
        EXPECT_EQ(row.at("Eat In Count"), "150");
        EXPECT_EQ(row.at("Eat In Total"), money(-123.45));
        EXPECT_EQ(row.at("NonTax Total"), money(4.01));
        // count() on the snapshot asks whether the column exists at all; an empty field would
        // still be found. NonTax stores its total only, and Promo further down its count only.
        EXPECT_EQ(row.count("NonTax Count"), 0u);
        EXPECT_EQ(row.at("Tax Sales 01 Total"), money(5.01));
        EXPECT_EQ(row.at("TaxExempt04 Total"), money(16.01));
        EXPECT_EQ(row.at("PrcntDisc10 Count"), "29");
        // One pair feeds two unrelated columns: its count is No Sale Count, its total is stored as
        // the whole number 345 and not as 3.45.
        EXPECT_EQ(row.at("No Sale Count"), "12");
        EXPECT_EQ(row.at("Non Add Total"), "345");
        EXPECT_EQ(row.at("ChgSales08 Total"), money(59.01));
        EXPECT_EQ(row.at("Foreign 02 Total"), Value(61.01).asString());
        EXPECT_EQ(row.at("Promo Count"), "5");
        EXPECT_EQ(row.count("Promo Total"), 0u);
        // The count of the Guests pair, 999, is ignored. The number in the total field is the
        // guest count, and it is stored a second time as the amount 37.00.
        EXPECT_EQ(row.at("Guests Count"), "37");
        EXPECT_EQ(row.at("Guests Total"), money(37));
        // Pair 70 is the last before the skipped ones and pair 80 the first after them. A wrong
        // skip would show up as a shifted total in one of the next three lines.
        EXPECT_EQ(row.at("Charge Tip Total"), money(71.01));
        EXPECT_EQ(row.at("Cash Dec Total"), money(81.01));
        EXPECT_EQ(row.at("FS Dec Total"), money(83.01));
    }
}

// The length is checked before anything is stored, and the message names both sizes. The test
// needs the Z3 setting off, which makes 996 the expected length.
TEST_F(ReportTest, AFinancialBlockOfTheOtherWidthOrTwoRecordsIsRefusedAndStoresNothing)
{
    tEcrRptSam &r = rpt("tEcrRptSamFinancial");
    EXPECT_FALSE(poll(r, {headerBlock({}), recordBlock(cat({numberedPairs(83, kNoZ3), numberedPairs(83, kNoZ3)}))}));
    // Two records of 996 bytes are 1992. A block with two complete records is refused just like
    // one of a wrong width.
    EXPECT_EQ(lastError_, "Block Size Mismatch, got: 1992\r  expecting: 996");
    // A register with the Z3 area whose memory was not loaded.
    EXPECT_FALSE(poll(r, {headerBlock({}), recordBlock(numberedPairs(83, kZ3))}));
    EXPECT_EQ(lastError_, "Block Size Mismatch, got: 1162\r  expecting: 996");
    EXPECT_TRUE(detailRows(r).empty());
    EXPECT_TRUE(allPolls().empty());
}

// The block announces one record in its head but carries none. The poll still succeeds and leaves
// its AllPolls row, so an empty report can be told from a failed one.
TEST_F(ReportTest, ABlockOfNoRecordAddsNoRow)
{
    tEcrRptSam &r = rpt("tEcrRptSamFinancial");
    ASSERT_TRUE(poll(r, {headerBlock({}), recordBlock({})})) << lastError_;
    EXPECT_TRUE(detailRows(r).empty());
    EXPECT_EQ(allPolls().size(), 1u);
}

TEST_F(ReportTest, DailyAndTimePairsByTheMemoryAllocation)
{
    // stem is the start of the column names, to which a two-digit pair number is added.
    struct Case {
        const char *cls;
        int pairs;
        const char *stem;
    };
    for (const Case c : {Case{"tEcrRptSamDaily", 31, "Day "}, Case{"tEcrRptSamTime", 48, "Time "}})
        for (bool z3 : {false, true}) {
            SCOPED_TRACE(std::string(c.cls) + (z3 ? " Z3" : ""));
            setZ3(z3);
            const Widths w = z3 ? kZ3 : kNoZ3;
            tEcrRptSam &r = rpt(c.cls, v231_.get());
            // 372 or 434 bytes for Daily, 576 or 672 for Time.
            EXPECT_EQ(r.PrgRecSize(), c.pairs * (w.count + w.total));
            // Pair 6 counted from 0 is number 07 in the column names. Both of its values are
            // negative, to check that the sign of a count is kept too.
            ASSERT_TRUE(poll(r, {headerBlock({}), recordBlock(numberedPairs(c.pairs, w, {{6, {-3, -250}}}))}))
                << lastError_;
            const Snapshot row = detailRows(r).back();
            // Two columns a pair and the Poll Id: 63 for Daily, 97 for Time.
            EXPECT_EQ(row.size(), std::size_t(1 + 2 * c.pairs));
            EXPECT_EQ(row.at(std::string(c.stem) + "01 Count"), "1");
            EXPECT_EQ(row.at(std::string(c.stem) + "07 Count"), "-3");
            EXPECT_EQ(row.at(std::string(c.stem) + "07 Total"), money(-2.50));
            const std::string last = std::to_string(c.pairs);
            EXPECT_EQ(row.at(c.stem + last + " Count"), last);
            // The last pair of Daily has total 31 x 100 + 1 = 3101 cents, which is 31.01. The same
            // sum gives 48.01 for Time.
            EXPECT_EQ(row.at(c.stem + last + " Total"), money(c.pairs + 0.01));
            // The other width is refused.
            EXPECT_FALSE(poll(r, {headerBlock({}), recordBlock(numberedPairs(c.pairs, z3 ? kNoZ3 : kZ3))}));
        }
}

// The failing poll has a complete second block before the short third one, so a row could already
// have been written when the error comes. A failed poll must take that row back and leave the
// earlier poll as it was.
TEST_F(ReportTest, AThirdBlockCutShortLeavesNoRowsAndNoAllPollsRow)
{
    tEcrRptSam &r = rpt("tEcrRptSamTime");
    ASSERT_TRUE(poll(r, {headerBlock({}), recordBlock(numberedPairs(48, kNoZ3))})) << lastError_;
    const auto before = detailRows(r);
    Bytes cut = numberedPairs(48, kNoZ3);
    // 576 bytes become 571, which is no record length.
    cut.resize(cut.size() - 5);
    EXPECT_FALSE(poll(r, {headerBlock({}), recordBlock(numberedPairs(48, kNoZ3)), recordBlock(cut, 3)}));
    EXPECT_EQ(detailRows(r), before);
    EXPECT_EQ(allPolls().size(), 1u);
}

// Builds a detail table with two old column names by hand, then polls into it. The store has to
// rename the columns and keep their values, and still add the new row. The table must not exist
// yet when the test creates it.
TEST_F(ReportTest, AFinancialTableOfTheEarlierNamesKeepsItsValuesUnderTheNewNames)
{
    tEcrRptSam &r = rpt("tEcrRptSamFinancial");
    {
        // The inner block ends the life of this table object before the poll works on the same
        // table.
        db::Table old;
        old.SetDatabaseName(r.DataBaseName());
        old.SetTableName(r.TableName());
        old.FieldDefs().Add("Poll Id", db::ftInteger);
        old.FieldDefs().Add("Error Correct Count", db::ftInteger);
        old.FieldDefs().Add("Tax Exempt 02 Total", db::ftCurrency);
        old.IndexDefs().Add("", "Poll Id", db::ixPrimary | db::ixUnique);
        old.CreateTable();
        old.Open();
        old.Append();
        old.FieldByName("Poll Id").SetAsInteger(7);
        old.FieldByName("Error Correct Count").SetAsInteger(42);
        old.FieldByName("Tax Exempt 02 Total").SetAsFloat(3.5);
        old.Post();
    }
    ASSERT_TRUE(poll(r, {headerBlock({}), recordBlock(numberedPairs(83, kNoZ3))})) << lastError_;
    const auto rows = detailRows(r);
    ASSERT_EQ(rows.size(), 2u);
    // The poll gets its own id, which may sort before or after 7, so the old row is found by its
    // id and not by its place.
    const Snapshot &kept = rows[0].at("Poll Id") == "7" ? rows[0] : rows[1];
    EXPECT_EQ(kept.at("Err Correct Count"), "42");
    EXPECT_EQ(kept.at("TaxExempt02 Total"), money(3.5));
    // The old column must be gone, not left beside the new one.
    EXPECT_EQ(kept.count("Error Correct Count"), 0u);
}

// ---------------------------------------------------------------------------
// PLU reports

// A PLU record of Size bytes (25, 29, 37 or 41): number, count, amount,
// promo and waste in hundredths, the descriptor in the longer two.
Bytes pluRecord(int Size, std::int64_t Number, std::int64_t Count, std::int64_t Amount, std::int64_t Promo,
                std::int64_t Waste, const std::string &Desc = "")
{
    // Count, promo and waste are c bytes and the amount two more. With the 7-byte number, c = 4
    // gives 7 + 4 + 6 + 4 + 4 = 25 and c = 5 gives 7 + 5 + 7 + 5 + 5 = 29. The 12-byte descriptor
    // makes 37 and 41 of them.
    const int c = Size == 25 || Size == 37 ? 4 : 5;
    Bytes out = cat({bcd(Number, 7, false), bcd(Count, c), bcd(Amount, c + 2), bcd(Promo, c), bcd(Waste, c)});
    if (Size >= 37) {
        Bytes text(Desc.begin(), Desc.end());
        // Pads a short descriptor with zero bytes and cuts a longer one, so the record keeps its
        // size.
        text.resize(12, 0);
        out = cat({out, text});
    }
    return out;
}

// Adds the PLU program table, from which the reports take a descriptor or a group that the record
// lacks, and a poll helper that returns just the rows of its own poll.
class PluReportTest : public ReportTest {
protected:
    void addPlu(double Code, const std::string &Desc, int Group)
    {
        // The row goes into the program table of the default model, so it is seen by reports taken
        // from model_.
        db::Table &t = prg("tEcrPrgSamPLU").OpenPrgTable();
        t.Append();
        t.FieldByName("PLU_Code").SetAsFloat(Code);
        t.FieldByName("Index").SetAsInteger(0);
        t.FieldByName("Descriptor").SetAsString(Desc);
        t.FieldByName("Link_Group_1").SetAsInteger(Group);
        t.Post();
    }

    std::vector<Snapshot> pollOf(tEcrRptSam &r, int Size, const std::vector<Bytes> &Records)
    {
        // The records go into one block, with their number as the announced count. The report can
        // then work out the record size as block length divided by count.
        Bytes all;
        for (const Bytes &rec : Records)
            all = cat({all, rec});
        // The failure is recorded but does not stop the helper, so a caller that indexes the
        // result should check its size first.
        if (!poll(r, {headerBlock({}), recordBlock(all, 2, int(Records.size()))}))
            ADD_FAILURE() << Size << ": " << lastError_;
        std::vector<Snapshot> rows = detailRows(r);
        std::erase_if(rows, [&](const Snapshot &row) { return row.at("Poll Id") != std::to_string(r.PollId); });
        // The id differs from poll to poll. Without it the rows of two polls can be compared for
        // equality.
        for (Snapshot &row : rows)
            row.erase("Poll Id");
        return rows;
    }
};

// PLU 1234 has a program row and 99999999999999, the largest number seven bytes can hold, has
// none. The two cover both sources of a descriptor and the case with neither.
TEST_F(PluReportTest, EveryRecordSizeStoresItsPlusWithDescriptorsFromRecordOrProgram)
{
    addPlu(1234, "COFFEE", 3);
    tEcrRptSam &r = rpt("tEcrRptSamPLU");
    for (int size : {25, 29, 37, 41}) {
        SCOPED_TRACE(size);
        const auto rows = pollOf(r, size,
                                 {pluRecord(size, 1234, 150, -12345, 275, 250, "LAT~TE"),
                                  pluRecord(size, 99999999999999, 1, 2, 3, 4, "X")});
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].at("Number"), "1234");
        EXPECT_EQ(rows[0].at("Count"), Value(1.5).asString());
        EXPECT_EQ(rows[0].at("Amount"), money(-123.45));
        // Promo and waste are stored as whole numbers, halves going to the even one: 275
        // hundredths are 2.75 and become 3, while 250 are 2.5 and become 2.
        EXPECT_EQ(rows[0].at("Promo"), "3");
        EXPECT_EQ(rows[0].at("Waste"), "2");
        // A descriptor in the record wins over the program's, and its tilde is dropped: LAT~TE is
        // stored as LATTE. The two short records have no descriptor, so the program row supplies
        // COFFEE.
        EXPECT_EQ(rows[0].at("Desc"), size >= 37 ? "LATTE" : "COFFEE");
        EXPECT_EQ(rows[1].at("Number"), "99999999999999");
        EXPECT_EQ(rows[1].at("Desc"), size >= 37 ? "X" : "Undefined");
    }
}

// Polls 37-byte records, then 25-byte ones, then the first records again with the same report
// object. The widths and the descriptor source belong to one poll and must not carry over to the
// next.
TEST_F(PluReportTest, APollDecodesTheSameWhateverWasPolledBefore)
{
    tEcrRptSam &r = rpt("tEcrRptSamPLU");
    const std::vector<Bytes> long37{pluRecord(37, 5, 100, 200, 0, 0, "TEA")};
    const auto first = pollOf(r, 37, long37);
    pollOf(r, 25, {pluRecord(25, 5, 100, 200, 0, 0)});
    EXPECT_EQ(pollOf(r, 37, long37), first);
}

// Unlike the pair reports, a PLU poll writes a detail row as soon as the header is read. That row
// has the Poll Id and an empty Number until a record fills it.
TEST_F(PluReportTest, TheHeaderBlockLeavesOnePlaceholderRowTheFirstRecordFills)
{
    tEcrRptSam &r = rpt("tEcrRptSamPLU");
    ASSERT_TRUE(poll(r, {headerBlock({})})) << lastError_;
    auto rows = detailRows(r);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Poll Id"), std::to_string(r.PollId));
    EXPECT_EQ(rows[0].at("Number"), "");

    // Two data blocks: the placeholder takes the first record only.
    ASSERT_TRUE(poll(r, {headerBlock({}), recordBlock(pluRecord(29, 7, 1, 1, 0, 0)),
                         recordBlock(pluRecord(29, 8, 1, 1, 0, 0), 3)}))
        << lastError_;
    rows = detailRows(r);
    // The placeholder of the header-only poll above is still in the table under its own id.
    std::erase_if(rows, [&](const Snapshot &row) { return row.at("Poll Id") != std::to_string(r.PollId); });
    // Two records give two rows: the first took over the placeholder and the second was appended.
    // A third row would mean that the placeholder was left empty.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("Number"), "7");
    EXPECT_EQ(rows[1].at("Number"), "8");
}

// Each case starts with a good header, which creates the placeholder and the AllPolls data, and
// then brings a bad block. The empty tables show that these are undone as well.
TEST_F(PluReportTest, BadCountsAndSizesStoreNothing)
{
    tEcrRptSam &r = rpt("tEcrRptSamPLU");
    const Bytes two = cat({pluRecord(29, 1, 1, 1, 0, 0), pluRecord(29, 2, 1, 1, 0, 0)});
    struct Case {
        const char *what;
        std::vector<std::string> blocks;
    };
    // In the third case 59 bytes do not divide by 2. In the fourth the division gives 30, which is
    // not one of the four sizes. In the fifth 53 records of a valid size exceed the limit. In the
    // last the second block is good and the third is one byte short.
    const Case cases[] = {
        {"no records announced", {headerBlock({}), recordBlock(two, 2, 0)}},
        {"a negative count", {headerBlock({}), recordBlock(two, 2, -2)}},
        {"records that do not fill the block", {headerBlock({}), recordBlock(cat({two, Bytes{0}}), 2, 2)}},
        {"an unlisted size", {headerBlock({}), recordBlock(Bytes(30, 0), 2, 1)}},
        {"more than 52", {headerBlock({}), recordBlock(Bytes(53 * 25, 0), 2, 53)}},
        {"a third block cut", {headerBlock({}), recordBlock(two, 2, 2), recordBlock(Bytes(28, 0), 3, 1)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(poll(r, c.blocks));
        EXPECT_TRUE(detailRows(r).empty());
        EXPECT_TRUE(allPolls().empty());
    }
}

// The record carries no group, so it is looked up in the PLU program even when the record brings
// its own descriptor.
TEST_F(PluReportTest, ByGroupTakesTheGroupOfThePlusProgramRow)
{
    addPlu(11, "BREAD", 4);
    tEcrRptSam &r = rpt("tEcrRptSamPLUByGroup");
    const auto rows = pollOf(r, 41, {pluRecord(41, 11, 100, 100, 0, 0, "ROLL"), pluRecord(41, 12, 100, 100, 0, 0)});
    // PLU 12 is stored although it has no program row; it gets group 0.
    ASSERT_EQ(rows.size(), 2u);
    // Ordered by group: the unknown PLU under group 0 first.
    EXPECT_EQ(rows[0].at("Number"), "12");
    EXPECT_EQ(rows[0].at("Group Number"), "0");
    EXPECT_EQ(rows[1].at("Group Number"), "4");
    EXPECT_EQ(rows[1].at("Desc"), "ROLL");
    // The 29-byte record has no descriptor, so BREAD comes from the program where the 41-byte
    // record gave ROLL.
    const auto looked = pollOf(r, 29, {pluRecord(29, 11, 100, 100, 0, 0)});
    EXPECT_EQ(looked[0].at("Desc"), "BREAD");
}

// ---------------------------------------------------------------------------
// Group reports

class GroupReportTest : public ReportTest {
protected:
    // Writes a group's program row in the table of the given model and program class. An existing
    // row is edited and a missing one added, because Number is the key and a second row with it
    // would clash.
    void setGroup(tEcr &Model, const std::string &PrgClass, int Number, const std::string &Desc, bool NonAdd)
    {
        db::Table &t = prg(PrgClass, &Model).OpenPrgTable();
        if (t.FindKey({db::Value(Number)})) {
            t.Edit();
        } else {
            t.Append();
            t.FieldByName("Number").SetAsInteger(Number);
        }
        t.FieldByName("Descriptor").SetAsString(Desc);
        t.FieldByName("NONAddToGrpTtl").SetAsBoolean(NonAdd);
        t.Post();
    }

    // Count groups of Size bytes, group k (from 1) with count k and total k x 1.50.
    static Bytes groups(int Size, int From, int Count, const std::string &Name = "")
    {
        Bytes out;
        // Sizes 12 and 24 use the 5 and 7 byte widths, 14 and 26 the Z3 widths. The larger size of
        // each has a 12-byte name at the end.
        const Widths w = Size == 12 || Size == 24 ? kNoZ3 : kZ3;
        for (int k = From; k < From + Count; ++k) {
            // Both numbers are in hundredths: group 3 gets 300 and 450, read as 3 and 4.50. The
            // record holds no group number, so a report has to count the groups itself.
            out = cat({out, bcd(k * 100, w.count), bcd(k * 150, w.total)});
            if (Size >= 24) {
                Bytes text(Name.begin(), Name.end());
                text.resize(12, 0);
                out = cat({out, text});
            }
        }
        return out;
    }

    // Like detailRows, but for the latest poll of r only. Poll Id stays in the rows.
    std::vector<Snapshot> rowsOf(tEcrRptSam &r)
    {
        std::vector<Snapshot> rows = detailRows(r);
        std::erase_if(rows, [&](const Snapshot &row) { return row.at("Poll Id") != std::to_string(r.PollId); });
        return rows;
    }
};

// As records do not carry their number, the report numbers them through all blocks of a poll: 20,
// 20 and 5 give 1 to 45. The second pass uses the same report object, so a counter that is not
// reset would start at 46.
TEST_F(GroupReportTest, GroupsAreNumberedAcrossBlocksAndStartAgainWithEveryReport)
{
    tEcrRptSam &r = rpt("tEcrRptSamGrp025", v231_.get());
    EXPECT_EQ(r.TableName(), "tEcrRptSamGroup");
    const std::vector<std::string> blocks{headerBlock({}), recordBlock(groups(14, 1, 20), 2, 20, 1),
                                          recordBlock(groups(14, 21, 20), 3, 20, 1),
                                          recordBlock(groups(14, 41, 5), 4, 5, 1)};
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(poll(r, blocks)) << lastError_;
        const auto rows = rowsOf(r);
        ASSERT_EQ(rows.size(), 45u);
        for (int k = 1; k <= 45; ++k) {
            const Snapshot &row = rows[std::size_t(k - 1)];
            EXPECT_EQ(row.at("Number"), std::to_string(k));
            EXPECT_EQ(row.at("Count"), Value(double(k)).asString());
            EXPECT_EQ(row.at("Total"), money(k * 1.5));
        }
    }
}

// The record block is 20 x 14 = 280 bytes plus a trailer of 15. With byte 2 zero the trailer is
// left out before the record size is worked out. With byte 2 set to 1 the 295 bytes count as
// records, do not divide by 20, and are refused.
TEST_F(GroupReportTest, LaterFirmwaresTrailerFollowsTheRecordsWhenByteTwoIsZero)
{
    tEcrRptSam &r = rpt("tEcrRptSamGrp025", v231_.get());
    const Bytes trailer(15, 0x77);
    ASSERT_TRUE(poll(r, {headerBlock({}), recordBlock(groups(14, 1, 20), 2, 20, 0, trailer)})) << lastError_;
    EXPECT_EQ(rowsOf(r).size(), 20u);
    EXPECT_FALSE(poll(r, {headerBlock({}), recordBlock(groups(14, 1, 20), 2, 20, 1, trailer)}));
}

// Add To Ttl is the reverse of the program's NONAddToGrpTtl. Group 3 has no program row: its name
// is Undefined and it is added to the total.
TEST_F(GroupReportTest, NamesFromTheRecordOrTheGroupProgramAndAddToTotal)
{
    setGroup(*model_, "tEcrPrgSamGroup237", 1, "DRINKS", false);
    setGroup(*model_, "tEcrPrgSamGroup237", 2, "DEPOSIT", true);
    tEcrRptSam &r = rpt("tEcrRptSamGrp025");
    ASSERT_TRUE(poll(r, {headerBlock({}), recordBlock(groups(12, 1, 3), 2, 3, 1)})) << lastError_;
    auto rows = rowsOf(r);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("Name"), "DRINKS");
    EXPECT_EQ(rows[0].at("Add To Ttl"), Value(true).asString());
    EXPECT_EQ(rows[1].at("Name"), "DEPOSIT");
    EXPECT_EQ(rows[1].at("Add To Ttl"), Value(false).asString());
    EXPECT_EQ(rows[2].at("Name"), "Undefined");
    EXPECT_EQ(rows[2].at("Add To Ttl"), Value(true).asString());

    // The 26-byte record has the wide numbers though the Z3 setting is off, so the widths follow
    // the record size. Its own name replaces DRINKS, without the tilde.
    ASSERT_TRUE(poll(r, {headerBlock({}), recordBlock(groups(26, 1, 1, "JU~ICE"), 2, 1, 1)})) << lastError_;
    rows = rowsOf(r);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Name"), "JUICE");
    EXPECT_EQ(rows[0].at("Count"), Value(1.0).asString());
}

// The two refusals are a count of 0, with which no record size can be worked out, and records of
// 13 bytes, which is no group size.
TEST_F(GroupReportTest, GroupBlocksOfNoRecordsOrAnUnlistedSizeStoreNothing)
{
    std::unique_ptr<tEcr> v174(CreateComponent<tEcrSam6500V0174>(nullptr));
    tEcrRptSam &r = rpt("tEcrRptSamGroup", v174.get());
    EXPECT_FALSE(poll(r, {headerBlock({}), recordBlock(groups(14, 1, 2), 2, 0, 1)}));
    EXPECT_FALSE(poll(r, {headerBlock({}), recordBlock(Bytes(2 * 13, 0), 2, 2, 1)}));
    EXPECT_TRUE(detailRows(r).empty());
    EXPECT_TRUE(allPolls().empty());
}

// ---------------------------------------------------------------------------
// Clerk time

// A clerk record of Size bytes (61, 56, 13 or 8): secret code, the eight
// sign-in and sign-out DDHHMM numbers, time H.MM x 100, pay.
Bytes clerkRecord(int Size, std::int64_t Code, const std::vector<std::int64_t> &Signs, std::int64_t Time,
                  std::int64_t Pay)
{
    // The parts are 5 bytes of code, 16 x 3 = 48 of sign-ins and sign-outs, 3 of time and 5 of
    // pay. All of them make 61, without the code 56, without the signs 13, without both 8.
    Bytes out;
    if (Size == 61 || Size == 13)
        out = bcd(Code, 5, false);
    // Signs alternates in and out. Entries not given are written as zero, so the block of 48 bytes
    // is complete however few the caller passes.
    if (Size == 61 || Size == 56)
        for (int k = 0; k < 16; ++k)
            out = cat({out, bcd(k < int(Signs.size()) ? Signs[std::size_t(k)] : 0, 3, false)});
    return cat({out, bcd(Time, 3, false), bcd(Pay, 5, false)});
}

// The first poll uses the longest record over two blocks, and the loop after it the three shorter
// sizes. Memory numbers are the position of the record in the whole poll, as the record does not
// hold one.
TEST_F(ReportTest, ClerkTimeRecordsOfEachSizeAndMemoryNumbersAcrossBlocks)
{
    tEcrRptSam &r = rpt("tEcrRptSamClerkTime");
    Bytes first, second;
    for (int i = 0; i < 21; ++i) {
        first = cat({first, clerkRecord(61, 1000 + i, {10830, 312359, 830}, 830, 12500)});
        second = cat({second, clerkRecord(61, 2000 + i, {}, 0, 0)});
    }
    ASSERT_TRUE(poll(r, {headerBlock({}), recordBlock(first, 2, 21), recordBlock(second, 3, 21)})) << lastError_;
    auto rows = detailRows(r);
    ASSERT_EQ(rows.size(), 42u);
    EXPECT_EQ(rows[0].at("Memory Number"), "1");
    EXPECT_EQ(rows[0].at("Secret Code"), "1000");
    // 10830 is 010830 as six digits: day 1 at 08:30. 312359 is day 31 at 23:59.
    EXPECT_EQ(rows[0].at("Day In 1"), "1");
    EXPECT_EQ(rows[0].at("Time In 1"), Value::DateTime(plat::EncodeTime(8, 30, 0, 0)).asString());
    EXPECT_EQ(rows[0].at("Day Out 1"), "31");
    EXPECT_EQ(rows[0].at("Time Out 1"), Value::DateTime(plat::EncodeTime(23, 59, 0, 0)).asString());
    // The third sign is 000830. Its day is zero, and the time is stored as 0 and not as 08:30.
    EXPECT_EQ(rows[0].at("Day In 2"), "0");
    EXPECT_EQ(rows[0].at("Time In 2"), Value::DateTime(0).asString());
    // Eight hours thirty minutes are kept as the decimal number 8.3; the minutes are not turned
    // into a fraction of an hour.
    EXPECT_EQ(rows[0].at("Time"), Value(8.3).asString());
    // Pay is taken as a whole amount and not as cents.
    EXPECT_EQ(rows[0].at("Pay"), money(12500));
    EXPECT_EQ(rows[41].at("Memory Number"), "42");
    EXPECT_EQ(rows[41].at("Secret Code"), "2020");

    struct Case {
        int size, count;
        const char *code;
    };
    // A record without a secret code stores 0. One without signs leaves Day In 1 empty, which is
    // different from the 0 of a sign that was read as zero.
    for (const Case c : {Case{56, 23, "0"}, Case{13, 21, "77"}, Case{8, 3, "0"}}) {
        SCOPED_TRACE(c.size);
        Bytes recs;
        for (int i = 0; i < c.count; ++i)
            recs = cat({recs, clerkRecord(c.size, 77, {10830}, 745, 3)});
        ASSERT_TRUE(poll(r, {headerBlock({}), recordBlock(recs, 2, c.count)})) << lastError_;
        rows = detailRows(r);
        std::erase_if(rows, [&](const Snapshot &row) { return row.at("Poll Id") != std::to_string(r.PollId); });
        ASSERT_EQ(rows.size(), std::size_t(c.count));
        EXPECT_EQ(rows.back().at("Memory Number"), std::to_string(c.count));
        EXPECT_EQ(rows[0].at("Secret Code"), c.code);
        EXPECT_EQ(rows[0].at("Time"), Value(7.45).asString());
        EXPECT_EQ(rows[0].at("Day In 1"), c.size == 56 ? "1" : "");
    }
    // A record size of 20 is not in the list, and a count of 0 gives no size at all, even though
    // the block is exactly one 61-byte record long.
    EXPECT_FALSE(poll(r, {headerBlock({}), recordBlock(Bytes(2 * 20, 0), 2, 2)}));
    EXPECT_FALSE(poll(r, {headerBlock({}), recordBlock(Bytes(61, 0), 2, 0)}));
}

// ---------------------------------------------------------------------------
// Guest checks

Bytes le(std::int64_t v, int n)
{
    Bytes out;
    // Lowest byte first. The unsigned conversion makes the shift well defined for negative amounts
    // and yields their two's complement: le(-1000, 4) is 18 FC FF FF.
    for (int i = 0; i < n; ++i)
        out.push_back(std::uint8_t(std::uint64_t(v) >> (8 * i)));
    return out;
}

// How the check record differs between the report classes. size is checkLen plus 2 for the table,
// 4 for guests and clerk, 160 for the amounts and 1 for training, plus 1 for tableByte, 7 for
// nonAdd and 3 for tail. For the last row that is 5 + 167 + 7 + 3 = 182.
struct GuestCheckClass {
    const char *cls;
    int checkLen;
    bool tableByte, nonAdd, tail;
    std::size_t size;
};

const GuestCheckClass guestCheckClasses[] = {
    {"tEcrRptSamGstChk", 4, false, false, true, 174},    {"tEcrRptSamGstChk025", 4, false, false, false, 171},
    {"tEcrRptSamGstChk028", 5, false, false, true, 175}, {"tEcrRptSamGstChk205", 5, true, false, true, 176},
    {"tEcrRptSamGstChk223", 5, false, true, true, 182},
};

// A check: number, table, guests, clerk, then the 4-byte cent amounts
// (amount k of the body is k x 100 + 1 cents), the amount, the training byte.
Bytes guestCheck(const GuestCheckClass &c, std::int64_t Number, std::int64_t Amount, std::uint8_t Training,
                 std::int64_t NonAdd = 0)
{
    // Two encodings are mixed in one record: check number, table and non-add number are BCD, while
    // guests, clerk and amounts are binary with the low byte first.
    Bytes out = cat({bcd(Number, c.checkLen, false), bcd(12, 2, false)});
    if (c.tableByte)
        out.push_back(0xEE);
    out = cat({out, le(3, 2), le(7, 2)});
    // Position 1 is the check's amount and is set by the caller. The other positions are numbered,
    // so a stored 14.01 can only come from position 14.
    for (int k = 0; k < 40; ++k)
        out = cat({out, le(k == 1 ? Amount : k * 100 + 1, 4)});
    if (c.nonAdd)
        out = cat({out, bcd(NonAdd, 7, false)});
    out.push_back(Training);
    if (c.tail)
        out = cat({out, Bytes(3, 0x55)});
    return out;
}

// Guest check polls have no header block: the first block already holds checks, and the AllPolls
// row has to be filled from defaults, from the clock and from fixed positions in that block. The
// classes differ in record layout but share one detail table.
TEST_F(ReportTest, GuestChecksOfEveryGenerationFromTheFirstBlockOn)
{
    for (const GuestCheckClass &c : guestCheckClasses) {
        SCOPED_TRACE(c.cls);
        tEcrRptSam &r = ownRpt(c.cls);
        EXPECT_EQ(r.PrgRecSize(), std::int16_t(c.size));
        EXPECT_EQ(r.TableName(), "tEcrRptSamGstChk");
        r.SetIntOpt(5, 1);
        const Bytes checks = cat({guestCheck(c, 101, -1000, 0x01, 12345678901234), guestCheck(c, 102, 250, 0xFE),
                                  guestCheck(c, 103, 0, 0)});
        ASSERT_EQ(checks.size(), 3 * c.size);
        // Both blocks announce 0 records and are accepted, so the number of checks comes from the
        // block length divided by the record size.
        ASSERT_TRUE(poll(r, {recordBlock(checks, 1, 0), recordBlock(guestCheck(c, 104, 1, 0), 2, 0)})) << lastError_;
        auto rows = detailRows(r);
        // The classes write to the same table, so the rows of the classes tested before are
        // filtered out.
        std::erase_if(rows, [&](const Snapshot &row) { return row.at("Poll Id") != std::to_string(r.PollId); });
        ASSERT_EQ(rows.size(), 4u);
        const Snapshot &row = rows[0];
        EXPECT_EQ(row.size(), 43u);
        EXPECT_EQ(row.at("Check Number"), "101");
        EXPECT_EQ(row.at("Table Number"), "12");
        EXPECT_EQ(row.at("Guest Number"), "3");
        EXPECT_EQ(row.at("Clerk Number"), "7");
        EXPECT_EQ(row.at("Count"), Value(0.01).asString());
        EXPECT_EQ(row.at("Amount"), money(-10.00));
        EXPECT_EQ(row.at("NonTaxTotal"), money(2.01));
        EXPECT_EQ(row.at("Taxable 1"), money(4.01));
        EXPECT_EQ(row.at("Tax 4"), money(14.01));
        EXPECT_EQ(row.at("Tax Total"), money(15.01));
        EXPECT_EQ(row.at("Tax Exempt 7"), money(23.01));
        EXPECT_EQ(row.at("Tax Percent 1"), money(25.01));
        EXPECT_EQ(row.at("Add Check 7"), money(39.01));
        // The training flag is the lowest bit of its byte: 0x01 is true, while 0xFE, with the
        // other seven bits set, is false.
        EXPECT_EQ(row.at("Training"), Value(true).asString());
        EXPECT_EQ(rows[1].at("Training"), Value(false).asString());
        // Classes without the number still have the column and leave it empty.
        EXPECT_EQ(row.at("Non Add Num"), c.nonAdd ? "12345678901234" : "");
        EXPECT_EQ(rows[3].at("Check Number"), "104");

        OpenAllPolls();
        db::Table &t = dmAllPolls()->tblAllPolls;
        ASSERT_TRUE(t.FindKey({r.PollId}));
        EXPECT_EQ(t.FieldByName("Polled Area").AsString(), "AREA 1");
        EXPECT_EQ(t.FieldByName("Poll Type").AsString(), "Z");
        // There is no register date in such a poll, so the time of the clock is stored. The fixed
        // clock makes the exact comparison possible.
        EXPECT_EQ(t.FieldByName("Ecr Date").AsDateTime(), clock_.now());
        // Bytes 17 and 18 lie inside the first check.
        const auto digits = [](std::uint8_t b) { return (b >> 4) * 10 + (b & 15); };
        // For the first class these two bytes are the clerk number, 07 00, which gives 7 x 100 + 0
        // = 700. With a check number one byte longer they are 00 07, which gives 7.
        EXPECT_EQ(t.FieldByName("Z Counter").AsInteger(), digits(checks[8]) * 100 + digits(checks[9]));
    }
}

// Fields a long or a short integer does not hold: a clerk's secret code of
// ten BCD digits, a check's table number of FF FF (two BCD bytes read as
// 65535) are stored as read.
TEST_F(ReportTest, ATenDigitSecretCodeAndATableNumberOfFFFFAreStoredAsRead)
{
    tEcrRptSam &clerks = rpt("tEcrRptSamClerkTime");
    ASSERT_TRUE(poll(clerks, {headerBlock({}),
                              recordBlock(testsupport::hex("99 99 99 99 99  00 07 45  00 00 00 00 03"), 2, 1)}))
        << lastError_;
    auto rows = detailRows(clerks);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Secret Code"), "9999999999");
    EXPECT_EQ(rows[0].at("Time"), Value(7.45).asString());

    const GuestCheckClass &c = guestCheckClasses[0];
    Bytes check = guestCheck(c, 101, 250, 0);
    // Proves that the table number sits at indexes 4 and 5 before those bytes are overwritten; a
    // change in guestCheck would otherwise spoil another field unnoticed.
    ASSERT_EQ(Bytes(check.begin(), check.begin() + 6), testsupport::hex("00 00 01 01  00 12"));
    check[4] = check[5] = 0xFF;
    tEcrRptSam &checks = ownRpt(c.cls);
    ASSERT_TRUE(poll(checks, {recordBlock(check, 1, 0)})) << lastError_;
    rows = detailRows(checks);
    std::erase_if(rows, [&](const Snapshot &row) { return row.at("Poll Id") != std::to_string(checks.PollId); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Check Number"), "101");
    // Nibbles of 15 taken as decimal digits would give 15000 + 1500 + 150 + 15 = 16665. The
    // expected 65535 is the two bytes read as one binary number.
    EXPECT_EQ(rows[0].at("Table Number"), "65535");
}

// Eight checks of 174 bytes are 1392 bytes, a whole multiple of the record size, so the refusal
// comes from the number of checks and not from the division.
TEST_F(ReportTest, EightGuestChecksInABlockAreRefused)
{
    const GuestCheckClass &c = guestCheckClasses[0];
    Bytes eight;
    for (int i = 0; i < 8; ++i)
        eight = cat({eight, guestCheck(c, i + 1, 1, 0)});
    EXPECT_FALSE(poll(ownRpt(c.cls), {recordBlock(eight, 1, 0)}));
    EXPECT_TRUE(allPolls().empty());
}

// ---------------------------------------------------------------------------
// Cashier

// The 72 entries of a cashier record in record order: B count and total, C
// count only, T total only. Entry e (from 0) holds count e + 1 and total
// (e + 1) x 100 + 1, unless Totals or Counts says otherwise.
Bytes cashierMain(Widths w, const std::map<int, std::int64_t> &Totals = {},
                  const std::map<int, std::int64_t> &Counts = {})
{
    // The string has one letter for each entry: 68 B, 2 C and 2 T, so 70 counts and 70 totals.
    // That is 70 x 12 = 840 bytes, or 980 with the Z3 widths.
    const std::string kinds = "CTB" "BBBB" "BBBB" "BBBB" "BBBB" "BBB" "BBBBBBBBBB" "BBBBBB" "BBBBBBBB" "BBB"
                              "BBBBBBBBB" "CT" "BBBBBBBBBBBB";
    Bytes out;
    for (std::size_t e = 0; e < kinds.size(); ++e) {
        // Numbers follow the entry position, also for entries that hold just one of the two. Entry
        // 5 without an override has count 6 and total 601.
        const auto total = Totals.count(int(e)) ? Totals.at(int(e)) : std::int64_t(e + 1) * 100 + 1;
        const auto count = Counts.count(int(e)) ? Counts.at(int(e)) : std::int64_t(e) + 1;
        if (kinds[e] != 'T')
            out = cat({out, bcd(count, w.count)});
        if (kinds[e] != 'C')
            out = cat({out, bcd(total, w.total)});
    }
    return out;
}

// Twenty groups: group n with count n x 100 + 75 hundredths and total n x 100 + 75, then their numbers.
Bytes cashierGroups(Widths w)
{
    Bytes out;
    for (int n = 1; n <= 20; ++n)
        out = cat({out, bcd(n * 100 + 75, w.count), bcd(n * 100 + 75, w.total)});
    // The group numbers come after all twenty pairs, one BCD byte each: 0x12 is group 12, not 18.
    for (int n = 1; n <= 20; ++n)
        out.push_back(n == 1 ? 0x00 : n == 2 ? 0x05 : 0x12);
    return out;
}

// The eight lengths are the two main sizes, alone or with groups and with a name. Groups add 260
// bytes, or 300 with the Z3 widths, and a name adds 12: 840 + 260 + 12 = 1112. The Z3 setting is
// left alone, so the report has to recognise the widths from the length.
TEST_F(ReportTest, CashierRecordsOfEveryLength)
{
    tEcrRptSam &r = rpt("tEcrRptSam6500Cshr", v231_.get());
    struct Case {
        int length;
        Widths w;
        bool groups, name;
    };
    const Case cases[] = {{840, kNoZ3, false, false}, {852, kNoZ3, false, true},  {980, kZ3, false, false},
                          {992, kZ3, false, true},    {1100, kNoZ3, true, false}, {1112, kNoZ3, true, true},
                          {1280, kZ3, true, false},   {1292, kZ3, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        Bytes record = cashierMain(c.w, {{5, -1234}});
        if (c.groups)
            record = cat({record, cashierGroups(c.w)});
        if (c.name)
            record = cat({record, Bytes{'A', 'N', 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0}});
        ASSERT_EQ(record.size(), std::size_t(c.length));
        // One cashier a block. The record has no memory number, so the two blocks become 1 and 2,
        // starting again with each poll.
        ASSERT_TRUE(poll(r, {headerBlock({}), recordBlock(record), recordBlock(record, 3)})) << lastError_;
        auto rows = detailRows(r);
        // This table spells its column Poll ID, unlike the other detail tables, and the snapshot
        // lookup takes the name exactly as written.
        std::erase_if(rows, [&](const Snapshot &row) { return row.at("Poll ID") != std::to_string(r.PollId); });
        ASSERT_EQ(rows.size(), 2u);
        const Snapshot &row = rows[0];
        EXPECT_EQ(row.size(), 180u);
        EXPECT_EQ(row.at("Memory Number"), "1");
        EXPECT_EQ(rows[1].at("Memory Number"), "2");
        EXPECT_EQ(row.at("Name"), c.name ? "ANN" : "");
        EXPECT_EQ(row.at("Customer Count"), "1");
        EXPECT_EQ(row.at("Net Sale Total"), money(2.01));
        EXPECT_EQ(row.at("Non Tax Total"), money(3.01));
        // The override of entry 5, which is TaxSales 03 because the tax sales start at entry 3.
        EXPECT_EQ(row.at("TaxSales 03 Total"), money(-12.34));
        EXPECT_EQ(row.at("TaxCrdt 01 Count"), "16");
        EXPECT_EQ(row.at("PrctDisc 10 Total"), money(32.01));
        EXPECT_EQ(row.at("Chk In Drwr Count"), "37");
        EXPECT_EQ(row.at("ChgSales 08 Total"), money(46.01));
        EXPECT_EQ(row.at("No Sale Count"), "59");
        // Entry 59 has total 6001, stored as a whole number and not as 60.01.
        EXPECT_EQ(row.at("NonAddNum Total"), "6001");
        EXPECT_EQ(row.at("Promo Count"), "61");
        EXPECT_EQ(row.at("Guests Count"), "65");
        EXPECT_EQ(row.at("MM Total"), money(70.01));
        EXPECT_EQ(row.at("Future Use 02 Total"), money(72.01));
        if (c.groups) {
            EXPECT_EQ(row.at("Group1"), "0");
            EXPECT_EQ(row.at("Group2"), "5");
            EXPECT_EQ(row.at("Group3"), "12");
            // 275 hundredths are rounded to 3 for the count, while the total keeps its cents as
            // 2.75.
            EXPECT_EQ(row.at("Group2 Count"), "3");
            EXPECT_EQ(row.at("Group2 Total"), money(2.75));
            EXPECT_EQ(row.at("Group20 Total"), money(20.75));
        } else {
            // Records without groups leave these columns empty; a group numbered 0 would show as
            // 0.
            EXPECT_EQ(row.at("Group1"), "");
            EXPECT_EQ(row.at("Group1 Count"), "");
        }
    }
}

// With the Z3 area a count holds eleven digits, beyond a long integer: the
// poll stores it exactly.
TEST_F(ReportTest, ElevenDigitCountsAreStoredExactly)
{
    // The wide counts need the Z3 area: six bytes hold eleven digits and the sign, five bytes just
    // nine digits.
    setZ3(true);
    // The largest and the smallest count of eleven digits, and 2147483648, which is one more than
    // a signed 32-bit integer can hold.
    const std::int64_t counts[] = {99999999999, -99999999999, 2147483648};
    const struct {
        const char *cls;
        int pairs, pair;
        const char *column;
    } cases[] = {{"tEcrRptSamFinancial", 83, 16, "Eat In Count"},
                 {"tEcrRptSamDaily", 31, 0, "Day 01 Count"},
                 {"tEcrRptSamTime", 48, 47, "Time 48 Count"},
                 {"tEcrRptSam6500Cshr", 0, 0, "Customer Count"}};
    for (const auto &c : cases)
        for (const std::int64_t count : counts) {
            SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(count));
            tEcrRptSam &r = rpt(c.cls);
            // pairs of 0 marks the cashier case, whose record comes from cashierMain. For the
            // others the pair at the given position gets the count.
            const Bytes record = c.pairs ? numberedPairs(c.pairs, kZ3, {{c.pair, {count, 100}}})
                                         : cashierMain(kZ3, {}, {{c.pair, count}});
            ASSERT_TRUE(poll(r, {headerBlock({}), recordBlock(record)})) << lastError_;
            EXPECT_EQ(detailRows(r).back().at(c.column), std::to_string(count));
        }
}

// An empty record block is accepted and leaves one row without a memory number, where the
// financial report adds none. The two refused polls that follow must not change that row or the
// AllPolls row.
TEST_F(ReportTest, CashierBlocksOfNoRecordOrAnUnlistedLength)
{
    tEcrRptSam &r = rpt("tEcrRptSam6500Cshr");
    ASSERT_TRUE(poll(r, {headerBlock({}), recordBlock({})})) << lastError_;
    auto rows = detailRows(r);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Memory Number"), "");
    EXPECT_FALSE(poll(r, {headerBlock({}), recordBlock(Bytes(855, 0))}));
    // The expected size in both messages equals the length of the poll's first record block. Here
    // that is 855 itself, which is refused because it is not a listed length; below it is 840,
    // which the later block of 100 does not match.
    EXPECT_EQ(lastError_, "Block Size Mismatch, got: 855\r  expecting: 855");
    EXPECT_FALSE(poll(r, {headerBlock({}), recordBlock(cashierMain(kNoZ3)), recordBlock(Bytes(100, 0), 3)}));
    EXPECT_EQ(lastError_, "Block Size Mismatch, got: 100\r  expecting: 840");
    EXPECT_EQ(detailRows(r).size(), 1u);
    EXPECT_EQ(allPolls().size(), 1u);
}

// The lists tell which columns are grouped, summed and selected when polls are combined. Their
// order matters, since the positions are checked: Group1 stands at 2, and with twenty groups that
// makes 22 entries.
TEST_F(ReportTest, CashierConsolidationLists)
{
    tEcrRptSam &r = rpt("tEcrRptSam6500Cshr");
    ASSERT_EQ(r.SQLGroupList.size(), 22u);
    EXPECT_EQ(r.SQLGroupList[2], "Group1");
    ASSERT_EQ(r.SQLSumFieldsList.size(), 153u);
    EXPECT_EQ(r.SQLSumFieldsList.front(), "Customer Count");
    // The first 113 sums belong to the main entries. The remaining 40 have room for a count and a
    // total of each of the twenty groups, which brings the list to 153.
    EXPECT_EQ(r.SQLSumFieldsList[112], "MM Total");
    EXPECT_EQ(r.SQLSumFieldsList[113], "Group1 Count");
    ASSERT_EQ(r.SQLFieldsList.size(), 155u);
    EXPECT_EQ(r.SQLFieldsList[0], "Memory Number");
}

} // namespace
