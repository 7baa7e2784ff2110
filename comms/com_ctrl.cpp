#include "comms/com_ctrl.h"

#include <QCoreApplication>
#include <limits>

#include "comms/communicate.h"
#include "comms/history.h"
#include "comms/poll_session.h"
#include "framework/machine.h"
#include "platform/core/tasks.h"

TfmComCtrl *fmComCtrl = nullptr;

namespace {

// How soon a released session still in use is looked at again.
constexpr int kSweepAgainMs = 100;

} // namespace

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

bool TfmComCtrl::readingEmptiedReport() const
{
    for (const auto &session : FSessions)
        if (session && session->CommForm && session->CommForm->CommDm() &&
            session->CommForm->CommDm()->ReadsEmptiedReport())
            return true;
    return false;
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
    if (QCoreApplication::instance())
        plat::ProcessUntil([this] { return plat::SuspendedTasks() == 0 && !readingEmptiedReport(); },
                           std::numeric_limits<std::int64_t>::max() / 4);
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
