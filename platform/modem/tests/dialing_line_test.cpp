/*
 * Dials through a real line object against a fake modem and checks both ends of the talk: the
 * commands and raw bytes the modem got, and the status lines and events the line gave back. The
 * fixture routes COM5 to the fake modem's terminal through an environment variable, and its
 * callbacks only record what they are given. A test dials, pumps the event loop until the line has
 * connected or failed, then compares the records. Where a case needs a clean command log it makes
 * its own modem and repoints the variable before Dial, because Dial is what opens the port.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/core/ports.h"
#include "platform/modem/dialing_line.h"
#include "testsupport/pump.h"
#include "testsupport/simreg/modem_front.h"
#include "testsupport/temp_root.h"
#include "testsupport/virtual_time.h"

namespace {

using testsupport::PumpFor;
using testsupport::PumpUntil;
using Lines = std::vector<std::string>;

// A dialing device "Office Modem" on COM5, wired to a fake modem; the
// line's answer and retry timers run on virtual time.
class DialingLineTest : public ::testing::Test {
protected:
    DialingLineTest()
    {
        ::setenv("TILLHOST_COM5", modem_.SlavePath().c_str(), 1);
        // Only the port is given here, so Init and Dial fall back to "ATE0V1" and "ATDT", which
        // the expected commands below rely on.
        plat::setDialingDevice("Office Modem", "COM5");
        line_.OnStatus = [this](const std::string &Text) { status_.push_back(Text); };
        line_.OnConnect = [this] { connected_ = true; };
        line_.OnFail = [this](bool Answered) { failed_ = Answered; };
        line_.OnPortClose = [this] { closed_ = true; };
    }
    // Unset so that no later test finds the path of a modem that has gone.
    ~DialingLineTest() override { ::unsetenv("TILLHOST_COM5"); }

    // A recorded false also ends a dial, so has_value() is tested and not the value.
    bool ended() const { return connected_ || failed_.has_value(); }

    // Declared before the line, so the clock and the modem are built first and outlive it.
    testsupport::VirtualTime clock_;
    testsupport::TempRoot root_;
    simreg::ModemFront modem_;
    modem::DialingLine line_;
    Lines status_;
    bool connected_ = false;
    // Empty until OnFail comes, then its ModemAnswered argument.
    std::optional<bool> failed_;
    bool closed_ = false;
};

TEST_F(DialingLineTest, ConnectsThenHangsUpWithEscapeAndATH0)
{
    line_.Dial("Office Modem", "(555) 123-4567", 2, 0);
    ASSERT_TRUE(PumpUntil([&] { return ended(); }));
    EXPECT_TRUE(connected_);
    EXPECT_TRUE(line_.Connected());
    EXPECT_EQ(modem_.Commands(), (Lines{"ATE0V1", "ATDT5551234567"}));
    EXPECT_EQ(status_, (Lines{"ATE0V1", "OK", "ATDT5551234567", "CONNECT 9600"}));

    EXPECT_TRUE(line_.HangUp());
    // HangUp returns only after the modem's "OK", so both hang-up commands are already logged
    // without more pumping.
    EXPECT_EQ(modem_.Commands(), (Lines{"ATE0V1", "ATDT5551234567", "+++", "ATH0"}));
    // The escape "+++" goes out without a carriage return, while every AT command ends with one.
    EXPECT_EQ(modem_.Heard(), "ATE0V1\rATDT5551234567\r+++ATH0\r");
    EXPECT_EQ(line_.Port(), nullptr);
    EXPECT_FALSE(closed_) << "a hang-up is no lost line";
}

TEST_F(DialingLineTest, TheDeviceKeyGivesInitAndDialCommands)
{
    modem::WriteDeviceSettings("Office Modem", {"COM5", "ATZ", "ATDP"});
    EXPECT_EQ(modem::ReadDeviceSettings("Office Modem").Dial, "ATDP");
    line_.Dial("Office Modem", "12", 1, 0);
    ASSERT_TRUE(PumpUntil([&] { return ended(); }));
    EXPECT_EQ(modem_.Commands(), (Lines{"ATZ", "ATDP12"}));
}

// An attempt is one Init and one dial, and any answer but a CONNECT uses it up. With "NO CARRIER",
// "NO ANSWER", "CONNECT 2400" and 3 attempts the third dial connects. A single "BUSY" in the
// script answers all 3 dials of the first case. A bare "CONNECT" without a speed counts as
// connected too.
TEST_F(DialingLineTest, EveryFailedAttemptRedialsUntilTheAttemptsAreUsed)
{
    struct Case {
        Lines results;
        int attempts;
        bool connects;
        int dials;
    } cases[] = {
        {{"BUSY"}, 3, false, 3},
        {{"NO CARRIER", "NO ANSWER", "CONNECT 2400"}, 3, true, 3},
        {{"NO DIALTONE"}, 1, false, 1},
        {{"ERROR", "CONNECT"}, 2, true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.results.front());
        // A fresh modem per case, so its command log holds this case's dials alone.
        simreg::ModemFront modem;
        ::setenv("TILLHOST_COM5", modem.SlavePath().c_str(), 1);
        modem.ScriptDials(c.results);
        modem::DialingLine line;
        bool connected = false;
        std::optional<bool> failed;
        line.OnConnect = [&] { connected = true; };
        line.OnFail = [&](bool Answered) { failed = Answered; };
        line.Dial("Office Modem", "5", c.attempts, 0);
        ASSERT_TRUE(PumpUntil([&] { return connected || failed.has_value(); }));
        EXPECT_EQ(connected, c.connects);
        if (!c.connects) {
            // True although no call came about: Init was answered, and the value tells nothing
            // about the dial.
            EXPECT_EQ(failed, std::optional<bool>(true)) << "the modem answered";
            EXPECT_EQ(line.Port(), nullptr);
        }
        int dials = 0;
        // Only the dial command is counted, since Init is sent again before each attempt.
        for (const std::string &command : modem.Commands())
            dials += command == "ATDT5";
        EXPECT_EQ(dials, c.dials);
    }
}

TEST_F(DialingLineTest, AnUnansweredDialIsAbortedBeforeTheNextAttempt)
{
    modem_.ScriptDials({""});
    line_.Dial("Office Modem", "5", 2, 0);
    ASSERT_TRUE(PumpUntil([&] { return ended(); }, 10000));
    EXPECT_EQ(failed_, std::optional<bool>(true)) << "the modem answered";
    EXPECT_EQ(modem_.Commands(), (Lines{"ATE0V1", "ATDT5", "ATE0V1", "ATDT5"}))
        << "every Init reaches a modem that listens again";
    // The lone carriage return after each "ATDT5\r" is the byte that aborts the dial. The modem
    // answers it with NO CARRIER, and only then does the next Init go out. The last attempt is
    // aborted in the same way before the port closes.
    EXPECT_EQ(modem_.Heard(), "ATE0V1\rATDT5\r\rATE0V1\rATDT5\r\r");
    EXPECT_EQ(status_, (Lines{"ATE0V1", "OK", "ATDT5", "No answer", "NO CARRIER", "ATE0V1", "OK", "ATDT5",
                              "No answer", "NO CARRIER"}));
    EXPECT_EQ(line_.Port(), nullptr);
}

TEST_F(DialingLineTest, EachAttemptShowsItsCommandsAndAnswers)
{
    modem_.ScriptDials({"BUSY"});
    line_.Dial("Office Modem", "5", 2, 0);
    ASSERT_TRUE(PumpUntil([&] { return ended(); }));
    EXPECT_EQ(status_, (Lines{"ATE0V1", "OK", "ATDT5", "BUSY", "ATE0V1", "OK", "ATDT5", "BUSY"}));
}

// Here the attempts do not matter: each case allows 3 but fails at once for good, with
// ModemAnswered false.
TEST_F(DialingLineTest, NoModemToTalkToFailsUnanswered)
{
    struct Case {
        const char *what;
        std::string device;
        bool silent;
        const char *portEnv;
    } cases[] = {
        {"unknown device", "Nobody's Modem", false, nullptr},
        {"port will not open", "Office Modem", false, "/dev/no-such-tty"},
        {"silent modem", "Office Modem", true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.portEnv)
            ::setenv("TILLHOST_COM5", c.portEnv, 1);
        else
            ::setenv("TILLHOST_COM5", modem_.SlavePath().c_str(), 1);
        modem_.SetSilent(c.silent);
        // The cases share one line and one record, and a value left from the case before would end
        // the wait at once.
        failed_.reset();
        line_.Dial(c.device, "5", 3, 0);
        ASSERT_TRUE(PumpUntil([&] { return ended(); }));
        EXPECT_EQ(failed_, std::optional<bool>(false));
        EXPECT_EQ(line_.Port(), nullptr);
    }
    // The first two cases never reach the modem. The third sends Init once and gives up when it
    // goes unanswered.
    EXPECT_EQ(modem_.Commands(), (Lines{"ATE0V1"})) << "one Init to the silent modem, no dial";
}

TEST_F(DialingLineTest, ANumberThatCouldCarryACommandIsNeverSent)
{
    line_.Dial("Office Modem", "555;ATH1", 3, 0);
    ASSERT_TRUE(PumpUntil([&] { return ended(); }));
    // A refused number reports true even though nothing was sent, which sets it apart from a
    // missing or silent modem.
    EXPECT_EQ(failed_, std::optional<bool>(true));
    ASSERT_FALSE(status_.empty());
    // The last status line quotes the character that was refused.
    EXPECT_NE(status_.back().find("\";\""), std::string::npos) << status_.back();
    EXPECT_TRUE(modem_.Heard().empty());

    char bad = 0;
    EXPECT_EQ(modem::DialableNumber("9,W1-800 (555) 12.34*#P+T", &bad), "9,W180055512" "34*#P+T");
    // A carriage return would end the command early, so the whole number is refused instead of
    // being dialled as "1234".
    EXPECT_EQ(modem::DialableNumber("12\r34", &bad), "");
    EXPECT_EQ(bad, '\r');
}

// A detector of the line's user that collects a block up to its end: the
// modem's NO CARRIER inside the block must still end the line, and the same
// bytes as the register's data must reach it unchanged.
class BlockCollector : public serial::DataPacket {
public:
    // Listens on the same port as the line's own detector. A packet includes its start and end
    // marks, so it can be compared with the whole block.
    explicit BlockCollector(serial::ComPort &Port)
    {
        SetStartString("\x10\x02");
        SetEndString("\x10\x03");
        SetEndCondition(serial::EndCondition::String);
        SetComPort(&Port);
        SetEnabled(true);
        OnPacket = [this](const std::string &Packet) { Blocks.push_back(Packet); };
    }
    Lines Blocks;
};

TEST_F(DialingLineTest, TheModemsWordsInsideTheRegistersDataLeaveTheCallUp)
{
    const std::string words = "\r\nNO CARRIER\r\n";
    const std::string block = "\x10\x02" "total" + words + "more" + words + "\x01\x10\x03";
    // The words begin at offset 7 (2 mark bytes and "total") and are 14 bytes long. The second
    // case cuts at 21, right behind them, so the wait for silence starts and the next read must
    // stop it. The third cuts at 12, after "NO ", and at 31, after the "C" of the second NO
    // CARRIER.
    struct Case {
        const char *what;
        Lines reads;
    } cases[] = {
        {"one read", {block}},
        {"the words end a read", {block.substr(0, 7 + words.size()), block.substr(7 + words.size())}},
        {"the words split across reads", {block.substr(0, 12), block.substr(12, 19), block.substr(31)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        simreg::ModemFront modem;
        ::setenv("TILLHOST_COM5", modem.SlavePath().c_str(), 1);
        closed_ = connected_ = false;
        line_.Dial("Office Modem", "5", 1, 0);
        ASSERT_TRUE(PumpUntil([&] { return connected_; }));
        // Made only after the connect, since Port() is nil until Dial has opened the port.
        BlockCollector collector(*line_.Port());
        for (const std::string &read : c.reads) {
            // Each read arrives whole before the next is sent.
            const std::uint64_t before = line_.Port()->BytesReceived();
            modem.Inject(read);
            ASSERT_TRUE(PumpUntil([&] { return line_.Port()->BytesReceived() >= before + read.size(); }));
        }
        ASSERT_TRUE(PumpUntil([&] { return !collector.Blocks.empty(); }));
        EXPECT_EQ(collector.Blocks, Lines{block});
        // A second later the call is still up.
        PumpFor(1000);
        EXPECT_FALSE(closed_);
        EXPECT_TRUE(line_.Connected());
        // Also closes the port, so the next case can dial again with the same line.
        EXPECT_TRUE(line_.HangUp());
    }
}

TEST_F(DialingLineTest, ACarrierLostMidCallClosesTheLine)
{
    for (const bool insideABlock : {false, true}) {
        SCOPED_TRACE(insideABlock ? "inside a block" : "between blocks");
        simreg::ModemFront modem;
        ::setenv("TILLHOST_COM5", modem.SlavePath().c_str(), 1);
        closed_ = connected_ = false;
        line_.Dial("Office Modem", "5", 1, 0);
        ASSERT_TRUE(PumpUntil([&] { return connected_; }));
        // Filled only in the pass that needs a detector in the middle of a block.
        std::optional<BlockCollector> block;
        if (insideABlock) {
            // The block is under way and the modem's words come in two reads.
            block.emplace(*line_.Port());
            // Cut inside the words, so the line has to join the end of this read with the next one
            // to recognise them.
            const std::string first = "\x10\x02" "half a block\r\nNO CAR";
            const std::uint64_t before = line_.Port()->BytesReceived();
            modem.Inject(first);
            ASSERT_TRUE(PumpUntil([&] { return line_.Port()->BytesReceived() >= before + first.size(); }));
            // The end mark never comes, so the detector is still holding these bytes when the
            // carrier goes.
            EXPECT_TRUE(block->Collecting());
            EXPECT_FALSE(closed_);
            // Nothing follows these bytes, and that silence is what tells a lost carrier from
            // register data.
            modem.Inject("RIER\r\n");
        } else {
            modem.DropCarrier();
        }
        ASSERT_TRUE(PumpUntil([&] { return closed_; }));
        EXPECT_FALSE(line_.Connected());
        EXPECT_EQ(line_.Port(), nullptr);
        block.reset();
    }
}

} // namespace
