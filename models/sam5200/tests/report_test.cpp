// The SAM5200 report classes: the number forms, and polled report files made
// by an encoder of the register's blocks (written here, apart from the
// decoders) stored into detail rows and the poll's AllPolls row.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>

#include "foundation/obj_registry.h"
#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/component.h"
#include "models/sam5200/reports/number_forms.h"
#include "models/sam5200/reports/rpt_sam5200.h"
#include "models/sam5200/tests/sam5200_fixture.h"
#include "platform/core/clock.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "testsupport/bytes.h"

using namespace sam5200test;
using db::Value;
using familytest::Snapshot;
using testsupport::Bytes;

namespace {

// ---------------------------------------------------------------------------
// The register's side: the bytes it sends for values.

Bytes le(std::uint64_t v, int n)
{
    // Lowest byte first, and whatever does not fit in n bytes is cut off. n may be at most 8,
    // because a shift by 64 bits or more is undefined.
    Bytes out;
    for (int i = 0; i < n; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
    return out;
}

// Joins the parts in the order given, so a record is written as its fields in sequence, without
// gaps.
Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A 32-bit two's complement word.
Bytes word(std::int64_t v)
{
    // The narrowing keeps the low 32 bits: -1 becomes FF FF FF FF, while 0x80000000 and 4200000001
    // pass with their bits unchanged. Tests can therefore name a word by either its signed or its
    // unsigned value.
    return le(std::uint64_t(std::uint32_t(v)), 4);
}

// Amount in cents, high word first: H the 10^9 cents, L the rest; a small
// negative amount is all in L.
Bytes splitHigh(std::int64_t cents)
{
    if (cents < 0)
        return cat({word(0), word(cents)});
    // 12345678912 cents (123456789.12) become the words 12 and 345678912. A negative amount has
    // left above, because division would give both words a sign.
    return cat({word(cents / 1000000000), word(cents % 1000000000)});
}

// Amount in cents, low word first: L 0, H the cents.
Bytes splitLow(std::int64_t cents)
{
    // This encoder fills the second word alone, so it suits amounts that fit 32 bits of cents; the
    // first word stays 0.
    return cat({word(0), word(cents)});
}

Bytes text(const std::string &s, std::size_t n)
{
    // Shorter texts are filled up with zeros and longer ones cut, so a record keeps its width
    // whatever the name.
    Bytes out(s.begin(), s.end());
    out.resize(n, 0);
    return out;
}

// A stored block: two leading bytes, the records, and Tail bytes after them.
std::string block(const std::vector<Bytes> &records, int Tail = 3)
{
    // With the default tail the framing is five bytes, which is what the size checks below
    // subtract. The tail is filled with EE, so a decoder that read it as a record would show up in
    // the values.
    Bytes b{0x01, 0x02};
    for (const Bytes &r : records)
        b.insert(b.end(), r.begin(), r.end());
    b.insert(b.end(), std::size_t(Tail), 0xEE);
    return std::string(b.begin(), b.end());
}

std::string sized(std::size_t length)
{
    // For tests in which the length decides; the zeros carry no values.
    return std::string(length, '\0');
}

void writePoll(const std::string &name, const std::vector<std::string> &blocks)
{
    TBlockFileData data;
    // The count is taken from the same vector, so the file's header agrees with its blocks.
    data.Blocks = blocks;
    data.Count = std::int32_t(blocks.size());
    WriteBlockFile(name, data);
}

std::string num(double v)
{
    // Expected numbers are turned into text by the database's own value type, so they can be
    // compared with the strings in a snapshot.
    return Value(v).asString();
}

std::string num(std::int64_t v)
{
    // std::int64_t is long on some platforms and long long on others; the cast settles which type
    // Value is given.
    return Value(static_cast<long long>(v)).asString();
}

// ---------------------------------------------------------------------------

class ReportTest : public ModelTest {
protected:
    explicit ReportTest(TClass Rom = tEcrSam520027::ClassRef())
        : ModelTest(Rom), clock_(plat::EncodeDateTime({2026, 12, 12}, {18, 45, 0, 0}))
    {
        // The clock is global to the process. The one in place before is kept and put back by the
        // destructor, while clock_ still exists; otherwise later tests would read the time through
        // a destroyed object.
        previous_ = plat::setClock(&clock_);
    }
    ~ReportTest() override { plat::setClock(previous_); }

    tEcrRptSam5200 &rpt(const std::string &cls)
    {
        tEcrRpt *r = model_->FindRpt(cls);
        // A class name the machine does not know fails the test with that name instead of
        // dereferencing null.
        if (!r)
            throw std::runtime_error(std::string(model_->ClassName()) + " has no report " + cls);
        return dynamic_cast<tEcrRptSam5200 &>(*r);
    }

    void addRows(const std::string &prgClass, const std::vector<familytest::Row> &rows)
    {
        // Fills a program's table, for reports that take descriptors or group numbers from the
        // machine's programs.
        familytest::fill(model_->FindPrg(prgClass)->OpenPrgTable(), rows);
    }

    // Stores the poll; false (and the message kept) when the store failed.
    bool poll(tEcrRptSam5200 &r, const std::vector<std::string> &blks)
    {
        // The same file name serves every poll of a test, so each call replaces the blocks of the
        // last.
        writePoll(file("poll"), blks);
        try {
            r.RptFlToTbl(file("poll"));
            return true;
        } catch (const std::exception &e) {
            // The message stays until the next failure; a later success does not clear it. Read it
            // only after poll() has returned false.
            lastError_ = e.what();
            return false;
        }
    }

    std::vector<Snapshot> detailRows(tEcrRptSam5200 &r, std::int32_t pollId = 0)
    {
        // Opens a table object of its own by name. Before the first store the detail table may not
        // exist, which counts as no rows.
        db::Table t;
        t.SetDatabaseName(r.DataBaseName());
        t.SetTableName(r.TableName());
        if (!t.Exists())
            return {};
        t.Open();
        std::vector<Snapshot> rows = familytest::snapshots(t);
        // The table keeps the rows of earlier polls. An id narrows the result to one of them, and
        // 0, the default, returns all.
        if (pollId != 0)
            std::erase_if(rows, [&](const Snapshot &row) { return row.at("Poll Id") != std::to_string(pollId); });
        return rows;
    }

    std::vector<Snapshot> allPolls()
    {
        OpenAllPolls();
        return familytest::snapshots(dmAllPolls()->tblAllPolls);
    }

    plat::ManualClock clock_;
    plat::Clock *previous_;
    std::string lastError_;
};

// The same fixture on an M-generation machine, whose reports have wider names and two-word PLU
// codes.
class MReportTest : public ReportTest {
protected:
    MReportTest() : ReportTest(tEcrSam5240M46::ClassRef()) {}
};

// ---------------------------------------------------------------------------
// Number forms.

TEST(Sam5200NumberForms, EveryFormReadsItsCases)
{
    using sam5200::TNumberForm;
    using F = TNumberForm;
    // The forms differ mainly in sign. 80000000 is positive where a leading FF byte marks a
    // negative, and negative in the signed form. The threshold form turns at 4200000000: that word
    // is 42000000.00, and one more is 4200000001 - 2^32 = -94967295, or -949672.95.
    const struct {
        F form;
        Bytes bytes;
        double value;
    } cases[] = {
        {F::HundredthsFF, {0x10, 0x27, 0, 0}, 100.00},
        {F::HundredthsFF, {0xFF, 0xFF, 0xFF, 0xFF}, -0.01},
        {F::HundredthsFF, {0, 0, 0, 0x80}, 21474836.48},
        {F::WholeFF, {0x10, 0x27, 0, 0}, 10000},
        {F::WholeFF, {0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {F::WholeFF, {0, 0, 0, 0x80}, 2147483648.0},
        {F::SignedHundredths, {0x10, 0x27, 0, 0}, 100.00},
        {F::SignedHundredths, {0xFF, 0xFF, 0xFF, 0xFF}, -0.01},
        {F::SignedHundredths, {0, 0, 0, 0x80}, -21474836.48},
        {F::SplitHighFirst, {0, 0, 0, 0, 0x39, 0x30, 0, 0}, 123.45},
        {F::SplitHighFirst, {0x0C, 0, 0, 0, 0x40, 0xA4, 0x9A, 0x14}, 123456789.12},
        {F::SplitHighFirst, {0x0C, 0, 0, 0, 0x40, 0xF8, 0x9A, 0x14}, 123457004.16},
        {F::SplitHighFirst, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, -0.01},
        {F::SplitHighFirst, {0, 0, 0, 0x80, 0, 0, 0, 0}, 21474836480000000.0},
        {F::SplitLowFirst, {0, 0, 0, 0, 0x39, 0x30, 0, 0}, 123.45},
        {F::SplitLowFirst, {0, 0, 0, 0, 0xD2, 0x04, 0, 0}, 12.34},
        {F::SplitLowFirst, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, -0.01},
        {F::SplitLowFirst, {0x64, 0, 0, 0, 0, 0, 0, 0}, 0.000000001},
        {F::SplitLowFirst, {0, 0, 0, 0, 0, 0, 0, 0x80}, 21474836.48},
        {F::Threshold, {0x39, 0x30, 0, 0}, 123.45},
        {F::Threshold, {0xFF, 0xFF, 0xFF, 0xFF}, -0.01},
        {F::Threshold, {0x00, 0xEA, 0x56, 0xFA}, 42000000.00},
        {F::Threshold, {0x01, 0xEA, 0x56, 0xFA}, -949672.95},
        {F::Threshold, {0, 0, 0, 0x80}, 21474836.48},
    };
    for (const auto &c : cases) {
        TBlockBuf buf{};
        // The bytes are put at 10 rather than 0, so a reader that ignored its position would find
        // zeros.
        std::copy(c.bytes.begin(), c.bytes.end(), buf.begin() + 10);
        EXPECT_EQ(sam5200::NumberFromBuf(c.form, buf, 10), c.value)
            << "form " << int(c.form) << " bytes " << testsupport::bytesText(c.bytes);
        EXPECT_EQ(sam5200::FormBytes(c.form), int(c.bytes.size()));
    }
}

// A form's rule is what its bytes give: every word at an edge of the FF
// test, the threshold or the sign (each word of the split forms) gives
// units within the rule, and some give its least and its greatest.
TEST(Sam5200NumberForms, EachFormsRuleSpansWhatItsBytesGive)
{
    using F = sam5200::TNumberForm;
    // 0xFEFFFFFF and 0xFF000000 are the two sides of the FF test, 0x7FFFFFFF and 0x80000000 those
    // of the sign, and 4200000000 with its neighbours those of the threshold.
    const std::uint32_t words[] = {0,          1,          4199999999, 4200000000, 4200000001,
                                   0x7FFFFFFF, 0x80000000, 0xFEFFFFFF, 0xFF000000, 0xFFFFFFFF};
    // Eleven decimals for the form with the low word first: its first word counts in steps of
    // 10^-11, so 100 there is the 0.000000001 of the case above.
    const struct {
        F form;
        int decimals;
    } forms[] = {{F::HundredthsFF, 2}, {F::WholeFF, 0},    {F::SignedHundredths, 2},
                 {F::SplitHighFirst, 2}, {F::SplitLowFirst, 11}, {F::Threshold, 2}};
    for (const auto &f : forms) {
        SCOPED_TRACE(int(f.form));
        const TTypedRule rule = sam5200::FormRule(f.form);
        EXPECT_EQ(rule.Decimals, f.decimals);
        bool least = false, greatest = false;
        // Pairing every word with every other covers the split forms, whose two words both count.
        // The four-byte forms take the first word and ignore the second.
        for (const std::uint32_t first : words)
            for (const std::uint32_t second : words) {
                TBlockBuf buf{};
                const Bytes b = cat({le(first, 4), le(second, 4)});
                std::copy(b.begin(), b.end(), buf.begin());
                const std::int64_t units = sam5200::UnitsFromBuf(f.form, buf, 0);
                EXPECT_GE(units, *rule.Least) << testsupport::bytesText(b);
                EXPECT_LE(units, *rule.Greatest) << testsupport::bytesText(b);
                // Staying within the limits would also hold for a rule that is too wide, so both
                // ends must be reached by some pair.
                least = least || units == *rule.Least;
                greatest = greatest || units == *rule.Greatest;
            }
        EXPECT_TRUE(least);
        EXPECT_TRUE(greatest);
    }
}

TEST(Sam5200NumberForms, MPluCodesAreExactAndALowPartOfNineDigitsIsDamage)
{
    // A code is high x 10^8 + low: 7 and 5 give 700000005. The largest parts, 9999999 and
    // 99999999, give fifteen digits, which a double still holds exactly.
    const struct {
        std::uint32_t high, low;
        std::int64_t code;
    } cases[] = {{0, 42, 42}, {7, 5, 700000005}, {1, 23, 100000023}, {12, 34, 1200000034},
                 {9999999, 99999999, 999999999999999}};
    for (const auto &c : cases) {
        TBlockBuf buf{};
        const Bytes b = cat({le(c.high, 4), le(c.low, 4)});
        std::copy(b.begin(), b.end(), buf.begin());
        EXPECT_EQ(sam5200::MPluCodeFromBuf(buf, 0, 1, 0), c.code);
    }
    // One bad part each: a low part of nine digits would spill into the high one, and a high part
    // of eight digits would give a code of sixteen.
    for (const Bytes &bad : {cat({le(0, 4), le(100000000, 4)}), cat({le(10000000, 4), le(0, 4)})}) {
        TBlockBuf buf{};
        std::copy(bad.begin(), bad.end(), buf.begin());
        try {
            // The block is passed counted from 1 and the record from 0, so 2 and 4 must be
            // reported as block 2, record 5.
            sam5200::MPluCodeFromBuf(buf, 0, 2, 4);
            ADD_FAILURE() << "no error for " << testsupport::bytesText(bad);
        } catch (const ERecMismatch &e) {
            EXPECT_NE(std::string(e.what()).find("block 2, record 5"), std::string::npos) << e.what();
        }
    }
}

// ---------------------------------------------------------------------------
// Financial.

Bytes fnclRecord(std::int64_t count, std::int64_t cents)
{
    // Twelve bytes: a count word, then the amount as two words with the high one first.
    return cat({word(count), splitHigh(cents)});
}

// 84 lines: line n counts n (line 3: 12.50, line 25: 4 customers), amounts n x 1.00 (line 25 100.00).
std::vector<Bytes> fnclLines(std::int64_t custCents = 10000, std::int64_t customers = 4)
{
    std::vector<Bytes> lines;
    for (int n = 1; n <= 84; ++n) {
        std::int64_t count = n, cents = n * 100;
        if (n == 3)
            count = 1250;
        if (n == 25)
            count = customers, cents = custCents;
        lines.push_back(fnclRecord(count, cents));
    }
    return lines;
}

TEST_F(ReportTest, AFinancialPollOf84LinesStores86RowsWithTheComputedLines)
{
    familytest::Row logo{{"LineNo", 1}};
    // The column names are taken from the table by position, with field 0 being the line number,
    // so the test need not spell out 84 names.
    for (int n = 1; n <= 84; ++n)
        logo.push_back({prg("tEcrPrgSam5200LogoFin").OpenPrgTable().Fields(n).FieldName(), "LINE " + std::to_string(n)});
    addRows("tEcrPrgSam5200LogoFin", {logo});
    auto &r = rpt("tEcrRptSam5200Financial");
    const std::string blk = block(fnclLines());
    // 2 + 84 x 12 + 3 = 1013.
    ASSERT_EQ(blk.size(), 1013u);
    ASSERT_TRUE(poll(r, {blk})) << lastError_;

    const auto rows = detailRows(r);
    ASSERT_EQ(rows.size(), 86u);
    // Looked up by number, so the row order does not matter. The size check after the loop proves
    // that no two rows share a number.
    std::map<int, Snapshot> byNumber;
    for (const auto &row : rows)
        byNumber[std::stoi(row.at("Number"))] = row;
    ASSERT_EQ(byNumber.size(), 86u);
    EXPECT_EQ(byNumber[1].at("Descriptor"), "LINE 1");
    EXPECT_EQ(byNumber[3].at("Count"), num(12.50));
    EXPECT_EQ(byNumber[4].at("Count"), num(std::int64_t(4)));
    EXPECT_EQ(byNumber[25].at("Amount"), num(100.00));
    EXPECT_EQ(byNumber[83].at("Descriptor"), "ITEMS/CUST");
    EXPECT_EQ(byNumber[83].at("Count"), num(3.12));
    EXPECT_EQ(byNumber[83].at("Amount"), num(0.0));
    EXPECT_EQ(byNumber[84].at("Descriptor"), "AVG $/CUST");
    EXPECT_EQ(byNumber[84].at("Amount"), num(25.00));
    EXPECT_EQ(byNumber[85].at("Descriptor"), "LINE 83");
    EXPECT_EQ(byNumber[85].at("Amount"), num(83.00));
    EXPECT_EQ(byNumber[86].at("Descriptor"), "LINE 84");

    const auto polls = allPolls();
    ASSERT_EQ(polls.size(), 1u);
    EXPECT_EQ(polls[0].at("EcrRptClass"), "tEcrRptSam5200Financial");
    EXPECT_EQ(polls[0].at("Report Name"), "Financial");
    EXPECT_EQ(polls[0].at("Poll Type"), "X");
    EXPECT_EQ(polls[0].at("Polled Area"), "AREA 1");
    EXPECT_EQ(polls[0].at("Z Counter"), "0");
}

TEST_F(ReportTest, FinancialAveragesTruncateAndNoCustomersGiveZero)
{
    auto &r = rpt("tEcrRptSam5200Financial");
    // -100.00 / 3 is cut toward zero to -33.33, and 12.50 / 3 to 4.16. In the second poll the
    // customer count is 0, and the result must be zero rather than a failed division.
    ASSERT_TRUE(poll(r, {block(fnclLines(-10000, 3))})) << lastError_;
    ASSERT_TRUE(poll(r, {block(fnclLines(10000, 0))})) << lastError_;
    std::vector<std::string> avg, items;
    for (const auto &row : detailRows(r)) {
        if (row.at("Number") == "84")
            avg.push_back(row.at("Amount"));
        if (row.at("Number") == "83")
            items.push_back(row.at("Count"));
    }
    // One value for each poll, in the order stored: the second poll adds its rows beside those of
    // the first.
    EXPECT_EQ(avg, (std::vector<std::string>{num(-33.33), num(0.0)}));
    EXPECT_EQ(items, (std::vector<std::string>{num(4.16), num(0.0)}));
}

TEST_F(ReportTest, FinancialBlocksOfOtherSizes)
{
    auto &r = rpt("tEcrRptSam5200Financial");
    std::vector<Bytes> lines = fnclLines();
    lines.pop_back();
    ASSERT_TRUE(poll(r, {block(lines)})) << lastError_;
    // PollId is that of the poll just stored, so earlier rows do not enter the count.
    EXPECT_EQ(detailRows(r, r.PollId).size(), 83u);   // no computed lines

    ASSERT_TRUE(poll(r, {sized(5)})) << lastError_;
    EXPECT_EQ(detailRows(r, r.PollId).size(), 0u);
    EXPECT_EQ(allPolls().size(), 2u);   // a 5-byte first block still indexes the poll

    // 1014 - 5 = 1009 is no multiple of 12. The size expected is that of 86 records, two more than
    // the 84 lines polled above.
    EXPECT_FALSE(poll(r, {sized(1014)}));
    EXPECT_EQ(lastError_, "Block Size Mismatch, got: 1009  expecting: 1032");
    EXPECT_EQ(allPolls().size(), 2u);
}

TEST_F(MReportTest, MFinancialDescriptorsComeFromTheMLogoCutTo12)
{
    familytest::Row logo{{"LineNo", 1}};
    db::Table &t = prg("tEcrPrgSam5200MLogoFin").OpenPrgTable();
    // The text has 18 characters, the full width of an M descriptor, while the financial report's
    // own column takes the first 12.
    logo.push_back({t.Fields(1).FieldName(), "EIGHTEEN CHARS 18X"});
    addRows("tEcrPrgSam5200MLogoFin", {logo});
    auto &r = rpt("tEcrRptSam5200Financial");
    ASSERT_TRUE(poll(r, {block({fnclRecord(1, 100)})})) << lastError_;
    const auto rows = detailRows(r);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Descriptor"), "EIGHTEEN CHA");
}

TEST_F(ReportTest, APollWhoseThirdBlockFailsLeavesTheTablesAsTheyWere)
{
    auto &r = rpt("tEcrRptSam5200Financial");
    // A stored poll comes first, so the test can tell an undone store from a table that was
    // cleared.
    ASSERT_TRUE(poll(r, {block(fnclLines())})) << lastError_;
    const auto detailBefore = detailRows(r);
    const auto pollsBefore = allPolls();
    const std::vector<Bytes> few = {fnclRecord(1, 100), fnclRecord(2, 200)};
    // The first two blocks are good. The third has 15 bytes after its framing, which is no whole
    // number of 12-byte records, so the failure comes after rows that must not remain.
    EXPECT_FALSE(poll(r, {block(few), block(few), sized(20)}));
    EXPECT_EQ(detailRows(r), detailBefore);
    EXPECT_EQ(allPolls(), pollsBefore);
}

// ---------------------------------------------------------------------------
// Clerk.

// A clerk block: the descriptor in a record of Width, then 70 lines (count n, amount n x 1.01).
std::string clerkBlock(const std::string &name, int Width, int Tail = 3)
{
    std::vector<Bytes> recs{text(name, std::size_t(Width))};
    for (int n = 1; n <= 70; ++n)
        recs.push_back(cat({word(n == 2 ? -1 : n), splitHigh(n == 3 ? -1 : n * 101)}));
    return block(recs, Tail);
}

TEST_F(ReportTest, ClerkBlocksAreOneRowEachNumberedByTheirPlace)
{
    auto &r = rpt("tEcrRptSam5200Clerk");
    const std::string b = clerkBlock("ANN\xFD", 12);
    // 2 + 12 + 70 x 12 + 3 = 857.
    ASSERT_EQ(b.size(), 857u);
    ASSERT_TRUE(poll(r, {b, clerkBlock("BOB", 12), clerkBlock("CY", 12)})) << lastError_;
    const auto rows = detailRows(r);
    ASSERT_EQ(rows.size(), 3u);
    // 70 counts and 70 amounts, and three columns besides: the poll id, the clerk number and the
    // descriptor.
    EXPECT_EQ(rows[0].size(), 143u);
    EXPECT_EQ(rows[0].at("Clerk Number"), "1");
    EXPECT_EQ(rows[0].at("Clerk Descriptor"), "ANN~");
    EXPECT_EQ(rows[2].at("Clerk Number"), "3");
    EXPECT_EQ(rows[0].at("NetSale Cnt"), num(std::int64_t(1)));
    EXPECT_EQ(rows[0].at("NetSale Amt"), num(1.01));
    EXPECT_EQ(rows[0].at("NonTax Cnt"), num(std::int64_t(-1)));
    EXPECT_EQ(rows[0].at("Tax1Sales Amt"), num(-0.01));
    EXPECT_EQ(rows[0].at("PaymentTTL Cnt"), num(std::int64_t(70)));
    EXPECT_EQ(rows[0].at("PaymentTTL Amt"), num(70.70));
    // Three blocks, and so three clerks, but a single poll in the index.
    EXPECT_EQ(allPolls().size(), 1u);

    EXPECT_FALSE(poll(r, {sized(858)}));
    // 852 is 71 x 12: at 12 characters the name is as long as a line, so the block is measured as
    // 71 records.
    EXPECT_EQ(lastError_, "Block Size Mismatch, got: 853  expecting: 852");
}

TEST_F(MReportTest, MClerkBlocksHoldAnEighteenCharacterNameAndTheLinesSixBytesLater)
{
    auto &r = rpt("tEcrRptSam5200MClerk");
    const std::string b = clerkBlock("EIGHTEEN CHARS 18X", 18);
    // 2 + 18 + 70 x 12 + 3 = 863. The lines start at byte 20 instead of 14, so a decoder using the
    // plain offset would misread the first amount checked below.
    ASSERT_EQ(b.size(), 863u);
    ASSERT_TRUE(poll(r, {b})) << lastError_;
    const auto rows = detailRows(r);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Clerk Descriptor"), "EIGHTEEN CHARS 18X");
    EXPECT_EQ(rows[0].at("NetSale Amt"), num(1.01));
    EXPECT_EQ(rows[0].at("PaymentTTL Cnt"), num(std::int64_t(70)));

    // More than 71 records is no clerk.
    EXPECT_FALSE(poll(r, {sized(5 + 12 * 72)}));
    EXPECT_EQ(lastError_, "Block Size Mismatch, got: 864  expecting: 852");
    EXPECT_EQ(detailRows(r).size(), 1u);
}

// ---------------------------------------------------------------------------
// Group.

std::vector<Bytes> groupRecs(int n, int Width, int from = 1)
{
    std::vector<Bytes> recs;
    for (int i = 0; i < n; ++i) {
        // The odd values hang on the group number, not on the position: groups 2 and 3 carry a -1,
        // so a run starting at 21 or 51 has none.
        const int g = from + i;
        recs.push_back(cat({text("G" + std::to_string(g), std::size_t(Width)), word(g == 2 ? -1 : g * 100),
                            splitLow(g == 3 ? -1 : g * 12345)}));
    }
    return recs;
}

TEST_F(ReportTest, GroupPollsAreNumberedAcrossTheirBlocks)
{
    auto &r = rpt("tEcrRptSam5200Group");
    // Group blocks end in 15 bytes instead of 3: 2 + 20 x 24 + 15 = 497.
    const std::string first = block(groupRecs(20, 12), 15);
    ASSERT_EQ(first.size(), 497u);
    ASSERT_TRUE(poll(r, {first, block(groupRecs(20, 12, 21), 15)})) << lastError_;
    const auto rows = detailRows(r);
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows[0].at("Group Num"), "1");
    EXPECT_EQ(rows[0].at("Descriptor"), "G1");
    // Counts are hundredths here, so group 1's word of 100 is 1.00 and group 2's -1 is -0.01.
    EXPECT_EQ(rows[0].at("Count"), num(1.00));
    EXPECT_EQ(rows[0].at("Amount"), num(123.45));
    EXPECT_EQ(rows[1].at("Count"), num(-0.01));
    EXPECT_EQ(rows[2].at("Amount"), num(-0.01));
    EXPECT_EQ(rows[39].at("Group Num"), "40");
    EXPECT_EQ(rows[39].at("Descriptor"), "G40");

    // One byte too many: 498 - 17 = 481, against 20 x 24 = 480.
    EXPECT_FALSE(poll(r, {sized(498)}));
    EXPECT_EQ(lastError_, "Block Size Mismatch, got: 481  expecting: 480");
}

TEST_F(MReportTest, MGroupPollsCountWholeRecordsAndRefuseMoreThan50)
{
    auto &r = rpt("tEcrRptSam5200MGroup");
    std::vector<Bytes> second = groupRecs(49, 18, 51);
    // 0x80000000 is the least signed word. It must come out as -21474836.48, where an unsigned
    // reading would give the same number without the minus.
    second[0] = cat({text("NEG", 18), word(0x80000000), splitLow(0)});
    // The second block has seven bytes more than its records and tail. They make no whole record
    // of 30 bytes and are passed over, so 50 + 49 = 99 rows are stored.
    ASSERT_TRUE(poll(r, {block(groupRecs(50, 18), 15), block(second, 15 + 7)})) << lastError_;
    const auto rows = detailRows(r);
    ASSERT_EQ(rows.size(), 99u);
    EXPECT_EQ(rows[50].at("Group Num"), "51");
    EXPECT_EQ(rows[50].at("Count"), num(-21474836.48));
    EXPECT_EQ(rows[98].at("Group Num"), "99");

    EXPECT_FALSE(poll(r, {block(groupRecs(51, 18), 15)}));
    EXPECT_EQ(lastError_, "Block Size Mismatch, got: 1530  expecting: 1500");
}

// ---------------------------------------------------------------------------
// Open table.

Bytes openRecord(const std::string &name, int Width, std::uint32_t check, std::uint8_t clerk, std::int64_t cents)
{
    // The width plus nine bytes: 21 for the plain record and 27 for the M one. The clerk is a
    // single byte, so it ends at 255.
    return cat({text(name, std::size_t(Width)), le(check, 4), Bytes{clerk}, word(cents)});
}

TEST_F(ReportTest, OpenTableRowsAndTheirConsolidationLists)
{
    auto &r = rpt("tEcrRptSam5200OpenTable");
    // The edge values: T2 has the largest check number, which must not turn negative, and T3 an
    // amount just past the threshold, which must: 4200000001 - 2^32 gives -949672.95.
    const std::string b = block({openRecord("T1", 12, 1005, 2, 12345), openRecord("T2", 12, 0xFFFFFFFF, 255, -1),
                                 openRecord("T3", 12, 7, 1, 4200000001)},
                                11);
    ASSERT_EQ(b.size(), 76u);
    ASSERT_TRUE(poll(r, {b})) << lastError_;
    const auto rows = detailRows(r);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("IndexNo"), "1");
    EXPECT_EQ(rows[0].at("CheckNo"), num(1005.0));
    EXPECT_EQ(rows[0].at("ClerkNo"), "2");
    EXPECT_EQ(rows[0].at("Amount"), num(123.45));
    EXPECT_EQ(rows[1].at("CheckNo"), num(4294967295.0));
    EXPECT_EQ(rows[1].at("ClerkNo"), "255");
    EXPECT_EQ(rows[1].at("Amount"), num(-0.01));
    EXPECT_EQ(rows[2].at("IndexNo"), "3");
    EXPECT_EQ(rows[2].at("Amount"), num(-949672.95));

    // The grouping list holds the fields that identify a check. Amount is absent from it because
    // it is summed, and would otherwise keep two polls of a check apart.
    EXPECT_EQ(r.SQLGroupList, (std::vector<std::string>{"IndexNo", "CheckNo", "ClerkNo", "Descriptor"}));
    EXPECT_EQ(r.SQLFieldsList, (std::vector<std::string>{"IndexNo", "CheckNo", "ClerkNo", "Descriptor", "Amount"}));
    EXPECT_EQ(r.SQLSumFieldsList, (std::vector<std::string>{"Amount"}));
}

// The consolidation of several polls selects the listed fields, summing the
// summed ones, grouped by the grouping ones: the same open check of two
// polls comes out as one line.
TEST_F(ReportTest, TheSameOpenCheckOfTwoPollsConsolidatesIntoOneLine)
{
    auto &r = rpt("tEcrRptSam5200OpenTable");
    ASSERT_TRUE(poll(r, {block({openRecord("T1", 12, 1005, 2, 1000)}, 11)})) << lastError_;
    // IndexNo is among the grouping fields, so the two T1 records merge because each is the first
    // of its poll. Check 1006 is in the second poll alone and keeps its 0.05.
    ASSERT_TRUE(poll(r, {block({openRecord("T1", 12, 1005, 2, 250), openRecord("T2", 12, 1006, 3, 5)}, 11)}))
        << lastError_;
    std::string fields, groups;
    for (const std::string &f : r.SQLFieldsList) {
        // A summed field goes into SUM under its own name, so it can still be read as Amount from
        // the result. The other fields must appear in the grouping list for the statement to be
        // valid.
        const bool sum = std::find(r.SQLSumFieldsList.begin(), r.SQLSumFieldsList.end(), f) != r.SQLSumFieldsList.end();
        fields += (fields.empty() ? "" : ", ") + (sum ? "SUM(\"" + f + "\") AS \"" + f + "\"" : "\"" + f + "\"");
    }
    for (const std::string &g : r.SQLGroupList)
        groups += (groups.empty() ? "" : ", ") + ("\"" + g + "\"");
    db::Query q;
    q.SetDatabaseName(r.DataBaseName());
    q.SetSQL("SELECT " + fields + " FROM \"" + r.TableName() + ".DB\" GROUP BY " + groups + " ORDER BY \"CheckNo\"");
    q.Open();
    std::vector<std::pair<double, double>> lines;   // check, amount
    for (q.First(); !q.Eof(); q.Next())
        lines.emplace_back(q.FieldByName("CheckNo").AsFloat(), q.FieldByName("Amount").AsFloat());
    EXPECT_EQ(lines, (std::vector<std::pair<double, double>>{{1005, 12.50}, {1006, 0.05}}));
}

TEST_F(MReportTest, MOpenTableBlocksHaveThreeTrailingBytes)
{
    auto &r = rpt("tEcrRptSam5200MOpenTable");
    // 2 + 3 x 27 + 3 = 86.
    const std::string b = block({openRecord("EIGHTEEN CHARS 18X", 18, 9, 3, 500), openRecord("B", 18, 10, 4, 600),
                                 openRecord("C", 18, 11, 5, 700)});
    ASSERT_EQ(b.size(), 86u);
    const std::string d = block({openRecord("D", 18, 12, 6, 800)});
    // Numbered across the blocks: only the last may hold fewer than 20.
    EXPECT_FALSE(poll(r, {b, d}));
    EXPECT_NE(lastError_.find("Block Size Mismatch"), std::string::npos) << lastError_;
    std::vector<Bytes> twenty;
    for (int i = 0; i < 20; ++i)
        twenty.push_back(openRecord("C", 18, 11, 5, 700));
    // Alone, the three-record block is the last of its poll and is accepted; it was refused above
    // because another block followed it.
    ASSERT_TRUE(poll(r, {b})) << lastError_;
    ASSERT_TRUE(poll(r, {block(twenty), d})) << lastError_;
    const auto rows = detailRows(r);
    // Three rows of the first poll, then 20 + 1 of the second.
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[0].at("Descriptor"), "EIGHTEEN CHARS 18X");
    EXPECT_EQ(rows[0].at("CheckNo"), num(9.0));
    EXPECT_EQ(rows[2].at("Amount"), num(7.00));
    EXPECT_EQ(rows[23].at("IndexNo"), "21");   // block 2 starts after a block's 20 records
    // One record more than a block holds: 21 x 27 = 567, against 20 x 27 = 540.
    EXPECT_FALSE(poll(r, {sized(5 + 27 * 21)}));
    EXPECT_EQ(lastError_, "Block Size Mismatch, got: 567  expecting: 540");
}

// ---------------------------------------------------------------------------
// PLU and PLU by group.

Bytes pluRecord(const std::string &name, std::uint16_t code, std::int64_t countHundredths, std::int64_t cents)
{
    // 26 bytes with a two-byte code, so 30 records make the 780 named in the size messages below.
    return cat({text(name, 12), le(code, 2), word(countHundredths), splitLow(cents)});
}

Bytes mpluRecord(const std::string &name, std::uint32_t high, std::uint32_t low, std::int64_t countHundredths,
                 std::int64_t cents)
{
    // 38 bytes: the name is six longer, and the code is two words, the high part first.
    return cat({text(name, 18), le(high, 4), le(low, 4), word(countHundredths), splitLow(cents)});
}

TEST_F(ReportTest, PluRowsSkipCodeZeroAndKeepTheFirstOfACode)
{
    auto &r = rpt("tEcrRptSam5200PLU");
    std::vector<std::string> log;
    r.MessageLog = [&](const std::string &line) { log.push_back(line); };
    // Codes 1, 0, 2 and 1 come in. The zero is an empty slot and is skipped, and the second 1 is
    // dropped as a duplicate. The log counts one record, so the empty slot is not part of it.
    ASSERT_TRUE(poll(r, {block({pluRecord("A", 1, 10000, 12345), pluRecord("ZERO", 0, 100, 100),
                                pluRecord("B", 2, -1, -1), pluRecord("A AGAIN", 1, 1, 1)})}))
        << lastError_;
    const auto rows = detailRows(r);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("Descriptor"), "A");
    EXPECT_EQ(rows[0].at("Count"), num(100.0));
    EXPECT_EQ(rows[0].at("Amount"), num(123.45));
    EXPECT_EQ(rows[1].at("Count"), num(-0.01));
    EXPECT_EQ(rows[1].at("Amount"), num(-0.01));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("1 record"), std::string::npos) << log[0];

    EXPECT_FALSE(poll(r, {sized(32)}));
    EXPECT_EQ(lastError_, "Block Size Mismatch, got: 27  expecting: 780");
    // Three bytes are fewer than the framing, so no record size can be worked out, and 9999 stands
    // in the message.
    EXPECT_FALSE(poll(r, {sized(3)}));
    EXPECT_EQ(lastError_, "Block Size Mismatch, got: 9999  expecting: 780");
}

TEST_F(ReportTest, PluByGroupTakesTheGroupFromThePluProgram)
{
    // Group 1 of the PLU program becomes the report's group. Code 3 is left out on purpose: a PLU
    // the program does not hold is still stored, under group 0.
    addRows("tEcrPrgSam5200PLU", {{{"PLU Code", 1}, {"Group 1", 4}}, {{"PLU Code", 2}, {"Group 1", 2}}});
    auto &r = rpt("tEcrRptSam5200PLUByGroup");
    ASSERT_TRUE(poll(r, {block({pluRecord("A", 1, 100, 100), pluRecord("B", 2, 200, 200),
                                pluRecord("NONE", 3, 300, 300)})}))
        << lastError_;
    std::map<std::string, std::string> groupOf;
    for (const auto &row : detailRows(r))
        groupOf[row.at("PLU Code")] = row.at("Group Number");
    EXPECT_EQ(groupOf, (std::map<std::string, std::string>{{"1", "4"}, {"2", "2"}, {"3", "0"}}));
    EXPECT_EQ(allPolls().at(0).at("Report Name"), "PLU By Group");
}

TEST_F(MReportTest, MPluCodesAreExactAndADamagedCodeFailsThePoll)
{
    addRows("tEcrPrgSam5200MPLU", {{{"PLU Code", 700000005.0}, {"Group 1", 9}}});
    auto &r = rpt("tEcrRptSam5200MPLUByGroup");
    // The high and low parts 7 and 5 must find the program's 700000005, which proves the code
    // exact enough to match on. The zero code is skipped here too.
    ASSERT_TRUE(poll(r, {block({mpluRecord("SEVEN", 7, 5, -1, 12345), mpluRecord("ZERO", 0, 0, 1, 1),
                                mpluRecord("FORTY-TWO", 0, 42, 0x80000000, 0)})}))
        << lastError_;
    const auto rows = detailRows(r);
    ASSERT_EQ(rows.size(), 2u);
    std::map<std::string, Snapshot> byCode;
    for (const auto &row : rows)
        byCode[row.at("PLU Code")] = row;
    EXPECT_EQ(byCode.at(num(700000005.0)).at("Group Number"), "9");
    EXPECT_EQ(byCode.at(num(700000005.0)).at("Count"), num(-0.01));
    EXPECT_EQ(byCode.at(num(42.0)).at("Group Number"), "0");
    EXPECT_EQ(byCode.at(num(42.0)).at("Count"), num(-21474836.48));

    const auto polls = allPolls().size();
    // The first block is good and the second has a low part of nine digits. Neither the first
    // block's row nor a poll row may stay.
    EXPECT_FALSE(poll(r, {block({mpluRecord("A", 0, 1, 1, 1)}), block({mpluRecord("BAD", 0, 100000000, 1, 1)})}));
    EXPECT_NE(lastError_.find("block 2, record 1"), std::string::npos) << lastError_;
    EXPECT_EQ(allPolls().size(), polls);
    EXPECT_EQ(detailRows(r).size(), 2u);
}

// ---------------------------------------------------------------------------
// PLU stock.

TEST_F(ReportTest, PluStockKeepsEveryRecordButTheSecondOfAKey)
{
    auto &r = rpt("tEcrRptSam5200PLUStock");
    std::vector<Bytes> recs;
    // Slots 0 and 1 both have code 0, and from slot 2 on the code is the slot number. Counts 2, 3
    // and 4 are the threshold, one past it and -1; the others are 1.00.
    for (int i = 0; i < 30; ++i)
        recs.push_back(cat({text("S" + std::to_string(i), 12), le(std::uint64_t(i < 2 ? 0 : i), 2),
                            le(i == 2 ? 4200000000u : i == 3 ? 4200000001u : i == 4 ? 0xFFFFFFFFu : 100u, 4)}));
    const std::string b = block(recs);
    ASSERT_EQ(b.size(), 545u);
    ASSERT_TRUE(poll(r, {b})) << lastError_;
    const auto rows = detailRows(r);
    // Unlike the PLU sales report, code 0 is stored here, so 30 records lose just the second zero.
    // That is why slot 2 is found at row 1.
    ASSERT_EQ(rows.size(), 29u);   // two empty slots: the first stays
    EXPECT_EQ(rows[0].at("PLU Code"), "0");
    EXPECT_EQ(rows[0].at("Descriptor"), "S0");
    EXPECT_EQ(rows[1].at("Count"), num(42000000.0));
    EXPECT_EQ(rows[2].at("Count"), num(-949672.95));
    EXPECT_EQ(rows[3].at("Count"), num(-0.01));
    EXPECT_EQ(rows[4].at("Count"), num(1.0));
    EXPECT_FALSE(poll(r, {sized(546)}));
    EXPECT_EQ(lastError_, "Block Size Mismatch, got: 541  expecting: 540");
}

TEST_F(MReportTest, MPluStockCodesAndSignedCounts)
{
    auto &r = rpt("tEcrRptSam5200MPLUStock");
    // The M record gives the code as 1 x 10^8 + 23, and its count is a signed word, so -1 is
    // -0.01.
    ASSERT_TRUE(poll(r, {block({cat({text("M", 18), le(1, 4), le(23, 4), word(-1)})})})) << lastError_;
    const auto rows = detailRows(r);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("PLU Code"), num(100000023.0));
    EXPECT_EQ(rows[0].at("Count"), num(-0.01));
}

// ---------------------------------------------------------------------------
// Day and time.

std::vector<Bytes> periodRecs(int n)
{
    std::vector<Bytes> recs;
    // The second period is negative in both fields, and the third has a count of 0x80000000. That
    // one must be read as 2147483648, because a count turns negative by a leading FF byte and not
    // by the sign bit.
    for (int i = 0; i < n; ++i)
        recs.push_back(cat({word(i == 1 ? -1 : i == 2 ? 0x80000000 : 7), splitLow(i == 1 ? -1 : 1234)}));
    return recs;
}

TEST_F(ReportTest, DayAndTimeRowsAreNumberedByTheirPlace)
{
    auto &day = rpt("tEcrRptSam5200Day");
    const std::string b = block(periodRecs(32));
    // 2 + 32 x 12 + 3 = 389.
    ASSERT_EQ(b.size(), 389u);
    ASSERT_TRUE(poll(day, {b})) << lastError_;
    auto rows = detailRows(day);
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows[0].at("DayNumber"), "1");
    EXPECT_EQ(rows[0].at("Count"), num(std::int64_t(7)));
    EXPECT_EQ(rows[0].at("Amount"), num(12.34));
    EXPECT_EQ(rows[1].at("Count"), num(std::int64_t(-1)));
    EXPECT_EQ(rows[1].at("Amount"), num(-0.01));
    EXPECT_EQ(rows[2].at("Count"), num(std::int64_t(2147483648)));
    EXPECT_EQ(rows[31].at("DayNumber"), "32");
    // 396 is 33 whole records, one more than the 32 a day block may hold, so being a multiple of
    // 12 is not enough.
    EXPECT_FALSE(poll(day, {sized(401)}));
    EXPECT_EQ(lastError_, "Block Size Mismatch, got: 396  expecting: 384");

    // A second block repeats the periods: the poll stores nothing.
    const auto polls = allPolls();
    EXPECT_FALSE(poll(day, {block(periodRecs(3)), block(periodRecs(3))}));
    EXPECT_EQ(allPolls(), polls);
    EXPECT_EQ(detailRows(day).size(), 32u);

    auto &time = rpt("tEcrRptSam5200Time");
    const std::string t = block(periodRecs(25));
    // 2 + 25 x 12 + 3 = 305.
    ASSERT_EQ(t.size(), 305u);
    ASSERT_TRUE(poll(time, {t})) << lastError_;
    rows = detailRows(time);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[24].at("TimePeriod"), "25");
}

TEST_F(ReportTest, TheAllPollsRowTakesModeAndAreaFromTheOptions)
{
    auto &r = rpt("tEcrRptSam5200Time");
    // With both options left at 0, the financial poll above was indexed as X and AREA 1. Set to 1
    // they give Z and AREA 2, so the area shown is one more than the number chosen.
    r.SetIntOpt(1, 1);
    r.SetIntOpt(5, 1);
    // A block of framing alone is enough, because the poll's index row is written even when there
    // are no detail rows.
    ASSERT_TRUE(poll(r, {sized(5)})) << lastError_;
    const auto polls = allPolls();
    ASSERT_EQ(polls.size(), 1u);
    EXPECT_EQ(polls[0].at("Poll Type"), "Z");
    EXPECT_EQ(polls[0].at("Polled Area"), "AREA 2");
    EXPECT_EQ(polls[0].at("EcrClass"), "tEcrSam520027");
    EXPECT_EQ(detailRows(r).size(), 0u);
}

} // namespace
