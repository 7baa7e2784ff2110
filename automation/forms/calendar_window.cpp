/*
 * Shows the schedule calendar as a grid of days and lets the user fill it by dragging, through
 * clipboard menus and through automatic sets, with a side panel for the color sets. The data live
 * in FModel: a handler changes the model, then calls draw when the layout or the automatic sets
 * may have changed, or paint when the cells only need new colours. A day is a number counted from
 * FModel.FirstDay, and kCalendarWindowDays or more means that a cell has no day. FSelectedDay and
 * lstSchedulesOnDay belong together: ClickDay sets both, and the Day methods act on them.
 */
#include "automation/forms/calendar_window.h"

#include <QColorDialog>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "automation/calendar_command.h"
#include "automation/calendar_record.h"
#include "automation/forms/auto_set_forms.h"
#include "foundation/forms/bar_list_box.h"
#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "platform/core/cp1252.h"
#include "platform/core/dialogs.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/help.h"
#include "platform/ui/keyboard_back.h"
#include "platform/ui/string_grid.h"
#include "platform/ui/text.h"

namespace {

// The lowest byte is red, then green, then blue, so 0x0000FF gives pure red and 0xFF0000 pure
// blue.
QColor qColour(std::uint32_t Ref)
{
    return QColor(int(Ref & 0xFF), int(Ref >> 8 & 0xFF), int(Ref >> 16 & 0xFF));
}

// The inverse of qColour: red 255, green 255, blue 0 gives 255 + 255 * 256 = 65535. Alpha is
// dropped.
std::uint32_t colourRef(const QColor &Colour)
{
    return std::uint32_t(Colour.red()) | std::uint32_t(Colour.green()) << 8 | std::uint32_t(Colour.blue()) << 16;
}

} // namespace

// The form works on copies, so the caller's vectors keep their old contents while it is open.
// Names goes in but is not written back.
void TfrmCalendar::Execute(std::vector<std::string> &Calendar, std::vector<std::string> &Names,
                           std::vector<std::string> &ColorSets, std::vector<std::string> &AutoSets)
{
    TfrmCalendar form(Calendar, Names, ColorSets, AutoSets);
    form.ShowModal();
    TCalendarModel &m = form.Model();
    // Finish has to run before the three lists are read back from the model. The form is still
    // alive here, so the reference to its model is valid after the modal loop has ended.
    m.Finish();
    Calendar = m.CalendarLines;
    ColorSets = m.ColorSets;
    AutoSets = m.AutoSets;
}

TfrmCalendar::TfrmCalendar(std::vector<std::string> Calendar, std::vector<std::string> Names,
                           std::vector<std::string> ColorSets, std::vector<std::string> AutoSets)
    : ui::Form(nullptr, "frmCalendar", "Schedule Calendar", 640, 520),
      FModel(std::move(Names), std::move(Calendar), std::move(ColorSets), std::move(AutoSets), plat::Date(),
             OpenCalendarDueTimes())
{
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    // Seven weekday columns and 18 rows, the first of them fixed for the titles. DayAt, draw,
    // paint and refillDay repeat these sizes as literals, so they must change together.
    grdCalendarDays = new ui::StringGrid(this, "grdCalendarDays", 7, 18, 1);
    grdCalendarDays->verticalHeader()->hide();
    grdCalendarDays->verticalHeader()->setMinimumSectionSize(kRowHeight);
    grdCalendarDays->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grdCalendarDays->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdCalendarDays->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdCalendarDays->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < 7; ++c)
        grdCalendarDays->setColumnWidth(c, 30);
    for (int r = 0; r < 18; ++r)
        grdCalendarDays->setRowHeight(r, kRowHeight);
    left->addWidget(grdCalendarDays, 1);
    for (int i = 1; i <= 4; ++i) {
        // On the grid's viewport, so that a banner moves with its row.
        auto *banner = ui::newLabel(grdCalendarDays->viewport(), ("pnlMonthName" + std::to_string(i)).c_str(), "");
        banner->setStyleSheet("background: yellow;");
        banner->setAlignment(Qt::AlignCenter);
        pnlMonthName.push_back(banner);
    }
    auto *nav = new QHBoxLayout;
    btnPrev = ui::newButton(this, "btnPrev", "<< Prev");
    btnNext = ui::newButton(this, "btnNext", "Next >>");
    nav->addWidget(btnPrev);
    nav->addWidget(btnNext);
    left->addLayout(nav);
    edtLoadTime = new QTimeEdit(this);
    edtLoadTime->setObjectName("edtLoadTime");
    left->addWidget(ui::newLabel(this, "Label1", "Time For Calendar To Load Schedules:", edtLoadTime));
    left->addWidget(edtLoadTime);
    layout->addLayout(left, 1);
    auto *middle = new QVBoxLayout;
    lstSchedules = new TBarListBox(this, "lstSchedules");
    middle->addWidget(ui::newLabel(this, "Label2", "Schedule List", lstSchedules));
    middle->addWidget(lstSchedules, 1);
    lstSchedulesOnDay = new TBarListBox(this, "lstSchedulesOnDay");
    // This list is in no layout: ClickDay places it by hand beside the clicked day and shows it.
    lstSchedulesOnDay->hide();
    btnShowColorBrowser = ui::newButton(this, "btnShowColorBrowser", "Show browser");
    btnAutoScheduleSets = ui::newButton(this, "btnAutoScheduleSets", "Auto scheduled sets");
    btnClear = ui::newButton(this, "btnClear", "Clear");
    btnExit = ui::newButton(this, "btnExit", "Exit");
    btnHelp = ui::newButton(this, "btnHelp", "Help");
    for (QPushButton *b : {btnShowColorBrowser, btnAutoScheduleSets, btnClear, btnExit, btnHelp})
        middle->addWidget(b);
    layout->addLayout(middle);
    pnlBrowser = new QFrame(this);
    pnlBrowser->setObjectName("pnlBrowser");
    auto *browser = new QVBoxLayout(pnlBrowser);
    browser->addWidget(ui::newLabel(pnlBrowser, "Label3", "Color scheme browser"));
    pnlColorScheme = ui::newLabel(pnlBrowser, "pnlColorScheme", "");
    lstColorsSchedules = new TBarListBox(pnlBrowser, "lstColorsSchedules");
    shpColor = ui::newLabel(pnlBrowser, "shpColor", "");
    shpColor->setMinimumHeight(20);
    shpColor->setAutoFillBackground(true);
    btnPrevSet = ui::newButton(pnlBrowser, "btnPrevSet", "Previous set");
    btnDeleteSet = ui::newButton(pnlBrowser, "btnDeleteSet", "Delete set");
    btnChangeColor = ui::newButton(pnlBrowser, "btnChangeColor", "Change color");
    btnNextSet = ui::newButton(pnlBrowser, "btnNextSet", "Next set");
    for (QWidget *w : std::initializer_list<QWidget *>{pnlColorScheme, lstColorsSchedules, shpColor, btnPrevSet,
                                                        btnDeleteSet, btnChangeColor, btnNextSet})
        browser->addWidget(w);
    pnlBrowser->hide();
    layout->addWidget(pnlBrowser);

    ui::onClick(btnPrev, [this] { btnPrevClick(); });
    ui::onClick(btnNext, [this] { btnNextClick(); });
    ui::onClick(btnClear, [this] { btnClearClick(); });
    ui::onClick(btnAutoScheduleSets, [this] { btnAutoScheduleSetsClick(); });
    ui::onClick(btnShowColorBrowser, [this] { btnShowColorBrowserClick(); });
    ui::onClick(btnExit, [this] { Close(); });
    ui::onClick(btnHelp, [] { ui::showHelp("setup__calendar_index"); });
    ui::onClick(btnPrevSet, [this] { MoveBrowser(-1); });
    ui::onClick(btnNextSet, [this] { MoveBrowser(1); });
    ui::onClick(btnDeleteSet, [this] { btnDeleteSetClick(); });
    ui::onClick(btnChangeColor, [this] {
        if (!ui::waitForTheClerk())
            return;
        const QColor chosen = QColorDialog::getColor(Qt::white, this);
        if (chosen.isValid())
            ChangeColor(colourRef(chosen));
    });
    // Qt reports the row first, while ClickDay and the other cell methods here take the column
    // first.
    connect(grdCalendarDays, &QTableWidget::cellClicked, this,
            [this](int row, int col) { ui::guarded([&] { ClickDay(col, row); }); });
    lstSchedules->setDragEnabled(true);
    lstSchedulesOnDay->setDragEnabled(true);
    grdCalendarDays->setAcceptDrops(true);
    grdCalendarDays->viewport()->setAcceptDrops(true);
    // A scroll area's drag events arrive at its viewport, so the filter sits there and not on the
    // grid itself.
    grdCalendarDays->viewport()->installEventFilter(this);

    grdCalendarDays->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdCalendarDays, &QWidget::customContextMenuRequested, this, [this](const QPoint &At) {
        const QModelIndex cell = grdCalendarDays->indexAt(At);
        lstSchedulesOnDay->hide();
        const int col = cell.column(), row = cell.row();
        // An invalid index has row and column -1, for which DayAt answers kCalendarWindowDays. The
        // test below must come before CombinedDays is indexed with the day.
        const int day = DayAt(col, row);
        if (!cell.isValid() || row == 0 || day >= kCalendarWindowDays)
            return;
        const bool filled = !FModel.CombinedDays[std::size_t(day)].empty();
        QMenu menu(this);
        menu.setObjectName("mnuGridPopup");
        // The actions capture col, row and day by value, so they act on the cell the menu was
        // opened for.
        menu.addAction("Cut", [=, this] { ui::guarded([&] { GridCut(col, row); }); })->setEnabled(filled);
        menu.addAction("Copy", [=, this] { ui::guarded([&] { GridCopy(col, row); }); })->setEnabled(filled);
        menu.addAction("Paste", [=, this] { ui::guarded([&] { GridPaste(col, row); }); });
        menu.addAction("Set color scheme", [=, this] {
                if (!ui::waitForTheClerk())
                    return;
                const QColor chosen = QColorDialog::getColor(Qt::white, this, QString(), QColorDialog::DontUseNativeDialog);
                if (!chosen.isValid())
                    return;
                // SetColour answers a message when it refuses and an empty string when it accepts.
                // The colour goes to the day's whole combination of schedules, not to the day
                // alone.
                const std::string refusal = FModel.SetColour(FModel.CombinedDays[std::size_t(day)], colourRef(chosen));
                if (!refusal.empty())
                    plat::dialogs().MessageDlg(refusal, plat::MsgDlgType::Error, plat::mbOK);
                paint();
            })->setEnabled(filled);
        menu.exec(grdCalendarDays->viewport()->mapToGlobal(At));
    });
    lstSchedulesOnDay->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstSchedulesOnDay, &QWidget::customContextMenuRequested, this, [this](const QPoint &At) {
        const bool items = lstSchedulesOnDay->count() > 0;
        QMenu menu(this);
        menu.setObjectName("mnuDaySchedPopup");
        menu.addAction("Cut", [this] { ui::guarded([this] { DayCut(); }); })->setEnabled(items);
        menu.addAction("Copy", [this] { ui::guarded([this] { DayCopy(); }); })->setEnabled(items);
        menu.addAction("Paste", [this] { ui::guarded([this] { DayPaste(); }); });
        menu.addAction("Delete", [this] { ui::guarded([this] { DayDelete(); }); })->setEnabled(items);
        menu.addAction("Auto schedule this set", [this] { ui::guarded([this] { AutoScheduleDay(); }); })
            ->setEnabled(items);
        menu.exec(lstSchedulesOnDay->mapToGlobal(At));
    });

    // The rows are added in the order of FModel.Names, because DropSchedule passes the row of this
    // list to the model as a schedule position.
    for (const std::string &name : FModel.Names)
        lstSchedules->addItem(ui::toQt(name));
    const plat::TDateTime start =
        OpenSettings(SettingKeys::CalendarStartTime.Section)->Read(SettingKeys::CalendarStartTime);
    // Only the fraction of the stored value is the time of day: 45000.25 leaves 0.25, which is
    // 06:00.
    const plat::TimeParts t = plat::DecodeTime(start - std::trunc(start));
    edtLoadTime->setTime(QTime(t.hour, t.minute, t.second));
    // Has to come last, since draw reaches the grid, the banners, the day list and, through paint
    // and refreshBrowser, the widgets of the browser panel.
    draw();
}

TfrmCalendar::~TfrmCalendar() = default;

// Stores the load time in the setting that the constructor reads. The seconds are kept and the
// milliseconds are written as 0.
void TfrmCalendar::FormClose(ui::CloseAction &)
{
    const QTime t = edtLoadTime->time();
    OpenSettings(SettingKeys::CalendarStartTime.Section)
        ->Write(SettingKeys::CalendarStartTime, plat::EncodeTime(t.hour(), t.minute(), t.second(), 0));
}

// Decides whether a drag over the grid is accepted and carries out the drop. Handled drag events
// return true, so the grid does not process them itself; other events go on to the base class.
bool TfrmCalendar::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == grdCalendarDays->viewport() &&
        (Event->type() == QEvent::DragEnter || Event->type() == QEvent::DragMove || Event->type() == QEvent::Drop)) {
        // The cast holds for all three event types, because Qt derives the enter and move events
        // from QDropEvent.
        auto *drop = static_cast<QDropEvent *>(Event);
        const QModelIndex cell = grdCalendarDays->indexAt(drop->position().toPoint());
        const bool fromList = drop->source() == lstSchedules || drop->source() == lstSchedulesOnDay;
        // Only drags from the form's own two lists are taken, and only over a cell that has a day.
        if (!fromList || !cell.isValid() || DayAt(cell.column(), cell.row()) >= kCalendarWindowDays) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (Event->type() == QEvent::Drop)
            ui::guarded([&] {
                // The source list sets the meaning: from the schedule list a drop adds to the day,
                // from the day list it moves the schedule away from the selected day.
                if (drop->source() == lstSchedules)
                    DropSchedule(cell.column(), cell.row());
                else
                    MoveSchedule(cell.column(), cell.row());
            });
        return true;
    }
    return ui::Form::eventFilter(Watched, Event);
}

// Translates a cell to its day through the layout that draw stored last. Cells outside the grid
// get kCalendarWindowDays, so callers need just one test, day >= kCalendarWindowDays, before they
// index the model.
int TfrmCalendar::DayAt(int Col, int Row) const
{
    if (Col < 0 || Col > 6 || Row < 0 || Row > 17)
        return kCalendarWindowDays;
    return FGrid.DayMap[std::size_t(Row)][std::size_t(Col)];
}

// Spans the seven columns in viewport coordinates, which suits the banners, as they are children
// of the viewport. ClickDay must map the result before it can place a child of the form.
QRect TfrmCalendar::RowRect(int Row) const
{
    const int width = grdCalendarDays->columnViewportPosition(6) + grdCalendarDays->columnWidth(6);
    return QRect(0, grdCalendarDays->rowViewportPosition(Row), width, grdCalendarDays->rowHeight(Row));
}

// Rebuilds the grid from a new layout: titles, banners, day numbers and visible rows. It closes
// the day list and drops the selection, then leaves the colours to paint.
void TfrmCalendar::draw()
{
    // Must come first, since DayAt reads FGrid in the loops below.
    FGrid = FModel.Layout();
    const char *weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int c = 0; c < 7; ++c)
        grdCalendarDays->setCells(c, 0, weekdays[c]);
    for (QLabel *banner : pnlMonthName)
        banner->hide();
    // Bounded by both sizes: labels without a banner stay hidden, and banners beyond the four
    // labels are not shown.
    for (std::size_t i = 0; i < FGrid.Banners.size() && i < pnlMonthName.size(); ++i) {
        pnlMonthName[i]->setText(ui::toQt(FGrid.Banners[i].Text));
        pnlMonthName[i]->setGeometry(RowRect(FGrid.Banners[i].Row));
        pnlMonthName[i]->show();
    }
    for (int r = 1; r < 18; ++r)
        for (int c = 0; c < 7; ++c) {
            const int day = DayAt(c, r);
            grdCalendarDays->setCells(
                c, r, day < kCalendarWindowDays ? std::to_string(plat::DecodeDate(FModel.FirstDay + day).day) : "");
        }
    // The layout's height counts 25 px a row and a 4-px frame. The rows below
    // it are hidden, so that the grid shows every row it keeps and never
    // scrolls; the title row shows above the others.
    const int rows = (FGrid.Height - 4) / kRowHeight;
    // A height of 354 gives (354 - 4) / 25 = 14 rows, so rows 14 to 17 are hidden. Each row is set
    // both ways, so rows hidden by a shorter layout come back.
    for (int r = grdCalendarDays->FixedRows(); r < 18; ++r)
        grdCalendarDays->setRowHidden(r, r >= rows);
    grdCalendarDays->setMinimumHeight(rows * kRowHeight + 2 * grdCalendarDays->frameWidth());
    btnPrev->setEnabled(FModel.CanGoBack());
    lstSchedulesOnDay->hide();
    // Day numbers count from FirstDay, so after paging an old number could stand for another date.
    FSelectedDay = -1;
    paint();
}

// Reads the colour back from the grid, not from the model, so it gives what paint last set. A cell
// without an item counts as white.
std::uint32_t TfrmCalendar::CellColour(int Col, int Row) const
{
    const QTableWidgetItem *item = grdCalendarDays->item(Row, Col);
    return item ? colourRef(item->background().color()) : TCalendarModel::kWhite;
}

// Colours the day cells from the model without touching their text, then brings the color set
// browser up to date. Call it after any change to the schedules or colours of a day.
void TfrmCalendar::paint()
{
    for (int r = 2; r < 18; ++r)
        for (int c = 0; c < 7; ++c) {
            const int day = DayAt(c, r);
            // The selected day is highlighted only while its list is open, so hiding the list is
            // enough to lose the highlight at the next paint. Cells without a day also go to
            // DayColour, which therefore has to accept kCalendarWindowDays.
            std::uint32_t colour = day == FSelectedDay && lstSchedulesOnDay->isVisibleTo(this) ? TCalendarModel::kSelected
                                                                                          : FModel.DayColour(day);
            // The background belongs to the item, so a cell that has none needs one first.
            if (!grdCalendarDays->item(r, c))
                grdCalendarDays->setItem(r, c, new QTableWidgetItem);
            grdCalendarDays->item(r, c)->setBackground(qColour(colour));
        }
    // Prune before refreshing: refreshBrowser then fits FBrowser to the sets that are left.
    FModel.PruneColorSets();
    refreshBrowser();
}

// Adds the current row of the schedule list to the day, then opens that day's list to show the
// result. Answers false, with nothing changed, for the title row, a cell without a day or no
// current row.
bool TfrmCalendar::DropSchedule(int Col, int Row)
{
    const int day = DayAt(Col, Row);
    const int position = lstSchedules->currentRow();
    if (Row == 0 || day >= kCalendarWindowDays || position < 0)
        return false;
    FModel.AddSchedule(day, position);
    paint();
    ClickDay(Col, Row);
    return true;
}

// Takes the schedule from the selected day and puts it on the target, which becomes the selected
// day through ClickDay.
bool TfrmCalendar::MoveSchedule(int Col, int Row)
{
    const int day = DayAt(Col, Row);
    const int row = lstSchedulesOnDay->currentRow();
    if (Row == 0 || day >= kCalendarWindowDays || FSelectedDay < 0 || row < 0)
        return false;
    // The day list is sorted by name, so its row is no schedule position; the text is looked up in
    // the model instead.
    const TScheduleSet moved = FModel.Positions({ui::fromQt(lstSchedulesOnDay->item(row)->text())});
    if (moved.empty())
        return false;
    // Remove first, then add: when a schedule is dropped on its own day, the other order would end
    // with the removal.
    FModel.RemoveSchedule(FSelectedDay, moved.front());
    FModel.AddSchedule(day, moved.front());
    paint();
    ClickDay(Col, Row);
    return true;
}

// Selects a day and opens its list beside the cell. It also serves as the refresh after edits,
// since it refills the list from the model and ends with paint.
void TfrmCalendar::ClickDay(int Col, int Row)
{
    const int day = DayAt(Col, Row);
    if (Row == 0 || day >= kCalendarWindowDays)
        return;
    std::vector<std::string> names;
    for (int position : FModel.CombinedDays[std::size_t(day)])
        names.push_back(FModel.Names[std::size_t(position)]);
    // Sorted without regard to case, for display only; the model's order is not changed.
    std::sort(names.begin(), names.end(),
              [](const std::string &a, const std::string &b) { return plat::lowerCase(a) < plat::lowerCase(b); });
    lstSchedulesOnDay->clear();
    for (const std::string &name : names)
        lstSchedulesOnDay->addItem(ui::toQt(name));
    // Under the day, or above it for the last four rows; four rows high.
    const QRect cell = RowRect(Row);
    // QRect's bottom is the last pixel inside, so + 2 leaves a gap of one pixel. Above a cell
    // whose top is 350, the list starts at 350 - 1 - 100 = 249 and ends at 348, again one pixel
    // short.
    const int top = Row <= 13 ? cell.bottom() + 2 : cell.top() - 1 - 4 * kRowHeight;
    // The cell's place is known in viewport coordinates, but the list is a child of the form.
    const QPoint at =
        grdCalendarDays->viewport()->mapTo(this, QPoint(grdCalendarDays->columnViewportPosition(Col) + 2, top));
    lstSchedulesOnDay->setGeometry(at.x(), at.y(), 120, 4 * kRowHeight);
    lstSchedulesOnDay->raise();
    lstSchedulesOnDay->show();
    // The list must be visible and FSelectedDay set before paint, which tests both for the
    // highlight.
    FSelectedDay = day;
    paint();
}

// Gives the model position of the schedule picked in the day list, or -1. It tells the user when
// nothing is picked; a name the model doesn't find gives -1 without a message.
int TfrmCalendar::selectedOnDay() const
{
    const int row = lstSchedulesOnDay->currentRow();
    if (FSelectedDay < 0 || row < 0) {
        plat::dialogs().MessageDlg("No item selected!", plat::MsgDlgType::Information, plat::mbOK);
        return -1;
    }
    const TScheduleSet position = FModel.Positions({ui::fromQt(lstSchedulesOnDay->item(row)->text())});
    return position.empty() ? -1 : position.front();
}

// Finds the cell that shows FSelectedDay and clicks it again, which refills the list and repaints.
// If no cell shows the day, nothing happens, not even a repaint.
void TfrmCalendar::refillDay()
{
    const std::pair<int, int> cell = [&] {
        for (int r = 2; r < 18; ++r)
            for (int c = 0; c < 7; ++c)
                if (DayAt(c, r) == FSelectedDay)
                    return std::pair<int, int>{c, r};
        return std::pair<int, int>{-1, -1};
    }();
    if (cell.first >= 0)
        ClickDay(cell.first, cell.second);
}

void TfrmCalendar::DayCut()
{
    const int position = selectedOnDay();
    if (position < 0)
        return;
    // The clipboard keeps the name, which DayPaste turns back into a position. It is separate from
    // FSetClipboard, which holds a whole day for the grid menu.
    FScheduleClipboard = FModel.Names[std::size_t(position)];
    FModel.RemoveSchedule(FSelectedDay, position);
    refillDay();
}

void TfrmCalendar::DayCopy()
{
    const int position = selectedOnDay();
    if (position >= 0)
        FScheduleClipboard = FModel.Names[std::size_t(position)];
}

void TfrmCalendar::DayDelete()
{
    const int position = selectedOnDay();
    if (position < 0)
        return;
    FModel.RemoveSchedule(FSelectedDay, position);
    refillDay();
}

void TfrmCalendar::DayPaste()
{
    const TScheduleSet position = FModel.Positions({FScheduleClipboard});
    if (FSelectedDay < 0 || position.empty())
        return;
    // This refers to the model's own set, so it is searched before AddSchedule can change it. A
    // schedule already on the day is not added again.
    const TScheduleSet &day = FModel.CombinedDays[std::size_t(FSelectedDay)];
    if (std::find(day.begin(), day.end(), position.front()) == day.end())
        FModel.AddSchedule(FSelectedDay, position.front());
    refillDay();
}

void TfrmCalendar::GridCopy(int Col, int Row)
{
    const int day = DayAt(Col, Row);
    if (day < kCalendarWindowDays)
        FSetClipboard = FModel.CombinedDays[std::size_t(day)];
}

// Copies the day's combined set to the clipboard before emptying the day, so a later GridPaste can
// put it on another one.
void TfrmCalendar::GridCut(int Col, int Row)
{
    const int day = DayAt(Col, Row);
    if (day >= kCalendarWindowDays)
        return;
    FSetClipboard = FModel.CombinedDays[std::size_t(day)];
    // Walks a temporary copy, because RemoveSchedule may change the set while the loop runs.
    for (int position : TScheduleSet(FModel.CalendarDays[std::size_t(day)]))
        FModel.RemoveSchedule(day, position);
    FModel.CombinedDays[std::size_t(day)].clear();
    paint();
}

// Adds the copied set to what the day already holds and does not replace it.
void TfrmCalendar::GridPaste(int Col, int Row)
{
    const int day = DayAt(Col, Row);
    if (day >= kCalendarWindowDays)
        return;
    for (int position : FSetClipboard)
        FModel.AddSchedule(day, position);
    // When the day is the selected one, its list must be refilled too; refillDay repaints through
    // ClickDay, so one call is enough.
    if (day == FSelectedDay)
        refillDay();
    else
        paint();
}

// Opens the set editor with the selected day's schedules filled in, as an everyday set that starts
// and ends today. The selected day supplies the schedules, not the dates.
void TfrmCalendar::AutoScheduleDay()
{
    if (FSelectedDay < 0)
        return;
    TAutoSetEdit edit;
    for (int position : FModel.CombinedDays[std::size_t(FSelectedDay)])
        edit.Set.push_back(FModel.Names[std::size_t(position)]);
    edit.Variant = TAutoSetEdit::Everyday;
    edit.Start = edit.End = FModel.Today;
    TfrmAutoSchedule editor(FModel.AutoSets, this);
    editor.Prefill(FModel.Names, edit);
    // The result isn't needed: the editor holds a reference to FModel.AutoSets and changes it
    // itself on OK. The day sets are rebuilt after Cancel as well.
    editor.ShowModal();
    FModel.BuildDaySets();
    draw();
}

// Moves the model on and calls draw, not paint, because day numbers, banners and row count come
// from a new layout.
void TfrmCalendar::btnNextClick()
{
    FModel.Next();
    draw();
}

void TfrmCalendar::btnPrevClick()
{
    FModel.Prev();
    draw();
}

void TfrmCalendar::btnClearClick()
{
    if (plat::dialogs().MessageDlg("Are you sure you want To clear the contents of the calendar?",
                                   plat::MsgDlgType::Confirmation, plat::mbOKCancel) != plat::mrOk)
        return;
    // FSelectedDay keeps its value here, so the list must be hidden before paint or the day would
    // stay highlighted.
    lstSchedulesOnDay->hide();
    FModel.Clear();
    paint();
}

void TfrmCalendar::btnAutoScheduleSetsClick()
{
    TAutoBrowser browser(FModel.AutoSets, FModel.Names, this);
    browser.ShowModal();
    // The browser edits FModel.AutoSets directly by reference, so the day sets have to be rebuilt
    // from it before drawing.
    FModel.BuildDaySets();
    draw();
}

void TfrmCalendar::btnShowColorBrowserClick()
{
    const bool show = !pnlBrowser->isVisible();
    pnlBrowser->setVisible(show);
    btnShowColorBrowser->setText(show ? "Hide browser" : "Show browser");
    refreshBrowser();
}

// Shows color set number FBrowser and enables the buttons that make sense for it. FBrowser counts
// from 1, and 0 means that there are no sets.
void TfrmCalendar::refreshBrowser()
{
    const int count = int(FModel.ColorSets.size());
    // Pulls FBrowser back into range: with 3 sets, 4 becomes 3 and 0 becomes 1; with none it
    // becomes 0. MoveBrowser and btnDeleteSetClick rely on this and check no upper limit.
    FBrowser = std::clamp(FBrowser, count > 0 ? 1 : 0, count);
    lstColorsSchedules->clear();
    QPalette p = shpColor->palette();
    if (count == 0) {
        pnlColorScheme->setText("No sets available");
        // 12632256 is 0xC0C0C0, so red, green and blue are 192 each, a light grey.
        p.setColor(QPalette::Window, qColour(12632256));
    } else {
        const std::string &line = FModel.ColorSets[std::size_t(FBrowser - 1)];
        pnlColorScheme->setText(ui::toQt("Set " + std::to_string(FBrowser) + " of " + std::to_string(count)));
        std::vector<std::string> names = SplitNames(LineKey(line));
        std::sort(names.begin(), names.end());
        for (const std::string &name : names)
            lstColorsSchedules->addItem(ui::toQt(name));
        p.setColor(QPalette::Window, qColour(TCalendarModel::ColorSetColour(line)));
    }
    shpColor->setPalette(p);
    btnDeleteSet->setEnabled(count > 0);
    btnChangeColor->setEnabled(count > 0);
    // Without sets FBrowser and count are both 0, so this and the next line disable both buttons.
    btnPrevSet->setEnabled(FBrowser > 1);
    btnNextSet->setEnabled(FBrowser < count);
}

void TfrmCalendar::MoveBrowser(int Step)
{
    FBrowser += Step;
    refreshBrowser();
}

void TfrmCalendar::btnDeleteSetClick()
{
    // The test for 0 comes first, so no question is asked without a set, and FBrowser - 1 below is
    // a valid index.
    if (FBrowser == 0 || plat::dialogs().MessageDlg("Are you sure you want To delete this set?",
                                                     plat::MsgDlgType::Confirmation, plat::mbOKCancel) != plat::mrOk)
        return;
    FModel.DeleteColorSet(std::size_t(FBrowser - 1));
    // Repaints the days and, through refreshBrowser, moves FBrowser back if the last set was
    // deleted.
    paint();
}

// Recolours the set shown in the browser, through the same SetColour as the grid menu. After a
// refusal it reports the message and returns without a repaint.
void TfrmCalendar::ChangeColor(std::uint32_t Colour)
{
    if (FBrowser == 0)
        return;
    const std::string refusal =
        FModel.SetColour(FModel.ColorSetSchedules(FModel.ColorSets[std::size_t(FBrowser - 1)]), Colour);
    if (!refusal.empty()) {
        plat::dialogs().MessageDlg(refusal, plat::MsgDlgType::Error, plat::mbOK);
        return;
    }
    paint();
}
