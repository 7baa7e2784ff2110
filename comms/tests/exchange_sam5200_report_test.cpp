// The nine SAM5200 reports read over the link from the simulated register,
// on a machine of each firmware line: an X read stores the report and leaves
// the register's totals, a Z read stores it and empties them.
#include <string>

#include "comms/tests/exchange_fixture.h"
#include "framework/all_polls.h"
#include "models/sam5200/model.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/simreg/sam5200_reports.h"

namespace commstest {
namespace {

struct Sam5200ReportCase {
    const char *Model;
    std::string Report;
    bool M;
};

class Sam5200Poll : public ExchangeTest, public ::testing::WithParamInterface<Sam5200ReportCase> {
protected:
    void SetUp() override { start(GetParam().Model, "5200"); }
};

TEST_P(Sam5200Poll, XThenZReadsStoreTheReportOnceEachAndOnlyTheZEmptiesTheTotals)
{
    const Sam5200ReportCase c = GetParam();
    tEcrRpt &rpt = report(c.Report);
    const std::uint8_t code = rpt.GetRptCode();
    // The day report is read from the periodic area, the others from the daily one.
    const std::uint8_t area = code == 5 ? 1 : 0;
    const std::string key = simreg::reportKey(reg_->GetProfile(), area, code);
    const simreg::Sam5200Report memory = simreg::Sam5200ReportMemory(code, c.M, 3);
    reg_->SetReport(key, memory.Blocks);
    rpt.SetIntOpt(1, area);

    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "X" : "Z");
        rpt.SetIntOpt(5, mode);
        const std::size_t before = outcomes_.size();
        link_->ReadRpt(rpt);
        ASSERT_TRUE(waitOutcomes(before + 1, 8000));
        EXPECT_EQ(outcomes_[before].second, MpmSuccessfull) << log_.Text();
        EXPECT_EQ(rowCount(rpt), memory.Rows * (mode + 1));
        EXPECT_EQ(allPollsRows(), mode + 1);
        EXPECT_EQ(reg_->Resets(key), mode);
        EXPECT_EQ(reg_->Report(key).empty(), mode == 1);
    }
    settle();
    EXPECT_EQ(outcomes_.size(), 2u);
    OpenAllPolls();
    db::Table &polls = dmAllPolls()->tblAllPolls;
    polls.Last();
    EXPECT_EQ(polls.FieldByName("EcrRptClass").AsString(), c.Report);
    EXPECT_EQ(polls.FieldByName("Poll Type").AsString(), "Z");
    EXPECT_EQ(polls.FieldByName("Polled Area").AsString(), area ? "AREA 2" : "AREA 1");
}

std::vector<Sam5200ReportCase> sam5200ReportCases()
{
    std::vector<Sam5200ReportCase> out;
    for (const char *r : {"Financial", "Time", "PLU", "PLUByGroup", "Clerk", "Group", "Day", "PLUStock", "OpenTable"}) {
        const bool both = std::string(r) == "Financial" || std::string(r) == "Time" || std::string(r) == "Day";
        out.push_back({"tEcrSam520027", std::string("tEcrRptSam5200") + r, false});
        out.push_back({"tEcrSam5240M46", std::string("tEcrRptSam5200") + (both ? "" : "M") + r, true});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Reports, Sam5200Poll, ::testing::ValuesIn(sam5200ReportCases()), [](const auto &info) {
    return info.param.Report.substr(14) + "_" + std::string(info.param.Model).substr(7);
});

} // namespace
} // namespace commstest
