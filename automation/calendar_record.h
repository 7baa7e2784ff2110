#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "automation/calendar_event_ids.h"
#include "platform/core/datetime.h"

class tSchedule;

// What the calendar handled, kept across a close and a kill in the table
// "CalendarRuns.DB" of the data directory, beside the event queue's
// "Pending.DB", so that one transaction holds an event's start and the events
// it queued. A row is a schedule (its id upper-cased), a due time, the zone's
// offset at the due time (so that a start compares instants, whatever summer
// time did meanwhile) and an event number: 0 for the whole due time (the offer
// declined, a run of an earlier form left with nothing to run, or a run the
// calendar no longer gives, dropped), -1 for the
// due time handed out: offered through the "Schedule Overdue" prompt, or its
// run started by the calendar, with the events the stored schedule had as it
// was first handed out, each by what it is (machine, script, time of day), and
// n for the n-th of those events started by the run for that due time; a
// schedule the Schedule List stores under a new id takes its rows along, each
// then saying the id its due time was handed out under, and one it stores
// under the id of a schedule deleted before (renamed, added or duplicated)
// drops that schedule's rows. The next
// start offers again a due time handed out and not answered (declined, or every
// event it was handed out with started), and its run goes on with the events it
// was handed out with that did not start, as they were handed out, as it would
// have gone on had tillhost kept running: an edit of the schedule since (events
// added, removed or moved, the schedule emptied, deleted or renamed) counts from its
// next due time; shell/calendar_timer.h says when. The record never stops what
// it records: a failure to read or write it goes to the log, and a row it
// cannot take is kept aside in the settings file
// (automation/calendar_record_aside.h) and read with its own, so that a start
// reruns nothing that ran while the record could not be written. A damaged
// record is kept aside under another name, said once in the log, and a fresh
// one takes its place before any transaction meets it. A record of an earlier
// form, without the offsets or the hand-outs' events, is brought to this one as
// it is first used, or read as it stands while it cannot be written (said once
// in the log); its rows take the offset their due times have by the zone's
// rules, and its events are numbered by their places in the stored schedule, as
// that tillhost numbered them, until their due times are answered. A row that
// cannot be read (a hand-out whose list of events is longer or shorter than
// its count too), or holds what no due time of the calendar has (a day off the
// calendar's, an offset of more than a day), is left out, said once in the log
// in a line of sane length; a run whose hand-out is left out so goes by its
// stored schedule, its events numbered by place.

// A schedule's due time as the calendar keys it: the id upper-cased and the
// due time in whole milliseconds.
using TCalendarRunKey = std::pair<std::string, std::int64_t>;
TCalendarRunKey CalendarRunKey(const std::string &ScheduleId, plat::TDateTime Due);

// What the record holds of one due time.
struct TRecordedRun {
    bool Whole = false;              // declined, or left with nothing to run
    bool HandedOut = false;          // offered through the prompt, or its run started
    std::set<std::int32_t> Started;  // the events started
    std::int64_t OffsetMs = 0;       // the zone's offset at the due time
    // The events it was handed out with, numbered from 1 in this order (the
    // numbers of Started); empty when the record numbers them by their places
    // in the stored schedule (rows of a record made before it kept them).
    std::vector<TSchEventId> HandedOutWith;
    // How many events the stored schedule had at the latest hand-out (those
    // of HandedOutWith where it says them); 0 when the record does not say.
    std::int32_t HandedOutEvents = 0;
    // The id (upper-cased) the schedule had as the due time was handed out,
    // where the Schedule List has stored it under the key's id since; empty
    // where it is the key's.
    std::string HandedOutAs;

    // Whether nothing of it is left to start: declined, or every event it was
    // handed out with started. Where the events are numbered by place, and
    // the hand-out's count is not known, the stored schedule's events now
    // (EventsNow) count.
    bool Answered(std::size_t EventsNow) const;
};
using TCalendarRecord = std::map<TCalendarRunKey, TRecordedRun>;

// The record as stored (empty when the table is not there yet), with the
// rows kept aside.
TCalendarRecord LoadCalendarRecord();
// The due times of the record's runs that a start may still go on with:
// handed out (or with events started) and not answered, a hand-out whose
// count of events the record does not say among them.
std::vector<plat::TDateTime> OpenCalendarDueTimes();
// The whole due time as handled.
void RecordCalendarDueTime(const std::string &ScheduleId, plat::TDateTime Due);
// The due time of a schedule copy readied by PrepareCalendarRun as handed
// out, as the calendar offers it or starts its run, with the events it was
// handed out with (CalendarHandOut, kept by every hand-out of the due time).
void RecordCalendarHandOut(const tSchedule &Schedule);
// The due time of a schedule copy that PrepareCalendarRun left without events
// (a run of an earlier form, whose events at the places still to start have
// left the schedule) as handled, said in the log.
void RecordCalendarRunLeftEmpty(const tSchedule &Schedule);
// The due time of a schedule (its id as the calendar spells it) whose run was
// handed out and still had events to start, but that the calendar no longer
// gives (a day line, a set's rule or the start time changed since), as
// handled, said in the log.
void RecordCalendarRunDropped(const std::string &ScheduleId, plat::TDateTime Due);
// Says in the log that the run of a schedule copy readied by
// PrepareCalendarRun goes on with events its schedule no longer has (Gone).
void SayCalendarRunGoesOnWithout(const tSchedule &Schedule, const std::vector<TSchEventId> &Gone);
// Forgets every row of the due times, kept aside too.
void ForgetCalendarDueTimes(const std::vector<TCalendarRunKey> &Keys);
// Drops the rows of due times before Oldest, but those of the due times Keep;
// of the rows kept aside too.
void DropCalendarRecordBefore(plat::TDateTime Oldest, const std::set<TCalendarRunKey> &Keep = {});

// The Schedule List storing a schedule (Store stores it): its Edit over the
// one stored under OldId, under that id or a new one, NewId; its Add or
// Duplicate as a new schedule under NewId, OldId empty. A schedule stored so
// under an id that is not its own already (renamed, or new) takes the name,
// in the calendar's record too: under a new id, the record's rows of OldId go
// to NewId in the transaction that stores the schedule, each saying the id its
// due time was handed out under, so that the renamed schedule is the same
// schedule: its run goes on as it was handed out and an edit counts from its
// next due time, whatever else the same edit changed. The name is the
// schedule's alone from then on: the rows NewId had of its own (a schedule of
// that id deleted before) are dropped first, so that a new schedule is one
// stored under a name new to the calendar. Every TCalendarNameWatch is then
// told, so that what holds the schedule (the calendar's lists, a running
// window, a prompt) follows a rename, a run handed out before it writing its
// rows under the new id, and a calendar run of the schedule that had NewId
// still going (its running window, its prompt, its due time listed) stops, so
// that no row of it meets the new holder's; the log says once each such run
// dropped with events still to start, the record's latest one of NewId and
// those the watches stopped. Where the record cannot be written the schedule
// is stored all the same, its rows left as they were and nothing told (said
// in the log).
void StoreSchedule(const std::string &OldId, const std::string &NewId, const std::function<void()> &Store);
// Told, while it lives, of each schedule StoreSchedule stored under an id not
// its own before, with the record's rows, once it is stored: renamed from
// OldId, or new (OldId empty). Where it holds a calendar run of NewId's own
// schedule (deleted before), it stops that run and answers the run's due time
// when it had events still to start.
class TCalendarNameWatch {
public:
    using TNameTaken =
        std::function<std::optional<plat::TDateTime>(const std::string &OldId, const std::string &NewId)>;
    explicit TCalendarNameWatch(TNameTaken NameTaken);
    ~TCalendarNameWatch();
    TCalendarNameWatch(const TCalendarNameWatch &) = delete;
    TCalendarNameWatch &operator=(const TCalendarNameWatch &) = delete;

private:
    TNameTaken FNameTaken;
};

// Readies a copy of the stored schedule that the calendar starts or offers
// for Due (a schedule of the id and no events where it is no longer stored),
// with what the record holds of Due (nothing for a due time not handed out
// yet): its CalendarDue, CalendarHandOut and CalendarEvents, and each event's
// CalendarEvent. A due time not handed out yet is handed out with the copy's
// events. One handed out goes on as it was handed out: the copy's events
// become those it was handed out with that did not start, whatever the
// schedule holds now. Where the record numbers them by place, the events at
// the places started leave the copy. Gives the events the copy goes on with
// that the schedule no longer has, alike ones counted as such.
std::vector<TSchEventId> PrepareCalendarRun(tSchedule &Schedule, plat::TDateTime Due, const TRecordedRun &Recorded);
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
