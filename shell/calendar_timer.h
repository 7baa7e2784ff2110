#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QObject>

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
// offered once while tillhost runs.
//
// A step of the wall clock (more than ten minutes against the monotonic clock
// between two ticks: summer time, a sleep, a date typed) loads the new date's
// list at the next tick: after a step forward with what fell due since the
// tick before it, which is then offered; after a step back with only what is
// due from now on, the time in between having been served already.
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

private:
    // Lists the base date's schedules due later than After that are not
    // listed, started or offered yet.
    void load(plat::TDateTime Base, plat::TDateTime Now, plat::TDateTime StartTime, plat::TDateTime After,
              const std::vector<std::string> &Calendar, const std::vector<std::string> &AutoSets);
    void startDue(plat::TDateTime Now);
    // Notes a step of the wall clock since the last tick.
    void watchClock(plat::TDateTime Now, std::int64_t MonotonicMs);

    // A step of the wall clock waiting for its load: its direction, and the
    // wall clock at the tick before it.
    struct TClockStep {
        bool Forward;
        plat::TDateTime Before;
    };
    std::optional<TClockStep> FStep;
    // Both clocks at the last tick; FLastMonotonicMs is -1 before the first.
    plat::TDateTime FLastWall = 0;
    std::int64_t FLastMonotonicMs = -1;
    // Every schedule (upper-cased id) and due time (milliseconds) listed,
    // started or offered since tillhost started: true once started or offered.
    std::map<std::pair<std::string, std::int64_t>, bool> FHandled;

    plat::Timer *FTimer;
    // The calendar files as the last tick read them.
    std::vector<std::string> FCalendar, FAutoSets;
    // The failure last shown, with the files it came with; empty when none.
    std::string FShownFailure;
    bool FShowingFailure = false;
};

// The calendar timer of the main window, started; Parent owns it.
TCalendarTimer *StartCalendarTimer(QObject *Parent);

} // namespace shell
