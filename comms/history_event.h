#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/component.h"
#include "platform/core/datetime.h"

class TArray;
class TObjectReader;
class TObjectStream;
class TObjectWriter;
class tActn;
struct TStreamedActn;

// Status and phase codes of a queued event; the numbers are what the object
// files store. There is no code 9.
enum tHisEvStatus : std::int32_t {
    HesLogon = 1,
    HesPolling = 2,
    HesUserCancel = 3,
    HesFailed = 4,
    HesPending = 5,
    HesActive = 6,
    HesBusy = 7,
    HesSuccessful = 8,
    HesRetry = 10,
    HesDeviceBusy = 11,
    HesPhoneBusy = 12,
    HesLogonSuccessful = 13,
    HesSuccessWithRetry = 14,
};

// Result codes an event's callback receives.
inline constexpr std::uint8_t kEventSucceeded = 2;
inline constexpr std::uint8_t kEventFailed = 4;

// Called once when an event ends, with kEventSucceeded or kEventFailed.
using TEventCallback = std::function<void(std::uint8_t Result)>;

// One queued transfer with a register, carrying exactly one action. Events
// wait in the object file "Pending" and end in "History".
class tHistoryEvent : public TComponent {
    DECLARE_OBJ_CLASS(tHistoryEvent);
    tHistoryEvent() = default;
    // Frees the action list.
    ~tHistoryEvent() override;

    // The one-item action list: item class the action's class, capacity 1,
    // growth step 1, compare function "CompareActns". Owned; may be nil.
    TArray *Actions = nullptr;
    std::string MachineId;
    plat::TDateTime EventTime = 0;
    std::string HisEvId;                 // six digits at least ("000042"), key of both files
    std::int32_t InitRetryCount = -1;    // initial retries used; -1 none
    std::int32_t DefRetryCount = -1;     // deferred retries used; -1 none
    std::int32_t Status = HesPending;
    bool StartedByCalendar = false;
    std::string ScheduleId;              // "User" for user operations
    std::string ScriptId;                // the script, or the user operation ("Send All" ...)
    std::string Mode;                    // the port while pending, "History" once ended
    std::int32_t State = HesPending;     // phase of the last session
    std::string ComPort;                 // the machine's port when queued
    // Not stored: when the event was last deferred (0 never), why its last
    // try failed (empty when none did), and its callback.
    plat::TDateTime LastTry = 0;
    std::string LastFailure;
    TEventCallback Callback;

    // A new pending event (EventTime now, counters -1, Mode and ComPort the
    // port, a copy of Action) with a provisional id: the queue gives the real
    // one when the event is added. Creates the HistoryManager when there is none.
    static std::unique_ptr<tHistoryEvent> CreateEvent(bool StartedByCalendar, const std::string &ScheduleId,
                                                      const std::string &ScriptId, const std::string &MachineId,
                                                      const std::string &ComPort, const tActn &Action,
                                                      TEventCallback Callback);

    // Replaces the action list by a new one holding a copy of Action.
    void SetActn(const tActn &Action);
    // The action, nil when there is none.
    tActn *GetActn() const;

    // The action's kind as the history windows show it: "Report",
    // "Program Send" or "Program Receive".
    std::string TypeText() const;
    // The name of the action's program or report.
    std::string EventName() const;
};

// The values of a pending event that its stream does not carry, kept beside
// its id in the queue and put back into every copy read from the file.
struct tEventOptions {
    TEventCallback Callback;
    bool AutoReport = false;
    bool AutoExport = false;
    std::uint8_t AppendFile = 0;
    std::string FileName;
    plat::TDateTime LastTry = 0;
    std::string LastFailure;
    std::int32_t StoredPollId = 0;

    // Takes the values from an event and its action.
    static tEventOptions Of(const tHistoryEvent &Event);
    // Puts them into an event and its action.
    void RestoreInto(tHistoryEvent &Event) const;
};

// The decimal text of |Number| with leading zeros up to Width digits; longer
// numbers are not cut.
std::string ZeroPad(long long Number, int Width);

// The stream of an event: HisEvId, MachineId, Mode, StartedByCalendar,
// ScheduleId, ScriptId, State, Status, DefRetryCount, InitRetryCount,
// EventTime, ComPort, then the action list as a nested object, read while the
// event's MachineId is the action machine id.
void ReadHistoryEvent(TObject &Obj, TObjectReader &Reader);
void WriteHistoryEvent(const TObject &Obj, TObjectWriter &Writer);

// Reads the event stored at the position of Objects' stream as a whole read
// (ReadObject) does, byte for byte, without making its action or the
// action's program or report: the event's own fields go into Event (its
// action list untouched), the action's classes into Actn. False when the
// stream is not the plain form this reads past (an event of this class whose
// list of one action SkipNestedActn reads past) or does not read: the
// position is then undefined, and a whole read tells what it holds.
bool ReadEventPastAction(TObjectStream &Objects, tHistoryEvent &Event, TStreamedActn &Actn);
