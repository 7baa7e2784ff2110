#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "automation/calendar_routines.h"

// The state of the "Schedule Calendar" window without its widgets: the four
// lists it edits, the 61-day window, the schedules each day carries (from the
// calendar lines, and with the automatic sets), the colour sets that paint
// the days, and the grid of weeks with its month banners.
//
// The window shows and changes the days from today on. Of the days before, it
// keeps the lines a start of tillhost can still reach, which no store, Clear
// or deleted colour set removes: yesterday's (its list runs to today's start
// time, and a start lists it), and those whose lists may hold the due time of
// a run still open in the calendar's record (OpenDueTimes: the day of each and
// the day before, as the start time decides which list holds it). The other
// past days' lines go at the next store.
class TCalendarModel {
public:
    static constexpr std::uint32_t kWhite = 16777215;
    static constexpr std::uint32_t kSelected = 14084567;
    static constexpr std::uint32_t kAqua = 16776960;
    static const std::array<std::uint32_t, 24> kPalette;

    TCalendarModel(std::vector<std::string> Names, std::vector<std::string> Calendar,
                   std::vector<std::string> ColorSets, std::vector<std::string> AutoSets, plat::TDateTime Today,
                   const std::vector<plat::TDateTime> &OpenDueTimes = {});

    std::vector<std::string> Names;
    std::vector<std::string> CalendarLines;
    std::vector<std::string> ColorSets;
    std::vector<std::string> AutoSets;
    plat::TDateTime Today;
    plat::TDateTime FirstDay;
    std::array<TScheduleSet, kCalendarWindowDays> CalendarDays;
    std::array<TScheduleSet, kCalendarWindowDays> CombinedDays;

    // Names to positions (case ignored, unknown names left out) and back.
    TScheduleSet Positions(const std::vector<std::string> &Names) const;
    std::string NamesText(const TScheduleSet &Set) const;

    void BuildDaySets();
    // Rewrites the calendar lines from the window's days: the past days' lines
    // that no start reaches dropped, the others outside the window kept with
    // their offsets from today.
    void StoreLines();
    // What Execute hands back: stored lines, and an empty list when no day is left.
    void Finish();

    // The colour a day is painted in; a new combination gets a colour set.
    std::uint32_t DayColour(int Day);
    // Removes the colour sets no day, calendar line or automatic set uses.
    void PruneColorSets();
    // The set and colour of a colour-set line.
    TScheduleSet ColorSetSchedules(const std::string &Line) const;
    static std::uint32_t ColorSetColour(const std::string &Line);
    // Gives the set a colour chosen by the user; the refusal text, or empty.
    std::string SetColour(const TScheduleSet &Set, std::uint32_t Colour);
    // Deletes a colour set with the calendar days and automatic sets of exactly its schedules.
    void DeleteColorSet(std::size_t Index);

    void AddSchedule(int Day, int Position);
    void RemoveSchedule(int Day, int Position);
    // Empties every day from today on, in and out of the window.
    void Clear();
    void Next();
    void Prev();
    bool CanGoBack() const { return FirstDay > Today; }

    // The grid: the window day (0 to 60) of each cell, 61 for none; the month
    // banners (row and text); the grid's height.
    struct TBanner {
        int Row;
        std::string Text;
    };
    struct TGrid {
        std::array<std::array<int, 7>, 18> DayMap;
        std::vector<TBanner> Banners;
        int Height = 304;
    };
    TGrid Layout() const;

private:
    // The day of calendar line I (from 1).
    std::int64_t lineDay(std::size_t I) const;
    // Whether the line of Day, a day before today, is one a start can still reach.
    bool reachable(std::int64_t Day) const;
    // Drops the calendar lines of the days from today on for which Drop
    // (given the line's index) says true.
    void dropLines(const std::function<bool(std::size_t Line)> &Drop);
    bool colourUsed(std::uint32_t Colour) const;
    std::uint32_t newColour() const;
    void afterMove();

    // The days before today whose lines stay for the open runs.
    std::set<std::int64_t> FOpenRunDays;
};
