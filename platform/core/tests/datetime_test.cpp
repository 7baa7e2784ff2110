/*
 * Pins down the date arithmetic and its US text forms. A TDateTime is a double whose whole part
 * counts days from 12/30/1899 and whose fraction is the time of day. Known dates are encoded and
 * decoded both ways, the ends of the calendar are probed a millisecond at a time, and formatting
 * and parsing are held to fixed texts. Invalid parts and texts must raise EConvertError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/calendar_days.h"
#include "platform/core/datetime.h"

using namespace plat;

TEST(DateTime, DayNumbersOfKnownDates)
{
    // 1900 was no leap year, so March 1 is 2 + 31 + 28 = 61. The last row steps below day zero,
    // where the numbers turn negative.
    struct Case { int y, m, d; double days; } cases[] = {
        {1899, 12, 30, 0}, {1899, 12, 31, 1}, {1900, 1, 1, 2}, {1900, 3, 1, 61},
        {2000, 2, 29, 36585}, {2026, 12, 12, 46368}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
        {1899, 12, 29, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
        const DateParts p = DecodeDate(c.days);
        EXPECT_EQ(p.year, c.y);
        EXPECT_EQ(p.month, c.m);
        EXPECT_EQ(p.day, c.d);
    }
}

// The calendar's days are those of the years 1 to 9999, the first to its
// last millisecond (before day zero the fraction counts forward); an
// infinity and what is no number fall on none.
TEST(DateTime, CalendarDateTimesAreThoseOfTheYearsOneTo9999)
{
    const double ms = 1 / kMSecsPerDay;
    // The first day is -693593, and its later hours lie below that number: -693594 plus a
    // millisecond is still its last millisecond, while -693594 itself is the day before. At the
    // other end the day runs upwards, so 2958466 is the first value outside.
    const struct { TDateTime value; bool calendar; } cases[] = {
        {EncodeDate(1, 1, 1), true}, {EncodeDate(1, 1, 1) - 1 + ms, true}, {EncodeDate(1, 1, 1) - 1, false},
        {EncodeDate(9999, 12, 31) + 1 - ms, true}, {EncodeDate(9999, 12, 31) + 1, false}, {0, true},
        {1e300, false}, {-1e300, false}, {std::numeric_limits<double>::infinity(), false},
        {-std::numeric_limits<double>::infinity(), false}, {std::nan(""), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsCalendarDateTime(c.value), c.calendar) << c.value;
    EXPECT_EQ(kFirstCalendarDay, EncodeDate(1, 1, 1));
    EXPECT_EQ(kLastCalendarDay, EncodeDate(9999, 12, 31));
}

TEST(DateTime, InvalidPartsRaise)
{
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2023, 13, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    // The Try form reports through its result and takes 2024 as the leap year that 2023 above is
    // not.
    TDateTime out;
    EXPECT_TRUE(TryEncodeDate(2024, 2, 29, out));
}

TEST(DateTime, TimePartsAndNegativeDates)
{
    const TDateTime t = EncodeDateTime({2026, 12, 12}, {13, 45, 30, 250});
    const TimeParts p = DecodeTime(t);
    EXPECT_EQ(p.hour, 13);
    EXPECT_EQ(p.minute, 45);
    EXPECT_EQ(p.second, 30);
    EXPECT_EQ(p.msec, 250);
    // Before the epoch the fraction still counts forward from midnight.
    const TDateTime before = EncodeDateTime({1899, 12, 29}, {6, 0, 0, 0});
    // Day -1 with a quarter of a day is written -1 - 0.25, not -1 + 0.25, so the sign belongs to
    // the day alone.
    EXPECT_DOUBLE_EQ(before, -1.25);
    EXPECT_EQ(DecodeTime(before).hour, 6);
    EXPECT_EQ(DecodeDate(before).day, 29);
    // Days run from 1 for Sunday to 7 for Saturday.
    EXPECT_EQ(DayOfWeek(0), 7);                          // a Saturday
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 13)), 1);   // a Sunday
}

// The short date and long time are exactly their formats, whatever the day
// and time: before the epoch, in years of fewer digits, at noon and midnight,
// and where the milliseconds round up to the next second.
TEST(DateTime, UsTextFormsAreTheirFormats)
{
    const TDateTime days[] = {0, 1, -1, -1.25, -693593, -700000, 2958465, EncodeDate(2026, 12, 31), EncodeDate(999, 1, 9)};
    // 0.5 - 1e-9 is under a tenth of a millisecond short of noon, so it must show as noon in both
    // forms; 0.999999999 likewise rounds up to midnight.
    const TDateTime times[] = {0, 0.5, 0.25, 0.75, 0.999999999, 0.0000115, 0.5 - 1e-9, 43199.0 / 86400, 1.0 / 86400 - 1e-10};
    for (TDateTime day : days)
        for (TDateTime time : times)
            for (TDateTime value : {day + time, day - time}) {
                SCOPED_TRACE(value);
                EXPECT_EQ(DateToStr(value), FormatDateTime("m/d/yyyy", value));
                EXPECT_EQ(TimeToStr(value), FormatDateTime("h:nn:ss AMPM", value));
            }
}

TEST(DateTime, UsTextForms)
{
    const TDateTime t = EncodeDateTime({2026, 3, 5}, {15, 4, 5, 0});
    EXPECT_EQ(DateToStr(t), "3/5/2026");
    EXPECT_EQ(TimeToStr(t), "3:04:05 PM");
    EXPECT_EQ(DateTimeToStr(t), "3/5/2026 3:04:05 PM");
    // A value with no time of day is written as its date alone.
    EXPECT_EQ(DateTimeToStr(DateOf(t)), "3/5/2026");
    EXPECT_EQ(TimeToStr(EncodeTime(0, 0, 0, 0)), "12:00:00 AM");
    EXPECT_EQ(FormatDateTime("mm/dd/yy hh:nn:ss.zzz", t), "03/05/26 15:04:05.000");
    // "mm" means the month after the year but the minutes after "hh", so one format holds both
    // readings.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:mm", t), "2026-03-05 15:04");
    EXPECT_EQ(FormatDateTime("dddd, mmmm d \"at\" h:nn am/pm", t), "Thursday, March 5 at 3:04 pm");
}

TEST(DateTime, ParsesUsText)
{
    EXPECT_EQ(StrToDate("3/5/2026"), EncodeDate(2026, 3, 5));
    // A year of two digits gets its century from its value: 99 becomes 1999, 07 becomes 2007.
    EXPECT_EQ(StrToDate("12/31/99"), EncodeDate(1999, 12, 31));
    EXPECT_EQ(StrToDate("1/2/07"), EncodeDate(2007, 1, 2));
    EXPECT_DOUBLE_EQ(StrToTime("3:04:05 PM"), EncodeTime(15, 4, 5, 0));
    EXPECT_DOUBLE_EQ(StrToTime("12:30 am"), EncodeTime(0, 30, 0, 0));
    EXPECT_DOUBLE_EQ(StrToDateTime("3/5/2026 15:04:05.120"), EncodeDateTime({2026, 3, 5}, {15, 4, 5, 120}));
    // A month of 13 is not reread as a day, a date needs its year, and text left over after a
    // valid date spoils the whole.
    for (const char *bad : {"13/1/2026", "2/30/2026", "3/5", "abc", "3/5/2026 x", "25:00"})
        EXPECT_THROW(StrToDateTime(bad), EConvertError) << bad;
}
