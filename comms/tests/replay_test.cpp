// Recorded sessions played back into the link: the register's side of each
// trace goes out as the host reaches it, and the link must end as it did.
#include <fstream>
#include <sstream>

#include "comms/tests/exchange_fixture.h"
#include "comms/tests/test_models.h"

namespace commstest {
namespace {

std::string trace(const std::string &name)
{
    std::ifstream in(std::string(LINK_TRACES) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ExchangeTest, ReplayOfASam5100XRead)
{
    start("tEcrSam510037", "5100");
    const std::string recorded = trace("sam5100_x_read.trace");
    ASSERT_FALSE(recorded.empty());
    reg_->Replay(recorded);
    link_->ReadRpt(report("tEcrRptSam5100Financial"));
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    EXPECT_EQ(allPollsRows(), 1);
    EXPECT_EQ(rowCount(report("tEcrRptSam5100Financial")), 40);
    EXPECT_NE(log_.Text().find("IP[2] P[1] E"), std::string::npos) << log_.Text();
}

TEST_F(ExchangeTest, ReplayOfACrcReceive)
{
    RegisterLinkTestModels();
    start("tLinkTestEcr6500", "6500");
    reg_->Replay(trace("crc_receive.trace"));
    link_->GetPrg(program("tLinkTestCrcPrg"));
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    EXPECT_EQ(rowCount(program("tLinkTestCrcPrg")), 15);
    EXPECT_NE(log_.Text().find("P[1] P[0] PE"), std::string::npos) << log_.Text();
}

} // namespace
} // namespace commstest
