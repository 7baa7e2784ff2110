/*
 * Stores named sets of timed events, plans their start times for a run and runs an event's script
 * on its machine. A schedule is read from the object file, tSchedule::Run has PrepareScheduleRun
 * set start times and export options, and the installed runner then owns it. tSchEvent::Run queues
 * the script's actions; their results return through ActnCallBack, which merges them into one
 * final state. The open file, its busy flag, the installed windows and the list of open overdue
 * offers are shared by the whole program. Loading the list of schedules also writes to the file,
 * since events whose machine or script is gone are removed there.
 */
#include "automation/schedules.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "automation/scripts.h"
#include "automation/stored_objects.h"
#include "comms/busy_flag.h"
#include "comms/history.h"
#include "comms/history_event.h"
#include "foundation/global_values.h"
#include "foundation/obj_array.h"
#include "foundation/obj_registry.h"
#include "foundation/object_database.h"
#include "foundation/object_stream.h"
#include "foundation/odb_read_state.h"
#include "framework/machine.h"
#include "framework/windows.h"
#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "platform/core/waits.h"

IMPLEMENT_OBJ_CLASS(tSchEvent, TComponent)
IMPLEMENT_OBJ_CLASS(tSchedule, TComponent)
IMPLEMENT_ABSTRACT_OBJ_CLASS(tSchedFile, TObjectFile)

bool SchedFileBusy = false;

namespace {

// Owned; made by OpenSchedFile, freed by CloseSchedFile, null in between.
tSchedFile *schedFile = nullptr;
// Empty until the GUI installs them; the callers test before calling, so without a GUI a form
// answers false or null and a handed-over schedule is freed.
TScheduleRunner scheduleRunner;
TScheduleListForm scheduleListForm;
TScheduleMaintForm scheduleMaintForm;
TSchEventMaintForm schEventMaintForm;
TOverduePrompt overduePrompt;

// Pads but never cuts: a text longer than Width is returned whole, so the columns of EventKey
// shift for an id of more than 20 characters.
std::string padRight(const std::string &Text, std::size_t Width)
{
    std::string padded = Text;
    if (padded.size() < Width)
        padded.append(Width - padded.size(), ' ');
    return padded;
}

// Drops the date part of a date-time: 37000.25 gives 0.25. Truncation goes towards zero, so a
// negative value keeps its sign: -1.25 gives -0.25.
double fraction(double Value)
{
    return Value - std::trunc(Value);
}

// Milliseconds into the day, so that "at or past" compares whole times and no
// binary remainder of a date-time.
std::int64_t msOfDay(double TimeOfDay)
{
    return std::llround(fraction(TimeOfDay) * plat::kMSecsPerDay);
}

// Shared by Create and ReadSchedule, so a new schedule and one stored without a list get the same
// kind of array.
TArray *newEventArray()
{
    return new TArray(tSchEvent::ClassRef(), FindCompareFunc("CompareSchEvent"), 1, 1);
}

} // namespace

std::string SchEvStateText(std::uint8_t State)
{
    switch (State) {
    case SesPending:
        return "Pending";
    case SesInProcess:
        return "In Process";
    case SesSuccessful:
        return "Successfull";
    case SesPartial:
        return "Partial";
    case SesFailed:
        return "Failed";
    default:
        return "UNDEFINED";
    }
}

// The event -------------------------------------------------------------------------

tSchEvent::~tSchEvent()
{
    // A callback running right now may hold the link alive, so it is emptied here as well; later
    // callbacks fail to lock it.
    if (FAlive)
        FAlive->Event = nullptr;
    // An exception must not leave a destructor, and a failure to free Script must not keep Machine
    // from being freed.
    try {
        delete Script;
    } catch (...) {
    }
    try {
        delete Machine;
    } catch (...) {
    }
}

double tSchEvent::GetTimeOfDay() const
{
    return fraction(TimeOfDay);
}

void tSchEvent::SetTimeOfDay(plat::TDateTime Value)
{
    // The whole Value is compared, date included, but only its fraction is stored: 37000.25 over a
    // stored 0.25 writes 0.25 again.
    if (Value != TimeOfDay)
        TimeOfDay = fraction(Value);
}

std::string tSchEvent::DisplayText() const
{
    return plat::FormatDateTime("yyyy/mm/dd  hh:nn:ss", NextRun) + "   " + MachineId + "  " + ScrptId + "  " +
           SchEvStateText(State);
}

std::string tSchEvent::EventKey() const
{
    return padRight(MachineId, 20) + " " + padRight(ScrptId, 20) + " " + plat::TimeToStr(GetTimeOfDay());
}

TSchEventId tSchEvent::Id() const
{
    // Rounding a value that is not finite to an integer has no defined result, hence the test
    // before msOfDay.
    return {MachineId, ScrptId, std::isfinite(TimeOfDay) ? msOfDay(TimeOfDay) : 0};
}

bool tSchEvent::Maint()
{
    return schEventMaintForm && schEventMaintForm(*this);
}

// CallBack may be called before this returns, when there is no script to queue, or much later from
// a finished action. With a missing machine it is not called at all: the caller finds State at
// Failed on return.
void tSchEvent::Run(bool AutoReport, bool AutoExport, TSchEventCallBack CallBack, std::uint8_t AppendFile,
                    const std::string &FileName, bool StartedByCalendar, const std::string &ScheduleId,
                    const TRunLog &Log, const std::function<void()> &WithQueue)
{
    this->CallBack = std::move(CallBack);
    const auto say = [&](const std::string &Text) {
        if (Log)
            Log(Text);
        else
            SayQueueProblem(Text, TSayTo::Log);
    };
    // The machine is looked up anew for each start, so changes stored since the last run count;
    // Script in contrast is kept from the first run.
    delete Machine;
    Machine = FindMachine(MachineId);
    CommPort.clear();
    if (!Machine) {
        State = SesFailed;
        say("Machine " + MachineId + " does not exist");
        return;
    }
    CommPort = Machine->CommPort;
    std::string problem;
    // A failed load is only noted here, so that it ends the event further down in the same way as
    // a missing or empty script.
    try {
        const TBusyFlagHold loading(ScrptLoadBusy, "ScrptLoadBusy");
        ScrptMachineId = Machine->MachineId;
        if (!Script)
            Script = FindScript(ScrptId).release();
    } catch (const std::exception &e) {
        problem = "Script " + ScrptId + " could not be loaded: " + e.what();
    }
    if (State == SesPending)
        State = SesInProcess;
    // In Process serves as "no action has reported yet": ActnCallBack takes the first status over
    // as it is. Set before Script->Run, because results may only be merged from this start value.
    RunResult = 1;
    // Stays 0 when queueing throws, as the assignment from Script->Run is then not reached.
    Queued = 0;
    if (problem.empty() && !Script)
        problem = "Script " + ScrptId + " does not exist";
    if (problem.empty() && Script->ActionCount() == 0)
        problem = "Script " + ScrptId + " has no actions";
    if (problem.empty()) {
        if (!FAlive)
            FAlive = std::make_shared<TAlive>(TAlive{this});
        // The callback holds a weak link instead of this, since actions can finish after the event
        // was freed; it then does nothing.
        const std::weak_ptr<TAlive> alive = FAlive;
        try {
            Queued = Script->Run(*Machine, AutoReport,
                                 [alive](std::uint8_t Status, std::int32_t Count) {
                                     if (const auto link = alive.lock(); link && link->Event)
                                         link->Event->ActnCallBack(Status, Count);
                                 },
                                 AutoExport, AppendFile, FileName, StartedByCalendar, ScheduleId, WithQueue);
        } catch (const std::exception &e) {
            say("Script " + ScrptId + " on machine " + MachineId + ": " + e.what());
        }
    } else {
        say(problem);
        // No action will report for this script, so the result is set by hand and the event ended
        // at once.
        RunResult = SesFailed;
        end();
    }
    // Still uses the event after end() may have called CallBack, so a callback must not free the
    // event it was called for.
    delete Machine;
    Machine = nullptr;
}

// Merges one action's status into RunResult: equal results stay, mixed ones become Partial, and
// Partial is final. Statuses Successful, Failed, Successful take RunResult from 1 to 2, then 3,
// then 3.
void tSchEvent::ActnCallBack(std::uint8_t Status, std::int32_t Count)
{
    if (RunResult == SesSuccessful)
        RunResult = Status == SesSuccessful ? SesSuccessful : SesPartial;
    else if (RunResult == SesFailed)
        RunResult = Status == SesFailed ? SesFailed : SesPartial;
    else if (RunResult != SesPartial)
        RunResult = Status;
    // Relies on Count being the running total: the event ends on the action that brings it to the
    // script's number of actions, so a script with 3 actions ends at Count 3.
    if (Script && Count == Script->ActionCount())
        end();
}

void tSchEvent::end()
{
    // Set before the callback, which can then read the final state from the event.
    State = RunResult;
    if (CallBack)
        CallBack(RunResult);
}

// The order and types here must match ReadSchEvent. State, NextRun and the results belong to a run
// and are not stored.
void WriteSchEvent(const TObject &Obj, TObjectWriter &Writer)
{
    const auto &event = static_cast<const tSchEvent &>(Obj);
    Writer.WriteString(event.MachineId);
    Writer.WriteString(event.ScrptId);
    Writer.WriteFloat(event.TimeOfDay);
}

void ReadSchEvent(TObject &Obj, TObjectReader &Reader)
{
    auto &event = static_cast<tSchEvent &>(Obj);
    event.MachineId = Reader.ReadString();
    event.ScrptId = Reader.ReadString();
    event.TimeOfDay = Reader.ReadFloat();
}

// The schedule ----------------------------------------------------------------------

tSchedule::~tSchedule()
{
    // Emptying the array may throw while events are freed; the array itself must still go.
    try {
        if (Events)
            Events->Clear();
    } catch (...) {
    }
    delete Events;
}

void tSchedule::Create(TComponent *AOwner)
{
    TComponent::Create(AOwner);
    StartedByCalendar = false;
    // Create may be called on a schedule that already has an array; the old one is replaced, not
    // leaked.
    delete Events;
    Events = newEventArray();
}

std::int32_t tSchedule::EventCount() const
{
    return Events ? Events->Count() : 0;
}

// Index counts from 1 to EventCount(). There is no check for a missing array, so callers must stay
// within that range.
tSchEvent &tSchedule::Event(std::int32_t Index) const
{
    return static_cast<tSchEvent &>(*Events->At(Index));
}

bool tSchedule::Maint(const std::vector<std::string> &Ids)
{
    return scheduleMaintForm && scheduleMaintForm(*this, Ids);
}

void tSchedule::Run(std::unique_ptr<tSchedule> Self, bool StartedByCalendar)
{
    // Must come before the move, as it needs the schedule. It may delete the old export file even
    // when no runner is installed.
    const TScheduleRunOptions options = PrepareScheduleRun(*Self, StartedByCalendar, plat::Now());
    if (scheduleRunner)
        scheduleRunner(std::move(Self), options);
}

std::string DatedExportFileName(const std::string &FileName, plat::TDateTime Now)
{
    const std::string ext = plat::ExtractFileExt(FileName);
    // The extension keeps its dot and goes back on behind the date. Numbers are not padded, and
    // dots part the time because Windows allows no colon in a file name.
    const std::string base = FileName.substr(0, FileName.size() - ext.size());
    const plat::DateParts date = plat::DecodeDate(Now);
    const plat::TimeParts time = plat::DecodeTime(Now);
    return base + " " + std::to_string(date.month) + "-" + std::to_string(date.day) + "-" +
           std::to_string(date.year) + " " + std::to_string(time.hour) + "." + std::to_string(time.minute) + "." +
           std::to_string(time.second) + ext;
}

plat::TDateTime CalendarRunTime(plat::TDateTime From, double TimeOfDay)
{
    const double t = fraction(TimeOfDay);
    // For From at 22:00, an event at 06:00 runs on the next day and one at 22:00 on the same day,
    // the comparison being strict. Comparing whole milliseconds keeps a tiny binary difference
    // from pushing the 22:00 event a day on.
    return plat::DateOf(From) + (msOfDay(t) < msOfDay(From) ? 1 : 0) + t;
}

TScheduleRunOptions PrepareScheduleRun(tSchedule &Schedule, bool StartedByCalendar, plat::TDateTime Now)
{
    Schedule.StartedByCalendar = StartedByCalendar;
    const plat::TDateTime today = plat::DateOf(Now);
    const std::int64_t nowMs = msOfDay(Now);
    const double nowTime = fraction(Now);
    // -1 means not worked out yet; a time of day is a fraction below 1, so neither this nor 1000
    // below can be mistaken for one.
    double firstTime = -1.0;
    for (std::int32_t i = 1; i <= Schedule.EventCount(); ++i) {
        tSchEvent &event = Schedule.Event(i);
        event.State = SesPending;
        // A start by the calendar counts from its due time, so RunMode is passed over.
        if (Schedule.RunFrom != 0) {
            event.NextRun = CalendarRunTime(Schedule.RunFrom, event.GetTimeOfDay());
            continue;
        }
        switch (Schedule.RunMode) {
        case 1:
            event.NextRun = Now;
            break;
        case 2:
            event.NextRun = Now + Schedule.RunOffset;
            break;
        case 3:
            // Keeps the gaps between events but moves them to begin at Now + RunOffset. The base
            // is the earliest time of day after now, or the earliest of all when none is left
            // today. At 10:00 with an offset of 2 hours, events at 11:00 and 11:30 run at 12:00
            // and 12:30.
            if (firstTime == -1.0) {
                firstTime = 1000.0;
                for (std::int32_t j = 1; j <= Schedule.EventCount(); ++j) {
                    const double t = Schedule.Event(j).GetTimeOfDay();
                    if (t > nowTime && t < firstTime)
                        firstTime = t;
                }
                if (firstTime == 1000.0)
                    for (std::int32_t j = 1; j <= Schedule.EventCount(); ++j)
                        firstTime = std::min(firstTime, Schedule.Event(j).GetTimeOfDay());
                event.NextRun = Now + Schedule.RunOffset;
            } else {
                event.NextRun = Now + Schedule.RunOffset + event.GetTimeOfDay() - firstTime;
            }
            break;
        default:
            // An event due at this very millisecond waits until tomorrow: at 14:00 sharp, 14:00
            // runs tomorrow and 14:01 today. CalendarRunTime treats the equal case the other way
            // round.
            event.NextRun = nowMs >= msOfDay(event.GetTimeOfDay()) ? today + 1 + event.GetTimeOfDay()
                                                                    : today + event.GetTimeOfDay();
            break;
        }
    }
    TScheduleRunOptions options;
    options.AutoReport = Schedule.AutoReport;
    options.AutoExport = Schedule.AutoExport;
    options.FileName = Schedule.FileName;
    // Tests the undated name: dating an empty one gives a name that is not empty, which must not
    // lead to a deletion.
    const bool mayDelete = Schedule.AutoExport && !Schedule.FileName.empty();
    switch (Schedule.AppendFile) {
    case 0:
        if (mayDelete && plat::FileExists(Schedule.FileName))
            plat::DeleteFile(Schedule.FileName);
        break;
    case 1:
        options.AppendFlag = true;
        break;
    case 2:
        // Dated once from the run's single Now, so all events of the run get the same file name.
        options.FileName = DatedExportFileName(Schedule.FileName, Now);
        if (mayDelete && plat::FileExists(options.FileName))
            plat::DeleteFile(options.FileName);
        break;
    default:
        break;
    }
    return options;
}

void SetScheduleRunner(TScheduleRunner Runner)
{
    scheduleRunner = std::move(Runner);
}

void SetOverduePrompt(TOverduePrompt Prompt)
{
    overduePrompt = std::move(Prompt);
}

void OfferOverdueSchedule(std::unique_ptr<tSchedule> Schedule)
{
    if (overduePrompt)
        overduePrompt(std::move(Schedule));
}

namespace {

// Holds the offers without owning them; they enter and leave in their constructor and destructor.
// The local static exists from the first call on, whatever the order in which globals are set up.
std::vector<TOverdueOffer *> &openOffers()
{
    static std::vector<TOverdueOffer *> offers;
    return offers;
}

} // namespace

TOverdueOffer::TOverdueOffer()
{
    openOffers().push_back(this);
}

TOverdueOffer::~TOverdueOffer()
{
    std::erase(openOffers(), this);
}

void WithdrawOverdueOffers(const std::string &ScheduleId, plat::TDateTime Due)
{
    // Due times are compared as whole milliseconds, since the same moment worked out in two ways
    // can differ in its last binary digits.
    const std::int64_t due = std::llround(Due * plat::kMSecsPerDay);
    std::vector<TOverdueOffer *> taken;
    for (TOverdueOffer *offer : openOffers()) {
        const tSchedule *schedule = offer->OfferedSchedule();
        if (schedule && plat::upperCase(schedule->ScheduleId) == plat::upperCase(ScheduleId) &&
            std::llround(schedule->CalendarDue * plat::kMSecsPerDay) == due)
            taken.push_back(offer);
    }
    // Withdraw may destroy the offer, whose destructor takes it out of openOffers(); doing this
    // inside the loop above would invalidate its iterator.
    for (TOverdueOffer *offer : taken)
        offer->Withdraw();
}

void WriteSchedule(const TObject &Obj, TObjectWriter &Writer)
{
    const auto &schedule = static_cast<const tSchedule &>(Obj);
    Writer.WriteString(kScheduleVersionMarker);
    Writer.WriteString(schedule.ScheduleId);
    Writer.WriteString(schedule.FileName);
    Writer.WriteInteger(schedule.AppendFile);
    Writer.WriteBoolean(schedule.AutoExport);
    Writer.WriteBoolean(schedule.AutoReport);
    // The events sit between the flags and ExportProcId; ReadSchedule depends on this exact order.
    WriteNestedObject(Writer, schedule.Events);
    Writer.WriteString(schedule.ExportProcId);
}

void ReadSchedule(TObject &Obj, TObjectReader &Reader)
{
    auto &schedule = static_cast<tSchedule &>(Obj);
    const std::string first = Reader.ReadString();
    // A stream without the marker is in the older layout: its first string is already the id, and
    // no file name or append mode follows.
    if (first == kScheduleVersionMarker) {
        schedule.ScheduleId = Reader.ReadString();
        schedule.FileName = Reader.ReadString();
        schedule.AppendFile = Reader.ReadInteger();
    } else {
        schedule.ScheduleId = first;
        schedule.FileName.clear();
        schedule.AppendFile = 0;
    }
    schedule.AutoExport = Reader.ReadBoolean();
    schedule.AutoReport = Reader.ReadBoolean();
    delete schedule.Events;
    // Cleared before the nested read, which may throw; the destructor would otherwise free the old
    // array a second time.
    schedule.Events = nullptr;
    std::unique_ptr<TObject> list(ReadNestedObject(Reader));
    // The item class is tested because Event() casts without a check. On the throw, list still
    // owns what was read and frees it.
    if (list && (!list->InheritsFrom(TArray::ClassRef()) || static_cast<TArray &>(*list).ItemClass() == nullptr ||
                 !static_cast<TArray &>(*list).ItemClass()->InheritsFrom(tSchEvent::ClassRef())))
        throw EInOutError("Not an event list");
    schedule.Events = list ? static_cast<TArray *>(list.release()) : newEventArray();
    schedule.ExportProcId = Reader.ReadString();
}

// The file --------------------------------------------------------------------------

tSchedFile::tSchedFile(TObjectDatabase &Database) : TObjectFile(Database, "Sched", tSchedule::ClassRef()) {}

void tSchedFile::ObjectToFields(const TObject &Obj)
{
    const std::string &id = static_cast<const tSchedule &>(Obj).ScheduleId;
    // Refused here, before the field is set, so that an id too long for the key is reported and
    // not stored cut.
    if (id.size() > kMaxAutomationIdLength)
        throw EIdTooLong("Schedule ID \"" + id + "\" is longer than 31 characters");
    FieldByName("SchedId").SetAsString(id);
}

void tSchedFile::FieldsToObject(TObject &Obj)
{
    static_cast<tSchedule &>(Obj).ScheduleId = FieldByName("SchedId").GetAsString();
}

void tSchedFile::DefineFields()
{
    AddField("SchedId", fkString, 32);
}

void tSchedFile::DefineIndexes()
{
    AddIndex("SchedId", 3, {"SchedId"});
}

tSchedFile &OpenSchedFile()
{
    if (schedFile)
        return *schedFile;
    OpenObjectDatabase();
    auto file = std::make_unique<tSchedFile>(*ObjectDatabase);
    OpenObjectFile(*file);
    // Kept only once the open has succeeded: after a failure the file object is freed and the next
    // call tries again.
    schedFile = file.release();
    return *schedFile;
}

void CloseSchedFile()
{
    if (!schedFile)
        return;
    std::unique_ptr<tSchedFile> file(schedFile);
    // Cleared before closing, so that if the close throws, the file object is still freed and no
    // pointer to it remains.
    schedFile = nullptr;
    CloseObjectFile(*file);
}

std::unique_ptr<tSchedule> FindSchedule(const std::string &Id)
{
    return std::unique_ptr<tSchedule>(static_cast<tSchedule *>(
        FindStoredObject(OpenSchedFile(), SchedFileBusy, "SchedFileBusy", "SchedId", Id).release()));
}

namespace {

// Whether machines and scripts are stored, each id looked up once: used
// within one read of the files, where the answer for an id cannot change.
class TStoredIds {
public:
    bool Machine(const std::string &Id) { return stored(FMachines, Id, MachineStored); }
    bool Script(const std::string &Id) { return stored(FScripts, Id, ScriptStored); }

private:
    static bool stored(std::unordered_map<std::string, bool> &Known, const std::string &Id,
                       bool (*LookUp)(const std::string &))
    {
        const auto known = Known.find(Id);
        // Both answers are remembered, but a lookup that throws stores nothing.
        return known != Known.end() ? known->second : Known.emplace(Id, LookUp(Id)).first->second;
    }

    std::unordered_map<std::string, bool> FMachines, FScripts;
};

// Clears the MachineId of every event whose machine or script is no longer
// stored; true when one was cleared. Both are looked up by key, as FindMachine
// and FindScript find them, without being read: a stored record that does not
// read keeps its events, which meet the damage when they run. Lookup failures
// (a file busy past the wait) raise.
bool dropLostEvents(tSchedule &Schedule, TStoredIds &Stored)
{
    bool changed = false;
    for (std::int32_t i = 1; i <= Schedule.EventCount(); ++i) {
        tSchEvent &event = Schedule.Event(i);
        // The emptied MachineId is the mark by which the second loop drops the event, so an event
        // stored without a machine id counts as lost too.
        if (event.MachineId.empty() || !Stored.Machine(event.MachineId) || !Stored.Script(event.ScrptId))
            event.MachineId.clear();
        changed = changed || event.MachineId.empty();
    }
    if (!changed)
        return false;
    // The events to keep are cloned before Clear empties the array that holds them.
    std::vector<TObject *> kept;
    for (std::int32_t i = 1; i <= Schedule.EventCount(); ++i)
        if (!Schedule.Event(i).MachineId.empty())
            kept.push_back(CloneObject(&Schedule.Event(i)));
    Schedule.Events->Clear();
    for (TObject *event : kept)
        Schedule.Events->Add(event);
    return true;
}

} // namespace

namespace {

// The schedules whose lookups share one read of the files; messages are
// processed between such reads, never during one.
constexpr std::size_t kSchedulesPerRead = 250;

// A stored schedule as the list's load read it: its lost events dropped
// (Changed), or why it could not be read.
struct TReadSchedule {
    std::string Id;
    std::unique_ptr<tSchedule> Copy;
    bool Changed = false;
    std::optional<std::string> Unreadable;
};

// The schedule under the file's cursor with its lost events dropped.
TReadSchedule readSchedule(tSchedFile &File, TStoredIds &Stored)
{
    // The id comes from the key field, so it is known for the message and for the walk even when
    // the object does not read.
    TReadSchedule read{File.FieldByName("SchedId").GetAsString(), nullptr, false, std::nullopt};
    try {
        File.LoadCurrent();
        read.Copy.reset(static_cast<tSchedule *>(File.TakeCurrent().release()));
    } catch (const std::exception &e) {
        read.Unreadable = e.what();
        return read;
    }
    // Kept outside the try: a failed lookup must end the whole load. Taken for an unreadable
    // schedule, it would be logged and the load would go on.
    read.Changed = dropLostEvents(*read.Copy, Stored);
    return read;
}

// Moves to the first schedule stored after Last in the SchedId index (its
// keys are unique): false when there is none. Seen holds the ids read so far:
// where Last is gone and nothing follows it, the nearest key is one of them.
bool moveAfter(tSchedFile &File, const std::string &Last, const std::unordered_set<std::string> &Seen)
{
    TOdbField &id = File.FieldByName("SchedId");
    id.SetAsString(Last);
    // Last may be gone because listSchedule deletes a schedule left without events. With A, B and
    // C read and C deleted, the search lands on D, or on B when there is no D; B is in Seen, which
    // ends the walk.
    if (File.FindStoredKey())
        return File.NextKey();
    id.SetAsString(Last);
    return File.FindNearestStoredKey() && !Seen.contains(id.GetAsString());
}

// Lists a schedule read by readSchedule, storing it without its lost events
// or deleting it when none is left. A schedule whose id was listed already,
// in any case, is passed over; Listed holds the listed ids in upper case.
void listSchedule(tSchedFile &File, TReadSchedule &Read, std::vector<std::string> &List,
                  std::unordered_set<std::string> &Listed)
{
    if (Read.Unreadable)
        SayQueueProblem("Schedule " + Read.Id + " could not be read: " + *Read.Unreadable, TSayTo::Log);
    if (!Read.Copy)
        return;
    const tSchedule &copy = *Read.Copy;
    const std::string key = plat::upperCase(copy.ScheduleId);
    // Returns before anything is stored: with "Day" listed, a stored "DAY" is neither changed nor
    // deleted.
    if (Listed.contains(key))
        return;
    if (copy.EventCount() > 0 && !Read.Changed) {
        List.push_back(copy.ScheduleId);
        Listed.insert(key);
        return;
    }
    // The read has moved the cursor on, so the record is looked up again by its key; one that is
    // gone by now is not listed.
    File.FieldByName("SchedId").SetAsString(Read.Id);
    if (!File.FindStoredKey())
        return;
    if (copy.EventCount() > 0) {
        File.SetCurrent(&copy);
        File.Update();
        List.push_back(copy.ScheduleId);
        Listed.insert(key);
    } else {
        // Reached also by a schedule that was stored with no events at all.
        File.DeleteStored();
    }
}

} // namespace

void LoadScheduleList(std::vector<std::string> &List)
{
    const TBusyFlagHold busy(SchedFileBusy, "SchedFileBusy");
    tSchedFile &file = OpenSchedFile();
    List.clear();
    const std::unique_ptr<TWaitWindow> wait = ShowWaitMessage("Loading Schedules...");
    file.SetIndexName("SchedId");
    std::unordered_set<std::string> listed, seen;
    std::string last;
    for (bool more = true; more;) {
        // The busy flag stays held while messages are processed, but no read state is open at this
        // point.
        plat::Application::ProcessMessages();
        // Declared outside the block below so that the copies outlive the read state, which must
        // end before listSchedule writes.
        std::vector<TReadSchedule> read;
        {
            // The schedules, walked in key order from the one after the last
            // read, and the lookups of their machines and scripts read one
            // state of the files: one read for them all, not one each. What
            // changes is stored only after it; what messages change meanwhile
            // is seen by the next read.
            const TOdbReadState state(file);
            TStoredIds stored;
            more = seen.empty() ? file.FirstKey() : moveAfter(file, last, seen);
            // With 600 schedules the reads take 250, 250 and 100. With exactly 250, NextKey after
            // the last one already answers false and no second read is made.
            for (; more && read.size() < kSchedulesPerRead; more = file.NextKey()) {
                read.push_back(readSchedule(file, stored));
                seen.insert(read.back().Id);
            }
            if (!read.empty())
                last = read.back().Id;
        }
        for (TReadSchedule &schedule : read)
            listSchedule(file, schedule, List, listed);
    }
    // Leaves the file without a current object, so the last schedule stored above does not stay
    // set in it.
    file.SetCurrent(nullptr);
}

void SetScheduleListForm(TScheduleListForm Form)
{
    scheduleListForm = std::move(Form);
}

void SetScheduleMaintForm(TScheduleMaintForm Form)
{
    scheduleMaintForm = std::move(Form);
}

void SetSchEventMaintForm(TSchEventMaintForm Form)
{
    schEventMaintForm = std::move(Form);
}

std::unique_ptr<tSchedule> PickSchedule(int Mode)
{
    tSchedFile *file = nullptr;
    {
        // Held only while the file is opened: the list window may stay open for long, and
        // LoadScheduleList needs the flag for itself.
        const TBusyFlagHold busy(SchedFileBusy, "SchedFileBusy");
        file = &OpenSchedFile();
    }
    return scheduleListForm ? scheduleListForm(*file, Mode) : nullptr;
}
