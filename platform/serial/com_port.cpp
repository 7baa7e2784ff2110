/*
 * Runs one serial port over QSerialPort and passes what it receives to packet matchers. Open
 * resolves the name to a device, counts it as open and applies the stored settings. Arriving bytes
 * are traced and counted, shown to OnReceived and appended to the input buffer, from which
 * scanInput feeds the scanner while nobody holds the input. A matched packet's hold stops that
 * loop, and the last release queues it again. Losing the device ends in a queued Close.
 */
#include "platform/serial/com_port.h"

#include <QDateTime>
#include <cstdio>

#include "platform/core/ports.h"
#include "platform/serial/line_traffic.h"
#include "platform/serial/port_error.h"

namespace serial {

namespace {

QSerialPort::Parity toQt(Parity parity)
{
    switch (parity) {
    case Parity::Odd: return QSerialPort::OddParity;
    case Parity::Even: return QSerialPort::EvenParity;
    case Parity::Mark: return QSerialPort::MarkParity;
    case Parity::Space: return QSerialPort::SpaceParity;
    case Parity::None: break;
    }
    return QSerialPort::NoParity;
}

std::string hexOf(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 3);
    char buffer[4];
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, out.empty() ? "%02X" : " %02X", c);
        out += buffer;
    }
    return out;
}

} // namespace

ComPort::ComPort(QObject *parent) : QObject(parent)
{
    // Until the trace is enabled, traceBytes returns without formatting anything.
    trace_.SetEnabled(false);
    connect(&port_, &QSerialPort::readyRead, this, &ComPort::onReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &ComPort::onError);
}

ComPort::~ComPort()
{
    Close();
    // Remove shrinks the scanner's list, so the loop runs over a copy. It also clears each
    // matcher's pointer to the scanner, which a matcher that outlives the port would otherwise
    // still use.
    for (PacketMatcher *m : std::vector<PacketMatcher *>(scanner_.Matchers()))
        scanner_.Remove(m);
}

void ComPort::fail(const std::string &what)
{
    throw EPortError(what);
}

void ComPort::Open(const std::string &name)
{
    // Whatever was open is closed first, so a failure below leaves no port open under the old
    // name.
    Close();
    const int number = plat::comPortNumber(name);
    const std::string device = number > 0 ? plat::comPortDevice(number) : std::string();
    if (device.empty())
        fail(name + " is not configured: no device is set for it");
    name_ = name;
    device_ = device;
    trafficDevice_ = TrafficDevice(device);
    // Tested on the resolved path, because the configured device may be a link to a
    // pseudo-terminal.
    pseudoTerminal_ = trafficDevice_.rfind("/dev/pts/", 0) == 0;
    port_.setPortName(QString::fromStdString(device));
    port_.setReadBufferSize(kInputBufferBytes);
    if (!port_.open(QIODevice::ReadWrite))
        fail(name + " (" + device + ") could not be opened: " + port_.errorString().toStdString());
    opened_ = std::chrono::steady_clock::now();
    lost_ = false;
    // Counted before the settings go in: if applySettings throws, the port is still open and a
    // later Close counts it down.
    CountOpened(trafficDevice_, 1);
    AddLogEntry("Opened " + name + " " + device);
    applySettings();
}

void ComPort::Close(bool DiscardOutput)
{
    // This check keeps the count paired: one Close for each successful open lowers it, and
    // repeated calls do nothing.
    if (!port_.isOpen())
        return;
    if (DiscardOutput)
        port_.clear(QSerialPort::Output);
    port_.close();
    CountOpened(trafficDevice_, -1);
    input_.clear();
    AddLogEntry("Closed " + name_);
    // A half-collected packet must not go on with bytes from the next Open. Holds stay as they
    // are, since the deliveries that took them still release them.
    for (PacketMatcher *m : scanner_.Matchers())
        scanner_.Abandon(m);
}

bool ComPort::IsOpen() const
{
    return port_.isOpen();
}

void ComPort::applySettings()
{
    if (!port_.isOpen())
        return;
    // The chain ends at the first setting that is refused.
    const bool ok = port_.setBaudRate(baud_) && port_.setDataBits(QSerialPort::DataBits(dataBits_)) &&
                    port_.setParity(toQt(parity_)) &&
                    port_.setFlowControl(rtsFlow_ ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
    if (!ok && !pseudoTerminal_)
        fail(name_ + " (" + device_ + ") refused its settings: " + port_.errorString().toStdString());
    port_.clearError();
}

void ComPort::SetBaud(int baud)
{
    // Stored before it is applied, so a closed port keeps the value for its next Open. The other
    // setters work the same way.
    baud_ = baud;
    applySettings();
}

void ComPort::SetDataBits(int bits)
{
    dataBits_ = bits;
    applySettings();
}

void ComPort::SetParity(Parity parity)
{
    parity_ = parity;
    applySettings();
}

void ComPort::SetRtsFlow(bool on)
{
    rtsFlow_ = on;
    applySettings();
}

namespace {

bool lineOn(QSerialPort &port, bool pseudoTerminal, QSerialPort::PinoutSignal signal)
{
    if (!port.isOpen() || pseudoTerminal)
        return false;
    const bool on = port.pinoutSignals().testFlag(signal);
    // Asking for the signals can leave an error on the port; it is cleared so that a later message
    // does not report it.
    port.clearError();
    return on;
}

} // namespace

bool ComPort::CTS()
{
    return lineOn(port_, pseudoTerminal_, QSerialPort::ClearToSendSignal);
}

bool ComPort::DSR()
{
    return lineOn(port_, pseudoTerminal_, QSerialPort::DataSetReadySignal);
}

bool ComPort::DCD()
{
    return lineOn(port_, pseudoTerminal_, QSerialPort::DataCarrierDetectSignal);
}

void ComPort::PutString(std::string_view bytes)
{
    if (!port_.isOpen())
        fail("Port not open" + (name_.empty() ? std::string() : ": " + name_));
    traceBytes("Tx", bytes);
    qint64 done = 0;
    // A write may take only part of the bytes, so the rest is offered again. The port's own count
    // grows with each part, the device's shared count once all are accepted.
    while (done < qint64(bytes.size())) {
        const qint64 n = port_.write(bytes.data() + done, qint64(bytes.size()) - done);
        if (n <= 0)
            fail(name_ + " refused a write: " + port_.errorString().toStdString());
        done += n;
        sent_ += std::uint64_t(n);
    }
    CountSent(trafficDevice_, bytes.size());
    port_.flush();
}

void ComPort::AddLogEntry(std::string_view text)
{
    log_.Add(QTime::currentTime().toString("hh:mm:ss.zzz").toStdString() + " " + std::string(text));
}

void ComPort::traceBytes(const char *direction, std::string_view bytes)
{
    if (!trace_.Enabled() || bytes.empty())
        return;
    // Times count from Open: the bytes 02 41 sent a second and a half after it are traced as
    // "1.500 Tx 02 41".
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - opened_).count();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", seconds);
    trace_.Add(stamp + std::string(direction) + " " + hexOf(bytes));
}

void ComPort::onReadyRead()
{
    const QByteArray data = port_.readAll();
    if (data.isEmpty())
        return;
    const std::string_view bytes(data.constData(), std::size_t(data.size()));
    traceBytes("Rx", bytes);
    received_ += bytes.size();
    CountReceived(trafficDevice_, bytes.size());
    if (OnReceived)
        OnReceived(bytes);
    // Only the detectors lose what does not fit; it has already been traced, counted and given to
    // OnReceived. With 5990 bytes waiting and 25 arriving, 10 are kept and the log says 15.
    const std::size_t room = kInputBufferBytes > input_.size() ? kInputBufferBytes - input_.size() : 0;
    if (bytes.size() > room)
        AddLogEntry("Input_Overflow " + std::to_string(bytes.size() - room));
    input_.append(bytes.substr(0, room));
    scanInput();
}

void ComPort::scanInput()
{
    // Feed stops after a byte that completes a packet, and Matched may have taken a hold by then,
    // so the hold is checked again before the remaining bytes go in.
    while (holds_ == 0 && !input_.empty())
        input_.erase(0, scanner_.Feed(input_));
}

void ComPort::HoldInput()
{
    ++holds_;
}

void ComPort::ReleaseInput()
{
    // Only the last of several holds restarts the scan, and a release without a hold is ignored.
    // The scan is queued so that it does not run inside the caller that releases; scanInput checks
    // the holds again when it starts.
    if (holds_ > 0 && --holds_ == 0)
        QMetaObject::invokeMethod(this, [this] { scanInput(); }, Qt::QueuedConnection);
}

void ComPort::onError(QSerialPort::SerialPortError error)
{
    // The device went away (unplugged, or the other end of a pseudo-terminal
    // closed): reads fail from then on.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return;
    // One loss can raise several errors; only the first is handled until Open resets the flag.
    if (lost_)
        return;
    lost_ = true;
    AddLogEntry("Device_Lost " + device_);
    port_.clearError();
    // Queued, so that the port is not closed from within its own error signal.
    QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
    if (OnTriggerLineError)
        OnTriggerLineError(0, false);
}

} // namespace serial
