// The CRC-group exchanges against the simulated register, on a SAM6500
// stand-in model with small test program and report classes.
#include <algorithm>

#include "comms/tests/test_models.h"
#include "comms/tests/exchange_fixture.h"
#include "foundation/obj_registry.h"
#include "framework/block_file.h"
#include "framework/component.h"
#include "framework/ecr.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace commstest {
namespace {

using simreg::Fault;

// Runs whole logon, receive, send and report exchanges between a link and a simulated register,
// and looks at the posted outcome, the progress log, the frames on the line and what the tables or
// the register hold afterwards. This fixture supplies the model, its test program and report and
// the counting of frames; CrcReceive, CrcSend and CrcRead derive from it and each run one test
// body over a table of cases. A case sets up the contents first, then its faults, then starts one
// exchange and waits for its outcome. Those three bodies let late events in before they count the
// outcomes, so a second one is noticed.
class CrcExchange : public ExchangeTest {
protected:
    void SetUp() override
    {
        RegisterLinkTestModels();
        // Name and Code are static, and CrcSend, CrcRead and two later tests overwrite them. Both
        // are set again before each test, or a case would inherit the values of the one before it.
        tLinkTestCrcPrg::Name = "Test Items";
        tLinkTestCrcRpt::Code = 0x20;
        start("tLinkTestEcr6500", "6500");
    }

    tEcrPrg &prg() { return program("tLinkTestCrcPrg"); }
    tEcrRpt &rpt() { return report("tLinkTestCrcRpt"); }

    // Items 1 to Count named ITEM<n>, priced n dollars.
    void fillItems(int Count)
    {
        std::vector<Row> items;
        for (int i = 1; i <= Count; ++i)
            items.push_back({{"Number", i}, {"Name", "ITEM" + std::to_string(i)}, {"Price", double(i)}});
        fill(prg().OpenPrgTable(), items);
        prg().OpenPrgTable().Close();
    }

    // The records of the blocks the program writes from its table.
    std::vector<std::string> sentRecords()
    {
        // Rebuilds the blocks from the table as it stands now and drops the first 7 bytes of each,
        // so that the rest can be compared with the records the register keeps. A block shorter
        // than 7 bytes would make substr throw.
        prg().PrgFlFromTbl(scratch(), true);
        std::vector<std::string> out;
        for (const std::string &block : ReadBlockFile(scratch()).Blocks)
            out.push_back(block.substr(7));
        return out;
    }

    bool logHas(const std::string &Text) const { return log_.Text().find(Text) != std::string::npos; }
    int framesStartingWith(const std::string &Hex)
    {
        // The frames are spaced hex text, and rfind from position 0 can match only at the start. A
        // repeated request counts each time it went out, which the tests of the eleven-request
        // limit rely on.
        const auto all = frames(1);
        return int(std::count_if(all.begin(), all.end(), [&](const std::string &f) { return f.rfind(Hex, 0) == 0; }));
    }
};

TEST_F(CrcExchange, LogonReceivesTheMemoryAllocationProgram)
{
    link_->Logon();
    // ASSERT rather than EXPECT: without an outcome the next line would index an empty vector.
    ASSERT_TRUE(waitOutcomes(1));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull);
    EXPECT_EQ(framesStartingWith("10 02 E0 43"), 1) << "receive request of the memory allocation program";
    EXPECT_TRUE(logHas("Empty File"));
    ASSERT_TRUE(ClassIs(link_->FLogonPrg, "tEcrPrgSamMem"));
    // The logon program is still with the link after the outcome and goes only with LogonDone, so
    // its class has to be checked before this call.
    link_->LogonDone();
    EXPECT_EQ(link_->FLogonPrg, nullptr);
}

TEST_F(ExchangeTest, EachCrcModelLogsOnWithItsMemoryProgram)
{
    const struct {
        const char *ecr, *sim, *program, *request;
    } cases[] = {
        {"tEcrSam6500V0237", "6500", "tEcrPrgSamMem", "10 02 E0 43 12 34 01 16"},
        {"tEcrSam1000V388", "1000", "tEcrPrgSam1000MemAlloc324", "10 02 E0 F1 00 12 34 01 01"},
        {"tEcrSam1000V324", "1000", "tEcrPrgSam1000MemAlloc324", "10 02 E0 F1 00 12 34 01 01"},
        {"tEcrSam1000V50", "1000", "tEcrPrgSam1000MemAlloc", "10 02 E0 F1 00 12 34 01 01"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ecr);
        // Each model gets a new link within the same test. The old link goes before its port is
        // closed, and the outcomes are emptied so that index 0 belongs to this model.
        link_.reset();
        outcomes_.clear();
        port_.Close();
        start(c.ecr, c.sim);
        link_->Logon();
        ASSERT_TRUE(waitOutcomes(1));
        EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << "an empty memory program: \"Empty File\"";
        ASSERT_NE(link_->FLogonPrg, nullptr);
        EXPECT_EQ(link_->FLogonPrg->ClassName(), c.program);
        // Only as many characters as the case spells out are compared; whatever follows them in
        // the frame is left open.
        EXPECT_EQ(frames(1)[0].substr(0, std::string(c.request).size()), c.request);
        link_->LogonDone();
        EXPECT_EQ(link_->FLogonPrg, nullptr);
    }
}

TEST_F(CrcExchange, AModelWithoutLogonProgramPostsSuccessAtOnce)
{
    for (const char *ecr : {"tEcrSam650", "tEcrSam600", "tEcrSam521520"}) {
        SCOPED_TRACE(ecr);
        machine_->SetEcr(static_cast<tEcr *>(CreateComponent(FindStreamableClass(ecr), nullptr)));
        relink();
        // This loop does not empty the outcomes between models, so the wait is for one more than
        // are there already.
        const std::size_t before = outcomes_.size();
        link_->Logon();
        ASSERT_TRUE(waitOutcomes(before + 1));
        EXPECT_EQ(outcomes_.back().second, MpmSuccessfull);
    }
    // Checked once for the whole loop: the three successes came without a single frame reaching
    // the register.
    EXPECT_TRUE(reg_->FramesHeard().empty());
}

// Receives: one table of cases.
struct ReceiveCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char *name;
    // Items loaded into the register; the host's table starts with 2 rows whatever this says.
    int items;
    std::vector<Fault> faults;
    // Success does not mean that rows were stored: EmptyFile and ErrorStatus end with
    // MpmSuccessfull and leave the table as it was.
    tMpMessage outcome;
    const char *progress;  // a piece of the progress log
    int rows;              // -1: the table as it was
};

class CrcReceive : public CrcExchange, public ::testing::WithParamInterface<ReceiveCase> {};

TEST_P(CrcReceive, StoresWhatTheRegisterHolds)
{
    const ReceiveCase &c = GetParam();
    // Two rows against the register's 15 tell a replaced table from an untouched one. The copy
    // taken next holds the text of the rows, so a changed value would show even if the count
    // stayed the same.
    fillItems(2);
    const auto before = rows(prg());
    reg_->SetProgram(kLinkTestPrgKey, LinkTestItemBlocks(c.items));
    for (const Fault &f : c.faults)
        reg_->AddFault(f);
    link_->GetPrg(prg());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, c.outcome) << log_.Text();
    EXPECT_TRUE(logHas(c.progress)) << log_.Text();
    if (c.rows < 0) {
        EXPECT_EQ(rows(prg()), before);
    } else {
        EXPECT_EQ(rowCount(prg()), c.rows);
    }
    // waitOutcomes returns as soon as the first outcome is there, so a second one posted late
    // shows only after more events have been pumped.
    settle();
    EXPECT_EQ(outcomes_.size(), 1u);
}

// Fifteen items make three blocks, and the log shows the ones after the first as [1] and [0].
// Damage is counted by place: a damaged block 0 makes the link repeat its request until the
// eleventh bad answer, while five bad copies of block 1 already end the receive.
// RepeatedBlockMarkedD still expects 15 rows, so a block that comes twice must not be stored
// twice.
INSTANTIATE_TEST_SUITE_P(
    Receives, CrcReceive,
    ::testing::Values(
        ReceiveCase{"ThreeBlocks", 15, {}, MpmSuccessfull, "P[1] P[0] PE", 15},
        ReceiveCase{"Stored", 15, {}, MpmSuccessfull, "Saving Program to Database, Completed.", 15},
        ReceiveCase{"RepeatedBlockMarkedD", 15, {{Fault::Duplicate, -1, 1, -1, 0, 0, {}, 1}}, MpmSuccessfull,
                    "P[1] P[1] DP[0] PE", 15},
        ReceiveCase{"EarlyEot", 15, {{Fault::EotForBlock, -1, 2, -1, 0, 0, {}, 1}}, MpmFailed,
                    "Transfer ended after 2 of 3 blocks", -1},
        ReceiveCase{"NakOutFiveTimes", 15, {{Fault::FlipBit, -1, 1, -1, 12, 2, {}, 5}}, MpmFailed, "Failed", -1},
        ReceiveCase{"ElevenBadAnswers", 15, {{Fault::FlipBit, -1, 0, -1, 12, 2, {}, 100}}, MpmFailed,
                    "Too many bad answers to the request", -1},
        ReceiveCase{"EmptyFile", 0, {}, MpmSuccessfull, "Empty File", -1},
        ReceiveCase{"ErrorStatus", 15, {{Fault::StatusChar, -1, -1, 0, 0, 0, "E", 1}}, MpmSuccessfull,
                    "Allocation Error", -1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CrcExchange, ElevenBadAnswersAreTheLimit)
{
    fillItems(2);
    reg_->SetProgram(kLinkTestPrgKey, LinkTestItemBlocks(15));
    // Ten damaged answers are asked for again; the eleventh is good.
    reg_->AddFault({Fault::FlipBit, -1, 0, -1, 12, 2, {}, 10});
    link_->GetPrg(prg());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    // The first request and ten repeats make 1 + 10 = 11, the last of them answered well. The
    // ElevenBadAnswers case shows the other side of the limit, where the damage does not stop.
    EXPECT_EQ(framesStartingWith("10 02 E0 07"), 11);
}

// Sends: one table of cases.
struct SendCase {
    const char *name;
    const char *prgName;
    std::vector<Fault> faults;
    // A register that turns the program down by its status still gives MpmSuccessfull, as in
    // Refused; only taken tells that from a stored program.
    tMpMessage outcome;
    const char *request;  // the request frame's start
    const char *progress;
    bool taken;           // the register holds the program and LastSnt moved
};

class CrcSend : public CrcExchange, public ::testing::WithParamInterface<SendCase> {};

TEST_P(CrcSend, SendsAndAsksForTheStatus)
{
    const SendCase &c = GetParam();
    // The name decides the command byte of the request: "Test Items" goes out with F0, "PLU" with
    // F2 and "Date Time" with F3. It has to be in place before the send starts.
    tLinkTestCrcPrg::Name = c.prgName;
    fillItems(12);
    for (const Fault &f : c.faults)
        reg_->AddFault(f);
    link_->SndPrg(prg());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, c.outcome) << log_.Text();
    EXPECT_EQ(frames(1)[0].substr(0, std::string(c.request).size()), c.request);
    EXPECT_TRUE(logHas(c.progress)) << log_.Text();
    // LastSnt is expected to be 0 unless the register took the program, even when the outcome is a
    // success.
    EXPECT_EQ(prg().LastSnt() != 0, c.taken);
    if (c.taken) {
        ASSERT_EQ(reg_->Sent().size(), 1u);
        // The table has not been refilled since the send, so blocks rebuilt from it now show what
        // should have arrived.
        EXPECT_EQ(reg_->Program(kLinkTestPrgKey), sentRecords()) << "the register holds what the table held";
    }
    settle();
    EXPECT_EQ(outcomes_.size(), 1u);
}

// ElevenRefusals has 100 refusals to give, so the link's own limit ends the send and F closes the
// log. One refused block, as in BlockNakedOnce, leaves an N among the A marks and the send goes on
// to succeed.
INSTANTIATE_TEST_SUITE_P(
    Sends, CrcSend,
    ::testing::Values(
        SendCase{"Items", "Test Items", {}, MpmSuccessfull, "10 02 F0 07 12 34 01 16", "OE", true},
        SendCase{"BusyThenReady", "Test Items", {{Fault::Busy, -1, -1, -1, 0, 0, {}, 1}}, MpmSuccessfull,
                 "10 02 F0 07", "BO", true},
        SendCase{"Plu", "PLU", {}, MpmSuccessfull, "10 02 F2 07 12 34 01 16", "O", true},
        SendCase{"DateTime", "Date Time", {}, MpmSuccessfull, "10 02 F3 07 12 34 01 01", "O", true},
        SendCase{"Refused", "Test Items", {{Fault::StatusChar, -1, -1, 0, 0, 0, "7", 1}}, MpmSuccessfull,
                 "10 02 F0 07", "E", false},
        SendCase{"ElevenRefusals", "Test Items", {{Fault::Nak, -1, -1, -1, 0, 0, {}, 100}}, MpmFailed, "10 02 F0 07",
                 "NNNNNNNNNNNF", false},
        SendCase{"BlockNakedOnce", "Test Items", {{Fault::Nak, -1, 1, -1, 0, 0, {}, 1}}, MpmSuccessfull,
                 "10 02 F0 07", "AANAAA", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CrcExchange, ElevenRequestsGoOutBeforeARefusedSendFails)
{
    fillItems(3);
    // More refusals than the link will ask for, so the count below measures the link's limit and
    // not the end of the fault.
    reg_->AddFault({Fault::Nak, -1, -1, -1, 0, 0, {}, 100});
    link_->SndPrg(prg());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(framesStartingWith("10 02 F0 07"), 11);
}

// Report reads: one table of cases.
struct CrcReadCase {
    const char *name;
    std::uint8_t code;
    // Goes into the report's option 5. The X cases use 0 and the Z cases 1, and a reset is
    // expected only where it is 1.
    int mode;
    std::vector<std::string> blocks;  // empty: the register has no data
    std::vector<Fault> faults;
    tMpMessage outcome;
    const char *progress;
    // Polls expected in the index afterwards. An answer without data can be a success and still
    // add none.
    int pollRows;
    int resets;
    int reportRequests = -1;  // report requests (D0h) sent; -1: not counted
};

class CrcRead : public CrcExchange, public ::testing::WithParamInterface<CrcReadCase> {};

TEST_P(CrcRead, PollsConsolidatesAndClears)
{
    const CrcReadCase &c = GetParam();
    tLinkTestCrcRpt::Code = c.code;
    // The same key loads the report and later asks for its resets, so both concern the report that
    // this code selects.
    const std::string key = simreg::reportKey(reg_->GetProfile(), 0, c.code);
    reg_->SetReport(key, c.blocks);
    for (const Fault &f : c.faults)
        reg_->AddFault(f);
    rpt().SetIntOpt(5, c.mode);
    link_->ReadRpt(rpt());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, c.outcome) << log_.Text();
    EXPECT_TRUE(logHas(c.progress)) << log_.Text();
    settle();
    EXPECT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(allPollsRows(), c.pollRows);
    EXPECT_EQ(reg_->Resets(key), c.resets);
    // The flag matters only for a poll that succeeded and was stored; in the other cases it may
    // still be set.
    EXPECT_FALSE(reg_->ConsolidationPending() && c.outcome == MpmSuccessfull && c.pollRows == 1)
        << "a stored poll clears the register's flag";
    if (c.outcome == MpmFailed) {
        EXPECT_EQ(framesStartingWith("10 02 B0"), 0) << "a failed poll leaves the register's report flag";
    }
    if (c.reportRequests >= 0) {
        EXPECT_EQ(framesStartingWith("10 02 D0"), c.reportRequests);
    }
}

// Builds report blocks that differ only in their first byte, the block number. The numbers are
// used as given, so a caller can leave a gap in the countdown.
std::vector<std::string> numbered(std::initializer_list<int> numbers)
{
    std::vector<std::string> out;
    for (int n : numbers)
        out.push_back(bytes({n, 0, 0x20, 0, 0, 0, 0}) + bytes({0, 0, 0, 1, 0, 0, 1, 0}));
    return out;
}

// Where a status fault names the block it strikes, it counts what the register hears from 0. A Z
// read sends its consolidation first, so its report request is number 2, while a guest check does
// not consolidate and its request is number 0. In the eleven-request cases, 10 bad first answers
// leave the eleventh good and the poll is stored; 100 use up the limit and nothing is stored or
// reset.
INSTANTIATE_TEST_SUITE_P(
    Reads, CrcRead,
    ::testing::Values(
        CrcReadCase{"X", 0x20, 0, LinkTestTotalBlocks(9), {}, MpmSuccessfull, "Consolidating Test Totals", 1, 0},
        CrcReadCase{"Z", 0x20, 1, LinkTestTotalBlocks(9), {}, MpmSuccessfull, "P[1] P[0] E", 1, 1},
        CrcReadCase{"PendingConsolidation", 0x20, 1, LinkTestTotalBlocks(9), {{Fault::StatusChar, -1, -1, 0, 0, 0, "8", 1}},
                 MpmSuccessfull, "Previous Consolidating not reset, possible data loss", 1, 0},
        CrcReadCase{"NotReadyFirst", 0x20, 0, LinkTestTotalBlocks(9), {{Fault::Star, -1, -1, 2, 0, 0, {}, 1}}, MpmSuccessfull,
                 "*", 1, 0},
        // Report blocks carry the code in the byte where the not-ready answer has "*".
        CrcReadCase{"CodeStar", '*', 1, LinkTestTotalBlocks(9), {}, MpmSuccessfull, "IP[1] P[0] E", 1, 1},
        CrcReadCase{"CodeStarNotReadyFirst", '*', 0, LinkTestTotalBlocks(9), {{Fault::Star, -1, -1, 2, 0, 0, {}, 1}},
                 MpmSuccessfull, "*", 1, 0},
        CrcReadCase{"CheckTrackEmpty", 'H', 0, {}, {}, MpmSuccessfull, "No Data For Check Track 1", 0, 0},
        CrcReadCase{"JournalEmpty", 'T', 0, {}, {}, MpmSuccessfull, "No Data for Electronic Journal", 0, 0},
        CrcReadCase{"GuestCheckNoData", '2', 0, {}, {{Fault::StatusChar, -1, -1, 0, 0, 0, "X", 1}}, MpmSuccessfull,
                 "No Data for Guest Check", 0, 0},
        CrcReadCase{"GuestCheckBadBlocks", '2', 0, LinkTestTotalBlocks(9), {{Fault::FlipBit, -1, 1, -1, 12, 2, {}, 5}},
                 MpmFailed, "F", 0, 0},
        CrcReadCase{"BadBlock", 0x20, 1, LinkTestTotalBlocks(9), {{Fault::FlipBit, -1, 1, -1, 12, 2, {}, 5}}, MpmFailed, "F",
                 0, 0},
        // The first answer keeps failing its check: the request, with the
        // consolidation it runs again each time, goes out eleven times.
        CrcReadCase{"ElevenBadFirstAnswers", 0x20, 1, LinkTestTotalBlocks(9), {{Fault::FlipBit, -1, 0, -1, 12, 2, {}, 100}},
                 MpmFailed, "Too many bad answers to the request", 0, 0, 11},
        CrcReadCase{"TenBadFirstAnswers", 0x20, 1, LinkTestTotalBlocks(9), {{Fault::FlipBit, -1, 0, -1, 12, 2, {}, 10}},
                 MpmSuccessfull, "P[1] P[0] E", 1, 1, 11},
        // The register ends the transfer before the block numbered 0.
        CrcReadCase{"EotAfterTheHeader", 0x20, 1, LinkTestTotalBlocks(9), {{Fault::EotForBlock, -1, 1, -1, 0, 0, {}, 1}},
                 MpmFailed, "Report ended before its last block", 0, 0},
        CrcReadCase{"EotForTheLastBlock", 0x20, 1, LinkTestTotalBlocks(9), {{Fault::EotForBlock, -1, 2, -1, 0, 0, {}, 1}},
                 MpmFailed, "Report ended before its last block", 0, 0},
        CrcReadCase{"XEotAfterTheHeader", 0x20, 0, LinkTestTotalBlocks(9), {{Fault::EotForBlock, -1, 1, -1, 0, 0, {}, 1}},
                 MpmFailed, "Report ended before its last block", 0, 0},
        // A header numbered 0 is the whole report.
        CrcReadCase{"HeaderOnly", 0x20, 1, {std::string()}, {}, MpmSuccessfull, "IE", 1, 1},
        // DLE EOT in place of the report ends the poll at once.
        CrcReadCase{"XAnsweredByEot", 0x20, 0, {}, {}, MpmFailed, "The register sent no report", 0, 0, 1},
        CrcReadCase{"ZAnsweredByEot", 0x20, 1, {}, {}, MpmFailed, "The register sent no report", 0, 0, 1},
        CrcReadCase{"GuestCheckAnsweredByEot", '2', 0, {}, {}, MpmSuccessfull, "No Data for Guest Check", 0, 0, 1},
        // A status E in place of the report (the request is the third block
        // the register hears, after the consolidation and its status): the
        // poll fails, no clear flag; a guest check keeps its own ending.
        CrcReadCase{"ZRefusedByErrorStatus", 0x20, 1, LinkTestTotalBlocks(9), {{Fault::StatusChar, -1, -1, 2, 0, 0, "E", 1}},
                    MpmFailed, "Allocation Error F", 0, 0, 1},
        CrcReadCase{"GuestCheckRefusedByErrorStatus", '2', 0, LinkTestTotalBlocks(9),
                    {{Fault::StatusChar, -1, -1, 0, 0, 0, "E", 1}}, MpmSuccessfull, "No Data for Guest Check", 0, 0, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CrcExchange, AMismatchOnABlockNumberedOneFailsThePoll)
{
    tLinkTestCrcRpt::Code = '2';   // no consolidation
    // Scripts the answer to the D0 request. Blocks count down, so after 5 and 4 the link expects
    // 3; getting 1 has to end the poll although a block 0 would follow.
    reg_->OnRequest(std::string(1, '\xD0'), {numbered({5, 4, 1, 0})});
    link_->ReadRpt(rpt());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmFailed);
    EXPECT_TRUE(logHas("Expecting Block 3 got 1 Poll Failed")) << log_.Text();
    // Two blocks had come in the right order before the mismatch, and still no poll may be stored.
    EXPECT_EQ(allPollsRows(), 0);
}

TEST_F(CrcExchange, ConsolidationRequestsCarryTheReportsFlagByte)
{
    tLinkTestCrcRpt::Code = 0x27;
    // The 09 expected below belongs to this set of options together with code 0x27, so a change
    // here may need another expected frame.
    rpt().SetIntOpt(1, 0);
    rpt().SetIntOpt(2, 1);
    rpt().SetIntOpt(5, 1);
    reg_->SetReport(simreg::reportKey(reg_->GetProfile(), 0, 0x27), LinkTestTotalBlocks(3));
    link_->ReadRpt(rpt());
    ASSERT_TRUE(waitOutcomes(1, 8000));
    EXPECT_EQ(outcomes_[0].second, MpmSuccessfull) << log_.Text();
    // C0h, fifteen bytes with 09 at position 5, the store number, first and last register.
    EXPECT_EQ(frames(1)[0].substr(0, 3 * 21 - 1),
              "10 02 C0 00 00 00 00 09 00 00 00 00 00 00 00 00 00 00 12 34 01");
}

} // namespace
} // namespace commstest
