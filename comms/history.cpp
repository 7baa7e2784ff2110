/*
 * Keeps the queue of communication events: a Pending file of events still to run, a History file
 * of those that have ended, and FPendingIds, the list in memory that mirrors the Pending file and
 * holds the options and callbacks of events queued in this run. StartNextEvent hands an event for
 * a free port to the session starter; UpdateEvent writes its state back or, once it has ended,
 * moves it to History under a new id. Walks over many events use TBatch, which holds back changes
 * to the list until the commit. Work on the Pending file is done under FPendingFileBusy.
 */
#include "comms/history.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>

#include "comms/actions.h"
#include "comms/busy_flag.h"
#include "comms/history_files.h"
#include "comms/history_row.h"
#include "foundation/bde_odb_driver.h"
#include "foundation/global_values.h"
#include "foundation/memory_stream.h"
#include "foundation/object_stream.h"
#include "foundation/object_database.h"
#include "foundation/odb_read_state.h"
#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/machine.h"
#include "framework/windows.h"
#include "platform/core/dialogs.h"
#include "platform/core/waits.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/row_locks.h"
#include "platform/db/savepoint.h"

namespace {

tHistory *historyManager = nullptr;
THistoryMaintFactory historyMaintFactory;
// Both hooks may be empty: StartNextEvent then treats the event as not started, and
// CancelRunningSession returns false.
TSessionStarter sessionStarter;
TSessionCanceller sessionCanceller;

// Ids compare as numbers: the longer one is the larger.
bool idLess(const std::string &A, const std::string &B)
{
    // Length decides first, so "999999" comes before "1000000", which plain text order would turn
    // round. This needs ids without surplus leading zeros: "0000010" would count as larger than
    // "999999".
    return A.size() != B.size() ? A.size() < B.size() : A < B;
}

// Largest must be a number, as stoll throws on anything else. "000041" gives "000042"; an empty
// Largest gives WhenNone as it stands.
std::string nextId(const std::string &Largest, const char *WhenNone)
{
    if (Largest.empty())
        return WhenNone;
    return ZeroPad(std::stoll(Largest) + 1, 6);
}

// Deletes the stored event with the id by its key, without reading its
// object; the records it deleted.
std::int64_t deleteStored(tEventFile &File, const std::string &Id)
{
    File.SetIndexName("HisEvId");
    File.FieldByName("HisEvId").SetAsString(Id);
    // The key found is compared with Id once more, so a search that stops on a neighbouring row
    // deletes nothing.
    if (!File.FindStoredKey() || File.FieldByName("HisEvId").GetAsString() != Id)
        return 0;
    File.DeleteStored();
    return 1;
}

// The stored event with the id as the file's current object, nil when none.
tHistoryEvent *findStored(tEventFile &File, const std::string &Id)
{
    if (File.IsEmpty())
        return nullptr;
    File.SetIndexName("HisEvId");
    tHistoryEvent key;
    key.HisEvId = Id;
    File.SetCurrent(&key);
    if (!File.FindKey())
        return nullptr;
    // This points to the file's own current object; a caller that wants to keep it past the next
    // read takes it over with takeStored.
    return static_cast<tHistoryEvent *>(&File.GetCurrent());
}

// The file's current event, handed over.
std::unique_ptr<tHistoryEvent> takeStored(tEventFile &File)
{
    // The cast is unchecked and relies on the event files holding nothing but tHistoryEvent
    // objects.
    return std::unique_ptr<tHistoryEvent>(static_cast<tHistoryEvent *>(File.TakeCurrent().release()));
}

void sayDeletedUnreadable(const std::string &Id, const std::string &Reason)
{
    SayQueueProblem("Pending event " + Id + " could not be read and was deleted: " + Reason, TSayTo::Log);
}

// A stored object that cannot be decoded, as opposed to a storage or busy failure.
bool unreadableObject(const std::exception &E)
{
    // Callers delete the event when this returns true. A further kind of storage failure has to be
    // excluded here, or a passing fault would cost a queued event.
    return !dynamic_cast<const db::EDBEngineError *>(&E) && !dynamic_cast<const EQueueBusy *>(&E);
}

// One transaction over the object files; rolled back unless committed.
class TEventFilesTransaction {
public:
    TEventFilesTransaction() : FDriver(ObjectDatabase->Driver()) { FDriver.StartTransaction(); }
    ~TEventFilesTransaction()
    {
        // A rollback that fails is swallowed, because an exception leaving a destructor would end
        // the program.
        if (!FDone) {
            try {
                FDriver.Rollback();
            } catch (...) {
            }
        }
    }
    void Commit()
    {
        // FDone is set only after the driver's commit has returned, so a commit that throws is
        // still followed by a rollback.
        FDriver.Commit();
        FDone = true;
    }

private:
    TOdbDriver &FDriver;
    bool FDone = false;
};

void setPercent(TProgressWindow *Window, int Percent)
{
    if (Window)
        Window->SetPercent(Percent);
}

// How many events a walk writes per transaction: enough that the commits
// cost little, few enough that messages wait only briefly between them.
constexpr std::size_t kEventsPerCommit = 250;

} // namespace

// One transaction over the event files for a walk's steps, each step under a
// savepoint of its own. The changes to the queue's memory that the steps
// leave (Then) run once the transaction is committed, and those of a step
// that failed are dropped with its writes.
class tHistory::TBatch {
public:
    explicit TBatch(tHistory &History)
        : FHistory(History), FDriver(ObjectDatabase->Driver()),
          FDatabase(dynamic_cast<TBdeOdbDriver &>(FDriver).Database())
    {
        FDriver.StartTransaction();
        // From here on afterWrite, nextHistoryId, AddPending and MoveToHistory find this batch and
        // join it instead of acting on their own. The pointer is not stacked, so batches must not
        // be nested.
        FHistory.FBatch = this;
    }
    ~TBatch()
    {
        FHistory.FBatch = nullptr;
        if (!FDone) {
            // The undo changes put the queue's memory back before the files are rolled back. What
            // was left with Then is dropped without being run.
            undo(0);
            try {
                FDriver.Rollback();
            } catch (...) {
            }
        }
    }
    TBatch(const TBatch &) = delete;
    TBatch &operator=(const TBatch &) = delete;

    // Runs Work under a savepoint; when it raises, what it wrote and left
    // for after the commit is undone and the exception goes on.
    void Step(const std::function<void()> &Work)
    {
        // The marks record how far both lists had grown, so a failed step is cut off without
        // touching the steps before it. With 3 changes waiting and a step that adds 2 before it
        // throws, FThen goes back to 3.
        const std::size_t thenCount = FThen.size();
        const std::size_t undoCount = FUndo.size();
        const std::string largest = FLargestHistoryId;
        const bool known = FLargestKnown;
        db::Savepoint step(FDatabase);
        try {
            Work();
        } catch (...) {
            FThen.resize(thenCount);
            undo(undoCount);
            // The id counter goes back as well: the History id the failed step took was never
            // stored, and the next step uses it.
            FLargestHistoryId = largest;
            FLargestKnown = known;
            throw;
        }
        // Reached only when Work succeeded; leaving by an exception destroys the savepoint
        // unreleased, and the step's writes go with it.
        step.Release();
    }

    // The History file's largest id is read once per transaction and counted on.
    std::string NextHistoryId(tHistoryFile &History)
    {
        // This only proposes an id. HistoryIdTaken moves the count on after the insert has
        // succeeded, so two calls without it give the same id.
        if (!FLargestKnown) {
            FLargestHistoryId = LargestStoredId(History);
            FLargestKnown = true;
        }
        return nextId(FLargestHistoryId, "000000");
    }
    void HistoryIdTaken(const std::string &Id) { FLargestHistoryId = Id; }

    // Id is used only to name the event in the log, should the change fail.
    void Then(const std::string &Id, std::function<void()> Change) { FThen.emplace_back(Id, std::move(Change)); }
    // Takes back a change made to the queue's memory at once, should the
    // writes that go with it be undone.
    void Undo(std::function<void()> Change) { FUndo.push_back(std::move(Change)); }

    // Commits, then brings the queue's memory up to date and runs the callbacks.
    void Commit()
    {
        FDriver.Commit();
        FDone = true;
        // Cleared before the changes run, so that a callback which writes to the queue does so by
        // itself and not through a batch that is already over.
        FHistory.FBatch = nullptr;
        for (auto &[id, change] : FThen) {
            // The files are committed by now, so one failing change is logged and the remaining
            // ones still run.
            try {
                change();
            } catch (const std::exception &e) {
                SayQueueProblem("Event " + id + ": " + e.what(), TSayTo::Log);
            }
        }
    }

private:
    // Runs the undo changes from the one at From on, the last first.
    void undo(std::size_t From)
    {
        while (FUndo.size() > From) {
            FUndo.back()();
            FUndo.pop_back();
        }
    }

    tHistory &FHistory;
    TOdbDriver &FDriver;
    db::Database &FDatabase;
    bool FDone = false;
    std::string FLargestHistoryId;
    bool FLargestKnown = false;
    std::vector<std::pair<std::string, std::function<void()>>> FThen;
    std::vector<std::function<void()>> FUndo;
};

void SetHistoryMaintFactory(THistoryMaintFactory Factory)
{
    historyMaintFactory = std::move(Factory);
}

void SetSessionStarter(TSessionStarter Starter)
{
    sessionStarter = std::move(Starter);
}

void SetSessionCanceller(TSessionCanceller Canceller)
{
    sessionCanceller = std::move(Canceller);
}

bool CancelRunningSession(const std::string &MachineId)
{
    return sessionCanceller && sessionCanceller(MachineId);
}

void SayQueueProblem(const std::string &Text, TSayTo To)
{
    // User shows a dialog, Log writes a dated line to standard error. Code running inside a batch
    // uses Log, so that no dialog waits for an answer while a transaction is open.
    if (To == TSayTo::User) {
        plat::dialogs().ShowMessage(Text);
        return;
    }
    std::cerr << plat::FormatDateTime("yyyy-mm-dd hh:nn:ss", plat::Now()) << " tillhost: " << Text << std::endl;
}

// Creation -------------------------------------------------------------------------

tHistory::tHistory()
{
    // The limits are read once, when the manager is made; editing the settings alone does not
    // change a living manager.
    const std::unique_ptr<TSettings> settings = OpenSettings(SettingKeys::InitRetry.Section);
    FInitRetry = std::int32_t(settings->Read(SettingKeys::InitRetry));
    FDefRetry = std::int32_t(settings->Read(SettingKeys::DefRetry));
    FWaitTime = std::int32_t(settings->Read(SettingKeys::WaitTime));
}

tHistory::~tHistory() = default;

tHistory &HistoryManager()
{
    if (!historyManager) {
        // The pointer is set before FailAllPending runs, so code reached from there that asks for
        // the manager gets this one instead of making a second.
        historyManager = new tHistory;
        // Nothing left pending by an earlier run may reach a register; the
        // move reads the Pending file once and lists what stays in it. A
        // manager that could not list it is not kept: the next call tries again.
        try {
            historyManager->FailAllPending();
        } catch (...) {
            delete historyManager;
            historyManager = nullptr;
            throw;
        }
    }
    return *historyManager;
}

tHistory *HistoryManagerIfCreated()
{
    // Gives null rather than creating a manager, so asking does not set off FailAllPending.
    return historyManager;
}

void FreeHistoryManager()
{
    // The next HistoryManager call makes a new manager, which again starts by failing whatever is
    // still pending.
    CloseEventFiles();
    delete historyManager;
    historyManager = nullptr;
}

// The Pending file ---------------------------------------------------------------------

int tHistory::pendingIndex(const std::string &Id) const
{
    // The list is in id order as ids are given out; a list that is not (ids
    // stored in another order) is searched from the start.
    const auto at = std::lower_bound(FPendingIds.begin(), FPendingIds.end(), Id,
                                     [](const TPendingEntry &E, const std::string &I) { return idLess(E.Id, I); });
    if (at != FPendingIds.end() && at->Id == Id)
        return int(at - FPendingIds.begin());
    // An id that is not listed also ends up here, so a miss costs a full pass. The index returned
    // holds only until the list changes.
    for (std::size_t i = 0; i < FPendingIds.size(); ++i)
        if (FPendingIds[i].Id == Id)
            return int(i);
    return -1;
}

void tHistory::appendPendingId(const tHistoryEvent &Event)
{
    // The event must already carry its final id. Its options, callback included, are kept here so
    // that readPendingEvent can put them back after each load.
    FPendingIds.push_back(
        TPendingEntry{Event.HisEvId, std::make_unique<tEventOptions>(tEventOptions::Of(Event)), false, {}, {}, -1});
    // A largest id that is not known stays so; largestPendingId works it out when it is next asked
    // for.
    if (FLargestKnown && idLess(FLargestId, Event.HisEvId))
        FLargestId = Event.HisEvId;
    remember(Event);
}

void tHistory::erasePendingId(const std::string &Id)
{
    const int index = pendingIndex(Id);
    if (index < 0)
        return;
    FPendingIds.erase(FPendingIds.begin() + index);
    // Losing the largest id makes the cached value unknown instead of lowering it. With 000004 and
    // 000007 pending, erasing 000007 leads to a new search, and the next id given is 000005.
    if (Id == FLargestId)
        FLargestKnown = false;
}

void tHistory::afterWrite(const std::string &Id, std::function<void()> Change)
{
    // In a batch the change waits for the commit. Outside one it runs at once, so the caller must
    // have finished its own write, commit included, before calling.
    if (FBatch)
        FBatch->Then(Id, std::move(Change));
    else
        Change();
}

std::string tHistory::nextHistoryId(tHistoryFile &History)
{
    return FBatch ? FBatch->NextHistoryId(History) : nextId(LargestStoredId(History), "000000");
}

// Event.HisEvId is replaced by an id of the History file and no longer names the pending event. A
// caller that still needs the pending id saves it first, as MoveToHistory does.
void tHistory::storeInHistory(tHistoryFile &History, tHistoryEvent &Event)
{
    Event.HisEvId = nextHistoryId(History);
    History.InsertObject(Event);
    if (FBatch)
        FBatch->HistoryIdTaken(Event.HisEvId);
}

// Copies the fields that the walks select on, so that candidates can pass over an event without
// reading its object. An event that is not listed is ignored.
void tHistory::remember(const tHistoryEvent &Event)
{
    const int index = pendingIndex(Event.HisEvId);
    if (index < 0)
        return;
    TPendingEntry &entry = FPendingIds[std::size_t(index)];
    entry.Known = true;
    entry.Mode = Event.Mode;
    entry.MachineId = Event.MachineId;
    entry.DefRetryCount = Event.DefRetryCount;
}

// An entry whose event has not been read yet cannot be judged and is included, so callers must
// load each event and test it again. The ids are copies because loading an unreadable event can
// erase its entry meanwhile.
std::vector<std::string> tHistory::candidates(const std::function<bool(const TPendingEntry &)> &Selects) const
{
    std::vector<std::string> ids;
    for (const TPendingEntry &entry : FPendingIds)
        if (!entry.SetAside && (!entry.Known || Selects(entry)))
            ids.push_back(entry.Id);
    return ids;
}

std::string tHistory::largestPendingId() const
{
    // The whole list is compared rather than taking its last entry, since it need not be in id
    // order.
    if (!FLargestKnown) {
        FLargestId.clear();
        for (const TPendingEntry &entry : FPendingIds)
            if (FLargestId.empty() || idLess(FLargestId, entry.Id))
                FLargestId = entry.Id;
        FLargestKnown = true;
    }
    return FLargestId;
}

std::string tHistory::NextPendingId() const
{
    // The id is not reserved: it becomes taken only when the event is added to the list.
    return nextId(largestPendingId(), "000001");
}

void tHistory::LoadPendingIds(std::vector<TPendingEntry> &List)
{
    // Reads keys alone and decodes no object, so events that cannot be read are listed too. The
    // entries start with Known false and are filled in at the first load. List is added to, not
    // cleared.
    const TBusyFlagHold hold(FPendingFileBusy, "PendingFileBusy");
    tPendingFile &file = OpenPendingFile();
    file.SetIndexName("HisEvId");
    TOdbField &id = file.FieldByName("HisEvId");
    List.reserve(List.size() + std::size_t(file.ObjectCount()));
    for (bool found = file.FirstKey(); found; found = file.NextKey())
        List.push_back(TPendingEntry{id.GetAsString(), nullptr, false, {}, {}, -1});
}

void tHistory::AddPending(tHistoryEvent &Event)
{
    const TBusyFlagHold hold(FPendingFileBusy, "PendingFileBusy");
    tPendingFile &file = OpenPendingFile();
    Event.HisEvId = NextPendingId();
    file.InsertObject(Event);
    // The event is listed at once and not through afterWrite, because the next AddPending of the
    // same batch derives its id from the list. The undo below takes the entry out again if the
    // write is rolled back.
    appendPendingId(Event);
    if (FBatch)
        FBatch->Undo([this, id = Event.HisEvId] { erasePendingId(id); });
}

// Commits up to 250 events at a time: 600 events are committed at 250, 500 and 600. At the first
// event that fails, those before it in the batch are still committed and reported, and only then
// is the exception raised again, so Added is the number of events that stay stored.
void tHistory::AddPendingEvents(std::vector<std::unique_ptr<tHistoryEvent>> &Events, int &Added,
                                const std::function<void(int)> &AfterCommit, const std::function<void()> &WithFirst)
{
    Added = 0;
    std::exception_ptr failure;
    // WithFirst shares the first transaction and is committed with its events. With no events at
    // all it is not run.
    bool withFirst = bool(WithFirst);
    for (std::size_t done = 0; done < Events.size() && !failure;) {
        const std::size_t end = std::min(Events.size(), done + kEventsPerCommit);
        std::size_t added = done;
        {
            TBatch batch(*this);
            if (withFirst) {
                // Cleared before the step runs: after a failure the continue drops this batch,
                // leaves done at 0 and goes round again without WithFirst.
                withFirst = false;
                try {
                    batch.Step(WithFirst);
                } catch (...) {
                    // A failed write can leave the whole transaction unusable
                    // (a damaged file joined it): the events go without it.
                    continue;
                }
            }
            for (; added < end; ++added) {
                try {
                    batch.Step([&] { AddPending(*Events[added]); });
                } catch (...) {
                    failure = std::current_exception();
                    break;
                }
            }
            batch.Commit();
        }
        done = added;
        Added = int(added);
        if (AfterCommit)
            AfterCommit(Added);
    }
    if (failure)
        std::rethrow_exception(failure);
}

std::unique_ptr<tHistoryEvent> tHistory::LoadPendingEvent(const std::string &Id)
{
    std::optional<std::string> unreadable;
    std::unique_ptr<tHistoryEvent> event;
    {
        // The flag is released before dropUnreadable, which takes it again itself. Null tells the
        // caller that there is no such event, or that it was unreadable and has just been dropped.
        const TBusyFlagHold hold(FPendingFileBusy, "PendingFileBusy");
        event = readPendingEvent(Id, unreadable);
    }
    if (unreadable)
        dropUnreadable(Id, *unreadable);
    return event;
}

// Null with Unreadable set means that the record is there but does not decode; null without it
// means that there is no such record. Storage and busy failures are raised, so the event survives
// them. The caller holds the Pending file's flag.
std::unique_ptr<tHistoryEvent> tHistory::readPendingEvent(const std::string &Id, std::optional<std::string> &Unreadable)
{
    tPendingFile &file = OpenPendingFile();
    std::unique_ptr<tHistoryEvent> event;
    try {
        if (!findStored(file, Id))
            return nullptr;
        event = takeStored(file);
    } catch (const std::exception &e) {
        if (!unreadableObject(e))
            throw;
        Unreadable = e.what();
        return nullptr;
    }
    // What the list holds in memory is put over the stored object. An entry that was listed from
    // the file alone has no options, and its event stays as read.
    const int index = pendingIndex(Id);
    if (index >= 0 && FPendingIds[std::size_t(index)].Options)
        FPendingIds[std::size_t(index)].Options->RestoreInto(*event);
    remember(*event);
    return event;
}

void tHistory::dropUnreadable(const std::string &Id, const std::string &Reason)
{
    const TBusyFlagHold hold(FPendingFileBusy, "PendingFileBusy");
    deleteStored(OpenPendingFile(), Id);
    // During a walk the delete belongs to the batch, so the entry leaves the list only once that
    // is committed.
    afterWrite(Id, [this, Id] { erasePendingId(Id); });
    sayDeletedUnreadable(Id, Reason);
}

std::unique_ptr<tHistoryEvent> tHistory::LoadHistoryEvent(const std::string &Id)
{
    tHistoryFile &file = OpenHistoryFile();
    return findStored(file, Id) ? takeStored(file) : nullptr;
}

bool tHistory::UpdateEvent(tHistoryEvent &Event)
{
    // Pending, Active and Retry keep an event in the queue; any other status means it has ended
    // and moves it to History. False means that the event was no longer queued and nothing was
    // written.
    if (Event.Status != HesPending && Event.Status != HesActive && Event.Status != HesRetry)
        return MoveToHistory(Event);
    const TBusyFlagHold hold(FPendingFileBusy, "PendingFileBusy");
    if (pendingIndex(Event.HisEvId) < 0)
        return false;
    tPendingFile &file = OpenPendingFile();
    if (!findStored(file, Event.HisEvId))
        return false;
    file.SetCurrent(&Event);
    file.Update();
    // The change captures copies of the fields, because in a batch it runs after the commit, when
    // Event may be gone.
    afterWrite(Event.HisEvId, [this, now = tEventOptions::Of(Event), id = Event.HisEvId, mode = Event.Mode,
                               machineId = Event.MachineId, defRetryCount = Event.DefRetryCount] {
        const int at = pendingIndex(id);
        if (at < 0)
            return;
        TPendingEntry &entry = FPendingIds[std::size_t(at)];
        if (!entry.Options)
            entry.Options = std::make_unique<tEventOptions>(now);
        // Only what a try alters is copied into options that are already there; the rest, such as
        // the callback, stays as it was when the event was queued.
        entry.Options->LastTry = now.LastTry;
        entry.Options->LastFailure = now.LastFailure;
        entry.Options->StoredPollId = now.StoredPollId;
        entry.Known = true;
        entry.Mode = mode;
        entry.MachineId = machineId;
        entry.DefRetryCount = defRetryCount;
    });
    return true;
}

// The delete from Pending and the insert into History share one transaction, so a failure between
// them cannot leave the event in both files or in neither. False means that it was not pending any
// more.
bool tHistory::MoveToHistory(tHistoryEvent &Event)
{
    const TBusyFlagHold hold(FPendingFileBusy, "PendingFileBusy");
    if (pendingIndex(Event.HisEvId) < 0)
        return false;
    tPendingFile &pending = OpenPendingFile();
    tHistoryFile &history = OpenHistoryFile();
    const std::string pendingId = Event.HisEvId;
    try {
        // Inside a walk the walk's transaction holds the move.
        std::optional<TEventFilesTransaction> transaction;
        if (!FBatch)
            transaction.emplace();
        if (deleteStored(pending, pendingId) == 0)
            return false;
        storeInHistory(history, Event);
        if (transaction)
            transaction->Commit();
    } catch (...) {
        // storeInHistory may already have set a History id; putting the pending one back lets the
        // caller go on using the event after a failed move.
        Event.HisEvId = pendingId;
        throw;
    }
    afterWrite(pendingId, [this, pendingId] { erasePendingId(pendingId); });
    return true;
}

// Takes the event out of the queue without a trace: no History record is written and its callback
// is not called.
void tHistory::RemovePending(const tHistoryEvent &Event)
{
    const TBusyFlagHold hold(FPendingFileBusy, "PendingFileBusy");
    deleteStored(OpenPendingFile(), Event.HisEvId);
    erasePendingId(Event.HisEvId);
}

// The event stays stored and listed, but candidates and TakeNextEventOfMachine pass over it.
void tHistory::SetAside(const std::string &Id)
{
    const int index = pendingIndex(Id);
    if (index >= 0)
        FPendingIds[std::size_t(index)].SetAside = true;
}

void tHistory::RequeueEvent(tHistoryEvent &Event, const std::string &HistoryId)
{
    const TBusyFlagHold hold(FPendingFileBusy, "PendingFileBusy");
    tPendingFile &pending = OpenPendingFile();
    tHistoryFile &history = OpenHistoryFile();
    // Event gets a fresh pending id here, which is why the id of its History record is passed in
    // separately.
    Event.HisEvId = nextId(largestPendingId(), "000000");
    {
        TEventFilesTransaction transaction;
        pending.InsertObject(Event);
        deleteStored(history, HistoryId);
        transaction.Commit();
    }
    // Listed only after the commit, so a failed transaction leaves the list as it was.
    appendPendingId(Event);
}

void tHistory::DeleteHistoryEvent(const std::string &Id)
{
    deleteStored(OpenHistoryFile(), Id);
}

// AfterCommit must be set. It gets the number of ids handled so far, those not found included, and
// stops the work by returning false; what was committed before stays deleted.
void tHistory::DeleteHistoryEvents(const std::vector<std::string> &Ids,
                                   const std::function<bool(std::size_t Done)> &AfterCommit)
{
    tHistoryFile &history = OpenHistoryFile();
    for (std::size_t done = 0; done < Ids.size();) {
        const std::size_t end = std::min(Ids.size(), done + kDeletesPerCommit);
        {
            TEventFilesTransaction transaction;
            for (std::size_t i = done; i < end; ++i)
                deleteStored(history, Ids[i]);
            transaction.Commit();
        }
        done = end;
        if (!AfterCommit(done))
            return;
    }
}

void tHistory::ClearHistoryAndPending()
{
    const TBusyFlagHold hold(FPendingFileBusy, "PendingFileBusy");
    tPendingFile &pending = OpenPendingFile();
    tHistoryFile &history = OpenHistoryFile();
    {
        TEventFilesTransaction transaction;
        for (tEventFile *file : {static_cast<tEventFile *>(&pending), static_cast<tEventFile *>(&history)}) {
            db::Query query;
            query.SetDatabaseName(GetAliasName());
            query.SetSQL("delete from \"" + file->FileName() + ".DB\"");
            query.ExecSQL();
        }
        transaction.Commit();
    }
    // The entries are moved out and the list emptied before the callbacks run, so a callback that
    // looks at the queue finds it empty, and the loop does not walk a list that could change under
    // it.
    std::vector<TPendingEntry> dropped = std::move(FPendingIds);
    FPendingIds.clear();
    FLargestKnown = false;
    for (const TPendingEntry &entry : dropped)
        if (entry.Options && entry.Options->Callback)
            entry.Options->Callback(kEventFailed);
}

// Walks ----------------------------------------------------------------------------------

void tHistory::StartNextEvent(const std::string &Port, TSayTo To)
{
    if (IsPortBusy(Port) || FPendingIds.empty())
        return;
    // Marked before any event is read, so a second call for the same port meanwhile returns at
    // once. The port stays busy on return only when a session was started.
    SetPortBusy(Port, true);
    try {
        // Events put off less often go first, as each pass admits one more deferral than the last.
        // With FDefRetry 2 the passes are -1, 0, 1 and 2, so an event deferred once waits behind
        // one never deferred, even if its id is lower.
        for (std::int32_t pass = -1; pass <= FDefRetry; ++pass) {
            const std::vector<std::string> ids =
                candidates([&](const TPendingEntry &e) { return e.Mode == Port && e.DefRetryCount <= pass; });
            for (const std::string &id : ids) {
                std::unique_ptr<tHistoryEvent> event = LoadPendingEvent(id);
                // Tested again on the loaded event, because ids of events not read before come
                // through candidates unjudged.
                if (!event || event->Mode != Port || event->DefRetryCount > pass)
                    continue;
                std::unique_ptr<tMachine> machine;
                std::string problem = "Machine " + event->MachineId + " does not exist";
                try {
                    machine.reset(FindMachine(event->MachineId));
                } catch (const EMachineUnreadable &e) {
                    problem = e.Message();
                }
                if (!machine) {
                    // The passes overlap and later calls meet the same event again; the set keeps
                    // its message to one per event id.
                    if (FMissingMachineSaid.insert(id).second)
                        SayQueueProblem(problem, To);
                    continue;
                }
                bool started = false;
                try {
                    started = sessionStarter && sessionStarter(*machine, *event);
                } catch (const std::exception &e) {
                    SayQueueProblem("Event " + id + " could not start: " + e.what(), To);
                }
                // One start is attempted per call. When it fails the port is freed and the method
                // returns, without going on to the next event.
                if (!started)
                    SetPortBusy(Port, false);
                return;
            }
        }
    } catch (...) {
        SetPortBusy(Port, false);
        throw;
    }
    SetPortBusy(Port, false);
}

bool tHistory::waitNotOver(const tHistoryEvent &Event) const
{
    if (Event.Status != HesRetry || Event.LastTry == 0)
        return false;
    // Times count in days, hence the factor for seconds. A last try 0.0005 days ago is 43.2
    // seconds back, so with FWaitTime 60 the event still waits. A LastTry of 0 means that no time
    // was noted and nothing is waited for.
    const double elapsed = (plat::Now() - Event.LastTry) * 86400.0;
    return elapsed < FWaitTime;
}

// Replaces Event with the next pending event of the same machine and returns true, so that a
// session can go on with it. On false Event is left untouched.
bool tHistory::TakeNextEventOfMachine(std::unique_ptr<tHistoryEvent> &Event)
{
    if (FPendingIds.empty() || !Event)
        return false;
    // An event that has become history holds an id of the History file,
    // which a pending event may hold too: it has no place in the queue.
    const bool queued = Event->Mode != "History";
    const int at = queued ? pendingIndex(Event->HisEvId) : -1;
    // The search begins behind the current event and starts over at the front only if that was the
    // last one or is not queued. With five entries and the current one at index 2 it looks at 3
    // and 4; with it at 4 it looks at 0 to 3.
    const std::size_t start = at < 0 || at + 1 == int(FPendingIds.size()) ? 0 : std::size_t(at) + 1;
    std::vector<std::string> ids;
    for (std::size_t i = start; i < FPendingIds.size(); ++i) {
        const TPendingEntry &entry = FPendingIds[i];
        if ((!queued || entry.Id != Event->HisEvId) && !entry.SetAside &&
            (!entry.Known ||
             (entry.MachineId == Event->MachineId && entry.DefRetryCount <= Event->DefRetryCount)))
            ids.push_back(entry.Id);
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        std::unique_ptr<tHistoryEvent> found = LoadPendingEvent(ids[i]);
        if (!found || found->MachineId != Event->MachineId || found->DefRetryCount > Event->DefRetryCount ||
            waitNotOver(*found))
            continue;
        // The first event that qualifies decides. If it is meant for another port the search ends
        // here instead of looking past it, which keeps the machine's events in order.
        if (found->Mode != Event->ComPort)
            return false;
        SetPortEvent(found->ComPort, found->HisEvId);
        Event = std::move(found);
        return true;
    }
    return false;
}

// A step that fails is reported through Failed and the others of its batch are still committed. If
// the commit itself fails, the whole batch is undone and logged, and the walk goes on with the
// next one. AfterCommit runs in both cases, outside the transaction, with the number of ids
// handled.
void tHistory::inBatches(const std::vector<std::string> &Ids, const std::function<void(const std::string &)> &Step,
                         const std::function<void(const std::string &, const std::exception &)> &Failed,
                         const std::function<void(int)> &AfterCommit)
{
    for (std::size_t done = 0; done < Ids.size();) {
        const std::size_t end = std::min(Ids.size(), done + kEventsPerCommit);
        try {
            TBatch batch(*this);
            for (std::size_t i = done; i < end; ++i) {
                try {
                    batch.Step([&] { Step(Ids[i]); });
                } catch (const std::exception &e) {
                    Failed(Ids[i], e);
                }
            }
            batch.Commit();
        } catch (const std::exception &e) {
            SayQueueProblem("Events " + Ids[done] + " to " + Ids[end - 1] + " were left as they were: " + e.what(),
                            TSayTo::Log);
        }
        done = end;
        AfterCommit(int(done));
    }
}

void tHistory::walkMachineEvents(const std::string &MachineId, const char *Caption, bool Backwards, bool Pause,
                                 const std::function<void(tHistoryEvent &)> &Step)
{
    std::unique_ptr<TProgressWindow> progress = ShowSaveProgress(Caption);
    // The ids are fixed at the start, so events queued while the walk processes messages are not
    // visited.
    std::vector<std::string> ids = candidates([&](const TPendingEntry &e) { return e.MachineId == MachineId; });
    if (Backwards)
        std::reverse(ids.begin(), ids.end());
    const int count = int(ids.size());
    inBatches(
        ids,
        [&](const std::string &Id) {
            std::unique_ptr<tHistoryEvent> event = LoadPendingEvent(Id);
            // Checked again after the load, as unread entries are among the ids and an event may
            // have changed between batches. An active event is passed over.
            if (event && event->MachineId == MachineId && event->Status != HesActive)
                Step(*event);
        },
        [](const std::string &Id, const std::exception &E) {
            SayQueueProblem("Event " + Id + ": " + E.what(), TSayTo::Log);
        },
        [&](int Done) {
            // count is at least 1 here, because inBatches makes this call only for a list that has
            // ids. With 500 events the first batch gives 250 * 100 / 500 = 50.
            setPercent(progress.get(), Done * 100 / count);
            if (Pause)
                plat::RandomPauseProcessing(10);
            else
                plat::Application::ProcessMessages();
        });
}

// Status must be one that ends an event, or UpdateEvent would leave it pending. The Mode set here
// is what TakeNextEventOfMachine looks at to see that the event's id no longer belongs to the
// queue.
void tHistory::endEvent(tHistoryEvent &Event, std::int32_t Status)
{
    Event.Status = Status;
    Event.Mode = "History";
    // The callback runs only if the event was really moved, and in a walk only after the commit.
    // HisEvId is the History id by now, and that is the id a failing callback is logged under.
    if (UpdateEvent(Event) && Event.Callback)
        afterWrite(Event.HisEvId, [callback = Event.Callback] { callback(kEventFailed); });
}

void tHistory::CancelMachineEvents(const std::string &MachineId)
{
    walkMachineEvents(MachineId, "Cancelling History List", true, true,
                      [this](tHistoryEvent &Event) { endEvent(Event, HesUserCancel); });
}

void tHistory::FailMachineEvents(const std::string &MachineId)
{
    walkMachineEvents(MachineId, "Failing History List", false, false,
                      [this](tHistoryEvent &Event) { endEvent(Event, HesUserCancel); });
}

void tHistory::RetryMachineEventsLater(const std::string &MachineId)
{
    walkMachineEvents(MachineId, "History List to Retry Later", true, false, [this](tHistoryEvent &Event) {
        // Immediate retries are used up first, then deferrals, and only then does the event fail.
        if (InitRetryAllowed(Event)) {
            ++Event.InitRetryCount;
            Event.Status = HesRetry;
        } else if (DeferredRetryAllowed(Event)) {
            Defer(Event);
        } else {
            endEvent(Event, HesFailed);
            // endEvent has already moved the event. Updating it again would look up its new
            // History id among the pending ones, where that id may belong to another event.
            return;
        }
        UpdateEvent(Event);
    });
}

void tHistory::FailAllPending()
{
    std::vector<std::string> staying;
    try {
        // staying receives the ids of events that could not be moved; the others have gone to
        // History or, being unreadable, were deleted.
        failEveryPendingEvent(staying);
    } catch (const std::exception &e) {
        // Every event stays pending, and the queue lists it.
        if (FPendingIds.empty()) {
            LoadPendingIds(FPendingIds);
            FLargestKnown = false;
        }
        const std::string range =
            FPendingIds.empty() ? std::string() : " " + FPendingIds.back().Id + " to " + FPendingIds.front().Id;
        SayQueueProblem("Events" + range + " were left as they were: " + e.what(), TSayTo::Log);
        return;
    }
    listOnly(staying);
}

void tHistory::failEveryPendingEvent(std::vector<std::string> &Staying)
{
    const TBusyFlagHold hold(FPendingFileBusy, "PendingFileBusy");
    tPendingFile &pending = OpenPendingFile();
    pending.SetIndexName("HisEvId");
    if (!pending.LastKey())
        return;
    // The events are only moved: their actions need no machine, only a model
    // object of their class. Whether each machine named still serves is
    // looked up once, for the log.
    const TActionModelLoan models;
    std::map<std::string, std::string> machineProblems;
    tHistoryFile &history = OpenHistoryFile();
    // No other user holds an event left by an earlier run: the walk locks the
    // Pending file's rows all at once rather than each as it deletes it.
    const db::EveryRowLock rows(
        dynamic_cast<TBdeOdbDriver &>(ObjectDatabase->Driver()).Table(pending.Handle()).TableFileName());
    // One pass from the last id back, in one transaction: each event read is
    // stored in the History file under a savepoint of its own; those moved
    // and those that do not read leave the Pending file together at the end,
    // the others stay pending.
    std::vector<std::string> gone;
    const auto leavePending = [&Staying](const std::string &Id, const std::exception &E) {
        SayQueueProblem("Event " + Id + " left pending could not be failed: " + E.what(), TSayTo::Log);
        Staying.push_back(Id);
    };
    // Declared after the flag and the row locks and so destroyed before them: a rollback takes
    // place while both are still held.
    TBatch batch(*this);
    TOdbField &idField = pending.FieldByName("HisEvId");
    // No row is deleted inside the loop, so PriorKey steps from a row that is still there.
    for (bool found = pending.LastKey(); found; found = pending.PriorKey()) {
        const std::string id = idField.GetAsString();
        std::unique_ptr<tHistoryEvent> event;
        try {
            pending.LoadCurrent();
            event = takeStored(pending);
        } catch (const std::exception &e) {
            if (!unreadableObject(e)) {
                leavePending(id, e);
                continue;
            }
            sayDeletedUnreadable(id, e.what());
            gone.push_back(id);
            continue;
        }
        try {
            batch.Step([&] {
                event->Status = HesFailed;
                event->Mode = "History";
                // Walking backwards gives the last event the lowest new id. With 000001 to 000003
                // pending and 000010 the largest in History, 000003 becomes 000011 and 000001
                // becomes 000013.
                storeInHistory(history, *event);
            });
            gone.push_back(id);
        } catch (const std::exception &e) {
            leavePending(id, e);
            continue;
        }
        auto [problem, fresh] = machineProblems.try_emplace(event->MachineId);
        // Each machine is looked up the first time it is met; an empty text means no problem and
        // is kept as well, so that it is not looked up again.
        if (fresh)
            problem->second = MachineProblem(event->MachineId);
        // Put off until the commit, so the log does not name a History event that a rollback has
        // taken back.
        if (!problem->second.empty())
            afterWrite(id, [text = "Pending event " + id + " was failed as History event " + event->HisEvId + ": " +
                                   problem->second] {
                SayQueueProblem(text, TSayTo::Log);
            });
    }
    // One statement empties the file only while no other user can hold a
    // row of it; row by row, a row another user holds stops the move.
    if (Staying.empty() && rows.Held()) {
        pending.DeleteAll();
    } else {
        for (const std::string &id : gone)
            deleteStored(pending, id);
    }
    batch.Commit();
}

// Ids come in the order of the walk, last first, and are read from the end to restore the rising
// order that pendingIndex searches fastest: 000009, 000004 becomes 000004, 000009. Entries already
// listed are moved over with their options; other ids get a bare entry.
void tHistory::listOnly(const std::vector<std::string> &Ids)
{
    std::vector<int> listed;
    // All positions are looked up before the first entry is moved, since pendingIndex compares ids
    // that a move would empty.
    for (const std::string &id : Ids)
        listed.push_back(pendingIndex(id));
    std::vector<TPendingEntry> kept;
    for (std::size_t i = Ids.size(); i-- > 0;)
        kept.push_back(listed[i] >= 0 ? std::move(FPendingIds[std::size_t(listed[i])])
                                      : TPendingEntry{Ids[i], nullptr, false, {}, {}, -1});
    FPendingIds = std::move(kept);
    FLargestKnown = false;
}

std::vector<std::string> tHistory::PendingPorts()
{
    std::vector<std::string> ports;
    // A test that refuses everything leaves only the entries not read yet. Loading them fills in
    // their Mode, or drops them when they cannot be read.
    for (const std::string &id : candidates([](const TPendingEntry &) { return false; }))
        LoadPendingEvent(id);
    for (const TPendingEntry &entry : FPendingIds)
        if (entry.Known && std::find(ports.begin(), ports.end(), entry.Mode) == ports.end())
            ports.push_back(entry.Mode);
    return ports;
}

void tHistory::ListPortEvents(const std::string &Port, const TRowLister &Each)
{
    TActionModelLoan models(TActionModelLoan::TLending::WhileLent);
    tHistoryRowReader reader;
    TMemoryStream stream;
    // The row of the pending event with the id, nil when none; an unreadable
    // record gives nil and its reason in Unreadable, and stays stored.
    const auto readRow = [&](tPendingFile &File, const std::string &Id,
                             std::optional<std::string> &Unreadable) -> const tHistoryRow * {
        try {
            File.SetIndexName("HisEvId");
            TOdbField &idField = File.FieldByName("HisEvId");
            idField.SetAsString(Id);
            if (!File.FindStoredKey() || idField.GetAsString() != Id)
                return nullptr;
            File.ReadStoredObject(stream);
            const tHistoryRow &row = reader.Read(stream, [&] {
                // Taken at once, so that nothing read under the loan stays
                // behind as the file's current object.
                const TActionModelLoan::TLend lend(models);
                File.LoadCurrent();
                return takeStored(File);
            });
            // Noted in the list, so the next listing or start can tell the event's port without
            // reading it again.
            remember(reader.Fields());
            return &row;
        } catch (const std::exception &e) {
            if (!unreadableObject(e))
                throw;
            Unreadable = e.what();
            return nullptr;
        }
    };
    const std::vector<std::string> ids = candidates([&](const TPendingEntry &e) { return e.Mode == Port; });
    for (std::size_t done = 0; done < ids.size();) {
        const std::size_t end = std::min(ids.size(), done + kEventsPerCommit);
        std::vector<tHistoryRow> rows;
        std::vector<std::pair<std::string, std::string>> unreadable;
        {
            // The events read one state of the file: one read for them all,
            // not one each. The file is held first, so that nothing waits
            // (processing messages) inside it; the unreadable ones are
            // deleted only after it.
            const TBusyFlagHold hold(FPendingFileBusy, "PendingFileBusy");
            tPendingFile &file = OpenPendingFile();
            const TOdbReadState state(file);
            for (; done < end; ++done) {
                std::optional<std::string> reason;
                const tHistoryRow *row = readRow(file, ids[done], reason);
                if (reason)
                    unreadable.emplace_back(ids[done], *reason);
                else if (row && reader.Fields().Mode == Port)
                    rows.push_back(*row);
            }
        }
        for (const auto &[id, reason] : unreadable)
            dropUnreadable(id, reason);
        // The rows are handed over only after the flag and the read state have been given up, so
        // Each runs without either being held.
        for (const tHistoryRow &row : rows)
            Each(row);
    }
}

void tHistory::ListHistoryEvents(const TRowLister &Each, const std::function<bool(int Percent)> &Progress)
{
    tHistoryFile &file = OpenHistoryFile();
    TActionModelLoan models(TActionModelLoan::TLending::WhileLent);
    tHistoryRowReader rows;
    const auto readWhole = [&] {
        // The file keeps what it reads as its current object: it is taken
        // at once, so that nothing read under the loan stays behind.
        const TActionModelLoan::TLend lend(models);
        file.LoadCurrent();
        return takeStored(file);
    };
    file.SetIndexName("HisEvId");
    TOdbField &idField = file.FieldByName("HisEvId");
    // Whatever runs while Progress processes messages may move the file's
    // cursor (an event stored in History, another listing): the walk goes
    // on at the first id after the one it listed last.
    const auto resumeAfter = [&](const std::string &Last) {
        file.SetIndexName("HisEvId");
        idField.SetAsString(Last);
        if (!file.FindNearestStoredKey())
            return false;
        // The search stands on Last or on the first id after it. After 000007 it steps on if
        // 000007 is still stored; if that was deleted meanwhile, it already stands on the next
        // event and must not step, or that one would be missed.
        return idField.GetAsString() > Last || file.NextKey();
    };
    const int count = file.ObjectCount();
    TMemoryStream stream;
    int done = 0;
    int shown = -1;
    for (bool more = file.FirstKey(); more;) {
        file.ReadStoredObject(stream);
        Each(rows.Read(stream, readWhole));
        ++done;
        // count is taken once, before the walk; the limit of 100 covers events that are added
        // while it runs.
        const int percent = count > 0 ? std::min(100, done * 100 / count) : 100;
        // Progress is called only when the percentage changes, at most 101 times however long the
        // file is. Between those calls a plain NextKey is enough and the costlier search is saved.
        if (percent == shown) {
            more = file.NextKey();
            continue;
        }
        shown = percent;
        // Noted before Progress is called, since the field follows the cursor and the cursor may
        // have moved afterwards.
        const std::string last = idField.GetAsString();
        more = Progress(percent) && resumeAfter(last);
    }
}

// Retry rules ------------------------------------------------------------------------------

bool tHistory::InitRetryAllowed(const tHistoryEvent &Event) const
{
    // FInitRetry counts tries, not repeats. With 3, an event at count 0 is retried at 0 and 1 and
    // refused at 2; with 1 it is not retried at all.
    return Event.InitRetryCount < FInitRetry - 1;
}

bool tHistory::DeferredRetryAllowed(const tHistoryEvent &Event) const
{
    // The same rule for deferrals: with FDefRetry 2 an event at 0 can be put off once more, one at
    // 1 cannot.
    return Event.DefRetryCount < FDefRetry - 1;
}

// Changes only the object, so the caller has to store it with UpdateEvent. LastTry starts the wait
// that waitNotOver measures, and the higher DefRetryCount moves the event to a later pass of
// StartNextEvent.
void tHistory::Defer(tHistoryEvent &Event) const
{
    Event.LastTry = plat::Now();
    // One below 0, so that the event gets one more immediate retry after a deferral than an event
    // starting at 0 does.
    Event.InitRetryCount = -1;
    ++Event.DefRetryCount;
    Event.Status = HesRetry;
}

void tHistory::NoCallback(std::uint8_t) {}

std::string tHistory::StatusText(std::int32_t Code)
{
    // A code without a case gives "Undefined" instead of raising, so a row with an unexpected
    // status can still be shown.
    switch (Code) {
    case HesLogon: return "Logon";
    case HesPolling: return "Polling";
    case HesUserCancel: return "User Cancel";
    case HesFailed: return "Failed";
    case HesPending: return "Pending";
    case HesActive: return "Active";
    case HesBusy: return "Busy";
    case HesSuccessful: return "Successful";
    case HesRetry: return "Retry";
    case HesDeviceBusy: return "Device Busy";
    case HesPhoneBusy: return "Phone Busy";
    case HesLogonSuccessful: return "Logon Successful";
    case HesSuccessWithRetry: return "Success With Retry";
    default: return "Undefined";
    }
}

// Ports --------------------------------------------------------------------------------------

tHisMaint *tHistory::portRecord(const std::string &Port)
{
    // The pointer leads into FPorts, and adding or dropping a record can make it invalid. Look the
    // record up again after anything that may do so.
    for (tHisMaint &record : FPorts)
        if (record.Port == Port)
            return &record;
    return nullptr;
}

const tHisMaint *tHistory::PortRecord(const std::string &Port) const
{
    return const_cast<tHistory *>(this)->portRecord(Port);
}

void tHistory::dropIdlePort(const std::string &Port)
{
    // A record lasts as long as its port is busy, has a window or is opening one; the id of its
    // running event is lost with it.
    FPorts.erase(std::remove_if(FPorts.begin(), FPorts.end(),
                                [&](const tHisMaint &r) { return r.Port == Port && !r.Busy && !r.Window && !r.Opening; }),
                 FPorts.end());
}

void tHistory::SetPortBusy(const std::string &Port, bool Busy)
{
    tHisMaint *record = portRecord(Port);
    if (!record) {
        FPorts.push_back({Port, {}, false, nullptr});
        record = &FPorts.back();
    }
    record->Busy = Busy;
    // Freeing a port without a window removes its record here, so record must not be used after
    // this call. Freeing an unknown port makes a record and drops it again.
    dropIdlePort(Port);
}

bool tHistory::IsPortBusy(const std::string &Port) const
{
    const tHisMaint *record = PortRecord(Port);
    return record && record->Busy;
}

void tHistory::SetPortEvent(const std::string &Port, const std::string &Id)
{
    tHisMaint *record = portRecord(Port);
    // A record made here is not offered to dropIdlePort, which would drop it at once and lose the
    // id.
    if (!record) {
        FPorts.push_back({Port, {}, false, nullptr});
        record = &FPorts.back();
    }
    record->RunningEventId = Id;
}

int tHistory::PortIndex(const std::string &Port) const
{
    for (std::size_t i = 0; i < FPorts.size(); ++i)
        if (FPorts[i].Port == Port)
            return int(i);
    return -1;
}

void tHistory::OpenHistoryMaint(const std::string &Port)
{
    tHisMaint *record = portRecord(Port);
    if (record && record->Window) {
        record->Window->BringToFront();
        return;
    }
    // The window being made lists its events, processing messages: an open
    // of the same port meanwhile makes no second one.
    if (record && record->Opening)
        return;
    if (!record) {
        FPorts.push_back({Port, {}, false, nullptr});
        record = &FPorts.back();
    }
    // Without a factory no window can be made, and a record added just above must not stay behind.
    if (!historyMaintFactory) {
        dropIdlePort(Port);
        return;
    }
    // This mark keeps dropIdlePort from removing the record while the factory runs, so the lookup
    // in opened finds it again.
    record->Opening = true;
    // Other ports' records may come and go meanwhile; the port's own stays
    // while it opens. Find it again.
    const auto opened = [&](THistoryMaintWindow *Window) {
        tHisMaint *again = portRecord(Port);
        again->Opening = false;
        again->Window = Window;
        dropIdlePort(Port);
    };
    try {
        opened(historyMaintFactory(Port));
    } catch (...) {
        // Clears the opening mark with no window set, so a later call can try again and an idle
        // record is dropped.
        opened(nullptr);
        throw;
    }
}

void tHistory::HistoryMaintClosed(const std::string &Port)
{
    // The record outlives its window only while the port is still busy.
    if (tHisMaint *record = portRecord(Port))
        record->Window = nullptr;
    dropIdlePort(Port);
}
