#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/calendar_record.h"
#include "automation/schedules.h"
#include "platform/core/cp1252.h"

// One run of a schedule, as its running-schedule window shows it: the event
// lines in order of next run, the next line to start, the count-down, and the
// schedule itself, which the run owns until every event has ended. The window
// calls Tick from its timer and waits the interval it answers; time is read
// only from plat::Now().
class TScheduleRun {
public:
    TScheduleRun(std::unique_ptr<tSchedule> Schedule, const TScheduleRunOptions &Options, TRunLog Log);
    // Frees the schedule when still held; callbacks of events still queued
    // then reach nothing.
    ~TScheduleRun();
    TScheduleRun(const TScheduleRun &) = delete;
    TScheduleRun &operator=(const TScheduleRun &) = delete;

    struct TTick {
        bool Enabled = false;        // false: the run's timer stays off for good
        std::int64_t IntervalMs = 0; // until the next tick
        std::string CountDown;       // new "Next Poll in:" text; empty when unchanged
        int SelectedLine = -1;       // the line to select; -1 when unchanged
    };
    // One step of the run: frees the schedule once every event has ended,
    // starts the next event when it is due, or counts down to it.
    TTick Tick();

    // A line as last drawn: its text and the colour reference of its state.
    struct TLine {
        std::string Text;
        std::uint32_t Colour = 0;
    };
    int LineCount() const { return int(FLines.size()); }
    // The line's text and colour (live while the schedule is held, else as
    // last stored), and stores "text TAB colour" as the line's text.
    TLine DrawLine(int Index);
    // The stored texts of every line, as printed.
    std::vector<std::string> LineTexts() const;

    tSchedule *Schedule() const { return FSchedule.get(); }
    int NextIndex() const { return FNextIndex; }
    // Whether the calendar run stopped as dropped with events still to start
    // (its schedule's id taken by another schedule): none of them will start.
    bool Dropped() const { return FDropped; }
    // Called when an event has ended, after its state was set.
    std::function<void()> OnChanged;

    // The colour reference (blue * 65536 + green * 256 + red) of a state.
    static std::uint32_t StateColour(std::uint8_t State);
    // The count-down text and the next interval for Remaining days to go at
    // the second Second of the current minute.
    static TTick CountDown(double Remaining, int Second);

private:
    struct TEntry {
        std::string Text;
        tSchEvent *Event;
    };
    void eventEnded();

    std::unique_ptr<tSchedule> FSchedule;
    TScheduleRunOptions FOptions;
    TRunLog FLog;
    std::vector<TEntry> FLines;
    int FNextIndex = 0;
    // Reached by the events' callbacks, cleared when the run goes.
    struct TAlive {
        TScheduleRun *Run;
    };
    std::shared_ptr<TAlive> FAlive;
    bool FDropped = false;
    // The schedule follows a rename in the Schedule List: the events still to
    // start run under its new id, and a calendar run's record goes with it. A
    // calendar run of a schedule whose id another schedule took (this one
    // deleted before, and the other renamed, added or duplicated to its id)
    // stops: its events not started yet end "Failed" without starting, and it
    // records nothing more, the record's rows of the id being the other
    // schedule's; its due time when it had such events, the run then dropped.
    std::optional<plat::TDateTime> nameTaken(const std::string &OldId, const std::string &NewId);
    TCalendarNameWatch FNames{
        [this](const std::string &OldId, const std::string &NewId) { return nameTaken(OldId, NewId); }};
};
