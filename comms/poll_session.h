#pragma once

#include <QObject>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comms/session_types.h"

class TfmComCtrl;
class TCommunicate;
class tHistoryEvent;
class tMachine;

// One poll session: runs a queued event from opening the line to its end,
// and goes on with the machine's further events over the same connection.
// A state machine driven by session messages (link outcomes, buttons,
// timers, modem events) that the controller hands it one at a time.
class TPollSession : public QObject {
    Q_OBJECT

public:
    // Copies of the event (with what its stream does not carry) and the machine.
    TPollSession(TfmComCtrl &Owner, const tHistoryEvent &Event, const tMachine &Machine, std::uint8_t Index,
                 std::uint32_t Serial);
    ~TPollSession() override;

    tMpState SessionState = MpsLogon;
    std::unique_ptr<tHistoryEvent> Event;
    std::unique_ptr<tMachine> Machine;
    std::int32_t BusyCount = 0;
    std::uint8_t CommType = 9;
    tMpMessage LastMessage = MpmInitial;
    std::uint8_t SessionIndex;
    std::unique_ptr<TCommunicate> CommForm;

    // One step for (SessionState, LastMessage). An exception out of the
    // step ends the session at once: its event Failed (Successful when the
    // action had succeeded), no retry, nothing more on the line.
    void ProcessMsg();
    // An exception escaped the task of a step (its finishing, say): the
    // session ends as ProcessMsg ends it for one out of its step, the
    // reason in its lines, and is released.
    void EndForError(const std::string &Reason);
    // The program ends: the session ends now with the outcome its link has
    // posted (the action's success, or a failure), otherwise User Cancel;
    // a store kept counts as a success, except a Z waiting for its reset on
    // a line its window saw go: "TAPI CLOSED", stored, not reset. Its event
    // goes to the history, its callback runs, its record is written; no
    // retry, next event or question follows, and nothing waits.
    void EndForClose();

    std::uint32_t Serial() const { return FSerial; }
    // The port the queue started the session on (the event's port then).
    const std::string &StartPort() const { return FStartPort; }
    bool InStep() const { return FStepDepth > 0; }
    // Messages that came while a step ran, handled after it.
    std::deque<tMpMessage> &Held() { return FHeld; }
    bool Finishing() const { return FFinishing; }

private:
    // What an event the session ran came to, for the session's result.
    struct TEndedEvent {
        std::int32_t Status;
        tMpMessage Message;
        bool Watched;            // failed for good, queued from the Communicate menu
        std::string Name, Failure;
    };

    void step();
    void line(const std::string &Text, bool Blank = false);
    void update();
    void callback(std::uint8_t Result);
    std::int32_t successStatus() const;
    // Status, Mode "History", stored where it can be (else kept from this
    // run's walks), callback.
    void endEvent(std::int32_t Status);
    void endAfterError(const std::string &Text);
    void setButtons(bool On);
    void runAction();
    bool nextOrDone();
    void defer();
    // Keeps why the event failed (the window's last line) with it: shown while it waits for its
    // deferred retry, or in the window kept after a watched poll failed for good.
    void noteFailure();
    // "Cancelling All Events for Machine:" and the machine's other events ended User Cancel.
    void cancelOtherEvents();
    void cancelMachine(bool UpdateFirst);
    // Where the session counts an event it stops (Cancel, Cancel All, a
    // lost line, the program's close, the link's post after a click held):
    // the running exchange ends as its link says what the stop leaves
    // (TdmCommBase::EndStopped). Once what it came to is kept (its report
    // or program stored for good, or its program taken whole by the
    // register), its outcome: failed as the link failed it, else success;
    // MpmInitial while nothing is kept.
    tMpMessage stoppedOutcome(bool LineLost);
    // Cancel, Cancel All or a lost line once the exchange's work is kept,
    // or the link's outcome after a click held in a Z's closing wait: the
    // event ends with the kept outcome (the data stays; a line lost in the
    // closing wait fails it as "TAPI CLOSED"), nothing more goes to the
    // register; then Cancel goes on to the machine's next event, Cancel All
    // cancels the machine's other events. False while nothing is kept.
    bool endAsKept();
    // Cancel or Cancel All while the link's exchange runs to its end (a
    // store, a Z the register empties as it sends it, a stored Z's clear or
    // reset; RunsToItsEnd): kept for when the link has posted (true).
    bool holdClick();
    // The link has posted the exchange a click was held for: the event ends
    // as the exchange came to where it kept something (endAsKept),
    // else as the click ends it; then the click applies.
    void applyHeldClick();
    // Cancel in polling: the event User Cancel, then nextAfterCancel.
    void userCancel();
    // After Cancel: a pause, then the machine's next event, or the end.
    void nextAfterCancel();
    // Whether the program is closing: nothing new starts, no question is put.
    bool closing() const;
    // A lost line while the link stores what the register emptied as it
    // sent it: the store goes on, and the loss is taken once the link has
    // posted (true).
    bool holdLostLine();
    // Cancel (then as Cancel All) and Cancel All before the logon succeeded;
    // false for any other message.
    bool cancelBeforeLogon();
    void reattach();
    TEndedEvent endedEvent() const;
    // Replaces the event in hand, which has ended, by the one Take gives (the
    // machine's next, or the user's next action): false when it gives none,
    // and once the program closes (an event taken as the close began, in a
    // pause of the walk, stays pending).
    bool goOn(const std::function<bool()> &Take);
    // Asks for the next action of a one-program or prompted event.
    bool rePrompt();
    void createForm();
    void openOrWait(bool CheckClock);
    void openLine();
    void unexpected();
    // The result of the session's log row: Successful only when every event
    // it ran succeeded; else what the first that failed ended with (for good
    // or until its deferred retry); else User Cancel when the user cancelled
    // one.
    tMpMessage sessionResult() const;
    // Why the events it ran that the user queued from the Communicate menu
    // failed for good: the reason alone when it ran one event, else the
    // first named with its reason and the others by name; nothing when none did.
    std::optional<std::string> watchedFailure() const;
    // The session's end: its log row completed with sessionResult, its
    // window kept with watchedFailure when there is one. Closing: "Closing
    // tillhost" in its lines, no pause, no next event, its line closed at once.
    void finish(bool Closing);

    void logon();
    void loggingOn();
    void polling();

    TfmComCtrl &FOwner;
    std::uint32_t FSerial;
    std::string FStartPort;
    int FStepDepth = 0;
    bool FFinishing = false;
    std::deque<tMpMessage> FHeld;
    // A click held in a closing wait (MpmInitial: none).
    tMpMessage FHeldClick = MpmInitial;
    // A lost line held until the store in hand has posted.
    bool FLineLostInStore = false;
    // The events the session ended before the one in hand.
    std::vector<TEndedEvent> FEnded;
};
