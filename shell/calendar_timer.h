#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QObject>

#include "platform/core/datetime.h"

namespace plat {
class Timer;
}

namespace shell {

// When a listed calendar schedule is due; -1 when it was already overdue.
struct tRunTimeObj {
    plat::TDateTime NextRun = 0;
};

// The main window's calendar: a timer that ticks every minute, loads the
// day's calendar schedules once a day at the start time of the settings, and
// starts each schedule when it is due (up to ten minutes early), offering the
// ones whose time passed through the "Schedule Overdue" prompt.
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
    // The load log: "Loaded - " and the time, then one line per listed schedule.
    std::vector<std::string> Memo1;

private:
    void load(plat::TDateTime Base, plat::TDateTime Now, plat::TDateTime StartTime, plat::TDateTime LastTimeRan,
              const std::vector<std::string> &Calendar, const std::vector<std::string> &AutoSets);
    void startDue(plat::TDateTime Now);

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
