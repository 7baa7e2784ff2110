/*
 * Shows history events in a grid and lets the user retry, delete, cancel or view them. One form
 * serves two uses, told apart by isHistory(): the stored history, or the pending events of one
 * port. Rows go from HistoryManager() through a THistoryRowList into FRows, which the grid
 * displays; handlers turn grid rows back into ids and load the events afresh by id. Long work
 * processes messages, so the handlers that change events open a ui::FormWork, collect their ids
 * first and ask Ended() between steps. Closing reports back to the history manager.
 */
#include "comms/forms/history_maint.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <vector>

#include "comms/forms/history_event_maint.h"
#include "comms/forms/history_rows.h"
#include "comms/history_files.h"
#include "comms/history_row.h"
#include "framework/windows.h"
#include "platform/core/dialogs.h"
#include "platform/core/waits.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/row_grid.h"

namespace {

constexpr int kColorColumn = THistoryRows::kColorColumn;

// The colour as the system stores it (0x00BBGGRR) as a Qt colour.
QColor qtColor(int Number)
{
    // 0x00FF8000 gives red 0, green 80h and blue FFh.
    return QColor(Number & 0xFF, (Number >> 8) & 0xFF, (Number >> 16) & 0xFF);
}

// A colour sample with its caption. The edit is disabled so that it takes no input, which is why
// the colour goes into the Disabled group of the palette. Four pairs fill a row: index 5 lands in
// row 1, columns 2 and 3.
QLineEdit *legend(QWidget *Parent, QGridLayout *Layout, int Index, const char *Name, const char *Caption, int Color)
{
    QLineEdit *edit = ui::newEdit(Parent, Name);
    edit->setEnabled(false);
    edit->setFixedWidth(20);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Disabled, QPalette::Base, qtColor(Color));
    edit->setPalette(palette);
    edit->setAutoFillBackground(true);
    Layout->addWidget(edit, Index / 4, (Index % 4) * 2);
    Layout->addWidget(ui::newLabel(Parent, "", Caption), Index / 4, (Index % 4) * 2 + 1);
    return edit;
}

} // namespace

TfmHistoryMaint::TfmHistoryMaint(QWidget *Owner, const std::string &PortName)
    : ui::Form(Owner, "fmHistoryMaint", PortName, 793, 300), FPortName(PortName), FRows(new THistoryRows(this))
{
    setCloseAction(ui::CloseAction::Free);
    auto *layout = new QVBoxLayout(this);
    grdHistory = new ui::RowGrid(this, "grdHistory", FRows);
    const int widths[] = {10, 41, 79, 88, 115, 65, 63, 65};
    for (int col = 0; col < 8; ++col)
        grdHistory->setColumnWidth(col, widths[col]);
    grdHistory->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One unbroken block of rows: btnDeleteClick relies on it, taking all rows between the first
    // and the last selected.
    grdHistory->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grdHistory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Paints the first column of the event rows as a plain marker, black when selected. For other
    // cells, the titles included, it draws nothing and answers false.
    grdHistory->OnDrawCell = [this](QPainter &Painter, const QRect &Rect, int Col, int Row, bool Selected) {
        if (Col != 0 || Row < grdHistory->FixedRows())
            return false;
        Painter.fillRect(Rect, Selected ? QColor(Qt::black) : palette().color(QPalette::Button));
        return true;
    };
    layout->addWidget(grdHistory, 1);

    auto *legends = new QGridLayout;
    layout->addLayout(legends);
    edtActive = legend(this, legends, 0, "edtActive", "Active", HistoryStatusColor(HesActive));
    edtPending = legend(this, legends, 1, "edtPending", "Pending", HistoryStatusColor(HesPending));
    edtRetry = legend(this, legends, 2, "edtRetry", "To Be Retried", HistoryStatusColor(HesRetry));
    edtCancel = legend(this, legends, 3, "edtCancel", "User Cancelled", HistoryStatusColor(HesUserCancel));
    edtFail = legend(this, legends, 4, "edtFail", "Failed", HistoryStatusColor(HesFailed));
    edtSuccess = legend(this, legends, 5, "edtSuccess", "Successful", HistoryStatusColor(HesSuccessful));
    edtRetrySuccess = legend(this, legends, 6, "edtRetrySuccess", "Retry Success", HistoryStatusColor(HesSuccessWithRetry));

    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    // A row of buttons, each made from its (field, name, caption), in Parent.
    struct TButtonDef {
        // A reference to the form's own pointer, so that addButtons can set btnFirst and the
        // others.
        QPushButton *&Button;
        const char *Name;
        const char *Caption;
    };
    auto addButtons = [&](QWidget *Parent, std::initializer_list<TButtonDef> Defs) {
        // The form's own buttons go straight into the shared row; a panel gets a layout of its own
        // and joins the row as one piece, so hiding the panel hides its buttons together.
        QBoxLayout *row = Parent == this ? buttons : new QHBoxLayout(Parent);
        for (const TButtonDef &def : Defs) {
            def.Button = ui::newButton(Parent, def.Name, def.Caption);
            row->addWidget(def.Button);
        }
        if (Parent != this)
            buttons->addWidget(Parent);
    };
    addButtons(this, {{btnFirst, "btnFirst", "|<"}, {btnPrev, "btnPrev", "<"}, {btnNext, "btnNext", ">"},
                      {btnLast, "btnLast", ">|"}});
    buttons->addStretch(1);
    pnlHistory = new QWidget(this);
    pnlHistory->setObjectName("pnlHistory");
    addButtons(pnlHistory, {{btnHistoryRetry, "btnHistoryRetry", "Retry"},
                            {btnHistoryDelete, "btnHistoryDelete", "Delete"},
                            {bntHistoryView, "bntHistoryView", "Properties"},
                            {btnHistoryClose, "btnHistoryClose", "Close"}});
    pnlComPort = new QWidget(this);
    pnlComPort->setObjectName("pnlComPort");
    addButtons(pnlComPort, {{btnCancelEvent, "btnCancelEvent", "Cancel Event"},
                            {btnCancelAll, "btnCancelAll", "Cancel All"},
                            {btnComPortRetry, "btnComPortRetry", "Retry"},
                            {btnComPortDelete, "btnComPortDelete", "Delete"},
                            {btnComPortView, "btnComPortView", "Properties"},
                            {btnComPortClose, "btnComPortClose", "Close"}});

    ui::onClick(btnHistoryRetry, [this] { btnRetryClick(); });
    ui::onClick(btnComPortRetry, [this] { btnRetryClick(); });
    ui::onClick(btnHistoryDelete, [this] { btnDeleteClick(); });
    ui::onClick(btnComPortDelete, [this] { btnDeleteClick(); });
    ui::onClick(bntHistoryView, [this] { btnViewClick(); });
    ui::onClick(btnComPortView, [this] { btnViewClick(); });
    ui::onClick(btnHistoryClose, [this] { Close(); });
    ui::onClick(btnComPortClose, [this] { Close(); });
    ui::onClick(btnCancelEvent, [this] { btnCancelEventClick(); });
    ui::onClick(btnCancelAll, [this] { btnCancelAllClick(); });
    ui::onClick(btnFirst, [this] { btnFirstClick(); });
    ui::onClick(btnPrev, [this] { btnPrevClick(); });
    ui::onClick(btnNext, [this] { btnNextClick(); });
    ui::onClick(btnLast, [this] { btnLastClick(); });
    connect(grdHistory, &QTableView::doubleClicked, this, [this] { ui::guarded([this] { btnViewClick(); }); });

    addColorColumn();
    // Opened before the fill, since reading the history processes messages and the window can be
    // closed before this constructor returns.
    const ui::FormWork work(*this);
    if (isHistory()) {
        // A failed read does not keep the window from opening: rows read before the failure are
        // already listed, and the panel is shown below. The call of place() is skipped then.
        try {
            fillHistory(work);
            place();
        } catch (const std::exception &) {
        }
        pnlHistory->setEnabled(true);
        pnlHistory->show();
        pnlComPort->setEnabled(false);
        pnlComPort->hide();
    } else {
        fillPort();
        place();
        pnlComPort->setEnabled(true);
        pnlComPort->show();
        pnlHistory->setEnabled(false);
        pnlHistory->hide();
    }
}

TfmHistoryMaint::~TfmHistoryMaint() = default;

void TfmHistoryMaint::addColorColumn()
{
    grdHistory->setColumnWidth(kColorColumn, 0);
    grdHistory->setColumnWidth(7, 65);
    grdHistory->setColorColumn(kColorColumn);
}

// Rows gather in a local list and reach the grid in one go. An empty file skips the progress
// window and the read, but still sets the empty list.
void TfmHistoryMaint::fillHistory(const ui::FormWork &Work)
{
    THistoryRowList rows;
    tHistoryFile &file = OpenHistoryFile();
    if (!file.IsEmpty()) {
        rows.Reserve(std::size_t(file.ObjectCount()));
        std::unique_ptr<TProgressWindow> progress = ShowSaveProgress("Getting History List");
        // Messages are processed as the percent done moves on, not after
        // every event: a hundred times at most however long the history. A
        // closing program reads no further.
        try {
            HistoryManager().ListHistoryEvents([&](const tHistoryRow &Row) { rows.Add(Row); },
                                               [&](int Percent) {
                                                   if (progress)
                                                       progress->SetPercent(Percent);
                                                   plat::Application::ProcessMessages();
                                                   return !Work.Ended();
                                               });
        } catch (...) {
            // The events read before the one that failed stay listed.
            FRows->SetRows(std::move(rows));
            throw;
        }
    }
    FRows->SetRows(std::move(rows));
    // Over an empty list the titles show whole too.
    grdHistory->FitColumnsToTexts();
}

// Reads the port's events anew and replaces all rows, so cancelEvents also uses it to refresh the
// grid.
void TfmHistoryMaint::fillPort()
{
    THistoryRowList rows;
    // The listing may wait for the Pending file, processing messages: the
    // window may be closed meanwhile, and is freed once the work returns.
    HistoryManager().ListPortEvents(FPortName, [&](const tHistoryRow &Row) { rows.Add(Row); });
    FRows->SetRows(std::move(rows));
    grdHistory->FitColumnsToTexts();
}

// On a 1920 x 1080 screen left is 563 and top 240. The history goes to 563, 532; a port with index
// 4 has step 1 and goes to 538, 556, so the windows of neighbouring ports do not cover each other
// fully.
void TfmHistoryMaint::place()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int left = (screen.width() - 793) / 2;
    const int top = (screen.height() - 600) / 2;
    if (isHistory()) {
        move(left, top + 292);
        return;
    }
    const int index = HistoryManager().PortIndex(FPortName);
    // The second modulo keeps the step in 0 to 2 for a negative index as well: -1 gives 2.
    const int step = ((index % 3) + 3) % 3;
    move(left - 25 * step, top + 341 - 25 * step);
}

// Grid row 0 holds the titles, so row 1 is entry 0 of the list. With three entries, rows 1 to 3
// give an id and other rows an empty string.
std::string TfmHistoryMaint::rowId(int Row) const
{
    return Row >= 1 && std::size_t(Row) <= FRows->Rows().Count() ? FRows->Rows().Id(std::size_t(Row - 1))
                                                                   : std::string();
}

void TfmHistoryMaint::btnRetryClick()
{
    const ui::FormWork work(*this);
    if (!work.Started())
        return;
    const bool history = isHistory();
    // Ids are taken before any work: messages processed later may change the selection or the
    // rows.
    std::vector<std::string> ids;
    for (int row : grdHistory->SelectedRows())
        if (std::string id = rowId(row); !id.empty())
            ids.push_back(std::move(id));
    // Each event is queued in a transaction of its own, waiting for the
    // Pending file and telling the user of a running one: a close meanwhile
    // queues no further event.
    tHistory &queue = HistoryManager();
    std::vector<std::string> ports;
    for (const std::string &id : ids) {
        if (work.Ended())
            break;
        // A port window's ids are pending ids: those events run or wait already.
        std::unique_ptr<tHistoryEvent> event = history ? queue.LoadHistoryEvent(id) : queue.LoadPendingEvent(id);
        if (!event)
            continue;
        // An event still queued or running is refused, and the loop goes on with the next id.
        if (event->Status == HesActive || event->Status == HesPending || event->Status == HesRetry) {
            plat::dialogs().ShowMessage("Event " + id + " must be canceled first");
            continue;
        }
        // Both counts go back to -1, which the event view, adding one, shows as 0.
        event->InitRetryCount = -1;
        event->DefRetryCount = -1;
        event->LastTry = 0;
        event->Status = HesPending;
        event->State = HesPending;
        event->EventTime = plat::Now();
        event->Mode = event->ComPort;
        event->StartedByCalendar = false;
        event->ScriptId = "User Retry";
        event->ScheduleId = "User";
        event->Callback = &tHistory::NoCallback;
        queue.RequeueEvent(*event, id);
        // Each port is noted once: three events on one port and one on another give two
        // StartNextEvent calls, made after the queueing is over.
        if (std::find(ports.begin(), ports.end(), event->ComPort) == ports.end())
            ports.push_back(event->ComPort);
    }
    // A closing program starts no session; what was queued fails at the next start.
    for (const std::string &port : ports)
        if (!plat::Application::Terminated())
            queue.StartNextEvent(port, TSayTo::User);
    // The history window closes after a retry; a port window stays open.
    if (history && !work.Ended())
        Close();
}

// Works in three steps: ids from the bottom row up, deletion with a running count, then removal of
// as many rows from the bottom as were deleted.
void TfmHistoryMaint::btnDeleteClick()
{
    const ui::FormWork work(*this);
    if (!work.Started() || FRows->Rows().Count() == 0)
        return;
    const std::vector<int> rows = grdHistory->SelectedRows();
    if (rows.empty())
        return;
    std::unique_ptr<TProgressWindow> progress = ShowSaveProgress("Deleting Entries");
    const int top = rows.front(), bottom = rows.back();
    // A port window's ids are pending ids, never those of History records:
    // its rows leave the grid alone.
    if (!isHistory()) {
        FRows->RemoveRows(top, bottom);
        return;
    }
    std::vector<std::string> ids;
    // Bottom up, so that a count of deleted ids stands for the lowest rows of the block.
    for (int row = bottom; row >= top; --row)
        ids.push_back(rowId(row));
    // The rows of the transactions committed leave the grid together, the
    // bottom ones first deleted; a failed transaction's rows stay, and so do
    // those a close in a pause left undeleted.
    std::size_t deleted = 0;
    // With rows 3 to 7 selected and 2 deleted, rows 6 to 7 go. With none deleted the range is 8 to
    // 7, which is empty.
    const auto removeDeleted = [&] {
        FRows->RemoveRows(bottom - int(deleted) + 1, bottom);
    };
    try {
        HistoryManager().DeleteHistoryEvents(ids, [&](std::size_t Done) {
            deleted = Done;
            if (progress && bottom > top) {
                // 2 of 5 gives 40. The block has at least two rows here, so ids is not empty and
                // the division has no zero divisor.
                progress->SetPercent(int(Done * 100 / ids.size()));
                plat::Application::ProcessMessages();
            }
            // This window's close, the main window's or a signal ends the delete here.
            return !work.Ended();
        });
    } catch (...) {
        removeDeleted();
        throw;
    }
    removeDeleted();
}

// What happens depends on the status: a waiting event is marked cancelled in the queue, a running
// one is stopped through its session, and others are left alone.
void TfmHistoryMaint::cancelEvent(const std::string &Id)
{
    tHistory &history = HistoryManager();
    std::unique_ptr<tHistoryEvent> event = history.LoadPendingEvent(Id);
    if (!event)
        return;
    if (event->Status == HesPending || event->Status == HesRetry) {
        event->Status = HesUserCancel;
        event->Mode = "History";
        // The callback hears of the failure only after UpdateEvent has answered true, and only
        // when one is set.
        if (history.UpdateEvent(*event) && event->Callback)
            event->Callback(kEventFailed);
    } else if (event->Status == HesActive) {
        // The running session is addressed by machine id; the message appears when the cancel
        // answers false.
        if (!CancelRunningSession(event->MachineId))
            plat::dialogs().ShowMessage("Event " + Id + " is active");
    }
}

void TfmHistoryMaint::btnCancelEventClick()
{
    const ui::FormWork work(*this);
    if (!work.Started())
        return;
    std::vector<std::string> ids;
    for (int row : grdHistory->SelectedRows())
        if (const std::string id = rowId(row); !id.empty())
            ids.push_back(id);
    cancelEvents(work, ids);
}

void TfmHistoryMaint::btnCancelAllClick()
{
    const ui::FormWork work(*this);
    if (!work.Started())
        return;
    std::vector<std::string> ids;
    for (std::size_t row = 0; row < FRows->Rows().Count(); ++row)
        ids.push_back(FRows->Rows().Id(row));
    cancelEvents(work, ids);
}

void TfmHistoryMaint::cancelEvents(const ui::FormWork &Work, const std::vector<std::string> &Ids)
{
    // Each cancel may wait for the Pending file or for a running session,
    // processing messages: a close meanwhile cancels no further event.
    for (const std::string &id : Ids) {
        if (Work.Ended())
            return;
        cancelEvent(id);
    }
    // Cancelled events change the port's list, so it is read again; a closing window skips this.
    if (!Work.Ended())
        fillPort();
}

void TfmHistoryMaint::btnViewClick()
{
    const std::vector<int> rows = grdHistory->SelectedRows();
    if (rows.empty())
        return;
    const std::string id = rowId(rows.front());
    if (id.empty())
        return;
    tHistory &history = HistoryManager();
    // The two uses have ids of different kinds, so each has its own loader. The event stays owned
    // here until the modal view returns.
    std::unique_ptr<tHistoryEvent> event = isHistory() ? history.LoadHistoryEvent(id) : history.LoadPendingEvent(id);
    if (!event)
        return;
    TfmHistoryEventMaint view(this, *event);
    view.ShowModal();
}

void TfmHistoryMaint::btnFirstClick()
{
    grdHistory->setRow(1);
}

void TfmHistoryMaint::btnPrevClick()
{
    if (grdHistory->Row() > 1)
        grdHistory->setRow(grdHistory->Row() - 1);
}

void TfmHistoryMaint::btnNextClick()
{
    // RowCount() includes the title row: with five events it is 6 and the last row is 5, where
    // this stops.
    if (grdHistory->Row() < grdHistory->RowCount() - 1)
        grdHistory->setRow(grdHistory->Row() + 1);
}

void TfmHistoryMaint::btnLastClick()
{
    grdHistory->setRow(grdHistory->RowCount() - 1);
}

void TfmHistoryMaint::BringToFront()
{
    BringForward(true);
}

void TfmHistoryMaint::FormClose(ui::CloseAction &Action)
{
    (void)Action;
    // Tells the manager only if there is one, so that a close at the program's end does not create
    // it. Action keeps the value it came with.
    if (tHistory *history = HistoryManagerIfCreated())
        history->HistoryMaintClosed(FPortName);
}
