/*
 * Checks the summing of several polls into one temporary poll, from the choice of polls to the
 * cleaning up. Tests add polls through the fixture, load one as the clicked row, and build a
 * TTemporaryPoll over a range of dates, stores and machines. They then compare its detail rows and
 * the contents of AllPolls with expected texts. The last two tests cover
 * RemoveLeftoverConsolidations, which must tell a row still held by a living object or process
 * from one left behind.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "framework/all_polls.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "models/sam5100/model.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "polled/consolidate.h"
#include "polled/tests/polled_fixture.h"

namespace polledtest {
namespace {

// Holds one register model whose report objects are passed to TTemporaryPoll. As a fixture member
// it outlives the temporary polls that the tests create as locals.
class ConsolidateTest : public PolledTest {
protected:
    ConsolidateTest() : model_(CreateComponent<tEcrSam510037>(nullptr)) {}

    // The result is dereferenced unchecked, so cls must be a report of this model.
    tEcrRpt &rpt(const char *cls) { return *model_->FindRpt(cls); }

    Poll groupPoll(int store, int machine, int day, std::vector<db::Values> rows)
    {
        Poll p;
        p.EcrRptClass = "tEcrRptSam5100Group";
        p.ReportName = "Group";
        p.Store = store;
        p.Machine = machine;
        // Half a second before midnight, so a poll on the last day qualifies only if the range
        // covers that whole day.
        p.PollDate = plat::EncodeDate(2001, 3, day) + plat::EncodeTime(23, 59, 59, 500);
        p.Rows = std::move(rows);
        return p;
    }

    // March 2001, stores 1 to 4. Poll type and area stay unset, which means no filter on them.
    static TConsolidateRanges march(int firstMachine = 1, int lastMachine = 9)
    {
        TConsolidateRanges r;
        r.BeginDate = plat::EncodeDate(2001, 3, 1);
        r.StopDate = plat::EncodeDate(2001, 3, 31);
        r.FirstStore = 1;
        r.LastStore = 4;
        r.FirstMachine = firstMachine;
        r.LastMachine = lastMachine;
        return r;
    }

    // The temporary poll's detail rows without their Poll Id.
    std::vector<std::string> rowsOf(const std::string &table, std::int32_t pollId)
    {
        std::vector<std::string> out;
        // The separator belongs to the prefix; without it, poll 1 would also match the rows of
        // poll 12.
        const std::string prefix = std::to_string(pollId) + "|";
        for (const std::string &row : detailRows(table))
            if (row.rfind(prefix, 0) == 0)
                out.push_back(row.substr(prefix.size()));
        return out;
    }

    std::unique_ptr<tEcr> model_;
};

TEST_F(ConsolidateTest, ReportsThatCannotBeSummedAreRefused)
{
    // Near misses sit next to refused names: "Ej" is refused but "EjX" is not, "OpnTbl" is but
    // "OpenTbl" is not. The upper-case FNCL2 entry shows that case is ignored there, and the two
    // tEcrRptSharp550PLU rows differ only in report name, so "T-Log" alone causes the refusal.
    const struct {
        const char *ecr, *cls, *report;
        bool refused;
    } cases[] = {
        {"tEcrCrs3000", "tEcrRptCrs3000Financial", "Financial", true},
        {"tEcrX", "TECRRPTCRS3000FNCL2", "", true},
        {"tEcrCrs3000", "tEcrRptCrs3000Ej", "", true},
        {"tEcrCrs3000", "tEcrRptCrs3000EjX", "", false},
        {"tEcrCrs3000", "tEcrRptCrs3000OpnOrdTrk", "", true},
        {"tEcrSam510037", "tEcrRptSam5100OpenTbl", "", false},
        {"tEcrSam510037", "tEcrRptSam5100OpnTbl", "", true},
        {"tEcrSam1000", "tEcrRptSam1000EJ", "", true},
        {"tEcrSam1000", "tEcrRptSam1000PrdMixGrp", "", true},
        {"tEcrSharp550", "tEcrRptSharp550GLU", "", true},
        {"tEcrSharp550", "tEcrRptSharp550PLU", "T-Log", true},
        {"tEcrSharp550", "tEcrRptSharp550PLU", "PLU", false},
        {"tEcrTec1350", "tEcrRptTec1350ClkWkly", "", true},
        // Every model class holds "tEc", so the TEC names refuse on any model.
        {"tEcrSam510037", "tEcrRptSam5100ClkWkly", "", true},
        {"tEcrSam510037", "tEcrRptSam5100Group", "Group", false},
    };
    for (const auto &c : cases) {
        TPollRow row;
        row.EcrClass = c.ecr;
        row.EcrRptClass = c.cls;
        row.ReportName = c.report;
        EXPECT_EQ(CannotBeConsolidated(row), c.refused) << c.ecr << " " << c.cls;
    }
}

TEST_F(ConsolidateTest, ThePollQueryTakesEveryValueAsAParameter)
{
    TPollRow clicked;
    clicked.EcrClass = "tEcrTec1350";
    clicked.EcrRptClass = "tEcrRptTec1350PLU";
    TConsolidateRanges r = march();
    r.PollType = "X";
    r.PolledArea = "AREA 2";
    const TSqlText tec = PollQuery(clicked, r);
    EXPECT_NE(tec.SQL.find("(\"EcrClass\" = ?) and (\"EcrRptClass\" = ?)"), std::string::npos);
    // Seven values as in the plain query below, plus the register class, the poll type and the
    // area.
    EXPECT_EQ(tec.Params.size(), 10u);
    // Indexes 0 to 5 come before the register class, and the report class follows it at 7.
    EXPECT_EQ(tec.Params[6].asString(), "tEcrTec1350");
    EXPECT_EQ(tec.Params[8].asString(), "X");
    EXPECT_EQ(tec.Params[9].asString(), "AREA 2");

    clicked.EcrRptClass = "tEcrRptTEC1350PLU";   // "Tec" in exactly that case
    const TSqlText plain = PollQuery(clicked, march());
    // Without "Tec" in the report class the register class is not compared, so its parameter is
    // absent too.
    EXPECT_EQ(plain.SQL.find("EcrClass\" ="), std::string::npos);
    EXPECT_EQ(plain.Params.size(), 7u);
}

TEST_F(ConsolidateTest, PollsQualifyByDayStoreMachineClassTypeAndArea)
{
    const std::int32_t a = addPoll(groupPoll(1, 1, 1, {}));
    const std::int32_t b = addPoll(groupPoll(4, 9, 31, {}));   // 23:59:59.5 of the last day
    addPoll(groupPoll(5, 1, 10, {}));                          // store outside
    addPoll(groupPoll(1, 10, 10, {}));                         // machine outside
    Poll april = groupPoll(1, 1, 1, {});
    // Midnight after the last day, the first moment that must fall outside.
    april.PollDate = plat::EncodeDate(2001, 4, 1);
    addPoll(april);
    Poll x = groupPoll(2, 2, 5, {});
    x.PollType = "X";
    const std::int32_t xId = addPoll(x);
    Poll temporary = groupPoll(1, 1, 2, {});
    // Its date, store and machine all fit; only the -1 mark keeps it out, so one consolidation
    // never counts another.
    temporary.MiscInfo3 = -1;
    addPoll(temporary);

    TPollRow clicked;
    clicked.EcrRptClass = "tEcrRptSam5100Group";
    // With no poll type given, the "X" poll counts as well.
    EXPECT_EQ(QualifyingPolls(clicked, march()), (std::vector<std::int32_t>{a, b, xId}));
    TConsolidateRanges z = march();
    // Leaves out only the "X" poll; a and b carry the fixture's own type.
    z.PollType = "Z";
    EXPECT_EQ(QualifyingPolls(clicked, z), (std::vector<std::int32_t>{a, b}));
    // None of the polls lies in that area, so type and area must both match.
    z.PolledArea = "AREA 2";
    EXPECT_TRUE(QualifyingPolls(clicked, z).empty());
}

TEST_F(ConsolidateTest, OnePollConsolidatesIntoItsOwnRows)
{
    const std::int32_t id = addPoll(groupPoll(2, 3, 5, {{1, "FOOD", 4.0, 9.5, true}, {2, "DRINK", 1.5, 2.25, false}}));
    // Same class and store but machine 4, outside the range 3 to 3; its 100s would show at once in
    // the sums.
    addPoll(groupPoll(2, 4, 5, {{1, "FOOD", 100.0, 100.0, true}}));
    const std::vector<std::string> before = allPollsRows();
    TPollRow clicked;
    ASSERT_TRUE(LoadPollRow(id, clicked));
    {
        TTemporaryPoll temp(rpt("tEcrRptSam5100Group"), clicked, march(3, 3));
        // A sum over a single poll must reproduce its rows, including the true and false column.
        EXPECT_EQ(rowsOf("tEcrRptSam5100Group", temp.PollId()), rowsOf("tEcrRptSam5100Group", id));
        EXPECT_EQ(temp.RowCount(), 2);
        EXPECT_TRUE(temp.ColumnErrors().empty());
        const TPollRow &row = temp.Row();
        EXPECT_EQ(row.MiscInfo3, -1);
        // The temporary row carries the ranges instead of one poll's values. Its Machine Id and
        // Store Number are the first and last store, 1 and 4, while the poll itself is from store
        // 2.
        EXPECT_EQ(row.MachineId, "1");
        EXPECT_EQ(row.StoreNumber, "4");
        EXPECT_EQ(row.MachineNumber, "3");
        EXPECT_EQ(row.ZCounter, "3");
        // The two date fields hold the first and last day of the range, not the poll's 5 March.
        EXPECT_EQ(row.PollDate, plat::EncodeDate(2001, 3, 1));
        EXPECT_EQ(row.EcrDate, plat::EncodeDate(2001, 3, 31));
    }
    // Leaving the block destroyed the temporary poll, and its row must be gone with it.
    EXPECT_EQ(allPollsRows(), before);
}

TEST_F(ConsolidateTest, PollsInTheRangesAreSummedAndOthersLeftOut)
{
    addPoll(groupPoll(1, 1, 5, {{1, "FOOD", 1.0, 1.5, true}, {2, "DRINK", 2.0, 2.25, false}}));
    addPoll(groupPoll(1, 2, 6, {{1, "FOOD", 3.0, 0.5, true}}));
    const std::int32_t outside = addPoll(groupPoll(1, 5, 6, {{1, "FOOD", 50.0, 50.0, true}}));
    const std::vector<std::string> details = detailRows("tEcrRptSam5100Group");
    TPollRow clicked;
    // The clicked poll is itself outside the range: it supplies the report class, but its 50s must
    // not be added.
    ASSERT_TRUE(LoadPollRow(outside, clicked));
    TTemporaryPoll temp(rpt("tEcrRptSam5100Group"), clicked, march(1, 2));
    // FOOD is 1 + 3 = 4 and 1.5 + 0.5 = 2; DRINK occurs in one poll and keeps its values.
    EXPECT_EQ(rowsOf("tEcrRptSam5100Group", temp.PollId()),
              (std::vector<std::string>{"1|FOOD|4|2|True", "2|DRINK|2|2.25|False"}));
    // Removes the rows before the object ends; its destructor still runs afterwards.
    temp.Remove();
    EXPECT_EQ(detailRows("tEcrRptSam5100Group"), details);
}

TEST_F(ConsolidateTest, WithoutFieldListsKeysGroupAndDescriptorsComeFromTheNewestOtherPoll)
{
    Poll first;
    first.Rows = {{5, "COLA OLD", 2.0, 3.5}, {7, "CHIPS", 1.0, 1.25}};
    addPoll(first);
    Poll second;
    second.Machine = 2;
    second.Rows = {{5, "COLA NEW", 1.0, 1.75}};
    const std::int32_t id = addPoll(second);
    TPollRow clicked;
    ASSERT_TRUE(LoadPollRow(id, clicked));
    // Item 5 adds up to 2 + 1 = 3 and 3.5 + 1.75 = 5.25 and takes the name "COLA NEW" from the
    // later poll. Item 7 is only in the first poll and is carried over unchanged.
    TTemporaryPoll temp(rpt("tEcrRptSam5100PLU"), clicked, march());
    EXPECT_EQ(rowsOf("tEcrRptSam5100PLU", temp.PollId()),
              (std::vector<std::string>{"5|COLA NEW|3|5.25", "7|CHIPS|1|1.25"}));
}

TEST_F(ConsolidateTest, AClassNameHoldingAQuoteConsolidates)
{
    Poll p = groupPoll(1, 1, 5, {{1, "FOOD", 1.0, 1.5, true}});
    // Holds both kinds of quote, so a query with the name pasted into its text would break on one
    // of them.
    p.EcrRptClass = "tEcrRpt\"Odd'Group";
    // Keeps the ordinary class name and must therefore not qualify beside the renamed poll.
    const std::int32_t id = addPoll(groupPoll(1, 1, 5, {{9, "NOT MINE", 1.0, 1.0, true}}));
    (void)id;
    // The detail rows go to the group table; the class name is only data here.
    Poll odd = p;
    odd.EcrRptClass = "tEcrRptSam5100Group";
    const std::int32_t oddId = addPoll(odd);
    {
        OpenAllPolls();
        db::Table &all = dmAllPolls()->tblAllPolls;
        // Edit changes the row the table stands on, so the poll must be found first.
        ASSERT_TRUE(all.FindKey({oddId}));
        all.Edit();
        all.FieldByName("EcrRptClass").SetAsString(p.EcrRptClass);
        all.Post();
    }
    TPollRow clicked;
    ASSERT_TRUE(LoadPollRow(oddId, clicked));
    EXPECT_EQ(QualifyingPolls(clicked, march()), std::vector<std::int32_t>{oddId});
    TTemporaryPoll temp(rpt("tEcrRptSam5100Group"), clicked, march());
    EXPECT_EQ(rowsOf("tEcrRptSam5100Group", temp.PollId()), std::vector<std::string>{"1|FOOD|1|1.5|True"});
}

TEST_F(ConsolidateTest, ALeftoverRowNobodyHoldsIsRemovedWithItsDetailRows)
{
    const std::int32_t id = addPoll(groupPoll(1, 1, 5, {{1, "FOOD", 1.0, 1.5, true}}));
    // Taken before the leftover is added, as the state that must come back at the end.
    const std::vector<std::string> polls = allPollsRows();
    const std::vector<std::string> details = detailRows("tEcrRptSam5100Group");
    Poll killed = groupPoll(1, 1, 1, {{1, "FOOD", 1.0, 1.5, true}});
    // Marked as temporary, but no TTemporaryPoll holds it, just as after a process that died.
    killed.MiscInfo3 = -1;
    addPoll(killed);
    TPollRow clicked;
    ASSERT_TRUE(LoadPollRow(id, clicked));
    // Held by this object during the clean-up, so its row has to survive.
    TTemporaryPoll living(rpt("tEcrRptSam5100Group"), clicked, march());

    RemoveLeftoverConsolidations();
    std::vector<std::string> expected = polls;
    // The held row has the highest id and stands last; the leftover is missing from the list.
    expected.push_back(std::to_string(living.PollId()) + "|tEcrRptSam5100Group|-1");
    EXPECT_EQ(allPollsRows(), expected);
    living.Remove();
    EXPECT_EQ(allPollsRows(), polls);
    EXPECT_EQ(detailRows("tEcrRptSam5100Group"), details);
}

TEST_F(ConsolidateTest, TheRowOfAKilledConsolidationIsRemovedOnceItsProcessIsGone)
{
    const std::int32_t id = addPoll(groupPoll(1, 1, 5, {{1, "FOOD", 1.0, 1.5, true}}));
    const std::vector<std::string> polls = allPollsRows();
    const std::vector<std::string> details = detailRows("tEcrRptSam5100Group");
    TPollRow clicked;
    ASSERT_TRUE(LoadPollRow(id, clicked));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // The child must not return into the test runner, so it waits for ever or leaves by _exit.
        try {
            // Built before the byte is written, so once the parent has read it the temporary row
            // exists.
            TTemporaryPoll living(rpt("tEcrRptSam5100Group"), clicked, march());
            (void)!::write(fds[1], "r", 1);
            // pause returns after a handled signal; the loop keeps the object, and with it the
            // hold, alive.
            for (;;)
                ::pause();
        } catch (...) {
            ::_exit(2);
        }
    }
    ::close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    char byte = 0;
    // Waits at most 20 seconds. If the child fails, its end of the pipe closes; poll then reports
    // the hang-up, and the read below gets 0 bytes and fails the test.
    ASSERT_EQ(::poll(&ready, 1, 20000), 1);
    ASSERT_EQ(::read(fds[0], &byte, 1), 1);
    ::close(fds[0]);

    RemoveLeftoverConsolidations();   // its process holds it
    // One row more than before: the child's, kept because its process is still running.
    EXPECT_EQ(allPollsRows().size(), polls.size() + 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // SIGKILL lets no destructor run, so the row is still there. The child has been waited for, so
    // its hold is gone and the clean-up may take the row and its details.
    RemoveLeftoverConsolidations();
    EXPECT_EQ(allPollsRows(), polls);
    EXPECT_EQ(detailRows("tEcrRptSam5100Group"), details);
}

} // namespace
} // namespace polledtest
