/*
 * Checks the flat string lists a register model answers queries with; apart from the description
 * of the PLU table, each starts with a count of its entries. The test model maps the queries to
 * tables and columns, and the fixture fills a program table with two items and a report table with
 * rows of polls 5 and 6. The tests then change the model's level or hours setting between calls,
 * to see the same stored rows selected or formatted differently.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/tests/test_model.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace fwtest {
namespace {

using Lines = std::vector<std::string>;

// The test model with its field maps named.
class tQueryEcr : public tTestEcr {
public:
    tQueryEcr() = default;
    // Names the column GetPLUPoll filters on: rows holding 1 there are kept, and while it is empty
    // the poll's rows are all listed.
    std::string level;
    bool hoursAsHHMM = false;

    void GetPLUPrgFields(TPLUPrgFields &F) override
    {
        // Clears what the caller's structure held, so the entries not assigned below come out
        // empty in GetPLUPrgInfo.
        F = {};
        F.PrgClass = "tTestPrg";
        F.KeyField = "Number";
        F.DescField = "Name";
        F.PriceFields.push_back("Price");
        F.KeyDigits = 4;
        F.ScaleType = "Boolean";
    }
    void GetGroupPrgFields(TGroupPrgFields &F) override { F = {"tTestPrgB", "Number", "Name"}; }
    void GetPLURptFields(TPLURptFields &F) override { F = {"tTestRpt", "Item", level, "Count", "Amount", "Count", ""}; }
    void GetFnclRptFields(TFnclRptFields &F) override
    {
        F = {"tTestRpt", true, 2, {"Item", "Amount", "1", "Cash", "3", "Check"}};
    }
    void GetGroupRptFields(TGroupRptFields &F) override { F = {"ttestrpt", "Item", "Amount"}; }
    // A map may spell a class otherwise than the class itself.
    void GetEmplPrgFields(TEmplPrgFields &F) override { F = {"ttestprg", "Number", "Name", {"A", "B", "C"}}; }
    void GetEmplRptFields(TEmplRptFields &F) override
    {
        F = {};
        F.RptClass = "tTestRpt";
        F.KeyField = "Item";
        F.JobFields = {""};
        F.HoursField = "Count";
        F.OvertimeField = "Amount";
        F.HoursAsHHMM = hoursAsHHMM;
    }
};

class QueryTest : public FrameworkTest {
protected:
    QueryTest()
    {
        // Set before the model is created, so its tables start without default records and the
        // lists hold just what is added below.
        tTestPrg::DefaultRecords = 0;
        ecr_ = std::make_unique<tQueryEcr>();
        ecr_->Create(nullptr);
        db::Table &items = ecr_->FindPrg("tTestPrg")->OpenPrgTable();
        fillItems(items, 2);
        items.Close();
        rpt_ = ecr_->FindRpt("tTestRpt");
        rpt_->OpenRptTable(polls_);
        addRow(5, 1, 30, 7.5);
        addRow(5, 2, 1, 7.25);
        addRow(5, 3, 2, 1.2);
        addRow(6, 1, 9, 9);
    }

    void addRow(int pollId, int item, double count, double amount)
    {
        polls_.Append();
        polls_.FieldByName("Poll Id").SetAsInteger(pollId);
        polls_.FieldByName("Item").SetAsInteger(item);
        polls_.FieldByName("Count").SetAsFloat(count);
        polls_.FieldByName("Amount").SetAsFloat(amount);
        polls_.Post();
    }

    // Declared before polls_, so it is destroyed after it; rpt_ is only borrowed from this model.
    std::unique_ptr<tQueryEcr> ecr_;
    tEcrRpt *rpt_ = nullptr;
    db::Table polls_;
};

TEST_F(QueryTest, AModelWithoutFieldMapsAnswersZero)
{
    std::unique_ptr<tEcr> plain(CreateComponent<tTestEcr>(nullptr));
    // The old entry shows that a query replaces the list's contents instead of adding to them.
    Lines list{"stale"};
    plain->GetPLUList(list);
    EXPECT_EQ(list, Lines{"0"});
    plain->GetPLU2AList(list);
    EXPECT_EQ(list, Lines{"0"});
    plain->GetEmplList(list);
    EXPECT_EQ(list, Lines{"0"});
    plain->GetPLUPoll(list, "5");
    EXPECT_EQ(list, Lines{"0"});
    plain->GetGroupPoll(list, "5");
    EXPECT_EQ(list, Lines{"0"});
    plain->GetTKPoll(list, "5");
    EXPECT_EQ(list, Lines{"0"});
    plain->GetFnclList(list);
    EXPECT_EQ(list, (Lines{"0", "0"}));
}

TEST_F(QueryTest, ProgramListsAndTheirDescription)
{
    Lines list;
    ecr_->GetPLUList(list);
    EXPECT_EQ(list, (Lines{"2", "1\tItem 1\t1.25", "2\tItem 2\t2.25"}));
    ecr_->GetGroupList(list);
    EXPECT_EQ(list, (Lines{"0"}));
    ecr_->GetFnclList(list);
    EXPECT_EQ(list, (Lines{"2", "1", "Item", "Amount", "1", "Cash", "3", "Check"}));
    ecr_->GetPLUPrgInfo(list);
    // Unset map entries stay as empty strings, so the 4 of KeyDigits and the scale type keep their
    // fixed positions.
    EXPECT_EQ(list, (Lines{"Korvel_SAMSUNG_DATA", "Default.tTestPrg.db", "Number", "Name", "Price", "", "", "", "",
                           "", "", "4", "", "", "", "", "", "Boolean"}));
}

TEST_F(QueryTest, EmployeeListGivesEachJobAndItsOvertime)
{
    Lines list;
    ecr_->GetEmplList(list);
    // Two employees with three jobs, each job listed plain and as OT, give 2 * 3 * 2 = 12 entries
    // after the count.
    ASSERT_EQ(list.size(), 13u);
    EXPECT_EQ(list[0], "12");
    EXPECT_EQ((Lines(list.begin() + 1, list.begin() + 7)),
              (Lines{"1, Job 1\tItem 1", "1, Job 1, OT\tItem 1", "1, Job 2\tItem 1", "1, Job 2, OT\tItem 1",
                     "1, Job 3\tItem 1", "1, Job 3, OT\tItem 1"}));
}

TEST_F(QueryTest, PollExtractsReadTheRowsOfOnePoll)
{
    Lines list;
    ecr_->GetPLUPoll(list, "5");
    EXPECT_EQ(list, (Lines{"3", "1", "30", "7.5", "30", "0", "2", "1", "7.25", "1", "0", "3", "2", "1.2", "2", "0"}));
    ecr_->level = "Count";
    ecr_->GetPLUPoll(list, "5");
    EXPECT_EQ(list, (Lines{"1", "2", "1", "7.25", "1", "0"}));
    ecr_->GetFnclPoll(list, "5");
    // Item 1 is paired with Cash and item 3 with Check; item 2 has no name in the map, so its 7.25
    // is left out.
    EXPECT_EQ(list, (Lines{"2", "Cash", "7.5", "Check", "1.2"}));
    ecr_->GetGroupPoll(list, "6");
    EXPECT_EQ(list, (Lines{"1", "1", "9"}));
    // Text that is not a plain poll number matches no rows, rather than acting as a condition that
    // matches them all.
    ecr_->GetGroupPoll(list, "5 or 1=1");
    EXPECT_EQ(list, (Lines{"0"}));
}

TEST_F(QueryTest, TimeKeepingSplitsDaysAndCutsMinutes)
{
    Lines list;
    ecr_->GetTKPoll(list, "5");
    // The 30 hours of item 1 are split into 23:00 and 07:00, which makes seven entries from three
    // rows. Decimal hours become minutes: 1.2 is 1 hour and 0.2 * 60 = 12 minutes.
    EXPECT_EQ(list, (Lines{"7", "1, Job 1", "23:00", "1, Job 1", "07:00", "1, Job 1, OT", "07:30", "2, Job 1", "01:00",
                           "2, Job 1, OT", "07:15", "3, Job 1", "02:00", "3, Job 1, OT", "01:12"}));
    // Now the decimals are the minutes themselves: 7.5 reads as 07:50 and not 07:30, and 1.2 as
    // 01:20.
    ecr_->hoursAsHHMM = true;
    ecr_->GetTKPoll(list, "5");
    EXPECT_EQ(list[5], "1, Job 1, OT");
    EXPECT_EQ(list[6], "07:50");
    EXPECT_EQ(list[10], "07:25");
    EXPECT_EQ(list[14], "01:20");
}

} // namespace
} // namespace fwtest
