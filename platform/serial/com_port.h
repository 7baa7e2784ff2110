#pragma once

#include <QObject>
#include <QSerialPort>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/serial/packet_matcher.h"
#include "platform/serial/port_log.h"

namespace serial {

enum class Parity { None, Odd, Even, Mark, Space };

// A comm port opened by its system name ("COM3") through the configured
// device path (plat::comPortDevice). Received bytes go to the port's packet
// detectors (DataPacket); the log keeps entries and line errors, the trace
// every byte both ways with its time.
class ComPort : public QObject {
    Q_OBJECT

public:
    // The input buffer, and so the longest packet a detector collects.
    static constexpr int kInputBufferBytes = 6000;
    static constexpr std::size_t kLogBytes = 65500;
    static constexpr std::size_t kTraceBytes = 4'000'000;

    explicit ComPort(QObject *parent = nullptr);
    ~ComPort() override;

    // EPortError naming the port and its device when the port is not
    // configured or the device will not open. The settings made before apply.
    void Open(const std::string &name);
    // DiscardOutput drops what is still to be sent, so that the close does
    // not wait for a line that takes nothing more (the program ends).
    void Close(bool DiscardOutput = false);
    bool IsOpen() const;
    const std::string &Name() const { return name_; }
    const std::string &Device() const { return device_; }

    // Settings apply at once to an open port and at the next Open otherwise.
    // A setting the device refuses raises EPortError, except on a
    // pseudo-terminal, which takes what it can.
    void SetBaud(int baud);
    void SetDataBits(int bits);
    void SetParity(Parity parity);
    void SetRtsFlow(bool on);
    int Baud() const { return baud_; }
    int DataBits() const { return dataBits_; }
    Parity GetParity() const { return parity_; }
    bool RtsFlow() const { return rtsFlow_; }

    // Modem lines: off where the device has none (a pseudo-terminal).
    bool CTS();
    bool DSR();
    bool DCD();

    // Writes all bytes; EPortError on a closed port or a refused write.
    void PutString(std::string_view bytes);
    // Bytes written and received since the port was made (traffic lights).
    std::uint64_t BytesSent() const { return sent_; }
    std::uint64_t BytesReceived() const { return received_; }

    // A line error: code as the comm driver numbers them (0 undefined), and
    // whether it was a break. A device that goes away is code 0.
    std::function<void(int code, bool isBreak)> OnTriggerLineError;

    // Every chunk of received bytes as it arrives, before the detectors see
    // it: a watch that must not miss a text whatever a detector collects.
    std::function<void(std::string_view bytes)> OnReceived;

    PortLog &Log() { return log_; }
    PortLog &Trace() { return trace_; }
    // Adds a log entry (the protocol's trace lines, line errors).
    void AddLogEntry(std::string_view text);

    PacketScanner &Scanner() { return scanner_; }
    // A detector's event is on its way: received bytes wait (as in the input
    // buffer) until it has been handled, so that the handler can arm the
    // detectors the next bytes are for.
    void HoldInput();
    void ReleaseInput();

private:
    void scanInput();
    void applySettings();
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    void traceBytes(const char *direction, std::string_view bytes);
    [[noreturn]] void fail(const std::string &what);

    QSerialPort port_;
    std::string name_;
    std::string device_;
    // The device with its links resolved, as its traffic is counted.
    std::string trafficDevice_;
    bool pseudoTerminal_ = false;
    bool lost_ = false;
    int baud_ = 9600;
    int dataBits_ = 8;
    Parity parity_ = Parity::None;
    bool rtsFlow_ = false;
    PortLog log_{kLogBytes};
    PortLog trace_{kTraceBytes};
    PacketScanner scanner_;
    std::string input_;
    int holds_ = 0;
    std::uint64_t sent_ = 0;
    std::uint64_t received_ = 0;
    std::chrono::steady_clock::time_point opened_;
};

} // namespace serial
