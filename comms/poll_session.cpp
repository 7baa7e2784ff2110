/*
 * Runs one poll session from logon until its port and slot are free again, working through the
 * machine's queued events one after another. ProcessMsg passes LastMessage to the handler for
 * SessionState; the handler stores the event's new status, starts an action or sets MpsDone, upon
 * which finish closes the session. LastMessage must therefore be set before ProcessMsg is called,
 * and several handlers rewrite it on the way. A cancel or a lost line that comes while the link
 * has to finish its work is held in FHeldClick or FLineLostInStore and applied once the link posts
 * its outcome. FEnded collects the events that are over, and the session's result is worked out
 * from it.
 */
#include "comms/poll_session.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

#include "comms/actions.h"
#include "comms/com_ctrl.h"
#include "comms/communicate.h"
#include "comms/history.h"
#include "comms/history_event.h"
#include "foundation/object_stream.h"
#include "framework/machine.h"
#include "framework/pickers.h"
#include "platform/core/datetime.h"
#include "platform/core/waits.h"

namespace {

constexpr int kDeviceBusyMs = 20000;
// Tested before the count is raised: with BusyCount at 5, the next expired wait in loggingOn fails
// the event instead of opening the line again.
constexpr int kMaxBusyCount = 5;

// The user queued the event from the Communicate menu and watches its window.
bool queuedFromMenu(const tHistoryEvent &Event)
{
    static const char *const kScripts[] = {"Prompted",      "Save a Prog", "Save Programs", "Save All",
                                           "Send a Prog",   "Send Programs", "Send All"};
    // Both parts must hold: the same script queued under another schedule is not watched.
    return Event.ScheduleId == "User" &&
           std::find(std::begin(kScripts), std::end(kScripts), Event.ScriptId) != std::end(kScripts);
}

// With Processing set, messages are handled during the wait, so the session's state may have
// changed when it returns. Without it the wait simply blocks.
void waitTicks(int Ticks, bool Processing)
{
    if (Processing)
        plat::SleepProcessing(Ticks * plat::kTickMs);
    else
        plat::Sleep(Ticks * plat::kTickMs);
}

// HesRetry counts as well: an event put off for later has not succeeded in this session.
bool failed(std::int32_t Status)
{
    return Status == HesFailed || Status == HesRetry;
}

} // namespace

// The session works on its own copies of machine and event. The port name is taken from the
// event's Mode now, because Mode is overwritten with "History" when an event ends, while finish
// still needs the port to free it.
TPollSession::TPollSession(TfmComCtrl &Owner, const tHistoryEvent &AEvent, const tMachine &AMachine,
                           std::uint8_t Index, std::uint32_t Serial)
    : SessionIndex(Index), FOwner(Owner), FSerial(Serial), FStartPort(AEvent.Mode)
{
    Machine.reset(CloneAs(&AMachine));
    Event.reset(CloneAs(&AEvent));
    tEventOptions::Of(AEvent).RestoreInto(*Event);
}

// The window goes first: it was built on *Machine, and its link may have been given an action that
// belongs to Event.
TPollSession::~TPollSession()
{
    CommForm.reset();
    Machine.reset();
    Event.reset();
}

void TPollSession::line(const std::string &Text, bool Blank)
{
    if (CommForm)
        CommForm->AddStatusLine(Text, Blank);
}

void TPollSession::update()
{
    HistoryManager().UpdateEvent(*Event);
}

// The callback is taken out of the event before it is called, so one that throws is not called a
// second time when endAfterError ends the event.
void TPollSession::callback(std::uint8_t Result)
{
    // Once per event: an event ended after a failed step may have had it.
    if (const TEventCallback call = std::exchange(Event->Callback, {}))
        call(Result);
}

// A counter is negative until its first retry: raised from -1 to 0, it is reported as Retry Number
// 1, and 0 already means success with a retry.
std::int32_t TPollSession::successStatus() const
{
    return Event->InitRetryCount >= 0 || Event->DefRetryCount >= 0 ? HesSuccessWithRetry : HesSuccessful;
}

// Stores the end and reports it in two separate guarded steps, so that an event that cannot be
// stored still gets its callback.
void TPollSession::endEvent(std::int32_t Status)
{
    const bool succeeded = Status == HesSuccessful || Status == HesSuccessWithRetry;
    Event->Status = Status;
    Event->Mode = "History";
    try {
        update();
    } catch (const std::exception &e) {
        line(e.what());
        // Left in the Pending file for the next start to fail.
        HistoryManager().SetAside(Event->HisEvId);
    }
    try {
        callback(succeeded ? kEventSucceeded : kEventFailed);
    } catch (const std::exception &e) {
        line(e.what());
    }
}

void TPollSession::endAfterError(const std::string &Text)
{
    // In the other states the event has already had its end, so the text is only shown and the
    // status stays as it is.
    if (SessionState != MpsLogon && SessionState != MpsLoggingOn && SessionState != MpsPolling) {
        line(Text);
        return;
    }
    try {
        // A failure before the window was made still leaves its record.
        createForm();
    } catch (const std::exception &) {
    }
    line(Text);
    // A step that failed after the action's success keeps the success.
    const bool succeeded = Event->Status == HesSuccessful || Event->Status == HesSuccessWithRetry;
    // LastMessage is brought in line with the status, because finish builds the session's result
    // from it.
    LastMessage = succeeded ? MpmSuccessfull : MpmFailed;
    endEvent(succeeded ? Event->Status : HesFailed);
    SessionState = MpsDone;
}

// Ends the session at once because the program closes. What the exchange kept decides first, then
// an outcome already posted, and without either the event counts as cancelled by the user.
void TPollSession::EndForClose()
{
    if (FFinishing)
        return;
    // The outcome the link posted and the session has not had yet; what
    // its exchange kept counts as a success, unless a line its window saw go
    // (the message maybe not delivered) leaves a stored Z not reset.
    const bool lineLost = CommForm && CommForm->ActiveMessage == MpmTapiClosed;
    const TdmCommBase *link = CommForm ? CommForm->CommDm() : nullptr;
    const tMpMessage kept = stoppedOutcome(lineLost);
    const tMpMessage posted = kept != MpmInitial ? kept : link ? link->PostedOutcome() : MpmInitial;
    // Cancelled is the starting point. A success posted before MpsPolling speaks only for the
    // logon, so it does not make the event successful.
    std::int32_t status = HesUserCancel;
    LastMessage = MpmUserCancel;
    if (posted == MpmFailed) {
        status = HesFailed;
        LastMessage = kept == MpmFailed && lineLost ? MpmTapiClosed : MpmFailed;
    } else if (posted == MpmSuccessfull && SessionState == MpsPolling) {
        status = successStatus();
        LastMessage = MpmSuccessfull;
        // What the exchange set in the machine's programs is stored, as
        // after any success (a send's LastSnt, a receive's LastSvd).
        try {
            Machine->Update();
        } catch (const std::exception &e) {
            line(e.what());
        }
    }
    endEvent(status);
    SessionState = MpsDone;
    finish(true);
}

void TPollSession::setButtons(bool On)
{
    if (CommForm)
        CommForm->SetCancelEnabled(On);
}

// Starts the event's action on the link. When link or action is missing, a failure is posted to
// the window, so that the session is woken and takes its usual path for failures instead of
// waiting.
void TPollSession::runAction()
{
    if (CommForm)
        CommForm->TakeFocus();
    TdmCommBase *link = CommForm ? CommForm->CommDm() : nullptr;
    tActn *action = Event->GetActn();
    if (!link || !action) {
        line("No link or action to run");
        if (CommForm)
            CommForm->Post(MpmFailed);
        return;
    }
    link->DoAction(*action);
}

bool TPollSession::closing() const
{
    return CommForm && CommForm->Closing();
}

// Goes on with the machine's next event, or sets MpsDone so that ProcessMsg finishes the session.
// The current event must be stored before this is called, because taking the next one replaces
// Event.
bool TPollSession::nextOrDone()
{
    if (goOn([this] { return HistoryManager().TakeNextEventOfMachine(Event); })) {
        Event->Status = HesActive;
        Event->State = HesPolling;
        update();
        runAction();
        return true;
    }
    SessionState = MpsDone;
    return false;
}

// Keeps the reason with the event: openOrWait shows it before a deferred retry, and watchedFailure
// reports it to the user.
void TPollSession::noteFailure()
{
    if (CommForm)
        Event->LastFailure = CommForm->mmoProgress.LastFailure();
}

void TPollSession::defer()
{
    HistoryManager().Defer(*Event);
}

void TPollSession::cancelOtherEvents()
{
    line("Cancelling All Events for Machine:");
    line("    " + Event->MachineId);
    HistoryManager().CancelMachineEvents(Event->MachineId);
}

// Ends this event and cancels the machine's others, and with them the session. UpdateFirst stores
// this event's end before the others are cancelled; for a cancel before logon the order is
// reversed.
void TPollSession::cancelMachine(bool UpdateFirst)
{
    if (!UpdateFirst)
        cancelOtherEvents();
    Event->Status = HesUserCancel;
    Event->State = HesLogon;
    Event->Mode = "History";
    update();
    if (UpdateFirst)
        cancelOtherEvents();
    callback(kEventFailed);
    SessionState = MpsDone;
}

// MpmInitial tells the caller that there is nothing to end by: no poll is running, there is no
// link, or the link itself answers so.
tMpMessage TPollSession::stoppedOutcome(bool LineLost)
{
    TdmCommBase *link = CommForm ? CommForm->CommDm() : nullptr;
    if (SessionState != MpsPolling || !link)
        return MpmInitial;
    return link->EndStopped(LineLost);
}

// Returns true when the click has to wait because the link must run to its end. The click is then
// applied in loggingOn, applyHeldClick or endAsKept.
bool TPollSession::holdClick()
{
    const TdmCommBase *link = CommForm ? CommForm->CommDm() : nullptr;
    if ((SessionState != MpsLoggingOn && SessionState != MpsPolling) || !link || !link->RunsToItsEnd())
        return false;
    // The stronger click wins: a plain cancel after a cancel of everything changes nothing, while
    // the reverse order raises the held click.
    if (FHeldClick != MpmUserCancelAll)
        FHeldClick = LastMessage;
    return true;
}

void TPollSession::applyHeldClick()
{
    // Asked first, while FHeldClick is still set: endAsKept uses the click itself to decide what
    // happens to the events that follow.
    if (endAsKept())
        return;
    // Nothing of the exchange was kept: the click ends the event as it
    // would have ended it at once.
    LastMessage = std::exchange(FHeldClick, MpmInitial);
    if (LastMessage == MpmUserCancelAll)
        cancelMachine(true);
    else
        userCancel();
}

// Cancels the current event only; the machine's next event still runs, unlike after cancelMachine.
void TPollSession::userCancel()
{
    Event->Status = HesUserCancel;
    Event->State = HesPolling;
    Event->Mode = "History";
    update();
    const tActn *action = Event->GetActn();
    line("Cancelling " + (action ? Event->EventName() : std::string()));
    callback(kEventFailed);
    nextAfterCancel();
}

void TPollSession::nextAfterCancel()
{
    // An answer the register still gives to the ended exchange comes in
    // this pause and runs no step.
    waitTicks(36, true);
    // The buttons stay off when no further event was started.
    if (nextOrDone())
        setButtons(true);
}

// Returns true when the loss of the line need not end the event yet, because the link is still
// storing what it has and can finish without the line. Once something is kept there is no reason
// to hold, and endAsKept decides.
bool TPollSession::holdLostLine()
{
    const TdmCommBase *link = CommForm ? CommForm->CommDm() : nullptr;
    if (SessionState != MpsPolling || !link || link->Kept() || !link->StoreOutlivesLine())
        return false;
    FLineLostInStore = true;
    return true;
}

// Ends the event by what the stopped exchange came to. False means the exchange gave no outcome,
// and the caller has to end the event its own way.
bool TPollSession::endAsKept()
{
    // Saved now because LastMessage is rewritten further down.
    const tMpMessage cause = LastMessage;
    const bool lineLost = cause == MpmTapiClosed;
    const tMpMessage outcome = stoppedOutcome(lineLost);
    if (outcome == MpmInitial)
        return false;
    // The click that ends the event, or was held until its closing wait ended.
    tMpMessage click = std::exchange(FHeldClick, MpmInitial);
    // Picks the stronger of the click that came now and the one held before. A plain cancel does
    // not lower a held cancel of everything, and after a lost line the held click stands.
    if (cause == MpmUserCancelAll || (cause == MpmUserCancel && click != MpmUserCancelAll))
        click = cause;
    TdmCommBase &link = *CommForm->CommDm();
    // No step and no time-out of the stopped exchange may run once the next event has begun.
    link.ClearContinuation();
    link.TmrBlock.stop();
    setButtons(false);
    const bool succeeded = outcome == MpmSuccessfull;
    LastMessage = succeeded ? MpmSuccessfull : lineLost ? MpmTapiClosed : MpmFailed;
    Event->Status = succeeded ? successStatus() : HesFailed;
    if (succeeded)
        Machine->Update();
    else
        noteFailure();
    Event->State = HesPolling;
    Event->Mode = "History";
    update();
    callback(succeeded ? kEventSucceeded : kEventFailed);
    // The click still applies to what follows, even if this event was saved as a success: a cancel
    // of everything drops the machine's other events, and a plain cancel goes on after a pause.
    if (click == MpmUserCancelAll) {
        cancelOtherEvents();
        SessionState = MpsDone;
        return true;
    }
    if (click == MpmUserCancel) {
        nextAfterCancel();
        return true;
    }
    nextOrDone();
    return true;
}

// An action without an owner is replaced by loading the whole event again from the pending store.
// If nothing is found there, the event at hand is kept.
void TPollSession::reattach()
{
    tActn *action = Event->GetActn();
    if (action && !action->HasOwner())
        if (std::unique_ptr<tHistoryEvent> stored = HistoryManager().LoadPendingEvent(Event->HisEvId))
            Event = std::move(stored);
}

void TPollSession::createForm()
{
    if (CommForm)
        return;
    tHistory &history = HistoryManager();
    int portIndex = history.PortIndex(Machine->CommPort);
    // The machine's own port comes first, then the port the session started on, and index 0 when
    // neither is known.
    if (portIndex < 0)
        portIndex = history.PortIndex(FStartPort);
    // The callback holds the owner and the serial by value and not the session, so it does not
    // depend on this object still existing. The serial lets the owner tell this session's messages
    // from those of another one in the same slot.
    CommForm = std::make_unique<TCommunicate>(
        CommType, *Machine, SessionIndex,
        TNotifyTarget{&FOwner,
                      [Owner = &FOwner, Serial = FSerial](std::uint8_t Slot, tMpMessage Message) {
                          Owner->WMPollSession(Slot, Serial, Message);
                      }},
        portIndex < 0 ? 0 : portIndex);
    // The window gets the setting plus one: a setting of 2 is passed on as 3.
    CommForm->SetDialRetries(history.GetInitRetry() + 1, history.GetWaitTime());
}

// Opens the port, and lets no opening error out. A port in use starts the busy timer for another
// try; other errors are posted as a failed logon.
void TPollSession::openLine()
{
    try {
        CommForm->OpenPort(Machine->CommPort, Machine->DialStr);
        CommForm->TakeFocus();
    } catch (const EAlreadyOpen &) {
        line("Device Busy");
        CommForm->BusyTimer.startMs(kDeviceBusyMs);
        // The watchdog is stopped, as it would take the quiet wait for a session that hangs; it is
        // started again when the busy wait expires.
        CommForm->NoActivityTimer.stop();
    } catch (const std::exception &e) {
        // A line that will not open is a failed logon.
        line(e.what());
        CommForm->Post(MpmFailed);
    }
}

// Opens the line, or first waits out the rest of a deferred retry's time. CheckClock is false when
// that wait has just expired, so that it is not asked for twice.
void TPollSession::openOrWait(bool CheckClock)
{
    createForm();
    const std::int64_t waitTime = HistoryManager().GetWaitTime();
    // Times are in days, hence the factor. A last try 0.0005 days ago is 43.2 seconds, floored to
    // 43, so a wait time of 60 leaves 17 seconds.
    const double since = (plat::Now() - Event->LastTry) * 86400.0;
    // A LastTry of 0 means no earlier try; the largest value then keeps the test below from asking
    // for a wait.
    const std::int64_t elapsed =
        Event->LastTry == 0 ? std::numeric_limits<std::int64_t>::max() : std::int64_t(std::floor(since));
    if (CheckClock && waitTime > elapsed) {
        if (!Event->LastFailure.empty())
            line("Last try failed: " + Event->LastFailure);
        line("Waiting for Deferred Retry in " + std::to_string(waitTime - elapsed) + " seconds");
        CommForm->WaitForRetry(waitTime - elapsed);
        CommForm->NoActivityTimer.stop();
        return;
    }
    openLine();
}

// Copies what the result will need from the current event, since Event is replaced when the
// session goes on. It counts as watched only if it failed for good and came from the menu.
TPollSession::TEndedEvent TPollSession::endedEvent() const
{
    return {Event->Status, LastMessage, Event->Status == HesFailed && queuedFromMenu(*Event), Event->EventName(),
            Event->LastFailure};
}

// Takes another event and records the one it replaces. False means that the session should not go
// on.
bool TPollSession::goOn(const std::function<bool()> &Take)
{
    if (closing())
        return false;
    // Copied before Take runs, because Take may replace Event. It is recorded only if Take
    // succeeds; otherwise Event is still the last one, and finish adds it.
    TEndedEvent ended = endedEvent();
    if (!Take())
        return false;
    FEnded.push_back(std::move(ended));
    // Take can be open to the user for a while, and the program may have begun to close; the new
    // event is then not started.
    return !closing();
}

bool TPollSession::rePrompt()
{
    // The picks open over the session's window, which cancels them.
    const TPickOwnerScope owner(CommForm ? CommForm->DialogOwner() : nullptr);
    return goOn([this] { return HistoryManager().RePromptEvent(Event, *Machine); });
}

void TPollSession::unexpected()
{
    line("Unexpected Message: " + MpMessageName(LastMessage) + " State: " + MpStateName(SessionState));
}

// Handles one message and finishes the session when the step has left it at MpsDone. An exception
// from a step ends the event here and does not reach the caller.
void TPollSession::ProcessMsg()
{
    // The depth is lowered in a destructor so that it is right after an exception too. It can
    // exceed one, because waits inside a step let further messages in.
    struct TStepScope {
        int &Depth;
        explicit TStepScope(int &D) : Depth(D) { ++Depth; }
        ~TStepScope() { --Depth; }
    } inStep(FStepDepth);
    try {
        step();
    } catch (const std::exception &e) {
        endAfterError(e.what());
    }
    // finish handles messages itself, so a message arriving during it must not start it a second
    // time.
    if (SessionState == MpsDone && !FFinishing)
        finish(closing());
}

// Ends the session for an error that came from outside a step. If finishing had already begun, it
// is not repeated; only the port and the slot are freed.
void TPollSession::EndForError(const std::string &Reason)
{
    if (!FFinishing) {
        endAfterError(Reason);
        // endAfterError sets this in the three working states only, and finishing needs it in the
        // others as well.
        SessionState = MpsDone;
        finish(closing());
        return;
    }
    // Its finishing failed: the reason goes where its lines went, and the
    // port and the slot are free all the same.
    SayQueueProblem(Reason, TSayTo::Log);
    SessionState = MpsClosed;
    HistoryManager().SetPortBusy(FStartPort, false);
    FOwner.ReleaseSession(SessionIndex);
}

void TPollSession::step()
{
    switch (SessionState) {
    case MpsLogon:
        logon();
        break;
    case MpsLoggingOn:
        loggingOn();
        break;
    case MpsPolling:
        polling();
        break;
    case MpsDone:
        // These messages can still arrive after the end and are dropped without a word. Anything
        // else is written to the error file and shown.
        if (LastMessage == MpmFailed || LastMessage == MpmUserCancel || LastMessage == MpmUserCancelAll ||
            LastMessage == MpmTapiBusy || LastMessage == MpmTapiClosed)
            break;
        if (CommForm)
            WriteCommErrorFile(CommForm->mmoProgress.Lines(), AppendCommErrSetting());
        unexpected();
        break;
    case MpsAbort:
        if (CommForm)
            WriteCommErrorFile(CommForm->mmoProgress.Lines(), AppendCommErrSetting());
        SessionState = MpsClosed;
        break;
    default:
        line("Unexpected State:" + MpStateName(SessionState) + " Message: " + MpMessageName(LastMessage));
        break;
    }
}

// Returns true when the message was a cancel and has been dealt with, be it carried out or held.
bool TPollSession::cancelBeforeLogon()
{
    if (LastMessage != MpmUserCancel && LastMessage != MpmUserCancelAll)
        return false;
    if (holdClick())
        return true;
    // Without a logon none of the machine's events can run, so a plain cancel is raised to a
    // cancel of everything.
    if (LastMessage == MpmUserCancel) {
        line("Cancelling Initializing Communications");
        LastMessage = MpmUserCancelAll;
    }
    cancelMachine(false);
    return true;
}

void TPollSession::logon()
{
    if (cancelBeforeLogon())
        return;
    switch (LastMessage) {
    case MpmInitial:
        Event->Status = HesActive;
        Event->State = HesLogon;
        update();
        // Set before the line is tried, so that whatever the window posts next is handled by
        // loggingOn.
        SessionState = MpsLoggingOn;
        openOrWait(true);
        break;
    case MpmBusyTimeOut:
        createForm();
        // openLine stops the watchdog while the port is busy, so it has to be started again for
        // the new try.
        CommForm->NoActivityTimer.startMs(TCommunicate::kWatchdogMs);
        Event->Status = HesActive;
        Event->State = HesDeviceBusy;
        update();
        CommForm->BusyTimer.stop();
        SessionState = MpsLoggingOn;
        openLine();
        break;
    default:
        break;
    }
}

void TPollSession::loggingOn()
{
    // The logon's store a click was held for has ended: the click applies,
    // and no report is asked for.
    if ((LastMessage == MpmSuccessfull || LastMessage == MpmFailed) && FHeldClick != MpmInitial)
        LastMessage = std::exchange(FHeldClick, MpmInitial);
    if (cancelBeforeLogon())
        return;
    tHistory &history = HistoryManager();
    switch (LastMessage) {
    // A failed logon has three ways out: a retry soon, a deferred retry, or the final failure of
    // this event and the machine's others. Each of them ends this session.
    case MpmFailed:
        noteFailure();
        line("Logon Failed");
        if (history.InitRetryAllowed(*Event)) {
            Event->Status = HesActive;
            Event->State = HesLogon;
            // The retry is not made here: the raised count is stored with the event and the
            // session ends, after which finish asks the queue for the port's next event.
            ++Event->InitRetryCount;
            update();
            history.RetryMachineEventsLater(Event->MachineId);
            waitTicks(18, false);
            line("Retry Number " + std::to_string(Event->InitRetryCount + 1));
            if (CommForm)
                CommForm->TakeFocus();
        } else if (history.DeferredRetryAllowed(*Event)) {
            history.RetryMachineEventsLater(Event->MachineId);
            defer();
            Event->State = HesLogon;
            update();
        } else {
            history.FailMachineEvents(Event->MachineId);
            Event->Status = HesFailed;
            Event->State = HesLogon;
            Event->Mode = "History";
            update();
            callback(kEventFailed);
        }
        SessionState = MpsDone;
        break;
    case MpmSuccessfull:
        // Cancelling is off during the change from logon to polling; polling turns it on again
        // once the action has been started.
        setButtons(false);
        Event->Status = HesActive;
        Event->State = HesLogonSuccessful;
        update();
        if (TdmCommBase *link = CommForm ? CommForm->CommDm() : nullptr)
            link->LogonDone();
        SessionState = MpsPolling;
        // Polling starts within the same step, without waiting for a message from the window.
        LastMessage = MpmPollStart;
        polling();
        break;
    case MpmBusyTimeOut:
        if (BusyCount >= kMaxBusyCount) {
            noteFailure();
            Event->Status = HesFailed;
            Event->State = HesPhoneBusy;
            Event->Mode = "History";
            update();
            callback(kEventFailed);
            SessionState = MpsDone;
            break;
        }
        ++BusyCount;
        createForm();
        CommForm->NoActivityTimer.startMs(TCommunicate::kWatchdogMs);
        Event->Status = HesActive;
        Event->State = HesPhoneBusy;
        update();
        CommForm->BusyTimer.stop();
        // The wait that expired was the one the clock asked for.
        openOrWait(false);
        break;
    case MpmTapiBusy:
        noteFailure();
        Event->State = HesDeviceBusy;
        if (history.DeferredRetryAllowed(*Event)) {
            // The machine's other events first, as after a failed logon: a
            // walk after the update would take the deferred event for another
            // one and end it.
            history.RetryMachineEventsLater(Event->MachineId);
            defer();
            update();
        } else {
            Event->Status = HesFailed;
            Event->Mode = "History";
            update();
            callback(kEventFailed);
            history.FailMachineEvents(Event->MachineId);
        }
        SessionState = MpsDone;
        break;
    default:
        unexpected();
        break;
    }
}

// Handles the messages of a running exchange: stores how the event ended, then goes on with the
// machine's next event, a retry or the end of the session. Whatever an exchange has already kept
// is asked for before an event is cancelled or failed.
void TPollSession::polling()
{
    tHistory &history = HistoryManager();
    // The link has posted the store a lost line waited for: the loss ends
    // the event now, the store kept or not, and never by a retry.
    if ((LastMessage == MpmSuccessfull || LastMessage == MpmFailed) && std::exchange(FLineLostInStore, false))
        LastMessage = MpmTapiClosed;
    switch (LastMessage) {
    case MpmPollStart:
        Machine->Update();
        Event->Status = HesActive;
        Event->State = HesPolling;
        update();
        // After the update, so that an event loaded again from the pending store already has its
        // new status.
        reattach();
        runAction();
        setButtons(true);
        break;
    case MpmSuccessfull: {
        // The end of an exchange that held a click.
        if (FHeldClick != MpmInitial) {
            applyHeldClick();
            break;
        }
        setButtons(false);
        // Set first: a step that fails from here on ends the event as successful.
        Event->Status = successStatus();
        Machine->Update();
        Event->Mode = "History";
        Event->State = HesPolling;
        update();
        callback(kEventSucceeded);
        if (goOn([&] { return history.TakeNextEventOfMachine(Event); })) {
            Event->Status = HesActive;
            Event->State = HesPolling;
            update();
            reattach();
            runAction();
        } else {
            // Once the queue is empty, the scripts that handle one program at a time offer the
            // user another pick; other scripts end the session. The name is copied because a new
            // pick can replace Event.
            const std::string script = Event->ScriptId;
            if ((script == "Send a Prog" || script == "Save a Prog" || script == "Prompted") && rePrompt()) {
                Event->Status = HesActive;
                Event->State = HesPolling;
                update();
                runAction();
            } else {
                SessionState = MpsDone;
            }
        }
        setButtons(true);
        break;
    }
    case MpmFailed: {
        if (FHeldClick != MpmInitial) {
            applyHeldClick();
            break;
        }
        // A failure from outside the link (the watchdog giving the try up)
        // ends the event as a stop does: as kept once what it came to is.
        if (const TdmCommBase *link = CommForm ? CommForm->CommDm() : nullptr;
            link && !link->OutcomePosted() && endAsKept())
            break;
        noteFailure();
        setButtons(false);
        line("Failed");
        // A send refused for a value its program holds: the register got
        // nothing, and every try would be refused alike.
        const TdmCommBase *link = CommForm ? CommForm->CommDm() : nullptr;
        const bool retry = !(link && link->ExchangeRefused());
        // Unlike a failed logon, a failed exchange is repeated within this session, after a
        // blocking pause and on the line already open.
        if (retry && history.InitRetryAllowed(*Event)) {
            ++Event->InitRetryCount;
            Event->Status = HesActive;
            Event->State = HesPolling;
            update();
            waitTicks(54, false);
            line("Retry Number " + std::to_string(Event->InitRetryCount + 1));
            runAction();
        } else {
            // Deferred or failed for good, the event is over for this session, and the machine's
            // next event gets its turn.
            if (retry && history.DeferredRetryAllowed(*Event)) {
                defer();
            } else {
                Event->Status = HesFailed;
                Event->Mode = "History";
                callback(kEventFailed);
            }
            Event->State = HesPolling;
            update();
            nextOrDone();
        }
        setButtons(true);
        break;
    }
    case MpmUserCancel:
        // The order matters: a link that must run to its end holds the click, an exchange that
        // kept something ends the event by that, and only then is the event simply cancelled.
        if (!holdClick() && !endAsKept())
            userCancel();
        break;
    case MpmUserCancelAll:
        if (!holdClick() && !endAsKept())
            cancelMachine(true);
        break;
    case MpmTapiClosed:
        // A store that can finish without the line is waited for first; its outcome comes back
        // later and is turned into the lost line again at the top.
        if (holdLostLine() || endAsKept())
            break;
        noteFailure();
        Event->Status = HesFailed;
        Event->State = HesPolling;
        Event->Mode = "History";
        update();
        // The exchange is over: what it still had under way (a store not
        // yet committed) stops at its next wait, before the next one starts.
        if (TdmCommBase *link = CommForm ? CommForm->CommDm() : nullptr) {
            // An outcome the ended exchange might still have must not be taken for that of the
            // next event.
            link->DropOutcome();
            link->TmrBlock.stop();
        }
        callback(kEventFailed);
        // A click held for the read the lost line ended applies now.
        if (std::exchange(FHeldClick, MpmInitial) == MpmUserCancelAll) {
            cancelOtherEvents();
            SessionState = MpsDone;
            break;
        }
        nextOrDone();
        break;
    default:
        unexpected();
        break;
    }
}

// The first failed event decides, however the later ones went: success, failure, success gives the
// failure's message. Without a failure, a cancelled event turns a final success into a cancel, and
// otherwise the last message stands.
tMpMessage TPollSession::sessionResult() const
{
    const auto failure =
        std::find_if(FEnded.begin(), FEnded.end(), [](const TEndedEvent &E) { return failed(E.Status); });
    if (failure != FEnded.end())
        return failure->Message == MpmSuccessfull ? MpmFailed : failure->Message;
    const bool cancelled =
        std::any_of(FEnded.begin(), FEnded.end(), [](const TEndedEvent &E) { return E.Status == HesUserCancel; });
    return cancelled && LastMessage == MpmSuccessfull ? MpmUserCancel : LastMessage;
}

// Builds the text for the window that stays open after a failure, or nothing if no watched event
// failed. An empty reason still returns a text, so the window stays open then too.
std::optional<std::string> TPollSession::watchedFailure() const
{
    std::vector<const TEndedEvent *> watched;
    for (const TEndedEvent &e : FEnded)
        if (e.Watched)
            watched.push_back(&e);
    if (watched.empty())
        return std::nullopt;
    // With a single event in the session its name adds nothing, so the reason stands alone. The
    // test is on the ended events, not the watched ones, since a name is needed as soon as there
    // were several.
    if (FEnded.size() == 1)
        return watched.front()->Failure;
    // The first named with its reason, the others by name.
    std::string text = watched.front()->Name;
    if (!watched.front()->Failure.empty())
        text += ": " + watched.front()->Failure;
    // For events A, B and C with reason X for the first, the text becomes "A: X; B, C failed too".
    for (std::size_t i = 1; i < watched.size(); ++i)
        text += (i == 1 ? "; " : ", ") + watched[i]->Name;
    return watched.size() > 1 ? text + " failed too" : text;
}

// Closes the session in a fixed order: result to the window, a pause for its messages, the port
// freed, the next event started and the slot released.
void TPollSession::finish(bool Closing)
{
    // Set before anything else, because the message handling below can lead back into ProcessMsg.
    FFinishing = true;
    // The earlier events were recorded as they were replaced; the last one has no successor and is
    // added here, before the result is worked out.
    FEnded.push_back(endedEvent());
    if (Closing)
        line("Closing tillhost");
    // A poll the user waits for keeps its window when it failed for good,
    // one of several too: nothing else would tell them. A closing program
    // waits for nothing and starts nothing.
    const std::optional<std::string> failure = watchedFailure();
    const bool keepWindow = !Closing && CommForm && failure;
    if (CommForm)
        CommForm->Finish(sessionResult(), Closing);
    if (keepWindow)
        CommForm->OutliveSession(*failure);
    if (!Closing) {
        plat::Application::ProcessMessages();
        waitTicks(18, true);
        plat::Application::ProcessMessages();
    }
    tHistory &history = HistoryManager();
    try {
        // The port must be free before the next event is started on it. Closing is looked at again
        // because the pause above handled messages.
        history.SetPortBusy(FStartPort, false);
        if (!Closing && !closing())
            history.StartNextEvent(FStartPort);
    } catch (const std::exception &e) {
        SayQueueProblem(e.what(), TSayTo::Log);
    }
    SessionState = MpsClosed;
    try {
        // Comes last because the owner may drop the session in this call; no member is used after
        // it.
        FOwner.ReleaseSession(SessionIndex);
    } catch (const std::exception &) {
        SayQueueProblem("Error releasing session", TSayTo::Log);
    }
}
