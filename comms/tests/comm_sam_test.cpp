/*
 * Checks the link module against a simulated register: the frames it sends for different model
 * groups, how it takes replies, and how an exchange ends. A test calls start() with a model class
 * and a simulator profile, sets the link's fields and packets by hand, then reads the register's
 * events and the link's state, log and outcomes. StartExchange runs its step once straight away
 * and again for a later message, so a step count of 2 means one message came. SendFrames adds a
 * work file from which the data frames are built.
 */
#include <QFileInfo>
#include <QProcess>

#include "comms/check_values.h"
#include "comms/model_group.h"
#include "foundation/obj_registry.h"
#include "platform/core/exception.h"
#include "comms/tests/link_fixture.h"
#include "framework/block_file.h"
#include "framework/data_paths.h"
#include "models/sam5200/programs/programs.h"
#include "platform/core/paths.h"
#include "platform/core/tasks.h"
#include "platform/core/waits.h"
#include "testsupport/pump.h"
#include "testsupport/simreg/vectors.h"

namespace commstest {
namespace {

namespace v = simreg::vectors;
using testsupport::PumpUntil;

// The object comes fresh from the registered class factory, so its class alone decides the group.
// tMachine is registered too but falls to None, as a null pointer does.
TEST_F(LinkTest, ModelGroupsInTheirOrder)
{
    struct Case {
        const char *ecrClass;
        TModelGroup group;
    } cases[] = {
        {"tEcrSam6500V0237", TModelGroup::Crc}, {"tEcrSam1000V388", TModelGroup::Crc},
        {"tEcrSam1000", TModelGroup::Crc},      {"tEcrSam510037", TModelGroup::Sam5100},
        {"tEcrSam521520", TModelGroup::Sam5200}, {"tEcrSam650", TModelGroup::Sum},
        {"tEcrSam600", TModelGroup::Sum},        {"tMachine", TModelGroup::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ecrClass);
        std::unique_ptr<TObject> ecr(FindStreamableClass(c.ecrClass)->Factory());
        EXPECT_EQ(ModelGroupOf(ecr.get()), c.group);
    }
    EXPECT_EQ(ModelGroupOf(nullptr), TModelGroup::None);
}

// Starting a SAM5100 link leaves the line at 9600 baud, 8 data bits, no parity. The block packet
// has its time-out but stays disabled until SendBlock expects a reply.
TEST_F(LinkTest, CreateLinkSetsThePort)
{
    start("tEcrSam510037", "5100");
    EXPECT_EQ(port_.Baud(), 9600);
    EXPECT_EQ(port_.DataBits(), 8);
    EXPECT_EQ(port_.GetParity(), serial::Parity::None);
    EXPECT_TRUE(port_.RtsFlow());
    EXPECT_FALSE(link_->adpSamBlk.DleDoubled()) << "SAM5100 doubles nothing";
    EXPECT_FALSE(link_->adpSamBlk.Enabled());
    EXPECT_EQ(link_->adpSamBlk.TimeOut(), 3000);
}

// Request blocks as the register hears them.
TEST_F(LinkTest, RequestFramesOfEveryGroup)
{
    // A row holds SendBlock's arguments, the FReq bytes set beforehand and the frame expected. The
    // 650 body is eight header bytes, command 02, data 00 00 00 05 and six more bytes. In the 5200
    // row the five 09 bytes of FReq stand in place of command and data, so the 02 passed in does
    // not appear.
    struct Case {
        const char *ecrClass, *sim;
        std::uint8_t cmd;
        const char *data, *extra, *req;
        std::uint8_t b1, b2;
        std::string expected;
    } cases[] = {
        {"tEcrSam6500V0237", "6500", 0xF0, "10", "12 34", "", 0x01, 0x16, v::kCrcRequestWithDle},
        {"tEcrSam1000V388", "1000", 0xF0, "05", "12 34 56", "", 0x01, 0x24, v::kCrc1000Request},
        {"tEcrSam510037", "5100", 0x02, "", "", "01 00 00", 0, 0, v::kSam5100Request},
        {"tEcrSam650", "650", 0x02, "00 00 00 05", "01 00 00 00 00 00 00 00", "", 1, 0x16,
         hex(simreg::frame(simreg::Framing::Sum,
                           unhex("01 00 00 00 00 00 00 00 02 00 00 00 05 01 00 00 00 01 00")))},
        {"tEcrSam521520", "5200", 0x02, "", "", "09 09 09 09 09", 1, 0, hex(simreg::frame(simreg::Framing::Sum,
                           unhex("01 00 00 00 00 00 00 00 09 09 09 09 09 01 00 00 00 00 00")))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ecrClass);
        start(c.ecrClass, c.sim);
        framesSeen_ = 0;
        link_->FReq = unhex(c.req);
        link_->SendBlock(c.cmd, unhex(c.data), unhex(c.extra), c.b1, c.b2, false);
        EXPECT_EQ(link_->FState, PollSntCmnd);
        EXPECT_EQ(nextFrame(), c.expected);
        ASSERT_FALSE(reg_->Events().empty());
        EXPECT_EQ(reg_->Events().back().kind, simreg::Event::Block) << "the register accepts its check";
        EXPECT_TRUE(link_->adpSamBlk.Enabled());
        EXPECT_TRUE(link_->adpNak.Enabled());
        EXPECT_TRUE(link_->TmrBlock.isActive());
        link_.reset();
        port_.Close();
    }
}

// With a logo program the request is built from FLogoIdx and not from FReq, whose 09 bytes are in
// neither frame. Two sends carry 01 and 02 and leave the index at 3; the second body ends in eight
// zeros, the first in two.
TEST_F(LinkTest, Sam5200LogoRequestsStepThroughTheirHeaders)
{
    start("tEcrSam521520", "5200");
    link_->FPrg = &program("tEcrPrgSam5200PreambleLogo");
    link_->FReq = unhex("09 09 09 09 09");
    link_->FLogoIdx = 1;
    link_->SendBlock(0x02, "", "", 1, 0, false);
    EXPECT_EQ(nextFrame(), hex(simreg::frame(simreg::Framing::Sum, unhex("01 00 00 00 00 00 00 00 04 00 00 00 01 00 00"))));
    link_->SendBlock(0x02, "", "", 1, 0, false);
    EXPECT_EQ(nextFrame(), hex(simreg::frame(simreg::Framing::Sum,
                                             unhex("01 00 00 00 00 00 00 00 04 00 00 00 02") + std::string(8, '\0'))));
    EXPECT_EQ(link_->FLogoIdx, 3);
}

// relink() comes after SetEcr(nullptr) so that the link is made for a machine without a model.
// SendBlock then fails the exchange instead of raising, and the further 50 ms shows that no second
// outcome follows.
TEST_F(LinkTest, AModelOfNoGroupFailsTheExchangeOnce)
{
    start("tEcrSam6500V0237", "6500");
    machine_->SetEcr(nullptr);
    relink();
    link_->FState = PollInit;
    link_->StartExchange([this] { link_->SendBlock(0xF0, "", "", 1, 0x16, false); });
    ASSERT_TRUE(waitOutcomes(1));
    EXPECT_EQ(outcomes_[0], std::make_pair(12, MpmFailed));
    EXPECT_EQ(link_->FState, PollFailed);
    EXPECT_NE(log_.Text().find("Bad Machine Type"), std::string::npos);
    EXPECT_EQ(log_.Lines().back().back(), 'F');
    testsupport::PumpFor(50);
    EXPECT_EQ(outcomes_.size(), 1u);
}

// Data frames of a send: the work file's blocks framed for each group.
class SendFrames : public LinkTest {
protected:
    // Needs start() first, since the file name comes from the link. Opening for send returns the
    // total from which the CRC frames count down.
    void workFile(const std::vector<std::string> &blocks)
    {
        TBlockFileData data;
        data.Count = std::int32_t(blocks.size());
        data.Blocks = blocks;
        WriteBlockFile(link_->WorkFileName(), data);
        link_->FSendTotal = link_->WorkFileOpenForSend();
    }
    // NextSendBlock builds FFrame from the next block of the work file and PutLine sends it. The
    // result is the hex seen on the wire, doubled DLEs included; BlocksHeard gives the body with
    // the doubling undone.
    std::string sendNext()
    {
        EXPECT_TRUE(link_->NextSendBlock());
        link_->PutLine(link_->FFrame);
        return nextFrame();
    }
};

// The first byte of a block is replaced by the number of blocks still to follow: a total of 3
// gives 02, 01, 00 although the file holds 01, 02, 03.
TEST_F(SendFrames, CrcGroupCountsBlocksFromTheTotal)
{
    start("tEcrSam6500V0237", "6500");
    workFile({unhex("01 00 05 00 00 10 00"), unhex("02 00 05"), unhex("03 00 05")});
    EXPECT_EQ(link_->FSendTotal, 3);
    EXPECT_EQ(sendNext(), hex(comms::CrcFrame(unhex("02 00 05 00 00 10 00"))));
    EXPECT_EQ(hex(reg_->BlocksHeard().back()), "02 00 05 00 00 10 00") << "3 - 1, the DLE sent twice and read once";
    EXPECT_EQ(sendNext(), hex(comms::CrcFrame(unhex("01 00 05"))));
    EXPECT_EQ(sendNext(), hex(comms::CrcFrame(unhex("00 00 05"))));
    EXPECT_FALSE(link_->NextSendBlock()) << "the end of the work file";
}

// The first byte counts the whole body, itself included: 11 header bytes and 100 of data make 111,
// or 6F. The FReq bytes 04 00 00 sit in the header at the fourth byte.
TEST_F(SendFrames, Sam5100PayloadStartsWithItsLength)
{
    start("tEcrSam510037", "5100");
    workFile({std::string(100, 'A')});
    link_->BlocksLeft = 1;
    link_->FCmd = 0x01;
    link_->FReq = unhex("04 00 00");
    const std::string frame = sendNext();
    const std::string body = reg_->BlocksHeard().back();
    EXPECT_EQ(body.size(), 111u);
    EXPECT_EQ(hex(body.substr(0, 11)), "6F 01 01 04 00 00 01 00 00 00 00");
    EXPECT_EQ(body.substr(11), std::string(100, 'A'));
    EXPECT_EQ(link_->BlocksLeft, 0);
    EXPECT_EQ(frame.substr(0, 5), "10 02");
}

// BlocksLeft 35 is 23 hex and goes out as 03 02, low nibble first; BlockSeq 2 follows as 02 00.
// The frame carries the values from before the send, which then moves them to 34 and 3.
TEST_F(SendFrames, SumGroupHeaderWithCountersAndNoBroadcastProgram)
{
    start("tEcrSam650", "650");
    workFile({unhex("07 08 10 41")});
    link_->FCmd = 0x02;
    link_->FReq = unhex("00 00 00 05");
    link_->BlocksLeft = 35;
    link_->BlockSeq = 2;
    sendNext();
    EXPECT_EQ(hex(reg_->BlocksHeard().back()), "01 00 00 00 00 00 00 00 02 00 00 00 05 03 02 02 00 07 08 10 41");
    EXPECT_EQ(link_->BlocksLeft, 34);
    EXPECT_EQ(link_->BlockSeq, 3);
}

// Both programs read one work file in order: the clerk program sends the first block, the logo
// program the second.
TEST_F(SendFrames, Sam5200CountersAndLogos)
{
    start("tEcrSam521520", "5200");
    extraPrgs_.emplace_back(CreateComponent<tEcrPrgSam5200Clerk>(machine_->GetEcr()));
    link_->FPrg = static_cast<tEcrPrg *>(extraPrgs_.back().get());
    workFile({unhex("AA BB 01 10"), std::string(4, 'L')});
    link_->ReqByte1 = 1;
    link_->FCmd = 0x02;
    link_->FReq = unhex("00 00 00 07");
    link_->BlocksLeft = 16;
    link_->BlockSeq = 0;
    const std::string frame = sendNext();
    // BlocksLeft 16 written 10 10 00; the data from the third byte, its last
    // DLE single and the two zeros of the buffer behind it.
    EXPECT_NE(frame.find("02 00 00 00 07 10 10 00 00 00"), std::string::npos) << frame;
    EXPECT_NE(frame.find("01 10 00 00 10 03"), std::string::npos) << frame;
    ASSERT_FALSE(reg_->Events().empty());
    EXPECT_EQ(reg_->Events().back().kind, simreg::Event::Block) << "the register accepts the check";

    link_->FPrg = &program("tEcrPrgSam5200PreambleLogo");
    link_->FLogoIdx = 3;
    link_->BlockSeq = 0;
    sendNext();
    EXPECT_EQ(hex(reg_->BlocksHeard().back()),
              "01 00 00 00 00 00 00 00 04 00 00 00 03 00 00 F0 00 04 00 00 00 4C 4C 4C 4C");
}

// Status C restarts the exchange, so the state returns to PollInit. Status 7 is an error: the step
// sees GotErr and the log shows the character code, 55 for '7'.
TEST_F(LinkTest, StatusRepliesOfTheCrcGroup)
{
    start("tEcrSam6500V0237", "6500");
    std::vector<PollMsg> seen;
    link_->FState = PollSntCmnd;
    link_->StartExchange([&] { seen.push_back(link_->FMsg); });
    // StartExchange has already run the step once; clearing drops that entry so that the list
    // holds just what the replies cause.
    seen.clear();
    link_->adpSamBlk.SetEnabled(true);
    reg_->Send(unhex(v::kCrcStatusC));
    ASSERT_TRUE(PumpUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(link_->FState, PollInit);
    EXPECT_EQ(link_->FStatusChar, 'C');
    EXPECT_TRUE(reg_->WaitFor([](const std::vector<simreg::Event> &e) {
        return !e.empty() && e.back().kind == simreg::Event::Ack;
    })) << "a restart is answered by DLE ACK";

    link_->adpSamBlk.SetEnabled(true);
    reg_->Send(unhex(v::kCrcStatus7));
    ASSERT_TRUE(PumpUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[1], GotErr);
    EXPECT_EQ(link_->FStatusChar, '7');
    EXPECT_NE(log_.Lines().back().find("[55]"), std::string::npos);
}

TEST_F(LinkTest, ABadCheckAppendsBothValues)
{
    start("tEcrSam650", "650");
    std::vector<PollMsg> seen;
    link_->StartExchange([&] { seen.push_back(link_->FMsg); });
    log_.AddLine("Saving Program Test");
    // The ? matches whatever byte follows DLE ETX, here the check 05. Without it the packet would
    // be complete before its check arrived. The log then names the received 5 first and the link's
    // own 7 after it.
    link_->adpSamBlk.SetEndString(bytes({0x10, 0x03, '?'}));
    link_->adpSamBlk.SetEnabled(true);
    reg_->Send(unhex("10 02 D3 10 03 05"));
    ASSERT_TRUE(PumpUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[1], BadCrc);
    EXPECT_EQ(log_.Lines().back().substr(log_.Lines().back().size() - 6), "C[5-7]");
}

// The check bytes 10 10 look like one doubled DLE, yet both must stay. FBlockLen 15 counts them,
// and they are the last two bytes, at 13 and 14; folding them into one would shorten the block and
// spoil its check.
TEST_F(LinkTest, AnEvenDataBlockWithCrc1010hArrivesWhole)
{
    start("tEcrSam6500V0237", "6500");
    std::vector<PollMsg> seen;
    link_->StartExchange([&] { seen.push_back(link_->FMsg); });
    link_->adpSamBlk.SetEnabled(true);
    reg_->Send(unhex(v::kCrcFrame1010));
    ASSERT_TRUE(PumpUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[1], GotBlock);
    EXPECT_EQ(link_->FBlockLen, 15);
    EXPECT_EQ(link_->FBlock[13], 0x10);
    EXPECT_EQ(link_->FBlock[14], 0x10);
}

// Four calls each send a NAK; the fifth sets PollFailed and runs the step instead. The other run
// counted is StartExchange's own.
TEST_F(LinkTest, TheFifthNakOutFailsWithoutSending)
{
    start("tEcrSam6500V0237", "6500");
    int runs = 0;
    link_->StartExchange([&] { ++runs; });
    for (int i = 0; i < 5; ++i)
        link_->NakOut();
    EXPECT_EQ(link_->FState, PollFailed);
    EXPECT_EQ(runs, 2) << "the continuation ran once for the failure";
    // Waiting for four events alone would miss a fifth NAK sent late, so the test pumps on before
    // it counts.
    reg_->WaitFor([](const std::vector<simreg::Event> &e) { return e.size() >= 4; });
    testsupport::PumpFor(50);
    const std::vector<simreg::Event> events = reg_->Events();
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const simreg::Event &e) { return e.kind == simreg::Event::Nak; }),
              4);
}

// The packets are enabled first so that a reply would reach the step if the stop left anything
// armed. Stopping this way is no result in itself: no outcome is sent and the state stays as it
// was.
TEST_F(LinkTest, AfterAbortLinkADleAckChangesNothing)
{
    start("tEcrSam6500V0237", "6500");
    int runs = 0;
    link_->FState = PollSntCmnd;
    link_->StartExchange([&] { ++runs; });
    link_->adpAck.SetEnabled(true);
    link_->adpSamBlk.SetEnabled(true);
    link_->AbortLink();
    link_->ClearContinuation();
    reg_->Send(bytes({0x10, 0x06}) + unhex(v::kCrcStatus7));
    testsupport::PumpFor(100);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(link_->FState, PollSntCmnd);
    EXPECT_EQ(link_->FMsg, InitMsg);
    EXPECT_TRUE(outcomes_.empty());
}

// The next exchange starts once the last one's step has ended (a store's
// pause). A stop that comes while it waits (Cancel giving the try up, Cancel
// All, the program's close) is the next exchange's own: its first step, which
// would ask the register, does not run.
TEST_F(LinkTest, AStopWhileTheNextExchangeWaitsForTheLastStepStartsNothing)
{
    struct Case {
        const char *name;
        std::function<void()> stop;
    } cases[] = {
        {"Cancel", [this] {
             link_->ClearContinuation();
             link_->DropOutcome();
         }},
        {"Cancel All", [this] {
             link_->AbortLink();
             link_->ClearContinuation();
             link_->DropOutcome();
         }},
        {"tillhost closing", [this] { link_->EndEvents(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start("tEcrSam6500V0237", "6500");
        bool lastStepRan = false, lastStepEnded = false, nextStarted = false;
        int nextRuns = 0;
        link_->FState = PollSntCmnd;
        bool first = true;
        // The first run is StartExchange's own and must return at once; the one that pauses is the
        // second, set off by SignalMsg below.
        link_->StartExchange([&] {
            if (std::exchange(first, false)) return;
            // The last exchange's step pausing, as a store does.
            lastStepRan = true;
            plat::SleepProcessing(500);
            lastStepEnded = true;
        });
        link_->SignalMsg(CommErr);
        ASSERT_TRUE(PumpUntil([&] { return lastStepRan; }));
        // StartExchange waits for the paused step, so it gets a task of its own and the test can
        // go on to stop it. nextStarted is set when the call returns, which is why it is still
        // false afterwards.
        plat::RunTask(
            [&] {
                link_->StartExchange([&] { ++nextRuns; });
                nextStarted = true;
            },
            [](const std::exception &) {});
        EXPECT_FALSE(nextStarted) << "the next exchange did not wait for the last step";
        c.stop();
        // The step and the task use this row's locals by reference, so both must end before the
        // row does. A stopped call still returns, without running its step.
        ASSERT_TRUE(PumpUntil([&] { return lastStepEnded && nextStarted; }));
        testsupport::PumpFor(50);
        EXPECT_EQ(nextRuns, 0) << "the stopped exchange ran its first step";
        link_.reset();
        port_.Close();
    }
}

// An exception in a step must not escape into the timer or packet event that ran it; it becomes a
// failed outcome and a log text.
TEST_F(LinkTest, ARaisingStepLeavesOneFailedOutcome)
{
    struct Case {
        const char *name;
        std::function<void()> trigger;
    } cases[] = {
        {"timer", [this] { link_->TmrBlock.startMs(100); }},
        {"packet", [this] {
             link_->adpAck.SetEnabled(true);
             reg_->Send(bytes({0x10, 0x06}));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start("tEcrSam6500V0237", "6500");
        outcomes_.clear();
        int runs = 0;
        link_->FState = PollSntCmnd;
        // StartExchange's own run passes and the next one throws, so the exception comes out of an
        // event and not out of the test's call.
        link_->StartExchange([&] {
            if (runs++ > 0)
                throw plat::Exception("Step went wrong");
        });
        c.trigger();
        ASSERT_TRUE(waitOutcomes(1));
        EXPECT_EQ(outcomes_[0].second, MpmFailed);
        EXPECT_FALSE(link_->TmrBlock.isActive());
        EXPECT_EQ(link_->FState, PollFailed);
        EXPECT_NE(log_.Text().find("Step went wrong"), std::string::npos);
        // One outcome per exchange: later events run no step.
        link_->SignalMsg(CommErr);
        link_->adpAck.SetEnabled(true);
        reg_->Send(bytes({0x10, 0x06}));
        testsupport::PumpFor(60);
        EXPECT_EQ(outcomes_.size(), 1u);
        EXPECT_EQ(runs, 2);
        link_.reset();
        port_.Close();
    }
}

// One create and two adds leave three blocks, and Count agrees. The file grants group and others
// nothing, and it lives no longer than the link.
TEST_F(LinkTest, WorkFileOfSlot12)
{
    start("tEcrSam6500V0237", "6500");
    const std::string name = link_->WorkFileName();
    EXPECT_EQ(plat::ExtractFileName(name), "tillhostWORKFILE12.ECR");
    EXPECT_EQ(plat::ExtractFilePath(name), plat::IncludeTrailingBackslash(DataFolder()));
    link_->FBlockLen = 3;
    link_->WorkFileCreate();
    link_->WorkFileAddBlock();
    link_->WorkFileAddBlock();
    link_->WorkFileClose();
    const TBlockFileData data = ReadBlockFile(name);
    EXPECT_EQ(data.Count, 3);
    EXPECT_EQ(data.Blocks.size(), 3u);
    const QFileInfo info(QString::fromStdString(plat::hostPath(name)));
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    link_.reset();
    EXPECT_FALSE(plat::FileExists(name)) << "removed with the module";
}

// The simulator runs as its own process and prints its device path as its first line. That path
// must be in TILLHOST_COM1 before COM1 opens, hence the close and reopen after start().
TEST_F(LinkTest, TillsimAnswersTheLinkOnCom1)
{
    QProcess sim;
    sim.start(TILLSIM, {"--model", "5100", "--baud", "115200"});
    ASSERT_TRUE(sim.waitForReadyRead(5000));
    const std::string path = sim.readLine().trimmed().toStdString();

    start("tEcrSam510037", "5100");
    port_.Close();
    ::setenv("TILLHOST_COM1", path.c_str(), 1);
    port_.Open("COM1");
    std::vector<PollMsg> seen;
    // The register is another process: the clock waits for its answer.
    struct AnswerOwed : plat::Activity {
        const std::vector<PollMsg> &seen;
        explicit AnswerOwed(const std::vector<PollMsg> &Seen) : seen(Seen) {}
        // Two messages end the wait: the run made by StartExchange and the register's answer.
        bool Busy() const override { return seen.size() < 2; }
    } owed(seen);
    link_->StartExchange([&] { seen.push_back(link_->FMsg); });
    link_->adpAck.SetEnabled(true);
    link_->FReq = unhex("01 00 00");
    link_->TmrBlock.setIntervalMs(30000);
    link_->SendBlock(0x02, "", "", 0, 0, false);
    EXPECT_TRUE(PumpUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen.back(), GotBlock) << "the register answers a receive request from its memory";
    port_.Close();
    sim.terminate();
    EXPECT_TRUE(sim.waitForFinished(5000));
}

// The trace line joins the prefix, the state's name and the message's. After the port closes a
// trace is dropped quietly, so a late caller need not check the port.
TEST_F(LinkTest, TraceMsgWritesOnlyWhileThePortIsOpen)
{
    start("tEcrSam6500V0237", "6500");
    link_->FState = PollNextBlk;
    link_->FMsg = GotBlock;
    link_->TraceStep("GetPrg-");
    EXPECT_NE(port_.Log().Text().find("GetPrg-PollNextBlk-Msg_GotBlock"), std::string::npos);
    port_.Close();
    EXPECT_NO_THROW(link_->TraceMsg("After_Close"));
    EXPECT_EQ(port_.Log().Text().find("After_Close"), std::string::npos);
}

} // namespace
} // namespace commstest
