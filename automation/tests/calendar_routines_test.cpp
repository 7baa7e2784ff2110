/*
 * Tests calendar rules that decide which schedules run on a day. A text line such as
 * "A=4/10/2002,4/20/2002,1,1" is parsed into a rule, the rule becomes a set of day offsets from a
 * reference date, and the schedule functions turn matching lines into a list of names. The rule
 * tests compare offsets with fixed lists and with a slow day-by-day walk. Later tests cover
 * damaged lines, the merging of calendar and set names, the cleanup of sets, date text and the
 * stored files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "automation/calendar_routines.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "testsupport/temp_root.h"

namespace {

using plat::EncodeDate;
using plat::TDateTime;

// Turns the day set into ascending offsets from the reference date, so a failed comparison prints
// readable day numbers.
std::vector<int> offsets(const TDaySet &Days)
{
    std::vector<int> out;
    for (int o = 0; o < kCalendarWindowDays; ++o)
        if (Days[std::size_t(o)])
            out.push_back(o);
    return out;
}

// Both ends are inclusive, but To is reached only if Step lands on it: range(0, 60, 7) ends at 56.
std::vector<int> range(int From, int To, int Step = 1)
{
    std::vector<int> out;
    for (int o = From; o <= To; o += Step)
        out.push_back(o);
    return out;
}

TEST(CalendarRules, DaysOfEachRuleInTheWindow)
{
    // The fields after the two dates are mode, count and weekday mask. Offset 0 is the reference
    // day and 60 is still inside the window: from April 1, May 31 is offset 60. Mask characters
    // run from Sunday to Saturday. In mode 1 a count of 0 hands the choice to the mask. In mode 2
    // the week holding the start counts as the first, so a start on Wednesday 1/2/2002 with count
    // 2 skips Monday 1/7 and first selects 1/14, offset 15.
    struct Case {
        const char *name;
        std::string line;
        TDateTime reference;
        std::vector<int> expected;
    } cases[] = {
        {"every day: first and last day, nothing outside", "A=4/10/2002,4/20/2002,1,1", EncodeDate(2002, 4, 1),
         range(9, 19)},
        {"empty mask selects nothing", "A=4/10/2002,4/20/2002,1,0,0000000", EncodeDate(2002, 4, 1), {}},
        {"Monday to Friday from a Monday", "A=01/07/2002,06/30/2002,1,0,0111110", EncodeDate(2002, 1, 5),
         {2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 23, 24, 25, 26, 27, 30, 31, 32, 33, 34,
          37, 38, 39, 40, 41, 44, 45, 46, 47, 48, 51, 52, 53, 54, 55, 58, 59, 60}},
        {"a short mask counts missing days as not selected", "A=01/06/2002,06/30/2002,1,0,1", EncodeDate(2002, 1, 6),
         range(0, 60, 7)},
        {"every 3 days counted from a start 10 days back", "A=3/22/2002,12/31/2002,1,3", EncodeDate(2002, 4, 1),
         range(2, 59, 3)},
        {"day 31: silent in April", "A=1/1/2002,12/31/2002,3,31", EncodeDate(2002, 4, 1), {60}},
        {"day 31: silent in February", "A=1/1/2002,12/31/2002,3,31", EncodeDate(2002, 2, 1), {58}},
        {"day 29 in a leap year", "A=1/1/2004,12/31/2004,3,29", EncodeDate(2004, 2, 1), {28, 57}},
        {"day 29 in a common year", "A=1/1/2003,12/31/2003,3,29", EncodeDate(2003, 2, 1), {56}},
        {"every second week's Monday from a Wednesday", "A=1/2/2002,12/31/2002,2,2,0100000",
         EncodeDate(2001, 12, 30), {15, 29, 43, 57}},
        {"weekends of every week across the year end", "A=12/25/2002,1/10/2003,2,1,1000001",
         EncodeDate(2002, 12, 25), {3, 4, 10, 11}},
        {"every day across the year end", "A=12/30/2002,1/2/2003,1,1", EncodeDate(2002, 12, 29), {1, 2, 3, 4}},
        {"weekly with count 0 selects nothing", "A=1/1/2002,12/31/2002,2,0,1111111", EncodeDate(2002, 4, 1), {}},
        {"unknown mode selects nothing", "A=1/1/2002,12/31/2002,4,1", EncodeDate(2002, 4, 1), {}},
        {"negative count selects nothing", "A=1/1/2002,12/31/2002,1,-2", EncodeDate(2002, 4, 1), {}},
        {"no = selects nothing", "A 1/1/2002", EncodeDate(2002, 4, 1), {}},
        {"two-digit years widen", "A=12/31/99,1/2/00,1,1", EncodeDate(1999, 12, 30), {1, 2, 3}},
        {"a set that ended", "A=1/1/2002,3/31/2002,1,1", EncodeDate(2002, 4, 1), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(offsets(AutoSetRuleDays(ParseAutoSetRule(c.line), c.reference)), c.expected) << c.name;
}

// The days a walk from the set's start finds, as the rules are defined.
TDaySet walked(const TAutoSetRule &Rule, TDateTime Reference)
{
    TDaySet days;
    // Whole day numbers drop any time of day, so the comparisons and the subtraction below work on
    // dates alone.
    const long ref = long(Reference), start = long(Rule.Start), end = long(Rule.End);
    // The walk visits days before the window too, because the rhythm counts from the start; mark
    // discards those and keeps offsets 0 to 60.
    const auto mark = [&](long day) {
        if (day >= ref && day <= ref + 60 && day >= start && day <= end)
            days.set(std::size_t(day - ref));
    };
    // Count must be positive here, since a step of 0 would loop forever. The mask is not consulted
    // in this mode.
    if (Rule.Mode == 1)
        for (long day = start; day <= end; day += Rule.Count)
            mark(day);
    if (Rule.Mode == 2)
        for (long day = start; day <= end;) {
            // DayOfWeek numbers Sunday as 1, so subtracting 1 gives the mask index, 0 for Sunday
            // to 6 for Saturday.
            const int wd = plat::DayOfWeek(TDateTime(day)) - 1;
            if (Rule.Mask[std::size_t(wd)])
                mark(day);
            // Weeks are skipped only after a Saturday, so a start in midweek still uses the rest
            // of its own week. With count 2 the step from Saturday is 8 days, to the Sunday after
            // the skipped week.
            day += wd == 6 ? 1 + 7 * (Rule.Count - 1) : 1;
        }
    return days;
}

TEST(CalendarRules, JumpsToTheWindowFindTheDaysOfTheWalk)
{
    const TDateTime reference = EncodeDate(2026, 3, 14);
    // The starts lie on the reference day, around one and two week lengths before it, and far
    // back, so the first selected day falls at differing points of the rhythm. The end at offset
    // 40 also requires that offsets 41 to 60 stay empty.
    for (int back : {0, 1, 6, 7, 13, 300, 1000})
        for (int count : {2, 3, 5, 7, 13, 52}) {
            for (const char *mode : {"1,", "2,"}) {
                const std::string line = "A=" + CalendarDateText(reference - back) + "," +
                                         CalendarDateText(reference + 40) + "," + mode + std::to_string(count) +
                                         ",1010011";
                const TAutoSetRule rule = ParseAutoSetRule(line);
                EXPECT_EQ(AutoSetRuleDays(rule, reference), walked(rule, reference)) << line;
            }
        }
}

TEST(CalendarRules, DamagedLinesNameFileLineAndText)
{
    const std::string lines[] = {
        "A=13/45/2002,12/31/2002,1,1", "A=12/1/2002,x,1,1",          "A=12/1/2002,12/31/2002,z,1",
        "A=12/1/2002,12/31/2002,1,300", "A=12/1/2002,12/31/2002,3,1x", "A=12/1/2002,12/31/2002,2,q,1000001",
    };
    for (const std::string &line : lines) {
        const std::vector<std::string> sets{"B=1/1/2002,12/31/2002,1,1", line};
        std::vector<std::string> result;
        std::string setName;
        try {
            AutoSetSchedules(sets, {"A", "B"}, result, EncodeDate(2002, 12, 5), 0, setName);
            ADD_FAILURE() << line;
        } catch (const ECalendarLine &e) {
            EXPECT_EQ(e.File(), "autosets.txt");
            EXPECT_EQ(e.LineNumber(), 2);
            EXPECT_EQ(e.Text(), line);
            EXPECT_NE(std::string(e.what()).find(line), std::string::npos);
        }
        // The check finds the same damage without being given a day to evaluate.
        EXPECT_THROW(CheckCalendarLines({}, sets), ECalendarLine) << line;
    }
    // After the date line, a calendar line needs a numeric day offset and an "=". A bad key, a
    // missing "=" and an unreadable date are each refused, while a time after the date is
    // accepted.
    EXPECT_THROW(CheckCalendarLines({"3/14/2026", "x=Close"}, {}), ECalendarLine);
    EXPECT_THROW(CheckCalendarLines({"3/14/2026", "5"}, {}), ECalendarLine);
    EXPECT_THROW(CheckCalendarLines({"someday", "5=Close"}, {}), ECalendarLine);
    EXPECT_NO_THROW(CheckCalendarLines({"3/14/2026 10:00:00", "5=Close"}, {"A=1/1/2002,12/31/2002,3,15"}));
}

TEST(CalendarSchedulesOfADay, CalendarLinesAndSetsAddEachNameOnce)
{
    const TDateTime today = EncodeDate(2026, 3, 14);
    const std::vector<std::string> names{"Morning", "Close", "Night"};
    // The first line is the base date and the keys are days after it. The base is today - 3 and
    // the day asked for is today + 2, so the line "5=" matches.
    const std::vector<std::string> calendar{CalendarDateText(today - 3), "1=Night", "5=Close\tmorning"};
    std::vector<std::string> result;
    std::string dayText;
    CalendarSchedules(calendar, names, result, today + 2, dayText);
    EXPECT_EQ(dayText, "Close\tmorning");
    // Names keep the spelling of the calendar line, here "morning", not that of the names list.
    EXPECT_EQ(result, (std::vector<std::string>{"Close", "morning"}));
    std::string setName;
    // Close and Morning are already listed, compared without regard to case, Unknown is not a
    // known name, and the third set starts in April. Only Night is added, yet setName ends as the
    // last set that applies, even though that one added nothing.
    AutoSetSchedules({"Night\tClose=1/1/2026,12/31/2026,1,1", "Morning\tUnknown=3/1/2026,3/31/2026,1,1",
                      "Night=4/1/2026,4/30/2026,1,1"},
                     names, result, today + 2, 0, setName);
    EXPECT_EQ(result, (std::vector<std::string>{"Close", "morning", "Night"}));
    EXPECT_EQ(setName, "Morning\tUnknown");

    result.clear();
    // A matching line with nothing after "=" yields one empty name, unlike a day without a line,
    // which yields no entry.
    CalendarSchedules({CalendarDateText(today), "2="}, names, result, today + 2, dayText);
    EXPECT_EQ(result, std::vector<std::string>{""});
    result.clear();
    CalendarSchedules({CalendarDateText(today)}, names, result, today, dayText);
    EXPECT_TRUE(result.empty());
    EXPECT_THROW(CalendarSchedules({CalendarDateText(today), "x=Close"}, names, result, today, dayText),
                 ECalendarLine);
}

// The lists of many days from the files read once: each day's as
// CalendarSchedules and then AutoSetSchedules give it, a damaged line failing
// the days whose evaluation reaches it.
TEST(CalendarSchedulesOfADay, DayListsOfAStretchFromTheFilesReadOnce)
{
    const TDateTime first = EncodeDate(2026, 3, 1);
    const std::vector<std::string> names{"Morning", "Close", "Night"};
    const std::vector<std::string> calendar{CalendarDateText(first), "0=Close\tclose", "2=Night", "x=Close",
                                            "4=Morning"};
    const std::vector<std::string> sets{"Night\tCLOSE=3/1/2026,3/31/2026,1,2", "Gone\tMorning=3/2/2026,3/2/2026,1,1"};
    // Construction must succeed although the calendar holds a damaged line; the error surfaces
    // later, from DayList.
    const TCalendarDayLists days(calendar, sets, names);
    const struct {
        int day;
        std::vector<std::string> expected; // empty: the damaged line fails the day
    } cases[] = {
        {0, {"Close", "close", "Night"}},
        {2, {"Night", "Close"}},
        {1, {}}, // no line before the damaged one
        {4, {}}, // its line after the damaged one
    };
    // The leftover entry must vanish on the first call: DayList replaces the contents instead of
    // appending.
    std::vector<std::string> result{"left from before"};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day);
        if (c.expected.empty()) {
            EXPECT_THROW(days.DayList(first + c.day, result), ECalendarLine);
            continue;
        }
        days.DayList(first + c.day, result);
        EXPECT_EQ(result, c.expected);
    }
    const TCalendarDayLists setsOnly({}, sets, names);
    // March 2 falls between the days of the two-day rhythm, so only the second set applies, and
    // its unknown name Gone is left out.
    setsOnly.DayList(first + 1, result);
    EXPECT_EQ(result, std::vector<std::string>{"Morning"});
    // A set that applies does not end the search as a calendar match does, so the damaged line
    // after it still fails the day.
    const TCalendarDayLists damagedSet({}, {sets[1], "Night=3/1/2026,bad,1,1"}, names);
    EXPECT_THROW(damagedSet.DayList(first + 1, result), ECalendarLine);
}

TEST(CalendarSets, ScheduleIndexesAreDynamicAndInListOrder)
{
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i)
        names.push_back("S" + std::to_string(i));
    // Indexes count from 0 and reach past 255. The two spellings of S2 collapse into one entry,
    // None is dropped, and 2 comes before 299 although the set names S299 first.
    const std::vector<std::string> sets{"S299\ts2\tNone\tS2=1/1/2026,1/2/2026,1,1"};
    EXPECT_EQ(AutoSetScheduleIndexes(sets, 0, names), (TScheduleSet{2, 299}));
}

TEST(CalendarSets, CleanUpComparesWholeNamesAndReturnsWhatItDropped)
{
    std::vector<std::string> sets{"Closed=1/1/2026,1/2/2026,1,1", "close\tGone=1/1/2026,1/2/2026,1,1",
                                  "Gone=1/1/2026,1/2/2026,1,1"};
    // A set stays, with its text unchanged, if at least one of its names exists in any letter
    // case. "Closed" does not count as "Close".
    const std::vector<std::string> removed = DropAutoSetsWithoutSchedules(sets, {"Close"});
    EXPECT_EQ(sets, std::vector<std::string>{"close\tGone=1/1/2026,1/2/2026,1,1"});
    EXPECT_EQ(removed, (std::vector<std::string>{"Closed=1/1/2026,1/2/2026,1,1", "Gone=1/1/2026,1/2/2026,1,1"}));
}

TEST(CalendarDates, WrittenMonthDayFourDigitYearAndReadWidened)
{
    EXPECT_EQ(CalendarDateText(EncodeDate(2002, 3, 5)), "3/5/2002");
    EXPECT_EQ(CalendarDate("12/31/99"), EncodeDate(1999, 12, 31));
    EXPECT_EQ(CalendarDate("03/05/02"), EncodeDate(2002, 3, 5));
    EXPECT_EQ(CalendarDate("12/31/2001"), EncodeDate(2001, 12, 31));
    // The time of day is dropped, leaving the plain date.
    EXPECT_EQ(CalendarDate("2/29/2004 23:15:00"), EncodeDate(2004, 2, 29));
    EXPECT_THROW(CalendarDate("2/29/2003"), plat::EConvertError);
}

TEST(CalendarFiles, LinesEndInCrLfAndOnlyTheOwnerReadsThem)
{
    // Declared before the alias and file calls, so it is in place for them and is destroyed last.
    testsupport::TempRoot root;
    db::EnsureDataAlias();
    // Nothing has been saved yet, and loading gives an empty list instead of an error.
    EXPECT_TRUE(LoadCalendarFile(kCalendarFile).empty());
    SaveCalendarFile(kColorsFile, {"Close=33023", "Night\tClose=255"});
    // Binary mode keeps the carriage returns visible to the comparison on platforms that translate
    // line ends.
    std::ifstream in(plat::hostPath(CalendarFilePath(kColorsFile)), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), "Close=33023\r\nNight\tClose=255\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(plat::hostPath(CalendarFilePath(kColorsFile)).c_str(), &st), 0);
    // The mask removes the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The upper-case name reaches the same file, and the line ends are stripped on loading.
    EXPECT_EQ(LoadCalendarFile("COLORS.TXT"), (std::vector<std::string>{"Close=33023", "Night\tClose=255"}));
    SaveCalendarFile(kAutoSetsFile, {});
    EXPECT_TRUE(LoadCalendarFile(kAutoSetsFile).empty());
}

} // namespace
