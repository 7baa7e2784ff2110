/*
 * Counts down on screen and then either runs the overdue schedule or lets it go. What becomes of
 * the offer is carried by FSchedule: running moves it out, withdrawing frees it, and a schedule
 * still held when FormClose comes counts as declined. Each path therefore has to settle FSchedule
 * before it calls Close. The monotonic clock measures how long the prompt was up, while the wall
 * clock serves only to give the events their new times.
 */
#include "automation/forms/overdue_prompt.h"

#include <cmath>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "automation/calendar_record.h"
#include "automation/schedules.h"
#include "foundation/obj_array.h"
#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/core/waits.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/text.h"

namespace {

constexpr std::int64_t kPromptMs = 100000;
// A second ahead: the run counts a time already reached as tomorrow's.
constexpr std::int64_t kRunNowMs = 1000;

} // namespace

TfrmOvedueSched *TfrmOvedueSched::CreateForSchedule(QWidget *Owner, std::unique_ptr<tSchedule> Schedule)
{
    return new TfrmOvedueSched(Owner, std::move(Schedule));
}

TfrmOvedueSched::TfrmOvedueSched(QWidget *Owner, std::unique_ptr<tSchedule> Schedule)
    : ui::Form(Owner, "frmOvedueSched", "Schedule Overdue", 360, 200), FSchedule(std::move(Schedule))
{
    setCloseAction(ui::CloseAction::Free);
    ui::makeWayForOwnWork(*this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::newLabel(
        this, "Label1", "This schedule (or part of this schedule) was not run at it's scheduled time."));
    layout->addWidget(
        ui::newLabel(this, "Label2", "This schedule will automatically run unless 'Do Not Run' is pressed."));
    lblName = ui::newLabel(this, "lblName", FSchedule ? FSchedule->ScheduleId : std::string());
    lblName->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblName);
    auto *row = new QHBoxLayout;
    row->addWidget(ui::newLabel(this, "Label3", "Time Remaining:"));
    lblTimeLeft = ui::newLabel(this, "lblTimeLeft", "000");
    row->addWidget(lblTimeLeft, 1);
    layout->addLayout(row);
    btnYes = ui::newButton(this, "btnYes", "Run");
    btnNo = ui::newButton(this, "btnNo", "Do Not Run");
    ui::addButtonRow(layout, {btnYes, btnNo});
    ui::onClick(btnYes, [this] { btnYesClick(); });
    ui::onClick(btnNo, [this] { btnNoClick(); });

    // Both clocks are read together, since btnYesClick compares their later readings to tell
    // elapsed time from a step of the wall clock.
    FShown = plat::Now();
    FShownMs = plat::clock().monotonicMs();
    TheTimer = new plat::Timer(this);
    TheTimer->setObjectName("TheTimer");
    // A tick only refreshes the display. The time left is worked out from the clock, so late or
    // lost ticks don't add up to a longer countdown.
    TheTimer->setIntervalMs(1000);
    connect(TheTimer, &QTimer::timeout, this, [this] { ui::guarded([this] { TheTimerTimer(); }); });
    TheTimer->start();
}

TfrmOvedueSched::~TfrmOvedueSched() = default;

std::optional<plat::TDateTime> TfrmOvedueSched::nameTaken(const std::string &OldId, const std::string &NewId)
{
    if (!FSchedule)
        return std::nullopt;
    // A rename of the offered schedule itself is told apart first; otherwise the new id would be
    // compared with the old one below.
    if (!OldId.empty() && plat::sameTextNoCase(FSchedule->ScheduleId, OldId)) {
        FSchedule->ScheduleId = NewId;
        lblName->setText(ui::toQt(NewId));
        return std::nullopt;
    }
    if (FSchedule->CalendarDue == 0 || !plat::sameTextNoCase(FSchedule->ScheduleId, NewId))
        return std::nullopt;
    // Read before Withdraw, which frees the schedule.
    const plat::TDateTime due = FSchedule->CalendarDue;
    Withdraw();
    return due;
}

void TfrmOvedueSched::TheTimerTimer()
{
    const std::int64_t left = kPromptMs - (plat::clock().monotonicMs() - FShownMs);
    // Rounded up, so 99001 ms left shows 100 and 1 ms shows 1; 0 appears only when the time is up.
    Count = left <= 0 ? 0 : int((left + 999) / 1000);
    lblTimeLeft->setText(QString::number(Count));
    if (Count == 0) {
        TheTimer->stop();
        btnYesClick();
    }
}

void TfrmOvedueSched::btnYesClick()
{
    TheTimer->stop();
    if (FSchedule) {
        const plat::TDateTime now = plat::Now();
        const std::int64_t elapsedMs = plat::clock().monotonicMs() - FShownMs;
        const plat::TDateTime from = FSchedule->RunFrom != 0 ? FSchedule->RunFrom : FShown;
        // The wall clock's step since the offer: 0 unless it was stepped.
        const plat::TDateTime step = now - (from + double(elapsedMs) / plat::kMSecsPerDay);
        for (std::int32_t i = 1; i <= FSchedule->EventCount(); ++i) {
            tSchEvent &event = FSchedule->Event(i);
            // Offered at 10:00:00 and run 40 seconds later, an event for 10:00:20 lies 20000 ms
            // after the offer, less than 40000, and is set a second from now. One for 10:05 stays
            // at 10:05, or moves to 11:05 if the wall clock was put forward an hour meanwhile.
            // Rounding to whole milliseconds keeps fractions of a day from deciding the
            // comparison.
            const plat::TDateTime runs = CalendarRunTime(from, event.GetTimeOfDay());
            const bool came = std::llround((runs - from) * plat::kMSecsPerDay) < elapsedMs;
            event.SetTimeOfDay(came ? now + double(kRunNowMs) / plat::kMSecsPerDay : runs + step);
        }
        if (FSchedule->RunFrom != 0)
            FSchedule->RunFrom = now;
        // The move empties FSchedule, so the Close below records no decline.
        tSchedule::Run(std::move(FSchedule), true);
    }
    Close();
}

void TfrmOvedueSched::btnNoClick()
{
    // FSchedule is left in place on purpose: FormClose takes it as declined.
    TheTimer->stop();
    Close();
}

void TfrmOvedueSched::Withdraw()
{
    TheTimer->stop();
    // Freed before Close, so that FormClose finds nothing to decline.
    FSchedule.reset();
    Close();
}

void TfrmOvedueSched::FormClose(ui::CloseAction &Action)
{
    // The close box gets here without passing through a button, so the countdown has to be stopped
    // here too.
    TheTimer->stop();
    Action = ui::CloseAction::Free;
    // tillhost's close answers nothing: the next start offers the due time again.
    if (plat::Application::Terminated())
        return;
    // Closed unanswered by the user: declined.
    if (const std::unique_ptr<tSchedule> declined = std::move(FSchedule))
        RecordCalendarDecline(*declined);
}
