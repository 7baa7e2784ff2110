// The SAM5200 exchanges against the simulated register, on a stand-in model
// with small test program and report classes.
#include <algorithm>

#include "comms/tests/exchange_fixture.h"
#include "comms/tests/test_models.h"
#include "framework/block_file.h"
#include "platform/core/waits.h"
#include "platform/db/table.h"

namespace commstest {
namespace {

using simreg::Fault;

class Sam5200Exchange : public ExchangeTest {
protected:
    void SetUp() override
    {
        RegisterLinkTestModels();
        tLinkTestCrcPrg::Name = "Test Items";
        tLinkTestCrcRpt::Code = 0x20;
        start("tLinkTestEcr5200", "5200");
    }

    tEcrPrg &prg() { return program("tLinkTest5200Prg"); }
    tEcrRpt &rpt() { return report("tLinkTest5200Rpt"); }

    // Puts a report of three blocks of 24 bytes (01s, 02s, 03s) into the
    // register's memory; returns its key.
    std::string holdReport()
    {
        std::vector<std::string> blocks;
        for (int b = 0; b < 3; ++b)
            blocks.push_back(std::string(24, char(b + 1)));
        const std::string key = simreg::reportKey(reg_->GetProfile(), 0, 0x20);
        reg_->SetReport(key, blocks);
        return key;
    }
    // Reads the report as a Z; false when no outcome came.
    bool zRead()
    {
        rpt().SetIntOpt(5, 1);
        link_->ReadRpt(rpt());
        return waitOutcomes(1, 8000);
    }
};

TEST_F(Sam5200Exchange, ReceiveAsksTwiceAndStoresTheBlocks)
{
    reg_->SetProgram(kLinkTestPrgKey, LinkTestItemBlocks(12));
    link_->GetPrg(prg());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    EXPECT_EQ(rowCount(prg()), 12);
    const auto all = frames(2);
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].substr(0, 3 * 18 - 1), "10 02 01 00 00 00 00 00 00 00 09 09 09 09 09 01 00 00");
    EXPECT_EQ(all[1].substr(0, 3 * 15 - 1), "10 02 01 00 00 00 00 00 00 00 03 00 00 00 07");
    settle();
    EXPECT_EQ(outcomes_.size(), 1u);
}

// A transfer that ends before its block counted 1: the register's end block
// in place of the second block, or a second block that lost a 00 byte of its
// header (its check still holds, and its shifted counters read as an end
// block). Nothing is answered after the first block, and nothing is stored.
struct Sam5200ShortReceiveCase {
    const char *name;
    Fault fault;
};

class Sam5200ShortReceive : public Sam5200Exchange, public ::testing::WithParamInterface<Sam5200ShortReceiveCase> {};

TEST_P(Sam5200ShortReceive, FailsAndLeavesTheTableAsItWas)
{
    fill(prg().OpenPrgTable(), {{{"Number", 90}, {"Name", "KEPT"}, {"Price", 1.0}}});
    prg().OpenPrgTable().Close();
    const std::vector<std::string> before = rows(prg());
    reg_->SetProgram(kLinkTestPrgKey, LinkTestItemBlocks(12));
    reg_->AddFault(GetParam().fault);
    link_->GetPrg(prg());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmFailed) << log_.Text();
    EXPECT_NE(log_.Text().find("Transfer ended after 1 of 3 blocks"), std::string::npos) << log_.Text();
    settle();
    EXPECT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(rows(prg()), before);
    // The host's last words: the DLE ACK of the first block.
    const std::vector<std::string> turns = lineTurns(reg_->TraceText());
    ASSERT_GE(turns.size(), 2u);
    EXPECT_EQ(turns[turns.size() - 2], "H>R 10 06") << reg_->TraceText();
    EXPECT_EQ(turns.back().substr(0, 9), "R>H 10 02") << reg_->TraceText();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, Sam5200ShortReceive,
    ::testing::Values(Sam5200ShortReceiveCase{"EndBlockForTheSecondBlock", {Fault::EndBlockForBlock, -1, 1, -1, 0, 0, {}, 1}},
                      Sam5200ShortReceiveCase{"HeaderByteDroppedFromTheSecondBlock", {Fault::DropByte, -1, 1, -1, 6, 0, {}, 1}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Sam5200Exchange, ReceiveOfAnEmptyProgramFails)
{
    link_->GetPrg(prg());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmFailed);
}

TEST_F(Sam5200Exchange, SendCountsBlocksDownAndSequenceUp)
{
    fill(prg().OpenPrgTable(), {{{"Number", 1}, {"Name", "A"}, {"Price", 1.0}},
                                {{"Number", 2}, {"Name", "B"}, {"Price", 2.0}},
                                {{"Number", 3}, {"Name", "C"}, {"Price", 3.0}},
                                {{"Number", 4}, {"Name", "D"}, {"Price", 4.0}},
                                {{"Number", 5}, {"Name", "E"}, {"Price", 5.0}},
                                {{"Number", 6}, {"Name", "F"}, {"Price", 6.0}}});
    prg().OpenPrgTable().Close();
    link_->SndPrg(prg());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    prg().PrgFlFromTbl(scratch(), true);
    std::vector<std::string> records;
    for (const std::string &block : ReadBlockFile(scratch()).Blocks)
        records.push_back(block.substr(2));
    EXPECT_EQ(reg_->Program(kLinkTestPrgKey), records);
    const auto all = frames(3);
    ASSERT_GE(all.size(), 3u);
    // Counters: two blocks left and sequence 0, then one left and sequence 1; five and one records.
    EXPECT_EQ(all[1].substr(3 * 10, 3 * 11 - 1), "02 00 00 00 07 02 00 00 00 05 00");
    EXPECT_EQ(all[2].substr(3 * 10, 3 * 11 - 1), "02 00 00 00 07 01 00 01 00 01 00");
    EXPECT_TRUE(reg_->WaitFor([&](const auto &) {
        const std::string heard = hex(reg_->Heard());
        return heard.size() >= 2 && heard.substr(heard.size() - 2) == "FF";
    })) << "the empty end block";
    EXPECT_NE(prg().LastSnt(), 0);
}

TEST_F(Sam5200Exchange, ReportReadsAfterItsSecondRequest)
{
    const std::string key = holdReport();
    ASSERT_TRUE(zRead());
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    EXPECT_EQ(allPollsRows(), 1);
    EXPECT_EQ(rowCount(rpt()), 9);
    const auto all = frames(2);
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[1].substr(0, 3 * 15 - 1), "10 02 01 00 00 00 00 00 00 00 01 02 00 00 20");
    EXPECT_EQ(reg_->Resets(key), 1);
}

// The register missed the DLE ACK of the report's last block and sends it
// again: the copy is answered as the block was, the register then closes
// its transfer with its end block and empties its totals, and the report
// is stored once.
TEST_F(Sam5200Exchange, ALastBlockSentAgainIsAnsweredBeforeTheEndBlock)
{
    const std::string key = holdReport();
    reg_->AddFault({Fault::Repeat, -1, 2, -1, 0, 0, {}, 1});
    ASSERT_TRUE(zRead());
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    EXPECT_EQ(allPollsRows(), 1);
    EXPECT_EQ(rowCount(rpt()), 9);
    ASSERT_TRUE(reg_->WaitFor([&](const auto &) { return reg_->Resets(key) == 1; })) << reg_->TraceText();
    // Header: machine 01, seven 00, the request's 01 02 00 00 20, then the
    // blocks left, the sequence and the record flag.
    const std::string head = "R>H 10 02 01 00 00 00 00 00 00 00 01 02 00 00 20 01 00 ";
    std::string last = head + "02 00 01 00";
    for (int i = 0; i < 24; ++i)
        last += " 03";
    last += " 10 03 6A";
    const std::vector<std::string> turns = lineTurns(reg_->TraceText());
    ASSERT_GE(turns.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(turns.end() - 5, turns.end()),
              (std::vector<std::string>{last, "H>R 10 06", last, "H>R 10 06", head + "03 00 00 00 10 03 B2"}))
        << reg_->TraceText();
}

// A register that sends no end block after the last block of a report or
// a program: each is stored once the block timer waiting for the end block
// runs out (a read's 10 s, a receive's 5 s), never before.
TEST_F(Sam5200Exchange, AReportOrProgramWithoutItsEndBlockIsStoredWhenTheBlockTimerRunsOut)
{
    const std::string request = bytes({1, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0x20});
    reg_->OnRequestRecords(request, {std::string(24, '\x01'), std::string(24, '\x02'), std::string(24, '\x03')});
    std::int64_t start = clock_.monotonicMs();
    ASSERT_TRUE(zRead());
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    EXPECT_GE(clock_.monotonicMs() - start, plat::scaledMs(10000));
    EXPECT_EQ(allPollsRows(), 1);
    EXPECT_EQ(rowCount(rpt()), 9);

    reg_->OnRequestRecords(bytes({1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 7}), LinkTestItemBlocks(12));
    start = clock_.monotonicMs();
    link_->GetPrg(prg());
    ASSERT_TRUE(waitOutcomes(2, 8000));
    EXPECT_EQ(outcomes_[1].second, MpmSuccessfull) << log_.Text();
    EXPECT_GE(clock_.monotonicMs() - start, plat::scaledMs(5000));
    EXPECT_EQ(rowCount(prg()), 12);
}

// Report reads against a register that refuses or cuts short: one table of cases.
struct Sam5200ReadCase {
    const char *name;
    std::vector<Fault> faults;
    tMpMessage outcome;
    const char *progress;
    int pollRows;
    int secondRequests;  // report requests (command 01) heard
};

// The register answers every block it hears from the nth on with DLE NAK.
std::vector<Fault> naksFrom(int nth, int count)
{
    std::vector<Fault> out;
    for (int k = nth; k < nth + count; ++k)
        out.push_back({Fault::Nak, -1, -1, k, 0, 0, {}, 1});
    return out;
}

class Sam5200Read : public Sam5200Exchange, public ::testing::WithParamInterface<Sam5200ReadCase> {};

TEST_P(Sam5200Read, EndsWithinItsRetriesAndResetsOnlyAStoredZ)
{
    const Sam5200ReadCase &c = GetParam();
    const std::string key = holdReport();
    for (const Fault &f : c.faults)
        reg_->AddFault(f);
    ASSERT_TRUE(zRead()) << log_.Text();
    EXPECT_EQ(outcomes_[0].second, c.outcome) << log_.Text();
    EXPECT_NE(log_.Text().find(c.progress), std::string::npos) << log_.Text();
    settle();
    EXPECT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(allPollsRows(), c.pollRows);
    EXPECT_EQ(rowCount(rpt()), c.pollRows * 9);
    EXPECT_TRUE(reg_->WaitFor([&](const auto &) { return reg_->Resets(key) == c.pollRows; }))
        << "the totals go only with a stored poll, once";
    const auto all = frames(1);
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string &f) { return f.rfind("10 02 01 00 00 00 00 00 00 00 01", 0) == 0; }),
              c.secondRequests);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, Sam5200Read,
    ::testing::Values(
        Sam5200ReadCase{"Z", {}, MpmSuccessfull, "Completed.", 1, 1},
        Sam5200ReadCase{"FirstRequestRefusedOnce", naksFrom(0, 1), MpmSuccessfull, "N", 1, 1},
        // The report request refused: it goes again, within its repeats.
        Sam5200ReadCase{"SecondRequestRefusedOnce", naksFrom(1, 1), MpmSuccessfull, "N", 1, 2},
        Sam5200ReadCase{"SecondRequestAlwaysRefused", naksFrom(1, 60), MpmFailed, "NNNNNNNNNNF", 0, 51},
        // The register's end block before the block counted 1.
        Sam5200ReadCase{"EndBlockForTheSecondBlock", {{Fault::EndBlockForBlock, -1, 1, -1, 0, 0, {}, 1}}, MpmFailed,
                 "Report ended before its last block", 0, 1},
        Sam5200ReadCase{"EndBlockForTheLastBlock", {{Fault::EndBlockForBlock, -1, 2, -1, 0, 0, {}, 1}}, MpmFailed,
                 "Report ended before its last block", 0, 1},
        // A block sent again (the register missed its DLE ACK): acknowledged
        // again and stored once.
        Sam5200ReadCase{"RepeatedFirstBlock", {{Fault::Repeat, -1, 0, -1, 0, 0, {}, 1}}, MpmSuccessfull, "Completed.",
                        1, 1},
        Sam5200ReadCase{"RepeatedMiddleBlock", {{Fault::Repeat, -1, 1, -1, 0, 0, {}, 1}}, MpmSuccessfull, "Completed.",
                        1, 1},
        Sam5200ReadCase{"RepeatedLastBlock", {{Fault::Repeat, -1, 2, -1, 0, 0, {}, 1}}, MpmSuccessfull, "Completed.",
                        1, 1}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace commstest
