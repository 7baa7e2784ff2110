#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/calendar_event_ids.h"
#include "foundation/object_file.h"
#include "framework/component.h"
#include "platform/core/datetime.h"

class TArray;
class TObjectDatabase;
class TObjectReader;
class TObjectWriter;
class tMachine;
class tScrpt;

// The state of a scheduled event in a run.
using tSchEvState = std::uint8_t;
inline constexpr tSchEvState SesPending = 0;
inline constexpr tSchEvState SesInProcess = 1;
inline constexpr tSchEvState SesSuccessful = 2;
inline constexpr tSchEvState SesPartial = 3;
inline constexpr tSchEvState SesFailed = 4;

// "Pending", "In Process", "Successfull", "Partial", "Failed"; "UNDEFINED" otherwise.
std::string SchEvStateText(std::uint8_t State);

// The marker the current layout of a schedule's stream starts with.
inline constexpr const char *kScheduleVersionMarker = "VERSION2(9-27-2001)";

// The running-schedule window's callback: the event's final state.
using TSchEventCallBack = std::function<void(std::uint8_t State)>;
// Where a run reports what it cannot ask about: the window's status bar and the log.
using TRunLog = std::function<void(const std::string &Text)>;

// Run this script on this machine at this time of day.
class tSchEvent : public TComponent {
    DECLARE_OBJ_CLASS(tSchEvent);
    tSchEvent() = default;
    // Frees Script and Machine.
    ~tSchEvent() override;

    tScrpt *Script = nullptr;    // loaded when the event first runs; owned
    tMachine *Machine = nullptr; // held only while the event starts; owned
    std::string MachineId;
    std::string ScrptId;
    double TimeOfDay = 0;        // as stored; GetTimeOfDay gives the fraction
    plat::TDateTime NextRun = 0;
    tSchEvState State = SesPending;
    std::uint8_t RunResult = 0;
    TSchEventCallBack CallBack;
    std::string CommPort;
    // The number of action events the last run queued.
    std::int32_t Queued = 0;
    // Set by the calendar for its starts (not stored): the event's number in
    // the events the calendar handed the run out with (tSchedule's
    // CalendarHandOut), or, when the record numbers the run's events by
    // their places, in the stored schedule; 0 otherwise.
    std::int32_t CalendarEvent = 0;

    const std::string &GetMachineId() const { return MachineId; }
    void SetMachineId(const std::string &Value) { MachineId = Value; }
    const std::string &GetScrptId() const { return ScrptId; }
    void SetScrptId(const std::string &Value) { ScrptId = Value; }
    // The fraction part of the stored time of day.
    double GetTimeOfDay() const;
    // Stores the time of day of Value when Value differs from the stored one.
    void SetTimeOfDay(plat::TDateTime Value);

    // "yyyy/mm/dd  hh:nn:ss   " MachineId "  " ScrptId "  " state text.
    std::string DisplayText() const;
    // MachineId and ScrptId padded to 20, each followed by a blank, then the
    // time of day in the long time format.
    std::string EventKey() const;
    // What tells it from the other events of its schedule (a time of day
    // that is no number counts as midnight).
    TSchEventId Id() const;

    // Opens "Scheduled Event" over this event; true on OK.
    bool Maint();

    // Starts the event: finds its machine (a missing one fails the event and
    // is reported through Log), loads its script once, and runs it. Every
    // event that starts ends: a missing script, an empty one, or queueing
    // that fails count as failed actions, through ActnCallBack. WithQueue,
    // when given, runs inside the transaction that queues the first actions.
    void Run(bool AutoReport, bool AutoExport, TSchEventCallBack CallBack, std::uint8_t AppendFile,
             const std::string &FileName, bool StartedByCalendar, const std::string &ScheduleId,
             const TRunLog &Log, const std::function<void()> &WithQueue = {});
    // One finished action of the script, Count of them so far.
    void ActnCallBack(std::uint8_t Status, std::int32_t Count);

private:
    // Ends the event with RunResult.
    void end();

    struct TAlive {
        tSchEvent *Event;
    };
    std::shared_ptr<TAlive> FAlive;
};

// A named set of scheduled events.
class tSchedule : public TComponent {
    DECLARE_OBJ_CLASS(tSchedule);
    tSchedule() = default;
    ~tSchedule() override;
    // Creates Events (item class tSchEvent, "CompareSchEvent", capacity 1, growth 1).
    void Create(TComponent *AOwner) override;

    std::string ScheduleId;
    bool AutoExport = false;
    bool AutoReport = false;
    std::int32_t AppendFile = 0;
    std::string FileName;
    TArray *Events = nullptr; // owned
    std::string ExportProcId;
    std::int32_t RunMode = 0;
    double RunOffset = 0;
    bool StartedByCalendar = false;
    // Set by the calendar for its starts (not stored): the time the events'
    // times of day count from, each running at CalendarRunTime(RunFrom, its
    // time of day) whatever RunMode says. 0 for a start from the Schedule List.
    plat::TDateTime RunFrom = 0;
    // Set by the calendar (not stored): the due time it started or offered
    // the schedule for; 0 for a start from elsewhere.
    plat::TDateTime CalendarDue = 0;
    // Set by the calendar (not stored): the events the stored schedule had
    // as the calendar first handed CalendarDue out, all of the run's events
    // whichever of them this copy still holds; empty when the record numbers
    // the run's events by their places in the stored schedule (a record made
    // before it kept the events).
    std::vector<TSchEventId> CalendarHandOut;
    // Set by the calendar (not stored): how many events CalendarHandOut
    // holds, or, where it is empty, how many the stored schedule had as the
    // calendar readied this copy.
    std::int32_t CalendarEvents = 0;

    TArray *GetEvents() const { return Events; }
    std::int32_t EventCount() const;
    tSchEvent &Event(std::int32_t Index) const;

    // Opens "Schedule Maintenance" over this schedule; Ids are the ids in use.
    bool Maint(const std::vector<std::string> &Ids);
    // Starts a run in a new running-schedule window, which owns the schedule
    // from then on: Self is handed over.
    static void Run(std::unique_ptr<tSchedule> Self, bool StartedByCalendar);
};

// What a run hands every event that starts.
struct TScheduleRunOptions {
    bool AutoReport = false;
    bool AutoExport = false;
    bool AppendFlag = false;
    std::string FileName;
};

// The first part of a run at Now (one reading of the clock for all of it):
// StartedByCalendar is stored, every event gets State Pending and its NextRun
// by RunFrom when the calendar set it, else by RunMode, and the export file is prepared by AppendFile (an existing file
// is deleted only when AutoExport is set; mode 2 never deletes the undated file).
TScheduleRunOptions PrepareScheduleRun(tSchedule &Schedule, bool StartedByCalendar, plat::TDateTime Now);
// When an event of a schedule the calendar starts for From runs: From's date
// plus the time of day, or the day after for a time of day before From's (a
// schedule that runs past midnight). A time already past runs at once.
plat::TDateTime CalendarRunTime(plat::TDateTime From, double TimeOfDay);
// FileName dated for AppendFile 2: "Day.txt" at 2001-09-27 14:05:03 gives "Day 9-27-2001 14.5.3.txt".
std::string DatedExportFileName(const std::string &FileName, plat::TDateTime Now);

// The running-schedule window, made by tSchedule::Run; the GUI installs it.
using TScheduleRunner = std::function<void(std::unique_ptr<tSchedule> Schedule, const TScheduleRunOptions &Options)>;
void SetScheduleRunner(TScheduleRunner Runner);

// The "Schedule Overdue" prompt: takes the schedule over, shown without
// waiting. The GUI installs it; without one the schedule is dropped.
using TOverduePrompt = std::function<void(std::unique_ptr<tSchedule> Schedule)>;
void SetOverduePrompt(TOverduePrompt Prompt);
void OfferOverdueSchedule(std::unique_ptr<tSchedule> Schedule);

// An open "Schedule Overdue" prompt, listed while it lives so that the
// calendar can take back what it offered.
class TOverdueOffer {
public:
    TOverdueOffer();
    virtual ~TOverdueOffer();
    TOverdueOffer(const TOverdueOffer &) = delete;
    TOverdueOffer &operator=(const TOverdueOffer &) = delete;
    // The schedule offered; nil once answered.
    virtual const tSchedule *OfferedSchedule() const = 0;
    // Closes the prompt unanswered: nothing runs and nothing is recorded.
    virtual void Withdraw() = 0;
};
// Withdraws every open offer of the schedule for the due time.
void WithdrawOverdueOffers(const std::string &ScheduleId, plat::TDateTime Due);

// The object file "Sched": key "SchedId" (string of size 32, 31 characters),
// index "SchedId" (primary and unique).
class tSchedFile : public TObjectFile {
    DECLARE_OBJ_CLASS(tSchedFile);
    explicit tSchedFile(TObjectDatabase &Database);

protected:
    void ObjectToFields(const TObject &Obj) override;
    void FieldsToObject(TObject &Obj) override;
    void DefineFields() override;
    void DefineIndexes() override;
};

extern bool SchedFileBusy;

tSchedFile &OpenSchedFile();
void CloseSchedFile();

// A copy of the stored schedule with the id, nil when none.
std::unique_ptr<tSchedule> FindSchedule(const std::string &Id);
// Replaces List by the ids of the stored schedules that have events. Events
// whose machine or script is no longer stored are dropped and the schedule is
// stored again (deleted when no event is left); any other failure to look a
// machine or script up ends the clean-up with that error, storing and
// deleting nothing more.
void LoadScheduleList(std::vector<std::string> &List);

// The "Schedule List" window in Mode 0 (select and run) or 1 (maintain); the
// chosen schedule with RunMode and RunOffset set, or nil. The GUI installs it.
using TScheduleListForm = std::function<std::unique_ptr<tSchedule>(tSchedFile &File, int Mode)>;
void SetScheduleListForm(TScheduleListForm Form);
std::unique_ptr<tSchedule> PickSchedule(int Mode);

// The "Schedule Maintenance" and "Scheduled Event" windows; true on OK.
using TScheduleMaintForm = std::function<bool(tSchedule &Schedule, const std::vector<std::string> &Ids)>;
void SetScheduleMaintForm(TScheduleMaintForm Form);
using TSchEventMaintForm = std::function<bool(tSchEvent &Event)>;
void SetSchEventMaintForm(TSchEventMaintForm Form);

void ReadSchEvent(TObject &Obj, TObjectReader &Reader);
void WriteSchEvent(const TObject &Obj, TObjectWriter &Writer);
void ReadSchedule(TObject &Obj, TObjectReader &Reader);
void WriteSchedule(const TObject &Obj, TObjectWriter &Writer);
