#include "comms/com_ctrl.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <unistd.h>

#include "comms/communicate.h"
#include "comms/history.h"
#include "comms/poll_session.h"
#include "framework/machine.h"
#include "framework/windows.h"
#include "platform/core/datetime.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/core/tasks.h"

TfmComCtrl *fmComCtrl = nullptr;

namespace {

// How soon a released session still in use is looked at again.
constexpr int kSweepAgainMs = 100;
// How often the close's wait window counts down.
constexpr int kClosingTickMs = 1000;
constexpr double kSecondsADay = 86400.0;

// Says what the program's close waits for while it reads the Z of registers
// that empty it as they send it: a wait window naming them with the time
// left at most, and the note a second start on the root reads. Both go with
// it.
class TClosingNotice {
public:
    explicit TClosingNotice(std::function<TClosingWait()> Waits) : FWaits(std::move(Waits))
    {
        FTick.setIntervalMs(kClosingTickMs);
        QObject::connect(&FTick, &QTimer::timeout, [this] { Say(); });
        FTick.start();
        Say();
    }
    ~TClosingNotice()
    {
        FTick.stop();
        if (FNoted)
            plat::DeleteFile(kClosingNoteFile);
    }
    TClosingNotice(const TClosingNotice &) = delete;
    TClosingNotice &operator=(const TClosingNotice &) = delete;

private:
    void Say()
    {
        TClosingWait wait = FWaits();
        if (wait.Machines.empty())
            return;
        const std::string text = "Closing tillhost: " + ClosingWaitWords(wait);
        if (FText.empty())
            FWindow = ShowWaitMessage(text);
        else if (FWindow && text != FText)
            FWindow->SetText(text);
        FText = text;
        // The note changes only as the wait's end moves (a block came).
        const plat::TDateTime until = plat::Now() + double(wait.Seconds) / kSecondsADay;
        if (FNoted && std::fabs(until - FUntil) * kSecondsADay < 2 && wait.Machines == FMachines)
            return;
        try {
            WriteClosingNote(wait);
            FNoted = true;
            FUntil = until;
            FMachines = std::move(wait.Machines);
        } catch (const std::exception &) {
            // A second start then says only that another tillhost runs.
        }
    }

    std::function<TClosingWait()> FWaits;
    plat::Timer FTick;
    std::unique_ptr<TWaitWindow> FWindow;
    std::string FText;
    bool FNoted = false;
    plat::TDateTime FUntil = 0;
    std::vector<std::string> FMachines;
};

} // namespace

std::string ClosingWaitWords(const TClosingWait &Wait)
{
    std::string names;
    for (std::size_t i = 0; i < Wait.Machines.size(); ++i)
        names += (i == 0 ? "" : i + 1 == Wait.Machines.size() ? " and " : ", ") + Wait.Machines[i];
    return "waiting for the Z of register" + std::string(Wait.Machines.size() > 1 ? "s " : " ") + names +
           ", at most " + std::to_string(Wait.Seconds) + " s";
}

void WriteClosingNote(const TClosingWait &Wait)
{
    char until[32];
    std::snprintf(until, sizeof until, "%.9f", plat::Now() + double(Wait.Seconds) / kSecondsADay);
    std::string note = std::to_string(::getpid()) + "\n" + until + "\n";
    for (const std::string &machine : Wait.Machines)
        note += machine + "\n";
    plat::WriteOwnerOnlyFile(kClosingNoteFile, note);
}

std::optional<TClosingWait> ReadClosingNote()
{
    std::ifstream in(plat::hostPath(kClosingNoteFile), std::ios::binary);
    long long pid = 0;
    std::string stamp;
    if (!(in >> pid) || !(in >> stamp) || pid <= 0 || pid == ::getpid())
        return std::nullopt;
    // Left by a process that is gone: nothing closes.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return std::nullopt;
    char *end = nullptr;
    const double until = std::strtod(stamp.c_str(), &end);
    if (end == stamp.c_str() || *end != '\0')
        return std::nullopt;
    TClosingWait wait;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            wait.Machines.push_back(line);
    if (wait.Machines.empty())
        return std::nullopt;
    wait.Seconds = std::max<std::int64_t>(1, std::int64_t(std::ceil((until - plat::Now()) * kSecondsADay)));
    return wait;
}

TfmComCtrl::TfmComCtrl()
{
    FSweepTimer.setSingleShot(true);
    connect(&FSweepTimer, &QTimer::timeout, this, [this] { sweep(); });
}

TfmComCtrl::~TfmComCtrl()
{
    FClosing = true;
    settleForClose();
    FSweepTimer.stop();
    for (auto &session : FSessions)
        session.reset();
    FReleased.clear();
}

TPollSession *TfmComCtrl::Session(int Slot) const
{
    return Slot >= 1 && Slot <= kSlots ? FSessions[std::size_t(Slot)].get() : nullptr;
}

int TfmComCtrl::freeSlot() const
{
    // Above the highest slot in use while there is room, else the lowest free one.
    if (FSessionCount < kSlots)
        return FSessionCount + 1;
    for (int slot = 1; slot <= kSlots; ++slot)
        if (!FSessions[std::size_t(slot)])
            return slot;
    return 0;
}

bool TfmComCtrl::StartNewSessionHistory(const tMachine &Machine, const tHistoryEvent &Event)
{
    if (FClosing)
        return false;
    const int slot = freeSlot();
    if (slot == 0) {
        FRefusedPorts.insert(Event.Mode);
        return false;
    }
    const std::uint32_t serial = FNextSerial++;
    FSessions[std::size_t(slot)] =
        std::make_unique<TPollSession>(*this, Event, Machine, std::uint8_t(slot), serial);
    FReleaseAsked[std::size_t(slot)] = false;
    if (slot > FSessionCount)
        FSessionCount = slot;
    dispatch(*FSessions[std::size_t(slot)], MpmInitial);
    return true;
}

void TfmComCtrl::dispatch(TPollSession &Session, tMpMessage Message)
{
    // The session's step runs as a task: a window the clerk opens while it
    // waits runs its loop beside it, not on top of it. What escapes it ends
    // the session, the reason in its lines; the program goes on.
    plat::RunTask([this, &Session, Message] { dispatchNow(Session, Message); },
                  [this, Slot = int(Session.SessionIndex), Serial = Session.Serial()](const std::exception &Error) {
                      sessionFailed(Slot, Serial, Error.what());
                  });
}

void TfmComCtrl::sessionFailed(int Slot, std::uint32_t Serial, const std::string &Reason)
{
    try {
        TPollSession *session = Session(Slot);
        if (session && session->Serial() == Serial && !FReleaseAsked[std::size_t(Slot)])
            session->EndForError(Reason);
        else
            SayQueueProblem(Reason, TSayTo::Log);
        if (Session(Slot) == session && session && FReleaseAsked[std::size_t(Slot)] && !session->InStep())
            freeSession(Slot);
    } catch (const std::exception &E) {
        SayQueueProblem(Reason + "; " + E.what(), TSayTo::Log);
    }
}

void TfmComCtrl::dispatchNow(TPollSession &Session, tMpMessage Message)
{
    const int slot = Session.SessionIndex;
    Session.LastMessage = Message;
    Session.ProcessMsg();
    // Messages that came during the step, one after another.
    while (!FClosing && FSessions[std::size_t(slot)].get() == &Session && !FReleaseAsked[std::size_t(slot)] &&
           !Session.InStep() && !Session.Held().empty()) {
        const tMpMessage next = Session.Held().front();
        Session.Held().pop_front();
        Session.LastMessage = next;
        Session.ProcessMsg();
    }
    if (FSessions[std::size_t(slot)].get() == &Session && FReleaseAsked[std::size_t(slot)] && !Session.InStep())
        freeSession(slot);
}

void TfmComCtrl::WMPollSession(std::uint8_t Slot, std::uint32_t Serial, tMpMessage Message)
{
    TPollSession *session = Session(Slot);
    if (FClosing || !session || session->Serial() != Serial || FReleaseAsked[Slot])
        return;
    if (session->InStep()) {
        session->Held().push_back(Message);
        return;
    }
    dispatch(*session, Message);
}

void TfmComCtrl::ReleaseSession(int Index)
{
    TPollSession *session = Session(Index);
    if (!session)
        return;
    FReleaseAsked[std::size_t(Index)] = true;
    if (!session->InStep())
        freeSession(Index);
}

void TfmComCtrl::freeSession(int Index)
{
    std::unique_ptr<TPollSession> gone = std::move(FSessions[std::size_t(Index)]);
    FReleaseAsked[std::size_t(Index)] = false;
    while (FSessionCount > 0 && !FSessions[std::size_t(FSessionCount)])
        --FSessionCount;
    // Deleted once no handler of its window (a button or the watchdog
    // processing messages) is on the stack; its timers stop now.
    if (gone->CommForm) {
        gone->CommForm->BusyTimer.stop();
        gone->CommForm->NoActivityTimer.stop();
    }
    FReleased.push_back(std::move(gone));
    QMetaObject::invokeMethod(this, [this] { sweep(); }, Qt::QueuedConnection);
    // Ports whose next event found no free slot get it now.
    const std::set<std::string> refused = std::move(FRefusedPorts);
    FRefusedPorts.clear();
    if (!FClosing)
        for (const std::string &port : refused)
            HistoryManager().StartNextEvent(port);
}

void TfmComCtrl::sweep()
{
    // Deleting a session may run code that sweeps again: take the list first.
    std::vector<std::unique_ptr<TPollSession>> released = std::move(FReleased);
    FReleased.clear();
    for (auto &session : released)
        if (inUse(*session))
            FReleased.push_back(std::move(session));
    released.clear();
    // Not posted again at once: a wait that delivers an event on every pass
    // would never let the clock move on.
    if (!FReleased.empty() && !FSweepTimer.isActive())
        FSweepTimer.startMs(kSweepAgainMs);
}

bool TfmComCtrl::inUse(const TPollSession &Session) const
{
    return Session.InStep() || (Session.CommForm && Session.CommForm->InUse());
}

bool TfmComCtrl::CancelMachineSession(const std::string &MachineId)
{
    for (int slot = 1; slot <= FSessionCount; ++slot) {
        TPollSession *session = Session(slot);
        if (session && !FReleaseAsked[std::size_t(slot)] && session->Machine->MachineId == MachineId &&
            session->CommForm) {
            session->CommForm->btnCancelClick();
            return true;
        }
    }
    return false;
}

TClosingWait TfmComCtrl::emptiedReads() const
{
    TClosingWait wait;
    std::int64_t longest = 0;
    for (const auto &session : FSessions) {
        const TdmCommBase *link = session && session->CommForm ? session->CommForm->CommDm() : nullptr;
        if (!link || !link->ReadsEmptiedReport())
            continue;
        wait.Machines.push_back(session->Machine->MachineId);
        longest = std::max(longest, link->EmptiedReadLeftMs());
    }
    // The clock's milliseconds, shrunk as every wait is, as a user's seconds.
    const double scale = plat::timeScale();
    wait.Seconds = std::int64_t(std::ceil(double(longest) / (scale > 0 ? scale : 1) / 1000.0));
    return wait;
}

void TfmComCtrl::settleForClose()
{
    // No message reaches a session (FClosing) and nothing more is said to a
    // register: the steps under way end at their next wait and start
    // nothing, a store in hand ends, and so does a read of what a register
    // empties as it sends it (its blocks still read), to its store.
    const auto stop = [](TPollSession *Session) {
        if (Session && Session->CommForm)
            Session->CommForm->StopForClose();
    };
    for (auto &session : FSessions)
        stop(session.get());
    for (auto &session : FReleased)
        stop(session.get());
    if (!QCoreApplication::instance())
        return;
    const auto settled = [this] { return plat::SuspendedTasks() == 0 && emptiedReads().Machines.empty(); };
    if (settled())
        return;
    const TClosingNotice notice([this] { return emptiedReads(); });
    plat::ProcessUntil(settled, std::numeric_limits<std::int64_t>::max() / 4);
}

void TfmComCtrl::EndSessionsForClose()
{
    FClosing = true;
    settleForClose();
    for (int slot = 1; slot <= kSlots; ++slot) {
        TPollSession *session = Session(slot);
        if (session && !FReleaseAsked[std::size_t(slot)])
            session->EndForClose();
    }
}

void CreateComCtrl()
{
    if (fmComCtrl)
        return;
    fmComCtrl = new TfmComCtrl;
    SetSessionStarter([](tMachine &Machine, tHistoryEvent &Event) {
        return fmComCtrl && fmComCtrl->StartNewSessionHistory(Machine, Event);
    });
    SetSessionCanceller(
        [](const std::string &MachineId) { return fmComCtrl && fmComCtrl->CancelMachineSession(MachineId); });
}

void EndSessionsForClose()
{
    if (fmComCtrl)
        fmComCtrl->EndSessionsForClose();
}

void FreeComCtrl()
{
    SetSessionStarter({});
    SetSessionCanceller({});
    delete fmComCtrl;
    fmComCtrl = nullptr;
}
