#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comms/comm_base.h"
#include "comms/comm_log.h"
#include "comms/progress_log.h"
#include "comms/session_types.h"
#include "platform/core/exception.h"
#include "platform/core/waits.h"
#include "platform/modem/dialing_line.h"
#include "platform/serial/com_port.h"

class QWidget;
class tMachine;
class TCommunicate;

// The line a session wants is in use by another session.
class EAlreadyOpen : public plat::Exception {
public:
    using plat::Exception::Exception;
    const char *ClassName() const override { return "EAlreadyOpen"; }
};

// The port's trace and log, written in the data directory when a line closes.
inline constexpr const char *kPortTraceFile = "APRO.TRC";
inline constexpr const char *kPortLogFile = "APRO.LOG";

// The comm ports open by a Communicate window ("COM3"), direct or through a
// dialing device: a second window that wants one gets EAlreadyOpen.
bool CommPortInUse(const std::string &ComPort);

// What a Communicate window shows on screen; the forms make it. Without one
// the window runs headless (unattended tests).
class TCommunicateView {
public:
    virtual ~TCommunicateView() = default;
    // The buttons Cancel and Cancel All follow the logic's flag.
    virtual void ButtonsChanged() = 0;
    virtual void TakeFocus() = 0;
    virtual void BringToFront() = 0;
    // The window the session's picks open over (TPickOwnerScope).
    virtual QWidget *DialogOwner() = 0;
    // The window as the handlers on the stack know it (plat::HandlerRunning):
    // while one of its handlers runs, the session is not freed.
    virtual const QObject *Window() const = 0;
    // Cancels the dialogs this session opened (the picks of its questions,
    // children of the window): how many it cancelled, or -1, cancelling
    // nothing, when a progress window of the session is open (which counts
    // as activity).
    virtual int CancelOwnDialogs() = 0;
    // Called after Finish: the window stays on screen without its logic,
    // saying the poll failed and why, until the user closes it, and then
    // frees itself. False when the view cannot (it then goes with the logic).
    virtual bool OutliveSession(const std::string &Reason)
    {
        (void)Reason;
        return false;
    }
};
using TCommunicateViewFactory = std::function<std::unique_ptr<TCommunicateView>(TCommunicate &Window)>;
void SetCommunicateViewFactory(TCommunicateViewFactory Factory);
// The factory installed now (empty when none is).
TCommunicateViewFactory CommunicateViewFactory();

// The Communicate window of one poll session: the line to the register
// (a direct comm port or a dialing device), the optional switch-box
// selection, the link data module, the progress lines, the session's row of
// the communication log, the busy timer and the no-activity watchdog. Port,
// modem, button and timer events become session messages to the controller.
class TCommunicate : public QObject {
    Q_OBJECT

public:
    static constexpr int kWatchdogMs = 60000;
    static constexpr int kWatchdogSecondMs = 30000;
    static constexpr int kCancelledWatchdogMs = 5000;
    // How often the window looks whether it is still waiting.
    static constexpr int kWaitCheckMs = 5000;
    // How long a line may take to close when the program ends.
    static constexpr int kClosingLineMs = 2000;

    // Appends the session's log row (its check's text going into the lines).
    // PortIndex places the window (mod 3: left, right, middle).
    TCommunicate(std::uint8_t CommType, tMachine &Machine, std::uint8_t SessionIndex, TNotifyTarget Target, int PortIndex, QObject *Parent = nullptr);
    ~TCommunicate() override;

    std::string Caption() const;
    // -1 left of the middle, 1 right, 0 in the middle.
    int Column() const;

    void AddStatusLine(const std::string &Text, bool Blank = false);
    void ShowStatusMsg(const std::string &Text);
    // Raises EAlreadyOpen when the line's comm port is in use; other errors
    // of a direct line go to the caller.
    void OpenPort(const std::string &PortText, const std::string &DialStr);
    void StartLogon();
    // The end of the session: log row, progress file, line closed. An error
    // goes into the lines (the row's into the file); the rest still runs.
    // Closing (the program ends): a modem's hang-up takes kClosingLineMs at
    // most, and a port's unsent bytes are dropped rather than waited for.
    void Finish(tMpMessage ResultCode, bool Closing = false);

    // The program closes: from now on nothing more is said to the register
    // (MayTalk here and in its links; only a read of what the register
    // empties as it sends it, or a stored report's clear or reset, goes on),
    // and the session starts no next event and puts no question.
    void StopForClose();
    bool Closing() const { return FClosing; }
    // Whether the window's own steps before its link (the switch box's
    // selection after its pause, the logon after a modem's connect) may
    // still talk to the register: not once the program closes, nor once a
    // click ended the session before it had a link.
    bool MayTalk() const { return !FClosing && !FStoppedBeforeLink; }

    // Buttons and their state. Each click runs as a task (its pauses leave
    // the loop running). A click while the link's exchange runs to its end
    // (RunsToItsEnd: a store, a Z the register empties as it sends it) is
    // held: the window says it is being applied, and the session takes it
    // once the link has posted.
    void btnCancelClick();
    void btnCancelAllClick();
    bool CancelEnabled() const { return FCancelEnabled; }
    void SetCancelEnabled(bool On);

    // Attempts and pause of a dialing device (InitRetry + 1, WaitTime).
    void SetDialRetries(int Attempts, int WaitSec);
    // Posts a session message to the controller.
    void Post(tMpMessage Message);
    // Waits Seconds for a deferred retry: BusyTimer then posts
    // MpmBusyTimeOut, and WaitingFor counts the seconds down meanwhile.
    void WaitForRetry(std::int64_t Seconds);
    // The end of a failed poll someone watches: after Finish the window
    // stays on screen with the reason until it is closed (headless, nothing).
    void OutliveSession(const std::string &Reason);
    // The line error handler (code as the driver numbers them, break flag).
    void LineError(int Code, bool IsBreak);
    // Line errors handled so far (the ERROR light).
    std::int32_t LineErrorCount() const { return FLineErrors; }
    void TakeFocus();

    TProgressLog mmoProgress;
    plat::Timer BusyTimer;
    plat::Timer NoActivityTimer;
    plat::Timer WaitCheckTimer;
    // Once a second while WaitForRetry waits.
    plat::Timer RetryCountdown;

    // What the window has been waiting for since its last check ("Waiting
    // for the register"), the seconds left before a deferred retry, or a
    // click held until the link has posted ("Cancelling once what the
    // register sent is saved"); empty when it is not waiting. It is shown
    // apart from the progress lines, which the watchdog compares.
    const std::string &WaitingFor() const { return FWaitingFor; }
    // The check of WaitCheckTimer: nothing was received since the check
    // before while the link expects the register's answer, or the modem's.
    void CheckWaiting();

    tMpMessage ActiveMessage = MpmInitial;
    std::uint8_t SessionIndex;
    tMachine &Machine;
    std::uint8_t CommType;
    std::string LastSeenLine = "variable is initialized";
    std::int32_t LastSeenCount = 0;
    TdmCommBase *CommDm() const { return FCommDm.get(); }
    const std::string &PortText() const { return FPortText; }
    std::int32_t LogId() const { return FLog.LogId(); }
    bool LogDone() const { return FLog.Done(); }
    // The comm port the window holds in the in-use list; empty when none.
    const std::string &HeldPort() const { return FHeldPort; }
    serial::ComPort *LinePort();
    TCommunicateView *View() const { return FView.get(); }
    // The window the session's picks open over; nil when headless.
    QWidget *DialogOwner() const { return FView ? FView->DialogOwner() : nullptr; }
    // Whether code of the window or of one of its links is on the stack (a
    // handler of the window or of its view, a box or a pick open over it, an
    // event or a step of a link): the window and its links may not be freed
    // then.
    bool InUse() const;

signals:
    // WaitingFor changed.
    void WaitingChanged();

private:
    void holdPort(const std::string &ComPort);
    void releasePort();
    // The link goes out of use, aborted, and is kept until the window goes:
    // its own code may be on the stack (a wait in which the line is opened
    // again).
    void retireLink();
    // False when the session stopped in its pause: the selection is not sent.
    bool writeSwitchBox();
    void closeLine(bool Closing);
    void setWaiting(const std::string &Text);
    void retryTick();
    void stopRetryCountdown();
    int cancelOwnDialogs();
    // The progress lines to "C:\CommError.txt"; a failure goes into them.
    void saveProgress();
    void cancel();
    void cancelAll();
    // A click while the link's exchange runs to its end: the buttons off and
    // Text shown until the session goes on; true. False (nothing held) when
    // the exchange may stop.
    bool holdClick(const std::string &Text);
    // Ends the try in hand as Cancel does: no further step of it runs and
    // what it posts reaches no one. A store in hand or a stored Z's reset
    // wait runs on; false then.
    bool giveUpTry();
    // The guard of the window's tasks: the reason in the lines, the session failed.
    void taskFailed(const std::exception &Error);
    void watchdogTick();
    void watchdogSecond();
    void modemConnect();
    void modemFail(bool ModemAnswered);
    void modemPortClose();

    TNotifyTarget FTarget;
    int FPortIndex;
    std::unique_ptr<serial::ComPort> FComPort;
    std::unique_ptr<modem::DialingLine> FModem;
    std::unique_ptr<TdmCommBase> FCommDm;
    std::vector<std::unique_ptr<TdmCommBase>> FRetiredLinks;
    TCommLogRow FLog;
    std::string FPortText;
    std::string FHeldPort;
    int FDialAttempts = 2;
    int FDialWaitSec = 30;
    bool FTapiFailed = false;
    bool FCancelEnabled = true;
    bool FSecondStage = false;
    bool FDestroying = false;
    bool FClosing = false;
    // Cancel or Cancel All came before the window had a link.
    bool FStoppedBeforeLink = false;
    // A click is held until the link has posted (holdClick).
    bool FClickHeld = false;
    std::unique_ptr<TCommunicateView> FView;
    std::int32_t FLineErrors = 0;
    std::string FWaitingFor;
    std::int64_t FRetrySecondsLeft = 0;
    const serial::ComPort *FWaitSeenPort = nullptr;
    std::uint64_t FWaitSeenReceived = 0;
};
