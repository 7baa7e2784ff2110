#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "comms/session_types.h"
#include "platform/core/waits.h"

class TPollSession;
class tHistoryEvent;
class tMachine;

// What the program's close waits for: the registers whose Z it reads to its
// store (those registers empty a Z as they send it), and how long at most.
struct TClosingWait {
    std::vector<std::string> Machines;
    std::int64_t Seconds = 0;
};
// "waiting for the Z of register Till650, at most 95 s"; for several
// registers "of registers Till650 and Till600".
std::string ClosingWaitWords(const TClosingWait &Wait);
// Where a closing tillhost notes what it waits for, for a second start on
// its root to tell: its process, the time the wait ends at the latest, the
// registers.
inline constexpr const char *kClosingNoteFile = "C:\\tillhost.closing";
// Notes the wait in kClosingNoteFile (owner-only): its end at the latest,
// from now. Raises when it cannot be written.
void WriteClosingNote(const TClosingWait &Wait);
// What the note of a tillhost closing on this root says it waits for, its
// seconds counted from now (1 at least while it is still noted); nothing
// when there is no note, or the process that left it is gone or is this one.
std::optional<TClosingWait> ReadClosingNote();

// The session controller: the slots of the running poll sessions and the
// delivery of their messages. Made once at start-up (fmComCtrl); it is the
// queue's session starter and the canceller of a machine's running session.
class TfmComCtrl : public QObject {
    Q_OBJECT

public:
    static constexpr int kSlots = 128;

    TfmComCtrl();
    ~TfmComCtrl() override;

    // Starts a session for copies of the event and the machine and runs its
    // first step. False when every slot is taken: the event stays pending and
    // its port is started again when a slot frees.
    bool StartNewSessionHistory(const tMachine &Machine, const tHistoryEvent &Event);
    // Frees the session of the slot, once none of its steps runs.
    void ReleaseSession(int Index);
    // A session message: for the session of the slot started with Serial;
    // dropped when that session has ended, held while one of its steps runs.
    void WMPollSession(std::uint8_t Slot, std::uint32_t Serial, tMpMessage Message);
    // Presses Cancel in the Communicate window of the machine's session;
    // false when no session of the machine has one.
    bool CancelMachineSession(const std::string &MachineId);
    // The program ends: every running session ends once (EndForClose), in
    // slot order; from now on no session starts and no message is handled.
    void EndSessionsForClose();

    // The highest slot in use, 0 when none.
    int SessionCount() const { return FSessionCount; }
    TPollSession *Session(int Slot) const;

private:
    int freeSlot() const;
    void dispatch(TPollSession &Session, tMpMessage Message);
    void dispatchNow(TPollSession &Session, tMpMessage Message);
    // The guard of a session's task: the session of the slot started with
    // Serial ends with the reason (EndForError); one already gone has it logged.
    void sessionFailed(int Slot, std::uint32_t Serial, const std::string &Reason);
    // The program closes: the sessions stop talking to their registers
    // (TCommunicate::StopForClose), and what they have under way goes on to
    // its end, nothing new starting: their steps' waits, a store in hand, a
    // read of what a register empties as it sends it. While such a read
    // lasts, a wait window names the register and says how long the close
    // waits at most, and the note of kClosingNoteFile says so to a second
    // start; both go as the wait ends.
    void settleForClose();
    // The reads of what a register empties as it sends it, under way now.
    TClosingWait emptiedReads() const;
    void freeSession(int Index);
    // Deletes the released sessions none of whose code is on the stack: no
    // step of the session, no handler of its window, no event or step of
    // its link. Those kept are swept again on FSweepTimer.
    void sweep();
    bool inUse(const TPollSession &Session) const;

    int FSessionCount = 0;
    std::array<std::unique_ptr<TPollSession>, kSlots + 1> FSessions;
    std::array<bool, kSlots + 1> FReleaseAsked{};
    std::uint32_t FNextSerial = 1;
    std::set<std::string> FRefusedPorts;
    std::vector<std::unique_ptr<TPollSession>> FReleased;
    bool FClosing = false;
    plat::Timer FSweepTimer;
};

// The controller of the process; nil until CreateComCtrl.
extern TfmComCtrl *fmComCtrl;
// Makes fmComCtrl and installs it as the queue's session starter and canceller.
void CreateComCtrl();
// The close's step before FreeComCtrl: fmComCtrl's sessions end with their record.
void EndSessionsForClose();
void FreeComCtrl();
