#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/waits.h"
#include "platform/serial/com_port.h"
#include "platform/serial/data_packet.h"

// A dialing line: a modem on a comm port driven by AT commands, in place of
// the telephony device a dialing-device name stands for. The device's key in
// the registry (plat::dialingDevicePort) gives its "Port", and beside it
// "Init" (default "ATE0V1") and "Dial" (default "ATDT").
namespace modem {

struct DeviceSettings {
    std::string Port;
    std::string Init;
    std::string Dial;
};

inline constexpr const char *kDefaultInit = "ATE0V1";
inline constexpr const char *kDefaultDial = "ATDT";

// The settings of a device; Port empty when the device is unknown.
DeviceSettings ReadDeviceSettings(const std::string &Device);
// Stores them (the device is added when new; an empty Port removes it).
void WriteDeviceSettings(const std::string &Device, const DeviceSettings &Settings);

// The number as dialled: separators (space, "-", "(", ")", ".") removed.
// Empty with Bad set to the first character a dial string may not hold
// (anything but digits, "*", "#", ",", "W", "P", "T", "+").
std::string DialableNumber(const std::string &Number, char *Bad);

// Waits for the modem's answers: 5 s for Init, 60 s for a dial.
inline constexpr int kInitAnswerMs = 5000;
inline constexpr int kDialAnswerMs = 60000;

// Dials through a device on its own comm port (which it opens and closes).
// Every command sent and answer heard is a status line (a line equal to the
// one before is not repeated). Events arrive from the event loop.
class DialingLine : public QObject {
    Q_OBJECT

public:
    explicit DialingLine(QObject *Parent = nullptr);
    ~DialingLine() override;

    // Opens the device's port and dials: Init, then the dial command and the
    // number, up to MaxAttempts times, RetryWaitSec seconds apart. The answer
    // comes as OnConnect or OnFail.
    void Dial(const std::string &Device, const std::string &Number, int MaxAttempts, int RetryWaitSec);
    // The whole of a hang-up's waits.
    static constexpr int kHangUpMs = 7000;
    // Ends the call: 1 s, "+++", 1 s, "ATH0" and its "OK" (5 s); the port is
    // closed whatever the modem says. Within less than kHangUpMs every wait
    // is cut in proportion (a program that ends waits no longer). True when
    // the modem said "OK".
    bool HangUp(int WithinMs = kHangUpMs);

    // The open port (after Dial opened it), or nil.
    serial::ComPort *Port() { return port_ && port_->IsOpen() ? port_.get() : nullptr; }
    bool Connected() const { return connected_; }
    const std::string &Device() const { return device_; }

    std::function<void(const std::string &Text)> OnStatus;
    std::function<void()> OnPortOpen;
    std::function<void()> OnConnect;
    // ModemAnswered false: the device is unknown, its port would not open or
    // the modem never answered Init.
    std::function<void(bool ModemAnswered)> OnFail;
    // The connected line went: DCD off after it was on, or, on a port that
    // does not report DCD, the modem's NO CARRIER followed by silence. The
    // words are looked for in every chunk the port receives, also in the
    // middle of a packet that a detector of the line's user collects; the same
    // bytes inside the register's data (more bytes follow at once, or DCD
    // stays on) leave the call up and reach the line's user unchanged.
    std::function<void()> OnPortClose;

private:
    // Aborting: a dial that went unanswered is being stopped before the next
    // attempt (a modem still dialling takes the next byte as its abort).
    enum class Step { Idle, Init, Dialing, Aborting, Waiting, Connected };

    void status(const std::string &Text);
    void send(const std::string &Command);
    void startAttempt();
    void onLine(const std::string &Packet);
    void onAnswerTimeout();
    void attemptFailed();
    void fail(bool ModemAnswered);
    void watchCarrier(std::string_view Bytes);
    void lineGone();
    void checkCarrier();
    void closePort();

    std::unique_ptr<serial::ComPort> port_;
    serial::DataPacket lines_;
    plat::Timer answerTimer_;
    plat::Timer retryTimer_;
    plat::Timer carrierTimer_;
    // Runs from a NO CARRIER at the end of what came until the next byte.
    plat::Timer silenceTimer_;
    DeviceSettings settings_;
    std::string device_;
    std::string number_;
    std::string lastStatus_;
    std::string carrierTail_;
    int attemptsLeft_ = 0;
    int retryWaitSec_ = 0;
    Step step_ = Step::Idle;
    bool connected_ = false;
    bool dcdSeen_ = false;
    std::string hangUpAnswer_;
};

} // namespace modem
