// SAM6500 report polls over the link against the simulated register: logon
// (which loads the memory allocation), then X and Z reads of each report
// kind, with the register's layouts of each, on the latest firmware and an
// older one, each stored as its rows and one AllPolls row; a Z read empties
// the register's totals once the poll is stored.
#include "comms/tests/exchange_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <filesystem>
#include <sys/ioctl.h>
#include <unistd.h>
#include <functional>
#include <sstream>

#include "framework/all_polls.h"
#include "models/sam6500/model.h"
#include "platform/db/field.h"
#include "platform/core/clock.h"
#include "platform/core/waits.h"
#include "platform/db/table.h"
#include "testsupport/simreg/profiles.h"
#include "testsupport/simreg/sam6500_reports.h"

namespace commstest {
namespace {

using simreg::Sam6500ReportKind;

// The register's memory record with the Z3 area on or off.
std::string memoryRecord(bool Z3)
{
    std::string r("\x02\x37\x12\x25\x98", 5);
    r += std::string("\x00\x01\x00\x00\x00\x42\x01\x00\x00\x00\x50\x00\x00\x02\x00\x00\x01\x99\x01\x28", 20);
    r += Z3 ? '\x01' : '\x00';
    r += std::string("\x00\x01", 2);
    return r + std::string(10, '\0');
}

struct PollCase {
    const char *name;
    const char *cls;
    Sam6500ReportKind kind;
    simreg::Sam6500ReportMemory memory;
};

std::vector<PollCase> pollCases()
{
    using K = Sam6500ReportKind;
    return {
        {"Financial", "tEcrRptSamFinancial", K::Financial, {false}},
        {"FinancialZ3", "tEcrRptSamFinancial", K::Financial, {true}},
        {"Daily", "tEcrRptSamDaily", K::Daily, {false}},
        {"DailyZ3", "tEcrRptSamDaily", K::Daily, {true}},
        {"Time", "tEcrRptSamTime", K::Time, {false}},
        {"TimeZ3", "tEcrRptSamTime", K::Time, {true}},
        {"GrandTotal", "tEcrRptSamGrandTotal", K::GrandTotal, {}},
        {"ClerkTime61", "tEcrRptSamClerkTime", K::ClerkTime, {false, 61}},
        {"ClerkTime8", "tEcrRptSamClerkTime", K::ClerkTime, {false, 8}},
        {"Plu37", "tEcrRptSamPLU", K::Plu, {false, 37}},
        {"Plu25", "tEcrRptSamPLU", K::Plu, {false, 25}},
        {"PluByGroup29", "tEcrRptSamPLUByGroup", K::Plu, {false, 29}},
        {"Group14", "tEcrRptSamGrp025", K::Group, {false, 14, true}},
        {"Group24", "tEcrRptSamGrp025", K::Group, {false, 24, true}},
        {"GuestCheck", "tEcrRptSamGstChk223", K::GuestCheck, {false, 182}},
        {"Cashier1112", "tEcrRptSam6500Cshr", K::Cashier, {false, 1112}},
        {"Cashier992", "tEcrRptSam6500Cshr", K::Cashier, {true, 992}},
    };
}

class Sam6500Polls : public ExchangeTest {
protected:
    tEcrSam6500 &model() { return dynamic_cast<tEcrSam6500 &>(*machine_->GetEcr()); }
    void logOn(const char *Rom, const PollCase &c);
    void pollXAndZ(const char *Rom, const PollCase &c);
};

// A register of the ROM, logged on with the Z3 area of the case.
void Sam6500Polls::logOn(const char *Rom, const PollCase &c)
{
    start(Rom, "6500");
    reg_->SetProgram("\x43", {memoryRecord(c.memory.Z3)});
    link_->Logon();
    ASSERT_TRUE(waitOutcomes(1, 8000));
    link_->LogonDone();
}

// Logon with the Z3 area of the case, then an X and a Z read of the report.
void Sam6500Polls::pollXAndZ(const char *Rom, const PollCase &c)
{
    ASSERT_NO_FATAL_FAILURE(logOn(Rom, c));
    ASSERT_EQ(model().Z3Allocated, c.memory.Z3);

    tEcrRpt &rpt = report(c.cls);
    const bool guestCheck = c.kind == Sam6500ReportKind::GuestCheck;
    const std::string key = simreg::reportKey(reg_->GetProfile(), 0, rpt.GetRptCode());
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        simreg::Sam6500Header header;
        header.Type = mode ? 'Z' : 'X';
        const simreg::Sam6500Report memory = simreg::Sam6500ReportMemoryOf(c.kind, c.memory, header, mode + 1);
        reg_->SetReport(key, memory.Blocks, memory.Counts);
        rpt.SetIntOpt(5, mode);
        const std::size_t before = outcomes_.size();
        link_->ReadRpt(rpt);
        ASSERT_TRUE(waitOutcomes(before + 1, 8000));
        EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
        settle();
        EXPECT_EQ(allPollsRows(), mode + 1);
        EXPECT_EQ(rowCount(rpt), memory.Rows * (mode + 1));
        EXPECT_EQ(reg_->Resets(key), mode);
        EXPECT_EQ(reg_->Report(key).empty(), mode == 1) << "a Z read empties the register's report";

        OpenAllPolls();
        db::Table &polls = dmAllPolls()->tblAllPolls;
        polls.Refresh();
        polls.Last();
        EXPECT_EQ(polls.FieldByName("EcrRptClass").AsString(), c.cls);
        EXPECT_EQ(polls.FieldByName("Poll Type").AsString(), mode ? "Z" : "X");
        EXPECT_EQ(polls.FieldByName("Polled Area").AsString(), guestCheck ? "AREA 1" : "AREA 2");
        if (!guestCheck) {
            EXPECT_EQ(polls.FieldByName("Misc Info 1").AsInteger(), 4321);
        }
        db::Table rows;
        rpt.OpenRptTable(rows);
        ASSERT_TRUE(rows.Locate("Poll Id", {polls.FieldByName("Poll Id").AsInteger()}));
        EXPECT_DOUBLE_EQ(rows.FieldByName(memory.Column).AsFloat(), memory.Value);
        rows.Close();
    }
}

class Sam6500Poll : public Sam6500Polls,
                    public ::testing::WithParamInterface<std::tuple<std::size_t, const char *>> {};

TEST_P(Sam6500Poll, XAndZReadsStoreTheRowsAndOneAllPollsRowEach)
{
    pollXAndZ(std::get<1>(GetParam()), pollCases()[std::get<0>(GetParam())]);
}

INSTANTIATE_TEST_SUITE_P(Reports, Sam6500Poll,
                         ::testing::Combine(::testing::Range<std::size_t>(0, pollCases().size()),
                                            ::testing::Values("tEcrSam6500V0237", "tEcrSam6500V0231")),
                         [](const auto &info) {
                             return std::string(pollCases()[std::get<0>(info.param)].name) +
                                    std::string(std::get<1>(info.param)).substr(11);
                         });

// A Z read whose first, middle or last block the register sends twice, as
// when it missed the host's DLE ACK, or whose second block comes just
// before or after the block timer runs out: a copy is acknowledged again and
// skipped (numbered blocks by their number, the others by their bytes), the
// report stored once and the register reset once.
class Sam6500RepeatedBlock : public Sam6500Polls,
                             public ::testing::WithParamInterface<std::tuple<std::size_t, const char *>> {};

TEST_P(Sam6500RepeatedBlock, TheZIsStoredOnceAndResetOnce)
{
    const PollCase c = pollCases()[std::get<0>(GetParam())];
    ASSERT_NO_FATAL_FAILURE(logOn("tEcrSam6500V0237", c));
    tEcrRpt &rpt = report(c.cls);
    const std::string key = simreg::reportKey(reg_->GetProfile(), 0, rpt.GetRptCode());
    simreg::Sam6500Header header;
    header.Type = 'Z';
    const simreg::Sam6500Report memory = simreg::Sam6500ReportMemoryOf(c.kind, c.memory, header, 1);
    reg_->SetReport(key, memory.Blocks, memory.Counts);
    reg_->AddFault(ReportBlockFault(std::get<1>(GetParam()), int(memory.Blocks.size())));
    rpt.SetIntOpt(5, 1);
    link_->ReadRpt(rpt);
    ASSERT_TRUE(waitOutcomes(2, 8000));
    EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
    settle();
    EXPECT_EQ(outcomes_.size(), 2u);
    EXPECT_EQ(allPollsRows(), 1);
    EXPECT_EQ(rowCount(rpt), memory.Rows);
    EXPECT_TRUE(reg_->WaitFor([&](const auto &) { return reg_->Resets(key) == 1; })) << reg_->TraceText();
}

INSTANTIATE_TEST_SUITE_P(Reports, Sam6500RepeatedBlock,
                         ::testing::Combine(::testing::Range<std::size_t>(0, pollCases().size()),
                                            ::testing::ValuesIn(kReportBlockFaults)),
                         [](const auto &info) {
                             return std::string(pollCases()[std::get<0>(info.param)].name) + std::get<1>(info.param);
                         });

// The register skips the first or the second block of its report as if the
// host had taken it. Numbered or not (the PLU and cashier reports go
// unnumbered, the first block announcing how many follow; a first block
// says it is the first by its first record), the poll fails with nothing
// stored, a guest check poll too, and its retry stores the report whole.
class Sam6500SkippedBlock : public Sam6500Polls,
                            public ::testing::WithParamInterface<std::tuple<std::size_t, int>> {};

TEST_P(Sam6500SkippedBlock, NothingIsStoredAndTheRetryStoresTheReport)
{
    const PollCase c = pollCases()[std::get<0>(GetParam())];
    ASSERT_NO_FATAL_FAILURE(logOn("tEcrSam6500V0237", c));
    tEcrRpt &rpt = report(c.cls);
    const simreg::Sam6500Report memory = simreg::Sam6500ReportMemoryOf(c.kind, c.memory, {}, 1);
    reg_->SetReport(simreg::reportKey(reg_->GetProfile(), 0, rpt.GetRptCode()), memory.Blocks, memory.Counts);
    reg_->AddFault({.kind = simreg::Fault::SkipBlock, .block = std::get<1>(GetParam())});
    link_->ReadRpt(rpt);
    ASSERT_TRUE(waitOutcomes(2, 8000));
    EXPECT_EQ(outcomes_.back().second, MpmFailed) << log_.Text();
    EXPECT_EQ(allPollsRows(), 0);
    EXPECT_EQ(rowCount(rpt), 0);
    link_->ReadRpt(rpt);
    ASSERT_TRUE(waitOutcomes(3, 8000));
    EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
    settle();
    EXPECT_EQ(outcomes_.size(), 3u);
    EXPECT_EQ(allPollsRows(), 1);
    EXPECT_EQ(rowCount(rpt), memory.Rows);
}

INSTANTIATE_TEST_SUITE_P(Reports, Sam6500SkippedBlock,
                         ::testing::Combine(::testing::Range<std::size_t>(0, pollCases().size()), ::testing::Values(0, 1)),
                         [](const auto &info) {
                             return std::string(pollCases()[std::get<0>(info.param)].name) +
                                    (std::get<1>(info.param) == 0 ? "FirstBlock" : "SecondBlock");
                         });

// The register's last block is on the line when the host's block timer runs
// out, so that the time-out and the block are handled together. Either way
// round the time-out is stale: the block is stored once (these blocks carry
// no numbering to catch a repeat) and no DLE ACK is repeated.
class Sam6500LateBlockBase : public Sam6500Polls {
protected:
    // A SAM6500 logged on, its register holding a PLU-by-group report of
    // three blocks (no numbering on them to catch a repeat).
    void startThreeBlockReport()
    {
        const PollCase c = pollCases()[11];
        ASSERT_STREQ(c.name, "PluByGroup29");
        ASSERT_NO_FATAL_FAILURE(logOn("tEcrSam6500V0231", c));
        rpt_ = &report(c.cls);
        memory_ = simreg::Sam6500ReportMemoryOf(c.kind, c.memory, {}, 1);
        ASSERT_EQ(memory_.Blocks.size(), 3u);
        reg_->SetReport(simreg::reportKey(reg_->GetProfile(), 0, rpt_->GetRptCode()), memory_.Blocks,
                        memory_.Counts);
        acksBefore_ = acks();
    }
    // The DLE ACKs among the events, and those the register has heard.
    static long acksIn(const std::vector<simreg::Event> &Events)
    {
        return std::count_if(Events.begin(), Events.end(),
                             [](const simreg::Event &e) { return e.kind == simreg::Event::Ack; });
    }
    long acks() const { return acksIn(reg_->Events()); }
    // The host has stored the second block and the register heard its DLE ACK.
    bool secondBlockAcknowledged();

    tEcrRpt *rpt_ = nullptr;
    simreg::Sam6500Report memory_;
    long acksBefore_ = 0;

    // The bytes the register has sent so far.
    std::size_t registerBytesSent() const
    {
        std::istringstream in(reg_->TraceText());
        std::size_t total = 0;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string stamp, direction, rest;
            if (words >> stamp >> direction && direction == "R>H" && std::getline(words, rest))
                total += unhex(rest).size();
        }
        return total;
    }
    // The host's own descriptor of the line. The port holds it exclusively,
    // so only root could open the line a second time.
    int hostLineDescriptor() const
    {
        std::error_code error;
        const auto line = std::filesystem::canonical(reg_->SlavePath(), error);
        for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
            std::error_code unreadable;
            if (std::filesystem::read_symlink(entry.path(), unreadable) == line)
                return std::stoi(entry.path().filename().string());
        }
        return -1;
    }
    // Waits until the bytes the register sent and the host has not read
    // wait in the line's input, without delivering any event.
    bool unreadBytesArrived()
    {
        const int fd = hostLineDescriptor();
        if (fd < 0)
            return false;
        const std::size_t unread = registerBytesSent() - port_.BytesReceived();
        QElapsedTimer since;
        since.start();
        int waiting = 0;
        while (::ioctl(fd, FIONREAD, &waiting) == 0 && std::size_t(waiting) < unread && since.elapsed() < 8000)
            QThread::usleep(200);
        return unread > 0 && std::size_t(waiting) >= unread;
    }
};

class Sam6500LateBlock : public Sam6500LateBlockBase, public ::testing::WithParamInterface<bool> {};

// One pass of the event loop at a time until Done holds.
bool pumpOnce(const std::function<bool()> &Done)
{
    QElapsedTimer since;
    since.start();
    while (!Done() && since.elapsed() < 8000)
        QCoreApplication::processEvents();
    return Done();
}

bool Sam6500LateBlockBase::secondBlockAcknowledged()
{
    return pumpOnce([&] { return link_->FFileOpen && link_->FBlockCount == 2; }) &&
           reg_->WaitFor([&](const std::vector<simreg::Event> &e) { return acksIn(e) >= acksBefore_ + 2; });
}

TEST_P(Sam6500LateBlock, TheBlockIsStoredOnceAndTheTimeOutDropped)
{
    const bool blockTakenFirst = GetParam();
    startThreeBlockReport();
    if (HasFatalFailure())
        return;
    link_->ReadRpt(*rpt_);

    // The host stores the second block and sends its DLE ACK; the register
    // hears it and sends the last block whole.
    ASSERT_TRUE(secondBlockAcknowledged()) << log_.Text();
    if (blockTakenFirst) {
        // The host reads the block: its delivery waits in the event queue.
        const std::size_t sent = registerBytesSent();
        ASSERT_TRUE(pumpOnce([&] { return port_.BytesReceived() >= sent; }));
        ASSERT_EQ(link_->FBlockCount, 2);
    }
    // Nothing runs on the host until its block timer has run out; the block
    // still on its way is handled before the time-out, which it makes stale.
    ASSERT_TRUE(link_->TmrBlock.isActive());
    clock_.advanceMs(link_->TmrBlock.remainingTime());
    ASSERT_TRUE(waitOutcomes(2, 8000));
    EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
    settle();
    EXPECT_EQ(outcomes_.size(), 2u);
    EXPECT_EQ(allPollsRows(), 1);
    EXPECT_EQ(rowCount(*rpt_), memory_.Rows);
    EXPECT_EQ(acks(), acksBefore_ + 3) << "one DLE ACK for each block";
}

INSTANTIATE_TEST_SUITE_P(Reports, Sam6500LateBlock, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "BlockTakenFirst" : "TimerFirst"; });

// When the register's last block comes, against the block timer that ran
// out waiting for it: sent in the pause the time-out takes before its step
// and delivered there, sent there and read only (its delivery waiting for
// the step's own message processing), or sent after the time-out's step
// repeated the DLE ACK. The report is stored once whatever the order.
struct LateBlockCase {
    const char *name;
    enum { DeliveredInThePause, ReadInThePause, AfterTheTimeOut } when;
    // DLE ACKs the host sends in all: one for each block, and the repeat of
    // a time-out that found no block.
    long acks;
};

void PrintTo(const LateBlockCase &Case, std::ostream *Out)
{
    *Out << Case.name;
}

// The pause before a step draws its length from the random source: the
// first draw once the clock has reached Due runs Act.
class ActOnPause : public plat::Random {
public:
    ActOnPause(plat::Clock &Clock, std::function<void()> Act) : clock_(Clock), act_(std::move(Act)) {}
    void Arm(std::int64_t Due) { due_ = Due; }
    int next(int) override
    {
        if (act_ && clock_.monotonicMs() >= due_) {
            const auto act = std::move(act_);
            act_ = nullptr;
            act();
        }
        return 0;
    }

private:
    plat::Clock &clock_;
    std::function<void()> act_;
    std::int64_t due_ = plat::kNever;
};

class Sam6500LateBlockOrder : public Sam6500LateBlockBase, public ::testing::WithParamInterface<LateBlockCase> {};

TEST_P(Sam6500LateBlockOrder, TheReportIsStoredOnce)
{
    const LateBlockCase lc = GetParam();
    startThreeBlockReport();
    if (HasFatalFailure())
        return;
    reg_->AddFault({.kind = simreg::Fault::Hold, .block = 2});
    bool arrived = false;
    ActOnPause pause(clock_, [&] {
        reg_->ReleaseHeld();
        arrived = unreadBytesArrived();
        if (lc.when == LateBlockCase::DeliveredInThePause) {
            const std::size_t sent = registerBytesSent();
            while (port_.BytesReceived() < sent)
                QCoreApplication::processEvents();
        }
    });
    plat::Random *const previous = plat::setRandom(&pause);
    link_->ReadRpt(*rpt_);

    // The host stores the second block and sends its DLE ACK; the register
    // holds the last block.
    EXPECT_TRUE(secondBlockAcknowledged()) << log_.Text();
    EXPECT_TRUE(link_->TmrBlock.isActive());
    if (lc.when == LateBlockCase::AfterTheTimeOut) {
        // The time-out finds nothing: DLE ACK again; the block comes after it.
        EXPECT_TRUE(plat::ProcessUntil([&] { return link_->FBlkRetries == 1; }, 60000)) << log_.Text();
        reg_->ReleaseHeld();
    } else {
        pause.Arm(clock_.monotonicMs() + link_->TmrBlock.remainingTime());
    }
    const bool ended = waitOutcomes(2, 8000);
    plat::setRandom(previous);
    ASSERT_TRUE(ended) << log_.Text();
    if (lc.when != LateBlockCase::AfterTheTimeOut) {
        EXPECT_TRUE(arrived) << "the block was on the line when the pause began";
    }
    EXPECT_EQ(outcomes_.back().second, MpmSuccessfull) << log_.Text();
    settle();
    EXPECT_EQ(outcomes_.size(), 2u);
    EXPECT_EQ(allPollsRows(), 1);
    EXPECT_EQ(rowCount(*rpt_), memory_.Rows);
    EXPECT_EQ(link_->FBlockCount, 3);
    EXPECT_EQ(acks(), acksBefore_ + lc.acks);
}

INSTANTIATE_TEST_SUITE_P(Reports, Sam6500LateBlockOrder,
                         ::testing::Values(LateBlockCase{"DeliveredInThePause", LateBlockCase::DeliveredInThePause, 3},
                                           LateBlockCase{"ReadInThePause", LateBlockCase::ReadInThePause, 3},
                                           LateBlockCase{"AfterTheTimeOut", LateBlockCase::AfterTheTimeOut, 4}),
                         [](const auto &info) { return std::string(info.param.name); });

// Earlier firmware: the group report without its trailer, and the guest
// check records of each firmware.
class Sam6500OlderPoll : public Sam6500Polls, public ::testing::WithParamInterface<std::pair<const char *, PollCase>> {};

TEST_P(Sam6500OlderPoll, XAndZReadsStoreTheRowsAndOneAllPollsRowEach)
{
    pollXAndZ(GetParam().first, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Firmware, Sam6500OlderPoll,
    ::testing::Values(
        std::pair{"tEcrSam6500V0134", PollCase{"Group12", "tEcrRptSamGroup", Sam6500ReportKind::Group, {false, 12}}},
        std::pair{"tEcrSam6500V0134",
                  PollCase{"GuestCheck174", "tEcrRptSamGstChk", Sam6500ReportKind::GuestCheck, {false, 174}}},
        std::pair{"tEcrSam6500V0175",
                  PollCase{"GuestCheck171", "tEcrRptSamGstChk025", Sam6500ReportKind::GuestCheck, {false, 171}}},
        std::pair{"tEcrSam6500V0176",
                  PollCase{"GuestCheck175", "tEcrRptSamGstChk028", Sam6500ReportKind::GuestCheck, {false, 175}}},
        std::pair{"tEcrSam6500V0205",
                  PollCase{"GuestCheck176", "tEcrRptSamGstChk205", Sam6500ReportKind::GuestCheck, {false, 176}}}),
    [](const auto &info) { return std::string(info.param.second.name) + std::string(info.param.first).substr(11); });

// The guest check is read without consolidation under code "2" on firmware
// V2.37 and "1" before it.
class Sam6500GuestCheckCode : public ExchangeTest,
                              public ::testing::WithParamInterface<std::pair<const char *, char>> {};

TEST_P(Sam6500GuestCheckCode, TheGuestCheckIsAskedForUnderTheFirmwaresOwnCode)
{
    const auto [rom, code] = GetParam();
    start(rom, "6500");
    tEcrRpt &rpt = report("tEcrRptSamGstChk223");
    ASSERT_EQ(rpt.GetRptCode(), code);
    const simreg::Sam6500Report memory =
        simreg::Sam6500ReportMemoryOf(Sam6500ReportKind::GuestCheck, {false, 182}, {}, 1);
    reg_->SetReport(std::string(1, code), memory.Blocks, memory.Counts);
    link_->ReadRpt(rpt);
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    // The request (D0h and the code) comes first: no consolidation before it.
    ASSERT_FALSE(reg_->BlocksHeard().empty());
    EXPECT_EQ(reg_->BlocksHeard()[0].substr(0, 2), std::string("\xD0", 1) + code);
    settle();
    EXPECT_EQ(rowCount(rpt), memory.Rows);
}

INSTANTIATE_TEST_SUITE_P(Firmware, Sam6500GuestCheckCode,
                         ::testing::Values(std::pair{"tEcrSam6500V0237", '2'}, std::pair{"tEcrSam6500V0231", '1'}),
                         [](const auto &info) { return std::string(info.param.first).substr(11); });

// A register with the Z3 area whose memory was not loaded: the poll fails and stores nothing.
TEST_F(ExchangeTest, AFinancialPollOfTheOtherWidthFailsAndStoresNothing)
{
    start("tEcrSam6500V0237", "6500");
    tEcrRpt &rpt = report("tEcrRptSamFinancial");
    const simreg::Sam6500Report memory =
        simreg::Sam6500ReportMemoryOf(Sam6500ReportKind::Financial, {true}, {}, 1);
    reg_->SetReport(simreg::reportKey(reg_->GetProfile(), 0, rpt.GetRptCode()), memory.Blocks);
    link_->ReadRpt(rpt);
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmFailed);
    settle();
    EXPECT_EQ(allPollsRows(), 0);
    EXPECT_EQ(rowCount(rpt), 0);
}

} // namespace
} // namespace commstest
