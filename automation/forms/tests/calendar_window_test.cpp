#include <gtest/gtest.h>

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
    CalendarWindow() : clock_(plat::EncodeDate(2026, 3, 14) + plat::EncodeTime(10, 0, 0, 0))
    {
        previous_ = plat::setClock(&clock_);
        db::EnsureDataAlias();
    }
    ~CalendarWindow() override { plat::setClock(previous_); }

    // The grid cell of a window day.
    std::pair<int, int> cellOf(TfrmCalendar &f, int Day)
    {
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
    EXPECT_EQ(f.grdCalendarDays->Cells(6, 2), "14");
    EXPECT_EQ(f.grdCalendarDays->Cells(0, 0), "Sun");
    EXPECT_TRUE(f.pnlMonthName[0]->isVisibleTo(&f));
    EXPECT_EQ(f.pnlMonthName[0]->text(), "March 2026");
    EXPECT_FALSE(f.btnPrev->isEnabled());
    const auto [c2, r2] = cellOf(f, 2);
    const auto [c5, r5] = cellOf(f, 5);
    f.lstSchedules->setCurrentRow(1);
    EXPECT_FALSE(f.DropSchedule(0, 0));
    EXPECT_TRUE(f.DropSchedule(c2, r2));
    EXPECT_TRUE(f.DropSchedule(c5, r5));
    EXPECT_EQ(f.lstSchedulesOnDay->count(), 1);
    EXPECT_EQ(f.CellColour(c2, r2), TCalendarModel::kPalette[0]);
    EXPECT_EQ(f.CellColour(c5, r5), TCalendarModel::kSelected);
    EXPECT_EQ(f.Model().CalendarLines, (std::vector<std::string>{"3/14/2026", "2=Close", "5=Close"}));
    EXPECT_EQ(f.Model().ColorSets, std::vector<std::string>{"Close=8421631"});
    // The day list's schedule moves to another day.
    const auto [c9, r9] = cellOf(f, 9);
    f.lstSchedulesOnDay->setCurrentRow(0);
    EXPECT_TRUE(f.MoveSchedule(c9, r9));
    EXPECT_EQ(f.Model().CalendarLines, (std::vector<std::string>{"3/14/2026", "2=Close", "9=Close"}));
    EXPECT_EQ(f.CellColour(c5, r5), TCalendarModel::kWhite);
    f.btnNextClick();
    EXPECT_TRUE(f.btnPrev->isEnabled());
    EXPECT_EQ(f.pnlMonthName[0]->text(), "May 2026");
    f.btnPrevClick();
    EXPECT_FALSE(f.btnPrev->isEnabled());
    EXPECT_EQ(f.CellColour(c2, r2), TCalendarModel::kPalette[0]);
}

TEST_F(CalendarWindow, BrowserRefusesReservedAndUsedColoursAndClearKeepsAutomaticSets)
{
    TfrmCalendar f({"3/14/2026", "1=Close"}, {"Morning", "Close"}, {"Close=255"},
                   {"Morning=1/1/2026,12/31/2026,1,1"});
    f.btnShowColorBrowserClick();
    EXPECT_EQ(f.btnShowColorBrowser->text(), "Hide browser");
    EXPECT_EQ(f.pnlColorScheme->text(), "Set 1 of 3");
    f.ChangeColor(TCalendarModel::kAqua);
    f.MoveBrowser(1);
    f.ChangeColor(255);
    EXPECT_EQ(dialogs_.messages(),
              (std::vector<std::string>{"This color is reserved by the system!", "Color already in use"}));
    dialogs_.answer(plat::mrOk);
    f.btnClearClick();
    EXPECT_TRUE(f.Model().CalendarDays[1].empty());
    const auto [c, r] = cellOf(f, 1);
    EXPECT_NE(f.CellColour(c, r), TCalendarModel::kWhite);
    f.Model().Finish();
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
    f.lstSchedulesOnDay->setCurrentRow(-1);
    f.DayCut();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"No item selected!"});
    f.lstSchedulesOnDay->setCurrentRow(0);  // Close, the list being sorted
    f.DayCut();
    EXPECT_EQ(f.Model().CalendarDays[1], TScheduleSet{0});
    f.DayPaste();
    f.DayPaste();
    EXPECT_EQ(f.Model().CalendarDays[1], (TScheduleSet{0, 1}));
    f.GridCut(c1, r1);
    EXPECT_TRUE(f.Model().CalendarDays[1].empty());
    f.GridPaste(c3, r3);
    EXPECT_EQ(f.Model().CalendarLines, (std::vector<std::string>{"3/14/2026", "3=Morning\tClose"}));
}

} // namespace
