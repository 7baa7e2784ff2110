#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "automation/calendar_event_ids.h"

// The rows that the calendar's record (automation/calendar_record.h) could
// not take, kept aside in the settings file, so that a start knows what was
// handled while the record could not be written (read-only, or a folder in its
// place). They count as the record's own until its prune drops them.
struct TCalendarRowAside {
    std::string ScheduleId; // upper-cased
    std::int64_t DueMs = 0;
    std::int32_t Event = 0;
    std::int64_t OffsetMs = 0;
    std::int32_t Events = 0; // the hand-out's events; 0 in any other row
    // The events a hand-out's row was handed out with; empty in any other row.
    std::vector<TSchEventId> HandedOutWith;
    // The id (upper-cased) its due time was handed out under, where the
    // schedule was renamed since; empty where it is ScheduleId.
    std::string HandedOutAs;
};

// Adds a row; plat::Exception when the settings file cannot take it either.
void KeepCalendarRowAside(const TCalendarRowAside &Row);
// A row kept aside that does not read as one, or holds what no row of the
// record does (a due time off the calendar's days, an offset of more than a
// day, an event number out of range): the schedule it names (empty when it
// names none) and why it is left out.
using TUnreadableRowAside = std::function<void(const std::string &ScheduleId, const std::string &Why)>;
// The rows kept aside; each that does not read is left out, told to
// Unreadable when given.
std::vector<TCalendarRowAside> CalendarRowsAside(const TUnreadableRowAside &Unreadable = {});
// Drops the rows kept aside for which Drop says true.
void DropCalendarRowsAside(const std::function<bool(const TCalendarRowAside &)> &Drop);
// Changes the rows kept aside, those that read, and writes them back.
void ChangeCalendarRowsAside(const std::function<void(std::vector<TCalendarRowAside> &Rows)> &Change);
