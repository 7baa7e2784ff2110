#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/datetime.h"

class tSchedule;

// What the calendar handled, kept across a close and a kill in the table
// "CalendarRuns.DB" of the data directory, beside the event queue's
// "Pending.DB", so that one transaction holds an event's start and the events
// it queued. A row is a schedule (its id upper-cased), a due time, the zone's
// offset at the due time (so that a start compares instants, whatever summer
// time did meanwhile) and an event number: 0 for the whole due time (the offer
// declined), n for the n-th event of the stored schedule started by the run
// for that due time, -1 for the due time handed out: offered through the
// "Schedule Overdue" prompt, or its run started by the calendar. The next
// start offers again a due time handed out and not answered (declined, or
// every event started): shell/calendar_timer.h says when. The record never
// stops what it records: a failure to read or write it goes to the log, and
// the calendar then offers what it holds no row of; a due time handed out
// whose row could not be written is remembered while tillhost runs, so that
// the calendar can hold "Last Time Ran" before it until it is answered. A
// damaged record is kept aside under another name, said once in the log, and a
// fresh one takes its place before any transaction meets it. A record of an
// earlier form, without the offsets, is brought to this one as it is first
// used, or read as it stands while it cannot be written (said once in the
// log); its rows take the offset their due times have by the zone's rules. A
// row that cannot be read, or holds what no due time of the calendar has (a
// day off the calendar's, an offset of more than a day), is left out, said
// once in the log.

// A schedule's due time as the calendar keys it: the id upper-cased and the
// due time in whole milliseconds.
using TCalendarRunKey = std::pair<std::string, std::int64_t>;
TCalendarRunKey CalendarRunKey(const std::string &ScheduleId, plat::TDateTime Due);

// What the record holds of one due time.
struct TRecordedRun {
    bool Whole = false;              // declined: nothing of it runs
    bool HandedOut = false;          // offered through the prompt, or its run started
    std::set<std::int32_t> Started;  // the events started
    std::int64_t OffsetMs = 0;       // the zone's offset at the due time
};
using TCalendarRecord = std::map<TCalendarRunKey, TRecordedRun>;

// The record as stored (empty when the table is not there yet).
TCalendarRecord LoadCalendarRecord();
// The whole due time as handled.
void RecordCalendarDueTime(const std::string &ScheduleId, plat::TDateTime Due);
// The due time of a schedule copy readied by PrepareCalendarRun as handed
// out, as the calendar offers it or starts its run. When the row cannot be
// written the copy notes it (tSchedule::UnrecordedHandOut), for
// EarliestUnrecordedHandOut.
void RecordCalendarHandOut(tSchedule &Schedule);
// Forgets every row of the due times.
void ForgetCalendarDueTimes(const std::vector<TCalendarRunKey> &Keys);
// Drops the rows of due times before Oldest, but those of the due times Keep.
void DropCalendarRecordBefore(plat::TDateTime Oldest, const std::set<TCalendarRunKey> &Keep = {});
// The earliest due time handed out whose row could not be written and that is
// not answered yet: its prompt or run still holds it with events left to
// start; 0 when there is none.
plat::TDateTime EarliestUnrecordedHandOut();

// Readies a schedule copy the calendar starts or offers for Due: its
// CalendarDue, and each event's CalendarEvent (its number in the stored
// schedule); the events of Started leave the copy.
void PrepareCalendarRun(tSchedule &Schedule, plat::TDateTime Due, const std::set<std::int32_t> &Started);
// Starts an event of a run: Start runs with a function that Start must call
// inside the transaction that queues the event's first actions, so that the
// event's start is recorded with them or not at all. An event of a schedule
// the calendar did not start, one whose start queued nothing (it failed at
// once), and one whose row failed in that transaction (which then queues
// without it) gets its row on its own.
void StartCalendarEvent(const tSchedule &Schedule, std::int32_t Event,
                        const std::function<void(const std::function<void()> &Record)> &Start);
// The whole due time of a schedule copy the calendar offered, as handled
// (nothing for a copy the calendar did not offer).
void RecordCalendarDecline(const tSchedule &Schedule);
