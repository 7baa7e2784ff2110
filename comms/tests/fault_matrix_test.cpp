// Every fault of the register against every exchange: one outcome, no hang,
// at most one poll row, no Z reset without a stored poll (where the link
// decides it), and a failed send leaves the program's send mark. The blocks
// hold DLE ETX and DLE pairs among their records, and a receive or read that
// failed is taken whole by its retry on the same link.
#include <algorithm>

#include "comms/tests/exchange_fixture.h"
#include "comms/tests/test_models.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "platform/core/waits.h"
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
    std::string leading;  // the bytes before a block's records
    // How long the host waits for the answer to its request and, within a
    // transfer, for the next block: a receive's, then a read's.
    int receiveRequestMs, receiveBlockMs;
    int readRequestMs, readBlockMs;
};

const Target kTargets[] = {
    {"Sam5100", "tEcrSam510037", "5100", "tEcrPrgSam5100CashierDesc", "tEcrRptSam5100Financial",
     std::string{2, 0, 2}, 12, std::string{0, 1}, 8, 15, {}, 5000, 30000, 10000, 10000},
    {"Crc", "tLinkTestEcr6500", "6500", "tLinkTestCrcPrg", "tLinkTestCrcRpt", std::string(1, '\x07'), 20,
     std::string(1, '\x20'), 8, 3, {}, 5000, 30000, 10000, 10000},
    // The sum group's report request goes out as its consolidation, which
    // waits 30 s for its answer.
    {"Sum", "tLinkTestEcr650", "650", "tLinkTestSumPrg", "tLinkTestSumRpt", std::string(1, '\x07'), 20,
     std::string{0, 0x20}, 8, 3, std::string(2, '\0'), 5000, 15000, 30000, 10000},
    {"Sam5200", "tLinkTestEcr5200", "5200", "tLinkTest5200Prg", "tLinkTest5200Rpt", std::string(1, '\x07'), 20,
     std::string{0, 0x20}, 8, 3, {}, 5000, 30000, 10000, 10000},
};

constexpr int kBlocks = 3;
// How far a held block comes before or after the timer that waits for it
// (held on the register's clock, so scaled as the host's timers are).
constexpr int kTimerEdgeMs = 300;

// A fault of the register, placed by the target and the exchange.
struct FaultRow {
    const char *name;
    Fault (*make)(const Target &, Kind);
    // Whether every exchange gets over it: the register's data stored once, the outcome done.
    bool recovers;
};

int requestTimerMs(const Target &t, Kind k)
{
    return k == Kind::ZRead ? t.readRequestMs : t.receiveRequestMs;
}

int blockTimerMs(const Target &t, Kind k)
{
    return k == Kind::ZRead ? t.readBlockMs : t.receiveBlockMs;
}

// The exchange's own request among the blocks the register hears: a CRC-group
// Z read first consolidates and asks for the status.
int requestIndex(const Target &t, Kind k)
{
    return k == Kind::ZRead && std::string(t.sim) == "6500" ? 2 : 0;
}

Fault onBlock(Fault::Kind kind, int block, int param = 0)
{
    return {kind, -1, block, -1, param, 0, {}, 1};
}

const FaultRow kFaults[] = {
    {"DropByte", [](const Target &, Kind) { return onBlock(Fault::DropByte, 1, 6); }, false},
    {"FlipBit", [](const Target &, Kind) { return Fault{Fault::FlipBit, -1, 1, -1, 12, 3, {}, 1}; }, false},
    {"Duplicate", [](const Target &, Kind) { return onBlock(Fault::Duplicate, 1); }, false},
    {"Stall", [](const Target &, Kind) { return onBlock(Fault::Stall, 1, 40); }, false},
    {"EarlyEot", [](const Target &, Kind) { return onBlock(Fault::EotForBlock, 1); }, false},
    {"Garbage", [](const Target &, Kind) { return Fault{Fault::Garbage, -1, 1, -1, 0, 0, "\x55\xAA\x10", 1}; },
     false},
    // The register goes on as if the host had taken a block it never sent.
    {"SkippedFirstBlock", [](const Target &, Kind) { return onBlock(Fault::SkipBlock, 0); }, false},
    {"SkippedSecondBlock", [](const Target &, Kind) { return onBlock(Fault::SkipBlock, 1); }, false},
    {"SkippedLastBlock", [](const Target &, Kind) { return onBlock(Fault::SkipBlock, kBlocks - 1); }, false},
    {"Nak", [](const Target &, Kind) { return Fault{Fault::Nak, -1, -1, 0, 0, 0, {}, 1}; }, false},
    {"LoseAck", [](const Target &, Kind) { return Fault{Fault::LoseAck, -1, -1, 1, 0, 0, {}, 1}; }, false},
    {"ErrorStatus",
     [](const Target &t, Kind k) { return Fault{Fault::StatusChar, -1, -1, requestIndex(t, k), 0, 0, "E", 1}; },
     false},
    // The register missed the host's DLE ACK and sends the block again.
    {"RepeatedFirstBlock", [](const Target &, Kind) { return onBlock(Fault::Repeat, 0); }, true},
    {"RepeatedMiddleBlock", [](const Target &, Kind) { return onBlock(Fault::Repeat, 1); }, true},
    {"RepeatedLastBlock", [](const Target &, Kind) { return onBlock(Fault::Repeat, kBlocks - 1); }, true},
    {"HeldUnderRequestTimer",
     [](const Target &t, Kind k) { return onBlock(Fault::Stall, 0, plat::scaledMs(requestTimerMs(t, k) - kTimerEdgeMs)); }, true},
    {"HeldOverRequestTimer",
     [](const Target &t, Kind k) { return onBlock(Fault::Stall, 0, plat::scaledMs(requestTimerMs(t, k) + kTimerEdgeMs)); }, true},
    {"HeldUnderBlockTimer",
     [](const Target &t, Kind k) { return onBlock(Fault::Stall, 1, plat::scaledMs(blockTimerMs(t, k) - kTimerEdgeMs)); }, true},
    {"HeldOverBlockTimer",
     [](const Target &t, Kind k) { return onBlock(Fault::Stall, 1, plat::scaledMs(blockTimerMs(t, k) + kTimerEdgeMs)); }, true},
};

// The cases that cannot end as the rows of their fault say, and why: the
// register's data does not come whole, so only one outcome and at most one
// poll are asked of them.
struct KnownCase {
    const char *target;
    Kind kind;
    const char *fault;
};
const KnownCase kKnownCases[] = {
    // The register empties its totals at the request: the request asked
    // again after the timer finds them empty.
    {"Sum", Kind::ZRead, "HeldOverRequestTimer"},
    // The register empties a Z once its end block is out: skipping the last
    // block, it sends that end block at once and the totals go with it (the
    // host, short of the last block, stores nothing).
    {"Sam5200", Kind::ZRead, "SkippedLastBlock"},
    // A SAM5100 block says only how many blocks follow it: a transfer whose
    // first block never came cannot be told from one that began with its
    // second.
    {"Sam5100", Kind::Receive, "SkippedFirstBlock"},
    {"Sam5100", Kind::ZRead, "SkippedFirstBlock"},
};

bool isKnown(const Target &t, Kind k, const char *fault)
{
    return std::any_of(std::begin(kKnownCases), std::end(kKnownCases), [&](const KnownCase &c) {
        return std::string(c.target) == t.name && c.kind == k && std::string(c.fault) == fault;
    });
}

// Whether the register heard the host's DLE ACK of the last block of the
// last transfer it started: its last note of a transfer says it is done.
bool lastTransferDone(const std::string &trace)
{
    const std::size_t start = trace.rfind("# transfer ");
    if (start == std::string::npos)
        return false;
    const std::string note = trace.substr(start, trace.find('\n', start) - start);
    return note.size() > 5 && note.compare(note.size() - 5, 5, " done") == 0;
}

struct Case {
    const Target *target;
    Kind kind;
    const FaultRow *fault;
};

std::vector<Case> faultCases()
{
    std::vector<Case> out;
    for (const Target &t : kTargets)
        for (Kind k : {Kind::Receive, Kind::Send, Kind::ZRead})
            for (const FaultRow &f : kFaults)
                out.push_back({&t, k, &f});
    return out;
}

// Every record ends with DLE ETX and a DLE pair, as data.
const std::string kDles = bytes({0x10, 0x03, 0x10, 0x10});

class FaultMatrix : public ExchangeTest, public ::testing::WithParamInterface<Case> {
protected:
    // The program's blocks, the names of block b all the letter First + b.
    std::vector<std::string> programBlocks(char First)
    {
        const Target &t = *GetParam().target;
        const int recs = program(t.prg).GetMaxRecsInBlk();
        std::vector<std::string> blocks;
        for (int b = 0; b < kBlocks; ++b) {
            std::string block = t.leading;
            for (int r = 0; r < recs; ++r)
                block += bytes({0x20, b * recs + r + 1}) + std::string(std::size_t(t.recordSize - 6), char(First + b)) +
                         kDles;
            blocks.push_back(block);
        }
        return blocks;
    }
    // The program's rows whose names are those of the blocks programBlocks(First) made.
    int rowsNamedFrom(char First)
    {
        const Target &t = *GetParam().target;
        int n = 0;
        for (const std::string &row : rows(program(t.prg)))
            for (int b = 0; b < kBlocks; ++b)
                n += row.find(std::string(std::size_t(t.recordSize - 6), char(First + b))) != std::string::npos;
        return n;
    }
    // What one try of the exchange left: the register's data once or
    // nothing of it, the program's send mark where the send failed.
    void expectOneTryWholeOrNothing(bool done, double lastSnt, int rowsBefore);
};

TEST_P(FaultMatrix, EndsOnceAndKeepsTheData)
{
    const Case &c = GetParam();
    const Target &t = *c.target;
    const bool sum = std::string(t.sim) == "650";
    RegisterLinkTestModels();
    tLinkTestCrcPrg::Name = "Test Items";
    tLinkTestCrcRpt::Code = 0x20;
    start(t.ecr, t.sim);
    tEcrPrg &prg = program(t.prg);
    tEcrRpt &rpt = report(t.rpt);
    reg_->SetProgram(t.prgKey, programBlocks('A'));
    std::vector<std::string> totals;
    for (int b = 0; b < kBlocks; ++b) {
        std::string block = t.leading;
        for (int r = 0; r < t.reportRecs; ++r)
            block += kDles + std::string(std::size_t(t.reportRecord - 4), char(1 + b));
        totals.push_back(block);
    }
    reg_->SetReport(t.reportKey, totals);
    if (c.kind == Kind::Send) {
        // Something to send: what a receive would store.
        link_->GetPrg(prg);
        ASSERT_TRUE(waitOutcomes(1, 8000));
        ASSERT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
        outcomes_.clear();
    }
    reg_->AddFault(c.fault->make(t, c.kind));
    const double lastSnt = prg.LastSnt();
    const int rowsBefore = rowCount(prg);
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
    ASSERT_TRUE(waitOutcomes(1, 60000)) << log_.Text();
    settle();
    EXPECT_EQ(outcomes_.size(), 1u) << log_.Text();
    const bool done = outcomes_[0].second == MpmSuccessfull;
    if (isKnown(t, c.kind, c.fault->name)) {
        EXPECT_LE(allPollsRows(), 1);
        return;
    }
    expectOneTryWholeOrNothing(done, lastSnt, rowsBefore);
    // The fault is used up: the retry the session runs on the same link
    // takes whole what the register holds then, nothing of the failed try.
    // (The sum group's register empties a Z as it sends it: what it holds
    // afterwards is no longer the Z.)
    if (done || c.kind == Kind::Send || (sum && c.kind == Kind::ZRead))
        return;
    const int resets = reg_->Resets(t.reportKey);
    if (c.kind == Kind::Receive) {
        reg_->SetProgram(t.prgKey, programBlocks('K'));
        link_->GetPrg(prg);
    } else {
        link_->ReadRpt(rpt);
    }
    ASSERT_TRUE(waitOutcomes(2, 60000)) << log_.Text();
    settle();
    EXPECT_EQ(outcomes_.size(), 2u) << log_.Text();
    EXPECT_EQ(outcomes_[1].second, MpmSuccessfull) << log_.Text();
    if (c.kind == Kind::Receive) {
        EXPECT_EQ(rowCount(prg), kBlocks * prg.GetMaxRecsInBlk()) << log_.Text();
        EXPECT_EQ(rowsNamedFrom('K'), kBlocks * prg.GetMaxRecsInBlk()) << log_.Text();
    } else {
        EXPECT_EQ(allPollsRows(), 1);
        EXPECT_EQ(rowCount(rpt), kBlocks * t.reportRecs) << log_.Text();
        EXPECT_TRUE(reg_->WaitFor([&](const auto &) { return reg_->Resets(t.reportKey) == resets + 1; }))
            << reg_->TraceText();
    }
}

void FaultMatrix::expectOneTryWholeOrNothing(bool done, double lastSnt, int rowsBefore)
{
    const Case &c = GetParam();
    const Target &t = *c.target;
    const bool sum = std::string(t.sim) == "650";
    tEcrPrg &prg = program(t.prg);
    tEcrRpt &rpt = report(t.rpt);
    if (c.fault->recovers) {
        EXPECT_TRUE(done) << log_.Text();
    }
    if (c.kind == Kind::Send && !done) {
        EXPECT_EQ(prg.LastSnt(), lastSnt);
    }
    if (c.kind == Kind::Receive) {
        // The register's program once, or the table as it was.
        const int rows = rowCount(prg);
        EXPECT_TRUE(rows == rowsBefore || rows == kBlocks * prg.GetMaxRecsInBlk()) << rows << " rows\n"
                                                                                     << log_.Text();
        if (c.fault->recovers) {
            EXPECT_EQ(rows, kBlocks * prg.GetMaxRecsInBlk()) << log_.Text();
        }
    }
    if (c.kind == Kind::ZRead) {
        const int polls = allPollsRows();
        EXPECT_LE(polls, 1);
        // The report's totals once, or nothing.
        EXPECT_EQ(rowCount(rpt), polls * kBlocks * t.reportRecs) << log_.Text();
        EXPECT_EQ(polls, done ? 1 : 0) << log_.Text();
        // The sum group's register empties its totals at the request itself;
        // the others reset only after a whole read (a reset may go unheard),
        // and once when the read got over its fault.
        if (!sum) {
            EXPECT_LE(reg_->Resets(t.reportKey), polls) << reg_->TraceText();
        }
        if (!sum && c.fault->recovers) {
            EXPECT_TRUE(reg_->WaitFor([&](const auto &) { return reg_->Resets(t.reportKey) == 1; }))
                << reg_->TraceText();
        }
        // A read that got over its fault answered every block the register sent.
        if (c.fault->recovers) {
            EXPECT_TRUE(reg_->WaitFor([&](const auto &) { return lastTransferDone(reg_->TraceText()); }))
                << reg_->TraceText();
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    const char *kind = info.param.kind == Kind::Receive ? "Receive" : info.param.kind == Kind::Send ? "Send" : "ZRead";
    return std::string(info.param.target->name) + kind + info.param.fault->name;
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultMatrix, ::testing::ValuesIn(faultCases()), caseName);

} // namespace
} // namespace commstest
