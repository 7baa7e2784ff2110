#pragma once

#include <memory>
#include <optional>
#include <string>

#include "automation/calendar_record.h"
#include "automation/schedules.h"
#include "platform/core/datetime.h"
#include "platform/ui/form.h"

class QLabel;
class QPushButton;
namespace plat {
class Timer;
}

// "Schedule Overdue": offers a schedule of the day whose time passed without
// it being run. Left alone it runs the schedule, started by the calendar, 100
// seconds after it appeared (elapsed time on the monotonic clock, not ticks,
// whatever the wall clock does meanwhile); "Do Not Run", Escape and the close
// box drop the schedule, which the calendar's record then keeps as handled.
// tillhost's close is no answer: the prompt closes without running or
// declining, and the next start offers the schedule again. The calendar may
// withdraw the offer: the prompt then closes unanswered.
class TfrmOvedueSched : public ui::Form, public TOverdueOffer {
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
    // Runs the schedule: events whose time came while the prompt was shown
    // (counted in elapsed time from the offer) run now rather than tomorrow;
    // the others keep their distance from the offer in elapsed time, so that
    // a step of the wall clock meanwhile changes nothing of what runs.
    void btnYesClick();
    void btnNoClick();
    tSchedule *Schedule() const { return FSchedule.get(); }

    const tSchedule *OfferedSchedule() const override { return FSchedule.get(); }
    void Withdraw() override;

protected:
    void FormClose(ui::CloseAction &Action) override;

private:
    TfrmOvedueSched(QWidget *Owner, std::unique_ptr<tSchedule> Schedule);

    std::unique_ptr<tSchedule> FSchedule;
    // The wall clock and the monotonic clock as the prompt appeared.
    plat::TDateTime FShown;
    std::int64_t FShownMs;
    // The schedule offered follows a rename in the Schedule List; the offer
    // of a schedule whose id another schedule took (this one deleted before,
    // and the other renamed, added or duplicated to its id) is withdrawn, its
    // due time answered as its run's dropped.
    std::optional<plat::TDateTime> nameTaken(const std::string &OldId, const std::string &NewId);
    TCalendarNameWatch FNames{
        [this](const std::string &OldId, const std::string &NewId) { return nameTaken(OldId, NewId); }};
};
