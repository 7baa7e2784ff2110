/*
 * Dials a number through a modem on a serial port and watches the line until it drops or is hung
 * up. Dial opens the port, and step_ then moves from Init to Dialing to Connected as onLine reads
 * the modem's words; a failed attempt goes through Waiting back to Init while attempts are left.
 * Raw bytes reach watchCarrier as well, which together with the DCD check notices a lost carrier
 * once connected. fail, lineGone and HangUp are the ways out, and each closes the port through
 * closePort.
 */
#include "platform/modem/dialing_line.h"

#include <cstring>

#include "platform/core/ports.h"
#include "platform/serial/port_error.h"

namespace modem {

namespace {

constexpr int kCarrierCheckMs = 1000;
constexpr int kGuardMs = 1000;
constexpr int kHangUpAnswerMs = 5000;
// A modem back in command mode sends nothing after its NO CARRIER.
constexpr int kCarrierSilenceMs = 150;
constexpr std::string_view kNoCarrier = "\r\nNO CARRIER\r\n";
// Any byte stops a modem that is dialling.
constexpr std::string_view kDialAbort = "\r";

// strchr also finds the terminating NUL of its list, so a NUL character has to be ruled out
// separately.
bool isSeparator(char c) { return std::strchr(" -().", c) != nullptr && c != '\0'; }

bool isDialChar(char c)
{
    if (c >= '0' && c <= '9')
        return true;
    return c != '\0' && std::strchr("*#,WPTwpt+", c) != nullptr;
}

} // namespace

DeviceSettings ReadDeviceSettings(const std::string &Device)
{
    DeviceSettings settings;
    settings.Port = plat::dialingDevicePort(Device);
    settings.Init = plat::dialingDeviceValue(Device, "Init");
    settings.Dial = plat::dialingDeviceValue(Device, "Dial");
    if (settings.Init.empty())
        settings.Init = kDefaultInit;
    if (settings.Dial.empty())
        settings.Dial = kDefaultDial;
    return settings;
}

void WriteDeviceSettings(const std::string &Device, const DeviceSettings &Settings)
{
    plat::setDialingDevice(Device, Settings.Port);
    plat::setDialingDeviceValue(Device, "Init", Settings.Init);
    plat::setDialingDeviceValue(Device, "Dial", Settings.Dial);
}

// "(040) 12-34" gives "0401234". An empty result means either nothing to dial or a refused
// character; only the latter sets *Bad, so callers preset it to 0 to tell them apart.
std::string DialableNumber(const std::string &Number, char *Bad)
{
    std::string dialled;
    for (const char c : Number) {
        if (isSeparator(c))
            continue;
        if (!isDialChar(c)) {
            if (Bad)
                *Bad = c;
            return {};
        }
        dialled += c;
    }
    return dialled;
}

DialingLine::DialingLine(QObject *Parent) : QObject(Parent)
{
    lines_.SetStartString("\n");
    lines_.SetEndString("\r");
    lines_.SetEndCondition(serial::EndCondition::String);
    lines_.OnPacket = [this](const std::string &Packet) { onLine(Packet); };
    // The port went between a word's arrival and its handling (the command
    // it answers cannot go out): the dial has failed, and says why.
    lines_.OnError = [this](const std::exception &Error) {
        status(Error.what());
        fail(true);
    };
    answerTimer_.setSingleShot(true);
    connect(&answerTimer_, &QTimer::timeout, this, [this] { onAnswerTimeout(); });
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, [this] { startAttempt(); });
    connect(&carrierTimer_, &QTimer::timeout, this, [this] { checkCarrier(); });
    silenceTimer_.setSingleShot(true);
    connect(&silenceTimer_, &QTimer::timeout, this, [this] { lineGone(); });
}

DialingLine::~DialingLine() { closePort(); }

// A text equal to the last one is not reported again, so repeated words from the modem reach
// OnStatus once.
void DialingLine::status(const std::string &Text)
{
    if (Text == lastStatus_)
        return;
    lastStatus_ = Text;
    if (OnStatus)
        OnStatus(Text);
}

void DialingLine::send(const std::string &Command)
{
    status(Command);
    // Listening starts before the command goes out, so that a quick answer is not missed.
    lines_.SetEnabled(true);
    port_->PutString(Command + "\r");
}

void DialingLine::Dial(const std::string &Device, const std::string &Number, int MaxAttempts, int RetryWaitSec)
{
    device_ = Device;
    settings_ = ReadDeviceSettings(Device);
    attemptsLeft_ = MaxAttempts < 1 ? 1 : MaxAttempts;
    retryWaitSec_ = RetryWaitSec < 0 ? 0 : RetryWaitSec;
    if (settings_.Port.empty()) {
        status("Unknown dialing device " + Device);
        fail(false);
        return;
    }
    // The number is checked before the port is opened, so a bad one never touches the modem.
    char bad = 0;
    number_ = DialableNumber(Number, &bad);
    if (number_.empty()) {
        status(bad ? "Invalid character \"" + std::string(1, bad) + "\" in number " + Number
                   : std::string("No number to dial"));
        fail(true);
        return;
    }
    port_ = std::make_unique<serial::ComPort>();
    try {
        port_->Open(settings_.Port);
    } catch (const serial::EPortError &e) {
        status(e.what());
        port_.reset();
        fail(false);
        return;
    }
    lines_.SetComPort(port_.get());
    port_->OnReceived = [this](std::string_view Bytes) { watchCarrier(Bytes); };
    if (OnPortOpen)
        OnPortOpen();
    startAttempt();
}

void DialingLine::startAttempt()
{
    // closePort does not stop retryTimer_, so a retry may come due with no port left.
    if (!port_)
        return;
    --attemptsLeft_;
    step_ = Step::Init;
    answerTimer_.startMs(kInitAnswerMs);
    send(settings_.Init);
}

void DialingLine::onLine(const std::string &Packet)
{
    std::string text = Packet;
    while (!text.empty() && (text.front() == '\n' || text.front() == '\r'))
        text.erase(text.begin());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (text.empty()) {
        lines_.SetEnabled(true);
        return;
    }
    // In Idle the only word awaited is the answer to HangUp's ATH0; its wait loop looks at
    // hangUpAnswer_.
    if (step_ == Step::Idle) {
        hangUpAnswer_ = text;
        return;
    }
    status(text);
    if (step_ == Step::Aborting) {
        // The modem's answer to the abort (NO CARRIER, or OK): it listens again.
        answerTimer_.stop();
        attemptFailed();
        return;
    }
    if (step_ == Step::Init) {
        if (text == "OK") {
            step_ = Step::Dialing;
            answerTimer_.startMs(kDialAnswerMs);
            send(settings_.Dial + number_);
        } else if (text == "ERROR") {
            answerTimer_.stop();
            fail(true);
        } else {
            // Any other word, such as an echo of the command, settles nothing: keep listening
            // while the answer timer runs on.
            lines_.SetEnabled(true);
        }
        return;
    }
    if (step_ != Step::Dialing)
        return;
    // Only the start is compared, as modems may add the speed, as in "CONNECT 9600".
    if (text.rfind("CONNECT", 0) == 0) {
        answerTimer_.stop();
        step_ = Step::Connected;
        connected_ = true;
        // Remembers whether DCD has ever been up in this call. Where it never rises, a low DCD
        // says nothing, and checkCarrier must not end the line for it.
        dcdSeen_ = port_->DCD();
        carrierTail_.clear();
        carrierTimer_.startMs(kCarrierCheckMs);
        if (OnConnect)
            OnConnect();
        return;
    }
    static const char *const kResults[] = {"BUSY", "NO CARRIER", "NO ANSWER", "NO DIALTONE", "ERROR"};
    for (const char *result : kResults) {
        if (text == result) {
            answerTimer_.stop();
            attemptFailed();
            return;
        }
    }
    lines_.SetEnabled(true);
}

void DialingLine::onAnswerTimeout()
{
    lines_.SetEnabled(false);
    if (step_ == Step::Init) {
        status("No answer from the modem");
        fail(false);
    } else if (step_ == Step::Dialing) {
        status("No answer");
        // The modem may still be dialling, so the retry waits until it has answered the abort or
        // the timer has run out a second time.
        step_ = Step::Aborting;
        answerTimer_.startMs(kInitAnswerMs);
        lines_.SetEnabled(true);
        port_->PutString(kDialAbort);
    } else if (step_ == Step::Aborting) {
        // No word after the abort: the next attempt's Init finds out whether
        // the modem still listens.
        attemptFailed();
    }
}

void DialingLine::attemptFailed()
{
    lines_.SetEnabled(false);
    // startAttempt has already counted this attempt: with 3 allowed, the first two failures lead
    // to a wait and the third to fail.
    if (attemptsLeft_ <= 0) {
        fail(true);
        return;
    }
    step_ = Step::Waiting;
    retryTimer_.startMs(int64_t(retryWaitSec_) * 1000);
}

// The flag is false for an unknown device, a port that does not open and an Init without an
// answer. Other failures pass true, even a bad number that was never sent. The port is closed
// before OnFail, so the handler finds it free.
void DialingLine::fail(bool ModemAnswered)
{
    step_ = Step::Idle;
    closePort();
    if (OnFail)
        OnFail(ModemAnswered);
}

void DialingLine::checkCarrier()
{
    if (!port_ || !connected_)
        return;
    if (port_->DCD())
        dcdSeen_ = true;
    else if (dcdSeen_)
        lineGone();
}

void DialingLine::watchCarrier(std::string_view Bytes)
{
    if (!connected_)
        return;
    // A byte after the words: they were the register's data.
    silenceTimer_.stop();
    carrierTail_.append(Bytes);
    const bool wordsAtTheEnd = carrierTail_.ends_with(kNoCarrier);
    // kNoCarrier is 14 bytes, so the last 13 are kept: words split over two reads are still found,
    // and words already matched cannot match again.
    if (carrierTail_.size() >= kNoCarrier.size())
        carrierTail_.erase(0, carrierTail_.size() - (kNoCarrier.size() - 1));
    if (!wordsAtTheEnd)
        return;
    // Without a DCD signal the words alone prove nothing, as they could be data. They count only
    // if silence follows; the next byte stops the timer.
    if (!dcdSeen_) {
        silenceTimer_.startMs(kCarrierSilenceMs);
        return;
    }
    // With DCD still up the line stands, so the words were data.
    if (port_->DCD())
        return;
    // The bytes after it are no one's: hold them, and close the line once
    // the port is out of its own read.
    port_->HoldInput();
    QMetaObject::invokeMethod(this, [this] { lineGone(); }, Qt::QueuedConnection);
}

void DialingLine::lineGone()
{
    // The carrier timer, the silence timer and the queued call can each report the same loss;
    // connected_ lets only the first through. OnPortClose is called from here alone, not after
    // HangUp or fail.
    if (!connected_)
        return;
    connected_ = false;
    step_ = Step::Idle;
    closePort();
    if (OnPortClose)
        OnPortClose();
}

bool DialingLine::HangUp(int WithinMs)
{
    // Both waits shrink with the time allowed: half of kHangUpMs gives a guard of 500 ms and 2500
    // ms for the answer.
    const int guardMs = kGuardMs * WithinMs / kHangUpMs;
    const int answerMs = kHangUpAnswerMs * WithinMs / kHangUpMs;
    carrierTimer_.stop();
    silenceTimer_.stop();
    answerTimer_.stop();
    retryTimer_.stop();
    lines_.SetEnabled(false);
    // Idle makes onLine store the modem's word in hangUpAnswer_ instead of treating it as a step
    // of dialling.
    step_ = Step::Idle;
    connected_ = false;
    if (!port_ || !port_->IsOpen()) {
        closePort();
        return false;
    }
    bool ok = false;
    try {
        // A modem takes "+++" as an escape only with silence before and after it, hence the two
        // equal waits. The packet reader stays off until the second is over, so an answer to "+++"
        // is not taken for the one to ATH0.
        plat::SleepProcessing(guardMs);
        port_->PutString("+++");
        status("+++");
        plat::SleepProcessing(guardMs);
        hangUpAnswer_.clear();
        lines_.SetEnabled(true);
        status("ATH0");
        port_->PutString("ATH0\r");
        // Ends at the first word or when the time is up. Only "OK" makes the result true; the port
        // is closed in either case.
        for (int waited = 0; waited < answerMs && hangUpAnswer_.empty(); waited += int(plat::kTickMs))
            plat::SleepProcessing(plat::kTickMs);
        ok = hangUpAnswer_ == "OK";
        if (!hangUpAnswer_.empty())
            status(hangUpAnswer_);
    } catch (const serial::EPortError &e) {
        status(e.what());
    }
    closePort();
    return ok;
}

void DialingLine::closePort()
{
    carrierTimer_.stop();
    silenceTimer_.stop();
    answerTimer_.stop();
    lines_.SetEnabled(false);
    // The reader and the callback are detached before Close, so neither is left tied to a port
    // that is about to be destroyed. Without a port this only stops the timers and the reader, so
    // calling it twice does no harm.
    lines_.SetComPort(nullptr);
    if (port_) {
        port_->OnReceived = nullptr;
        port_->Close();
    }
    port_.reset();
}

} // namespace modem
