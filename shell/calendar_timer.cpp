#include "shell/calendar_timer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <unordered_map>

#include "automation/calendar_record.h"
#include "automation/calendar_routines.h"
#include "automation/schedules.h"
#include "foundation/obj_array.h"
#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/core/waits.h"
#include "platform/ui/application.h"

namespace shell {

namespace {

constexpr std::int64_t kTickMs = 60000;
constexpr plat::TDateTime kEarlyStart = 1.0 / 144;  // ten minutes
constexpr plat::TDateTime kOverdueDelay = 1.0 / 360; // four minutes
// A tick later than this after the due time offers the schedule.
constexpr std::int64_t kLateMs = 60000;
// The wall clock moving this much more or less than the monotonic clock
// between two ticks is a step.
constexpr std::int64_t kClockStepMs = 600000;

double timeOf(plat::TDateTime Value)
{
    return Value - std::trunc(Value);
}

// Whole milliseconds from From to To, so that equal times compare equal
// whatever binary remainders their sums left.
std::int64_t msFrom(plat::TDateTime From, plat::TDateTime To)
{
    return std::llround((To - From) * plat::kMSecsPerDay);
}

std::int64_t msOf(plat::TDateTime Value)
{
    return std::llround(Value * plat::kMSecsPerDay);
}

TCalendarRunKey runKey(const std::string &Id, plat::TDateTime Due)
{
    return CalendarRunKey(Id, Due);
}

// Whether a tick at Now runs or offers the entry (a due time passed, or ten
// minutes away at most).
bool reachedBy(const tRunTimeObj &Entry, plat::TDateTime Now)
{
    return !(Entry.NextRun > Now + kEarlyStart);
}

// A schedule id of the day lists as a load knows it: its events' times of
// day, its events by what they are (in order), and its key in the record of
// handled due times. No events for a name of a deleted schedule or a schedule
// without events, which lists nothing.
struct TListedId {
    std::vector<double> Times;
    std::vector<TSchEventId> Ids;
    std::string Key;
};

TListedId listedId(const std::string &Id)
{
    TListedId listed{{}, {}, plat::upperCase(Id)};
    if (const std::unique_ptr<tSchedule> schedule = FindSchedule(Id))
        for (std::int32_t i = 1; i <= schedule->EventCount(); ++i) {
            listed.Times.push_back(schedule->Event(i).GetTimeOfDay());
            listed.Ids.push_back(schedule->Event(i).Id());
        }
    std::sort(listed.Ids.begin(), listed.Ids.end());
    return listed;
}

// The due time of a schedule whose events fall at Times of day, on the list
// of Base: its earliest event, one not later than the start time falling on
// the next day.
plat::TDateTime dueOn(plat::TDateTime Base, const std::vector<double> &Times, plat::TDateTime StartTime)
{
    plat::TDateTime due = 0;
    for (std::size_t i = 0; i < Times.size(); ++i) {
        const double t = Times[i];
        const plat::TDateTime nextRun = t > StartTime ? Base + t : Base + t + 1;
        due = i == 0 ? nextRun : std::min(due, nextRun);
    }
    return due;
}

// The rows of the record whose due times the clock has reached (ten minutes
// early counting), compared as instants at the universal time Utc: a due time
// not reached yet was recorded under a clock that was ahead, and runs when it
// comes. A wall time that summer time's end repeats is reached at its first
// instant, so that what ran in the first stays handled in the second.
TCalendarRecord reachedRows(TCalendarRecord Record, plat::TDateTime Utc)
{
    const std::int64_t reached = msOf(Utc + kEarlyStart);
    std::erase_if(Record, [reached](const auto &item) { return item.first.second - item.second.OffsetMs > reached; });
    return Record;
}

// The names the calendar files give schedules no longer stored (deleted,
// emptied, which LoadScheduleList deletes, or renamed), upper-cased, each as
// the files first spell it. Stored: the stored ids, upper-cased.
std::map<std::string, std::string> namesOfGone(const std::set<std::string> &Stored,
                                               const std::vector<std::string> &Calendar,
                                               const std::vector<std::string> &AutoSets)
{
    std::map<std::string, std::string> gone;
    const auto take = [&](const std::string &Names) {
        for (const std::string &name : SplitNames(Names))
            if (std::string key = plat::upperCase(name); !Stored.contains(key))
                gone.try_emplace(std::move(key), name);
    };
    for (const std::string &line : AutoSets)
        take(LineKey(line));
    for (std::size_t i = 1; i < Calendar.size(); ++i)
        take(LineValue(Calendar[i]));
    return gone;
}

// What a start makes of the runs of Record handed out (offered, or started)
// and not answered (declined, or every event it was handed out with started):
// for each schedule, its latest due time recorded. Each with its schedule's
// id as the calendar spells it, or, for a schedule no longer stored that no
// calendar line names, as the record keeps it.
struct TRecordedRuns {
    // Those a start offers again: their runs go on as they were handed out.
    std::map<TCalendarRunKey, std::string> Open;
    // Those the calendar no longer gives.
    std::vector<std::pair<TCalendarRunKey, std::string>> Dropped;
};

// A run is known by what it was handed out with, whatever its schedule became
// since: it goes on while the events it was handed out with (where the record
// numbers them by place, the stored schedule's events now) and the start time
// still give its due time, and, while its schedule is stored under the name it
// was handed out with (not so once the Schedule List has renamed it: the
// record's rows then say that name), the calendar lists the schedule on that
// day. The calendar says nothing more of a schedule no longer stored under that
// name: the Calendar command removes the automatic sets that name no stored
// schedule, the calendar window the names of such schedules from its days, and
// a rename leaves the lines with the old name or moves them to the new. A run
// whose events no row says, of a schedule no longer stored, is open too, and
// left with nothing to run as it starts. Only the open due times of those
// before the day lists a load looks at stay in the record, so that it keeps a
// few rows of each schedule, however long it runs.
TRecordedRuns recordedRuns(const TCalendarRecord &Record, const TCalendarDayLists &Days,
                           const std::vector<std::string> &Schedules,
                           const std::map<std::string, std::string> &NamesOfGone, plat::TDateTime StartTime)
{
    TRecordedRuns runs;
    std::vector<std::string> dayList;
    for (auto item = Record.begin(); item != Record.end(); ++item) {
        const auto &[key, run] = *item;
        const auto next = std::next(item);
        if ((next != Record.end() && next->first.first == key.first) || run.Whole ||
            (!run.HandedOut && run.Started.empty()))
            continue;
        const auto named = [&key](const std::string &Id) { return plat::upperCase(Id) == key.first; };
        const auto stored = std::find_if(Schedules.begin(), Schedules.end(), named);
        std::vector<double> times;
        for (const TSchEventId &event : run.HandedOutWith)
            times.push_back(double(event.TimeMs) / plat::kMSecsPerDay);
        if (times.empty() && stored != Schedules.end())
            times = listedId(*stored).Times;
        if (run.Answered(times.size()))
            continue;
        std::string id = key.first;
        if (stored != Schedules.end())
            id = *stored;
        else if (const auto spelled = NamesOfGone.find(key.first); spelled != NamesOfGone.end())
            id = spelled->second;
        if (times.empty()) {
            if (stored == Schedules.end())
                runs.Open.emplace(key, std::move(id));
            continue;
        }
        const plat::TDateTime base =
            std::round(double(key.second) / plat::kMSecsPerDay - dueOn(0, times, StartTime));
        bool given = msOf(dueOn(base, times, StartTime)) == key.second;
        if (given && stored != Schedules.end() && run.HandedOutAs.empty()) {
            Days.DayList(base, dayList);
            const auto listed = std::find_if(dayList.begin(), dayList.end(), named);
            given = listed != dayList.end();
            if (given)
                id = *listed;
        }
        if (given)
            runs.Open.emplace(key, std::move(id));
        else
            runs.Dropped.emplace_back(key, std::move(id));
    }
    return runs;
}

// The events (sorted) of the runs of Record handed out for each due time
// under the name of a schedule no longer stored (Stored: the stored ids,
// upper-cased).
std::multimap<std::int64_t, std::vector<TSchEventId>> handedOutUnderGoneNames(const TCalendarRecord &Record,
                                                                              const std::set<std::string> &Stored)
{
    std::multimap<std::int64_t, std::vector<TSchEventId>> handedOut;
    for (const auto &[key, run] : Record)
        if (!run.HandedOutWith.empty() && !Stored.contains(key.first)) {
            std::vector<TSchEventId> events = run.HandedOutWith;
            std::sort(events.begin(), events.end());
            handedOut.emplace(key.second, std::move(events));
        }
    return handedOut;
}

// Takes the keys of From in Keyed to To, whose own go.
template <class T>
void moveKeys(std::map<TCalendarRunKey, T> &Keyed, const std::string &From, const std::string &To)
{
    std::erase_if(Keyed, [&To](const auto &Item) { return Item.first.first == To; });
    for (auto item = Keyed.lower_bound({From, std::numeric_limits<std::int64_t>::min()});
         item != Keyed.end() && item->first.first == From;) {
        auto moved = Keyed.extract(item++);
        moved.key().first = To;
        Keyed.insert(std::move(moved));
    }
}

// What a load lists, in the order listed. Of the due times of one schedule
// that the tick reaches, startDue runs or offers only the latest and passes
// over the others: the latest is kept aside until the end, and one passed
// over earlier than KeepFrom is left out, so that the load after a step of
// years lists a few days' due times rather than each day's.
class TLoadList {
public:
    explicit TLoadList(std::int64_t KeepFrom) : FKeepFrom(KeepFrom) {}

    // Key: the schedule's key in the record of handled due times.
    void Add(std::string Id, const std::string &Key, const tRunTimeObj &Entry, bool Reached)
    {
        TListing listing{FOrder++, std::move(Id), Entry};
        if (!Reached) {
            FListed.push_back(std::move(listing));
            return;
        }
        const auto [latest, first] = FLatestReached.try_emplace(Key, listing);
        if (first)
            return;
        if (msOf(latest->second.Entry.Due) < msOf(listing.Entry.Due))
            std::swap(latest->second, listing);
        if (msOf(listing.Entry.Due) >= FKeepFrom)
            FListed.push_back(std::move(listing));
    }
    // The due times listed, in order: the schedule ids with their entries.
    std::vector<std::pair<std::string, tRunTimeObj>> Take()
    {
        for (auto &[key, listing] : FLatestReached)
            FListed.push_back(std::move(listing));
        std::sort(FListed.begin(), FListed.end(),
                  [](const TListing &a, const TListing &b) { return a.Order < b.Order; });
        std::vector<std::pair<std::string, tRunTimeObj>> listed;
        for (TListing &listing : FListed)
            listed.emplace_back(std::move(listing.Id), listing.Entry);
        return listed;
    }

private:
    struct TListing {
        std::uint64_t Order;
        std::string Id;
        tRunTimeObj Entry;
    };
    const std::int64_t FKeepFrom;
    std::uint64_t FOrder = 0;
    std::vector<TListing> FListed;
    std::map<std::string, TListing> FLatestReached;
};

} // namespace

TCalendarTimer::TCalendarTimer(QObject *Parent) : QObject(Parent), FTimer(new plat::Timer(this))
{
    FTimer->setSingleShot(true);
    connect(FTimer, &QTimer::timeout, this, &TCalendarTimer::theTimerTimer);
}

TCalendarTimer::~TCalendarTimer() = default;

void TCalendarTimer::Start()
{
    FTimer->setIntervalMs(1000);
    FTimer->start();
}

void TCalendarTimer::Tick()
{
    FTimer->stop();
    FTimer->setIntervalMs(kTickMs);
    // The calendar runs on after every tick, a failed one included.
    struct TRestart {
        plat::Timer &Timer;
        ~TRestart() { Timer.start(); }
    } restart{*FTimer};
    FCalendar.clear();
    FAutoSets.clear();

    const plat::TDateTime now = plat::Now();
    watchClock(now, plat::clock().utcNow(), plat::clock().monotonicMs());
    const plat::TDateTime today = plat::DateOf(now);
    plat::TDateTime startTime = 0;
    plat::TDateTime lastTimeRan = 0;
    {
        const std::unique_ptr<TSettings> settings = OpenSettings(SettingKeys::CalendarActive.Section);
        if (!settings->Read(SettingKeys::CalendarActive)) {
            FStep.reset();
            return;
        }
        startTime = timeOf(settings->Read(SettingKeys::CalendarStartTime));
        lastTimeRan = settings->Read(SettingKeys::CalendarLastTimeRan);
    }
    FCalendar = LoadCalendarFile(kCalendarFile);
    FAutoSets = LoadCalendarFile(kAutoSetsFile);
    const plat::TDateTime timeOfDay = timeOf(now);
    const bool stepped = FStep && NextCalendarLoad != 0;
    const bool steppedForward = stepped && FStep->Forward;
    // A step of the clock itself, not of the zone's offset.
    const bool clockStepped = stepped && FStep->Clock;
    if (steppedForward) {
        // Every list whose load the step passed, and the new date's, with what
        // fell due since the tick before the step, which is offered.
        load(std::min(plat::DateOf(NextCalendarLoad) + 1, today), today, now, startTime, FStep->Before, FCalendar,
             FAutoSets);
    } else if (stepped) {
        // Only what is still to come, from the list of the day now falls in
        // (yesterday's before the start time) on.
        if (clockStepped)
            forgetStepped(now);
        load(timeOfDay < startTime ? today - 1 : today, today, now, startTime, now, FCalendar, FAutoSets);
    } else if (NextCalendarLoad == 0) {
        // The first load after a start: yesterday's list, and today's once its
        // start time has come, so that everything that fell due while tillhost
        // was closed is offered.
        load(today - 1, timeOfDay >= startTime ? today : today - 1, now, startTime, lastTimeRan, FCalendar,
             FAutoSets);
    } else if (timeOfDay + today - NextCalendarLoad >= 1 && timeOfDay >= startTime) {
        load(today, today, now, startTime, lastTimeRan, FCalendar, FAutoSets);
    }
    startDue(now, steppedForward && clockStepped);
}

void TCalendarTimer::watchClock(plat::TDateTime Now, plat::TDateTime Utc, std::int64_t MonotonicMs)
{
    if (FLastMonotonicMs >= 0) {
        const std::int64_t elapsed = MonotonicMs - FLastMonotonicMs;
        const std::int64_t drift = msFrom(FLastWall, Now) - elapsed;
        if (std::abs(drift) > kClockStepMs)
            FStep = TClockStep{drift > 0, std::abs(msFrom(FLastUtc, Utc) - elapsed) > kClockStepMs, FLastWall};
    }
    FLastWall = Now;
    FLastUtc = Utc;
    FLastMonotonicMs = MonotonicMs;
}

void TCalendarTimer::nameTaken(const std::string &OldId, const std::string &NewId)
{
    const std::string from = plat::upperCase(OldId), to = plat::upperCase(NewId);
    std::erase_if(CalendarRunList, [&to](const auto &Entry) { return plat::upperCase(Entry.first) == to; });
    for (auto &[id, entry] : CalendarRunList)
        if (!from.empty() && plat::upperCase(id) == from)
            id = NewId;
    moveKeys(FHandled, from, to);
    moveKeys(FRecord, from, to);
    FRecordedLatest.erase(to);
    if (const auto latest = FRecordedLatest.find(from); latest != FRecordedLatest.end()) {
        FRecordedLatest.emplace(to, latest->second);
        FRecordedLatest.erase(latest);
    }
}

void TCalendarTimer::theTimerTimer()
{
    try {
        Tick();
        FShownFailure.clear();
    } catch (const std::exception &error) {
        std::string failure = std::string(error.what()) + '\0';
        for (const std::vector<std::string> *file : {&FCalendar, &FAutoSets}) {
            for (const std::string &line : *file)
                failure += line + '\n';
            failure += '\0';
        }
        if (FShowingFailure || failure == FShownFailure)
            return;
        FShownFailure = failure;
        FShowingFailure = true;
        struct TShown {
            bool &Showing;
            ~TShown() { Showing = false; }
        } shown{FShowingFailure};
        ui::handleException(error);
    }
}

void TCalendarTimer::load(plat::TDateTime First, plat::TDateTime Last, plat::TDateTime Now,
                          plat::TDateTime StartTime, plat::TDateTime After, const std::vector<std::string> &Calendar,
                          const std::vector<std::string> &AutoSets)
{
    Memo1.clear();
    Memo1.push_back("Loaded - " + plat::DateTimeToStr(Now));
    // The first load after start-up leaves out what tillhost handled before.
    const bool first = NextCalendarLoad == 0;
    if (first)
        readRecord();
    std::vector<std::string> schedules;
    LoadScheduleList(schedules);
    std::set<std::string> stored;
    for (const std::string &id : schedules)
        stored.insert(plat::upperCase(id));
    const TCalendarRecord record = first ? FRecord : reachedRows(LoadCalendarRecord(), FLastUtc);
    const TCalendarDayLists days(Calendar, AutoSets, schedules);
    const TRecordedRuns runs =
        recordedRuns(record, days, schedules, namesOfGone(stored, Calendar, AutoSets), StartTime);
    const std::map<TCalendarRunKey, std::string> &open = runs.Open;
    // A start says each run it drops and records it handled, so that it says
    // it once.
    if (first)
        for (const auto &[key, id] : runs.Dropped)
            RecordCalendarRunDropped(id, double(key.second) / plat::kMSecsPerDay);
    // A due time of a schedule whose events are those a run was handed out
    // with for that time under a name no schedule is stored under any more
    // is that run's, renamed: it goes on under the name it was handed out with.
    const std::multimap<std::int64_t, std::vector<TSchEventId>> renamed = handedOutUnderGoneNames(record, stored);
    std::unordered_map<std::string, TListedId> ids;
    // A due time passed over before yesterday's list is not recorded as
    // handled either. Only a load after a step forward lists one (it alone
    // lists more than two days), and a later load lists none again: it lists
    // the days from today's on, or, after a step back, what is due after the
    // new now, once the step back has forgotten what the tick after a step
    // forward passed over later than the new now.
    TLoadList list(msOf(Last - 1 + StartTime));
    // The due times listed of this day and the day before: a day's due times
    // fall from its start time to the next day's.
    std::set<std::pair<std::string, std::int64_t>> recent;
    // What an earlier start handed out and nobody answered joins first, from
    // the lists of any day.
    if (first)
        for (const auto &[key, id] : open) {
            const plat::TDateTime due = double(key.second) / plat::kMSecsPerDay;
            const tRunTimeObj entry{Now > due ? -1.0 : due, due};
            if (!FHandled.contains(key) && recent.insert(key).second)
                list.Add(id, key.first, entry, reachedBy(entry, Now));
        }
    std::vector<std::string> dayList;
    for (plat::TDateTime base = First; base <= Last; base += 1) {
        days.DayList(base, dayList);
        std::erase_if(recent, [older = msOf(base - 1 + StartTime)](const auto &key) { return key.second < older; });
        for (const std::string &id : dayList) {
            auto found = ids.find(id);
            if (found == ids.end())
                found = ids.emplace(id, listedId(id)).first;
            const TListedId &known = found->second;
            if (known.Times.empty())
                continue;
            const plat::TDateTime due = dueOn(base, known.Times, StartTime);
            if (due < base + StartTime)
                continue;
            const std::pair<std::string, std::int64_t> key{known.Key, msOf(due)};
            if (!(due > After))
                continue;
            if (FHandled.contains(key) || (first && handledBefore(key, known.Times.size(), base + StartTime)))
                continue;
            const auto [from, to] = renamed.equal_range(key.second);
            if (std::any_of(from, to, [&known](const auto &HandedOut) { return HandedOut.second == known.Ids; })) {
                FHandled.try_emplace(key, THandled::Done);
                continue;
            }
            if (!recent.insert(key).second)
                continue;
            const tRunTimeObj entry{Now > due ? -1.0 : due, due};
            list.Add(id, known.Key, entry, reachedBy(entry, Now));
        }
    }
    for (auto &[id, entry] : list.Take()) {
        FHandled.emplace(runKey(id, entry.Due), THandled::Listed);
        Memo1.push_back(id + plat::TimeToStr(entry.NextRun));
        CalendarRunList.emplace_back(std::move(id), entry);
    }
    std::set<TCalendarRunKey> keep;
    for (const auto &[key, id] : open)
        keep.insert(key);
    DropCalendarRecordBefore(plat::DateOf(Now) - 1 + StartTime, keep);
    OpenSettings(SettingKeys::CalendarLastTimeRan.Section)->Write(SettingKeys::CalendarLastTimeRan, Now);
    NextCalendarLoad = Last + StartTime;
    FStep.reset();
}

void TCalendarTimer::forgetStepped(plat::TDateTime Now)
{
    const std::int64_t now = msOf(Now);
    std::vector<TCalendarRunKey> forgotten;
    std::erase_if(FHandled, [now, &forgotten](const auto &item) {
        const bool forget = item.second == THandled::Stepped && item.first.second > now;
        if (forget)
            forgotten.push_back(item.first);
        return forget;
    });
    ForgetCalendarDueTimes(forgotten);
    for (const auto &[id, due] : forgotten)
        WithdrawOverdueOffers(id, double(due) / plat::kMSecsPerDay);
}

void TCalendarTimer::readRecord()
{
    FRecord = reachedRows(LoadCalendarRecord(), FLastUtc);
    FRecordedLatest.clear();
    for (const auto &[key, run] : FRecord) {
        std::int64_t &latest = FRecordedLatest.try_emplace(key.first, key.second).first->second;
        latest = std::max(latest, key.second);
    }
}

bool TCalendarTimer::handledBefore(const TCalendarRunKey &Key, std::size_t EventCount, plat::TDateTime ListedFrom)
{
    const auto run = FRecord.find(Key);
    const auto latest = FRecordedLatest.find(Key.first);
    // Declined, every event it was handed out with started (an event the
    // schedule gained afterwards is not the run's, as it was not while
    // tillhost ran), or another due time of the schedule handled from this
    // one's list on: a later one passed this one over, or this one fell due
    // before it; an earlier one of the same list was this list's, handed out
    // before the schedule's events changed (a list lists a schedule once, as
    // it does while tillhost runs on, and what that one left is offered as
    // that one).
    const bool handled = (run != FRecord.end() && run->second.Answered(EventCount)) ||
                         (latest != FRecordedLatest.end() && latest->second != Key.second &&
                          latest->second > msOf(ListedFrom));
    if (handled)
        FHandled.try_emplace(Key, THandled::Done);
    return handled;
}

void TCalendarTimer::startDue(plat::TDateTime Now, bool AfterStepForward)
{
    // The latest due time of each schedule that this tick reaches.
    std::map<std::string, std::int64_t> latest;
    for (const auto &[id, entry] : CalendarRunList) {
        if (!reachedBy(entry, Now))
            continue;
        const auto [schedule, due] = runKey(id, entry.Due);
        std::int64_t &latestDue = latest.try_emplace(schedule, due).first->second;
        latestDue = std::max(latestDue, due);
    }
    const THandled late = AfterStepForward ? THandled::Stepped : THandled::Done;
    for (std::size_t i = 0; i < CalendarRunList.size();) {
        const auto [id, entry] = CalendarRunList[i];
        if (!reachedBy(entry, Now)) {
            ++i;
            continue;
        }
        const auto key = runKey(id, entry.Due);
        THandled &handled = FHandled[key];
        if (handled != THandled::Listed) {
            CalendarRunList.erase(CalendarRunList.begin() + std::ptrdiff_t(i));
            Memo1.push_back(id + " already started");
            continue;
        }
        if (key.second < latest.at(key.first)) {
            // A later due time of the schedule runs or is offered in its place.
            CalendarRunList.erase(CalendarRunList.begin() + std::ptrdiff_t(i));
            handled = late;
            continue;
        }
        std::unique_ptr<tSchedule> schedule = FindSchedule(id);
        CalendarRunList.erase(CalendarRunList.begin() + std::ptrdiff_t(i));
        const bool overdue = entry.NextRun == -1 || msFrom(entry.Due, Now) > kLateMs;
        handled = overdue ? late : THandled::Done;
        // A run handed out before the close goes on with the events it was
        // handed out with that it had not started, as they were handed out,
        // whatever the schedule became since, also emptied, deleted or
        // renamed; one whose events no row says is left with nothing to run.
        const auto recorded = FRecord.find(key);
        if (!schedule && recorded != FRecord.end()) {
            schedule.reset(CreateComponent<tSchedule>(nullptr));
            schedule->ScheduleId = id;
        }
        if (!schedule)
            continue;
        const std::vector<TSchEventId> gone =
            PrepareCalendarRun(*schedule, entry.Due, recorded == FRecord.end() ? TRecordedRun{} : recorded->second);
        if (schedule->EventCount() == 0) {
            if (recorded != FRecord.end())
                RecordCalendarRunLeftEmpty(*schedule);
            continue;
        }
        if (!gone.empty())
            SayCalendarRunGoesOnWithout(*schedule, gone);
        RecordCalendarHandOut(*schedule);
        if (overdue) {
            // The events whose time passed run just after the offer; the run
            // counts the others from the offer too, so each keeps its time.
            for (std::int32_t e = 1; e <= schedule->EventCount(); ++e) {
                tSchEvent &event = schedule->Event(e);
                if (msFrom(CalendarRunTime(entry.Due, event.GetTimeOfDay()), Now) > 0)
                    event.SetTimeOfDay(Now + kOverdueDelay);
            }
            schedule->RunFrom = Now;
            OfferOverdueSchedule(std::move(schedule));
        } else {
            schedule->RunFrom = entry.Due;
            try {
                tSchedule::Run(std::move(schedule), true);
            } catch (const std::exception &) {
                // A run that fails to start is not retried.
            }
        }
    }
}

TCalendarTimer *StartCalendarTimer(QObject *Parent)
{
    auto *timer = new TCalendarTimer(Parent);
    timer->Start();
    return timer;
}

} // namespace shell
