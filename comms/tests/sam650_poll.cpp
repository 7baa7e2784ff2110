/*
 * Packs report records into register blocks and runs a Z poll of them from end to end against the
 * simulated register. The byte helpers build the records; the fixture's method loads them into the
 * register, reads them over the link, then checks the outcome, the stored rows and the AllPolls
 * entry. Records are cut into blocks by one number and counted by another, so a poll whose blocks
 * carry the wrong count can be shown to fail and then succeed on a second read.
 */
#include "comms/tests/sam650_poll.h"

#include <algorithm>

#include "framework/all_polls.h"
#include "models/sam650/reports/rpt_sam650.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/simreg/profiles.h"

namespace commstest {

// le(300, 2) gives the bytes 2C 01. N must stay at 8 or below, since shifting a 64-bit value by 64
// bits or more is undefined.
std::string le(std::uint64_t V, int N)
{
    std::string out;
    for (int i = 0; i < N; ++i)
        out += char(V >> (8 * i));
    return out;
}

std::string countTotal(int Count, int Cents)
{
    return le(std::uint64_t(Count), 4) + le(0, 4) + le(std::uint64_t(Cents), 4);
}

std::vector<std::string> numbered(int N)
{
    std::vector<std::string> out;
    for (int i = 1; i <= N; ++i)
        out.push_back(countTotal(i, i * 100));
    return out;
}

std::vector<const char *> PollBlockFaults()
{
    std::vector<const char *> out{""};
    out.insert(out.end(), std::begin(kReportBlockFaults), std::end(kReportBlockFaults));
    return out;
}

void Sam650PollTest::expectPolled(tEcrRpt &Rpt, const std::vector<std::string> &Records, int RecsPerBlk, int PerBlock,
                                  int Rows, const std::string &Fault, bool Refused)
{
    const std::string key = simreg::reportKey(reg_->GetProfile(), 1, Rpt.GetRptCode());
    // The register's blocks, each behind the count word Count.
    const auto counted = [&](int Count) {
        std::vector<std::string> blocks;
        // Five records at PerBlock 2 make blocks of 2, 2 and 1, each headed by the same Count.
        // PerBlock must be above 0, or i never advances.
        for (std::size_t i = 0; i < Records.size(); i += std::size_t(PerBlock)) {
            std::string block = le(std::uint64_t(Count), 2);
            for (std::size_t j = i; j < std::min(Records.size(), i + std::size_t(PerBlock)); ++j)
                block += Records[j];
            blocks.push_back(block);
        }
        return blocks;
    };
    reg_->SetReport(key, counted(RecsPerBlk));
    if (!Fault.empty())
        reg_->AddFault(ReportBlockFault(Fault, int(counted(RecsPerBlk).size())));
    Rpt.SetIntOpt(1, 1);
    Rpt.SetIntOpt(5, 1);
    Rpt.SetIntOpt(7, 2);
    link_->ReadRpt(Rpt);
    ASSERT_TRUE(waitOutcomes(1, 8000));
    if (Refused) {
        EXPECT_EQ(outcomes_[0].second, MpmFailed) << log_.Text();
        settle();
        EXPECT_EQ(rowCount(Rpt), 0);
        EXPECT_EQ(allPollsRows(), 0);
        // The same records go back under the same key, now headed by the number they are cut by.
        reg_->SetReport(key, counted(PerBlock));
        link_->ReadRpt(Rpt);
        ASSERT_TRUE(waitOutcomes(2, 8000));
    }
    EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
    settle();
    EXPECT_EQ(rowCount(Rpt), Rows);
    EXPECT_EQ(allPollsRows(), 1);
    EXPECT_TRUE(reg_->WaitFor([&](const auto &) { return reg_->TraceText().find(" done\n") != std::string::npos; }))
        << "the register's every block acknowledged\n"
        << reg_->TraceText();
    OpenAllPolls();
    db::Table &polls = dmAllPolls()->tblAllPolls;
    polls.First();
    EXPECT_EQ(polls.FieldByName("EcrRptClass").AsString(), Rpt.ClassName());
    EXPECT_EQ(polls.FieldByName("Poll Type").AsString(), "Z");
    EXPECT_EQ(polls.FieldByName("Polled Area").AsString(), "AREA 2");
    EXPECT_EQ(dynamic_cast<tEcrRptSam650 &>(Rpt).RecsPerBlk, Refused ? PerBlock : RecsPerBlk);
}

} // namespace commstest
