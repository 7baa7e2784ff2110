#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comms/block_codec.h"
#include "comms/poll_types.h"
#include "comms/progress_log.h"
#include "comms/session_types.h"
#include "framework/block_file.h"
#include "framework/ecr.h"
#include "platform/core/waits.h"
#include "platform/serial/data_packet.h"

class tMachine;
class tEcrPrg;
class tEcrRpt;
class tActn;
namespace serial {
class ComPort;
}

// Where an exchange's outcome goes: the session controller. The outcome is a
// queued call of Deliver with the session slot and the message; it is dropped
// when the receiver is gone.
struct TNotifyTarget {
    QPointer<QObject> Receiver;
    std::function<void(std::uint8_t Slot, tMpMessage Message)> Deliver;
};

// Marks a store in progress for the life of the scope, on every path.
class TStoringScope {
public:
    explicit TStoringScope(bool &Flag) : FFlag(Flag) { FFlag = true; }
    ~TStoringScope() { FFlag = false; }
    TStoringScope(const TStoringScope &) = delete;
    TStoringScope &operator=(const TStoringScope &) = delete;

private:
    bool &FFlag;
};

// Whether a file's name is that of a session's work file (below),
// "tillhostWORKFILE<slot>.ECR", its letters in any case.
bool IsWorkFileName(std::string_view Name);

// The link data module of one session: the detectors and block timer on the
// session's port, the protocol state, the continuation (the step procedure
// the next event runs), the block buffer, the work file and the progress log.
// Every event turns into a message for the continuation; every step runs
// inside a guard, so an exception fails the exchange instead of unwinding
// into the event loop, and one exchange posts one outcome.
class TdmCommBase : public QObject, public TCommDm {
    Q_OBJECT

public:
    using TStep = std::function<void()>;

    explicit TdmCommBase(QObject *Parent = nullptr);
    ~TdmCommBase() override;

    // Components.
    plat::Timer TmrBlock;
    serial::DataPacket adpEot;
    serial::DataPacket adpAck;
    serial::DataPacket adpNak;

    // Fields.
    PollMsg FMsg = InitMsg;
    PollState FState = PollInit;
    tMachine *FMachine = nullptr;
    // Null once the window has let the port go.
    QPointer<serial::ComPort> FComPort;
    tEcrPrg *FPrg = nullptr;
    tEcrRpt *FRpt = nullptr;
    TStep FNext;
    TProgressLog *FMemo = nullptr;
    TNotifyTarget FNotifyWnd;
    std::uint8_t FSessionIdx = 0;
    comms::TLinkBlock FBlock{};
    std::int32_t FBlockLen = 0;
    std::int32_t FBlockCount = 0;
    std::unique_ptr<TBlockFileWriter> FWorkFile;
    // Set while a store runs: it processes messages, and an event arriving
    // meanwhile (a repeated block, an end of transmission, a line error)
    // runs no step.
    bool FStoring = false;

    // Virtual operations, in slot order. All but CreateLink and AbortLink
    // are empty here.
    virtual void DoAction(tActn &Action);
    virtual void GetPrg(tEcrPrg &Prg);
    virtual void SndPrg(tEcrPrg &Prg);
    virtual void ReadRpt(tEcrRpt &Rpt);
    virtual void Logon();
    virtual void LogonDone();
    // Stores the arguments, points the detectors at the port and sets it to
    // the machine's baud rate, 8 data bits, parity none (odd for the model
    // "Ma1535"), RTS flow; the continuation becomes NoStep.
    virtual void CreateLink(tMachine &Machine, serial::ComPort &Port, std::uint8_t SessionIdx,
                            TNotifyTarget NotifyWnd, TProgressLog &Memo);
    // Handlers of adpAck, adpNak and adpEot become DefaultPacket; TmrBlock
    // and the three detectors are disabled. The exchange has ended: a wait
    // of the link that is running now returns false (WaitProcessing).
    virtual void AbortLink();
    // The program closes: from now on the link says nothing more to the
    // register (MayTalk), unless its exchange runs to its end.
    void EndEvents() { FEventsEnded = true; }
    // Whether a step of the exchange in hand may still talk to the register
    // (send, take a block, store, wait for more): the one place every wait
    // and every event of the link asks. Not once the exchange was given up
    // (Cancel, the watchdog: DropOutcome) or ended from outside (Cancel All,
    // a lost line: AbortLink), nor once the program closes (EndEvents),
    // unless the exchange runs to its end (RunsToItsEnd), which only the
    // line's loss or its giving up stops.
    bool MayTalk() const;
    // The exchange in hand goes on to its post whatever the clerk clicks or
    // the program's close: what it holds would be lost or taken twice if it
    // stopped. Here: a store in hand, and a stored Z's wait for its reset.
    // Cancel and Cancel All are held until it has posted.
    virtual bool RunsToItsEnd() const { return !FOutcomePosted && (StoreInHand() || InClosingWait()); }
    // Whether the exchange in hand reads what the register empties as it
    // sends it and has not stored it yet: the program's close waits for it.
    virtual bool ReadsEmptiedReport() const { return false; }
    // How long, at most, that read still waits for the register if it says
    // nothing more (ms of the clock): what is left of the wait in hand, a
    // full wait for each answer it asks for again on silence, and the
    // pause after its store.
    virtual std::int64_t EmptiedReadLeftMs() const { return 0; }
    // Whether an event of the link yields or one of its steps runs now: the
    // module may not be freed then.
    bool Handling() const { return FHandling > 0; }

    // Event handlers.
    void TmrBlockTimer();
    void adpEotPacket(const std::string &Data);
    virtual void adpAckPacket(const std::string &Data);
    void adpNakPacket(const std::string &Data);
    void DefaultPacket(const std::string &Data);

    // Progress log and port trace.
    void LogMsg(const std::string &Text);
    void LogLine(const std::string &Text, bool Blank);
    void LogAppend(const std::string &Text);
    // An entry of the port's log; nothing while the port is closed.
    void TraceMsg(const std::string &Text);
    // A step's trace line: its tag, the state's name, "-Msg_" and the message's name.
    void TraceStep(const std::string &Tag);

    // Stores the message, yields and runs the continuation (line errors).
    void SignalMsg(PollMsg Msg);
    void NoStep() {}
    void ClearContinuation();
    // Runs the continuation (inside the caller's guard).
    void RunContinuation();

    // The work file: "tillhostWORKFILE<slot>.ECR" in the data directory,
    // readable by its owner only, removed with the module.
    std::string WorkFileName() const;
    void WorkFileCreate();
    void WorkFileAddBlock();
    void WorkFileClose();

    // For the exchanges: starts one with this step as the continuation (the
    // caller has set the state and message) and runs it once, guarded. One
    // exchange at a time: a step of the last one still under way ends first
    // (AwaitLastStep, unless the exchange's set-up began with it).
    void StartExchange(TStep Step);
    // Posts the exchange's outcome, once; afterwards events run no step
    // until the next exchange starts.
    void PostOutcome(tMpMessage Message);
    bool OutcomePosted() const { return FOutcomePosted; }
    // The outcome the running exchange posted; MpmInitial while none.
    tMpMessage PostedOutcome() const { return FOutcomePosted ? FPostedOutcome : MpmInitial; }
    // The session has ended the running exchange itself (Cancel, Cancel All,
    // a lost line): an outcome posted and not yet delivered, or posted from
    // now on, never reaches the session, so it cannot end the next event.
    // PostedOutcome still tells it.
    void DropOutcome();
    // What the exchange came to is kept for good: its report or program
    // stored (its transaction committed), or the program it sends taken
    // whole by the register (its last block acknowledged). The event ends as
    // the link posts it, or Successful when a stop comes first (EndStopped).
    bool Kept() const { return FKept; }
    // The session stops the exchange in hand (Cancel, Cancel All, a lost
    // line, the program's close, or the link's post after a click held):
    // the one place that says what the stop leaves. Kept: the outcome is
    // taken from the link (DropOutcome), a stored Z's closing wait ends as
    // LineLost says (EndClosingWait), and the event's outcome is returned:
    // failed as the link failed it, else success. Nothing kept: MpmInitial,
    // the link's log saying what the register and the tables hold.
    virtual tMpMessage EndStopped(bool LineLost);
    // Whether the running exchange has failed: its posted outcome, or the
    // one it has decided and not posted yet.
    bool ExchangeFailed() const { return (FOutcomePosted ? FPostedOutcome : FDecidedOutcome) == MpmFailed; }
    // A store is in hand: Cancel and Cancel All do nothing then, and the
    // event ends as the link posts it. Here the link is in PollGood: a
    // report's store and the sum group's pause after it, a receive's store
    // up to its commit.
    virtual bool StoreInHand() const { return FState == PollGood; }
    // The store in hand holds what the register emptied as it sent it,
    // with nothing to reset afterwards: it is the only copy left, and a lost
    // line does not take it back. The session takes the loss once the link
    // has posted.
    virtual bool StoreOutlivesLine() const { return false; }
    // A report stored for good waits for the register's answer to the
    // request that resets its totals: from the commit until that answer
    // came, or the wait ended without one. Cancel and Cancel All do not cut
    // the wait: the session takes them once the link has posted.
    virtual bool InClosingWait() const { return false; }
    // The session ends the event inside that wait (a lost line, the program
    // closing): with the line lost the report stays stored but not reset and
    // the exchange fails; with the line up the request counts as taken, as
    // when the wait runs out unanswered. The outcome is posted (the session
    // has dropped it). Nothing outside the wait.
    virtual void EndClosingWait(bool LineLost) { (void)LineLost; }
    // The exchange was ended from outside (AbortLink).
    bool LinkEnded() const { return FLinkEnded; }
    // Ends the exchange as failed: the reason logged, "F", detectors and
    // timer off, MpmFailed.
    void FailExchange(const std::string &Reason);
    // Ends the exchange as FailExchange does for a value its program holds
    // that the register cannot take, before anything was sent: every try
    // would be refused alike, so the session tries it no more.
    void RefuseExchange(const std::string &Reason);
    // Whether the running exchange was refused so.
    bool ExchangeRefused() const { return FRefused; }
    // Enables or disables the block timer (enabling a running timer leaves it running).
    void EnableTimer(bool On);

protected:
    // The running exchange, marked before code that processes messages.
    struct TExchangeMark {
        std::uint32_t Exchange;
        std::uint32_t Drops;
    };
    TExchangeMark MarkExchange() const { return {FExchangeCount, FDropCount}; }
    // MayTalk, and the exchange marked is still the one in hand: since Mark
    // it was not given up and no other one began.
    bool MayTalk(const TExchangeMark &Mark) const;
    // Every wait of the link: lets the loop deliver messages for Ms of the
    // clock (0: one pass), the step put aside meanwhile. False when the
    // step may no longer talk to the register (MayTalk): the caller then
    // leaves at once, sending, storing and posting nothing.
    bool WaitProcessing(std::int64_t Ms);
    // Stores Msg, yields when asked and runs the continuation inside the
    // guard, as a task (platform/core/tasks.h); what escapes even that
    // fails the exchange.
    void HandleEvent(PollMsg Msg, bool Yield);
    // The messages a step processes before it acts. A block that was on its
    // way when the step's event came may run the exchange in there: the step
    // then goes on for its own event, unless that was a time-out, which the
    // block made stale, or the exchange has ended meanwhile (false: the step
    // has nothing left to do).
    bool ProcessMessagesBeforeStep();
    // Runs Body; an exception fails the exchange.
    void Guarded(const std::function<void()> &Body);
    // What this exchange came to is kept for good (Kept).
    void KeepNow() { FKept = true; }
    // One exchange at a time: the exchange asked for now takes the last
    // one's place, and a step of that one still aside in a wait (its store,
    // its pauses, a wait it leaves as it was given up) leaves it at once,
    // changing nothing, before this one's set-up begins. A stop meanwhile
    // (Cancel giving the try up, the line lost) is this exchange's own.
    void AwaitLastStep();
    // The exchange's outcome is decided; its post follows after a last pass
    // of messages.
    void DecideOutcome(tMpMessage Message) { FDecidedOutcome = Message; }
    virtual void DisableDetectors();

private:
    bool FOutcomePosted = false;
    tMpMessage FPostedOutcome = MpmInitial;
    tMpMessage FDecidedOutcome = MpmInitial;
    bool FOutcomeDropped = false;
    // Counts DropOutcome: an outcome queued before it is not delivered.
    std::uint32_t FDropCount = 0;
    // Counts the exchanges asked for (AwaitLastStep).
    std::uint32_t FExchangeCount = 0;
    bool FKept = false;
    // The stops counted since the exchange in hand was asked for
    // (AwaitLastStep); none while no exchange is asked for.
    std::optional<std::uint32_t> FDropsAsked;
    bool FRefused = false;
    bool FLinkEnded = false;
    bool FEventsEnded = false;
    // Events yielding or steps running now, and the steps run so far: a
    // block timer that runs out while an answer is being handled is stale.
    struct THandlingScope {
        explicit THandlingScope(int &Count) : Count(Count) { ++Count; }
        ~THandlingScope() { --Count; }
        THandlingScope(const THandlingScope &) = delete;
        THandlingScope &operator=(const THandlingScope &) = delete;
        int &Count;
    };
    int FHandling = 0;
    std::uint64_t FStepsRun = 0;
    // Whether the event Msg is still to be handled after a pause in which
    // other steps may have run (StepsBefore: the steps run before it); when
    // it is, FMsg is Msg again.
    bool StillDue(PollMsg Msg, std::uint64_t StepsBefore);
    void handleEventNow(PollMsg Msg, bool Yield);
};
