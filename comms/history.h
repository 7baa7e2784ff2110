#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "comms/history_event.h"

class tActn;
class tHistoryFile;
struct tHistoryRow;
class tMachine;

// A port's window onto the queue, or the history window (port "History").
// The GUI makes it through the factory below and calls
// tHistory::HistoryMaintClosed with its port when it closes.
class THistoryMaintWindow {
public:
    virtual ~THistoryMaintWindow() = default;
    // Brings the open window to the front.
    virtual void BringToFront() = 0;
};
// Makes and shows the window of a port text (or "History"); the GUI owns it.
using THistoryMaintFactory = std::function<THistoryMaintWindow *(const std::string &Port)>;
void SetHistoryMaintFactory(THistoryMaintFactory Factory);

// Starts a poll session for an event on its machine (copies the caller
// frees); false when the session was refused. The session controller installs it.
using TSessionStarter = std::function<bool(tMachine &Machine, tHistoryEvent &Event)>;
void SetSessionStarter(TSessionStarter Starter);
// Cancels the running session of a machine (its Communicate window's Cancel);
// false when no session of that machine runs. The session controller installs it.
using TSessionCanceller = std::function<bool(const std::string &MachineId)>;
void SetSessionCanceller(TSessionCanceller Canceller);
// Through the installed canceller; false without one.
bool CancelRunningSession(const std::string &MachineId);

// The bookkeeping of one port the queue has touched.
struct tHisMaint {
    std::string Port;                       // the port text, or "History"
    std::string RunningEventId;             // the event a session took over on this port
    bool Busy = false;                      // a session runs on the port
    THistoryMaintWindow *Window = nullptr;  // the port's window, or nil
    bool Opening = false;                   // its window is being made (it lists its events)
};

// Who hears of a problem a queue walk meets: the user through Dialogs (user
// operations), or the error log on standard error (unattended work).
enum class TSayTo { Log, User };
void SayQueueProblem(const std::string &Text, TSayTo To);

// The HistoryManager: the queue of pending events (one queue per port, in
// the object file "Pending" and in PendingIds), the per-port bookkeeping, the
// retry settings, and the moves into the object file "History".
class tHistory {
public:
    // One pending event: its id, what its stream does not carry (nil for ids
    // loaded from the file at creation), and, once the queue has stored or
    // read it, the values its walks select by, so that a walk reads only the
    // events it may take.
    struct TPendingEntry {
        std::string Id;
        std::unique_ptr<tEventOptions> Options;
        bool Known = false;
        std::string Mode;
        std::string MachineId;
        std::int32_t DefRetryCount = -1;
        // Its session ended it but could not store the end: no walk takes
        // it again in this run, and the next start fails what stays stored.
        bool SetAside = false;
    };
    // Hands the row of an event to a listing.
    using TRowLister = std::function<void(const tHistoryRow &Row)>;

    // No PendingIds yet (FailAllPending lists what stays pending); InitRetry,
    // DefRetry and WaitTime from the settings (section "History").
    tHistory();
    ~tHistory();
    tHistory(const tHistory &) = delete;
    tHistory &operator=(const tHistory &) = delete;

    // The pending events in queue order.
    const std::vector<TPendingEntry> &GetPendingList() const { return FPendingIds; }
    // The id the next event created gets for now: the largest pending id + 1,
    // "000001" when none (AddPending gives the final one).
    std::string NextPendingId() const;

    // Adds the HisEvId of every stored event, in index order.
    void LoadPendingIds(std::vector<TPendingEntry> &List);
    // Gives the event the next pending id, keeps its options, appends it to
    // PendingIds and stores it in the Pending file.
    void AddPending(tHistoryEvent &Event);
    // AddPending for each event in order, a few hundred per transaction;
    // AfterCommit runs after each transaction with the number added so far
    // (messages may be processed there). The first event that cannot be
    // added stops the adding: the events before it stay queued, Added says
    // how many, and its exception goes on. WithFirst, when given, writes what
    // belongs with the events inside the first transaction, before them; it
    // never stops them: when it raises (its own report of the failure is its
    // business), that transaction is undone and made again without it.
    void AddPendingEvents(std::vector<std::unique_ptr<tHistoryEvent>> &Events, int &Added,
                          const std::function<void(int)> &AfterCommit = {},
                          const std::function<void()> &WithFirst = {});
    // A copy of the pending event with the id (its options restored), nil
    // when none. An unreadable record is deleted, its id dropped and the
    // deletion logged.
    std::unique_ptr<tHistoryEvent> LoadPendingEvent(const std::string &Id);
    // A copy of the event with the id from the History file, nil when none.
    std::unique_ptr<tHistoryEvent> LoadHistoryEvent(const std::string &Id);
    // Stores a changed event: Pending, Active or Retry replace its stored
    // copy (and keep its LastTry, last failure and stored poll beside its id); any other
    // status moves it to the History file. False when nothing was stored: the
    // event is no longer pending. A storage failure raises and leaves the
    // event where it was.
    bool UpdateEvent(tHistoryEvent &Event);
    // Moves a pending event into the History file under the next history id,
    // in one transaction over both files; false when it is not pending.
    bool MoveToHistory(tHistoryEvent &Event);
    // Drops the event from PendingIds and from the Pending file.
    void RemovePending(const tHistoryEvent &Event);
    // Keeps a pending event whose end could not be stored from every walk of
    // this run (its id stays listed, so that no new event gets it).
    void SetAside(const std::string &Id);
    // Queues a copy of the History record HistoryId again: Event gets the
    // largest pending id + 1 ("000000" when nothing is pending) and is added
    // while the History record is deleted, in one transaction.
    void RequeueEvent(tHistoryEvent &Event, const std::string &HistoryId);
    // Deletes the History record with the id, when present.
    void DeleteHistoryEvent(const std::string &Id);
    // The History records a transaction of DeleteHistoryEvents deletes at most.
    static constexpr std::size_t kDeletesPerCommit = 500;
    // Deletes the History records with the ids (those present), in that
    // order, kDeletesPerCommit to a transaction. AfterCommit runs after each
    // transaction with the number of ids done so far and may process
    // messages: nothing else writes inside a transaction. When it answers
    // false no further transaction starts: the ids after those done stay
    // stored. A transaction that fails is undone whole and its exception
    // goes on; the ids before it stay deleted.
    void DeleteHistoryEvents(const std::vector<std::string> &Ids, const std::function<bool(std::size_t Done)> &AfterCommit);
    // Empties the Pending and History files in one transaction and the
    // pending list with them; each dropped event's callback gets
    // kEventFailed, as for a cancel. A failure leaves both files and the list
    // as they were.
    void ClearHistoryAndPending();

    // Starts a session for the port's next event (never-deferred events
    // first, queue order within a pass) unless the port is busy.
    void StartNextEvent(const std::string &Port, TSayTo To = TSayTo::Log);
    // Replaces the session's event by the machine's next pending event on the
    // same port; true when it did.
    bool TakeNextEventOfMachine(std::unique_ptr<tHistoryEvent> &Event);
    void CancelMachineEvents(const std::string &MachineId);
    void FailMachineEvents(const std::string &MachineId);
    void RetryMachineEventsLater(const std::string &MachineId);
    // Fails every event in the Pending file and moves it to the History
    // file; PendingIds then lists the events that stay.
    void FailAllPending();
    // The distinct Mode values of the pending events, in queue order.
    std::vector<std::string> PendingPorts();
    // The pending events of the port in queue order, for a listing: the row
    // of each, read by its id (tHistoryRowReader; an event read whole is read
    // with models of its action's class lent for that read alone, no machine
    // read), handed to Each. An unreadable record is deleted, its id dropped
    // and the deletion logged, after the reads.
    void ListPortEvents(const std::string &Port, const TRowLister &Each);
    // The History file's events in id order, for a listing: the row of each
    // (tHistoryRowReader; an event read whole is read with models of its
    // action's class lent for that read alone, no machine read) handed to
    // Each. Progress runs each time the percent of the events done moves on,
    // nothing lent, and may process messages: whatever moves the file's
    // cursor meanwhile, the walk goes on after the last id it listed; when
    // it answers false the walk ends there. A stored event that does not
    // read raises.
    void ListHistoryEvents(const TRowLister &Each, const std::function<bool(int Percent)> &Progress);

    // The user operations: a machine is picked, one event per program or
    // action is queued, then the machine's port is started.
    void QueueSendAllPrgs();
    void QueueSaveAllPrgs();
    void QueueSendSelectedPrgs();
    void QueueSaveSelectedPrgs();
    void QueueSendAPrg();
    void QueueSaveAPrg();
    void QueuePromptedPoll();
    // Queues one event per action (ScheduleId "User", NoCallback) on the
    // machine, then starts the machine's port.
    void QueueUserEvents(const tMachine &Machine, const std::string &ScriptId,
                         std::vector<std::unique_ptr<tActn>> &Actions);
    // After a one-program or prompted event: the user picks the next program
    // or report; true when a new event replaced the session's event.
    bool RePromptEvent(std::unique_ptr<tHistoryEvent> &Event, const tMachine &Machine);
    // The callback of user operations: does nothing.
    static void NoCallback(std::uint8_t Result);

    // The retry rules the sessions apply.
    bool InitRetryAllowed(const tHistoryEvent &Event) const;
    bool DeferredRetryAllowed(const tHistoryEvent &Event) const;
    // LastTry now, InitRetryCount -1, DefRetryCount + 1, Status Retry.
    void Defer(tHistoryEvent &Event) const;

    // The text of a status or state code; "Undefined" for any other value.
    static std::string StatusText(std::int32_t Code);

    std::int32_t GetInitRetry() const { return FInitRetry; }
    std::int32_t GetDefRetry() const { return FDefRetry; }
    std::int32_t GetWaitTime() const { return FWaitTime; }
    void SetInitRetry(std::int32_t Value) { FInitRetry = Value; }
    void SetDefRetry(std::int32_t Value) { FDefRetry = Value; }
    void SetWaitTime(std::int32_t Value) { FWaitTime = Value; }

    void SetPortBusy(const std::string &Port, bool Busy);
    bool IsPortBusy(const std::string &Port) const;
    void SetPortEvent(const std::string &Port, const std::string &Id);
    int PortIndex(const std::string &Port) const;
    // The port's record, nil when there is none.
    const tHisMaint *PortRecord(const std::string &Port) const;
    void OpenHistoryMaint(const std::string &Port);
    void HistoryMaintClosed(const std::string &Port);

    // Whether an operation holds the Pending file and PendingIds.
    bool PendingFileBusy() const { return FPendingFileBusy; }

private:
    int pendingIndex(const std::string &Id) const;
    // The numerically largest pending id, empty when none: kept beside the
    // list, and looked for again only after the largest left or the list
    // was replaced.
    std::string largestPendingId() const;
    // Appends the event's id with its options, and remembers it.
    void appendPendingId(const tHistoryEvent &Event);
    void remember(const tHistoryEvent &Event);
    // LoadPendingEvent without its writes, the Pending file held by the
    // caller: an unreadable record gives nil and its reason in Unreadable,
    // and stays stored.
    std::unique_ptr<tHistoryEvent> readPendingEvent(const std::string &Id, std::optional<std::string> &Unreadable);
    // Deletes the unreadable pending record with the id, drops the id and
    // logs the deletion with its Reason.
    void dropUnreadable(const std::string &Id, const std::string &Reason);
    // The pending ids, in queue order, of the events Selects may take: entries
    // it answers false for by their remembered values are left out.
    std::vector<std::string> candidates(const std::function<bool(const TPendingEntry &)> &Selects) const;
    tHisMaint *portRecord(const std::string &Port);
    void dropIdlePort(const std::string &Port);
    // Sets an event's end, stores it, and runs its callback when it moved.
    void endEvent(tHistoryEvent &Event, std::int32_t Status);
    // The pending events of a machine that are not Active, walked over a
    // snapshot of PendingIds (backwards or forwards), Step run on each; the
    // progress window shows the share done and messages are processed (after
    // a random pause of 0 to 9 ms when Pause) between the walk's commits.
    void walkMachineEvents(const std::string &MachineId, const char *Caption, bool Backwards, bool Pause,
                           const std::function<void(tHistoryEvent &)> &Step);
    bool waitNotOver(const tHistoryEvent &Event) const;

    // The writes of a walk over many events, committed together (history.cpp).
    class TBatch;
    // Runs Step on each id, a few hundred ids per transaction over the event
    // files, each step under a savepoint of its own: a step that raises is
    // undone alone and handed to Failed. AfterCommit runs after each
    // transaction with the number of ids done so far. Nothing here processes
    // messages, so nothing else writes in between.
    void inBatches(const std::vector<std::string> &Ids, const std::function<void(const std::string &)> &Step,
                   const std::function<void(const std::string &, const std::exception &)> &Failed,
                   const std::function<void(int)> &AfterCommit);
    // Runs Change now, or inside a walk's transaction once it is committed:
    // what the queue keeps in memory follows the files.
    void afterWrite(const std::string &Id, std::function<void()> Change);
    void erasePendingId(const std::string &Id);
    // The id the next event moved to the History file gets.
    std::string nextHistoryId(tHistoryFile &History);
    // Stores Event in the History file under that id, which it takes.
    void storeInHistory(tHistoryFile &History, tHistoryEvent &Event);
    // FailAllPending's move, in one transaction: Staying gets the ids left
    // pending, last first. Raises when the whole move was undone.
    void failEveryPendingEvent(std::vector<std::string> &Staying);
    // PendingIds becomes the entries of Ids (given last first), in queue
    // order; an entry already listed keeps what the queue knows of it.
    void listOnly(const std::vector<std::string> &Ids);

    std::vector<TPendingEntry> FPendingIds;
    mutable std::string FLargestId;
    mutable bool FLargestKnown = false;
    std::int32_t FInitRetry = 1;
    std::int32_t FDefRetry = 1;
    std::int32_t FWaitTime = 30;
    std::vector<tHisMaint> FPorts;
    bool FPendingFileBusy = false;
    // Events whose missing machine was already reported.
    std::set<std::string> FMissingMachineSaid;
    TBatch *FBatch = nullptr;
};

// The one tHistory of the process, created on first need: its creation fails
// every event left pending by an earlier run before anything else can use it.
tHistory &HistoryManager();
// The HistoryManager when it exists, else nil.
tHistory *HistoryManagerIfCreated();
// Program end: closes the Pending and History files and frees the manager.
void FreeHistoryManager();
