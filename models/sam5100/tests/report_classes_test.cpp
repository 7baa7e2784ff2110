// One suite over the SAM5100 report classes: their constants, and polled
// report files made by an encoder of the register's record layout (written
// here independently of the decoders) stored into detail rows and the poll's
// AllPolls row.
#include <gtest/gtest.h>

#include <map>

#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/ecr.h"
#include "framework/form_registry.h"
#include "models/sam5100/reports/rpt_sam5100.h"
#include "models/sam5100/tests/sam5100_fixture.h"
#include "platform/core/clock.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/family/family_suite.h"

using namespace sam5100test;
using db::Value;

namespace {

// ---------------------------------------------------------------------------
// The register's side: records and blocks of a polled report.

Bytes be32(std::int64_t v)
{
    // The conversion to unsigned wraps modulo 2^32, so a negative amount comes out in two's
    // complement: -100 becomes FF FF FF 9C.
    const std::uint32_t u = std::uint32_t(v);
    return {std::uint8_t(u >> 24), std::uint8_t(u >> 16), std::uint8_t(u >> 8), std::uint8_t(u)};
}

// One record before encoding. The count is the raw number sent, which some reports read as
// hundredths (100 becomes 1.0) and others as it stands; for open tables it carries the clerk
// number.
struct Rec {
    std::int64_t count;
    std::int64_t cents;
};

// Count, amount in hundredths and, in 12-byte records, the amount's high part
// in units of 10,000,000.
Bytes encode(const Rec &r, int recSize)
{
    Bytes out = be32(r.count);
    // Division truncates toward zero, so both parts keep the sign of the amount: 2,000,000,005
    // cents splits into 2 and 5, and -1,000,000,001 into -1 and -1. An 8-byte record has no high
    // part, so its whole amount must fit in 32 bits.
    const std::int64_t high = recSize == 12 ? r.cents / 1'000'000'000 : 0;
    const Bytes amount = be32(r.cents - high * 1'000'000'000);
    out.insert(out.end(), amount.begin(), amount.end());
    if (recSize == 12) {
        const Bytes h = be32(high);
        out.insert(out.end(), h.begin(), h.end());
    }
    return out;
}

Bytes encodeOpenTable(const Rec &r)
{
    // An open table record is five bytes: one for the clerk and four for the amount. The clerk
    // byte is unsigned, so clerk 200 has to come back as 200.
    Bytes out = {std::uint8_t(r.count)};
    const Bytes amount = be32(r.cents);
    out.insert(out.end(), amount.begin(), amount.end());
    return out;
}

std::string block(int blkNum, int area, const Bytes &records)
{
    // Nine header bytes, with the block number at index 3 and the area at index 5, then the
    // records and four closing bytes. The braces build the string from single characters, so the
    // zero bytes inside it are kept. The block number has one byte here, which is enough for the
    // 67 blocks of the longest case.
    const std::string head = {'\x10', '\x02', '\0', char(blkNum), '\0', char(area), '\0', '\0', '\0'};
    return head + std::string(records.begin(), records.end()) + std::string("\x10\x03\x12\x34", 4);
}

// A polled report file: the records 15 to a block.
void writePoll(const std::string &name, int area, const std::vector<Bytes> &records)
{
    TBlockFileData data;
    int blkNum = 0;
    for (std::size_t i = 0; i < records.size(); i += 15) {
        Bytes b;
        // The upper bound stops at the end of the list, so the last block holds whatever remains:
        // 64 records give four full blocks and one of four.
        for (std::size_t j = i; j < std::min(records.size(), i + 15); ++j)
            b.insert(b.end(), records[j].begin(), records[j].end());
        // Blocks are numbered from 1, and the decoders derive record numbers from that.
        data.Blocks.push_back(block(++blkNum, area, b));
    }
    data.Count = std::int32_t(data.Blocks.size());
    WriteBlockFile(name, data);
}

// ---------------------------------------------------------------------------

using Snapshot = std::map<std::string, std::string>;

// Collects the rows of one poll as text by column name. The tables keep the rows of several polls,
// so those with another Poll Id are skipped. Rows come in the table's own order, which the cases
// rely on when they name a row by index.
std::vector<Snapshot> pollRows(db::Table &t, std::int32_t pollId)
{
    std::vector<Snapshot> rows;
    for (t.First(); !t.Eof(); t.Next()) {
        if (t.FieldByName("Poll Id").AsInteger() != pollId)
            continue;
        Snapshot s;
        for (int i = 0; i < t.FieldCount(); ++i)
            s[t.Fields(i).FieldName()] = t.Fields(i).AsValue().asString();
        rows.push_back(s);
    }
    return rows;
}

// Runs the reports against a clock standing at 18:45 on 10 May 2024, so the dates stored with a
// poll can be compared exactly. Detail rows and AllPolls rows are found through the report's
// PollId, which changes with each stored poll, so they must be read before the next one is stored.
class ReportClassTest : public ModelTest {
protected:
    ReportClassTest() : clock_(plat::EncodeDateTime({2024, 5, 10}, {18, 45, 0, 0}))
    {
        previous_ = plat::setClock(&clock_);
    }
    // The previous clock goes back in before clock_ is destroyed, otherwise the global pointer
    // would outlive the object it points to.
    ~ReportClassTest() override { plat::setClock(previous_); }

    // The cast is to a reference, so a class name that belongs to some other kind of report throws
    // instead of giving null.
    tEcrRptSam5100 &sam(const std::string &cls) { return dynamic_cast<tEcrRptSam5100 &>(rpt(cls)); }

    void addRows(const std::string &prgClass, const std::vector<std::vector<std::pair<std::string, Value>>> &rows)
    {
        // The program table is closed again after filling, so a report that needs it has to open
        // it itself.
        db::Table &t = prg(prgClass).OpenPrgTable();
        familytest::fill(t, rows);
        t.Close();
    }

    // The detail rows of the report's last stored poll.
    std::vector<Snapshot> detailRows(tEcrRptSam5100 &r)
    {
        // Opens a table object of its own by database and table name, so the rows are read from
        // what was stored and not through state held by the report.
        db::Table t;
        t.SetDatabaseName(r.DataBaseName());
        t.SetTableName(r.TableName());
        t.Open();
        return pollRows(t, r.PollId);
    }

    std::vector<Snapshot> allPollsRows(std::int32_t pollId)
    {
        OpenAllPolls();
        return pollRows(dmAllPolls()->tblAllPolls, pollId);
    }

    plat::ManualClock clock_;
    plat::Clock *previous_;
};

// ---------------------------------------------------------------------------

TEST_F(ReportClassTest, EveryClassHasItsCodeNameFormAndRecordSize)
{
    // The two PLU reports share code 3 and differ in name, form and table, so the code alone does
    // not identify a class. Open Table is the one report whose record size is the same for both
    // areas.
    const struct {
        const char *cls;
        int code;
        const char *name, *form;
        int daily, periodic;
    } cases[] = {
        {"tEcrRptSam5100Financial", 1, "Financial", "TQrEcrRptSam5100Financial", 8, 12},
        {"tEcrRptSam5100Time", 2, "Time", "TQrEcrRptSam5100Time", 8, 12},
        {"tEcrRptSam5100PLU", 3, "PLU", "TQrEcrRptSam5100PLU", 8, 12},
        {"tEcrRptSam5100Clerk", 4, "Clerk", "TQrEcrRptSam5100Clerk", 8, 12},
        {"tEcrRptSam5100Daily", 5, "Daily", "TQrEcrRptSam5100Daily", 8, 12},
        {"tEcrRptSam5100Group", 6, "Group", "TQrEcrRptSam5100Group", 8, 12},
        {"tEcrRptSam5100OpenTbl", 7, "Open Table", "TQrEcrRptSam5100OpenTable", 5, 5},
        {"tEcrRptSam5100PLUByGroup", 3, "PLU By Group", "TQrEcrRptSam5100PLUByGroup", 8, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        tEcrRptSam5100 &r = sam(c.cls);
        EXPECT_EQ(r.RptCode(), c.code);
        EXPECT_EQ(r.RptName(), c.name);
        EXPECT_EQ(r.GetReportFormClass(), c.form);
        EXPECT_EQ(r.GetOptFrmClass(), "TfmEcrRptOptSam5100");
        EXPECT_EQ(r.GetMaxRecsInBlk(), 15);
        EXPECT_EQ(r.TableName(), c.cls);
        // Integer option 1 selects the polled area, and the record size follows from it: 0 gives
        // the short record and 1 the long one with the high part of the amount.
        r.SetIntOpt(1, 0);
        EXPECT_EQ(r.GetPrgRecSize(), c.daily);
        r.SetIntOpt(1, 1);
        EXPECT_EQ(r.GetPrgRecSize(), c.periodic);
        EXPECT_EQ(r.GetIntOpt(3), 1);
        EXPECT_EQ(r.GetIntOpt(4), 16);
    }
    tEcrRptSam5100 &group = sam("tEcrRptSam5100Group");
    // The grouping columns and the summed columns must together be the selected fields, since a
    // grouped query cannot select a column that is neither.
    EXPECT_EQ(group.SQLGroupList, (std::vector<std::string>{"Group Number", "Descriptor", "Add To Total"}));
    EXPECT_EQ(group.SQLSumFieldsList, (std::vector<std::string>{"Count", "Amount"}));
    EXPECT_EQ(group.SQLFieldsList,
              (std::vector<std::string>{"Group Number", "Descriptor", "Count", "Amount", "Add To Total"}));
    EXPECT_TRUE(sam("tEcrRptSam5100PLU").SQLGroupList.empty());
}

// Describes one polled file and what should be stored from it. Only the columns named in rows are
// compared, so a case can pick out the few that show its rule.
struct PollCase {
    const char *cls;
    int area;          // integer option 1 and header byte 5
    int mode;          // integer option 5
    int fullBlocks;    // blocks of 15 zero records before the records
    std::vector<Rec> records;
    std::map<std::size_t, std::vector<std::pair<std::string, Value>>> rows;   // row index after those -> columns
    const char *pollType;
    const char *polledArea;
};

std::vector<Rec> numbered(int n)
{
    // Count and amount differ from record to record (record 3 is 300 and 3.05), so a value that
    // ends up in the wrong row is noticed.
    std::vector<Rec> recs;
    for (int i = 1; i <= n; ++i)
        recs.push_back({i * 100, i * 100 + 5});
    return recs;
}

// The leading zero blocks move the interesting records to high numbers without listing them. 66
// blocks are 990 records, so the next is PLU 991 and the eleventh is 1001, the totals row. For
// clerks, 3 blocks are 45 records at 50 items each: the next is item 46 of clerk 1, and the sixth
// starts clerk 2.
std::vector<PollCase> pollCases()
{
    // In the financial report the counts of items 1 and 3 are hundredths, while item 4 keeps its
    // raw count of 400. PLU By Group rows are expected by group, so PLU 6 in group 0 comes before
    // PLU 5 in group 4.
    return {
        {"tEcrRptSam5100Financial", 0, 0, 0, numbered(64),
         {{0, {{"Item Number", 1}, {"Descriptor", "+PLU TTL"}, {"Count", 1.0}, {"Amount", 1.05}}},
          {2, {{"Item Number", 3}, {"Count", 3.0}}},
          {3, {{"Item Number", 4}, {"Descriptor", "NONTAX"}, {"Count", 400.0}, {"Amount", 4.05}}},
          {61, {{"Item Number", 62}, {"Descriptor", "SERVICE"}}},
          {62, {{"Item Number", 63}, {"Descriptor", "Unused"}}}},
         "X", "AREA 1"},
        {"tEcrRptSam5100Financial", 1, 1, 0,
         {{100, 300}, {-1, -100}, {1, 2'000'000'005}, {0, -1'000'000'001}},
         {{0, {{"Count", 1.0}, {"Amount", 3.0}}},
          {1, {{"Count", -0.01}, {"Amount", -1.0}}},
          {2, {{"Amount", 20000000.05}}},
          {3, {{"Item Number", 4}, {"Count", 0.0}, {"Amount", -10000000.01}}}},
         "Z", "AREA 2"},
        {"tEcrRptSam5100Time", 2, 0, 0, numbered(25),
         {{0, {{"Time Period", 0}, {"Descriptor", "0:00-1:00"}, {"Count", 100.0}}},
          {9, {{"Time Period", 9}, {"Descriptor", "9:00-10:00"}}},
          {24, {{"Time Period", 24}, {"Descriptor", "Totals"}, {"Amount", 25.05}}}},
         "X", "UNDEF"},
        {"tEcrRptSam5100PLU", 0, 0, 66, numbered(15),
         {{0, {{"PLU Number", 991}, {"Descriptor", "Undefined"}, {"Count", 1.0}}},
          {10, {{"PLU Number", 1001}, {"Descriptor", "TOTALS:"}}},
          {11, {{"PLU Number", 1002}, {"Descriptor", "Undefined"}}}},
         "X", "AREA 1"},
        {"tEcrRptSam5100PLU", 0, 0, 0, numbered(6),
         {{4, {{"PLU Number", 5}, {"Descriptor", "COLA"}, {"Count", 5.0}, {"Amount", 5.05}}},
          {5, {{"PLU Number", 6}, {"Descriptor", "Undefined"}}}},
         "X", "AREA 1"},
        {"tEcrRptSam5100Clerk", 0, 0, 3, numbered(15),
         {{0, {{"Clerk Number", 1}, {"Item Number", 46}, {"Descriptor", "UNUSED"}}},
          {4, {{"Clerk Number", 1}, {"Item Number", 50}}},
          {5, {{"Clerk Number", 2}, {"Item Number", 1}, {"Descriptor", "NET SALE"}, {"Count", 600.0}}},
          {6, {{"Clerk Number", 2}, {"Item Number", 2}, {"Descriptor", "NONTAX"}}}},
         "X", "AREA 1"},
        {"tEcrRptSam5100Daily", 0, 0, 0, numbered(17),
         {{0, {{"Day", 1}, {"Count", 100.0}, {"Amount", 1.05}}}, {16, {{"Day", 17}, {"Count", 1700.0}}}},
         "X", "AREA 1"},
        {"tEcrRptSam5100Group", 0, 0, 0, numbered(3),
         {{0, {{"Group Number", 0}, {"Descriptor", "Undefined"}, {"Add To Total", true}, {"Count", 1.0}}},
          {1, {{"Group Number", 1}, {"Descriptor", "FOOD"}, {"Add To Total", false}}},
          {2, {{"Group Number", 2}, {"Descriptor", "DRINKS"}, {"Add To Total", true}}}},
         "X", "AREA 1"},
        {"tEcrRptSam5100OpenTbl", 0, 0, 0, {{200, -200}, {3, 12345}},
         {{0, {{"Number", 1}, {"Clerk", 200}, {"Amount", -2.0}}},
          {1, {{"Number", 2}, {"Clerk", 3}, {"Amount", 123.45}}}},
         "X", "AREA 1"},
        {"tEcrRptSam5100PLUByGroup", 0, 0, 0, numbered(6),
         {{4, {{"PLU Number", 6}, {"Group Number", 0}, {"Descriptor", "Undefined"}}},    // rows in group order
          {5, {{"PLU Number", 5}, {"Group Number", 4}, {"Descriptor", "COLA 12OZ"}}}},
         "X", "AREA 1"},
        {"tEcrRptSam5100PLUByGroup", 0, 0, 66, numbered(11),
         {{10, {{"PLU Number", 1001}, {"Descriptor", "TOTALS:"}}}},
         "X", "AREA 1"},
    };
}

// The parameter is an index into pollCases(), so each case runs as a test of its own with new
// tables.
class PollTest : public ReportClassTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(PollTest, StoresThePolledFileAsDetailRowsAndAnAllPollsRow)
{
    const PollCase c = pollCases()[GetParam()];
    // PLU 1001 gets a descriptor here and in the PLU table below, yet the cases expect TOTALS: for
    // it, so the fixed text must win over the program data.
    addRows("tEcrPrgSam5100PLUDesc",
            {{{"PLU Number", 5}, {"Descriptor", "COLA"}}, {{"PLU Number", 1001}, {"Descriptor", "X"}}});
    addRows("tEcrPrgSam5100GroupDesc", {{{"Group Number", 1}, {"Descriptor", "FOOD"}},
                                        {{"Group Number", 2}, {"Descriptor", "DRINKS"}}});
    // The program column says not to add while the report column says to add, so the value is
    // inverted: group 1 is stored as false and group 2 as true. Group 0 has no program row and
    // counts as added.
    addRows("tEcrPrgSam5100Groups", {{{"Group Number", 1}, {"Not Add To Grp Ttl", true}},
                                     {{"Group Number", 2}, {"Not Add To Grp Ttl", false}}});
    addRows("tEcrPrgSam5100PLU", {{{"PLU Number", 5}, {"Descriptor", "COLA 12OZ"}, {"Group 1", 4}, {"PLU Type", 0}},
                                  {{"PLU Number", 1001}, {"Descriptor", "X"}, {"Group 1", 9}, {"PLU Type", 0}}});

    tEcrRptSam5100 &r = sam(c.cls);
    // The options come before any encoding, because GetPrgRecSize() depends on option 1 and the
    // records must have the size the decoder will expect.
    r.SetIntOpt(1, c.area);
    r.SetIntOpt(5, c.mode);
    const std::size_t before = std::size_t(15 * c.fullBlocks);
    std::vector<Bytes> records(before, encode({0, 0}, r.GetPrgRecSize()));
    for (const Rec &rec : c.records)
        records.push_back(std::string(c.cls) == "tEcrRptSam5100OpenTbl" ? encodeOpenTable(rec)
                                                                         : encode(rec, r.GetPrgRecSize()));
    writePoll(file("poll"), c.area, records);
    r.RptFlToTbl(file("poll"));

    const std::vector<Snapshot> rows = detailRows(r);
    // An assertion, since the row lookups below make sense only when every record, the zero ones
    // included, became exactly one row.
    ASSERT_EQ(rows.size(), before + c.records.size());
    for (const Snapshot &row : rows)
        EXPECT_EQ(row.at("Poll Id"), std::to_string(r.PollId));
    for (const auto &[index, columns] : c.rows)
        for (const auto &[column, value] : columns)
            EXPECT_EQ(rows.at(before + index).at(column), value.asString()) << "row " << index << " " << column;

    const std::vector<Snapshot> polls = allPollsRows(r.PollId);
    ASSERT_EQ(polls.size(), 1u);
    const Snapshot &poll = polls[0];
    EXPECT_EQ(poll.at("EcrRptClass"), c.cls);
    EXPECT_EQ(poll.at("Report Name"), r.RptName());
    EXPECT_EQ(poll.at("EcrClass"), "tEcrSam510037");
    EXPECT_EQ(poll.at("Poll Type"), c.pollType);
    EXPECT_EQ(poll.at("Polled Area"), c.polledArea);
    EXPECT_EQ(poll.at("Z Counter"), "0");
    // Exact equality works because the manual clock does not move between storing the poll and
    // this check.
    EXPECT_EQ(poll.at("Poll Date"), Value::DateTime(clock_.now()).asString());
    EXPECT_EQ(poll.at("Ecr Date"), Value::DateTime(clock_.now()).asString());
}

// The range is taken from the list itself, so a case added to pollCases() is run without any
// change here.
INSTANTIATE_TEST_SUITE_P(EveryReport, PollTest, ::testing::Range<std::size_t>(0, pollCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t> &info) {
                             // Cuts off the 14 characters of tEcrRptSam5100 that the class names
                             // share. The index keeps the names unique where a class has several
                             // cases, as in Financial_0 and Financial_1.
                             return std::string(pollCases()[info.param].cls).substr(14) + "_" +
                                    std::to_string(info.param);
                         });

TEST_F(ReportClassTest, AFullBlockHoldsFifteenRecordsOfEitherSize)
{
    tEcrRptSam5100 &r = sam("tEcrRptSam5100Daily");
    for (int area : {0, 1}) {
        SCOPED_TRACE(area);
        r.SetIntOpt(1, area);
        std::vector<Bytes> records;
        for (const Rec &rec : numbered(15))
            records.push_back(encode(rec, r.GetPrgRecSize()));
        writePoll(file("poll"), area, records);
        // Nine header and four closing bytes surround the records: 15 x 8 + 13 is 133 and 15 x 12
        // + 13 is 193.
        EXPECT_EQ(ReadBlockFile(file("poll")).Blocks[0].size(), area == 0 ? 133u : 193u);
        r.RptFlToTbl(file("poll"));
        EXPECT_EQ(detailRows(r).size(), 15u);
    }
}

// A poll is stored whole or not at all; its records are numbered from the
// block number, so only its last block may hold fewer than fifteen.
TEST_F(ReportClassTest, APollWithADamagedBlockLeavesNoRowsAndNoAllPollsRow)
{
    // Offset 9 is the first record byte. Cutting 3 bytes leaves 117, which is no multiple of 8;
    // cutting 8 leaves 14 whole records, wrong only because the block is not the last; cutting 120
    // leaves a header and an end with nothing between.
    const struct {
        const char *damage;
        std::size_t block, at, bytes;
    } cases[] = {
        {"the third block cut short of a whole record", 2, 20, 3},
        {"the first block a record short", 0, 9, 8},
        {"the second block without records", 1, 9, 15 * 8},
    };
    tEcrRptSam5100 &r = sam("tEcrRptSam5100Financial");
    std::vector<Bytes> records;
    for (const Rec &rec : numbered(45))
        records.push_back(encode(rec, 8));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.damage);
        // The file is written afresh for each case, so damage does not add up and each failure has
        // a single cause.
        writePoll(file("poll"), 0, records);
        TBlockFileData data = ReadBlockFile(file("poll"));
        data.Blocks[c.block].erase(c.at, c.bytes);
        WriteBlockFile(file("poll"), data);

        OpenAllPolls();
        const std::int64_t pollsBefore = dmAllPolls()->tblAllPolls.RecordCount();
        EXPECT_THROW(r.RptFlToTbl(file("poll")), ERecMismatch);
        OpenAllPolls();
        // Refreshed before counting, so that a row added to the table through another table object
        // would be seen.
        dmAllPolls()->tblAllPolls.Refresh();
        EXPECT_EQ(dmAllPolls()->tblAllPolls.RecordCount(), pollsBefore);
        db::Table t;
        r.OpenRptTable(t);
        // The whole table has to be empty, not only this poll's part of it. That holds because no
        // good poll is stored until after the loop.
        EXPECT_EQ(t.RecordCount(), 0);
    }
    // The same records whole, its last block the short one, are stored.
    writePoll(file("poll"), 0, std::vector<Bytes>(records.begin(), records.end() - 1));
    // 44 records make blocks of 15, 15 and 14, so the short block is the last one, where it is
    // allowed.
    r.RptFlToTbl(file("poll"));
    EXPECT_EQ(detailRows(r).size(), 44u);
}

TEST_F(ReportClassTest, DescriptorsAreReadAfterTheProgramTableWasClosedMeanwhile)
{
    addRows("tEcrPrgSam5100PLUDesc", {{{"PLU Number", 1}, {"Descriptor", "TEA"}}});
    tEcrRptSam5100 &r = sam("tEcrRptSam5100PLU");
    writePoll(file("poll"), 0, {encode({1, 1}, 8)});
    // This first poll makes the report read the program table once; its rows are not checked. A
    // descriptor remembered from here would show up as TEA at the end.
    r.RptFlToTbl(file("poll"));
    addRows("tEcrPrgSam5100PLUDesc", {{{"PLU Number", 1}, {"Descriptor", "COFFEE"}}});   // edited and closed
    r.RptFlToTbl(file("poll"));
    EXPECT_EQ(detailRows(r).at(0).at("Descriptor"), "COFFEE");
}

TEST_F(ReportClassTest, AReportWithoutItsModelWritesUndefinedDescriptors)
{
    // Created without an owner, so there is no model through which to reach the program tables.
    // The poll must still be stored, with Undefined as descriptor and NIL as the register class.
    std::unique_ptr<tEcrRptSam5100PLU> orphan(CreateComponent<tEcrRptSam5100PLU>(nullptr));
    std::vector<Bytes> records;
    for (const Rec &rec : numbered(2))
        records.push_back(encode(rec, 8));
    writePoll(file("poll"), 0, records);
    orphan->RptFlToTbl(file("poll"));
    const std::vector<Snapshot> rows = detailRows(*orphan);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("Descriptor"), "Undefined");
    EXPECT_EQ(allPollsRows(orphan->PollId).at(0).at("EcrClass"), "NIL");
}

// The PLU By Group print form as the forms layer will register it.
struct FormLog {
    // Kept outside the form, because the form is handed over as a unique_ptr and the test holds no
    // pointer to it after Present. A row count of -1 means that nothing was printed or, for the
    // groups, that their table was not open.
    int printed = 0, previewed = 0;
    std::int64_t groupRows = -1;
    std::int64_t detailRows = -1;
};

// Stands in for the real print form and offers the two tables that Present is to open. The row
// counts are taken inside Print, as that is the moment when the data has to be ready.
class FakePluByGroupForm : public TEcrRptForm, public TSam5100PluByGroupForm {
public:
    explicit FakePluByGroupForm(FormLog &Log) : log(Log) {}
    db::Table &RptTable() override { return rpt; }
    db::Table &GroupTbl() override { return groups; }
    void Print() override
    {
        ++log.printed;
        log.groupRows = groups.Active() ? groups.RecordCount() : -1;
        log.detailRows = rpt.RecordCount();
    }
    void Preview() override { ++log.previewed; }

    FormLog &log;
    db::Table rpt, groups;
};

TEST_F(ReportClassTest, PluByGroupPresentsAPollWithTheMachinesGroupTable)
{
    FormLog log;
    RegisterReportForm("TQrEcrRptSam5100PLUByGroup",
                       [&](tEcrRpt &) { return std::make_unique<FakePluByGroupForm>(log); });
    addRows("tEcrPrgSam5100Groups", {{{"Group Number", 1}}, {{"Group Number", 2}}, {{"Group Number", 3}}});
    tEcrRptSam5100 &r = sam("tEcrRptSam5100PLUByGroup");
    std::vector<Bytes> records;
    for (const Rec &rec : numbered(4))
        records.push_back(encode(rec, 8));
    writePoll(file("poll"), 0, records);
    r.RptFlToTbl(file("poll"));

    // True prints and false previews. All three groups of the program table must be there even
    // though none of the polled PLUs is assigned to one.
    r.Present(true, r.PollId);
    EXPECT_EQ(log.printed, 1);
    EXPECT_EQ(log.groupRows, 3);
    EXPECT_EQ(log.detailRows, 4);
    EXPECT_TRUE(dialogs_.messages().empty());

    // No poll has this id, so the user gets a message and the form is not previewed.
    r.Present(false, r.PollId + 1000);
    EXPECT_EQ(log.previewed, 0);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"No Data Available"});
}

} // namespace
