#pragma once

#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "automation/calendar_model.h"
#include "platform/ui/form.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimeEdit;
class TBarListBox;
namespace ui {
class StringGrid;
}

// "Schedule Calendar": lays schedules out on the days of the coming weeks,
// colours the days by their combination of schedules, browses the colour
// sets, opens the automatic-set browser and sets the daily load time.
class TfrmCalendar : public ui::Form {
    Q_OBJECT
public:
    // Runs the window modally over the four lists and hands them back.
    static void Execute(std::vector<std::string> &Calendar, std::vector<std::string> &Names,
                        std::vector<std::string> &ColorSets, std::vector<std::string> &AutoSets);

    TfrmCalendar(std::vector<std::string> Calendar, std::vector<std::string> Names,
                 std::vector<std::string> ColorSets, std::vector<std::string> AutoSets);
    ~TfrmCalendar() override;

    ui::StringGrid *grdCalendarDays;
    TBarListBox *lstSchedules;
    TBarListBox *lstSchedulesOnDay;
    std::vector<QLabel *> pnlMonthName;
    QTimeEdit *edtLoadTime;
    QPushButton *btnPrev, *btnNext, *btnShowColorBrowser, *btnAutoScheduleSets, *btnClear, *btnExit, *btnHelp;
    QFrame *pnlBrowser;
    QLabel *pnlColorScheme;
    TBarListBox *lstColorsSchedules;
    QLabel *shpColor;
    QPushButton *btnPrevSet, *btnDeleteSet, *btnChangeColor, *btnNextSet;

    TCalendarModel &Model() { return FModel; }
    // The window day a cell shows, 61 for none.
    int DayAt(int Col, int Row) const;
    // A schedule of lstSchedules dropped on a cell; false when refused.
    bool DropSchedule(int Col, int Row);
    // The selected schedule of the day list moved to another day.
    bool MoveSchedule(int Col, int Row);
    // A click on a day: its list opens.
    void ClickDay(int Col, int Row);
    // The day list's popup on the selected day: Cut, Copy, Paste and Delete
    // of one schedule through the schedule clipboard.
    void DayCut();
    void DayCopy();
    void DayPaste();
    void DayDelete();
    // "Auto schedule this set": the editor prefilled with the selected day's schedules.
    void AutoScheduleDay();
    // The grid's popup on a day: Cut, Copy and Paste of its whole set.
    void GridCut(int Col, int Row);
    void GridCopy(int Col, int Row);
    void GridPaste(int Col, int Row);
    void btnNextClick();
    void btnPrevClick();
    void btnClearClick();
    void btnAutoScheduleSetsClick();
    void btnShowColorBrowserClick();
    void btnDeleteSetClick();
    // A colour the user chose for the browser's current set.
    void ChangeColor(std::uint32_t Colour);
    void MoveBrowser(int Step);
    // The background colour of a cell as painted.
    std::uint32_t CellColour(int Col, int Row) const;

protected:
    void FormClose(ui::CloseAction &Action) override;
    // Schedules dragged from either list onto a day of the grid.
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    static constexpr int kRowHeight = 25;
    // Where row Row of the grid lies on the grid's viewport.
    QRect RowRect(int Row) const;
    void draw();
    void paint();
    void refreshBrowser();

    TCalendarModel FModel;
    TCalendarModel::TGrid FGrid;
    // The day list's selected schedule, or -1 after "No item selected!".
    int selectedOnDay() const;
    void refillDay();

    int FSelectedDay = -1;
    std::string FScheduleClipboard;
    TScheduleSet FSetClipboard;
    int FBrowser = 0;
};
