#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The rows that the calendar's record (automation/calendar_record.h) could
// not take, kept aside in the settings file, so that a start knows what was
// handled while the record could not be written (read-only, or a folder in its
// place). They count as the record's own until its prune drops them.
struct TCalendarRowAside {
    std::string ScheduleId; // upper-cased
    std::int64_t DueMs;
    std::int32_t Event;
    std::int64_t OffsetMs;
    std::int32_t Events; // the hand-out's events; 0 in any other row
};

// Adds a row; plat::Exception when the settings file cannot take it either.
void KeepCalendarRowAside(const TCalendarRowAside &Row);
// The rows kept aside; one that does not read as a row is left out.
std::vector<TCalendarRowAside> CalendarRowsAside();
// Drops the rows kept aside for which Drop says true.
void DropCalendarRowsAside(const std::function<bool(const TCalendarRowAside &)> &Drop);
