// SAM1000 report polls over the link against the simulated register: the
// logon loads the register's memory sizes, then a read and a reset of each
// report the latest firmware holds store its rows and one AllPolls row each;
// the reset clears the register's totals, so the next read finds them zero.
#include "comms/tests/exchange_fixture.h"
#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "models/sam1000/model.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/simreg/profiles.h"
#include "testsupport/simreg/sam1000_reports.h"

namespace commstest {
namespace {

class Sam1000Reports : public ExchangeTest {
protected:
    tEcrSam1000 &model() { return dynamic_cast<tEcrSam1000 &>(*machine_->GetEcr()); }

    // The register's "Memory & Version" of these report sizes, as the
    // family's class writes it, then the logon that reads it.
    void logon(const simreg::Sam1000ReportMemory &M)
    {
        holdSam1000Memory({{"Version", "REG"},
                           {"Digit Rpt Ctrs", M.CounterDigits},
                           {"Digit Rpt Totals", M.TotalDigits},
                           {"PMix Time Periods", M.PMixTimePeriods},
                           {"PMix Groups", M.PMixGroups},
                           {"Time Entries", M.TimeEntries}});
        link_->Logon();
        ASSERT_TRUE(waitOutcomes(1, 8000));
        link_->LogonDone();
        ASSERT_TRUE(model().HasMemoryParams());
    }

    // Reads the report in Mode (0 X, 1 Z): the link's outcome.
    int read(tEcrRpt &Rpt, int Mode)
    {
        Rpt.SetIntOpt(5, Mode);
        const std::size_t before = outcomes_.size();
        link_->ReadRpt(Rpt);
        EXPECT_TRUE(waitOutcomes(before + 1, 8000));
        settle();
        return outcomes_.back().second;
    }
};

class Sam1000ReportPoll : public Sam1000Reports, public ::testing::WithParamInterface<const char *> {};

TEST_P(Sam1000ReportPoll, AReadAndAResetStoreTheRowsAndTheNextReadFindsZeroTotals)
{
    start("tEcrSam1000V388", "1000");
    const simreg::Sam1000ReportMemory memory;
    logon(memory);
    fill(program("tEcrPrgSam1000CustomReport").OpenPrgTable(), {});
    tEcrRpt &rpt = report(GetParam());
    const simreg::Sam1000Report filled = simreg::Sam1000ReportMemoryOf(rpt.GetRptCode(), memory, 3);
    const std::string key = simreg::reportKey(reg_->GetProfile(), 0, rpt.GetRptCode());
    reg_->SetReport(key, filled.Blocks);
    reg_->SetZeroedReport(key, simreg::Sam1000ReportMemoryOf(rpt.GetRptCode(), memory, 0).Blocks);
    for (int mode : {0, 1, 0}) {
        SCOPED_TRACE(mode);
        const int polls = allPollsRows(), rows = rowCount(rpt);
        EXPECT_EQ(read(rpt, mode), MpmSuccessfull) << log_.Text();
        EXPECT_EQ(allPollsRows(), polls + 1);
        EXPECT_EQ(rowCount(rpt), rows + filled.Rows);
    }
    EXPECT_EQ(reg_->Resets(key), 1);
    OpenAllPolls();
    db::Table &polls = dmAllPolls()->tblAllPolls;
    polls.Last();
    EXPECT_EQ(polls.FieldByName("EcrRptClass").AsString(), GetParam());
}

// The financial totals of the read after the reset are all zero.
TEST_F(Sam1000ReportPoll, AFinancialReadAfterTheResetHoldsZeroTotals)
{
    start("tEcrSam1000V388", "1000");
    const simreg::Sam1000ReportMemory memory;
    logon(memory);
    tEcrRpt &rpt = report("tEcrRptSam1000Fncl");
    const std::string key = simreg::reportKey(reg_->GetProfile(), 0, rpt.GetRptCode());
    reg_->SetReport(key, simreg::Sam1000ReportMemoryOf(190, memory, 3).Blocks);
    reg_->SetZeroedReport(key, simreg::Sam1000ReportMemoryOf(190, memory, 0).Blocks);
    ASSERT_EQ(read(rpt, 1), MpmSuccessfull) << log_.Text();
    ASSERT_EQ(read(rpt, 0), MpmSuccessfull) << log_.Text();
    const std::int32_t last = rpt.PollId;
    db::Table t;
    rpt.OpenRptTable(t);
    int rows = 0, nonZero = 0, named = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        if (t.FieldByName("Poll Id").AsInteger() != last)
            continue;
        ++rows;
        nonZero += t.FieldByName("Total").AsFloat() != 0 || t.FieldByName("Count").AsFloat() != 0;
        named += t.FieldByName("Descriptor").AsString() != "Undefined";
    }
    EXPECT_EQ(rows, 183);
    EXPECT_EQ(nonZero, 0);
    EXPECT_GT(named, 140);
}

std::vector<const char *> reportsOfTheLatestFirmware()
{
    return {"tEcrRptSam1000ChkTrk1", "tEcrRptSam1000ChkTrk4",   "tEcrRptSam1000Custm",      "tEcrRptSam1000Daily",
            "tEcrRptSam1000DayShft1", "tEcrRptSam1000DayShft4",  "tEcrRptSam1000EJ",         "tEcrRptSam1000Empl",
            "tEcrRptSam1000Fncl",     "tEcrRptSam1000Grp",       "tEcrRptSam1000TpGrp",      "tEcrRptSam1000GrpEmp",
            "tEcrRptSam1000Gt",       "tEcrRptSam1000Invt",      "tEcrRptSam1000Plu",        "tEcrRptSam1000PluByGroup",
            "tEcrRptSam1000PluStk",   "tEcrRptSam1000PrdMixGrp", "tEcrRptSam1000PrdPrj",     "tEcrRptSam1000Station",
            "tEcrRptSam1000TmKpng",   "tEcrRptSam1000TimePeriod", "tEcrRptSam1000TpTakeOut", "tEcrRptSam1000TpTrk3"};
}

INSTANTIATE_TEST_SUITE_P(Reports, Sam1000ReportPoll, ::testing::ValuesIn(reportsOfTheLatestFirmware()),
                         [](const auto &info) { return std::string(info.param).substr(14); });

// A Z read whose first, middle or last block the register sends twice, as
// when it missed the host's DLE ACK, or whose second block comes just
// before or after the block timer runs out: the report stored once and the
// register reset once.
class Sam1000RepeatedBlock : public Sam1000Reports,
                             public ::testing::WithParamInterface<std::tuple<const char *, const char *>> {};

TEST_P(Sam1000RepeatedBlock, TheZIsStoredOnceAndResetOnce)
{
    const auto [cls, fault] = GetParam();
    start("tEcrSam1000V388", "1000");
    const simreg::Sam1000ReportMemory memory;
    logon(memory);
    if (HasFatalFailure())
        return;
    fill(program("tEcrPrgSam1000CustomReport").OpenPrgTable(), {});
    tEcrRpt &rpt = report(cls);
    const simreg::Sam1000Report filled = simreg::Sam1000ReportMemoryOf(rpt.GetRptCode(), memory, 3);
    const std::string key = simreg::reportKey(reg_->GetProfile(), 0, rpt.GetRptCode());
    reg_->SetReport(key, filled.Blocks);
    reg_->AddFault(ReportBlockFault(fault, int(filled.Blocks.size())));
    EXPECT_EQ(read(rpt, 1), MpmSuccessfull) << log_.Text();
    EXPECT_EQ(allPollsRows(), 1);
    EXPECT_EQ(rowCount(rpt), filled.Rows);
    EXPECT_TRUE(reg_->WaitFor([&](const auto &) { return reg_->Resets(key) == 1; })) << reg_->TraceText();
}

INSTANTIATE_TEST_SUITE_P(Reports, Sam1000RepeatedBlock,
                         ::testing::Combine(::testing::ValuesIn(reportsOfTheLatestFirmware()),
                                            ::testing::ValuesIn(kReportBlockFaults)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param)).substr(14) + std::get<1>(info.param);
                         });

} // namespace
} // namespace commstest
