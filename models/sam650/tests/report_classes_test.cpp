// The SAM650 report classes: their constants, and polled report files made by
// an encoder of the register's blocks (written here, apart from the decoders)
// stored into detail rows and the poll's AllPolls row.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "foundation/obj_registry.h"
#include "foundation/table_backup.h"
#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/component.h"
#include "framework/data_paths.h"
#include "models/sam650/reports/reports.h"
#include "models/sam650/tests/report_blocks.h"
#include "models/sam650/tests/sam650_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "testsupport/bytes.h"
#include "testsupport/family/family_suite.h"

using namespace sam650test;
using db::Value;
using testsupport::Bytes;

namespace {

// ---------------------------------------------------------------------------

using familytest::Snapshot;
using Columns = std::vector<std::pair<std::string, Value>>;

// The rows of the poll, every row for Poll Id 0.
std::vector<Snapshot> pollRows(db::Table &t, std::int32_t pollId)
{
    std::vector<Snapshot> rows = familytest::snapshots(t);
    // Snapshots hold column values as text, so the id is compared in its decimal form.
    if (pollId != 0)
        std::erase_if(rows, [&](const Snapshot &row) { return row.at("Poll Id") != std::to_string(pollId); });
    return rows;
}

// Gives each test a fixed clock, one model per ROM class and helpers that run a poll the whole
// way: blocks into a file, the file through the report's store, then the detail table and AllPolls
// read back as text rows.
class ReportTest : public ModelTest {
protected:
    // The time stands still at 18:45 on 10 May 2024, so the dates a store writes can be compared
    // exactly. The clock in force before is kept for the destructor.
    ReportTest() : clock_(plat::EncodeDateTime({2024, 5, 10}, {18, 45, 0, 0})) { previous_ = plat::setClock(&clock_); }
    ~ReportTest() override
    {
        // This must come first: clock_ dies with the fixture, and the platform would be left with
        // a pointer to it.
        plat::setClock(previous_);
        models_.clear();
    }

    // The model of a ROM version (the latest firmware's is the fixture's).
    tEcr &model(const std::string &romClass)
    {
        if (romClass == model_->ClassName())
            return *model_;
        // The first request for a ROM class inserts an empty pointer and fills it below; later
        // requests return the same model. State set on a report, such as RecsPerBlk or PollId,
        // therefore lasts for the rest of the test.
        auto &m = models_[romClass];
        // The cast is unchecked, so romClass must name a registered class derived from tEcr.
        if (!m)
            m.reset(static_cast<tEcr *>(CreateComponent(FindStreamableClass(romClass), nullptr)));
        return *m;
    }

    // Finds a report by class name within one ROM version's model. A name the model lacks throws
    // with both names in the text, so a wrong pairing in a case table shows up as such and not as
    // a null pointer.
    tEcrRptSam650 &rpt(const std::string &cls, const std::string &romClass = "tEcrSam650V081")
    {
        tEcrRpt *r = model(romClass).FindRpt(cls);
        if (!r)
            throw std::runtime_error(romClass + " has no report " + cls);
        // The reference form of the cast throws std::bad_cast when the report belongs to another
        // family.
        return dynamic_cast<tEcrRptSam650 &>(*r);
    }

    void addRows(tEcr &m, const std::string &prgClass, const std::vector<Columns> &rows)
    {
        // The result of FindPrg is used unchecked, so prgClass must be one that this firmware's
        // model holds.
        familytest::fill(m.FindPrg(prgClass)->OpenPrgTable(), rows);
    }

    // Stores the poll; false when the store failed.
    bool poll(tEcrRptSam650 &r, const std::vector<std::string> &blks)
    {
        // The blocks take the way of a real poll: written to a file first, then read back by the
        // report from that file.
        writePoll(file("poll"), blks);
        try {
            r.RptFlToTbl(file("poll"));
            return true;
        } catch (const std::exception &e) {
            // The text is kept for the assertion messages and for tests that look for a particular
            // error. A later success does not clear it, so it means something only after a false
            // result.
            lastError_ = e.what();
            return false;
        }
    }

    // Every detail row of the report's table (PollId 0), or the poll's.
    std::vector<Snapshot> detailRows(tEcrRptSam650 &r, std::int32_t pollId)
    {
        db::Table t;
        t.SetDatabaseName(r.DataBaseName());
        t.SetTableName(r.TableName());
        // A report that has stored nothing may have no table yet; that counts as no rows, which
        // lets a test count rows before its first poll.
        if (!t.Exists())
            return {};
        t.Open();
        return pollRows(t, pollId);
    }

    std::vector<Snapshot> allPolls(std::int32_t pollId = 0)
    {
        // AllPolls is the shared data module's table, not one owned by the test, so it is opened
        // here before its rows are read.
        OpenAllPolls();
        return pollRows(dmAllPolls()->tblAllPolls, pollId);
    }

    // Installed as the platform clock from constructor to destructor, so it has to outlive every
    // store a test runs.
    plat::ManualClock clock_;
    plat::Clock *previous_;
    // Models by ROM class name, made on demand by model(); the fixture's own model_ is not among
    // them.
    std::map<std::string, std::unique_ptr<tEcr>> models_;
    std::string lastError_;
};

// The text a stored number has in a snapshot, so that expected amounts are compared as text in the
// same form as the rows.
std::string money(double v)
{
    return Value(v).asString();
}

// ---------------------------------------------------------------------------

TEST_F(ReportTest, EveryClassHasItsCodeNameFormsRecordSizeAndLists)
{
    const std::vector<std::string> none;
    const struct {
        const char *cls, *rom;
        int code;
        const char *name, *form, *options;
        // The sizes add up from the fields: 12 is a 4-byte count and an 8-byte total, 20 puts an
        // 8-byte PLU code before them, 32 a 12-byte name as well. Stock has no total: 8 + 4 = 12,
        // or 24 with the name. An open table is 4 + 1 + 4 = 9, or 21 with the name. Clerk time is
        // 20 dates of 4, 20 times of 2, hours of 2, and one byte each for minutes and index: 124.
        int recSize;
        // The column lists for grouping, selecting and summing a report's rows; they stay empty
        // for the reports whose lines are fixed, such as Financial or Daily.
        std::vector<std::string> group, fields, sum;
    } cases[] = {
        {"tEcrRptSam650Fncl", "tEcrSam650V081", 0, "Financial", "TQrEcrRptSam650Financial", "TfmEcrRptOptSam650", 12,
         none, none, none},
        {"tEcrRptSam650Time", "tEcrSam650V081", 1, "Time", "TQrEcrRptSam650Time", "TfmEcrRptOptSam650", 12, none,
         none, none},
        {"tEcrRptSam650Plu", "tEcrSam650V016", 2, "PLU", "TQrEcrRptSam650PLU", "TfmEcrRptOptSam650", 20,
         {"PLU Code"}, {"PLU Code", "Count", "Total"}, {"Count", "Total"}},
        {"tEcrRptSam650Plu024", "tEcrSam650V081", 2, "PLU", "TQrEcrRptSam650PLU", "TfmEcrRptOptSam650", 32,
         {"PLU Code"}, {"PLU Code", "Count", "Total"}, {"Count", "Total"}},
        {"tEcrRptSam650PluByGroup", "tEcrSam650V016", 2, "PLU By Group", "TQrEcrRptSam650PLUByGroup",
         "TfmEcrRptOptSam650", 20, {"Group Number", "PLU Code"}, {"Group Number", "PLU Code", "Count", "Total"},
         {"Count", "Total"}},
        {"tEcrRptSam650PluByGroup024", "tEcrSam650V081", 2, "PLU By Group", "TQrEcrRptSam650PLUByGroup",
         "TfmEcrRptOptSam650", 32, {"Group Number", "PLU Code"}, {"Group Number", "PLU Code", "Count", "Total"},
         {"Count", "Total"}},
        {"tEcrRptSam650Clrk", "tEcrSam650V016", 3, "Clerk", "TQrEcrRptSam650Clerk", "TfmEcrRptOptSam650", 12,
         {"Clerk Num", "Index", "Clerk Name", "Description"},
         {"Clerk Num", "Index", "Clerk Name", "Description", "Count", "Total"}, {"Count", "Total"}},
        {"tEcrRptSam650Clrk023", "tEcrSam650V081", 3, "Clerk", "TQrEcrRptSam650Clerk", "TfmEcrRptOptSam650", 12,
         {"Clerk Num", "Index", "Clerk Name", "Description"},
         {"Clerk Num", "Index", "Clerk Name", "Description", "Count", "Total"}, {"Count", "Total"}},
        {"tEcrRptSam650Grp", "tEcrSam650V016", 4, "Group", "TQrEcrRptSam650Group", "TfmEcrRptOptSam650", 12, none,
         none, none},
        {"tEcrRptSam650Day", "tEcrSam650V081", 5, "Daily", "TQrEcrRptSam650Daily", "TfmEcrRptOptSam650Day", 12, none,
         none, none},
        {"tEcrRptSam650Stk", "tEcrSam650V016", 6, "Stock", "TQrEcrRptSam650Stock", "TfmEcrRptOptSam650Stock", 12,
         none, none, none},
        {"tEcrRptSam650Stk024", "tEcrSam650V081", 6, "Stock", "TQrEcrRptSam650Stock", "TfmEcrRptOptSam650Stock", 24,
         none, none, none},
        {"tEcrRptSam650ClrkTm", "tEcrSam650V081", 7, "Clerk Time", "TQrEcrRptSam650ClerkTime",
         "TfmEcrRptOptSam650ClerkTime", 124, {"Clerk", "Number", "Clerk Name"},
         {"Clerk", "Number", "Clerk Name", "Work Minute"}, {"Work Minute"}},
        {"tEcrRptSam650OpnTbl", "tEcrSam650V016", 8, "Open Table", "TQrEcrRptSam650OpenTable",
         "TfmEcrRptOptSam650OpenTable", 9, {"Table Num", "Clerk Num", "Clerk Name", "Index"},
         {"Index", "Table Num", "Clerk Num", "Clerk Name", "Total"}, {"Total"}},
        {"tEcrRptSam650OpnTbl023", "tEcrSam650V081", 8, "Open Table", "TQrEcrRptSam650OpenTable",
         "TfmEcrRptOptSam650OpenTable", 21, {"Table Num", "Clerk Num", "Clerk Name", "Index"},
         {"Index", "Table Num", "Clerk Num", "Clerk Name", "Total"}, {"Total"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        tEcrRptSam650 &r = rpt(c.cls, c.rom);
        EXPECT_EQ(r.RptCode(), c.code);
        EXPECT_EQ(r.RptName(), c.name);
        EXPECT_EQ(r.GetReportFormClass(), c.form);
        EXPECT_EQ(r.GetOptFrmClass(), c.options);
        EXPECT_EQ(r.GetPrgRecSize(), c.recSize);
        // Each report stores into a table named after its class, so the early and the later class
        // of one report do not share a table even though code and name are equal.
        EXPECT_EQ(r.TableName(), c.cls);
        EXPECT_EQ(r.SQLGroupList, c.group);
        EXPECT_EQ(r.SQLFieldsList, c.fields);
        EXPECT_EQ(r.SQLSumFieldsList, c.sum);
    }
    // This report takes the whole block as one record, so its size depends on the entries
    // announced: each group has 12 bytes of name and 12 of count and total, and the closing totals
    // entry has no name. Three entries give 2 * 24 + 12 = 60.
    tEcrRptSam650 &group = rpt("tEcrRptSam650Grp023");
    EXPECT_EQ(group.GetMaxRecsInBlk(), 1);
    group.RecsPerBlk = 3;
    EXPECT_EQ(group.GetPrgRecSize(), 60);
    // Both calls return the same report object, so the value set here is the one read on the next
    // line. A clerk's block holds one record more than announced, the name in front: 4 + 1 = 5.
    rpt("tEcrRptSam650Clrk023").RecsPerBlk = 4;
    EXPECT_EQ(rpt("tEcrRptSam650Clrk023").GetMaxRecsInBlk(), 5);
}

// The order is checked as well as the set, since reports are also reached by their position. V016
// and V020 share the early list; the other versions tried, the SAM655 and the R model among them,
// have the later classes.
TEST_F(ReportTest, EachFirmwareHoldsItsTenReportsInOrder)
{
    const std::vector<std::string> first = {
        "tEcrRptSam650Clrk", "tEcrRptSam650ClrkTm", "tEcrRptSam650Day",        "tEcrRptSam650Fncl",
        "tEcrRptSam650Grp",  "tEcrRptSam650OpnTbl", "tEcrRptSam650Plu",        "tEcrRptSam650PluByGroup",
        "tEcrRptSam650Stk",  "tEcrRptSam650Time"};
    const std::vector<std::string> later = {
        "tEcrRptSam650Clrk023", "tEcrRptSam650ClrkTm",    "tEcrRptSam650Day",           "tEcrRptSam650Fncl",
        "tEcrRptSam650Grp023",  "tEcrRptSam650OpnTbl023", "tEcrRptSam650Plu024",        "tEcrRptSam650PluByGroup024",
        "tEcrRptSam650Stk024",  "tEcrRptSam650Time"};
    for (const char *rom : {"tEcrSam650V016", "tEcrSam650V020", "tEcrSam650V023", "tEcrSam650V024", "tEcrSam655V012",
                            "tEcrSam650RV017"}) {
        SCOPED_TRACE(rom);
        std::vector<std::string> names;
        // Report positions count from 1, so the loop runs up to and including RptCount.
        for (int i = 1; i <= model(rom).RptCount(); ++i)
            names.push_back(model(rom).Rpt(i)->ClassName());
        EXPECT_EQ(names, std::string(rom) == "tEcrSam650V016" || std::string(rom) == "tEcrSam650V020" ? first : later);
    }
}

TEST_F(ReportTest, TheOpenTableTableHasTheSixFieldsOfItsHead)
{
    tEcrRptSam650 &r = rpt("tEcrRptSam650OpnTbl023");
    // One record of 21 bytes: name 12, table number 4, clerk number 1, total 4.
    ASSERT_TRUE(poll(r, blocks({.recsPerBlk = 1}, {cat({text12("ANN"), le(7, 4), {3}, le(250, 4)})}))) << lastError_;
    const std::vector<Snapshot> rows = detailRows(r, r.PollId);
    ASSERT_EQ(rows.size(), 1u);
    // The six are Poll Id, Index, Table Num, Clerk Num, Clerk Name and Total.
    EXPECT_EQ(rows[0].size(), 6u);
    EXPECT_EQ(rows[0].count("Number"), 0u);
}

// The open table's number is four unsigned bytes: a poll of a number from
// 2^31 on (no long integer) is stored as the register sent it, the poll whole.
TEST_F(ReportTest, AnOpenTableNumberOfFourUnsignedBytesIsStoredAsTheRegisterSentIt)
{
    const struct {
        const char *cls, *rom;
        // Both layouts carry the same two rows. The bytes 00 00 00 80 are 2147483648 and FF FF FF
        // FF is 4294967295, as the table number is unsigned. The total beside it is signed: FA 00
        // 00 00 is 250 cents, FB FF FF FF is -5 cents.
        std::vector<const char *> records;
    } cases[] = {
        {"tEcrRptSam650OpnTbl", "tEcrSam650V016", {"00 00 00 80  03  FA 00 00 00", "FF FF FF FF  00  FB FF FF FF"}},
        {"tEcrRptSam650OpnTbl023", "tEcrSam650V081",
         {"41 4E 4E 00 00 00 00 00 00 00 00 00  00 00 00 80  03  FA 00 00 00",
          "00 00 00 00 00 00 00 00 00 00 00 00  FF FF FF FF  00  FB FF FF FF"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        tEcrRptSam650 &r = rpt(c.cls, c.rom);
        std::vector<Bytes> records;
        for (const char *record : c.records)
            records.push_back(testsupport::hex(record));
        ASSERT_TRUE(poll(r, blocks({.recsPerBlk = 2}, records))) << lastError_;
        const std::vector<Snapshot> rows = detailRows(r, r.PollId);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].at("Table Num"), "2147483648");
        EXPECT_EQ(rows[0].at("Clerk Num"), "3");
        EXPECT_EQ(rows[0].at("Total"), money(2.5));
        EXPECT_EQ(rows[1].at("Table Num"), "4294967295");
        EXPECT_EQ(rows[1].at("Clerk Num"), "0");
        EXPECT_EQ(rows[1].at("Total"), money(-0.05));
        EXPECT_EQ(allPolls(r.PollId).size(), 1u);
    }
}

// An open table file an earlier release made, its table numbers long
// integers, opens for the next poll with every row it holds and exports
// them in the same text; the poll's number beyond a long integer is stored.
TEST_F(ReportTest, AnEarlierOpenTableFileKeepsItsRowsAndTakesEveryNumberOfTheRecord)
{
    tEcrRptSam650 &r = rpt("tEcrRptSam650OpnTbl", "tEcrSam650V016");
    // Works on a copy of the definition, in which only the type of Table Num goes back to a long
    // integer; the definition the report itself uses keeps its own type.
    db::TableDef earlier = *r.GetTableDef();
    for (int i = 0; i < earlier.Fields.Count(); ++i)
        if (earlier.Fields[i].Name == "Table Num")
            earlier.Fields[i].DataType = db::ftInteger;
    const std::string folder = DatabaseFolder(r.DataBaseName());
    plat::ForceDirectories(folder);
    // The file is made directly and not by a poll, so that the store below meets a table that
    // already exists with the older field type.
    db::CreateTableFile(plat::IncludeTrailingBackslash(folder) + r.TableName() + ".DB", earlier);
    // The id sets the earlier rows apart from those of the new poll, which the checks at the end
    // read separately.
    constexpr std::int32_t kEarlierPoll = 70;
    std::vector<Snapshot> before;
    {
        db::Table t;
        t.SetDatabaseName(r.DataBaseName());
        t.SetTableName(r.TableName());
        t.Open();
        // The first row holds 2147483647, the largest long integer, and the second leaves out
        // Clerk Name, so the limit of the old type and an empty column both go through the change.
        familytest::fill(t, {{{"Poll Id", kEarlierPoll}, {"Index", 1}, {"Table Num", 2147483647}, {"Clerk Num", 1},
                              {"Clerk Name", "ANN"}, {"Total", 12.5}},
                             {{"Poll Id", kEarlierPoll}, {"Index", 2}, {"Table Num", 12}, {"Clerk Num", 0},
                              {"Total", -0.05}}});
        before = familytest::snapshots(t);
    }
    // Exports the earlier poll's rows under a name of its own and returns the bytes of the file,
    // so that the exports before and after the new poll can be compared byte for byte.
    const auto exported = [&](const std::string &Name) {
        TTableBackup backup;
        backup.SetDatabaseName(r.DataBaseName());
        plat::ForceDirectories("C:\\Work\\Exports", 0700);
        backup.ExportByPollId(r.TableName(), kEarlierPoll, file("Exports\\" + Name + ".txt"));
        return familytest::fileBytes(file("Exports\\" + Name + ".txt"));
    };
    const std::string earlierText = exported("earlier");
    // One line per row in field order, ended by CR LF; the clerk name that was not set leaves
    // nothing between its commas.
    EXPECT_EQ(earlierText, "70,1,2147483647,1,ANN,12.5\r\n70,2,12,0,,-0.05\r\n");

    // Table 4294967295, clerk 2, and 10 hex = 16 cents, expected below as 0.16.
    ASSERT_TRUE(poll(r, blocks({.recsPerBlk = 1}, {testsupport::hex("FF FF FF FF  02  10 00 00 00")}))) << lastError_;
    db::Table t;
    t.SetDatabaseName(r.DataBaseName());
    t.SetTableName(r.TableName());
    t.Open();
    // The store has changed the field's type in the existing file. A double holds every whole
    // number up to 2^53 exactly, so neither the old long integers nor any four-byte unsigned
    // number loses a digit.
    EXPECT_EQ(t.FieldByName("Table Num").DataType(), db::ftFloat);
    t.Close();
    EXPECT_EQ(detailRows(r, kEarlierPoll), before);
    EXPECT_EQ(exported("now"), earlierText);
    const std::vector<Snapshot> polled = detailRows(r, r.PollId);
    ASSERT_EQ(polled.size(), 1u);
    EXPECT_EQ(polled[0].at("Table Num"), "4294967295");
    EXPECT_EQ(polled[0].at("Total"), money(0.16));
}

// ---------------------------------------------------------------------------
// One poll of every class: its rows and its one AllPolls row.

struct PollCase {
    const char *cls, *rom;
    // The count announced in the head of the blocks; after the store the report's RecsPerBlk must
    // equal it.
    int recsPerBlk;
    std::vector<Bytes> records;
    // Not always the number of records: the later group report sends one record that becomes three
    // rows.
    std::size_t rows;
    std::map<std::size_t, Columns> expect;   // row index -> columns
    // Zero means as many as announced. The later clerk report needs it: it announces 2 entries but
    // sends 3 records a block, the first being the clerk's name, stored as Index 0 with zero count
    // and total.
    int perBlock = 0;                         // records a block when not recsPerBlk
};

// Every record gets values of its own, so a row stored at the wrong place shows. Record 4 has
// count 400 and total 4005 cents, that is 40.05.
std::vector<Bytes> countTotals(int n)
{
    std::vector<Bytes> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(countTotal(i * 100, i * 1000 + 5));
    return out;
}

std::vector<PollCase> pollCases()
{
    // Code 4006381333931 travels as 40063 hundred-millions and the remainder 81333931. The count
    // 150 is in hundredths, 1.5, and the total of -250 cents is -2.5.
    const Bytes plu5 = cat({eight(4006381333931LL), le(150, 4), eight(-250)});
    // Code 6 is in no PLU program row, so its description stays empty and its group null. The
    // total, 12345678901 cents, does not fit in four bytes and must come out as 123456789.01.
    const Bytes plu6 = cat({eight(6), le(100, 4), eight(12345678901LL)});
    return {
        {"tEcrRptSam650Fncl", "tEcrSam650V081", 25, countTotals(75), 75,
         {{0, {{"Index", 1}, {"Count", 1.0}, {"Total", 10.05}, {"Type", 2}, {"Description", ""}}},
          {3, {{"Index", 4}, {"Count", 400.0}, {"Total", 40.05}, {"Description", "NET SALES"}}},
          {73, {{"Index", 74}, {"Description", "GRAND"}}},
          {74, {{"Index", 75}, {"Count", 7500.0}, {"Total", 750.05}}}}},
        {"tEcrRptSam650Time", "tEcrSam650V081", 10, countTotals(25), 25,
         {{0, {{"Index", 1}, {"Descriptor", "0:00 - 0:59"}, {"Count", 100.0}, {"Total", 10.05}}},
          {23, {{"Index", 24}, {"Descriptor", "23:00 - 23:59"}}},
          {24, {{"Index", 25}, {"Descriptor", "TOTALS:"}}}}},
        {"tEcrRptSam650Day", "tEcrSam650V081", 16, countTotals(32), 32,
         {{0, {{"Index", 1}, {"Description", "Day 1"}, {"Count", 100.0}}},
          {30, {{"Index", 31}, {"Description", "Day 31"}}},
          {31, {{"Index", 32}, {"Description", "Total"}, {"Total", 320.05}}}}},
        {"tEcrRptSam650Grp", "tEcrSam650V016", 2, countTotals(3), 3,
         {{0, {{"Index", 1}, {"Description", "FOOD15"}, {"Count", 1.0}, {"Total", 10.05}}},
          {1, {{"Index", 2}, {"Description", ""}}},
          {2, {{"Index", 3}, {"Count", 3.0}}}}},
        {"tEcrRptSam650Grp", "tEcrSam650V020", 2, countTotals(1), 1, {{0, {{"Description", "FOOD16"}}}}},
        {"tEcrRptSam650Grp023", "tEcrSam650V081", 3,
         {cat({text12("MEAT"), le(250, 4), eight(-1234), text12("FISH"), le(std::uint64_t(-1), 4), eight(5),
               le(0xFFFFFFFF, 4), eight(999)})},
         3,
         {{0, {{"Index", 1}, {"Description", "MEAT"}, {"Count", 2.5}, {"Total", -12.34}}},
          {1, {{"Index", 2}, {"Description", "FISH"}, {"Count", -0.01}, {"Total", 0.05}}},
          {2, {{"Index", 3}, {"Description", "Totals"}, {"Count", 42949672.95}, {"Total", 9.99}}}}},
        {"tEcrRptSam650Plu", "tEcrSam650V016", 5, {plu5, plu6}, 2,
         {{0, {{"Index", 1}, {"PLU Code", 4006381333931.0}, {"Description", "COLA"}, {"Count", 1.5}, {"Total", -2.5}}},
          {1, {{"Index", 2}, {"PLU Code", 6.0}, {"Description", ""}, {"Total", 123456789.01}}}}},
        {"tEcrRptSam650Plu024", "tEcrSam650V081", 5, {cat({text12("OWN NAME"), plu5})}, 1,
         {{0, {{"PLU Code", 4006381333931.0}, {"Description", "OWN NAME"}, {"Count", 1.5}}}}},
        {"tEcrRptSam650PluByGroup", "tEcrSam650V016", 5, {plu5, plu6}, 2,
         {{1, {{"Group Number", 7}, {"PLU Code", 4006381333931.0}, {"Description", "COLA"}}},
          {0, {{"Group Number", Value()}, {"PLU Code", 6.0}, {"Description", ""}}}}},
        {"tEcrRptSam650PluByGroup024", "tEcrSam650V081", 5, {cat({text12("OWN NAME"), plu5})}, 1,
         {{0, {{"Group Number", 7}, {"Description", "OWN NAME"}, {"Total", -2.5}}}}},
        {"tEcrRptSam650Stk", "tEcrSam650V016", 5, {cat({eight(4006381333931LL), le(-150, 4)})}, 1,
         {{0, {{"Index", 1}, {"PLU Code", 4006381333931.0}, {"Description", "COLA"}, {"Count", -1.5}}}}},
        {"tEcrRptSam650Stk024", "tEcrSam650V081", 5, {cat({text12("OWN"), eight(42), le(200, 4)})}, 1,
         {{0, {{"PLU Code", 42.0}, {"Description", "OWN"}, {"Count", 2.0}}}}},
        {"tEcrRptSam650Clrk", "tEcrSam650V016", 2, countTotals(4), 4,
         {{0, {{"Clerk Num", 1}, {"Index", 1}, {"Clerk Name", "ANN"}, {"Description", ""}, {"Count", 100.0}}},
          {1, {{"Clerk Num", 1}, {"Index", 2}, {"Total", 20.05}, {"Description", "VOIDS"}}},
          {2, {{"Clerk Num", 2}, {"Index", 1}, {"Clerk Name", "BOB"}, {"Description", ""}}},
          {3, {{"Clerk Num", 2}, {"Index", 2}}}}},
        {"tEcrRptSam650Clrk023", "tEcrSam650V081", 2,
         {text12("ZOE"), countTotal(3, 300), countTotal(4, 400), text12("MAX"), countTotal(5, 500),
          countTotal(6, -600)},
         6,
         {{0, {{"Clerk Num", 1}, {"Index", 0}, {"Clerk Name", "ZOE"}, {"Count", 0.0}, {"Total", 0.0}}},
          {1, {{"Clerk Num", 1}, {"Index", 1}, {"Clerk Name", ""}, {"Count", 3.0}, {"Total", 3.0}}},
          {3, {{"Clerk Num", 2}, {"Index", 0}, {"Clerk Name", "MAX"}}},
          {5, {{"Clerk Num", 2}, {"Index", 2}, {"Count", 6.0}, {"Total", -6.0}}}},
         3},
        {"tEcrRptSam650OpnTbl", "tEcrSam650V016", 5,
         {cat({le(12, 4), {1}, le(12345, 4)}), cat({le(65535, 4), {0}, le(std::uint64_t(-5), 4)})}, 2,
         {{0, {{"Index", 1}, {"Table Num", 12}, {"Clerk Num", 1}, {"Clerk Name", "ANN"}, {"Total", 123.45}}},
          {1, {{"Index", 2}, {"Table Num", 65535}, {"Clerk Num", 0}, {"Clerk Name", ""}, {"Total", -0.05}}}}},
        {"tEcrRptSam650OpnTbl023", "tEcrSam650V081", 5, {cat({text12("ANN"), le(7, 4), {3}, le(250, 4)})}, 1,
         {{0, {{"Index", 1}, {"Clerk Name", "ANN"}, {"Table Num", 7}, {"Clerk Num", 3}, {"Total", 2.5}}}}},
    };
}

// The parameter is an index into pollCases(), not the case itself.
class PollTest : public ReportTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(PollTest, StoresThePolledFileAsDetailRowsAndOneAllPollsRow)
{
    // A copy is needed here: the vector is a temporary, and a reference to its element would
    // dangle after this statement.
    const PollCase c = pollCases()[GetParam()];
    tEcr &m = model(c.rom);
    // The program rows have to be in place before the poll, because the store writes the names it
    // looks up into the detail rows.
    addRows(m, "tEcrPrgSam650Clrk", {{{"Number", 1}, {"Description", "ANN"}}, {{"Number", 2}, {"Description", "BOB"}}});
    // Firmware has one of two group program classes. The description differs with the class,
    // FOOD15 or FOOD16, so the expected rows show which table the report read.
    addRows(m, m.FindPrg("tEcrPrgSam650Grp") ? "tEcrPrgSam650Grp" : "tEcrPrgSam650Grp020",
            {{{"Number", 1}, {"Description", m.FindPrg("tEcrPrgSam650Grp") ? "FOOD15" : "FOOD16"}}});
    // Only the first PLU occurs in the polls; TEA with code 99 is there so that a lookup that
    // takes the wrong row is noticed.
    addRows(m, "tEcrPrgSam650Plu",
            {{{"Number", 1}, {"PLU Code", 4006381333931.0}, {"Description", "COLA"}, {"Group 1", 7}},
             {{"Number", 2}, {"PLU Code", 99.0}, {"Description", "TEA"}, {"Group 1", 8}}});
    addRows(m, "tEcrPrgSam650FnclDesc", {{{"Number", 4}, {"Descriptor", "NET SALES"}}});
    addRows(m, "tEcrPrgSam650CshrDesc", {{{"Number", 2}, {"Descriptor", "VOIDS"}}});

    tEcrRptSam650 &r = rpt(c.cls, c.rom);
    // Mode and area 3 must give poll type Z and AREA 2 in the AllPolls row checked below.
    ASSERT_TRUE(poll(r, blocks({.modeArea = 3, .recsPerBlk = c.recsPerBlk}, c.records, c.perBlock))) << lastError_;

    const std::vector<Snapshot> rows = detailRows(r, r.PollId);
    ASSERT_EQ(rows.size(), c.rows);
    // Only the columns a case names are compared. A missing row or column makes at() throw, which
    // fails the test as well.
    for (const auto &[index, columns] : c.expect)
        for (const auto &[column, value] : columns)
            EXPECT_EQ(rows.at(index).at(column), value.asString()) << "row " << index << " " << column;

    // Reads the whole table and not just this poll's id, so a stray row under another id would
    // also fail the count.
    const std::vector<Snapshot> polls = allPolls();
    ASSERT_EQ(polls.size(), 1u);
    const Snapshot &p = polls[0];
    EXPECT_EQ(p.at("Poll Id"), std::to_string(r.PollId));
    EXPECT_EQ(p.at("EcrRptClass"), c.cls);
    EXPECT_EQ(p.at("Report Name"), r.RptName());
    EXPECT_EQ(p.at("EcrClass"), c.rom);
    EXPECT_EQ(p.at("Poll Type"), "Z");
    EXPECT_EQ(p.at("Polled Area"), "AREA 2");
    EXPECT_EQ(p.at("Machine Number"), "12");
    // These blocks carry no date, so both dates must be the time of the fixed clock.
    EXPECT_EQ(p.at("Poll Date"), Value::DateTime(clock_.now()).asString());
    EXPECT_EQ(p.at("Ecr Date"), Value::DateTime(clock_.now()).asString());
    EXPECT_EQ(r.RecsPerBlk, c.recsPerBlk);
}

INSTANTIATE_TEST_SUITE_P(EveryReport, PollTest, ::testing::Range<std::size_t>(0, pollCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t> &info) {
                             // Cuts off the 13 characters of "tEcrRptSam650", so the first case is
                             // called Fncl_0. The index is needed because test names must be
                             // unique and tEcrRptSam650Grp appears twice, for two ROM versions.
                             return std::string(pollCases()[info.param].cls).substr(13) + "_" +
                                    std::to_string(info.param);
                         });

// A poll is stored whole or not at all.
TEST_F(ReportTest, AThirdBlockCutShortLeavesNoRowsAndNoAllPollsRow)
{
    for (const PollCase &c : pollCases()) {
        SCOPED_TRACE(c.cls);
        tEcrRptSam650 &r = rpt(c.cls, c.rom);
        std::vector<std::string> blks = blocks({.recsPerBlk = c.recsPerBlk}, c.records, c.perBlock);
        // Repeats the last block until there are three, so that two good blocks always come before
        // the damaged one; a store that wrote as it read would leave their rows behind.
        while (blks.size() < 3)
            blks.push_back(blks.back());
        // Takes out the last data byte: the three bytes after it are DLE, ETX and the check byte.
        // The frame keeps its ending, but the records are one byte short of a whole number.
        blks[2].erase(blks[2].size() - 4, 1);
        const std::size_t before = detailRows(r, 0).size();
        const std::size_t pollsBefore = allPolls().size();
        EXPECT_FALSE(poll(r, blks));
        EXPECT_EQ(detailRows(r, 0).size(), before);
        EXPECT_EQ(allPolls().size(), pollsBefore);
    }
}

// ---------------------------------------------------------------------------
// The head of the first block.

TEST_F(ReportTest, TheFirstBlocksHeadGivesTheAllPollsRow)
{
    const struct {
        // One byte per decimal digit, highest first: 0 1 0 2 0 0 0 0 is machine 1020000.
        std::array<std::uint8_t, 8> digits;
        // The cases show 2 turning X into Z and 1 turning AREA 1 into AREA 2, with 3 doing both; 7
        // is outside these values and gives U and UNDEF but is still stored.
        std::uint8_t modeArea;
        const char *type, *area;
        std::int32_t machine;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 1, 2}, 2, "Z", "AREA 1", 12},
        {{0, 0, 0, 0, 0, 0, 1, 2}, 0, "X", "AREA 1", 12},
        {{0, 0, 0, 0, 0, 0, 1, 2}, 1, "X", "AREA 2", 12},
        {{0, 1, 0, 2, 0, 0, 0, 0}, 7, "U", "UNDEF", 1020000},
        {{0, 0, 0, 0, 0, 1, 0, 2}, 3, "Z", "AREA 2", 102},
        {{9, 9, 9, 9, 9, 9, 9, 9}, 0, "X", "AREA 1", 99999999},
        {{0, 0, 0, 0, 0, 0, 0, 0}, 0, "X", "AREA 1", 0},
    };
    tEcrRptSam650 &r = rpt("tEcrRptSam650Day");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.machine);
        ASSERT_TRUE(poll(r, blocks({c.digits, c.modeArea, 1}, countTotals(1)))) << lastError_;
        // Polls add up in AllPolls through the loop, so only the row of the current one is read.
        const std::vector<Snapshot> polls = allPolls(r.PollId);
        ASSERT_EQ(polls.size(), 1u);
        EXPECT_EQ(polls[0].at("Poll Type"), c.type);
        EXPECT_EQ(polls[0].at("Polled Area"), c.area);
        EXPECT_EQ(polls[0].at("Machine Number"), std::to_string(c.machine));
        EXPECT_EQ(polls[0].at("Misc Info 3"), std::to_string(c.machine));
        EXPECT_EQ(polls[0].at("Z Counter"), "0");
        EXPECT_EQ(polls[0].at("Misc Info 1"), "0");
        // This column keeps the eight raw bytes, values 0 to 9 and not the characters '0' to '9',
        // so the expected string may contain NUL bytes.
        EXPECT_EQ(polls[0].at("Misc Data 1"), std::string(c.digits.begin(), c.digits.end()));
    }
    EXPECT_NE(dmAllPolls()->tblAllPolls.State(), db::dsEdit) << "every row posted";
}

TEST_F(ReportTest, ADigitAboveNineIsDamagedInputAndStoresNothing)
{
    tEcrRptSam650 &r = rpt("tEcrRptSam650Day");
    // The last digit is 10. Added up by place value it would pass as machine 20, so the digit
    // itself has to be checked and not just the sum.
    EXPECT_FALSE(poll(r, blocks({{0, 0, 0, 0, 0, 0, 1, 10}, 0, 1}, countTotals(1))));
    EXPECT_TRUE(allPolls().empty());
    EXPECT_TRUE(detailRows(r, 0).empty());
}

TEST_F(ReportTest, BlocksHoldAWholeNumberOfRecordsUpToWhatTheFirstAnnounced)
{
    tEcrRptSam650 &r = rpt("tEcrRptSam650Day");
    // Returns the number of rows stored for a first block with this many bytes of records, or -1
    // when the store fails. The frame adds 24 bytes, 21 of head and 3 of tail, which gives the
    // block sizes noted below.
    const auto rowsOf = [&](std::size_t bytesOfRecords) -> int {
        Bytes records;
        for (const Bytes &b : countTotals(8))
            records.insert(records.end(), b.begin(), b.end());
        // Eight records are 96 bytes, enough for each size tried; cutting to a size that is no
        // multiple of 12 leaves a part of a record at the end.
        records.resize(bytesOfRecords);
        if (!poll(r, {block({.recsPerBlk = 5}, records)}))
            return -1;
        return int(detailRows(r, r.PollId).size());
    };
    EXPECT_EQ(rowsOf(60), 5);   // a block of 84 bytes
    EXPECT_EQ(rowsOf(48), 4);   // 72 bytes
    EXPECT_EQ(rowsOf(72), -1);  // 96 bytes: more than announced
    EXPECT_NE(lastError_.find("Block Size Mismatch"), std::string::npos);
    EXPECT_EQ(rowsOf(61), -1);  // 85 bytes
    // A block without records is a valid poll of no rows, not an error.
    EXPECT_EQ(rowsOf(0), 0);    // the head alone

    // Records are numbered by the count: a block of fewer before another
    // would give every later record the number of the one before it.
    const std::size_t pollsBefore = allPolls().size();
    // Four records in two blocks of 2, with 3 announced: the first block is short although another
    // follows.
    EXPECT_FALSE(poll(r, blocks({.recsPerBlk = 3}, countTotals(4), 2)));
    EXPECT_NE(lastError_.find("Block Size Mismatch"), std::string::npos);
    EXPECT_EQ(allPolls().size(), pollsBefore);
    // The same four records as 3 and 1: only the last block may hold fewer, and its record must
    // get Index 4.
    ASSERT_TRUE(poll(r, blocks({.recsPerBlk = 3}, countTotals(4)))) << lastError_;   // the last block short
    EXPECT_EQ(detailRows(r, r.PollId).back().at("Index"), "4");

    // The head of a later block is not read.
    std::vector<std::string> blks = blocks({.recsPerBlk = 2}, countTotals(4));
    // Keeps the second block's records, cut out between the 21-byte head and the 3-byte tail, and
    // puts them behind a head that would be refused in the first block for its digit 10.
    blks[1] = block({{9, 9, 9, 9, 9, 9, 9, 10}, 7, 9}, Bytes(blks[1].begin() + 21, blks[1].end() - 3));
    ASSERT_TRUE(poll(r, blks)) << lastError_;
    EXPECT_EQ(detailRows(r, r.PollId).size(), 4u);
    EXPECT_EQ(allPolls(r.PollId).at(0).at("Machine Number"), "12");

    // A block shorter than head and tail is no block.
    EXPECT_FALSE(poll(r, {std::string(20, '\0')}));
}

TEST_F(ReportTest, TheGroupReportOfLaterFirmwareRefusesAHeadWithoutEntriesOrTooMany)
{
    tEcrRptSam650 &r = rpt("tEcrRptSam650Grp023");
    // The count includes the totals entry, so zero leaves no valid record size: by the size rule
    // it would be -24 + 12 bytes.
    EXPECT_FALSE(poll(r, {block({.recsPerBlk = 0}, {})}));
    // By the same rule 250 entries would make a record of 249 * 24 + 12 = 5988 bytes.
    EXPECT_FALSE(poll(r, {block({.recsPerBlk = 250}, {})}));
    EXPECT_TRUE(allPolls().empty());
    // One entry is the least allowed: no groups, just the 12 bytes of totals.
    ASSERT_TRUE(poll(r, {block({.recsPerBlk = 1}, countTotal(1, 2))})) << lastError_;
    const std::vector<Snapshot> rows = detailRows(r, r.PollId);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Description"), "Totals");
}

TEST_F(ReportTest, LittleEndianNumbersInBothForms)
{
    tEcrRptSam650 &r = rpt("tEcrRptSam650Day");
    const struct {
        const char *bytes;
        std::uint8_t size;
        bool isSigned;
        // Four bytes are a plain number, signed or not. In eight bytes the first half counts
        // hundred-millions and the second holds the rest: 7B is 123 and the other half 45678901,
        // together 12345678901. With a negative first half the rest is taken in the same
        // direction, so -1 and 5 give -100000005 and not -99999995.
        std::int64_t value;
    } cases[] = {
        {"FF FF FF FF", 4, true, -1},
        {"FF FF FF FF", 4, false, 4294967295LL},
        {"00 00 00 80", 4, true, -2147483648LL},
        {"01 00 00 00 05 00 00 00", 8, true, 100000005},
        {"FF FF FF FF 05 00 00 00", 8, true, -100000005},
        {"00 00 00 00 FF E0 F5 05", 8, true, 99999999},
        {"7B 00 00 00 35 01 B9 02", 8, false, 12345678901LL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        TBlockBuf buf{};
        const Bytes b = testsupport::hex(c.bytes);
        // The number is put at offset 30 of a zeroed buffer, so a read from the wrong place would
        // give another value.
        std::copy(b.begin(), b.end(), buf.begin() + 30);
        EXPECT_EQ(r.LeNumFromBuf(buf, 30, c.size, c.isSigned), c.value);
    }
    TBlockBuf buf{};
    // Four bytes starting two before the end would reach past the buffer; this has to throw and
    // not read on.
    EXPECT_THROW(r.LeNumFromBuf(buf, kBlockBufSize - 2, 4, false), plat::Exception);
}

// ---------------------------------------------------------------------------
// Financial lines with a meaning of their own.

std::vector<Bytes> financialLines(std::int64_t items, std::int64_t customers, std::int64_t customerCents)
{
    std::vector<Bytes> lines = countTotals(82);
    lines[1] = cat({testsupport::hex("10 27 00 00"), eight(0)});
    lines[3] = lines[1];
    lines[2] = countTotal(items, 0);
    lines[24] = countTotal(customers, customerCents);
    // Values for the two average lines themselves, 7 and 9.00, which differ from any average
    // computed here and show whether the line was replaced or kept.
    lines[79] = countTotal(7, 800);
    lines[80] = countTotal(9, 900);
    return lines;
}

TEST_F(ReportTest, FinancialCountsAveragesAndTheGrandLine)
{
    const struct {
        const char *rom;
        std::int64_t customers;
        // Items per customer are 12.34 / 10 = 1.234, stored as 1.23, and the amount is 456.78 / 10
        // = 45.678, stored as 45.67: cut to two decimals, not rounded. A negative customer count
        // still divides: 12.34 / -3 gives -4.11.
        double avgItems, avgAmount;
        // The line called GRAND is 74 or 82 depending on the firmware; the other one must stay
        // without a description.
        int grand, notGrand;
    } cases[] = {
        {"tEcrSam650V081", 10, 1.23, 45.67, 74, 82},
        {"tEcrSam650V055", 10, 1.23, 45.67, 82, 74},
        {"tEcrSam650RV017", 10, 1.23, 45.67, 82, 74},
        {"tEcrSam650V016", 0, 7.0, 9.0, 74, 82},   // no customers: the lines keep their own values
        {"tEcrSam655V017", -3, -4.11, -152.26, 74, 82},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rom);
        tEcrRptSam650 &r = rpt("tEcrRptSam650Fncl", c.rom);
        ASSERT_TRUE(poll(r, blocks({.recsPerBlk = 41}, financialLines(1234, c.customers, 45678)))) << lastError_;
        const std::vector<Snapshot> rows = detailRows(r, r.PollId);
        ASSERT_EQ(rows.size(), 82u);
        EXPECT_EQ(rows[1].at("Count"), money(100.0));     // line 2, in hundredths
        EXPECT_EQ(rows[3].at("Count"), money(10000.0));   // line 4, unscaled
        EXPECT_EQ(rows[2].at("Count"), money(12.34));
        EXPECT_EQ(rows[79].at("Description"), "AVG ITEM/CUST");
        EXPECT_EQ(rows[79].at("Count"), money(c.avgItems));
        EXPECT_EQ(rows[80].at("Description"), "AVG $/CUST");
        EXPECT_EQ(rows[80].at("Total"), money(c.avgAmount));
        EXPECT_EQ(rows[c.grand - 1].at("Description"), "GRAND");
        EXPECT_EQ(rows[c.notGrand - 1].at("Description"), "");
    }
}

// The averages of one poll never use another poll's lines.
TEST_F(ReportTest, FinancialAveragesStartAgainWithEveryPoll)
{
    tEcrRptSam650 &r = rpt("tEcrRptSam650Fncl");
    ASSERT_TRUE(poll(r, blocks({.recsPerBlk = 41}, financialLines(1234, 10, 45678)))) << lastError_;
    std::vector<Bytes> withoutCustomers = financialLines(1234, 10, 45678);
    withoutCustomers.erase(withoutCustomers.begin(), withoutCustomers.begin() + 25);   // lines 1 to 25 missing
    // Zero lines take the place of the 25 removed, so the later lines keep their numbers while
    // items and customers are both zero.
    withoutCustomers.insert(withoutCustomers.begin(), 25, countTotal(0, 0));
    ASSERT_TRUE(poll(r, blocks({.recsPerBlk = 41}, withoutCustomers))) << lastError_;
    const std::vector<Snapshot> rows = detailRows(r, r.PollId);
    // The same report object stored both polls. Had the first poll's items and customers remained
    // in it, 1.23 and 45.67 would appear here.
    EXPECT_EQ(rows[79].at("Count"), money(7.0));
    EXPECT_EQ(rows[80].at("Total"), money(9.0));
}

// ---------------------------------------------------------------------------
// Clerk time.

Bytes clerkTimeRecord(std::uint32_t date1, std::uint16_t time1, std::uint16_t hours, std::uint8_t minutes,
                      std::uint8_t index)
{
    // Builds one clerk's record of 124 bytes: all 20 dates, then all 20 times, then the work time
    // and an index byte.
    Bytes r;
    for (int n = 1; n <= 20; ++n) {
        // A date is the decimal number yymmdd: 240315 is 15 March 2024. Entries from the third on
        // have date 0.
        const Bytes d = le(n == 1 ? date1 : n == 2 ? 240315 : 0, 4);
        r.insert(r.end(), d.begin(), d.end());
    }
    for (int n = 1; n <= 20; ++n) {
        // A time is the decimal number hhmm in two bytes, so 905 is 9:05.
        const Bytes t = le(n == 1 ? time1 : 1234, 2);
        r.insert(r.end(), t.begin(), t.end());
    }
    // Hours have two bytes because they are a sum over the entries and may go beyond a day.
    const Bytes h = le(hours, 2);
    r.insert(r.end(), h.begin(), h.end());
    r.push_back(minutes);
    r.push_back(index);
    return r;
}

TEST_F(ReportTest, ClerkTimeGivesTwentyEntriesAndTheWorkTime)
{
    // Only clerk 2 has a program row, so clerk 1 must come out with an empty name.
    addRows(*model_, "tEcrPrgSam650Clrk", {{{"Number", 2}, {"Description", "BOB"}}});
    tEcrRptSam650 &r = rpt("tEcrRptSam650ClrkTm");
    ASSERT_TRUE(poll(r, blocks({.recsPerBlk = 1},
                               {clerkTimeRecord(0, 905, 7, 5, 3), clerkTimeRecord(240101, 0, 123, 45, 4)})))
        << lastError_;

    db::Table t;
    t.SetDatabaseName(r.DataBaseName());
    t.SetTableName(r.TableName());
    t.Open();
    // Two records of 20 entries each; entries with date 0 are stored too.
    ASSERT_EQ(t.RecordCount(), 40);
    t.First();
    EXPECT_EQ(t.FieldByName("Clerk").AsInteger(), 1);
    EXPECT_EQ(t.FieldByName("Number").AsInteger(), 1);
    EXPECT_EQ(t.FieldByName("Clerk Name").AsString(), "");
    // A date of 0 is stored as 1 January 2000 and is not an error.
    EXPECT_EQ(t.FieldByName("Date").AsDateTime(), plat::EncodeDate(2000, 1, 1));
    EXPECT_EQ(t.FieldByName("Time").AsDateTime(), plat::EncodeTime(9, 5, 0, 0));
    // The work time belongs to the record as a whole and is written only to its twentieth entry.
    EXPECT_TRUE(t.FieldByName("Work Time").IsNull() || t.FieldByName("Work Time").AsString().empty());
    t.Next();
    EXPECT_EQ(t.FieldByName("Date").AsDateTime(), plat::EncodeDate(2024, 3, 15));
    EXPECT_EQ(t.FieldByName("Time").AsDateTime(), plat::EncodeTime(12, 34, 0, 0));
    // Eighteen steps, from the second entry to the twentieth.
    for (int i = 2; i < 20; ++i)
        t.Next();
    EXPECT_EQ(t.FieldByName("Number").AsInteger(), 20);
    // Hours are not padded but minutes are; the same time in minutes is 7 * 60 + 5 = 425.
    EXPECT_EQ(t.FieldByName("Work Time").AsString(), "7:05");
    EXPECT_EQ(t.FieldByName("Work Minute").AsInteger(), 425);
    EXPECT_EQ(t.FieldByName("Index").AsInteger(), 3);
    t.Next();
    EXPECT_EQ(t.FieldByName("Clerk").AsInteger(), 2);
    EXPECT_EQ(t.FieldByName("Clerk Name").AsString(), "BOB");
    EXPECT_EQ(t.FieldByName("Date").AsDateTime(), plat::EncodeDate(2024, 1, 1));
    EXPECT_EQ(t.FieldByName("Time").AsDateTime(), plat::EncodeTime(0, 0, 0, 0));
    t.Last();
    EXPECT_EQ(t.FieldByName("Work Time").AsString(), "123:45");
    EXPECT_EQ(t.FieldByName("Work Minute").AsInteger(), 123 * 60 + 45);
    t.Close();

    // A date or time that does not exist fails the poll.
    const std::size_t polls = allPolls().size();
    // Month 13 in this poll, and hour 25 in the next one.
    EXPECT_FALSE(poll(r, blocks({.recsPerBlk = 1}, {clerkTimeRecord(241315, 0, 0, 0, 0)})));
    EXPECT_FALSE(poll(r, blocks({.recsPerBlk = 1}, {clerkTimeRecord(240101, 2500, 0, 0, 0)})));
    EXPECT_EQ(allPolls().size(), polls);
}

// ---------------------------------------------------------------------------
// The time-keeping poll.

TEST_F(ReportTest, TheTimeKeepingPollSpreadsWorkTimesOverEntriesOfAtMost23Hours)
{
    tEcrRptSam650 &r = rpt("tEcrRptSam650ClrkTm");
    std::vector<Bytes> records;
    // Hours and minutes of clerks 1 to 5, chosen around 23 hours: above it, on it, at twice that,
    // below it, and no time at all.
    const std::pair<int, int> times[] = {{25, 30}, {23, 10}, {46, 5}, {0, 45}, {0, 0}};
    for (const auto &[h, m] : times)
        records.push_back(clerkTimeRecord(240101, 800, std::uint16_t(h), std::uint8_t(m), 0));
    ASSERT_TRUE(poll(r, blocks({.recsPerBlk = 5}, records))) << lastError_;

    std::vector<std::string> list;
    model_->GetTKPoll(list, std::to_string(r.PollId));
    // The first item counts the pairs of clerk and time that follow. Each full 23 hours makes an
    // entry, the minutes go with the first one, and the remaining hours follow even when they are
    // 0: 25:30 becomes 23:30 and 02:00, 46:05 becomes 23:05, 23:00 and 00:00. Clerk 5 worked 0:00
    // and gets no entry.
    EXPECT_EQ(list, (std::vector<std::string>{"8", "1", "23:30", "1", "02:00", "2", "23:10", "2", "00:00", "3",
                                              "23:05", "3", "23:00", "3", "00:00", "4", "00:45"}));

    // The list is replaced and not added to; a poll id without rows gives just the count 0.
    model_->GetTKPoll(list, "999");
    EXPECT_EQ(list, std::vector<std::string>{"0"});
    // The id comes in as text and has to be a number as a whole; further text after it, or no
    // text, raises an exception.
    EXPECT_THROW(model_->GetTKPoll(list, "1 or 1=1"), plat::Exception);
    EXPECT_THROW(model_->GetTKPoll(list, ""), plat::Exception);
}

TEST_F(ReportTest, AWorkTimeThatIsNoHoursAndMinutesIsAConversionError)
{
    tEcrRptSam650 &r = rpt("tEcrRptSam650ClrkTm");
    ASSERT_TRUE(poll(r, blocks({.recsPerBlk = 1}, {clerkTimeRecord(240101, 800, 1, 0, 0)}))) << lastError_;
    db::Table t;
    t.SetDatabaseName(r.DataBaseName());
    t.SetTableName(r.TableName());
    t.Open();
    // The last row is the twentieth entry, the one that carries the work time.
    t.Last();
    t.Edit();
    // Put in by hand, since a store writes this column as hours, a colon and minutes.
    t.FieldByName("Work Time").SetAsString("1h");
    t.Post();
    t.Close();
    std::vector<std::string> list;
    EXPECT_THROW(model_->GetTKPoll(list, std::to_string(r.PollId)), plat::Exception);
}

// ---------------------------------------------------------------------------
// The query maps name the report classes in their own spelling.

TEST_F(ReportTest, TheMapsReportClassesAreFoundWhateverTheirSpelling)
{
    tEcr &v016 = model("tEcrSam650V016");
    TPLURptFields f;
    v016.GetPLURptFields(f);
    EXPECT_EQ(f.RptClass, "tEcrRptSam650PLU");
    // The map writes PLU where the class is named Plu, so FindRpt has to ignore case for the query
    // to reach the report.
    ASSERT_NE(v016.FindRpt(f.RptClass), nullptr);
    tEcrRptSam650 &r = rpt("tEcrRptSam650Plu", "tEcrSam650V016");
    ASSERT_TRUE(poll(r, blocks({.recsPerBlk = 5}, {cat({eight(77), le(300, 4), eight(450)})}))) << lastError_;
    std::vector<std::string> list;
    v016.GetPLUPoll(list, std::to_string(r.PollId));
    // Checked with ASSERT, as the next line would otherwise index into a list that may be empty.
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0], "1");
}

} // namespace
