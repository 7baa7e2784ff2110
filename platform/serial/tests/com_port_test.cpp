/*
 * Drives a real ComPort against a simulated register over a pseudo-terminal. The fixture points
 * COM1 at the register through the environment, and each test opens the port, sends bytes one way
 * or the other and pumps messages until the expected effect shows. Detectors and port callbacks
 * run inside that pumping, so results are checked only after a wait has succeeded. The tests cover
 * open errors, settings, packet order, time-outs, a lost device, traffic counts and the two logs.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <cstdlib>
#include <filesystem>

#include "platform/core/paths.h"
#include "platform/serial/com_port.h"
#include "platform/serial/data_packet.h"
#include "platform/serial/line_traffic.h"
#include "platform/serial/port_error.h"
#include "testsupport/pump.h"
#include "testsupport/simreg/register.h"
#include "testsupport/temp_root.h"
#include "testsupport/virtual_time.h"

namespace {

using simreg::unhex;
using testsupport::PumpUntil;

// A port on COM1 wired to a simulated register through TILLHOST_COM1.
class ComPortTest : public ::testing::Test {
protected:
    // The variable is set once reg_ exists, because its value is the path of the register's own
    // line.
    ComPortTest() : reg_(*simreg::profileFor("6500"), 0) { ::setenv("TILLHOST_COM1", reg_.SlavePath().c_str(), 1); }
    ~ComPortTest() override { ::unsetenv("TILLHOST_COM1"); }

    testsupport::TempRoot root_;
    simreg::Register reg_;
    // Declared last, so the port is destroyed before the register at the other end of its line.
    serial::ComPort port_;
};

TEST_F(ComPortTest, OpenErrorsNameThePortAndItsDevice)
{
    try {
        port_.Open("COM7");
        // FAIL only records the failure and returns; it throws nothing that the handler below
        // could take for the expected error.
        FAIL() << "an unconfigured port opened";
    } catch (const serial::EPortError &e) {
        EXPECT_NE(std::string(e.what()).find("COM7"), std::string::npos) << e.what();
    }
    ::setenv("TILLHOST_COM7", "/dev/no-such-tty", 1);
    try {
        port_.Open("COM7");
        FAIL() << "a missing device opened";
    } catch (const serial::EPortError &e) {
        // With a device configured, the message has to name both the port and the path that could
        // not be opened.
        EXPECT_NE(std::string(e.what()).find("COM7"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("/dev/no-such-tty"), std::string::npos) << e.what();
    }
    ::unsetenv("TILLHOST_COM7");
    EXPECT_FALSE(port_.IsOpen());
    EXPECT_THROW(port_.PutString("x"), serial::EPortError);
}

TEST_F(ComPortTest, APseudoTerminalTakesEverySettingAndHasNoModemLines)
{
    // Set while the port is still closed; the settings after Open act on a live line.
    port_.SetBaud(9600);
    port_.Open("COM1");
    EXPECT_NO_THROW(port_.SetBaud(19200));
    EXPECT_NO_THROW(port_.SetDataBits(7));
    EXPECT_NO_THROW(port_.SetParity(serial::Parity::Odd));
    EXPECT_NO_THROW(port_.SetRtsFlow(true));
    EXPECT_FALSE(port_.CTS());
    EXPECT_FALSE(port_.DSR());
    EXPECT_FALSE(port_.DCD());
    port_.PutString(unhex("10 06"));
    // The bytes cross to the register on their own time, so its event list is read only after this
    // wait.
    EXPECT_TRUE(reg_.WaitFor([](const std::vector<simreg::Event> &e) { return !e.empty(); }));
    EXPECT_EQ(reg_.Events().at(0).kind, simreg::Event::Ack);
    // A host may reopen its port.
    port_.Close();
    port_.Open("COM1");
    EXPECT_TRUE(port_.IsOpen());
}

TEST_F(ComPortTest, EventsArriveQueuedInStreamOrder)
{
    port_.Open("COM1");
    serial::DataPacket ack, blk, eot;
    ack.SetStartString(unhex("10 06"));
    eot.SetStartString(unhex("10 04"));
    blk.SetStartString(unhex("10 02"));
    blk.SetEndCondition(serial::EndCondition::String);
    blk.SetEndString(unhex("10 03") + "??");
    blk.SetDleDoubled(true);
    std::vector<std::string> order;
    auto record = [&](const char *name) {
        // The name is captured by value because record has returned by the time the handler runs;
        // order is held by reference and outlives the detectors' use of it.
        return [&, name](const std::string &) {
            order.push_back(name);
            // A handler may process messages; the order of the stream holds.
            testsupport::PumpFor(5);
        };
    };
    ack.OnPacket = record("ack");
    blk.OnPacket = record("blk");
    eot.OnPacket = record("eot");
    for (serial::DataPacket *d : {&ack, &blk, &eot}) {
        d->SetComPort(&port_);
        d->SetEnabled(true);
    }
    // One burst holds all three events. In the block, 10 10 is a doubled data DLE, the 10 03 after
    // it starts the end string, and AA BB fill its two "?" places. The last 10 04 lies outside the
    // block and fires eot.
    reg_.Send(unhex("10 06 10 02 01 10 10 10 03 AA BB 10 04"));
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"ack", "blk", "eot"}));
}

TEST_F(ComPortTest, ATimedOutPacketIsDroppedAndTheNextOneMatches)
{
    // The packet runs out of time only once no byte of it is on its way.
    testsupport::VirtualTime clock;
    port_.Open("COM1");
    serial::DataPacket blk;
    blk.SetStartString(unhex("10 02"));
    blk.SetEndCondition(serial::EndCondition::String);
    blk.SetEndString(unhex("10 03") + "?");
    blk.SetTimeOut(3000);
    int timeouts = 0;
    std::vector<std::string> packets;
    blk.OnTimeout = [&] { ++timeouts; };
    blk.OnPacket = [&](const std::string &p) { packets.push_back(p); };
    blk.SetComPort(&port_);
    blk.SetEnabled(true);
    // A start and one data byte with no end string, so only the time-out can finish this packet.
    reg_.Send(unhex("10 02 01"));
    ASSERT_TRUE(PumpUntil([&] { return timeouts == 1; }));
    // Nothing enables the detector again here: a time-out must leave it on, whereas a match turns
    // it off. The byte 01 of the first packet must not show up in the second.
    reg_.Send(unhex("10 02 05 10 03 EE"));
    ASSERT_TRUE(PumpUntil([&] { return packets.size() == 1; }));
    EXPECT_EQ(packets[0], unhex("10 02 05 10 03 EE"));
    EXPECT_NE(port_.Log().Text().find("Packet_Time_Out"), std::string::npos);
}

TEST_F(ComPortTest, ADeviceThatGoesAwayIsALineError)
{
    port_.Open("COM1");
    std::vector<int> codes;
    port_.OnTriggerLineError = [&](int code, bool) { codes.push_back(code); };
    reg_.Hangup();
    ASSERT_TRUE(PumpUntil([&] { return !codes.empty(); }));
    // Exactly one error with code 0 is expected, not one for each failed read.
    EXPECT_EQ(codes, std::vector<int>{0});
    // The port closes without a call to Close, possibly after the error was reported, hence a
    // second wait.
    EXPECT_TRUE(PumpUntil([&] { return !port_.IsOpen(); }));
}

// The register's line is one device whether the host opens it by the
// register's own name (a link) or by the pseudo-terminal's path, as a user
// types it: its traffic counts under the device's path, so the register sees
// the bytes the host sent arrive and is idle again (what virtual time waits
// for), and the port's closing is seen.
TEST_F(ComPortTest, ALineCountsAsOneDeviceWhateverNameOpensIt)
{
    const std::string device = reg_.DevicePath();
    // Makes sure the two names really are a link and its target; otherwise the loop would not test
    // what it claims.
    ASSERT_EQ(std::filesystem::canonical(reg_.SlavePath()).string(), device);
    for (const std::string &name : {reg_.SlavePath(), device}) {
        SCOPED_TRACE(name);
        ::setenv("TILLHOST_COM1", name.c_str(), 1);
        // The sent count and the register's events carry over from the first name to the second,
        // so both are compared with their values before the write. The opened count goes back to 0
        // at each Close and is checked as it stands.
        const std::uint64_t sent = serial::TrafficOf(device).sent;
        const std::size_t heard = reg_.Events().size();
        port_.Open("COM1");
        EXPECT_EQ(serial::TrafficOf(device).opened, 1);
        port_.PutString(unhex("10 06"));
        EXPECT_TRUE(reg_.WaitFor([&](const std::vector<simreg::Event> &e) { return e.size() > heard; }));
        // 10 06 is two bytes, counted under the device's path even when the port was opened
        // through the link.
        EXPECT_EQ(serial::TrafficOf(device).sent, sent + 2);
        EXPECT_TRUE(PumpUntil([&] { return !reg_.Busy(); }));
        port_.Close();
        EXPECT_EQ(serial::TrafficOf(device).opened, 0);
    }
}

TEST_F(ComPortTest, LogIsBoundedAndTraceHoldsBothDirections)
{
    port_.Trace().SetEnabled(true);
    port_.Open("COM1");
    port_.PutString(unhex("10 02 41"));
    reg_.Send(unhex("10 06"));
    ASSERT_TRUE(PumpUntil([&] { return port_.Trace().Text().find(" Rx 10 06") != std::string::npos; }));
    EXPECT_NE(port_.Trace().Text().find(" Tx 10 02 41"), std::string::npos);

    // Enough entries to pass the limit: the newest must survive and the first must be gone.
    for (int i = 0; i < 5000; ++i)
        port_.AddLogEntry("Entry_" + std::to_string(i));
    const std::string log = port_.Log().Text();
    EXPECT_LE(log.size(), serial::ComPort::kLogBytes);
    EXPECT_NE(log.find("Entry_4999"), std::string::npos);
    EXPECT_EQ(log.find("Entry_0\n"), std::string::npos);

    port_.Trace().SetFileName("C:\\APRO.TRC");
    port_.Trace().WriteFile();
    const QFileInfo info(QString::fromStdString(plat::hostPath("C:\\APRO.TRC")));
    EXPECT_TRUE(info.exists());
    // The mask picks out the read and write bits of group and others, and all of them must be
    // clear.
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);

    port_.Log().SetEnabled(false);
    port_.AddLogEntry("Not_Logged");
    EXPECT_EQ(port_.Log().Text().find("Not_Logged"), std::string::npos);
}

} // namespace
