#include <gtest/gtest.h>

#include <deque>

#include "automation/calendar_model.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"

namespace {

using plat::EncodeDate;
using plat::TDateTime;

// A Saturday.
TDateTime today()
{
    return EncodeDate(2026, 3, 14);
}

TCalendarModel model(std::vector<std::string> Calendar = {}, std::vector<std::string> Colors = {},
                     std::vector<std::string> AutoSets = {})
{
    return TCalendarModel({"Morning", "Close", "Night"}, std::move(Calendar), std::move(Colors), std::move(AutoSets),
                          today());
}

TEST(CalendarGrid, BannersForEveryMonthOfTheWindow)
{
    TCalendarModel m = model();
    TCalendarModel::TGrid g = m.Layout();
    ASSERT_EQ(g.Banners.size(), 3u);
    EXPECT_EQ(g.Banners[0].Row, 1);
    EXPECT_EQ(g.Banners[0].Text, "March 2026");
    EXPECT_EQ(g.DayMap[2][6], 0);   // Saturday the 14th
    EXPECT_EQ(g.DayMap[2][0], 61);
    // April 1st is a Wednesday: its banner takes the row after March's last week.
    EXPECT_EQ(g.Banners[1].Text, "April 2026");
    const int aprilRow = g.Banners[1].Row;
    EXPECT_EQ(g.DayMap[std::size_t(aprilRow - 1)][2], 17);  // March 31st
    EXPECT_EQ(g.DayMap[std::size_t(aprilRow + 1)][3], 18);  // April 1st
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(g.DayMap[std::size_t(aprilRow)][std::size_t(c)], 61);

    TCalendarModel jan({"A"}, {}, {}, {}, EncodeDate(2002, 1, 31));
    g = jan.Layout();
    ASSERT_EQ(g.Banners.size(), 4u);
    EXPECT_EQ(g.Banners[3].Text, "April 2002");
    EXPECT_EQ(g.DayMap[2][4], 0);  // Thursday the 31st
    EXPECT_GT(g.Height, 304);
}

// The window stores the days from today on; of those before, it keeps the
// lines a start can still reach: yesterday's (its list runs to today's start
// time) and those whose lists may hold the due time of a run still open in
// the calendar's record, which neither Clear nor a deleted colour set removes.
TEST(CalendarLines, StoringDropsPastDaysNoStartReachesAndKeepsLaterOnesFromToday)
{
    TCalendarModel m = model({CalendarDateText(today() - 2), "0=Night", "1=Close", "3=Morning", "72=Night"});
    EXPECT_EQ(m.CalendarDays[1], TScheduleSet{0});
    m.StoreLines();
    EXPECT_EQ(m.CalendarLines, (std::vector<std::string>{"3/14/2026", "-1=Close", "70=Night", "1=Morning"}));
    m.Next();
    EXPECT_EQ(m.CalendarDays[70 - 61], TScheduleSet{2});
    EXPECT_TRUE(m.CanGoBack());
    m.Prev();
    EXPECT_FALSE(m.CanGoBack());
    EXPECT_EQ(m.CalendarDays[1], TScheduleSet{0});

    TCalendarModel empty = model();
    empty.Finish();
    EXPECT_TRUE(empty.CalendarLines.empty());
    TCalendarModel cleared = model({CalendarDateText(today()), "1=Close"});
    cleared.Clear();
    cleared.Finish();
    EXPECT_TRUE(cleared.CalendarLines.empty());

    // A run due five days ago at 23:40 still open: its day's line and the
    // day before's stay, older and later past days' go.
    TCalendarModel open({"Morning", "Close", "Night"},
                        {CalendarDateText(today() - 7), "0=Close", "1=Night", "2=Morning", "3=Close", "6=Close", "8=Night"},
                        {}, {}, today(), {today() - 5 + plat::EncodeTime(23, 40, 0, 0)});
    open.Clear();
    open.Finish();
    EXPECT_EQ(open.CalendarLines, (std::vector<std::string>{"3/14/2026", "-6=Night", "-5=Morning", "-1=Close"}));
}

TEST(CalendarColours, CombinationsShareColoursAndUnusedOnesArePruned)
{
    TCalendarModel m = model({}, {"Night=255"}, {"Night=1/1/2026,12/31/2026,1,0,0000000"});
    m.AddSchedule(2, 1);
    m.AddSchedule(5, 1);
    EXPECT_EQ(m.DayColour(2), m.DayColour(5));
    EXPECT_EQ(m.DayColour(2), TCalendarModel::kPalette[0]);
    m.AddSchedule(5, 0);
    // The first palette colour no set holds.
    EXPECT_EQ(m.DayColour(5), TCalendarModel::kPalette[1]);
    EXPECT_EQ(m.DayColour(0), TCalendarModel::kWhite);
    m.RemoveSchedule(5, 0);
    m.RemoveSchedule(5, 1);
    m.RemoveSchedule(2, 1);
    // "Night" stays: an automatic set carries it.
    EXPECT_EQ(m.ColorSets, std::vector<std::string>{"Night=255"});
}

struct ScriptedRandom : plat::Random {
    std::deque<int> values;
    int next(int) override
    {
        const int v = values.front();
        values.pop_front();
        return v;
    }
};

TEST(CalendarColours, AfterThePaletteARandomColourIsDrawnAgainWhileTakenOrReserved)
{
    std::vector<std::string> names;
    std::vector<std::string> colours;
    for (int i = 0; i < 25; ++i)
        names.push_back("S" + std::to_string(i));
    for (int i = 0; i < 24; ++i)
        colours.push_back("S" + std::to_string(i) + "=" + std::to_string(TCalendarModel::kPalette[std::size_t(i)]));
    TCalendarModel m(names, {}, colours, {}, today());
    ScriptedRandom r;
    r.values = {int(TCalendarModel::kPalette[3]), int(TCalendarModel::kSelected), 4242};
    plat::Random *previous = plat::setRandom(&r);
    m.CombinedDays[0] = {24};
    EXPECT_EQ(m.DayColour(0), 4242u);
    plat::setRandom(previous);
}

TEST(CalendarColours, UserColoursAreCheckedAndDeletingASetDeletesItsDays)
{
    TCalendarModel m = model({CalendarDateText(today()), "-1=Close", "1=Close", "2=Close\tNight", "90=Close"},
                             {"Close=255"}, {"Close=1/1/2026,12/31/2026,3,15", "Night=1/1/2026,12/31/2026,3,16"});
    EXPECT_EQ(m.SetColour({1}, TCalendarModel::kSelected), "This color is reserved by the system!");
    EXPECT_EQ(m.SetColour({1}, 255), "Color already in use");
    EXPECT_EQ(m.SetColour({1}, 128), "");
    EXPECT_EQ(m.ColorSets, std::vector<std::string>{"Close=128"});
    m.DeleteColorSet(0);
    // Yesterday's line stays: the window changes no day before today.
    EXPECT_EQ(m.CalendarLines, (std::vector<std::string>{"3/14/2026", "-1=Close", "2=Close\tNight"}));
    EXPECT_EQ(m.AutoSets, std::vector<std::string>{"Night=1/1/2026,12/31/2026,3,16"});
    EXPECT_TRUE(m.CalendarDays[1].empty());
    EXPECT_TRUE(m.ColorSets.empty());
}

} // namespace
