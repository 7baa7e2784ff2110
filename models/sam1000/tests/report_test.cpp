// The SAM1000 report classes: polled files made by the simulated register's
// encoder of the report layouts (apart from the decoders), stored into
// detail rows and one AllPolls row, with the pinned bytes of the layouts.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "foundation/obj_registry.h"
#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/errors.h"
#include "models/sam1000/reports/reports.h"
#include "models/sam1000/tests/sam1000_blocks.h"
#include "models/sam1000/tests/sam1000_fixture.h"
#include "platform/core/clock.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/bytes.h"
#include "testsupport/family/family_suite.h"
#include "testsupport/simreg/sam1000_reports.h"

using namespace sam1000test;
using familytest::Snapshot;
using simreg::Sam1000Bcd;
using testsupport::hex;

namespace {

Bytes bytes(const std::string &Text) { return Bytes(Text.begin(), Text.end()); }

// A block as the link stores it, from the bytes after its 9-byte head.
std::string block(const std::string &Data, int BlkNum) { return receivedBlock(sent(bytes(Data)), BlkNum); }

// The string starts at block offset 9, behind the link head, so a field at block offset n is at
// index n - 9 here. Tests that patch a field subtract the 9 themselves.
std::string header(const simreg::Sam1000Header &H = {}) { return simreg::Sam1000HeaderBytes(H); }

std::string text(const Bytes &B) { return testsupport::bytesText(B); }

// Carries a test from register bytes to stored rows: logon sets the digit sizes, programTable and
// addRow prepare the names, poll sends data through a block file into a report, and rows and
// allPolls read the tables back. Rows of earlier polls in the same test stay in the tables, so a
// test that polls twice compares with a count or copy taken before.
class Sam1000Reports : public ModelTest {
protected:
    // The fixed time, 1 June 2024 9:30, shows up in results: a report without a header block gets
    // it as its Ecr Date.
    Sam1000Reports() : clock_(plat::EncodeDateTime({2024, 6, 1}, {9, 30, 0, 0}))
    {
        // The clock is global to the process. The old one is kept because clock_ dies with this
        // fixture and must not stay installed after it.
        previous_ = plat::setClock(&clock_);
        // Six and ten digits, each with a sign nibble, give counts of 4 bytes and totals of 6, the
        // default widths of pair(). A test that logs on with other digits must pass its own widths
        // to pair().
        logon(6, 10);
    }
    ~Sam1000Reports() override
    {
        // The reports made here go first, while the manual clock is still installed and the model
        // they were created with still exists.
        own_.clear();
        plat::setClock(previous_);
    }

    // The register's digit settings and product mix sizes, as a logon reads them.
    void logon(int CounterDigits, int TotalDigits, int PMixPeriods = 4, int PMixGroups = 3, tEcr *Model = nullptr)
    {
        TSam1000MemoryParams p;
        p.DigitRptCtrs = CounterDigits;
        p.DigitRptTotals = TotalDigits;
        p.PMixTimePeriods = PMixPeriods;
        p.PMixGroups = PMixGroups;
        // The cast to a reference throws std::bad_cast for a model of another family, so a wrong
        // Model ends the test here and not later in a report.
        dynamic_cast<tEcrSam1000 &>(Model ? *Model : *model_).SetMemoryParams(p);
    }

    // Prefers the model's own report object. A class that FindRpt does not return is created by
    // its registered name, a new object on each such call, and stays in own_ until the fixture
    // ends. The returned reference survives later calls because the vector holds pointers, not the
    // reports themselves.
    tEcrRptSam1000 &rpt(const std::string &Cls, tEcr *Model = nullptr)
    {
        tEcrRpt *r = (Model ? Model : model_.get())->FindRpt(Cls);
        if (!r) {
            own_.emplace_back(static_cast<tEcrRpt *>(CreateComponent(FindStreamableClass(Cls), model_.get())));
            r = own_.back().get();
        }
        return dynamic_cast<tEcrRptSam1000 &>(*r);
    }

    // Stores the poll of these blocks (numbered from 1); false, the reason in lastError_, when it failed.
    bool poll(tEcrRpt &R, const std::vector<std::string> &Data)
    {
        // The poll takes the route through a file: the blocks are written with WriteBlockFile and
        // RptFlToTbl reads that file back, so the block layout is tested along with the decoding.
        TBlockFileData data;
        for (std::size_t i = 0; i < Data.size(); ++i)
            data.Blocks.push_back(block(Data[i], int(i) + 1));
        data.Count = std::int32_t(data.Blocks.size());
        WriteBlockFile(file("poll"), data);
        try {
            R.RptFlToTbl(file("poll"));
            return true;
        } catch (const std::exception &e) {
            // Written on failure and not cleared on success, so the text belongs to the latest
            // poll that returned false.
            lastError_ = e.what();
            return false;
        }
    }

    std::vector<Snapshot> rows(tEcrRpt &R)
    {
        db::Table t;
        t.SetDatabaseName(R.DataBaseName());
        t.SetTableName(R.TableName());
        // Before the first stored poll the detail table may not exist yet. That counts as no rows,
        // so tests can take a count before polling.
        if (!t.Exists())
            return {};
        t.Open();
        return familytest::snapshots(t);
    }

    std::vector<Snapshot> allPolls()
    {
        // The table is opened before the snapshot because poll() may not have touched it yet, for
        // example when a test takes its first count.
        OpenAllPolls();
        return familytest::snapshots(dmAllPolls()->tblAllPolls);
    }

    // A program's table, emptied, for rows a test writes.
    db::Table &programTable(const std::string &Cls)
    {
        db::Table &t = prg(Cls).OpenPrgTable();
        // Rows are deleted from the front until none is left, so the names a test expects come
        // from its own rows and not from rows the table held before.
        while (!t.IsEmpty()) {
            t.First();
            t.Delete();
        }
        return t;
    }

    // Only the named columns are set between Append and Post. Several tests depend on leaving out
    // a column or a whole row to see the default text of a report.
    void addRow(db::Table &T, const std::vector<std::pair<const char *, db::Value>> &Values)
    {
        T.Append();
        for (const auto &[column, value] : Values)
            T.FieldByName(column).SetValue(value);
        T.Post();
    }

    // One totalizer record in packed decimal, count before total, with the sign in the last
    // nibble. With the default widths it takes 10 bytes, so pair(1, 100) stands for count 1 and
    // total 1.00.
    std::string pair(std::int64_t Count, std::int64_t Total, int C = 4, int T = 6)
    {
        return Sam1000Bcd(Count, C) + Sam1000Bcd(Total, T);
    }

    plat::ManualClock clock_;
    plat::Clock *previous_;
    std::string lastError_;
    // Reports outside the model's own list. They have no other owner, so dropping an entry ends
    // the report.
    std::vector<std::unique_ptr<tEcrRpt>> own_;
};

// ---------------------------------------------------------------------------
// The report base

TEST_F(Sam1000Reports, TheHeaderBlockBecomesTheAllPollsRow)
{
    struct Case {
        const char *bytes;   // area, type, flags, year, month, day, hour, minute
        const char *area;
        const char *ecrDate;
    };
    // The area byte counts from 0, so 04 is area 5 and 05 lies past the last one. Month 13, day 0
    // and day 32 are not refused but read as 1, which turns 20 24 13 00 into 1 January 2024. A
    // time of midnight prints as the date alone.
    const Case cases[] = {
        {"04 5A 00 20 07 02 28 13 05", "AREA 5", "2/28/2007 1:05:00 PM"},
        {"00 58 00 20 24 13 00 08 00", "AREA 1", "1/1/2024 8:00:00 AM"},
        {"05 58 00 20 24 06 32 00 00", "UNDEF", "6/1/2024"},
    };
    tEcrRptSam1000 &daily = rpt("tEcrRptSam1000Daily");
    for (const Case &c : cases) {
        std::string h = header();
        const std::string head = text(hex(c.bytes));
        // The nine bytes cover block offsets 9 to 17; the rest of the default header stays as it
        // is and supplies the constant columns checked below.
        h.replace(0, head.size(), head);
        // The same byte goes into both offsets to tell two encodings apart: 25 hex is 37 as a
        // binary number and 25 as packed decimal digits. Misc Info 2 and Misc Info 3 expect one
        // reading each.
        h[24 - 9] = '\x25';
        h[25 - 9] = '\x25';
        ASSERT_TRUE(poll(daily, {h})) << lastError_;
        const Snapshot row = allPolls().back();
        EXPECT_EQ(row.at("Polled Area"), c.area) << c.bytes;
        EXPECT_EQ(row.at("Ecr Date"), c.ecrDate) << c.bytes;
        // The type byte is stored as its character: 5A is Z and 58 is X.
        EXPECT_EQ(row.at("Poll Type"), std::string(1, char(hex(c.bytes)[1])));
        EXPECT_EQ(row.at("Z Counter"), "12");
        EXPECT_EQ(row.at("Misc Info 1"), "4321");
        EXPECT_EQ(row.at("Misc Info 2"), "37");
        EXPECT_EQ(row.at("Misc Info 3"), "25");
        EXPECT_EQ(row.at("Misc Data 1"), std::string(32, 'M'));
        EXPECT_EQ(row.at("Misc Data 2"), "1");
        EXPECT_EQ(row.at("Misc Data 3"), "32");
        EXPECT_EQ(row.at("Report Name"), "Daily");
    }
}

TEST_F(Sam1000Reports, AMalformedHeaderFailsThePollLeavingNothing)
{
    tEcrRptSam1000 &daily = rpt("tEcrRptSam1000Daily");
    // A good poll first creates both tables and gives them content, so the comparison at the end
    // would notice a lost row as well as an added one.
    ASSERT_TRUE(poll(daily, {header(), pair(1, 100)}));
    const auto pollsBefore = allPolls();
    const auto rowsBefore = rows(daily);
    struct Case {
        int offset;
        const char *bytes;
    };
    // Offsets count from the start of the block. Unlike a day of 0 or 32, which is read as 1, 30
    // February is in the range of days but is no date, and it fails the poll.
    const Case cases[] = {
        {12, "00 00"},   // year 0
        {12, "20 2A"},   // a nibble that is no digit
        {14, "02 30"},   // 30 February
        {16, "24"},      // hour 24
        {17, "60"},      // minute 60
    };
    for (const Case &c : cases) {
        // A fresh header for each case keeps a single field bad at a time, so no case can pass
        // because of the one before it.
        std::string h = header();
        const std::string b = text(hex(c.bytes));
        h.replace(std::size_t(c.offset - 9), b.size(), b);
        EXPECT_FALSE(poll(daily, {h, pair(5, 500)})) << c.bytes;
    }
    // A header cut short fails too, even though the record block behind it is whole.
    EXPECT_FALSE(poll(daily, {header().substr(0, 20), pair(5, 500)}));
    EXPECT_EQ(allPolls(), pollsBefore);
    EXPECT_EQ(rows(daily), rowsBefore);
}

TEST_F(Sam1000Reports, WidthsFollowTheDigitSettingsAndSignedNumbersReadTheirSignNibble)
{
    tEcrRptSam1000 &daily = rpt("tEcrRptSam1000Daily");
    logon(8, 10);
    // The report was fetched before this logon, so it has to follow the settings of the moment.
    // Eight digits and a sign are 9 nibbles, rounded up to 5 bytes; ten digits give 6. Together
    // that is 11, and 118 records take 1298 bytes where one more would need 1309.
    EXPECT_EQ(daily.GetPrgRecSize(), 11);
    EXPECT_EQ(daily.CountBytes, 5);
    EXPECT_EQ(daily.TotalBytes, 6);
    EXPECT_EQ(daily.GetMaxRecsInBlk(), 118);
    logon(7, 8);
    // Seven digits and a sign fill 8 nibbles exactly, so the count takes 4 bytes, and eight digits
    // take 5. An odd digit setting therefore saves a byte over the next even one.
    EXPECT_EQ(daily.GetPrgRecSize(), 9);
    // The day record pinned: count 12, total 123.45, then a negative total.
    ASSERT_TRUE(poll(daily, {header(), text(hex("00 00 01 2C 00 00 12 34 5C 00 00 00 1D 00 00 00 01 0D"))}))
        << lastError_;
    const auto r = rows(daily);
    ASSERT_EQ(r.size(), 2u);
    // The last nibble is the sign, C for plus and D for minus: 00 00 01 2C is 12, and 00 00 12 34
    // 5C is 12345, or 123.45 with two decimals. In the second record 00 00 00 01 0D is -10, stored
    // as -0.1.
    EXPECT_EQ(r[0].at("Count"), "12");
    EXPECT_EQ(r[0].at("Total"), "123.45");
    EXPECT_EQ(r[1].at("Count"), "-1");
    EXPECT_EQ(r[1].at("Total"), "-0.1");

    // NumFromBuf reads plain binary with the high byte first, not packed decimal: 01 00 is 256 and
    // 30 39 hex is 12345.
    TBlockBuf buf{};
    const Bytes b = hex("01 00 00 00 30 39");
    std::copy(b.begin(), b.end(), buf.begin());
    EXPECT_EQ(daily.NumFromBuf(buf, 0, 2), 256);
    EXPECT_EQ(daily.NumFromBuf(buf, 2, 4), 12345);
}

TEST_F(Sam1000Reports, SizesTheMemorySettingsCannotMakeFailThePollNamingTheSetting)
{
    struct Case {
        const char *cls;
        int counter, total, periods;
        const char *named;
    };
    // With 0 time periods a product mix record would have no bytes. Ten and twelve digits make a
    // pair of 6 + 7 = 13 bytes, so 101 periods need 1313 and the 118 totalizers of an employee
    // need 1534, more than the 1300 bytes that 130 records of 10 fill elsewhere.
    const Case cases[] = {
        {"tEcrRptSam1000PrdMixGrp", 6, 10, 0, "PMix Time Periods"},
        {"tEcrRptSam1000PrdPrj", 6, 10, 0, "PMix Time Periods"},
        {"tEcrRptSam1000PrdMixGrp", 10, 12, 101, "PMix Time Periods"},
        {"tEcrRptSam1000Empl", 10, 12, 4, "Digit Rpt Ctrs"},
        {"tEcrRptSam1000Fncl", 2, 6, 4, "Digit Rpt Ctrs"},
    };
    for (const Case &c : cases) {
        logon(c.counter, c.total, c.periods);
        tEcrRptSam1000 &r = rpt(c.cls);
        const auto before = allPolls();
        EXPECT_FALSE(poll(r, {header(), std::string(12, '\0')})) << c.cls;
        // The message must name the setting, since that is what tells the user which value on the
        // register to look at.
        EXPECT_NE(lastError_.find(c.named), std::string::npos) << c.cls << ": " << lastError_;
        EXPECT_EQ(allPolls(), before);
    }
    // A register whose sizes no logon read.
    std::unique_ptr<tEcrSam1000V388> fresh(CreateComponent<tEcrSam1000V388>(nullptr));
    // This model had no SetMemoryParams call, so even a well-formed poll is refused, with a
    // message that points to the Memory & Version program.
    EXPECT_FALSE(poll(rpt("tEcrRptSam1000Daily", fresh.get()), {header(), pair(1, 1)}));
    EXPECT_NE(lastError_.find("Memory & Version"), std::string::npos) << lastError_;
}

// ---------------------------------------------------------------------------
// Totalizer reports

TEST_F(Sam1000Reports, AFinancialPollIs183NamedTypedRows)
{
    db::Table &messages = programTable("tEcrPrgSam1000FinancialRptMsg");
    addRow(messages, {{"Number", 1}, {"Message", "+PLU LVL1 TTL"}});
    // An empty message counts like a missing one in this report: totalizer 2 is expected as
    // Undefined, just as totalizer 3, which has no row at all.
    addRow(messages, {{"Number", 2}, {"Message", ""}});
    // The last three totalizers have fixed names. This row must have no effect, and 181 is still
    // expected as Gross.
    addRow(messages, {{"Number", 181}, {"Message", "NOT GROSS"}});
    tEcrRptSam1000Fncl &fncl = dynamic_cast<tEcrRptSam1000Fncl &>(rpt("tEcrRptSam1000Fncl"));
    // C = 4, T = 6: 130 totalizers in block 2, a 530-byte record in block 3.
    std::string block2;
    // Totalizers 41 and 42 get the same raw count of 150 on purpose. The first is of type 2, whose
    // count has two decimals, and gives 1.5; the second is of type 1 and gives 150.
    for (int n = 1; n <= 130; ++n)
        block2 += pair(n == 41 || n == 42 ? 150 : n, n * 100);
    std::string block3;
    for (int n = 131; n <= 180; ++n)
        block3 += pair(n, n * 100);
    // Totalizers 181 to 183 carry no count, just a total of 10 bytes whatever the digit settings.
    // With 50 pairs of 10 bytes before them the block comes to 500 + 30 = 530 bytes.
    block3 += Sam1000Bcd(123456, 10) + Sam1000Bcd(100000, 10) + Sam1000Bcd(-2050, 10);
    ASSERT_EQ(block3.size(), 530u);
    ASSERT_TRUE(poll(fncl, {header(), block2, block3})) << lastError_;
    const auto r = rows(fncl);
    ASSERT_EQ(r.size(), 183u);
    ASSERT_EQ(allPolls().size(), 1u);
    struct Expect {
        int number;
        const char *descriptor, *count, *total, *type;
    };
    const Expect expected[] = {
        {1, "+PLU LVL1 TTL", "0.01", "1", "2"},
        {2, "Undefined", "0.02", "2", "2"},
        {3, "Undefined", "0.03", "3", "2"},
        {41, "Undefined", "1.5", "41", "2"},
        {42, "Undefined", "150", "42", "1"},
        {134, "Undefined", "134", "134", "0"},
        {158, "Undefined", "158", "158", "2"},
        {161, "Undefined", "161", "161", "2"},
        {162, "Undefined", "162", "162", "3"},
        {181, "Gross", "", "1234.56", "1"},
        {182, "Net", "", "1000", "1"},
        {183, "Negative", "", "-20.5", "1"},
    };
    for (const Expect &e : expected) {
        // Rows come back in totalizer order, so number n is at index n - 1.
        const Snapshot &row = r[std::size_t(e.number - 1)];
        EXPECT_EQ(row.at("Totalizer Number"), std::to_string(e.number));
        EXPECT_EQ(row.at("Descriptor"), e.descriptor) << e.number;
        EXPECT_EQ(row.at("Count"), e.count) << e.number;
        EXPECT_EQ(row.at("Total"), e.total) << e.number;
        EXPECT_EQ(row.at("Totalizer Type"), e.type) << e.number;
    }
    EXPECT_EQ(fncl.SQLGroupList, (std::vector<std::string>{"Totalizer Number", "Descriptor", "Totalizer Type"}));
    EXPECT_EQ(fncl.SQLSumFieldsList, (std::vector<std::string>{"Count", "Total"}));

    // C = 3, T = 5: 162 in block 2, where 158 to 161 carry no figures.
    logon(4, 8);
    // Pairs of 8 bytes let 162 fit in 1296 bytes, which moves the block boundary from 130 to 162.
    // The last block then holds 18 pairs and the three 10-byte totals: 144 + 30 = 174.
    std::string narrow2, narrow3;
    for (int n = 1; n <= 162; ++n)
        narrow2 += pair(n, n, 3, 5);
    for (int n = 163; n <= 180; ++n)
        narrow3 += pair(n, n, 3, 5);
    narrow3 += std::string(30, '\0');
    ASSERT_EQ(narrow3.size(), 174u);
    ASSERT_TRUE(poll(fncl, {header(), narrow2, narrow3})) << lastError_;
    const auto second = rows(fncl);
    ASSERT_EQ(second.size(), 366u);
    // Index 183 skips the rows of the first poll, so this is totalizer 158 of the second. It was
    // type 2 with the wider records and is type 3 here, so the type depends on the digit settings
    // as well as on the number.
    EXPECT_EQ(second[183 + 157].at("Totalizer Type"), "3");
    EXPECT_EQ(second[183 + 162].at("Totalizer Number"), "163");
}

TEST_F(Sam1000Reports, AFinancialPollWithACutOrExtraBlockLeavesTheTablesUnchanged)
{
    tEcrRptSam1000 &fncl = rpt("tEcrRptSam1000Fncl");
    std::string block2, block3;
    for (int n = 1; n <= 130; ++n)
        block2 += pair(n, n);
    for (int n = 131; n <= 180; ++n)
        block3 += pair(n, n);
    block3 += std::string(30, '\0');
    ASSERT_TRUE(poll(fncl, {header(), block2, block3}));
    const auto polls = allPolls();
    const auto before = rows(fncl);
    // Block 2 is whole in both failing polls and the trouble comes after it. Its 130 rows must not
    // remain, so a poll is stored completely or not at all.
    EXPECT_FALSE(poll(fncl, {header(), block2, block3.substr(0, 400)}));
    EXPECT_FALSE(poll(fncl, {header(), block2, block3, pair(1, 1)}));
    EXPECT_EQ(allPolls(), polls);
    EXPECT_EQ(rows(fncl), before);
}

TEST_F(Sam1000Reports, DayShiftTotalizersNumberOnAcrossBlocks)
{
    logon(7, 8);   // 9-byte records, 144 a block
    tEcrRptSam1000 &shift = rpt("tEcrRptSam1000DayShft2");
    std::string b2, b3;
    for (int n = 1; n <= 144; ++n)
        b2 += pair(n == 41 || n == 42 ? 1234 : 0, 0, 4, 5);
    // All 183 totalizers are pairs here, including 181 to 183, which differ from the financial
    // report in having a count. Block 3 holds the remaining 39, and their numbers must go on from
    // 145.
    for (int n = 145; n <= 183; ++n)
        b3 += pair(n == 160 ? 5 : 0, n, 4, 5);
    ASSERT_TRUE(poll(shift, {header(), b2, b3})) << lastError_;
    const auto r = rows(shift);
    ASSERT_EQ(r.size(), 183u);
    // The raw count 1234 appears as 12.34 for totalizer 41 and as 1234 for 42, the same split by
    // totalizer type as in the financial report.
    EXPECT_EQ(r[40].at("Count"), "12.34");
    EXPECT_EQ(r[41].at("Count"), "1234");
    EXPECT_EQ(r[144].at("Totalizer Number"), "145");
    EXPECT_EQ(r[133].at("Totalizer Type"), "0");
    EXPECT_EQ(r[159].at("Totalizer Type"), "3");
    // Totalizer 183 has no type in this report, and the column stays empty.
    EXPECT_EQ(r[182].at("Totalizer Type"), "");
    EXPECT_EQ(allPolls().back().at("Report Name"), "Day Shift 2");
}

TEST_F(Sam1000Reports, EmployeesGive118RowsEachNamedFromTheirPrograms)
{
    db::Table &employees = programTable("tEcrPrgSam1000Employee");
    addRow(employees, {{"Number", 2}, {"Descriptor", "ANNA"}});
    db::Table &messages = programTable("tEcrPrgSam1000EmplRptMsg");
    addRow(messages, {{"Number", 1}, {"Message", "NET SALES"}});
    // An empty message is kept as it is in this report, so totalizer 99 has an empty descriptor
    // while 98, without a program row, is Undefined. The financial report treats both alike.
    addRow(messages, {{"Number", 99}, {"Message", ""}});
    logon(2, 4);   // C = 2, T = 3: 590 bytes, two employees a block
    tEcrRptSam1000 &empl = rpt("tEcrRptSam1000Empl");
    std::string employee;
    for (int t = 1; t <= 118; ++t)
        employee += pair(t, t * 10, 2, 3);
    // Two employees take 1180 bytes and a third would not fit, so the third opens the next block.
    // Its number must be 3, counted on from the block before.
    ASSERT_TRUE(poll(empl, {header(), employee + employee, employee})) << lastError_;
    const auto r = rows(empl);
    ASSERT_EQ(r.size(), 3u * 118);
    EXPECT_EQ(r[0].at("Cashier Desc"), "Undefined");
    // Each employee fills 118 rows, so index 118 is the first row of employee 2 and index 236 the
    // first of employee 3.
    EXPECT_EQ(r[118].at("Cashier Desc"), "ANNA");
    EXPECT_EQ(r[236].at("Cashier Number"), "3");
    EXPECT_EQ(r[0].at("Descriptor"), "NET SALES");
    EXPECT_EQ(r[98].at("Descriptor"), "");
    EXPECT_EQ(r[97].at("Descriptor"), "Undefined");
    EXPECT_EQ(r[88].at("Totalizer Type"), "0");
    EXPECT_EQ(r[117].at("Totalizer Type"), "3");
    EXPECT_EQ(r[5].at("Count"), "6");
    EXPECT_EQ(r[5].at("Total"), "0.6");
}

TEST_F(Sam1000Reports, CustomLinesJoinTheirProgramAndNumberOnAcrossBlocks)
{
    db::Table &lines = programTable("tEcrPrgSam1000CustomReport");
    // Total Num picks what a line shows: 999 a subtotal, 998 a rule, 0 a blank line without a row,
    // other numbers a totalizer. Non Add 1 adds a line to the running subtotal and 2 subtracts it.
    const auto line = [&](int n, const char *desc, int rpt, int total, int nonAdd) {
        addRow(lines, {{"Number", n}, {"Descriptor", desc}, {"Rpt Num", rpt}, {"Total Num", total}, {"Non Add", nonAdd}});
    };
    line(1, "ADD", 1, 134, 1);
    line(2, "SUB", 1, 50, 2);
    line(3, "", 0, 999, 0);
    // A second subtotal straight after the first shows that the running sums start again at zero
    // once they have been printed.
    line(4, "", 0, 999, 0);
    line(5, "", 0, 0, 0);
    line(6, "TOTAL", 1, 160, 0);
    line(7, "", 0, 998, 0);
    logon(7, 8, 4, 3);   // C = 4, T = 5: 144 lines a block
    tEcrRptSam1000 &custom = rpt("tEcrRptSam1000Custm");
    std::string b2;
    for (int n = 1; n <= 144; ++n)
        b2 += n == 1 ? pair(3, 450, 4, 5) : n == 2 ? pair(1, 100, 4, 5) : pair(n, n, 4, 5);
    ASSERT_TRUE(poll(custom, {header(), b2, pair(7, 7, 4, 5) + pair(8, 8, 4, 5)})) << lastError_;
    std::map<std::string, Snapshot> byLine;
    for (const Snapshot &row : rows(custom))
        byLine[row.at("Custom Number")] = row;
    EXPECT_EQ(byLine.size(), 145u);   // 146 lines less the blank line 5
    EXPECT_EQ(byLine["1"].at("Totalizer Type"), "0");
    EXPECT_EQ(byLine["2"].at("Totalizer Type"), "1");
    EXPECT_EQ(byLine["3"].at("Descriptor"), "SUBTOTAL");
    EXPECT_EQ(byLine["3"].at("Count"), "2");
    EXPECT_EQ(byLine["3"].at("Total"), "3.5");
    EXPECT_EQ(byLine["4"].at("Count"), "0");
    EXPECT_EQ(byLine["4"].at("Total"), "0");
    EXPECT_EQ(byLine.count("5"), 0u);
    EXPECT_EQ(byLine["6"].at("Totalizer Type"), "3");
    EXPECT_EQ(byLine["7"].at("Line"), "True");
    EXPECT_EQ(byLine["8"].at("Descriptor"), "Undefined");
    EXPECT_EQ(byLine["146"].at("Count"), "8");

    // A poll whose record block never arrives keeps its row of the Poll Id.
    ASSERT_TRUE(poll(custom, {header()}));
    // The 145 rows of the first poll and one more for the poll without record data.
    EXPECT_EQ(rows(custom).size(), 146u);
}

// ---------------------------------------------------------------------------
// Reports of fixed records

TEST_F(Sam1000Reports, TheJournalHas30LinesABlockFromTheFirstOn)
{
    tEcrRptSam1000 &ej = rpt("tEcrRptSam1000EJ");
    std::string lines;
    for (int i = 0; i < 30; ++i) {
        std::string line = "LINE~" + std::to_string(i + 1);
        // Character 253 of the register must come out as the tilde it replaces here, hence the
        // expected text LINE~1.
        line[4] = char(253);
        line.resize(41, '\0');
        // A journal line is 44 bytes: 41 of text, a 2-byte signed flag and one closing byte. 00 1D
        // reads as -1 and 00 2C as 2.
        lines += line + text(hex(i == 0 ? "00 1D" : "00 2C")) + '\0';
    }
    ASSERT_EQ(lines.size() + 13, 1333u);
    // This poll has no header block; journal lines start in block 1. The stored block adds 13
    // bytes to its data, so 30 lines make 30 * 44 + 13 = 1333, and the 31st line goes into block
    // 2.
    ASSERT_TRUE(poll(ej, {lines, lines.substr(0, 44)})) << lastError_;
    const auto r = rows(ej);
    ASSERT_EQ(r.size(), 31u);
    EXPECT_EQ(r[0].at("Description"), "LINE~1");
    EXPECT_EQ(r[0].at("EJ Kind Flag"), "-1");
    EXPECT_EQ(r[1].at("EJ Kind Flag"), "2");
    EXPECT_EQ(r[30].at("EJ ID"), "31");
    const Snapshot poll1 = allPolls().back();
    EXPECT_EQ(poll1.at("Polled Area"), "AREA 2");
    EXPECT_EQ(poll1.at("Poll Type"), "X");
    EXPECT_EQ(poll1.at("Misc Data 3"), "32");
    // Thirty-one lines in one block exceed the journal's block size and fail the poll instead of
    // being split.
    EXPECT_FALSE(poll(ej, {lines + lines.substr(0, 44)}));
    EXPECT_NE(lastError_.find("Block Size Mismatch"), std::string::npos);
}

TEST_F(Sam1000Reports, ACheckIsABlockOfTheFirmwaresSize)
{
    db::Table &employees = programTable("tEcrPrgSam1000Employee");
    addRow(employees, {{"Number", 12}, {"Descriptor", "BOB"}});
    std::unique_ptr<tEcrSam1000V345> v345(CreateComponent<tEcrSam1000V345>(nullptr));
    struct Case {
        tEcr *model;
        int size;
    };
    for (const Case &c : {Case{model_.get(), 808}, Case{v345.get(), 692}}) {
        tEcrRptSam1000 &track = rpt("tEcrRptSam1000ChkTrk3", c.model);
        track.SetIntOpt(5, 1);
        // Three encodings meet in one record: the check number 77 is packed decimal, the total 30
        // 39 hex is binary 12345 and so 123.45, and A0 sets two flag bits, matching the two flags
        // expected as True.
        const std::string check =
            text(rec(c.size, {{1, "00 00 00 00 77"}, {10, "00 12"}, {28, "00 00 30 39"}, {48, "A0"}}));
        const std::string unnamed = text(rec(c.size, {{1, "00 00 00 00 77"}, {10, "00 99"}}));
        // Rows of the model polled in the round before may be in the same table, so they are
        // counted now and dropped from the snapshot below.
        const std::size_t before = rows(track).size();
        ASSERT_TRUE(poll(track, {check, unnamed, unnamed})) << lastError_;
        EXPECT_EQ(block(check, 1).size(), std::size_t(c.size + 13));
        auto r = rows(track);
        r.erase(r.begin(), r.begin() + std::ptrdiff_t(before));
        ASSERT_EQ(r.size(), 3u);
        // The bytes 00 12 are used in two ways. The column keeps their binary value 18, while the
        // name is looked up under the digits 12 and finds BOB.
        EXPECT_EQ(r[0].at("EmplNum"), "18");
        EXPECT_EQ(r[0].at("EmployeeName"), "BOB");
        EXPECT_EQ(r[0].at("CheckNum"), "77");
        EXPECT_EQ(r[0].at("Total"), "123.45");
        EXPECT_EQ(r[0].at("Training"), "True");
        EXPECT_EQ(r[0].at("AddCheck"), "False");
        EXPECT_EQ(r[0].at("AddCheckStatus"), "True");
        EXPECT_EQ(r[0].at("PaidCheck"), "False");
        EXPECT_EQ(r[2].at("EmployeeName"), "Undefined");
        const Snapshot p = allPolls().back();
        EXPECT_EQ(p.at("Poll Type"), "Z");
        EXPECT_EQ(p.at("Report Name"), "Check Track 3");
        // A check poll brings no header and so no date of its own; the fixture's clock supplies
        // it.
        EXPECT_EQ(p.at("Ecr Date"), "6/1/2024 9:30:00 AM");
        // The size must match exactly, and a single byte too many fails the poll.
        EXPECT_FALSE(poll(track, {check + std::string(1, '\0')}));
    }
}

TEST_F(Sam1000Reports, TimeKeepingRecordsFollowTheMemoryProgramsEntries)
{
    db::Table &memory = programTable("tEcrPrgSam1000MemAlloc324");
    addRow(memory, {{"Time Entries", 10}});
    db::Table &employees = programTable("tEcrPrgSam1000Employee");
    addRow(employees, {{"Number", 1}, {"Descriptor", "CARL"}, {"Job Code1", 4}, {"Job Code3", 0}});
    db::Table &jobs = programTable("tEcrPrgSam1000JobCode");
    addRow(jobs, {{"Number", 4}, {"Descriptor", "COOK"}});
    tEcrRptSam1000 &tk = rpt("tEcrRptSam1000TmKpng");
    // The record size depends on the programmed number of entries: the entries begin at offset 48
    // and take 5 bytes each, so 10 of them give 98. Thirteen records are 1274 bytes, and a
    // fourteenth would not fit.
    EXPECT_EQ(tk.GetPrgRecSize(), 98);
    EXPECT_EQ(tk.GetMaxRecsInBlk(), 13);
    std::string employee =
        text(rec(98, {{0, "00 08 50"}, {36, "00 00 01 23 45"}, {46, "00 03"}, {48, "07 05 23 59 8C"}, {53, "00 00 00 00 0C"}}));
    std::string block2;
    for (int i = 0; i < 13; ++i)
        block2 += employee;
    tk.SetIntOpt(1, 1);
    ASSERT_TRUE(poll(tk, {header(), block2, employee})) << lastError_;
    const auto r = rows(tk);
    ASSERT_EQ(r.size(), 14u);
    EXPECT_EQ(r[0].at("EmployeeName"), "CARL");
    EXPECT_EQ(r[0].at("Job1"), "COOK");
    // Job code 0 means no job and leaves the name empty, unlike an unknown employee, who becomes
    // Undefined.
    EXPECT_EQ(r[0].at("Job3"), "");
    EXPECT_EQ(r[1].at("EmployeeName"), "Undefined");
    EXPECT_EQ(r[0].at("Reg Job1"), "8.5");
    EXPECT_EQ(r[0].at("Pay"), "123.45");
    EXPECT_EQ(r[0].at("Entry 1 In"), "07:05");
    EXPECT_EQ(r[0].at("Entry 1 Out"), "23:59");
    EXPECT_EQ(r[0].at("Entry 1 Break"), "True");
    // The last byte of an entry holds the break mark and the job. 8C hex is 140, and 140 / 4 = 35;
    // in entry 2 the byte 0C gives 12 / 4 = 3 with no break.
    EXPECT_EQ(r[0].at("Entry 1 Job"), "35");
    EXPECT_EQ(r[0].at("Entry 2 In"), "00:00");
    EXPECT_EQ(r[0].at("Entry 2 Break"), "False");
    EXPECT_EQ(r[0].at("Entry 2 Job"), "3");
    // Entries past the programmed 10 stay empty. Entry 2, inside that range but without times,
    // shows 00:00 instead.
    EXPECT_EQ(r[0].at("Entry 11 In"), "");
    // The fourteenth employee is the first of the second block, so clerk numbers also run on
    // across blocks.
    EXPECT_EQ(r[13].at("Clerk"), "14");
    EXPECT_EQ(r[13].at("ReportType"), "1");

    memory.First();
    memory.Edit();
    // The record still has the size for 10 entries. The failure has to name the memory program's
    // column, not just report a block that does not fit.
    memory.FieldByName("Time Entries").SetAsInteger(25);
    memory.Post();
    EXPECT_FALSE(poll(tk, {header(), employee}));
    EXPECT_NE(lastError_.find("Time Entries"), std::string::npos) << lastError_;
}

TEST_F(Sam1000Reports, PluRecordsFollowTheHeaderFlags)
{
    struct Case {
        const char *flags;
        int recordSize;
        std::size_t rows;
    };
    // The flags decide the layout. Code, promo, waste and one pair take 7 + 4 + 4 + 10 = 25 bytes.
    // Bit 0, set in 31 but not in 30, asks for three price levels and adds 20; bit 1, set in 02,
    // adds a descriptor of 16.
    const Case cases[] = {{"31", 45, 3}, {"30", 25, 1}, {"02", 41, 1}};
    for (const Case &c : cases) {
        tEcrRptSam1000 &plu = rpt("tEcrRptSam1000Plu");
        simreg::Sam1000Header h;
        h.Flags = hex(c.flags)[0];
        // The explicit length of 16 keeps the zero padding, which a conversion from a plain C
        // string would cut off after SODA.
        const std::string desc = c.rows == 1 && std::string(c.flags) == "02" ? std::string("SODA\0\0\0\0\0\0\0\0\0\0\0\0", 16) : "";
        // The code uses all 14 nibbles of its 7 bytes and has no sign, hence the false; promo and
        // waste are signed.
        std::string record = Sam1000Bcd(1234567890123, 7, false) + desc + Sam1000Bcd(160, 4) + Sam1000Bcd(40, 4);
        for (std::size_t k = 0; k < c.rows; ++k)
            record += pair(160, 1000 * (std::int64_t(k) + 1));
        ASSERT_EQ(record.size(), std::size_t(c.recordSize)) << c.flags;
        const auto before = rows(plu).size();
        ASSERT_TRUE(poll(plu, {header(h), record})) << lastError_;
        // Asked after the poll, because the size comes from the flags of the header just read.
        EXPECT_EQ(plu.GetPrgRecSize(), c.recordSize);
        const auto r = rows(plu);
        ASSERT_EQ(r.size(), before + c.rows) << c.flags;
        const Snapshot &first = r[before];
        EXPECT_EQ(first.at("PLU Code"), "1234567890123");
        EXPECT_EQ(first.at("Descriptor"), std::string(c.flags) == "02" ? "SODA" : "Undefined");
        // Promo and waste are rounded to whole numbers, 1.60 to 2 and 0.40 to 0, while the count
        // keeps its decimals.
        EXPECT_EQ(first.at("Promo"), "2");
        EXPECT_EQ(first.at("Waste"), "0");
        EXPECT_EQ(first.at("Count"), "1.6");
        if (c.rows == 3) {
            EXPECT_EQ(r[before + 2].at("Level"), "3");
            // Promo belongs to the PLU and not to a level. It stays on the row of level 1, so that
            // a sum over the levels does not count it three times.
            EXPECT_EQ(r[before + 2].at("Promo"), "0");
            EXPECT_EQ(r[before + 2].at("Total"), "30");
        }
    }
    // Codes beyond 40 bits stay exact, in the by-group table too (group 0 without the PLU program).
    tEcrRptSam1000 &byGroup = rpt("tEcrRptSam1000PluByGroup");
    const std::string wide = Sam1000Bcd(99999999999999, 7, false) + Sam1000Bcd(0, 4) + Sam1000Bcd(0, 4) + pair(1, 1);
    ASSERT_TRUE(poll(byGroup, {header(), wide})) << lastError_;
    const auto r = rows(byGroup);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].at("PLU Code"), "99999999999999");
    EXPECT_EQ(r[0].at("Group Number"), "0");
}

TEST_F(Sam1000Reports, PluRowsTakeNameAndGroupFromThePluProgramByCode)
{
    db::Table &plus = programTable("tEcrPrgSam1000Plu");
    // Codes are stored as floating point here. Fourteen digits are below 2 to the power of 53, so
    // the value is exact and can be matched.
    addRow(plus, {{"Number", 1}, {"Code", 99999999999999.0}, {"Descriptor", "WIDE"}, {"Lnk Grp1", 7}});
    addRow(plus, {{"Number", 2}, {"Code", 42.0}, {"Descriptor", "SODA"}, {"Lnk Grp1", 3}});
    const auto record = [&](std::int64_t Code) {
        return Sam1000Bcd(Code, 7, false) + Sam1000Bcd(0, 4) + Sam1000Bcd(0, 4) + pair(1, 1);
    };
    struct Case {
        const char *cls;
        const char *column;
    };
    // Both reports find the program row by its code, not by its number: code 42 belongs to row 2.
    // Code 77 has no row and gives Undefined in one report and group 0 in the other.
    for (const Case &c : {Case{"tEcrRptSam1000Plu", "Descriptor"}, Case{"tEcrRptSam1000PluByGroup", "Group Number"}}) {
        tEcrRptSam1000 &plu = rpt(c.cls);
        ASSERT_TRUE(poll(plu, {header(), record(42) + record(99999999999999) + record(77)})) << lastError_;
        std::map<std::string, std::string> byCode;
        for (const Snapshot &row : rows(plu))
            byCode[row.at("PLU Code")] = row.at(c.column);
        const bool names = std::string(c.column) == "Descriptor";
        EXPECT_EQ(byCode, (std::map<std::string, std::string>{{"42", names ? "SODA" : "3"},
                                                              {"99999999999999", names ? "WIDE" : "7"},
                                                              {"77", names ? "Undefined" : "0"}}))
            << c.cls;
    }
}

TEST_F(Sam1000Reports, GroupsByEmployeeNumberByTheirBlock)
{
    db::Table &groups = programTable("tEcrPrgSam1000Group");
    addRow(groups, {{"Number", 7}, {"Descriptor", "DRINKS"}});
    db::Table &allocations = programTable("tEcrPrgSam1000EmployeeGroup");
    addRow(allocations, {{"EmployeeID", 1}, {"Group1", 7}});
    tEcrRptSam1000 &ge = rpt("tEcrRptSam1000GrpEmp");
    // These pairs are 4 + 5 bytes even though the current settings give totals of 6, so this
    // layout does not follow the digit settings. The signs are crossed, count negative in the
    // first pair and total in the second, to catch a swapped field.
    std::string employee = text(hex("00 00 01 5D 00 00 12 34 5C")) + text(hex("00 00 01 5C 00 00 12 34 5D"));
    employee.resize(270, '\0');
    // Four employees a block: a block of three before another would leave
    // every later employee under the number of the one before.
    EXPECT_FALSE(poll(ge, {header(), employee + employee + employee, employee + employee}));
    EXPECT_NE(lastError_.find("Block Size Mismatch"), std::string::npos) << lastError_;
    ASSERT_TRUE(poll(ge, {header(), employee + employee + employee + employee, employee + employee})) << lastError_;
    const auto r = rows(ge);
    ASSERT_EQ(r.size(), 6u);
    std::vector<std::string> ids;
    for (const Snapshot &row : r)
        ids.push_back(row.at("EmployeeID"));
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(r[0].at("Group#1"), "DRINKS");
    // The allocation names just a first group. The second has no name, but its figures are stored
    // all the same.
    EXPECT_EQ(r[0].at("Group#2"), "");
    EXPECT_EQ(r[0].at("Group#1 Count"), "-0.15");
    EXPECT_EQ(r[0].at("Group#1 Total"), "123.45");
    EXPECT_EQ(r[0].at("Group#2 Count"), "0.15");
    EXPECT_EQ(r[0].at("Group#2 Total"), "-123.45");
    EXPECT_EQ(r[0].at("EmployeeName"), "Undefined");
    // Five employees would be 1350 bytes, one more than a block takes.
    EXPECT_FALSE(poll(ge, {header(), employee + employee + employee + employee + employee}));
}

TEST_F(Sam1000Reports, TheThirtyFiveClassesRegisterWithTheirCodesAndNames)
{
    const struct {
        const char *cls;
        int code;
        const char *name;
    } classes[] = {
        {"tEcrRptSam1000ChkTrk1", 72, "Check Track 1"},
        {"tEcrRptSam1000ChkTrk2", 73, "Check Track 2"},
        {"tEcrRptSam1000ChkTrk3", 74, "Check Track 3"},
        {"tEcrRptSam1000ChkTrk4", 75, "Check Track 4"},
        {"tEcrRptSam1000Custm", 213, "Custom"},
        {"tEcrRptSam1000Daily", 195, "Daily"},
        {"tEcrRptSam1000DayShft1", 207, "Day Shift 1"},
        {"tEcrRptSam1000DayShft2", 208, "Day Shift 2"},
        {"tEcrRptSam1000DayShft3", 209, "Day Shift 3"},
        {"tEcrRptSam1000DayShft4", 210, "Day Shift 4"},
        {"tEcrRptSam1000TpDrvThru", 199, "Time Period Drive Thru"},
        {"tEcrRptSam1000TpTakeOut", 198, "Time Period Take Out"},
        {"tEcrRptSam1000TpEatIn", 197, "Time Period Eat In"},
        {"tEcrRptSam1000EJ", 84, "Electronic Journal"},
        {"tEcrRptSam1000Empl", 192, "Employee"},
        {"tEcrRptSam1000Fncl", 190, "Financial"},
        {"tEcrRptSam1000Grp", 189, "Group"},
        {"tEcrRptSam1000TpGrp", 196, "Group By Time Period"},
        {"tEcrRptSam1000Gt", 240, "Grand Total"},
        {"tEcrRptSam1000GrpEmp", 216, "Group by Employee"},
        {"tEcrRptSam1000Invt", 204, "Inventory  ( IRC Report )"},
        {"tEcrRptSam1000NotFoundPLU", 217, "Not Found PLU"},
        {"tEcrRptSam1000Plu", 194, "PLU"},
        {"tEcrRptSam1000PluByGroup", 194, "PLU By Group"},
        {"tEcrRptSam1000PluStk", 211, "PLU Stock"},
        {"tEcrRptSam1000PrdMixGrp", 205, "Product Mix Group"},
        {"tEcrRptSam1000PrdPrj", 215, "Product Projection"},
        {"tEcrRptSam1000SlsLbr", 206, "Sales & Labor"},
        {"tEcrRptSam1000Station", 214, "Station Total"},
        {"tEcrRptSam1000TmKpng", 193, "Time Keeping  ( IRC Report )"},
        {"tEcrRptSam1000TimePeriod", 191, "Time Period"},
        {"tEcrRptSam1000TpTrk1", 200, "Time Period Track 1"},
        {"tEcrRptSam1000TpTrk2", 201, "Time Period Track 2"},
        {"tEcrRptSam1000TpTrk3", 202, "Time Period Track 3"},
        {"tEcrRptSam1000TpTrk4", 203, "Time Period Track 4"},
    };
    // Must hold before the loop, which uses one index for both lists. The order of the registered
    // reports is checked as well as their content.
    ASSERT_EQ(kSam1000Reports.size(), std::size(classes));
    for (std::size_t i = 0; i < std::size(classes); ++i) {
        EXPECT_EQ(std::string(kSam1000Reports[i].Class()->Name), classes[i].cls);
        // Looked up by class name because a code need not be unique: PLU and PLU By Group share
        // 194.
        tEcrRpt &r = rpt(classes[i].cls);
        EXPECT_EQ(r.RptCode(), classes[i].code) << classes[i].cls;
        EXPECT_EQ(r.RptName(), classes[i].name) << classes[i].cls;
    }
    // The shared base classes must stay out of the registry, so that they cannot be created by
    // name.
    for (const char *base : {"tEcrRptSam1000", "tEcrRptSam1000CheckTrack", "tEcrRptSam1000DayShift"})
        EXPECT_THROW(FindStreamableClass(base), std::exception) << base;
    // The eight time period reports share one table; the sales and labor report keeps no rows.
    EXPECT_EQ(rpt("tEcrRptSam1000TpTrk4").TableName(), "tEcrRptSam1000TimePer");
    tEcrRptSam1000 &labor = rpt("tEcrRptSam1000SlsLbr");
    ASSERT_TRUE(poll(labor, {header(), pair(1, 1)}));
    EXPECT_TRUE(rows(labor).empty());
    EXPECT_EQ(allPolls().back().at("Report Name"), "Sales & Labor");
}

TEST_F(Sam1000Reports, RecordNumbersFollowTheBlocksAndTheProgramsNameThem)
{
    db::Table &groups = programTable("tEcrPrgSam1000Group");
    addRow(groups, {{"Number", 2}, {"Descriptor", "DRINKS"}, {"Add Total", false}});
    addRow(groups, {{"Number", 3}, {"Descriptor", ""}, {"Add Total", false}});
    db::Table &periods = programTable("tEcrPrgSam1000TimePeriod");
    addRow(periods, {{"Number", 2}, {"Start", plat::EncodeTime(6, 0, 0, 0)}, {"End", plat::EncodeTime(11, 0, 0, 0)}});
    const auto repeat = [](const std::string &Record, int Count) {
        std::string out;
        for (int i = 0; i < Count; ++i)
            out += Record;
        return out;
    };
    struct Case {
        const char *cls;
        std::vector<std::string> blocks;
        const char *number;
        // Row index and the number expected there, chosen mostly at the first row and on both
        // sides of a block boundary.
        std::vector<std::pair<std::size_t, const char *>> numbers;
    };
    const std::string invt = Sam1000Bcd(1234, 4) + std::string(24, '\0');
    // Full first blocks hold as many records as fit: 130 groups of 10 bytes, 46 ingredients of 28,
    // 185 codes of 7. A product mix record has a pair for each of 4 time periods, 40 bytes, so 32
    // of them give 128 rows and row 128 starts item 33. The projection runs through 3 groups of 4
    // periods a day, so day 2 starts at row 12 and goes on across the boundary at row 16.
    const std::vector<Case> cases{
        {"tEcrRptSam1000Grp", {repeat(pair(250, 1), 130), pair(1, 1)}, "Group Number", {{0, "1"}, {130, "131"}}},
        {"tEcrRptSam1000Invt", {repeat(invt, 46), repeat(invt, 4)}, "Ingredient Number", {{45, "46"}, {49, "50"}}},
        {"tEcrRptSam1000NotFoundPLU",
         {repeat(Sam1000Bcd(7, 7, false), 185), repeat(Sam1000Bcd(8, 7, false), 15)},
         "Rec Number",
         {{184, "185"}, {199, "200"}}},
        {"tEcrRptSam1000TimePeriod", {repeat(pair(12, 12345), 24)}, "Time Period", {{0, "1"}, {23, "24"}}},
        {"tEcrRptSam1000PrdMixGrp", {repeat(repeat(pair(260, 1), 4), 32), repeat(pair(1, 1), 4)},
         "Prod Mix Number", {{0, "1"}, {128, "33"}}},
        {"tEcrRptSam1000PrdPrj", {repeat(Sam1000Bcd(260, 4), 4 * 4), repeat(Sam1000Bcd(1, 4), 4 * 2)},
         "Day Number", {{12, "2"}, {16, "2"}, {20, "2"}}},
    };
    for (const Case &c : cases) {
        tEcrRptSam1000 &r = rpt(c.cls);
        std::vector<std::string> blocks{header()};
        blocks.insert(blocks.end(), c.blocks.begin(), c.blocks.end());
        ASSERT_TRUE(poll(r, blocks)) << c.cls << ": " << lastError_;
        const auto got = rows(r);
        for (const auto &[row, number] : c.numbers)
            EXPECT_EQ(got.at(row).at(c.number), number) << c.cls << " row " << row;
    }
    const auto grp = rows(rpt("tEcrRptSam1000Grp"));
    EXPECT_EQ(grp[0].at("Descriptor"), "Undefined");
    // A group without a program row counts towards the total by default; the program of group 2
    // turns that off.
    EXPECT_EQ(grp[0].at("Add Total"), "True");
    EXPECT_EQ(grp[0].at("Count"), "2.5");
    EXPECT_EQ(grp[1].at("Descriptor"), "DRINKS");
    EXPECT_EQ(grp[1].at("Add Total"), "False");
    // Group 3 has a program row, but its empty descriptor is treated like a missing one.
    EXPECT_EQ(grp[2].at("Descriptor"), "Undefined");
    const auto tp = rows(rpt("tEcrRptSam1000TimePeriod"));
    EXPECT_EQ(tp[1].at("Descriptor"), "6:00:00 AM-11:00:00 AM");
    EXPECT_EQ(tp[2].at("Descriptor"), "Undefined");
    EXPECT_EQ(tp[0].at("Count"), "12");
    EXPECT_EQ(tp[0].at("Amount"), "123.45");
    EXPECT_EQ(rows(rpt("tEcrRptSam1000Invt"))[0].at("Begin Count"), "12.34");
    // The raw 260 is 2.60 and is rounded to 3, here and in the projection, while the group report
    // keeps its decimals and shows 250 as 2.5.
    EXPECT_EQ(rows(rpt("tEcrRptSam1000PrdMixGrp"))[0].at("Count"), "3");
    const auto projection = rows(rpt("tEcrRptSam1000PrdPrj"));
    ASSERT_EQ(projection.size(), 24u);
    EXPECT_EQ(projection[0].at("Count"), "3");
    // Row 12 is the first of day 2 and starts again at group 1; row 23, the last, is group 3 of
    // that day.
    EXPECT_EQ(projection[12].at("Prod Mix Number"), "1");
    EXPECT_EQ(projection[23].at("Prod Mix Number"), "3");

    // Group by time period: a block a period, the period from the time period program.
    tEcrRptSam1000 &tpGrp = rpt("tEcrRptSam1000TpGrp");
    const std::string period = repeat(pair(150, 1), 100);
    // A new block means a new period here, even though 100 groups do not fill it. Row 101 is
    // therefore period 2 and group 2, which takes its two names from two programs.
    ASSERT_TRUE(poll(tpGrp, {header(), period, period})) << lastError_;
    const auto byPeriod = rows(tpGrp);
    ASSERT_EQ(byPeriod.size(), 200u);
    EXPECT_EQ(byPeriod[0].at("TimeDesc"), "Undefined");
    EXPECT_EQ(byPeriod[101].at("TimeDesc"), "6:00:00 AM - 11:00:00 AM");
    EXPECT_EQ(byPeriod[101].at("GroupDesc"), "DRINKS");
    EXPECT_EQ(byPeriod[101].at("Count"), "2");
}

// The model's queries (the query server's answers) read the stored polls by their column maps.
TEST_F(Sam1000Reports, TheModelsQueriesReadThePolledTables)
{
    db::Table &memory = programTable("tEcrPrgSam1000MemAlloc324");
    addRow(memory, {{"Time Entries", 10}});
    const simreg::Sam1000ReportMemory m;
    // Fills a report from the simulated register's memory and returns the poll's id as text, the
    // form in which the queries take it. EXPECT is used because an ASSERT cannot return from a
    // lambda that has a result.
    const auto pollOf = [&](const char *Cls) {
        tEcrRpt &r = rpt(Cls);
        EXPECT_TRUE(poll(r, simreg::Sam1000ReportMemoryOf(r.RptCode(), m, 3).Blocks)) << lastError_;
        return std::to_string(r.PollId);
    };
    std::vector<std::string> list;
    model_->GetFnclPoll(list, pollOf("tEcrRptSam1000Fncl"));
    // Guards the indexed reads that follow, which would run past the end of a shorter answer.
    ASSERT_GE(list.size(), 4u);
    EXPECT_EQ(list[1], tEcrSam1000::TotalizerName(1));
    EXPECT_EQ(list[2], "3.05");
    model_->GetGroupPoll(list, pollOf("tEcrRptSam1000Grp"));
    EXPECT_FALSE(list.empty());
    model_->GetTKPoll(list, pollOf("tEcrRptSam1000TmKpng"));
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0], std::to_string(5 * 6 * 2));
}

// Every report of the register's memory: the poll stores its rows and one AllPolls row.
TEST_F(Sam1000Reports, EveryReportOfTheRegistersMemoryIsStoredWithOneAllPollsRow)
{
    db::Table &memory = programTable("tEcrPrgSam1000MemAlloc324");
    // The time keeping report needs the programmed number of entries to size its records, so the
    // loop below depends on this row.
    addRow(memory, {{"Time Entries", 10}});
    programTable("tEcrPrgSam1000CustomReport");
    simreg::Sam1000ReportMemory m;
    // Reports are numbered from 1, so the upper bound is included.
    for (int i = 1; i <= model_->RptCount(); ++i) {
        tEcrRpt &r = *model_->Rpt(i);
        const auto polls = allPolls().size();
        const auto before = rows(r).size();
        const simreg::Sam1000Report report = simreg::Sam1000ReportMemoryOf(r.RptCode(), m, 3);
        ASSERT_FALSE(report.Blocks.empty()) << r.ClassName();
        ASSERT_TRUE(poll(r, report.Blocks)) << r.ClassName() << ": " << lastError_;
        // Counts are compared with those taken just before the poll, because some reports share a
        // table and AllPolls grows through the whole loop.
        EXPECT_EQ(allPolls().size(), polls + 1) << r.ClassName();
        EXPECT_EQ(rows(r).size(), before + std::size_t(report.Rows)) << r.ClassName();
    }
}

} // namespace
