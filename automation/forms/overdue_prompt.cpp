#include "automation/forms/overdue_prompt.h"

#include <cmath>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "automation/schedules.h"
#include "foundation/obj_array.h"
#include "platform/core/waits.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace {

constexpr double kPromptSeconds = 100;
// A time of day a second ahead: the run counts a time already reached as
// tomorrow's.
constexpr double kRunNow = 1.0 / 86400;

double timeOf(plat::TDateTime Value)
{
    return Value - std::trunc(Value);
}

} // namespace

TfrmOvedueSched *TfrmOvedueSched::CreateForSchedule(QWidget *Owner, std::unique_ptr<tSchedule> Schedule)
{
    return new TfrmOvedueSched(Owner, std::move(Schedule));
}

TfrmOvedueSched::TfrmOvedueSched(QWidget *Owner, std::unique_ptr<tSchedule> Schedule)
    : ui::Form(Owner, "frmOvedueSched", "Schedule Overdue", 360, 200), FSchedule(std::move(Schedule))
{
    setCloseAction(ui::CloseAction::Free);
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

    FShown = plat::Now();
    FDeadline = FShown + kPromptSeconds / 86400.0;
    TheTimer = new plat::Timer(this);
    TheTimer->setObjectName("TheTimer");
    TheTimer->setIntervalMs(1000);
    connect(TheTimer, &QTimer::timeout, this, [this] { ui::guarded([this] { TheTimerTimer(); }); });
    TheTimer->start();
}

TfrmOvedueSched::~TfrmOvedueSched() = default;

void TfrmOvedueSched::TheTimerTimer()
{
    const double left = (FDeadline - plat::Now()) * 86400.0;
    Count = left <= 0 ? 0 : int(std::ceil(left - 1e-6));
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
        const double shown = timeOf(FShown);
        const double current = timeOf(now);
        for (std::int32_t i = 1; i <= FSchedule->EventCount(); ++i) {
            tSchEvent &event = FSchedule->Event(i);
            const double t = event.GetTimeOfDay();
            const bool passed = shown <= current ? (t >= shown && t < current) : (t >= shown || t < current);
            if (passed)
                event.SetTimeOfDay(now + kRunNow);
        }
        tSchedule::Run(std::move(FSchedule), true);
    }
    Close();
}

void TfrmOvedueSched::btnNoClick()
{
    TheTimer->stop();
    FSchedule.reset();
    Close();
}

void TfrmOvedueSched::FormClose(ui::CloseAction &Action)
{
    TheTimer->stop();
    FSchedule.reset();
    Action = ui::CloseAction::Free;
}
