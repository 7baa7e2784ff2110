/*
 * Runs the line of one poll session from opening to closing and reports events as messages queued
 * to the session's target. OpenPort opens a direct port and goes straight to StartLogon, or dials
 * and gets there from the modem's connect callback; StartLogon works the switch box, then creates
 * the register's link and starts its logon. The pauses keep the event loop running, so clicks and
 * timers can step in and state is tested again afterwards. Finish writes the log row and files and
 * closes the line. A process-wide set of port names keeps two windows off one port.
 */
#include "comms/communicate.h"

#include <QPointer>
#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "foundation/settings.h"
#include "framework/data_paths.h"
#include "framework/ecr.h"
#include "framework/machine.h"
#include "platform/core/handlers.h"
#include "platform/core/paths.h"
#include "platform/core/ports.h"
#include "platform/core/tasks.h"
#include "platform/serial/port_error.h"

namespace {

constexpr const char *kDirect = "Direct to COM";
constexpr int kSwitchPauseMs = 1500;
constexpr int kConnectPauseMs = 2000;
constexpr int kCancelAllTicks = 36;
constexpr int kSecondMs = 1000;

// One set for the whole process, created at first use. Names are stored in upper case and have to
// be looked up and erased in that form.
std::set<std::string> &inUse()
{
    static std::set<std::string> ports;
    return ports;
}

TCommunicateViewFactory &viewFactory()
{
    static TCommunicateViewFactory factory;
    return factory;
}

std::string upperPort(std::string Port)
{
    // The lambda takes unsigned char because toupper is undefined for a negative char. "com3"
    // becomes "COM3", so spelling cannot hide a port already held.
    std::transform(Port.begin(), Port.end(), Port.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return Port;
}

std::string retryWaitText(std::int64_t Seconds)
{
    return "Waiting for Deferred Retry in " + std::to_string(Seconds) + (Seconds == 1 ? " second" : " seconds");
}

std::string lineErrorText(int Code)
{
    // Code 1 is the first entry, hence the minus one below: 3 gives "parity", while 0 and 9 give
    // "Undefined".
    static const char *const texts[] = {"Buffer overrun", "UART overrun", "parity", "framing",
                                        "CTS",            "DSR",          "RLSD",   "Xmit Queue full"};
    return Code >= 1 && Code <= 8 ? texts[Code - 1] : "Undefined";
}

} // namespace

bool CommPortInUse(const std::string &ComPort)
{
    return inUse().count(upperPort(ComPort)) != 0;
}

void SetCommunicateViewFactory(TCommunicateViewFactory Factory)
{
    viewFactory() = std::move(Factory);
}

TCommunicateViewFactory CommunicateViewFactory() { return viewFactory(); }

TCommunicate::TCommunicate(std::uint8_t CommType_, tMachine &Machine_, std::uint8_t SessionIndex_, TNotifyTarget Target, int PortIndex, QObject *Parent)
    : QObject(Parent), SessionIndex(SessionIndex_), Machine(Machine_), CommType(CommType_),
      FTarget(std::move(Target)), FPortIndex(PortIndex)
{
    BusyTimer.setSingleShot(true);
    connect(&BusyTimer, &QTimer::timeout, this, [this] {
        stopRetryCountdown();
        Post(MpmBusyTimeOut);
    });
    connect(&RetryCountdown, &QTimer::timeout, this, [this] { retryTick(); });
    // One timer serves both stages. The first runs as a task because it pauses with the loop
    // running; the second has no pause and is called directly.
    connect(&NoActivityTimer, &QTimer::timeout, this, [this] {
        if (FSecondStage)
            watchdogSecond();
        else
            plat::RunTask([this] { watchdogTick(); }, [this](const std::exception &E) { taskFailed(E); });
    });
    NoActivityTimer.startMs(kWatchdogMs);
    connect(&WaitCheckTimer, &QTimer::timeout, this, [this] { CheckWaiting(); });
    WaitCheckTimer.startMs(kWaitCheckMs);
    // The factory runs before the log row is started, so a view cannot count on the row's id while
    // it is being built.
    if (viewFactory())
        FView = viewFactory()(*this);
    // A log that cannot be started is reported in the lines and does not stop the session.
    try {
        FLog.Start(Machine, CommTypeText(CommType), [this](const std::string &Text) { AddStatusLine(Text); });
    } catch (const std::exception &e) {
        AddStatusLine(std::string("Communication log: ") + e.what());
    }
}

TCommunicate::~TCommunicate()
{
    // Set before the modem goes: should its callbacks fire while it is torn down, modemFail and
    // modemPortClose post nothing.
    FDestroying = true;
    BusyTimer.stop();
    NoActivityTimer.stop();
    WaitCheckTimer.stop();
    RetryCountdown.stop();
    FView.reset();
    // Links were handed the port by reference, so they go before the modem and the direct port.
    // The name leaves the in-use set last, once the port object is gone.
    FCommDm.reset();
    FRetiredLinks.clear();
    FModem.reset();
    FComPort.reset();
    releasePort();
}

std::string TCommunicate::Caption() const
{
    return "Communicating with: " + Machine.MachineId;
}

int TCommunicate::Column() const
{
    switch (FPortIndex % 3) {
    case 0: return -1;
    case 1: return 1;
    default: return 0;
    }
}

void TCommunicate::AddStatusLine(const std::string &Text, bool Blank)
{
    mmoProgress.AddLine(Text, Blank);
}

void TCommunicate::ShowStatusMsg(const std::string &Text)
{
    mmoProgress.Append(Text);
}

void TCommunicate::SetDialRetries(int Attempts, int WaitSec)
{
    FDialAttempts = Attempts;
    FDialWaitSec = WaitSec;
}

// The exchange runs only when On is true, so switching the buttons off leaves a held click and its
// text in place.
void TCommunicate::SetCancelEnabled(bool On)
{
    // The session goes on: a click held has been taken.
    if (On && std::exchange(FClickHeld, false))
        setWaiting({});
    FCancelEnabled = On;
    if (FView)
        FView->ButtonsChanged();
}

void TCommunicate::TakeFocus()
{
    if (FView)
        FView->TakeFocus();
}

// With 3 seconds the text shows 3, 2 and 1, and the third tick clears it, about when BusyTimer
// fires at 3000 ms.
void TCommunicate::WaitForRetry(std::int64_t Seconds)
{
    BusyTimer.startMs(Seconds * kSecondMs);
    FRetrySecondsLeft = Seconds;
    setWaiting(retryWaitText(Seconds));
    RetryCountdown.startMs(kSecondMs);
}

// A BusyTimer that is no longer active also ends the countdown, so a stopped retry leaves no stale
// text.
void TCommunicate::retryTick()
{
    if (--FRetrySecondsLeft <= 0 || !BusyTimer.isActive())
        stopRetryCountdown();
    else
        setWaiting(retryWaitText(FRetrySecondsLeft));
}

void TCommunicate::stopRetryCountdown()
{
    if (!RetryCountdown.isActive())
        return;
    RetryCountdown.stop();
    setWaiting({});
}

// Signals on a change only, so the periodic check may pass the same text again without a new
// signal.
void TCommunicate::setWaiting(const std::string &Text)
{
    if (Text == FWaitingFor)
        return;
    FWaitingFor = Text;
    emit WaitingChanged();
}

void TCommunicate::OutliveSession(const std::string &Reason)
{
    // The view frees itself when it is closed.
    if (FView && FView->OutliveSession(Reason))
        (void)FView.release();
}

// Queued, so the target handles the message from the event loop after the present handler has
// returned. The lambda copies what it needs instead of holding the window, which may be gone by
// then; Qt drops the call if the receiver is destroyed first.
void TCommunicate::Post(tMpMessage Message)
{
    if (!FTarget.Receiver || !FTarget.Deliver)
        return;
    QMetaObject::invokeMethod(
        FTarget.Receiver.data(), [Deliver = FTarget.Deliver, Slot = SessionIndex, Message] { Deliver(Slot, Message); },
        Qt::QueuedConnection);
}

// A direct port counts only while it is open; otherwise the modem's port is taken. The result can
// be null, so callers test it.
serial::ComPort *TCommunicate::LinePort()
{
    if (FComPort && FComPort->IsOpen())
        return FComPort.get();
    return FModem ? FModem->Port() : nullptr;
}

// Expects that CommPortInUse was false and that this window holds nothing. The set does not count
// holders: a name held twice would be freed by the first release, and a second hold would lose
// track of the first name.
void TCommunicate::holdPort(const std::string &ComPort)
{
    FHeldPort = upperPort(ComPort);
    inUse().insert(FHeldPort);
}

// Can be called repeatedly: the name is forgotten after the first call, so a later one cannot
// erase a port that another window has since taken.
void TCommunicate::releasePort()
{
    if (!FHeldPort.empty())
        inUse().erase(FHeldPort);
    FHeldPort.clear();
}

bool TCommunicate::InUse() const
{
    const auto handling = [](const std::unique_ptr<TdmCommBase> &Link) { return Link && Link->Handling(); };
    return plat::HandlerRunning(this) || (FView && plat::HandlerRunning(FView->Window())) || handling(FCommDm) ||
           std::any_of(FRetiredLinks.begin(), FRetiredLinks.end(), handling);
}

void TCommunicate::StopForClose()
{
    FClosing = true;
    if (FCommDm)
        FCommDm->EndEvents();
    for (const std::unique_ptr<TdmCommBase> &link : FRetiredLinks)
        link->EndEvents();
}

void TCommunicate::retireLink()
{
    if (!FCommDm)
        return;
    FCommDm->AbortLink();
    // The move leaves FCommDm null, so clicks and line errors from here on treat the window as
    // having no link.
    FRetiredLinks.push_back(std::move(FCommDm));
}

void TCommunicate::OpenPort(const std::string &PortText, const std::string &DialStr)
{
    // A line opened before (a retry on the same window) goes first.
    retireLink();
    FComPort.reset();
    FModem.reset();
    // Without this, a retry on the same port would find its own name in the set and throw.
    releasePort();
    FPortText = PortText;
    AddStatusLine("Initiating Communications");
    bool portLogOff = false;
    bool tapiLog = false;
    {
        const auto monitor = OpenSettings("COMM_MONITOR");
        portLogOff = monitor->ReadBool("PORT", false);
        tapiLog = monitor->ReadBool("TAPI", false);
    }
    const std::size_t direct = PortText.find(kDirect);
    if (direct != std::string::npos) {
        const int number = plat::directComPortNumber(PortText.substr(direct));
        const std::string name = plat::comPortName(number);
        if (CommPortInUse(name))
            throw EAlreadyOpen(name + " is in use");
        AddStatusLine("Using " + PortText, true);
        FComPort = std::make_unique<serial::ComPort>();
        FComPort->Log().SetEnabled(!portLogOff);
        FComPort->OnTriggerLineError = [this](int Code, bool IsBreak) { LineError(Code, IsBreak); };
        FComPort->Open(name);
        // Held once Open has succeeded: a failed open throws and leaves no name behind.
        holdPort(name);
        ShowStatusMsg(FComPort->CTS() ? "CTS: ON " : "CTS: OFF");
        ShowStatusMsg(FComPort->DSR() ? "  DSR: ON " : "  DSR: OFF");
        ShowStatusMsg(FComPort->DCD() ? "  DCD: ON " : "  DCD: OFF");
        StartLogon();
        return;
    }
    const std::string devicePort = plat::dialingDevicePort(PortText);
    const std::string key = devicePort.empty() ? PortText : devicePort;
    if (CommPortInUse(key))
        throw EAlreadyOpen(PortText + " is in use");
    // Held before dialling, unlike the direct port, so the device is taken while the call is still
    // being set up; modemFail or modemPortClose gives it back.
    holdPort(key);
    FModem = std::make_unique<modem::DialingLine>();
    // After a failure, further status texts are dropped until a port opens or a new dial clears
    // the flag.
    FModem->OnStatus = [this](const std::string &Text) {
        if (!FTapiFailed)
            AddStatusLine(Text);
    };
    FModem->OnPortOpen = [this, portLogOff, tapiLog] {
        FTapiFailed = false;
        if (serial::ComPort *port = FModem->Port()) {
            // Off only when PORT is set and TAPI is not; a direct port looks at PORT alone.
            port->Log().SetEnabled(!portLogOff || tapiLog);
            port->OnTriggerLineError = [this](int Code, bool IsBreak) { LineError(Code, IsBreak); };
        }
    };
    FModem->OnConnect = [this] {
        plat::RunTask([this] { modemConnect(); }, [this](const std::exception &E) { taskFailed(E); });
    };
    FModem->OnFail = [this](bool Answered) { modemFail(Answered); };
    FModem->OnPortClose = [this] { modemPortClose(); };
    FTapiFailed = false;
    FModem->Dial(PortText, DialStr, FDialAttempts, FDialWaitSec);
}

// A click or the program's end can arrive during the pause, so MayTalk is asked after it. The
// scope keeps InUse true meanwhile, so the window is not freed under the wait.
void TCommunicate::modemConnect()
{
    const plat::HandlerScope scope(this);
    try {
        plat::SleepProcessing(kConnectPauseMs);
        if (MayTalk())
            StartLogon();
    } catch (const std::exception &) {
    }
}

// FTapiFailed lets one failure through; a repeated call returns early until a port opens or a new
// dial starts. With an answer from the modem the try is posted as failed, without one as busy.
void TCommunicate::modemFail(bool ModemAnswered)
{
    if (FDestroying || FTapiFailed)
        return;
    if (ModemAnswered) {
        AddStatusLine("Modem Connection Failed");
        Post(MpmFailed);
    } else {
        AddStatusLine("TAPIFAIL");
        Post(MpmTapiBusy);
    }
    FTapiFailed = true;
    releasePort();
}

// The name is released even during destruction; only the state change and the message are left out
// then.
void TCommunicate::modemPortClose()
{
    releasePort();
    if (FDestroying)
        return;
    ActiveMessage = MpmTapiClosed;
    Post(MpmTapiClosed);
}

// Sends a wake-up string, pauses, then sends the selection. True also covers the cases with
// nothing to select: no port, another switch type, or a number outside the type's range.
bool TCommunicate::writeSwitchBox()
{
    serial::ComPort *port = LinePort();
    if (!port)
        return true;
    std::string wake;
    std::string select;
    const int number = Machine.SwitchNumber;
    if (Machine.SwitchType == "Distributed" && number >= 1 && number <= 255) {
        char digits[3];
        // Two hex digits and the terminator exactly fill the three bytes, which the limit of 255
        // ensures: 26 gives "1A".
        std::snprintf(digits, sizeof digits, "%02X", number);
        wake = std::string("\x13\x12\x12\x04", 4);
        select = "\x13" + std::string(digits) + "\x01";
    } else if (Machine.SwitchType == "4 Port" && number >= 1 && number <= 4) {
        wake = std::string("\x1b\x14\x04", 3);
        // Number 1 is sent as 'A' and number 4 as 'D'.
        select = std::string("\x1b\x14", 2) + char(64 + number);
    } else {
        return true;
    }
    const int bits = port->DataBits();
    const serial::Parity parity = port->GetParity();
    // Both strings go out with 8 data bits and no parity. The line's own settings come back below
    // even when the selection was not sent.
    port->SetDataBits(8);
    port->SetParity(serial::Parity::None);
    port->PutString(wake);
    plat::SleepProcessing(kSwitchPauseMs);
    const bool goOn = MayTalk();
    if (goOn)
        port->PutString(select);
    port->SetDataBits(bits);
    port->SetParity(parity);
    return goOn;
}

void TCommunicate::StartLogon()
{
    SetCancelEnabled(false);
    const bool selected = writeSwitchBox();
    SetCancelEnabled(true);
    if (!selected)
        return;
    // Fetched after the switch box's pause, in which the line may have changed.
    serial::ComPort *port = LinePort();
    tEcr *ecr = Machine.GetEcr();
    if (!port || !ecr)
        throw plat::Exception("No line or register model for " + Machine.MachineId);
    std::unique_ptr<TCommDm> dm = ecr->CreateCommDm();
    // The cast is tried while dm still owns the object, so the throw below frees it; ownership
    // moves only after success.
    auto *link = dynamic_cast<TdmCommBase *>(dm.get());
    if (!link)
        throw plat::Exception("The register model of " + Machine.MachineId + " has no link");
    dm.release();
    retireLink();
    FCommDm.reset(link);
    // The unique_ptr is to be the sole owner; a Qt parent left in place could delete the link a
    // second time.
    FCommDm->setParent(nullptr);
    FCommDm->CreateLink(Machine, *port, SessionIndex, FTarget, mmoProgress);
    FCommDm->Logon();
}

// The kinds of error differ in the text shown and in the port's log entry, but the link gets
// CommErr for all of them, a break included. Code 3 shows "Comm. Error 3 parity".
void TCommunicate::LineError(int Code, bool IsBreak)
{
    ++FLineErrors;
    serial::ComPort *port = LinePort();
    if (IsBreak) {
        ShowStatusMsg("<B>");
        if (port)
            port->AddLogEntry("Break");
    } else if (Code == 0) {
        AddStatusLine(" <UNDEFINED COMM ERROR> ");
        if (port)
            port->AddLogEntry("Undefined_Comm_Error");
    } else {
        AddStatusLine(" <Comm. Error " + std::to_string(Code) + " " + lineErrorText(Code) + "> ");
        if (port)
            port->AddLogEntry("Error_" + std::to_string(Code));
    }
    if (FCommDm)
        FCommDm->SignalMsg(CommErr);
}

void TCommunicate::btnCancelClick()
{
    plat::RunTask([this] { cancel(); }, [this](const std::exception &E) { taskFailed(E); });
}

void TCommunicate::btnCancelAllClick()
{
    plat::RunTask([this] { cancelAll(); }, [this](const std::exception &E) { taskFailed(E); });
}

void TCommunicate::taskFailed(const std::exception &Error)
{
    AddStatusLine(Error.what());
    Post(MpmFailed);
}

bool TCommunicate::holdClick(const std::string &Text)
{
    // Without a link nothing is held, so a click before the logon takes effect at once.
    if (!FCommDm || !FCommDm->RunsToItsEnd())
        return false;
    SetCancelEnabled(false);
    FClickHeld = true;
    setWaiting(Text);
    return true;
}

// A missing link counts as given up. The calls in cancel and watchdogTick go on whatever it
// returns.
bool TCommunicate::giveUpTry()
{
    if (FCommDm && (FCommDm->StoreInHand() || FCommDm->InClosingWait()))
        return false;
    if (FCommDm) {
        FCommDm->ClearContinuation();
        FCommDm->DropOutcome();
    }
    return true;
}

// The session's dialogs go first, so that no open question outlasts the click. A held click is
// posted at once but leaves the link and the timers running.
void TCommunicate::cancel()
{
    const plat::HandlerScope scope(this);
    cancelOwnDialogs();
    if (holdClick("Cancelling once what the register sent is saved")) {
        Post(MpmUserCancel);
        saveProgress();
        return;
    }
    SetCancelEnabled(false);
    // Makes MayTalk false, so a pause before the logon, such as modemConnect's, ends without
    // talking to the register.
    if (!FCommDm)
        FStoppedBeforeLink = true;
    giveUpTry();
    // Stopped so that a deferred retry does not come due after the cancel.
    BusyTimer.stop();
    stopRetryCountdown();
    plat::Application::ProcessMessages();
    saveProgress();
    Post(MpmUserCancel);
    // Shortens the watchdog's interval from 60 seconds to 5.
    NoActivityTimer.setIntervalMs(kCancelledWatchdogMs);
}

void TCommunicate::saveProgress()
{
    try {
        WriteCommErrorFile(mmoProgress.Lines(), AppendCommErrSetting());
    } catch (const std::exception &e) {
        AddStatusLine(e.what());
    }
}

void TCommunicate::cancelAll()
{
    const plat::HandlerScope scope(this);
    // A question of the session ends whatever the link's state.
    cancelOwnDialogs();
    if (holdClick("Cancelling All once what the register sent is saved")) {
        Post(MpmUserCancelAll);
        return;
    }
    SetCancelEnabled(false);
    if (!FCommDm)
        FStoppedBeforeLink = true;
    // Unlike cancel, this aborts the link without asking for a store in hand or a closing wait; an
    // exchange that runs to its end was already held above.
    if (FCommDm) {
        FCommDm->AbortLink();
        FCommDm->ClearContinuation();
        FCommDm->DropOutcome();
    }
    BusyTimer.stop();
    stopRetryCountdown();
    plat::Application::ProcessMessages();
    // The message goes out after this pause. The loop runs meanwhile, and the scope above keeps
    // the window from being freed.
    plat::SleepProcessing(kCancelAllTicks * plat::kTickMs);
    Post(MpmUserCancelAll);
    NoActivityTimer.stop();
    NoActivityTimer.setIntervalMs(kCancelledWatchdogMs);
}

int TCommunicate::cancelOwnDialogs()
{
    return FView ? FView->CancelOwnDialogs() : 0;
}

// Idle means that the last line and the line count match those of the stored tick and that there
// are more than two lines. If one tick stores 7 lines and the next, 60 seconds later, finds 7 with
// the same last line, the session is idle.
void TCommunicate::watchdogTick()
{
    const plat::HandlerScope scope(this);
    const std::vector<std::string> &lines = mmoProgress.Lines();
    // A copy, because lines refers to the live list, which AddStatusLine changes.
    const std::string last = lines.empty() ? std::string() : lines.back();
    const bool idle = last == LastSeenLine && lines.size() > 2 && std::int32_t(lines.size()) == LastSeenCount;
    if (idle) {
        const int cancelled = cancelOwnDialogs();
        // Cancelling a dialog may let the session go on, so the try is not given up yet. The line
        // added here changes the count, so the next tick does not find the session idle.
        if (cancelled > 0) {
            AddStatusLine("No Activity. Closing", true);
            return;
        }
        if (cancelled == 0) {
            AddStatusLine("No Activity. Closing", true);
            // The try is given up here: none of its steps sends anything more.
            giveUpTry();
            if (FView)
                FView->BringToFront();
            // Stopped before the pauses, or another tick could start inside this one.
            NoActivityTimer.stop();
            plat::Application::ProcessMessages();
            try {
                plat::SleepProcessing(kCancelAllTicks * plat::kTickMs);
                TakeFocus();
                plat::SleepProcessing(kCancelAllTicks * plat::kTickMs);
                Post(MpmFailed);
                // If the window is still there 30 seconds after the failure was posted, the next
                // timeout goes to watchdogSecond.
                FSecondStage = true;
                NoActivityTimer.startMs(kWatchdogSecondMs);
            } catch (const std::exception &) {
            }
            return;
        }
    }
    LastSeenLine = last;
    LastSeenCount = std::int32_t(lines.size());
}

void TCommunicate::watchdogSecond()
{
    // The window goes only with its session: the check starts over.
    if (FView)
        FView->BringToFront();
    FSecondStage = false;
    NoActivityTimer.startMs(kWatchdogMs);
}

void TCommunicate::CheckWaiting()
{
    // The retry's countdown, or the click held, says what the window waits for.
    if (RetryCountdown.isActive() || FClickHeld)
        return;
    const serial::ComPort *port = LinePort();
    const std::uint64_t received = port ? port->BytesReceived() : 0;
    // Two checks in a row must see the same port and byte count, so a new port gets its text at
    // the second check, 5 seconds after the first. The stored pointer is compared but not
    // followed, as that port may be gone.
    const bool quiet = port == FWaitSeenPort && received == FWaitSeenReceived;
    FWaitSeenPort = port;
    FWaitSeenReceived = received;
    std::string waiting;
    // Without a port, two checks both see null and zero bytes and would look quiet, hence the test
    // of port. If no case applies, the empty text clears what an earlier check had set.
    if (quiet && port && !BusyTimer.isActive()) {
        // A link that has its answer (storing it, or done) waits for no one.
        if (FCommDm && FCommDm->FState != PollGood && FCommDm->FState != PollDone &&
            FCommDm->FState != PollCanceled && FCommDm->FState != PollFailed)
            waiting = "Waiting for the register";
        else if (FModem && !FCommDm)
            waiting = "Waiting for the modem";
    }
    setWaiting(waiting);
}

// The link is aborted before its port is closed under it. A direct port's trace and log are
// written before it closes, and a write error goes into the lines without stopping the close.
void TCommunicate::closeLine(bool Closing)
{
    if (FCommDm)
        FCommDm->AbortLink();
    if (FComPort) {
        const std::string folder = plat::IncludeTrailingBackslash(DataFolder());
        FComPort->Trace().SetFileName(folder + kPortTraceFile);
        FComPort->Log().SetFileName(folder + kPortLogFile);
        try {
            FComPort->Trace().WriteFile();
            FComPort->Log().WriteFile();
        } catch (const std::exception &e) {
            AddStatusLine(e.what());
        }
        FComPort->Close(Closing);
    }
    if (FModem) {
        // The port leaves the in-use list whether the hang-up worked or not.
        FModem->HangUp(Closing ? kClosingLineMs : modem::DialingLine::kHangUpMs);
    }
}

// Most steps have their own catch, so a failed log row does not keep the file from being written
// or the line from being closed.
void TCommunicate::Finish(tMpMessage ResultCode, bool Closing)
{
    // Timers stop first: a timeout during the steps below could post another message or set the
    // waiting text again.
    BusyTimer.stop();
    NoActivityTimer.stop();
    WaitCheckTimer.stop();
    RetryCountdown.stop();
    FClickHeld = false;
    setWaiting({});
    bool append = false;
    try {
        append = AppendCommErrSetting();
    } catch (const std::exception &e) {
        AddStatusLine(e.what());
    }
    // Added before the row and the file are written, so both are given this line.
    AddStatusLine("Terminating Communications");
    // The row first: why it could not be completed reaches the file.
    try {
        FLog.Complete(mmoProgress.Lines(), PollResultText(ResultCode));
    } catch (const std::exception &e) {
        AddStatusLine(std::string("Communication log: ") + e.what());
    }
    try {
        WriteCommErrorFile(mmoProgress.Lines(), append);
    } catch (const std::exception &e) {
        AddStatusLine(plat::ShownPath(kCommErrorFile) + ": " + e.what());
    }
    // An error here comes after the file was written, so it shows in the window's lines only.
    try {
        closeLine(Closing);
    } catch (const std::exception &e) {
        AddStatusLine(e.what());
    }
    // Reached even when closing the line failed, so the name does not stay taken for other
    // windows.
    releasePort();
}
