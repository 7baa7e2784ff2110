#pragma once

#include <memory>

#include "platform/core/datetime.h"
#include "platform/ui/form.h"

class QLabel;
class QPushButton;
class tSchedule;
namespace plat {
class Timer;
}

// "Schedule Overdue": offers a schedule of the day whose time passed without
// it being run. Left alone it runs the schedule, started by the calendar, 100
// seconds after it appeared (counted against the clock, not by ticks); "Do
// Not Run", Escape and the close box drop the schedule.
class TfrmOvedueSched : public ui::Form {
    Q_OBJECT
public:
    // Takes the schedule over; shown without waiting, freed when closed.
    static TfrmOvedueSched *CreateForSchedule(QWidget *Owner, std::unique_ptr<tSchedule> Schedule);
    ~TfrmOvedueSched() override;

    QLabel *lblName;
    QLabel *lblTimeLeft;
    QPushButton *btnYes;
    QPushButton *btnNo;
    plat::Timer *TheTimer;
    int Count = 100;

    void TheTimerTimer();
    // Runs the schedule: events whose time of day passed while the prompt was
    // shown run now rather than tomorrow.
    void btnYesClick();
    void btnNoClick();
    tSchedule *Schedule() const { return FSchedule.get(); }

protected:
    void FormClose(ui::CloseAction &Action) override;

private:
    TfrmOvedueSched(QWidget *Owner, std::unique_ptr<tSchedule> Schedule);

    std::unique_ptr<tSchedule> FSchedule;
    plat::TDateTime FShown;
    plat::TDateTime FDeadline;
};
