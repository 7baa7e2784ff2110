#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QObject>

#include "automation/calendar_record.h"
#include "platform/core/datetime.h"

namespace plat {
class Timer;
}

namespace shell {

// When a listed calendar schedule is due: NextRun is the due time, or -1 when
// it was already overdue as it was listed; Due is the due time either way.
struct tRunTimeObj {
    plat::TDateTime NextRun = 0;
    plat::TDateTime Due = 0;
};

// The main window's calendar: a timer that ticks every minute, loads the
// day's calendar schedules once a day at the start time of the settings, and
// starts each schedule when it is due (up to ten minutes early), offering the
// ones whose time passed through the "Schedule Overdue" prompt: those that
// fell due while tillhost was closed, and those a tick reaches more than a
// minute late. A schedule runs its events from its due time (or, offered, from
// the offer), and each schedule with its due time is listed, started or
// offered once while tillhost runs. A tick that reaches several due times of
// one schedule runs or offers only the latest and passes over the others: a Z
// clears all of a register's totals, so the latest loses no sale.
//
// The first load after a start lists yesterday's list and, once today's start
// time has come, today's: what fell due since "Last Time Ran" while tillhost
// was closed is offered, today's due times too. What was handled before a
// close stays handled: the record (automation/calendar_record.h) keeps every
// due time handed out (offered, or its run started) or declined and every
// event started, each event's row written in the transaction that queues it,
// with the zone's offset at the due time. The first load leaves out a due time
// recorded declined or with all the events it was handed out with started
// (whatever events its schedule gained or lost since: while tillhost runs, a
// run keeps the events it started with), and one for which the record holds
// another due time of the schedule from the same day's list on: a later one
// passed it over, and an earlier one of the same list was that list's run,
// handed out before an edit moved the schedule's first event (a list runs a
// schedule once, as it does while tillhost runs on). A due time with some
// events started is offered again with the others only, as they were handed
// out, as its run would have gone on had tillhost kept running: an edit of the
// schedule since counts from its next due time, also one that emptied or
// deleted it; the log says so once when the run goes on with events the
// schedule no longer has. Only a run of an earlier form of the record, whose
// events are numbered by their places in the schedule, can be left with nothing
// to run, and is then handled, said in the log. It compares the record's due
// times with now as instants: one the clock has not reached was recorded under
// a clock that was ahead, and runs when it comes (also after a clock put back
// while tillhost was closed), while one in the hour that summer time's end
// repeats was reached at its first instant and stays handled in the second.
// What was only listed is offered again from those two lists; what was handed
// out and not answered (a prompt still counting at the close, a run closed with
// events left) is offered again from the list of any day, one due time of each
// schedule, its latest, while the events it was handed out with and the start
// time still give it and, while its schedule is stored under the name it was
// handed out with, the calendar lists the schedule that day. A run is known by
// what it was handed out with: the lines the Calendar command and window
// remove of a schedule no longer stored (deleted, emptied or renamed) drop
// nothing. A schedule renamed in the Schedule List is the same schedule,
// whatever else the edit changed: the record's rows go to its new id
// (automation/calendar_record.h), what this timer listed and knows handled
// follows them, and its run goes on under the new id; what it listed of a
// schedule that had the new id (deleted before) goes, as that schedule's run
// stops; so too where the Schedule List adds or duplicates a schedule under
// that id, the new schedule then being one stored under a name new to the
// calendar, listed by the next load (a start's, or the next day's). Renamed
// another way, a due time of it whose events are those a run was handed out
// with for that time under the old id is that run's, never listed again. A run that the
// calendar no longer gives is dropped, said once
// in the log. Of the record's rows before yesterday's list, each load keeps
// only the open ones. A close of tillhost answers nothing: it closes the
// prompts and run windows without declining. "Last Time Ran" is the time of
// the last load.
//
// A step of the wall clock (more than ten minutes against the monotonic clock
// between two ticks: summer time, a sleep, a date typed) loads at the next
// tick. After a step forward it loads every day's list from the one after the
// last loaded to the new date's, whatever start times the step passed, with
// what fell due since the tick before the step, which is then offered, once
// for each schedule. After a step back it loads the list of the day now falls
// in (yesterday's before the start time) and the new date's, with only what is
// due from now on, the time in between having been served already. Only a step
// of the clock itself (its universal time) back forgets what the tick after a
// step of the clock forward offered or passed over for a time the clock has
// now not reached (a date typed ahead and put back): that comes again, and its
// offer, still open, is withdrawn. A change of the zone's offset forgets nothing.
class TCalendarTimer : public QObject {
public:
    // The timer is made stopped; Start runs it.
    explicit TCalendarTimer(QObject *Parent = nullptr);
    ~TCalendarTimer() override;

    // First tick after a second, then every minute.
    void Start();
    // One tick. The timer runs on afterwards whatever happened; an error of
    // the tick is raised to the caller after that.
    void Tick();
    // The timer's event: one tick, whose failure goes to the application's
    // error handler (a modal box in the program) once: the same failure again
    // while the calendar files are as they were shows nothing, nor does any
    // failure while that box is open; a tick that succeeds forgets it.
    void theTimerTimer();

    plat::Timer &theTimer() const { return *FTimer; }
    // Base date plus start time of the last load; 0 before the first.
    plat::TDateTime NextCalendarLoad = 0;
    // The listed schedules still to start.
    std::vector<std::pair<std::string, tRunTimeObj>> CalendarRunList;
    // The load log: "Loaded - " and the time, then one line per listed
    // schedule, and "<id> already started" for an entry dropped at its start.
    std::vector<std::string> Memo1;
    // How many schedules with a due time the record of handled ones holds.
    std::size_t HandledCount() const { return FHandled.size(); }

private:
    // Lists the schedules of the base dates First to Last due later than
    // After that are not listed, started or offered yet; Last's list counts as
    // the one loaded. Of the due times of a schedule that Now reaches, those
    // before Last's day before that a later one passes over are left out.
    void load(plat::TDateTime First, plat::TDateTime Last, plat::TDateTime Now, plat::TDateTime StartTime,
              plat::TDateTime After, const std::vector<std::string> &Calendar,
              const std::vector<std::string> &AutoSets);
    // Starts or offers what is due; AfterStepForward when the tick follows a
    // step forward, whose offers a step back may take back.
    void startDue(plat::TDateTime Now, bool AfterStepForward);
    // Forgets the due times later than Now that a tick after a step forward
    // offered or passed over, in the record too, and withdraws their offers.
    void forgetStepped(plat::TDateTime Now);
    // Notes a step of the wall clock since the last tick.
    void watchClock(plat::TDateTime Now, plat::TDateTime Utc, std::int64_t MonotonicMs);
    // A schedule the Schedule List stored under an id not its own before,
    // with the record's rows: renamed from OldId, or new (OldId empty). What
    // was listed and known handled of the new id (a schedule of that id
    // deleted before) goes, and what was of the old id goes to the new; a due
    // time of it only listed was not handed out, and the record's rows say
    // what was. A new schedule is so one stored under a name new to the
    // calendar: the next load lists it.
    void nameTaken(const std::string &OldId, const std::string &NewId);
    // Reads what tillhost handled before it started, at this tick.
    void readRecord();
    // Whether the record says that a due time of a schedule with that many
    // events, listed by the list whose due times fall after ListedFrom (its
    // base date and start time), was handled before tillhost started; notes
    // it handled if so.
    bool handledBefore(const TCalendarRunKey &Key, std::size_t EventCount, plat::TDateTime ListedFrom);

    // A step of the wall clock waiting for its load: its direction, whether
    // the clock itself stepped (its universal time) rather than the zone's
    // offset changed, and the wall clock at the tick before it.
    struct TClockStep {
        bool Forward;
        bool Clock;
        plat::TDateTime Before;
    };
    std::optional<TClockStep> FStep;
    // The clocks at the last tick (this one, once watchClock ran);
    // FLastMonotonicMs is -1 before the first.
    plat::TDateTime FLastWall = 0;
    plat::TDateTime FLastUtc = 0;
    std::int64_t FLastMonotonicMs = -1;
    // How a schedule's due time was handled.
    enum class THandled : std::uint8_t {
        Listed,  // in CalendarRunList
        Done,    // started, offered or passed over
        Stepped, // offered or passed over by the tick after a step forward
    };
    // Every schedule (upper-cased id) and due time (milliseconds) listed,
    // started, offered or passed over since tillhost started.
    std::map<TCalendarRunKey, THandled> FHandled;
    // The record as tillhost started, of the due times the clock had
    // reached, and each schedule's latest due time in it.
    TCalendarRecord FRecord;
    std::map<std::string, std::int64_t> FRecordedLatest;

    plat::Timer *FTimer;
    TCalendarNameWatch FNames{
        [this](const std::string &OldId, const std::string &NewId) -> std::optional<plat::TDateTime> {
            nameTaken(OldId, NewId);
            return std::nullopt;
        }};
    // The calendar files as the last tick read them.
    std::vector<std::string> FCalendar, FAutoSets;
    // The failure last shown, with the files it came with; empty when none.
    std::string FShownFailure;
    bool FShowingFailure = false;
};

// The calendar timer of the main window, started; Parent owns it.
TCalendarTimer *StartCalendarTimer(QObject *Parent);

} // namespace shell
