// Every fault of the register against every exchange: one outcome, no hang,
// at most one poll row, no Z reset without a stored poll (where the link
// decides it), and a failed send leaves the program's send mark.
#include <algorithm>

#include "comms/tests/exchange_fixture.h"
#include "comms/tests/test_models.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "platform/db/table.h"

namespace commstest {
namespace {

using simreg::Fault;

enum class Kind { Receive, Send, ZRead };

struct Target {
    const char *name;
    const char *ecr, *sim;
    const char *prg, *rpt;
    std::string prgKey;
    int recordSize;       // program records
    std::string reportKey;
    int reportRecord;     // report record size
    int reportRecs;       // report records a block
};

const Target kTargets[] = {
    {"Sam5100", "tEcrSam510037", "5100", "tEcrPrgSam5100CashierDesc", "tEcrRptSam5100Financial",
     std::string{2, 0, 2}, 12, std::string{0, 1}, 8, 15},
    {"Crc", "tLinkTestEcr6500", "6500", "tLinkTestCrcPrg", "tLinkTestCrcRpt", std::string(1, '\x07'), 20,
     std::string(1, '\x20'), 8, 3},
    {"Sum", "tLinkTestEcr650", "650", "tLinkTestSumPrg", "tLinkTestSumRpt", std::string(1, '\x07'), 20,
     std::string{0, 0x20}, 8, 3},
};

const Fault kFaults[] = {
    {Fault::DropByte, -1, 1, -1, 6, 0, {}, 1},
    {Fault::FlipBit, -1, 1, -1, 12, 3, {}, 1},
    {Fault::Duplicate, -1, 1, -1, 0, 0, {}, 1},
    {Fault::Stall, -1, 1, -1, 40, 0, {}, 1},
    {Fault::EotForBlock, -1, 1, -1, 0, 0, {}, 1},
    {Fault::Garbage, -1, 1, -1, 0, 0, "\x55\xAA\x10", 1},
    {Fault::Nak, -1, -1, 0, 0, 0, {}, 1},
    {Fault::LoseAck, -1, -1, 1, 0, 0, {}, 1},
    {Fault::StatusChar, -1, -1, 0, 0, 0, "E", 1},
};

const char *faultName(Fault::Kind k)
{
    switch (k) {
    case Fault::DropByte: return "DropByte";
    case Fault::FlipBit: return "FlipBit";
    case Fault::Duplicate: return "Duplicate";
    case Fault::Stall: return "Stall";
    case Fault::EotForBlock: return "EarlyEot";
    case Fault::Garbage: return "Garbage";
    case Fault::Nak: return "Nak";
    case Fault::LoseAck: return "LoseAck";
    case Fault::StatusChar: return "ErrorStatus";
    default: return "Other";
    }
}

struct Case {
    const Target *target;
    Kind kind;
    Fault fault;
};

std::vector<Case> faultCases()
{
    std::vector<Case> out;
    for (const Target &t : kTargets)
        for (Kind k : {Kind::Receive, Kind::Send, Kind::ZRead})
            for (const Fault &f : kFaults)
                out.push_back({&t, k, f});
    return out;
}

class FaultMatrix : public ExchangeTest, public ::testing::WithParamInterface<Case> {};

TEST_P(FaultMatrix, EndsOnceAndKeepsTheData)
{
    const Case &c = GetParam();
    const Target &t = *c.target;
    RegisterLinkTestModels();
    tLinkTestCrcPrg::Name = "Test Items";
    tLinkTestCrcRpt::Code = 0x20;
    start(t.ecr, t.sim);
    tEcrPrg &prg = program(t.prg);
    tEcrRpt &rpt = report(t.rpt);
    const std::string leading = std::string(t.sim) == "650" ? std::string(2, '\0') : std::string();
    std::vector<std::string> blocks;
    for (int b = 0; b < 3; ++b) {
        std::string block = leading;
        for (int r = 0; r < prg.GetMaxRecsInBlk(); ++r) {
            const int number = b * prg.GetMaxRecsInBlk() + r + 1;
            block += bytes({0, number}) + std::string(std::size_t(t.recordSize - 2), char('A' + b));
        }
        blocks.push_back(block);
    }
    reg_->SetProgram(t.prgKey, blocks);
    std::vector<std::string> totals;
    for (int b = 0; b < 3; ++b)
        totals.push_back(leading + std::string(std::size_t(t.reportRecs * t.reportRecord), '\x01'));
    reg_->SetReport(t.reportKey, totals);
    if (c.kind == Kind::Send) {
        // Something to send: what a receive would store.
        link_->GetPrg(prg);
        ASSERT_TRUE(waitOutcomes(1, 8000));
        ASSERT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
        outcomes_.clear();
    }
    reg_->AddFault(c.fault);
    const double lastSnt = prg.LastSnt();
    switch (c.kind) {
    case Kind::Receive:
        link_->GetPrg(prg);
        break;
    case Kind::Send:
        link_->SndPrg(prg);
        break;
    case Kind::ZRead:
        rpt.SetIntOpt(5, 1);
        link_->ReadRpt(rpt);
        break;
    }
    ASSERT_TRUE(waitOutcomes(1, 15000)) << log_.Text();
    settle();
    EXPECT_EQ(outcomes_.size(), 1u) << log_.Text();
    if (c.kind == Kind::Send && outcomes_[0].second == MpmFailed) {
        EXPECT_EQ(prg.LastSnt(), lastSnt);
    }
    if (c.kind == Kind::ZRead) {
        const int polls = allPollsRows();
        EXPECT_LE(polls, 1);
        // The sum group's register empties its totals at the request itself.
        if (std::string(t.sim) != "650") {
            EXPECT_LE(reg_->Resets(t.reportKey), polls) << "no reset without a stored poll";
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    const char *kind = info.param.kind == Kind::Receive ? "Receive" : info.param.kind == Kind::Send ? "Send" : "ZRead";
    return std::string(info.param.target->name) + kind + faultName(info.param.fault.kind);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultMatrix, ::testing::ValuesIn(faultCases()), caseName);

} // namespace
} // namespace commstest
