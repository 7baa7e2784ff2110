// The SAM600 report classes: their constants, and polled report files made
// by the register-side encoder stored into detail rows and the poll's
// AllPolls row.
#include <gtest/gtest.h>

#include "framework/all_polls.h"
#include "foundation/obj_registry.h"
#include "framework/component.h"
#include "framework/errors.h"
#include "models/sam600/reports/reports.h"
#include "models/sam600/tests/sam600_fixture.h"
#include "models/sam650/tests/report_blocks.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using namespace sam600test;
using db::Value;
using sam650test::Head;

namespace {

class Sam600Reports : public Sam600Test {
protected:
    Sam600Reports() : clock_(plat::EncodeDateTime({2024, 5, 10}, {18, 45, 0, 0})) { previous_ = plat::setClock(&clock_); }
    // The clock in use must be put back here, because clock_ dies with this object while the
    // global pointer would go on referring to it.
    ~Sam600Reports() override { plat::setClock(previous_); }

    // Asks the machine first and makes a separate object only when it has no such report. The cast
    // is to a reference, so a class of another family throws std::bad_cast instead of giving null.
    tEcrRptSam650 &rpt(const std::string &Class)
    {
        tEcrRpt *r = model().FindRpt(Class);
        if (!r)
            r = ownReport(Class);
        return dynamic_cast<tEcrRptSam650 &>(*r);
    }

    // A report class no ROM version holds, made with the machine as owner.
    tEcrRpt *ownReport(const std::string &Class)
    {
        // own_ holds the report, so the raw pointer returned stays good until the test ends, even
        // when the vector grows. Each call makes a new object.
        own_.emplace_back(static_cast<tEcrRpt *>(CreateComponent(FindStreamableClass(Class), nullptr)));
        return own_.back().get();
    }

    // Reads the rows back through a table object of its own, opened by the report's database and
    // table names, so the tests see what was stored and not what the report holds in memory.
    std::vector<Snapshot> poll(tEcrRptSam650 &R, const std::vector<std::string> &Blocks)
    {
        sam650test::writePoll(file("poll"), Blocks);
        R.RptFlToTbl(file("poll"));
        db::Table t;
        t.SetDatabaseName(R.DataBaseName());
        t.SetTableName(R.TableName());
        t.Open();
        return familytest::snapshots(t);
    }

    std::vector<Snapshot> allPolls()
    {
        OpenAllPolls();
        return familytest::snapshots(dmAllPolls()->tblAllPolls);
    }

    plat::ManualClock clock_;
    plat::Clock *previous_;
    // Destroyed before the base destructor's body runs, so these reports are gone before the
    // machines are cleared and the databases closed.
    std::vector<std::unique_ptr<tEcrRpt>> own_;
};

TEST_F(Sam600Reports, EveryClassHasItsCodeNameFormsAndRecordSize)
{
    // Variants of one report can share code, name and form and differ in record size alone, as the
    // two PLU classes do with 20 and 32 bytes. A wrong size would split a block at the wrong
    // offsets.
    const struct {
        const char *cls;
        int code;
        const char *name, *form;
        int recSize;
    } cases[] = {
        {"tEcrRptSam600Fncl", 0, "Financial", "TQrEcrRptSam600Financial", 12},
        {"tEcrRptSam600Time", 1, "Time", "TQrEcrRptSam600Time", 12},
        {"tEcrRptSam600Plu", 2, "PLU", "TQrEcrRptSam600PLU", 20},
        {"tEcrRptSam600Plu024", 2, "PLU", "TQrEcrRptSam600PLU", 32},
        {"tEcrRptSam600PluByGroup", 2, "PLU By Group", "TQrEcrRptSam650PLUByGroup", 32},
        {"tEcrRptSam600Clrk", 3, "Clerk", "TQrEcrRptSam600Clerk", 12},
        {"tEcrRptSam600Clrk023", 3, "Clerk", "TQrEcrRptSam600Clerk", 12},
        {"tEcrRptSam600Grp", 4, "Group", "TQrEcrRptSam600Group", 12},
        {"tEcrRptSam600Day", 5, "Daily", "TQrEcrRptSam600Daily", 12},
        {"tEcrRptSam600Stk", 6, "Stock", "TQrEcrRptSam600Stock", 12},
        {"tEcrRptSam600Stk024", 6, "Stock", "TQrEcrRptSam600Stock", 24},
        {"tEcrRptSam600ClrkTm", 7, "Clerk Time", "TQrEcrRptSam600ClerkTime", 484},
        {"tEcrRptSam600OpnTbl", 8, "Open Table", "TQrEcrRptSam600OpenTable", 9},
        {"tEcrRptSam600OpnTbl023", 8, "Open Table", "TQrEcrRptSam600OpenTable", 21},
        {"tEcrRptSam600MixMatch", 9, "Mix & Match", "TQrEcrRptSam600MixMatch", 12},
        {"tEcrRptSam600EJ", 10, "Electronic Journal", "TQrEcrRptSam1000EJ", 53},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        tEcrRptSam650 &r = rpt(c.cls);
        EXPECT_EQ(r.GetRptCode(), c.code);
        EXPECT_EQ(r.GetRptName(), c.name);
        EXPECT_EQ(r.GetReportFormClass(), c.form);
        EXPECT_EQ(r.GetOptFrmClass(), "TfmEcrRptOptSam600");
        EXPECT_EQ(r.GetPrgRecSize(), c.recSize);
    }
}

// Names from the SAM600 financial descriptors; line 84 "GRANDTTL" whatever
// they say; counts of lines 1 to 3 in hundredths; no line computed.
TEST_F(Sam600Reports, AFinancialPollDecodesIntoItsLinesAndOneAllPollsRow)
{
    fillTable(prg("tEcrPrgSam600FnclDesc"),
              {{{"Number", 2}, {"Descriptor", "MINUS"}}, {{"Number", 80}, {"Descriptor", "AVG"}},
               {{"Number", 84}, {"Descriptor", "GRAND"}}});
    std::vector<Bytes> records;
    for (int line = 1; line <= 85; ++line)
        records.push_back(sam650test::countTotal(line == 2 || line == 4 ? 10000 : line, 100 * line));
    Head h;
    // At 40 records a block, 85 records need three blocks, the last holding only five, so line
    // numbers must run on across blocks.
    h.recsPerBlk = 40;
    const std::vector<Snapshot> rows = poll(rpt("tEcrRptSam600Fncl"), sam650test::blocks(h, records));
    ASSERT_EQ(rows.size(), 85u);
    EXPECT_EQ(rows[1].at("Description"), "MINUS");
    EXPECT_EQ(rows[1].at("Count"), Value(100.0).asString());
    EXPECT_EQ(rows[3].at("Count"), Value(10000.0).asString());
    EXPECT_EQ(rows[79].at("Description"), "AVG");
    EXPECT_EQ(rows[79].at("Count"), Value(80.0).asString());
    EXPECT_EQ(rows[79].at("Total"), Value(80.0).asString());
    EXPECT_EQ(rows[83].at("Description"), "GRANDTTL");
    EXPECT_EQ(rows[84].at("Index"), "85");
    // A line with no descriptor still gets its row, with an empty description.
    EXPECT_EQ(rows[84].at("Description"), "");
    // The three blocks belong to one poll and so leave a single summary row.
    EXPECT_EQ(allPolls().size(), 1u);
}

TEST_F(Sam600Reports, AClerkTimeRecordGivesEightyRows)
{
    fillTable(prg("tEcrPrgSam600Clrk"), {{{"Number", 1}, {"Description", "ANN"}}});
    // A record is 484 bytes: eighty 4-byte dates from offset 0, eighty 2-byte times from 320, then
    // four closing bytes from 480.
    Bytes worked(484, 0);
    // Dates and times travel as decimal digits in little-endian integers: 240510 is 10 May 2024
    // and 905 is 9:05.
    const Bytes date = sam650test::le(240510, 4), time = sam650test::le(905, 2);
    // Slot 79 is the last of the eighty, at offset 316 for its date and 478 for its time, so a
    // wrong array bound would show here.
    std::copy(date.begin(), date.end(), worked.begin() + 4 * 79);
    std::copy(time.begin(), time.end(), worked.begin() + 320 + 2 * 79);
    // Byte 480 gives the hours and 482 the minutes: 7 and 5 become "7:05", or 7 * 60 + 5 = 425
    // minutes. Byte 483 comes back as Index.
    worked[480] = 7;
    worked[482] = 5;
    worked[483] = 3;
    Head h;
    h.recsPerBlk = 2;
    const std::vector<Snapshot> rows =
        poll(rpt("tEcrRptSam600ClrkTm"), sam650test::blocks(h, {worked, Bytes(484, 0)}));
    ASSERT_EQ(rows.size(), 160u);
    EXPECT_EQ(rows[0].at("Clerk Name"), "ANN");
    // A zero date is not left blank but decodes to 1 January 2000.
    EXPECT_EQ(rows[0].at("Date"), Value::DateTime(plat::EncodeDate(2000, 1, 1)).asString());
    // The work time belongs to the whole record and appears on its eightieth row, not on its
    // first.
    EXPECT_EQ(rows[0].at("Work Time"), "");
    EXPECT_EQ(rows[79].at("Number"), "80");
    EXPECT_EQ(rows[79].at("Date"), Value::DateTime(plat::EncodeDate(2024, 5, 10)).asString());
    EXPECT_EQ(rows[79].at("Time"), Value::DateTime(plat::EncodeTime(9, 5, 0, 0)).asString());
    EXPECT_EQ(rows[79].at("Work Time"), "7:05");
    EXPECT_EQ(rows[79].at("Work Minute"), "425");
    EXPECT_EQ(rows[79].at("Index"), "3");
    EXPECT_EQ(rows[80].at("Clerk"), "2");
    // The all-zero second record still yields eighty rows, and its last one says "0:00", not
    // blank.
    EXPECT_EQ(rows[159].at("Work Time"), "0:00");
}

TEST_F(Sam600Reports, AClerkTimeBlockOfNoWholeRecordIsRefused)
{
    Head h;
    h.recsPerBlk = 2;
    // The 124 data bytes are fewer than one 484-byte record, although the head announces two.
    sam650test::writePoll(file("poll"), {sam650test::block(h, Bytes(124, 0))});
    EXPECT_THROW(rpt("tEcrRptSam600ClrkTm").RptFlToTbl(file("poll")), ERecMismatch);
}

// Record k of the poll is definition k, named from the mix-and-match program.
TEST_F(Sam600Reports, MixAndMatchRowsAreNamedFromTheirDefinitions)
{
    fillTable(prg("tEcrPrgSam600MixMatch"), {{{"Number", 53}, {"Description", "TWO FOR 1"}}});
    std::vector<Bytes> records(53, sam650test::countTotal(0, 0));
    // Count 1000 and total -250 are hundredths, giving 10 and -2.5; the negative total checks that
    // the sign survives. With 50 records a block this is the third record of the second block, yet
    // it must match definition 53.
    records[52] = sam650test::cat({sam650test::le(1000, 4), sam650test::eight(-250)});
    Head h;
    h.recsPerBlk = 50;
    const std::vector<Snapshot> rows = poll(rpt("tEcrRptSam600MixMatch"), sam650test::blocks(h, records));
    ASSERT_EQ(rows.size(), 53u);
    EXPECT_EQ(rows[52].at("Index"), "53");
    EXPECT_EQ(rows[52].at("Description"), "TWO FOR 1");
    EXPECT_EQ(rows[52].at("Count"), Value(10.0).asString());
    EXPECT_EQ(rows[52].at("Total"), Value(-2.5).asString());
    EXPECT_EQ(rows[0].at("Description"), "");
}

TEST_F(Sam600Reports, JournalLinesAreNumberedAcrossBlocks)
{
    std::vector<Bytes> records;
    for (int n = 1; n <= 20; ++n) {
        Bytes r(53, 0);
        const std::string text = "LINE " + std::to_string(n);
        std::copy(text.begin(), text.end(), r.begin());
        // Bytes 50 to 52 form one little-endian status number, so a 1 in byte 50 reads as 1 and a
        // 1 in byte 52 as 65536.
        r[50] = n == 1 ? 1 : 0;
        r[52] = n == 2 ? 1 : 0;
        records.push_back(r);
    }
    Head h;
    h.recsPerBlk = 10;
    const std::vector<Snapshot> rows = poll(rpt("tEcrRptSam600EJ"), sam650test::blocks(h, records));
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[0].at("Status"), Value(1.0).asString());
    EXPECT_EQ(rows[1].at("Status"), Value(65536.0).asString());
    // The first record of the second block continues at 11.
    EXPECT_EQ(rows[10].at("EJ ID"), "11");
    EXPECT_EQ(rows[19].at("Description"), "LINE 20");
}

// The group comes from the SAM600 PLU program; an unknown PLU keeps the
// block's description and no group.
TEST_F(Sam600Reports, PluByGroupTakesTheGroupOfThePlu)
{
    // This code needs more than 32 bits but is below 2^53, so the double holds it exactly and it
    // can match the integer in the record.
    fillTable(prg("tEcrPrgSam600Plu"), {{{"Number", 1}, {"PLU Code", 4006381333931.0}, {"Group 1", 7}}});
    // Name, code, count and total take 12 + 8 + 4 + 8 = 32 bytes, the record size this class
    // reports.
    const auto record = [](const std::string &Name, std::int64_t Code) {
        return sam650test::cat({sam650test::text12(Name), sam650test::eight(Code), sam650test::le(200, 4),
                                sam650test::eight(1234)});
    };
    Head h;
    h.recsPerBlk = 2;
    const std::vector<Snapshot> rows = poll(rpt("tEcrRptSam600PluByGroup"),
                                            sam650test::blocks(h, {record("MILK", 4006381333931), record("X", 5)}));
    ASSERT_EQ(rows.size(), 2u);
    // Keyed by group: the PLU without one first.
    EXPECT_EQ(rows[0].at("Group Number"), "");
    EXPECT_EQ(rows[0].at("Description"), "X");
    EXPECT_EQ(rows[0].at("Count"), Value(2.0).asString());
    EXPECT_EQ(rows[1].at("Group Number"), "7");
    EXPECT_EQ(rows[1].at("Description"), "MILK");
}

} // namespace
