/*
 * Drives the calendar window through its own methods: schedules are dropped, moved, cut and pasted
 * on grid cells, and the results are read from the model's lines, sets and colours. Tests name
 * days by their number in the window, and cellOf turns such a number into a column and row. The
 * last test measures the shown window instead, comparing the rectangles of day cells, month
 * banners and the day list. The clock stands at 10:00 on 14 March 2026, the date the first window
 * starts from.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "automation/forms/calendar_window.h"
#include "foundation/forms/bar_list_box.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/db/aliases.h"
#include "platform/ui/string_grid.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

namespace {

class CalendarWindow : public ::testing::Test {
protected:
    // Members are built in the order declared, so the temporary root and the clock exist before
    // this body uses them. The root, declared first, is destroyed last.
    CalendarWindow() : clock_(plat::EncodeDate(2026, 3, 14) + plat::EncodeTime(10, 0, 0, 0))
    {
        previous_ = plat::setClock(&clock_);
        db::EnsureDataAlias();
    }
    ~CalendarWindow() override { plat::setClock(previous_); }

    // The grid cell of a window day.
    std::pair<int, int> cellOf(TfrmCalendar &f, int Day)
    {
        // Row 0 holds the weekday names, and the days are looked for from row 2 on. A day that is
        // not in the window gives {-1, -1}.
        for (int r = 2; r < 18; ++r)
            for (int c = 0; c < 7; ++c)
                if (f.DayAt(c, r) == Day)
                    return {c, r};
        return {-1, -1};
    }

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    plat::ManualClock clock_;
    plat::Clock *previous_;
};

TEST_F(CalendarWindow, PlacingSchedulesColoursDaysAndStoresTheLines)
{
    TfrmCalendar f({}, {"Morning", "Close"}, {}, {});
    // 14 March 2026 is a Saturday, so the first day stands in the last column of row 2.
    EXPECT_EQ(f.grdCalendarDays->Cells(6, 2), "14");
    EXPECT_EQ(f.grdCalendarDays->Cells(0, 0), "Sun");
    EXPECT_TRUE(f.pnlMonthName[0]->isVisibleTo(&f));
    EXPECT_EQ(f.pnlMonthName[0]->text(), "March 2026");
    EXPECT_FALSE(f.btnPrev->isEnabled());
    const auto [c2, r2] = cellOf(f, 2);
    const auto [c5, r5] = cellOf(f, 5);
    f.lstSchedules->setCurrentRow(1);
    // A drop on the row of weekday names is refused and must leave the lines checked below
    // unchanged.
    EXPECT_FALSE(f.DropSchedule(0, 0));
    EXPECT_TRUE(f.DropSchedule(c2, r2));
    EXPECT_TRUE(f.DropSchedule(c5, r5));
    EXPECT_EQ(f.lstSchedulesOnDay->count(), 1);
    // The last drop selected day 5, so that cell shows the selection colour, while day 2 shows the
    // colour of its set.
    EXPECT_EQ(f.CellColour(c2, r2), TCalendarModel::kPalette[0]);
    EXPECT_EQ(f.CellColour(c5, r5), TCalendarModel::kSelected);
    // The first line is the start date, followed by one line for each day with schedules. Both
    // days hold the same set, so a single colour entry serves them.
    EXPECT_EQ(f.Model().CalendarLines, (std::vector<std::string>{"3/14/2026", "2=Close", "5=Close"}));
    EXPECT_EQ(f.Model().ColorSets, std::vector<std::string>{"Close=8421631"});
    // The day list's schedule moves to another day.
    const auto [c9, r9] = cellOf(f, 9);
    f.lstSchedulesOnDay->setCurrentRow(0);
    // The move takes Close off day 5, the day listed, and puts it on day 9; the emptied day turns
    // white.
    EXPECT_TRUE(f.MoveSchedule(c9, r9));
    EXPECT_EQ(f.Model().CalendarLines, (std::vector<std::string>{"3/14/2026", "2=Close", "9=Close"}));
    EXPECT_EQ(f.CellColour(c5, r5), TCalendarModel::kWhite);
    // One step moves two months on, from March to May. Going back must show day 2 in its colour
    // again.
    f.btnNextClick();
    EXPECT_TRUE(f.btnPrev->isEnabled());
    EXPECT_EQ(f.pnlMonthName[0]->text(), "May 2026");
    f.btnPrevClick();
    EXPECT_FALSE(f.btnPrev->isEnabled());
    EXPECT_EQ(f.CellColour(c2, r2), TCalendarModel::kPalette[0]);
}

TEST_F(CalendarWindow, BrowserRefusesReservedAndUsedColoursAndClearKeepsAutomaticSets)
{
    // Close is placed on day 1 and has colour 255, while Morning comes from an automatic set that
    // covers all of 2026.
    TfrmCalendar f({"3/14/2026", "1=Close"}, {"Morning", "Close"}, {"Close=255"},
                   {"Morning=1/1/2026,12/31/2026,1,1"});
    f.btnShowColorBrowserClick();
    EXPECT_EQ(f.btnShowColorBrowser->text(), "Hide browser");
    EXPECT_EQ(f.pnlColorScheme->text(), "Set 1 of 3");
    f.ChangeColor(TCalendarModel::kAqua);
    f.MoveBrowser(1);
    // 255 already belongs to Close, so the next set shown in the browser may not take it.
    f.ChangeColor(255);
    EXPECT_EQ(dialogs_.messages(),
              (std::vector<std::string>{"This color is reserved by the system!", "Color already in use"}));
    dialogs_.answer(plat::mrOk);
    f.btnClearClick();
    // The placed schedule is gone, yet the cell is not white because the automatic Morning set
    // still covers that date.
    EXPECT_TRUE(f.Model().CalendarDays[1].empty());
    const auto [c, r] = cellOf(f, 1);
    EXPECT_NE(f.CellColour(c, r), TCalendarModel::kWhite);
    f.Model().Finish();
    // With nothing placed on a day, even the line with the start date goes.
    EXPECT_TRUE(f.Model().CalendarLines.empty());
}

} // namespace

namespace {

TEST_F(CalendarWindow, PopupsCutCopyAndPasteSchedulesAndWholeDays)
{
    TfrmCalendar f({}, {"Morning", "Close"}, {}, {});
    const auto [c1, r1] = cellOf(f, 1);
    const auto [c3, r3] = cellOf(f, 3);
    f.lstSchedules->setCurrentRow(0);
    f.DropSchedule(c1, r1);
    f.lstSchedules->setCurrentRow(1);
    f.DropSchedule(c1, r1);
    // Without a selected line the cut must only give a message; the cut after it shows that both
    // schedules were still there.
    f.lstSchedulesOnDay->setCurrentRow(-1);
    f.DayCut();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"No item selected!"});
    f.lstSchedulesOnDay->setCurrentRow(0);  // Close, the list being sorted
    f.DayCut();
    // The set holds positions in the list of names, 0 for Morning and 1 for Close, so cutting
    // Close leaves 0.
    EXPECT_EQ(f.Model().CalendarDays[1], TScheduleSet{0});
    f.DayPaste();
    // The second paste changes nothing, as a day holds a schedule at most once.
    f.DayPaste();
    EXPECT_EQ(f.Model().CalendarDays[1], (TScheduleSet{0, 1}));
    f.GridCut(c1, r1);
    EXPECT_TRUE(f.Model().CalendarDays[1].empty());
    f.GridPaste(c3, r3);
    // The whole day travels as one. Its names are written in the order of their positions, Morning
    // before Close, unlike the sorted day list.
    EXPECT_EQ(f.Model().CalendarLines, (std::vector<std::string>{"3/14/2026", "3=Morning\tClose"}));
}

// Every week of every window shows: each day's cell lies whole inside the
// grid's viewport, no month banner covers a row of days, also after the grid
// was asked to scroll to its end (as the mouse wheel does), and the day list
// opens under the day clicked (above it in the last four rows) without
// covering it. The windows run through a year, March 2026 to March 2027, with
// the turn of January into February 2027; the first is laid out before the
// window shows.
TEST_F(CalendarWindow, EveryWeekShowsUnderItsBannersAndTheDayListBesideTheDay)
{
    TfrmCalendar f({}, {"Morning"}, {}, {});
    f.show();
    QTableWidget &grid = *f.grdCalendarDays;
    // Cells, banners and the day list have different parents, so their rectangles are compared
    // only after mapping them to the form.
    const auto onForm = [&f](const QWidget *Parent, const QRect &Rect) {
        return QRect(Parent->mapTo(&f, Rect.topLeft()), Rect.size());
    };
    const auto cellOnForm = [&](int Col, int Row) {
        return onForm(grid.viewport(), grid.visualRect(grid.model()->index(Row, Col)));
    };
    std::vector<std::string> banners;
    // At two months a window, the sixth starts in January 2027 and the seventh in March 2027.
    for (int window = 0; window < 7; ++window) {
        // Layout changes wait as posted events; without sending them here the rectangles measured
        // would be those from before the change.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        SCOPED_TRACE(f.pnlMonthName[0]->text().toStdString());
        const QRect shown = onForm(grid.viewport(), grid.viewport()->rect());
        int lastRow = 0;
        for (const bool scrolled : {false, true}) {
            if (scrolled)
                grid.scrollToBottom();
            for (int r = 1; r < 18; ++r)
                for (int c = 0; c < 7; ++c) {
                    // A number of 61 or more marks a cell without a day of this window.
                    if (f.DayAt(c, r) >= 61)
                        continue;
                    // Rows are visited from top to bottom, so the value left at the end is the
                    // last row with a day.
                    lastRow = r;
                    const QRect cell = cellOnForm(c, r);
                    EXPECT_TRUE(shown.contains(cell)) << "row " << r << (scrolled ? " scrolled" : "");
                    for (QLabel *banner : f.pnlMonthName)
                        if (banner->isVisibleTo(&f)) {
                            const QRect at = onForm(banner->parentWidget(), banner->geometry());
                            EXPECT_FALSE(at.intersects(cell)) << banner->text().toStdString() << " covers row " << r
                                                              << (scrolled ? " scrolled" : "");
                            EXPECT_TRUE(shown.contains(at)) << banner->text().toStdString();
                        }
                }
        }
        for (QLabel *banner : f.pnlMonthName)
            if (banner->isVisibleTo(&f))
                banners.push_back(banner->text().toStdString());
        for (int r : {2, lastRow}) {
            int c = 0;
            // A window may start or end in the middle of a week, so the first cell of the row that
            // has a day is looked for. The row must have one, or the loop would run past the last
            // column.
            while (f.DayAt(c, r) >= 61)
                ++c;
            f.ClickDay(c, r);
            const QRect cell = cellOnForm(c, r);
            const QRect list = f.lstSchedulesOnDay->geometry();
            // Of the 18 rows, 0 to 17, the last four are 14 to 17; there the list must end above
            // the cell, and up to row 13 it must begin below it.
            EXPECT_TRUE(r <= 13 ? list.top() > cell.bottom() : list.bottom() < cell.top()) << "row " << r;
            EXPECT_TRUE(f.rect().contains(list)) << "row " << r;
        }
        f.btnNextClick();
    }
    EXPECT_NE(std::find(banners.begin(), banners.end(), "February 2027"), banners.end());
}

} // namespace
