// The sum-group exchanges against the simulated register, on a SAM650
// stand-in model with small test program and report classes.
#include <algorithm>

#include "comms/tests/exchange_fixture.h"
#include "comms/tests/test_models.h"
#include "framework/block_file.h"
#include "platform/db/table.h"
#include "testsupport/simreg/profiles.h"

namespace commstest {
namespace {

using simreg::Fault;

std::vector<std::string> items(int Count)
{
    return LinkTestItemBlocks(Count, 2);
}

std::vector<std::string> totals(int Count)
{
    return LinkTestTotalBlocks(Count, 2);
}

// Each test starts with the test models registered and the link up against the simulated 650
// register. The rows a test fills, the program or report the register holds and the faults it is
// given then decide how the exchange ends.
class SumExchange : public ExchangeTest {
protected:
    void SetUp() override
    {
        RegisterLinkTestModels();
        // Name and Code are static, so a value set by one test outlives it. SumRead overwrites
        // Code with its case's own, and setting both here keeps a later test from asking for the
        // wrong report.
        tLinkTestCrcPrg::Name = "Test Items";
        tLinkTestCrcRpt::Code = '1';
        start("tLinkTestEcr650", "650");
    }

    tEcrPrg &prg() { return program("tLinkTestSumPrg"); }
    tEcrRpt &rpt() { return report("tLinkTestSumRpt"); }
    bool logHas(const std::string &Text) const { return log_.Text().find(Text) != std::string::npos; }

    // Numbers run from 1 and the price equals the number: fillItems(2) leaves ITEM1 at 1.0 and
    // ITEM2 at 2.0.
    void fillItems(int Count)
    {
        std::vector<Row> items;
        for (int i = 1; i <= Count; ++i)
            items.push_back({{"Number", i}, {"Name", "ITEM" + std::to_string(i)}, {"Price", double(i)}});
        fill(prg().OpenPrgTable(), items);
        prg().OpenPrgTable().Close();
    }
};

// One receive: the register holds this many items, and the faults are added before the host asks.
struct SumReceiveCase {
    const char *name;
    int items;
    std::vector<Fault> faults;
    tMpMessage outcome;
    int rows;  // -1: the table as it was
};

class SumReceive : public SumExchange, public ::testing::WithParamInterface<SumReceiveCase> {};

TEST_P(SumReceive, StoresWithoutWaitingForTheEnd)
{
    const SumReceiveCase &c = GetParam();
    fillItems(2);
    // Two rows stand beforehand, so a count of 4 or 12 afterwards shows that the receive stored
    // its items, and a failed receive can be compared with the table it found.
    const auto before = rows(prg());
    reg_->SetProgram(kLinkTestPrgKey, items(c.items));
    for (const Fault &f : c.faults)
        reg_->AddFault(f);
    link_->GetPrg(prg());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, c.outcome) << log_.Text();
    if (c.rows < 0)
        EXPECT_EQ(rows(prg()), before);
    else
        EXPECT_EQ(rowCount(prg()), c.rows);
    // A byte takes two hex digits and a space, the last one no space, so 15 bytes are 44
    // characters. Whatever follows them in the frame is not compared.
    EXPECT_EQ(frames(1)[0].substr(0, 3 * 15 - 1), "10 02 01 00 00 00 00 00 00 00 03 00 00 00 07");
    // A second outcome could come late, so the count is taken only after the line is quiet.
    settle();
    EXPECT_EQ(outcomes_.size(), 1u);
}

// The last number of a fault is how many times it strikes. A block damaged twice is still received
// whole, while an EOT in place of the second block fails the receive at once and leaves the two
// earlier rows.
INSTANTIATE_TEST_SUITE_P(
    Receives, SumReceive,
    ::testing::Values(SumReceiveCase{"OneBlock", 4, {}, MpmSuccessfull, 4},
                      SumReceiveCase{"ThreeBlocks", 12, {}, MpmSuccessfull, 12},
                      SumReceiveCase{"EarlyEot", 12, {{Fault::EotForBlock, -1, 1, -1, 0, 0, {}, 1}}, MpmFailed, -1},
                      SumReceiveCase{"DamagedTwice", 12, {{Fault::FlipBit, -1, 1, -1, 20, 1, {}, 2}}, MpmSuccessfull,
                                  12}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SumExchange, ASendEndsWithEotAndTheEndByteWithoutAStatusCheck)
{
    fillItems(12);
    link_->SndPrg(prg());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    // The host may report its outcome before the register has heard the last bytes, hence the
    // wait. The three closing bytes are 8 characters of hex, and the size test keeps the
    // subtraction from going below zero.
    EXPECT_TRUE(reg_->WaitFor([&](const auto &) {
        const std::string heard = hex(reg_->Heard());
        return heard.size() >= 8 && heard.substr(heard.size() - 8) == "10 04 FF";
    })) << hex(reg_->Heard());
    // The table is written out as a block file again, so what the register took is compared with
    // the blocks the table itself yields.
    prg().PrgFlFromTbl(scratch(), true);
    EXPECT_EQ(reg_->Program(kLinkTestPrgKey), ReadBlockFile(scratch()).Blocks);
    EXPECT_NE(prg().LastSnt(), 0);
    const auto all = frames(3);
    EXPECT_EQ(all.size(), 3u) << "three data blocks, no request and no status enquiry";
    EXPECT_EQ(all[0].substr(0, 3 * 19 - 1), "10 02 01 00 00 00 00 00 00 00 02 00 00 00 07 03 00 00 00");
}

// A sum-group block says its place among the blocks of its transfer (its
// sequence): a block whose count-down follows the block before it but whose
// place does not is refused unanswered, in a receive as in a read, and
// nothing of either is stored.
TEST_F(SumExchange, ABlockThatSaysItStandsElsewhereIsRefused)
{
    const auto secondSaysThird = [&](const std::string &Request, const std::vector<std::string> &Blocks) {
        std::vector<std::string> bodies;
        for (std::size_t i = 0; i < Blocks.size(); ++i)
            bodies.push_back(simreg::registerBlock(reg_->GetProfile(), Request, int(i), int(Blocks.size()), Blocks[i]));
        // The place is counted from 0 in the block and from 1 in the log: the block at index 1 now
        // claims 2, which is refused as block 3 where block 2 was due. The count-down stays as
        // registerBlock made it, so only the place is wrong.
        bodies[1][15] = 2;
        reg_->OnRequest(Request, bodies);
    };
    fillItems(2);
    const auto before = rows(prg());
    // The key is the request as the host sends it, without the leading 10 02. The ninth byte is 3
    // for a receive and 1 for a report read, and the last is the program's or the report's code.
    secondSaysThird(bytes({1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 7}), items(12));
    link_->GetPrg(prg());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmFailed) << log_.Text();
    EXPECT_TRUE(logHas("Expecting block 2, got block 3")) << log_.Text();
    EXPECT_EQ(rows(prg()), before);

    secondSaysThird(bytes({1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, '1'}), totals(9));
    rpt().SetIntOpt(7, 2);
    link_->ReadRpt(rpt());
    ASSERT_TRUE(waitOutcomes(2, 8000));
    EXPECT_EQ(outcomes_[1].second, MpmFailed) << log_.Text();
    // The log still holds the receive's refusal, so finding the words once proves nothing about
    // the read. The first and last places differ only when they were logged twice.
    EXPECT_NE(log_.Text().rfind("Expecting block 2, got block 3"), log_.Text().find("Expecting block 2, got block 3"))
        << log_.Text();
    EXPECT_EQ(allPollsRows(), 0);
    EXPECT_EQ(rowCount(rpt()), 0);
}

// Area, mode and mask go into the report's options 1, 5 and 7, and code into the static Code. The
// failing cases give only the first three bytes of the request, as no more is compared.
struct SumReadCase {
    const char *name;
    std::uint8_t code;
    int area, mode, mask;
    std::vector<Fault> faults;
    tMpMessage outcome;
    const char *request;  // the first frame's start
    int pollRows;
    int resets;
};

class SumRead : public SumExchange, public ::testing::WithParamInterface<SumReadCase> {};

TEST_P(SumRead, PollsTheRegistersOfTheMask)
{
    const SumReadCase &c = GetParam();
    tLinkTestCrcRpt::Code = c.code;
    // The totals are filed under the area and code the host will ask for, so both must match the
    // options set below.
    const std::string key = simreg::reportKey(reg_->GetProfile(), std::uint8_t(c.area), c.code);
    reg_->SetReport(key, totals(9));
    for (const Fault &f : c.faults)
        reg_->AddFault(f);
    rpt().SetIntOpt(1, c.area);
    rpt().SetIntOpt(5, c.mode);
    rpt().SetIntOpt(7, c.mask);
    link_->ReadRpt(rpt());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, c.outcome) << log_.Text();
    EXPECT_EQ(frames(1)[0].substr(0, std::string(c.request).size()), c.request);
    settle();
    EXPECT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(allPollsRows(), c.pollRows);
    // A stored poll brings all nine totals and a failed read none, so the report's rows are the
    // polls times nine.
    EXPECT_EQ(rowCount(rpt()), c.pollRows * 9);
    EXPECT_EQ(reg_->Resets(key), c.resets);
    // Only a successful read must have its last block acknowledged, and that acknowledgement may
    // reach the register after the outcome is reported.
    if (c.outcome == MpmSuccessfull) {
        EXPECT_TRUE(reg_->WaitFor([&](const auto &) { return reg_->TraceText().find(" done\n") != std::string::npos; }))
            << "the register's every block acknowledged\n"
            << reg_->TraceText();
    }
}

// A single NAK ends the read, though a repeated request would have met no fault. BadBlock damages
// its block five times, more than the link puts up with, and still expects one reset without a
// poll, because this register empties its totals at the request. X has two bits set in its mask
// (6) and expects one poll.
INSTANTIATE_TEST_SUITE_P(
    Reads, SumRead,
    ::testing::Values(
        SumReadCase{"X", '1', 0, 0, 6, {}, MpmSuccessfull, "10 02 01 02 00 00 00 00 00 00 01 00 00 00 31", 1, 0},
        SumReadCase{"ZArea2", '1', 1, 1, 2, {}, MpmSuccessfull, "10 02 01 00 00 00 00 00 00 00 01 03 00 00 31", 1, 1},
        SumReadCase{"Consolidating", 0x20, 0, 0, 2, {}, MpmSuccessfull, "10 02 01 00 00 00 00 00 00 00 01 00 00 00 20",
                 1, 0},
        SumReadCase{"NakFailsAtOnce", '1', 0, 0, 2, {{Fault::Nak, -1, -1, 0, 0, 0, {}, 1}}, MpmFailed, "10 02 01", 0, 0},
        SumReadCase{"EarlyEot", '1', 0, 0, 2, {{Fault::EotForBlock, -1, 1, -1, 0, 0, {}, 1}}, MpmFailed, "10 02 01", 0,
                 0},
        SumReadCase{"BadBlock", '1', 0, 1, 2, {{Fault::FlipBit, -1, 1, -1, 20, 1, {}, 5}}, MpmFailed, "10 02 01", 0, 1},
        // The register missed the DLE ACK of a block and sends it again:
        // acknowledged again, stored once (the last one's copy comes while
        // the host stores and pauses).
        SumReadCase{"ZRepeatedFirstBlock", '1', 1, 1, 2, {{Fault::Repeat, -1, 0, -1, 0, 0, {}, 1}}, MpmSuccessfull,
                    "10 02 01 00 00 00 00 00 00 00 01 03 00 00 31", 1, 1},
        SumReadCase{"ZRepeatedLastBlock", '1', 1, 1, 2, {{Fault::Repeat, -1, 2, -1, 0, 0, {}, 1}}, MpmSuccessfull,
                    "10 02 01 00 00 00 00 00 00 00 01 03 00 00 31", 1, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SumExchange, TwoRegistersAllowA140TimeOutsOfTheRequest)
{
    // A thousand lost answers outlast the 141 requests, so the register never replies.
    reg_->AddFault({Fault::LoseAck, -1, -1, -1, 0, 0, {}, 1000});
    rpt().SetIntOpt(7, 6);
    link_->ReadRpt(rpt());
    // The timer is fired by hand, one time-out a turn, instead of being waited for. The limit of
    // 400 turns lies well above the 140 repeats and ends the loop if the link never gives up.
    for (int i = 0; i < 400 && outcomes_.empty(); ++i) {
        link_->TmrBlockTimer();
        waitOutcomes(1, 1);
    }
    ASSERT_TRUE(waitOutcomes(1));
    EXPECT_EQ(outcomes_[0].second, MpmFailed);
    EXPECT_EQ(frames(141).size(), 141u) << "the request and 140 repeats";
}

} // namespace
} // namespace commstest
