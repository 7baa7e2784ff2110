#pragma once

#include <memory>
#include <string>

#include "automation/schedule_run.h"
#include "platform/ui/form.h"

class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;
namespace plat {
class Timer;
}

// "Schedule": the window of one run of a schedule. It owns the run (and so
// the schedule until every event has ended), starts the events from its
// timer, counts down to the next start and shows each event's state in its
// colour. Closing it frees it, and with it whatever of the run is left; a
// calendar run the user closes before its last event started counts as
// declined in the calendar's record; tillhost's close declines nothing, and
// the next start offers the events not started. A calendar run dropped as
// another schedule takes its schedule's id says so where it counted down.
class TfmSchedule : public ui::Form {
    Q_OBJECT
public:
    TfmSchedule(std::unique_ptr<tSchedule> Schedule, const TScheduleRunOptions &Options);
    ~TfmSchedule() override;

    QLabel *lbNextPollTime;
    QListWidget *lbSchedule;
    QPushButton *btnPrint;
    QPushButton *btnCancel;
    QStatusBar *StatusBar1;
    plat::Timer *PollTimer;

    void PollTimerTimer();
    // Repaints the lines in their states' colours.
    void SchEventCallBack();
    void btnPrintClick();
    void btnCancelClick();
    TScheduleRun &Run() { return *FRun; }

protected:
    void FormClose(ui::CloseAction &Action) override;

private:
    // Paints the lines in their states' colours, and a dropped run's end in
    // place of the count-down.
    void paint();

    std::unique_ptr<TScheduleRun> FRun;
};
