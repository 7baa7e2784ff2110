/*
 * Drives whole sessions through TCommunicate, over a direct line or a dialled one, from OpenPort
 * to Finish. COM names lead to simulated devices through TILLHOST_COM variables, which must be set
 * before OpenPort. The session reports through a notify target into outcomes_, where got() waits
 * for a message, and its progress lines are read with texts(). The port is held from OpenPort
 * until Finish, a failed call or a lost carrier, and CommPortInUse shows that hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "comms/communicate.h"
#include "comms/tests/link_fixture.h"
#include "foundation/obj_registry.h"
#include "framework/ecr.h"
#include "platform/core/paths.h"
#include "platform/core/ports.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/pump.h"
#include "testsupport/simreg/modem_front.h"
#include "testsupport/simreg/switch_box.h"

namespace {

using testsupport::PumpUntil;
using Lines = std::vector<std::string>;

// Text of each progress line without its time.
Lines texts(const TCommunicate &w)
{
    return commstest::ProgressTexts(w.mmoProgress);
}

bool has(const Lines &lines, const std::string &text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

class CommunicateTest : public commstest::LinkTest {
protected:
    CommunicateTest()
    {
        machine_ = std::make_unique<tMachine>();
        machine_->MachineId = "Front";
        machine_->BaudRate = 9600;
        machine_->StoreNumber = 7;
        machine_->MachineNumber = 2;
        machine_->SetEcr(static_cast<tEcr *>(CreateComponent(FindStreamableClass("tEcrSam510037"), nullptr)));
    }
    ~CommunicateTest() override
    {
        ::unsetenv("TILLHOST_COM3");
        ::unsetenv("TILLHOST_COM4");
    }

    // The callback records slot and message, so a test can tell which window spoke. It refers to
    // this fixture, so a window must not outlive it.
    std::unique_ptr<TCommunicate> window(tMachine &m, std::uint8_t slot = 1)
    {
        return std::make_unique<TCommunicate>(
            9, m, slot,
            TNotifyTarget{&receiver_, [this](std::uint8_t s, tMpMessage msg) { outcomes_.emplace_back(s, msg); }}, 0);
    }
    // Searches all outcomes recorded so far, so an old message also counts. A loop that uses it
    // has to clear outcomes_ for each row.
    bool got(tMpMessage m)
    {
        return PumpUntil([&] {
            for (const auto &o : outcomes_)
                if (o.second == m)
                    return true;
            return false;
        });
    }
};

// A direct line needs no pumping: port, first lines and link are there when OpenPort returns.
// Finish releases the port, writes the progress to CommError.txt with CRLF line ends, and leaves a
// log row under LogId whose Result is Successful for MpmSuccessfull.
TEST_F(CommunicateTest, ADirectLineShowsItsModemLinesAndIsHeldUntilFinished)
{
    simreg::Register reg(*simreg::profileFor("5100"), 0);
    ::setenv("TILLHOST_COM3", reg.SlavePath().c_str(), 1);
    auto w = window(*machine_);
    EXPECT_EQ(w->Caption(), "Communicating with: Front");
    w->OpenPort("Direct to COM3", "");
    const Lines lines = texts(*w);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3),
              (Lines{"Initiating Communications", "Using Direct to COM3", "CTS: OFF  DSR: OFF  DCD: OFF"}))
        << "then the logon's own lines";
    EXPECT_TRUE(CommPortInUse("COM3"));
    ASSERT_NE(w->CommDm(), nullptr) << "the model's link is made and logs on";

    auto second = window(*machine_, 2);
    EXPECT_THROW(second->OpenPort("Direct to COM3", ""), EAlreadyOpen);

    w->Finish(MpmSuccessfull);
    EXPECT_FALSE(CommPortInUse("COM3"));
    EXPECT_EQ(texts(*w).back(), "Terminating Communications");
    EXPECT_TRUE(w->LogDone());
    std::ifstream in(root_.host("CommError.txt"), std::ios::binary);
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_NE(file.str().find("Initiating Communications\r\n"), std::string::npos);
    EXPECT_NE(file.str().find("Terminating Communications\r\n"), std::string::npos);

    auto table = NewCommLogTable();
    table->Open();
    ASSERT_TRUE(table->FindKey({db::Value(w->LogId())}));
    EXPECT_EQ(table->FieldByName("Result").AsString(), "Successful");
    EXPECT_EQ(table->FieldByName("MachineID").AsString(), "Front");
    EXPECT_EQ(table->FieldByName("CommType").AsString(), "");
}

// CommError.txt that cannot be written is named where it is on the host.
TEST_F(CommunicateTest, ACommErrorFileThatCannotBeWrittenIsNamedByItsHostPath)
{
    simreg::Register reg(*simreg::profileFor("5100"), 0);
    ::setenv("TILLHOST_COM3", reg.SlavePath().c_str(), 1);
    // A directory of that name makes the write fail for any user, while withdrawn permissions
    // would not stop a privileged one.
    std::filesystem::create_directory(root_.host("CommError.txt"));
    auto w = window(*machine_);
    w->OpenPort("Direct to COM3", "");
    w->Finish(MpmSuccessfull);
    const Lines lines = texts(*w);
    const std::string label = plat::ShownPath("C:\\CommError.txt") + ": ";
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string &l) { return l.rfind(label, 0) == 0; }))
        << ::testing::PrintToString(lines);
}

// The port name must be free again after the error, or a later session on COM3 would be refused.
TEST_F(CommunicateTest, AMissingDeviceRaisesToTheCaller)
{
    ::setenv("TILLHOST_COM3", "/dev/no-such-tty", 1);
    auto w = window(*machine_);
    EXPECT_THROW(w->OpenPort("Direct to COM3", ""), std::exception);
    EXPECT_FALSE(CommPortInUse("COM3"));
}

// A Distributed box gets its number as two hex digits, 26 as 1A and 255 as FF; a 4 Port box gets a
// letter, 3 as C. Port 5 of four, number 0 and type None send neither wake-up nor select.
TEST_F(CommunicateTest, TheSwitchBoxIsSelectedBeforeTheLogon)
{
    const struct {
        const char *type;
        int number;
        simreg::SwitchBox::Kind kind;
        // The select literals are split because a hex escape takes in every hex digit after it:
        // \x13 joined to 1A would be read as one number.
        std::string wake, select;
    } cases[] = {
        {"Distributed", 26, simreg::SwitchBox::Distributed, "\x13\x12\x12\x04", "\x13" "1A\x01"},
        {"Distributed", 255, simreg::SwitchBox::Distributed, "\x13\x12\x12\x04", "\x13" "FF\x01"},
        {"4 Port", 3, simreg::SwitchBox::FourPort, "\x1b\x14\x04", "\x1b\x14" "C"},
        {"4 Port", 5, simreg::SwitchBox::FourPort, "", ""},
        {"Distributed", 0, simreg::SwitchBox::Distributed, "", ""},
        {"None", 1, simreg::SwitchBox::Distributed, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.number));
        simreg::SwitchBox box(c.kind);
        ::setenv("TILLHOST_COM3", box.SlavePath().c_str(), 1);
        machine_->SwitchType = c.type;
        machine_->SwitchNumber = c.number;
        auto w = window(*machine_);
        w->OpenPort("Direct to COM3", "");
        // The logon may have sent bytes by now, so the test looks for the bytes 13 and 1B that
        // open a wake-up, not for silence.
        if (c.wake.empty()) {
            testsupport::PumpFor(30);
            EXPECT_EQ(box.Heard().find('\x13'), std::string::npos) << simreg::hex(box.Heard());
            EXPECT_EQ(box.Heard().find('\x1b'), std::string::npos) << simreg::hex(box.Heard());
        } else {
            ASSERT_TRUE(box.WaitForHeard(c.wake + c.select));
            const auto chunks = box.Chunks();
            EXPECT_EQ(chunks.front().bytes, c.wake);
            // The wake-up and select must be the very first bytes, which proves that no logon byte
            // went out ahead of them.
            EXPECT_EQ(box.Heard().rfind(c.wake + c.select, 0), 0u) << simreg::hex(box.Heard());
            double selectAt = 0;
            for (const auto &chunk : chunks)
                if (chunk.bytes.rfind(c.select, 0) == 0) {
                    selectAt = chunk.ms;
                    break;
                }
            // The box stamps what it hears with the test's clock, which moves
            // only once the box has taken the wake-up.
            EXPECT_EQ(selectAt - chunks.front().ms, double(plat::scaledMs(1500))) << "the box gets its pause";
            EXPECT_EQ(box.Selected(), c.number);
        }
        w->Finish(MpmFailed);
    }
}

// Four calls give three lines, because the true flag adds <B> to the last line instead of starting
// one. The space before <B> is the one that the error text already ends with.
TEST_F(CommunicateTest, LineErrorsAreShownByCode)
{
    auto w = window(*machine_);
    w->LineError(3, false);
    w->LineError(0, false);
    w->LineError(9, false);
    w->LineError(0, true);
    EXPECT_EQ(texts(*w), (Lines{" <Comm. Error 3 parity> ", " <UNDEFINED COMM ERROR> ",
                                " <Comm. Error 9 Undefined> <B>"}));
}

// A click reports through the notify target with the window's slot, 5 here, and the test pumps
// until the message is in. BusyTimer running out is reported the same way.
TEST_F(CommunicateTest, ButtonsPostTheirMessages)
{
    auto w = window(*machine_, 5);
    w->btnCancelClick();
    EXPECT_FALSE(w->CancelEnabled());
    ASSERT_TRUE(got(MpmUserCancel));
    EXPECT_EQ(outcomes_.back().first, 5);
    w->btnCancelAllClick();
    ASSERT_TRUE(got(MpmUserCancelAll));
    EXPECT_FALSE(w->NoActivityTimer.isActive());
    w->BusyTimer.startMs(10);
    ASSERT_TRUE(got(MpmBusyTimeOut));
}

class DialingCommunicateTest : public CommunicateTest {
protected:
    // reg_ is declared before modem_, which needs its path, and so is also destroyed after it. The
    // device name leads to COM4, and COM4 to the modem's line.
    DialingCommunicateTest() : reg_(*simreg::profileFor("5100"), 0), modem_(reg_.SlavePath())
    {
        ::setenv("TILLHOST_COM4", modem_.SlavePath().c_str(), 1);
        plat::setDialingDevice("Office Modem", "COM4");
        machine_->DialStr = "555-0100";
    }
    simreg::Register reg_;
    simreg::ModemFront modem_;
};

// The dash of 555-0100 is dropped, giving ATDT5550100. The link is made once the modem has
// connected, so it must be waited for. Finish sends +++ before ATH0, since a modem in data mode
// would pass the hang-up on as data.
TEST_F(DialingCommunicateTest, ACallCarriesInitDialEscapeAndHangUp)
{
    auto w = window(*machine_);
    w->SetDialRetries(2, 0);
    w->OpenPort("Office Modem", machine_->DialStr);
    EXPECT_TRUE(CommPortInUse("COM4"));
    ASSERT_TRUE(PumpUntil([&] { return w->CommDm() != nullptr; }));
    const Lines lines = texts(*w);
    EXPECT_TRUE(has(lines, "ATDT5550100")) << lines.back();
    EXPECT_TRUE(has(lines, "CONNECT 9600"));
    w->Finish(MpmSuccessfull);
    EXPECT_EQ(modem_.Commands(), (Lines{"ATE0V1", "ATDT5550100", "+++", "ATH0"}));
    EXPECT_FALSE(CommPortInUse("COM4"));
}

// These failures arrive as messages, not as exceptions from OpenPort, and the port is free before
// Finish is called. A busy line gives MpmFailed, an unknown device name MpmTapiBusy.
TEST_F(DialingCommunicateTest, ModemFailuresBecomeSessionMessages)
{
    const struct {
        const char *what;
        std::string device;
        std::vector<std::string> dials;
        const char *line;
        tMpMessage message;
    } cases[] = {
        {"busy every attempt", "Office Modem", {"BUSY"}, "Modem Connection Failed", MpmFailed},
        {"unknown device", "Nobody's Modem", {"CONNECT"}, "TAPIFAIL", MpmTapiBusy},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        outcomes_.clear();
        modem_.ScriptDials(c.dials);
        auto w = window(*machine_);
        w->SetDialRetries(2, 0);
        w->OpenPort(c.device, "5");
        ASSERT_TRUE(got(c.message));
        EXPECT_TRUE(has(texts(*w), c.line));
        EXPECT_TRUE(w->HeldPort().empty()) << "a failed call frees its port";
        w->Finish(c.message);
    }
}

// The lost carrier frees the port without a call to Finish, and ActiveMessage keeps the reason.
TEST_F(DialingCommunicateTest, ALostCarrierClosesTheLine)
{
    auto w = window(*machine_);
    w->OpenPort("Office Modem", "5");
    ASSERT_TRUE(PumpUntil([&] { return w->CommDm() != nullptr; }));
    modem_.DropCarrier();
    ASSERT_TRUE(got(MpmTapiClosed));
    EXPECT_EQ(w->ActiveMessage, MpmTapiClosed);
    EXPECT_FALSE(CommPortInUse("COM4"));
}

// The hold is on the port and not on the name used for it: COM4 is refused as Office Modem and as
// a direct line alike. A refused window stays usable and opens once the first has finished.
TEST_F(DialingCommunicateTest, TwoMachinesOnOneDeviceTakeTurns)
{
    tMachine other;
    other.MachineId = "Back";
    auto first = window(*machine_, 1);
    auto second = window(other, 2);
    first->OpenPort("Office Modem", "5");
    EXPECT_THROW(second->OpenPort("Office Modem", "6"), EAlreadyOpen);
    ::setenv("TILLHOST_COM3", modem_.SlavePath().c_str(), 1);
    EXPECT_THROW(second->OpenPort("Direct to COM4", ""), EAlreadyOpen) << "a direct line on the device's port";
    ASSERT_TRUE(PumpUntil([&] { return first->CommDm() != nullptr; }));
    first->Finish(MpmSuccessfull);
    EXPECT_NO_THROW(second->OpenPort("Office Modem", "6"));
    EXPECT_TRUE(CommPortInUse("COM4"));
    second->Finish(MpmFailed);
}

// In a dial command a semicolon ends the number and lets further commands follow, so the call is
// refused before even the init string is sent.
TEST_F(DialingCommunicateTest, ANumberWithASemicolonFailsTheCall)
{
    auto w = window(*machine_);
    w->OpenPort("Office Modem", "555;ATH");
    ASSERT_TRUE(got(MpmFailed));
    const Lines lines = texts(*w);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string &l) { return l.find("\";\"") != std::string::npos; }));
    EXPECT_TRUE(modem_.Commands().empty());
}

// A view that reports dialogs of its own session.
class FakeView : public TCommunicateView {
public:
    explicit FakeView(int Dialogs) : dialogs(Dialogs) {}
    void ButtonsChanged() override {}
    void TakeFocus() override {}
    void BringToFront() override { ++fronts; }
    QWidget *DialogOwner() override { return nullptr; }
    const QObject *Window() const override { return nullptr; }
    // Returns the dialogs still open and removes one: starting at 1 it gives 1, then 0. A result
    // above zero earns the session another round of the watchdog.
    int CancelOwnDialogs() override { return dialogs ? dialogs-- : 0; }
    int dialogs;
    int fronts = 0;
};

// With no dialog, the first check that finds no activity fails the session. With one, that check
// cancels the dialog and the next fails the session, so the closing line appears twice.
TEST_F(CommunicateTest, TheWatchdogFailsAStalledSessionOnce)
{
    for (const int dialogs : {0, 1}) {
        SCOPED_TRACE(dialogs);
        outcomes_.clear();
        SetCommunicateViewFactory([dialogs](TCommunicate &) { return std::make_unique<FakeView>(dialogs); });
        auto w = window(*machine_);
        // The factory applies to windows made from now on, so it is cleared as soon as this one
        // has its view.
        SetCommunicateViewFactory({});
        // Ticks closer together than a minute: the check is the same.
        w->NoActivityTimer.setIntervalMs(5000);
        w->AddStatusLine("a");
        w->AddStatusLine("b");
        w->AddStatusLine("c");
        ASSERT_TRUE(got(MpmFailed));
        const Lines lines = texts(*w);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "No Activity. Closing"), dialogs + 1)
            << "an own dialog is cancelled first, then the session is failed";
        const auto failures = outcomes_.size();
        // Pumps 20 ms past the second stage, so that a repeated failure would show in the count.
        testsupport::PumpFor(int(plat::scaledMs(TCommunicate::kWatchdogSecondMs)) + 20);
        EXPECT_EQ(outcomes_.size(), failures) << "the second stage sends nothing";
        EXPECT_TRUE(w->NoActivityTimer.isActive()) << "and the check starts over";
    }
}

} // namespace
