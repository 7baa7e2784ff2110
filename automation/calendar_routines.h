#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/core/exception.h"

// The calendar of automatic schedule sets: the files "calendar.txt" (schedules
// placed on single days), "autosets.txt" (sets of schedules with a rule and a
// date range) and "colors.txt" (the colours of sets of schedules), and the
// evaluation of the first two for a day.

// A damaged line of a calendar file: the file, its line number (1 first), its
// text and what is wrong with it.
class ECalendarLine : public plat::Exception {
public:
    ECalendarLine(std::string File, int LineNumber, std::string Text, const std::string &Reason);
    const std::string &File() const { return FFile; }
    int LineNumber() const { return FLineNumber; }
    const std::string &Text() const { return FText; }

private:
    std::string FFile;
    int FLineNumber;
    std::string FText;
};

inline constexpr const char *kCalendarFile = "calendar.txt";
inline constexpr const char *kColorsFile = "colors.txt";
inline constexpr const char *kAutoSetsFile = "autosets.txt";

// Days in the calendar's window: offsets 0 to 60 from a reference day.
inline constexpr int kCalendarWindowDays = 61;
using TDaySet = std::bitset<kCalendarWindowDays>;
// Positions in the schedule-name list, ascending.
using TScheduleSet = std::vector<int>;

// A parsed "autosets.txt" line.
struct TAutoSetRule {
    plat::TDateTime Start = 0;
    plat::TDateTime End = 0;
    std::uint8_t Mode = 0;  // 1 daily, 2 weekly, 3 monthly; anything else selects no day
    std::uint8_t Count = 0; // 1: 0 by mask, 1 every day, n every n days; 2: weeks; 3: day of month
    std::array<bool, 7> Mask{}; // Sunday first
};

// The date text the calendar files hold: M/d/yyyy.
std::string CalendarDateText(plat::TDateTime Date);
// A date of the calendar files: a time after the date is ignored, and a year
// of exactly two digits is widened (9x to 199x, others to 20xx).
// EConvertError "'<text>' is not a valid date" otherwise.
plat::TDateTime CalendarDate(const std::string &Text);

// The key of a line (the text before its first "="), its names (split at TAB)
// and the text after the "=".
std::string LineKey(const std::string &Line);
std::vector<std::string> SplitNames(const std::string &Text);
std::string JoinNames(const std::vector<std::string> &Names);
std::string LineValue(const std::string &Line);

// Parses one "autosets.txt" line. A line without "=", a mode other than 1, 2
// and 3 or a negative count give a rule that selects no day; a count above
// 255, a field that is no integer or a date that does not convert raise.
TAutoSetRule ParseAutoSetRule(const std::string &Line);
// The positions in Names (case ignored, first match) of the names of the key
// of AutoSets[Index]; names not in the list are left out.
TScheduleSet AutoSetScheduleIndexes(const std::vector<std::string> &AutoSets, int Index,
                                    const std::vector<std::string> &Names);
// The offsets 0..60 from Reference on which the rule falls.
TDaySet AutoSetRuleDays(const TAutoSetRule &Rule, plat::TDateTime Reference);
// Adds to Result (once each, case ignored) the names of the schedules of every
// set that applies on Reference + DayOffset; SetName is the key of the last
// such set. A damaged line raises ECalendarLine naming "autosets.txt".
void AutoSetSchedules(const std::vector<std::string> &AutoSets, const std::vector<std::string> &Names,
                      std::vector<std::string> &Result, plat::TDateTime Reference, int DayOffset,
                      std::string &SetName);
// Adds to Result the names "calendar.txt" places on Reference; DayText is the
// text after "=" of that day's line. A damaged line raises ECalendarLine.
void CalendarSchedules(const std::vector<std::string> &Calendar, const std::vector<std::string> &Names,
                       std::vector<std::string> &Result, plat::TDateTime Reference, std::string &DayText);

// The calendar files read once for the lists of many days (a load that
// catches up with the days a step of the clock passed), each line parsed once.
// A day's list is what CalendarSchedules and then AutoSetSchedules (DayOffset
// 0) add for that day to an empty list, and a damaged line raises
// ECalendarLine as they do, when a day's list reaches it.
class TCalendarDayLists {
public:
    TCalendarDayLists(const std::vector<std::string> &Calendar, const std::vector<std::string> &AutoSets,
                      const std::vector<std::string> &Names);
    ~TCalendarDayLists();
    TCalendarDayLists(const TCalendarDayLists &) = delete;
    TCalendarDayLists &operator=(const TCalendarDayLists &) = delete;

    // Replaces Result by the names on Day's list.
    void DayList(plat::TDateTime Day, std::vector<std::string> &Result) const;

private:
    struct TParsed;
    std::unique_ptr<const TParsed> FParsed;
};

// Raises ECalendarLine for the first damaged line of either list.
void CheckCalendarLines(const std::vector<std::string> &Calendar, const std::vector<std::string> &AutoSets);
// Removes the sets none of whose key names (case ignored) is a schedule of
// Names, and returns the removed lines.
std::vector<std::string> DropAutoSetsWithoutSchedules(std::vector<std::string> &AutoSets,
                                                      const std::vector<std::string> &Names);

// The path of a calendar file in the data directory.
std::string CalendarFilePath(const std::string &FileName);
// The lines of a calendar file (CR LF or LF); a missing file is empty.
std::vector<std::string> LoadCalendarFile(const std::string &FileName);
// Writes the lines, each ended by CR LF, readable by its owner only.
void SaveCalendarFile(const std::string &FileName, const std::vector<std::string> &Lines);
