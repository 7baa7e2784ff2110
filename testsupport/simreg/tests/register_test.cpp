#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "testsupport/simreg/modem_front.h"
#include "testsupport/simreg/register.h"

namespace {

using namespace simreg;

// The host's end of the line: the slave side opened raw.
class Host {
public:
    explicit Host(const std::string &path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        termios tio{};
        ::tcgetattr(fd_, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(fd_, TCSANOW, &tio);
    }
    ~Host() { ::close(fd_); }
    void send(const std::string &bytes) { ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    // Reads until `count` bytes came or nothing more comes for `quietMs`.
    std::string read(std::size_t count, int quietMs = 300)
    {
        std::string out;
        char buffer[512];
        while (out.size() < count) {
            pollfd pfd{fd_, POLLIN, 0};
            if (::poll(&pfd, 1, quietMs) <= 0)
                break;
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            out.append(buffer, std::size_t(n));
        }
        return out;
    }

private:
    int fd_;
};

const std::string kAck{DLE, ACK}, kNak{DLE, NAK}, kEot{DLE, EOT};
const std::string kCrcRequest = unhex("E0 07 00 12 34 01 16");

TEST(SimRegister, ScriptedTransferRunsOnTheHostsAcks)
{
    Register reg(*profileFor("6500"), 0);
    reg.OnRequestRecords(kCrcRequest, {unhex("AA"), unhex("BB 10")});
    Host host(reg.SlavePath());
    host.send(frame(Framing::Crc, kCrcRequest));
    const std::string first = frame(Framing::Crc, registerBlock(reg.GetProfile(), kCrcRequest, 0, 2, unhex("AA")));
    EXPECT_EQ(hex(host.read(first.size())), hex(first));
    host.send(kNak);
    EXPECT_EQ(hex(host.read(first.size())), hex(first)) << "a NAK repeats the block";
    host.send(kAck);
    const std::string second = frame(Framing::Crc, registerBlock(reg.GetProfile(), kCrcRequest, 1, 2, unhex("BB 10")));
    EXPECT_EQ(hex(host.read(second.size())), hex(second));
    host.send(kAck);
    EXPECT_EQ(hex(host.read(2)), hex(kEot)) << "the CRC group ends with DLE EOT";
    ASSERT_TRUE(reg.WaitFor([](const std::vector<Event> &e) { return e.size() >= 4; }));
    const std::vector<Event> events = reg.Events();
    EXPECT_EQ(events[0].kind, Event::Block);
    EXPECT_EQ(hex(events[0].body), hex(kCrcRequest));
    EXPECT_EQ(events[1].kind, Event::Nak);
    EXPECT_EQ(events[2].kind, Event::Ack);
}

TEST(SimRegister, UnscriptedBlocksAreAcknowledgedAndBadOnesRefused)
{
    Register reg(*profileFor("650"), 0);
    Host host(reg.SlavePath());
    host.send(frame(Framing::Sum, unhex("01 00 10 02")));
    EXPECT_EQ(hex(host.read(2)), hex(kAck));
    host.send(unhex("10 02 01 10 03 00"));
    EXPECT_EQ(hex(host.read(2)), hex(kNak));
    host.send(unhex("FF"));
    ASSERT_TRUE(reg.WaitFor([](const std::vector<Event> &e) { return e.size() == 3; }));
    EXPECT_EQ(reg.Events()[2].kind, Event::LoneByte);
    EXPECT_EQ(hex(reg.BlocksHeard().at(0)), "01 00 10 02");
}

TEST(SimRegister, EachFaultChangesWhatTheHostGets)
{
    const Profile &p = *profileFor("6500");
    const std::string block = frame(Framing::Crc, registerBlock(p, kCrcRequest, 0, 1, unhex("AA BB")));
    const std::string request = frame(Framing::Crc, kCrcRequest);
    const std::string status = frame(Framing::Crc, unhex("A0 00 12 34 01 16"));
    struct Case {
        const char *name;
        Fault fault;
        std::string send;
        std::string expected;
    } cases[] = {
        {"drop a byte", {.kind = Fault::DropByte, .block = 0, .param = 3}, request, block.substr(0, 3) + block.substr(4)},
        {"flip a bit", {.kind = Fault::FlipBit, .block = 0, .param = 2, .bit = 0}, request,
         block.substr(0, 2) + char(block[2] ^ 1) + block.substr(3)},
        {"duplicate a block", {.kind = Fault::Duplicate}, request, block + block},
        {"DLE EOT for a block", {.kind = Fault::EotForBlock}, request, kEot},
        {"garbage before DLE STX", {.kind = Fault::Garbage, .bytes = unhex("41 10 42")}, request,
         unhex("41 10 42") + block},
        {"stall", {.kind = Fault::Stall, .param = 50}, request, block},
        {"NAK", {.kind = Fault::Nak}, request, kNak},
        {"lose an ACK", {.kind = Fault::LoseAck}, frame(Framing::Crc, unhex("F0 01")), ""},
        {"a status character", {.kind = Fault::StatusChar, .bytes = "7"}, request,
         frame(Framing::Crc, statusReply(p, '7'))},
        {"busy", {.kind = Fault::Busy}, status, frame(Framing::Crc, statusAnswer(p, 0x80))},
        {"not ready", {.kind = Fault::Star}, request, frame(Framing::Crc, statusAnswer(p, '*'))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Register reg(p, 0);
        reg.OnRequestRecords(kCrcRequest, {unhex("AA BB")});
        reg.AddFault(c.fault);
        Host host(reg.SlavePath());
        host.send(c.send);
        // Once the register has handled what it heard, its answer is on the
        // line (a stalled one follows by itself), however busy the machine.
        ASSERT_TRUE(reg.WaitFor([](const std::vector<Event> &e) { return !e.empty(); }));
        EXPECT_EQ(hex(host.read(c.expected.size(), 3000)), hex(c.expected));
        EXPECT_EQ(hex(host.read(1, 0)), "") << "nothing more";
        EXPECT_NE(reg.TraceText().find("# "), std::string::npos) << "the trace says what the register did";
    }
}

// A held block waits for the test, the register not busy meanwhile (a clock
// with virtual timers moves on), and goes out when released.
TEST(SimRegister, AHeldBlockGoesOutWhenReleased)
{
    const Profile &p = *profileFor("6500");
    const std::string block = frame(Framing::Crc, registerBlock(p, kCrcRequest, 0, 1, unhex("AA BB")));
    Register reg(p, 0);
    reg.OnRequestRecords(kCrcRequest, {unhex("AA BB")});
    reg.AddFault({.kind = Fault::Hold});
    Host host(reg.SlavePath());
    host.send(frame(Framing::Crc, kCrcRequest));
    ASSERT_TRUE(reg.WaitFor([](const std::vector<Event> &e) { return e.size() == 1; }));
    EXPECT_FALSE(reg.Busy());
    EXPECT_EQ(hex(host.read(1, 150)), "");
    reg.ReleaseHeld();
    EXPECT_EQ(hex(host.read(block.size())), hex(block));
}

TEST(SimRegister, FaultsFireAsOftenAsAskedThenItBehaves)
{
    const Profile &p = *profileFor("6500");
    Register reg(p, 0);
    reg.AddFault({.kind = Fault::Busy, .times = 2});
    Host host(reg.SlavePath());
    const std::string status = frame(Framing::Crc, unhex("A0 00 12 34 01 16"));
    const std::string busy = frame(Framing::Crc, statusAnswer(p, 0x80));
    const std::string ready = frame(Framing::Crc, statusAnswer(p, 0x20));
    for (const std::string &expected : {busy, busy, ready}) {
        host.send(status);
        EXPECT_EQ(hex(host.read(expected.size())), hex(expected));
    }
}

// A block sent a record short: its last record lost, or opening the next
// block, the records after it in blocks as full as it was (the sum group's
// two leading bytes kept in front of each); the next transfer goes whole.
TEST(SimRegister, AShortBlockLosesItsLastRecordOrCarriesItOn)
{
    const Profile &p = *profileFor("650");
    const std::string request = unhex("00 00 00 00 00 00 00 00 03 00 00 00 08");
    const std::vector<std::string> two = {unhex("0A 00 A1 A2"), unhex("0B 00 B1 B2"), unhex("0C 00 C1")};
    const std::vector<std::string> full = {unhex("0A 00 A1 A2"), unhex("0B 00 B1 B2"), unhex("0C 00 C1 C2")};
    const struct {
        const char *name;
        std::vector<std::string> held;
        Fault fault;
        std::vector<std::string> sent;
    } cases[] = {
        {"carried on", two, {.kind = Fault::ShortBlock, .block = 0, .param = 1, .bit = 1},
         {unhex("0A 00 A1"), unhex("0B 00 A2 B1"), unhex("0C 00 B2 C1")}},
        {"carried into a block more", full, {.kind = Fault::ShortBlock, .block = 1, .param = 1, .bit = 1},
         {unhex("0A 00 A1 A2"), unhex("0B 00 B1"), unhex("0C 00 B2 C1"), unhex("0C 00 C2")}},
        {"lost", two, {.kind = Fault::ShortBlock, .block = 1, .param = 1},
         {unhex("0A 00 A1 A2"), unhex("0B 00 B1"), unhex("0C 00 C1")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Register reg(p, 0);
        reg.SetProgram(unhex("08"), c.held);
        reg.AddFault(c.fault);
        Host host(reg.SlavePath());
        for (const std::vector<std::string> *blocks : {&c.sent, &c.held}) {
            host.send(frame(Framing::Sum, request));
            for (std::size_t i = 0; i < blocks->size(); ++i) {
                const std::string expected =
                    frame(Framing::Sum, registerBlock(p, request, int(i), int(blocks->size()), (*blocks)[i]));
                EXPECT_EQ(hex(host.read(expected.size())), hex(expected)) << "block " << i;
                host.send(kAck);
            }
            EXPECT_EQ(hex(host.read(1, 100)), "") << "nothing more";
        }
    }
}

// A SAM5100 register that heard the host's frame cut short answers the
// host's repeat once the line has been quiet past the gap, as the clock
// counts it; before that the repeat would have been read as the cut block's
// data, and the register would have answered nothing ever again.
TEST(SimRegister, ASam5100RegisterHearsTheRepeatOfAFrameCutShort)
{
    plat::ManualClock clock(plat::EncodeDate(2026, 12, 13));
    plat::Clock *old = plat::setClock(&clock);
    {
        Register reg(*profileFor("5100"), 0);
        const std::string request = unhex("0B 01 02 01 00 00 01 00 00 00 00");
        reg.OnRequestRecords(request, {unhex("01 02 03")});
        const std::string answer = frame(Framing::Sam5100, registerBlock(reg.GetProfile(), request, 0, 1, unhex("01 02 03")));
        Host host(reg.SlavePath());
        const std::string cut = frame(Framing::Sam5100, request).substr(0, 6);
        host.send(cut);
        ASSERT_TRUE(reg.WaitFor([&](const std::vector<Event> &) { return reg.Heard().size() == cut.size(); }));
        clock.advanceMs(kBlockGapMs);
        host.send(frame(Framing::Sam5100, request));
        EXPECT_EQ(hex(host.read(answer.size())), hex(answer));
        EXPECT_NE(reg.TraceText().find("# unfinished block of 6 bytes dropped"), std::string::npos);
    }
    plat::setClock(old);
}

// A SAM5200 whose end block is late sends it once the clock has moved on by
// the delay after the last block's DLE ACK; until then it is not busy, so a
// clock with virtual timers moves on to it.
TEST(SimRegister, ALateSam5200EndBlockGoesOutOnceTheClockHasMovedOn)
{
    plat::ManualClock clock(plat::EncodeDate(2026, 12, 13));
    plat::Clock *old = plat::setClock(&clock);
    {
        const Profile &p = *profileFor("5200");
        Register reg(p, 0);
        reg.SetProgram(std::string(1, '\x06'), {unhex("AA BB")});
        reg.AddFault({.kind = Fault::LateEndBlock, .param = 100});
        Host host(reg.SlavePath());
        const std::string request = unhex("01 00 00 00 00 00 00 00 03 00 00 00 06");
        host.send(frame(Framing::Sum, request));
        const std::string block = frame(Framing::Sum, registerBlock(p, request, 0, 1, unhex("AA BB")));
        EXPECT_EQ(hex(host.read(block.size())), hex(block));
        host.send(kAck);
        ASSERT_TRUE(reg.WaitFor([](const std::vector<Event> &e) { return e.size() == 2; }));
        EXPECT_EQ(hex(host.read(1, 150)), "") << "the end block waits for the clock";
        EXPECT_FALSE(reg.Busy());
        EXPECT_EQ(reg.NextDueMs(), clock.monotonicMs() + 100);
        clock.advanceMs(100);
        const std::string end = frame(Framing::Sum, registerBlock(p, request, 1, 2, ""));
        EXPECT_EQ(hex(host.read(end.size())), hex(end));
    }
    plat::setClock(old);
}

// A SAM5100 send whose last block the host sends again (it missed the DLE
// ACK) is taken once: the repeat is acknowledged and the program stays whole.
TEST(SimRegister, ARepeatedLastBlockOfASam5100SendChangesNothing)
{
    Register reg(*profileFor("5100"), 0);
    const auto block = [](int left, const std::string &records) {
        std::string body = unhex("00") + char(left) + unhex("01 01 00 01 01 00 00 00 00") + records;
        body[0] = char(body.size());
        return frame(Framing::Sam5100, body);
    };
    Host host(reg.SlavePath());
    for (const std::string &sent : {block(2, unhex("AA")), block(1, unhex("BB")), block(1, unhex("BB"))}) {
        host.send(sent);
        EXPECT_EQ(hex(host.read(2)), hex(kAck));
    }
    EXPECT_EQ(reg.Program(unhex("01 00 01")), (std::vector<std::string>{unhex("AA"), unhex("BB")}));
    EXPECT_EQ(reg.Sent().size(), 1u);
}

// The system gives a closed pseudo-terminal's number to the next one opened,
// by this program or any other running beside it: a host opening a hung-up
// register's name again must not reach that device.
TEST(SimRegister, AHungUpRegistersNameOpensNoOtherDevice)
{
    Register reg(*profileFor("5100"), 0);
    const std::string name = reg.SlavePath();
    reg.Hangup();
    const PtyPair next("next");
    const int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_EQ(fd, -1) << name << " opened " << next.DevicePath();
    if (fd >= 0)
        ::close(fd);
}

// The carrier dropped from the test's thread while the modem's own thread
// waits on the register's line: the number of that line's descriptor goes
// to the next files opened, and none of their bytes reach the host.
TEST(SimModemFront, ACarrierDroppedFromAnotherThreadPassesNothingMore)
{
    Register reg(*profileFor("5100"), 0);
    const std::string request = unhex("0B 01 02 01 00 00 01 00 00 00 00");
    reg.OnRequestRecords(request, {unhex("01 02 03")});
    ModemFront modem(reg.SlavePath());
    Host host(modem.SlavePath());
    host.send("ATDT1\r");
    ASSERT_EQ(host.read(16), "\r\nCONNECT 9600\r\n");
    // The register's answer comes through: the line is connected.
    host.send(frame(Framing::Sam5100, request));
    ASSERT_NE(host.read(4096).find(unhex("01 02 03")), std::string::npos);

    modem.DropCarrier();
    std::vector<std::FILE *> files;
    for (int i = 0; i < 32; ++i) {
        std::FILE *file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::fputs("noise of a file", file);
        std::fflush(file);
        std::rewind(file);
        files.push_back(file);
    }
    EXPECT_EQ(host.read(64, 100), "\r\nNO CARRIER\r\n");
    for (std::FILE *file : files)
        std::fclose(file);
}

TEST(SimRegister, TraceReplaysIntoAnotherRegister)
{
    std::string trace;
    std::string received;
    {
        Register reg(*profileFor("5100"), 0);
        const std::string request = unhex("0B 01 02 01 00 00 01 00 00 00 00");
        reg.OnRequestRecords(request, {unhex("01 02 03")});
        Host host(reg.SlavePath());
        host.send(frame(Framing::Sam5100, request));
        received = host.read(12);
        trace = reg.TraceText();
    }
    EXPECT_NE(trace.find(" H>R 10 02 0B 01 02"), std::string::npos);
    EXPECT_NE(trace.find(" R>H " + hex(received)), std::string::npos);

    Register replayer(*profileFor("5100"), 0);
    replayer.Replay(trace);
    Host host(replayer.SlavePath());
    EXPECT_EQ(host.read(1, 100), "") << "the reply waits for the host's request";
    host.send(frame(Framing::Sam5100, unhex("0B 01 02 01 00 00 01 00 00 00 00")));
    EXPECT_EQ(hex(host.read(received.size())), hex(received));
}

} // namespace
