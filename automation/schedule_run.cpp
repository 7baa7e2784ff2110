/*
 * Steps through a schedule's events under a caller's timer. Each Tick starts the next line's event
 * if it is due or counts down to it; past the last line it waits for started events to end and
 * then releases the schedule. FNextIndex marks the first line not yet started. DrawLine saves what
 * it shows in the lines, so they can still be drawn once the schedule is gone.
 */
#include "automation/schedule_run.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "automation/calendar_record.h"
#include "foundation/obj_array.h"
#include "platform/core/cp1252.h"
#include "platform/core/datetime.h"

TScheduleRun::TScheduleRun(std::unique_ptr<tSchedule> Schedule, const TScheduleRunOptions &Options, TRunLog Log)
    : FSchedule(std::move(Schedule)), FOptions(Options), FLog(std::move(Log)),
      FAlive(std::make_shared<TAlive>(TAlive{this}))
{
    // Events count from 1. The lines hold bare pointers into FSchedule, valid only until Tick
    // releases it.
    for (std::int32_t i = 1; i <= FSchedule->EventCount(); ++i)
        FLines.push_back({FSchedule->Event(i).DisplayText(), &FSchedule->Event(i)});
    // A sorted list: equal lines keep the order in which they were added.
    std::stable_sort(FLines.begin(), FLines.end(), [](const TEntry &a, const TEntry &b) {
        // Tick walks the lines in this order, so the text, not NextRun, decides which event comes
        // next.
        return plat::lowerCase(a.Text) < plat::lowerCase(b.Text);
    });
}

TScheduleRun::~TScheduleRun()
{
    // An event's end callback may fire after the run is gone; it finds no Run and does nothing.
    FAlive->Run = nullptr;
}

std::uint32_t TScheduleRun::StateColour(std::uint8_t State)
{
    // Blue sits in the high byte and red in the low one.
    switch (State) {
    case SesInProcess:
        return 0xFF0000;  // blue
    case SesSuccessful:
        return 0x008000;  // green
    case SesPartial:
        return 0x000080;  // maroon
    case SesFailed:
        return 0x0000FF;  // red
    default:
        return 0;         // black
    }
}

TScheduleRun::TTick TScheduleRun::CountDown(double Remaining, int Second)
{
    // Whole milliseconds, so that a binary remainder never shows a second less.
    const std::int64_t ms = std::max<std::int64_t>(0, std::llround(Remaining * plat::kMSecsPerDay));
    const std::int64_t hours = ms / 3600000;
    const std::int64_t minutes = ms % 3600000 / 60000;
    const std::int64_t seconds = ms % 60000 / 1000;
    // One hour and one minute gives "One hour and One minute.", two full hours give "2 hours and 0
    // minutes.", and 45 seconds replace the text with "45 seconds."
    std::string text = hours == 1 ? "One hour and " : hours == 0 ? "" : std::to_string(hours) + " hours and ";
    if (minutes == 1)
        text += "One minute.";
    else if (minutes == 0 && hours == 0)
        text = std::to_string(seconds) + " seconds.";
    else
        text += std::to_string(minutes) + " minutes.";
    TTick tick;
    tick.Enabled = true;
    tick.CountDown = text;
    // In the last minute it ticks every second. Before that it aims at the next full minute of the
    // clock, at most 20 seconds away: second 50 gives 10000, second 15 gives 20000 instead of
    // 45000.
    tick.IntervalMs = hours == 0 && minutes == 0 ? 1000 : std::min<std::int64_t>((60 - Second) * 1000, 20000);
    return tick;
}

TScheduleRun::TTick TScheduleRun::Tick()
{
    TTick tick;
    // Past the last line too where the run was stopped as an event started.
    if (FNextIndex >= LineCount()) {
        if (!FSchedule)
            return tick;
        // Event is not null here, because the pointers are cleared only just before the schedule
        // is released.
        const bool running = std::any_of(FLines.begin(), FLines.end(), [](const TEntry &e) {
            return e.Event->State == SesPending || e.Event->State == SesInProcess;
        });
        if (running) {
            tick.Enabled = true;
            tick.IntervalMs = 10000;
            return tick;
        }
        // Cleared first, so DrawLine falls back to the saved text instead of following pointers to
        // released events.
        for (TEntry &e : FLines)
            e.Event = nullptr;
        try {
            FSchedule.reset();
        } catch (...) {
        }
        return tick;
    }
    TEntry &line = FLines[std::size_t(FNextIndex)];
    tSchEvent &event = *line.Event;
    const plat::TDateTime now = plat::Now();
    if (now >= event.NextRun) {
        const std::weak_ptr<TAlive> alive = FAlive;
        // A calendar run records the event's start with the actions it queues.
        StartCalendarEvent(*FSchedule, event.CalendarEvent, [&](const std::function<void()> &Record) {
            event.Run(FOptions.AutoReport, FOptions.AutoExport,
                      [alive](std::uint8_t) {
                          if (const auto link = alive.lock(); link && link->Run)
                              link->Run->eventEnded();
                      },
                      FOptions.AppendFlag ? 1 : 0, FOptions.FileName, FSchedule->StartedByCalendar,
                      FSchedule->ScheduleId, FLog, Record);
        });
        line.Text = event.DisplayText();
        ++FNextIndex;
        tick.Enabled = true;
        // A short wait, so that a following event that is already due starts almost at once.
        tick.IntervalMs = 100;
        return tick;
    }
    tick = CountDown(event.NextRun - now, plat::DecodeTime(now).second);
    tick.SelectedLine = FNextIndex;
    return tick;
}

std::optional<plat::TDateTime> TScheduleRun::nameTaken(const std::string &OldId, const std::string &NewId)
{
    if (!FSchedule)
        return std::nullopt;
    // The run's own schedule was renamed: it takes the new id and carries on.
    if (!OldId.empty() && plat::sameTextNoCase(FSchedule->ScheduleId, OldId)) {
        FSchedule->ScheduleId = NewId;
        return std::nullopt;
    }
    if (FSchedule->CalendarDue == 0 || !plat::sameTextNoCase(FSchedule->ScheduleId, NewId))
        return std::nullopt;
    // Zeroing CalendarDue makes a second call for the same name return at the check above.
    const plat::TDateTime due = std::exchange(FSchedule->CalendarDue, 0);
    FDropped = FNextIndex < LineCount();
    for (int i = FNextIndex; i < LineCount(); ++i)
        FLines[std::size_t(i)].Event->State = SesFailed;
    FNextIndex = LineCount();
    eventEnded();
    return FDropped ? std::optional(due) : std::nullopt;
}

void TScheduleRun::eventEnded()
{
    if (OnChanged)
        OnChanged();
}

TScheduleRun::TLine TScheduleRun::DrawLine(int Index)
{
    TEntry &entry = FLines[std::size_t(Index)];
    TLine line;
    if (FSchedule && entry.Event) {
        line.Text = entry.Event->DisplayText();
        line.Colour = StateColour(entry.Event->State);
    } else {
        const std::size_t tab = entry.Text.find('\t');
        // A saved line is its text, a tab and the colour number; a line without a tab was not
        // drawn since its text was last set and shows black.
        line.Text = tab == std::string::npos || tab == 0 ? entry.Text : entry.Text.substr(0, tab);
        if (tab != std::string::npos) {
            const char *first = entry.Text.data() + tab + 1;
            const char *last = entry.Text.data() + entry.Text.size();
            if (std::from_chars(first, last, line.Colour).ec != std::errc())
                line.Colour = 0;
        }
    }
    // A failed line "X" is saved as "X", a tab and 255, so LineTexts returns the colour number too
    // once a line has been drawn.
    const std::string stored = line.Text + "\t" + std::to_string(line.Colour);
    if (!line.Text.empty() && entry.Text != stored)
        entry.Text = stored;
    return line;
}

std::vector<std::string> TScheduleRun::LineTexts() const
{
    std::vector<std::string> texts;
    for (const TEntry &e : FLines)
        texts.push_back(e.Text);
    return texts;
}
