#include "automation/forms/schedule_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "automation/calendar_record.h"
#include "automation/forms/listings.h"
#include "comms/history.h"
#include "platform/core/waits.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/text.h"

namespace {

// Paints a line as the list's owner drawing does: yellow behind the selected
// line, the window colour behind the others, and the text at the top left in
// the line's state colour on either.
class TScheduleLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        const bool selected = Option.state & QStyle::State_Selected;
        Painter->fillRect(Option.rect, selected ? QColor(255, 255, 0) : Option.palette.color(QPalette::Base));
        const QVariant colour = Index.data(Qt::ForegroundRole);
        Painter->setPen(colour.isValid() ? colour.value<QBrush>().color() : QColor(Qt::black));
        Painter->setFont(Option.font);
        Painter->drawText(Option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          Index.data(Qt::DisplayRole).toString());
    }
};

// What "Next Poll in:" says once the calendar run is dropped, in the log's
// word for it.
constexpr const char *kDroppedRun = "none, the run is dropped.";

} // namespace

TfmSchedule::TfmSchedule(std::unique_ptr<tSchedule> Schedule, const TScheduleRunOptions &Options)
    : ui::Form(nullptr, "fmSchedule", "Schedule", 520, 360)
{
    setCloseAction(ui::CloseAction::Free);
    ui::makeWayForOwnWork(*this);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(ui::newLabel(this, "Label1", "Next Poll in: "));
    lbNextPollTime = ui::newLabel(this, "lbNextPollTime", "");
    top->addWidget(lbNextPollTime, 1);
    layout->addLayout(top);
    lbSchedule = new QListWidget(this);
    lbSchedule->setObjectName("lbSchedule");
    lbSchedule->setItemDelegate(new TScheduleLineDelegate(lbSchedule));
    layout->addWidget(lbSchedule, 1);
    btnPrint = ui::newButton(this, "btnPrint", "&Print");
    btnCancel = ui::newButton(this, "btnCancel", "&Cancel");
    ui::addButtonRow(layout, {btnPrint, btnCancel});
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    layout->addWidget(StatusBar1);
    PollTimer = new plat::Timer(this);
    PollTimer->setObjectName("PollTimer");
    PollTimer->setSingleShot(true);
    connect(PollTimer, &QTimer::timeout, this, [this] { ui::guarded([this] { PollTimerTimer(); }); });
    ui::onClick(btnPrint, [this] { btnPrintClick(); });
    ui::onClick(btnCancel, [this] { btnCancelClick(); });

    // Unattended: what a run cannot ask about goes to the status bar and the log.
    FRun = std::make_unique<TScheduleRun>(std::move(Schedule), Options, [this](const std::string &Text) {
        StatusBar1->showMessage(ui::toQt(Text));
        SayQueueProblem(Text, TSayTo::Log);
    });
    FRun->OnChanged = [this] { SchEventCallBack(); };
    for (int i = 0; i < FRun->LineCount(); ++i)
        lbSchedule->addItem(QString());
    paint();
    if (lbSchedule->count() > 0)
        lbSchedule->setCurrentRow(0);
    PollTimer->setIntervalMs(100);
    PollTimer->start();
}

TfmSchedule::~TfmSchedule() = default;

void TfmSchedule::paint()
{
    for (int i = 0; i < FRun->LineCount(); ++i) {
        const TScheduleRun::TLine line = FRun->DrawLine(i);
        QListWidgetItem *item = lbSchedule->item(i);
        item->setText(ui::toQt(line.Text));
        item->setForeground(QColor(int(line.Colour & 0xFF), int(line.Colour >> 8 & 0xFF), int(line.Colour >> 16 & 0xFF)));
    }
    // A dropped run counts down to nothing: its tick answers no count-down.
    if (FRun->Dropped())
        lbNextPollTime->setText(kDroppedRun);
}

void TfmSchedule::PollTimerTimer()
{
    PollTimer->stop();
    const TScheduleRun::TTick tick = FRun->Tick();
    paint();
    if (!tick.CountDown.empty())
        lbNextPollTime->setText(ui::toQt(tick.CountDown));
    if (tick.SelectedLine >= 0)
        lbSchedule->setCurrentRow(tick.SelectedLine);
    if (tick.Enabled) {
        PollTimer->setIntervalMs(tick.IntervalMs);
        PollTimer->start();
    }
}

void TfmSchedule::SchEventCallBack()
{
    paint();
    lbSchedule->setFocus();
}

void TfmSchedule::btnPrintClick()
{
    PrintScheduleLines(FRun->LineTexts());
}

void TfmSchedule::btnCancelClick()
{
    Close();
}

void TfmSchedule::FormClose(ui::CloseAction &Action)
{
    PollTimer->stop();
    Action = ui::CloseAction::Free;
    // tillhost's close declines nothing: the next start offers the events not started.
    if (plat::Application::Terminated())
        return;
    // Closed by the user: the events not started stay unstarted after a restart too.
    if (const tSchedule *schedule = FRun->Schedule(); schedule && FRun->NextIndex() < FRun->LineCount())
        RecordCalendarDecline(*schedule);
}
