/*
 * Keeps the installed clock and random source behind clock() and random(), with system-backed ones
 * as the default, and implements the clock that tests move by hand. That manual clock holds a
 * local time, a zone offset and a monotonic count. Its universal time is derived from the first
 * two, so a move changes the local time first and followZone() then brings the offset into line.
 * It also holds the timers' deadlines, which schedule() records and FireDue() runs one at a time.
 * Activities list themselves under a mutex for the two queries at the end.
 */
#include "platform/core/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include <QDateTime>
#include <QTimeZone>

#include "platform/core/calendar_days.h"
#include "platform/core/waits.h"

namespace plat {
namespace {

// 1 January 1970 as a date-time.
constexpr TDateTime kUnixEpoch = 25569;
constexpr int64_t kMsPerDay = 86400000;

int64_t unixMs(TDateTime Value)
{
    // Rounded, because a millisecond is no exact binary fraction of a day and truncating could
    // lose one: 25569.5 gives 43200000.
    return std::llround((Value - kUnixEpoch) * kMSecsPerDay);
}

// The offset at a local time of a zone whose offset at an instant (Unix
// milliseconds) OffsetAt gives: of the offsets a day before and a day after,
// the larger one that gives the local time back (a wall time that occurs
// twice), or the larger one when neither does (a wall time that does not
// occur). A local time off the calendar's days (a stored time edited from
// outside) takes the offset of the nearest of them, what is no number that of
// the first.
template <class OffsetAt>
int64_t offsetAtLocal(TDateTime Local, OffsetAt &&offsetAt)
{
    // Has to come before unixMs(), as llround gives no defined result for a value that is no
    // number or too large.
    if (!IsCalendarDateTime(Local))
        Local = Local > kLastCalendarDay ? kLastCalendarDay : kFirstCalendarDay;
    const int64_t local = unixMs(Local);
    const int64_t around[] = {offsetAt(local - kMsPerDay), offsetAt(local + kMsPerDay)};
    constexpr int64_t kNone = std::numeric_limits<int64_t>::min();
    int64_t offset = kNone;
    // A candidate holds if the instant it leads to has that very offset. With +1 h before and +2 h
    // after a change at 01:00 universal time, a skipped 02:30 gives 01:30 (+2 h) and 00:30 (+1 h),
    // so neither holds. As summer time ends, 02:30 gives 00:30 (+2 h) and 01:30 (+1 h), so both
    // hold and +2 h wins.
    for (const int64_t candidate : around)
        if (offsetAt(local - candidate) == candidate)
            offset = std::max(offset, candidate);
    return offset != kNone ? offset : std::max(around[0], around[1]);
}

class SystemClock : public Clock {
public:
    // Local time through the C library, which reads the zone once: callers
    // stamp rows with it one by one.
    TDateTime now() override
    {
        using namespace std::chrono;
        const milliseconds since = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
        // floor, not a cast, so that before 1970 the milliseconds left over still lie in 0 to 999.
        const std::time_t seconds = std::time_t(floor<std::chrono::seconds>(since).count());
        std::tm local{};
        localtime_r(&seconds, &local);
        return EncodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
                              {local.tm_hour, local.tm_min, local.tm_sec, int(since.count() - seconds * 1000)});
    }
    TDateTime utcNow() override
    {
        using namespace std::chrono;
        const int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        return kUnixEpoch + double(ms) / kMSecsPerDay;
    }
    // The rules of the system's zone, through the C library as now() reads them.
    int64_t offsetMsAt(TDateTime local) override
    {
        return offsetAtLocal(local, [](int64_t utcMs) {
            // Division rounded down for negative values too: -1 ms belongs to second -1, where
            // plain division would give 0.
            const std::time_t seconds = std::time_t(utcMs >= 0 ? utcMs / 1000 : -((999 - utcMs) / 1000));
            std::tm tm{};
            localtime_r(&seconds, &tm);
            return int64_t(tm.tm_gmtoff) * 1000;
        });
    }
    int64_t monotonicMs() override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    void sleepMs(int64_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

class SystemRandom : public Random {
public:
    int next(int range) override
    {
        // Below 1 the distribution's upper bound would lie under its lower one, which it does not
        // allow.
        if (range < 2) return 0;
        return std::uniform_int_distribution<int>(0, range - 1)(engine_);
    }

private:
    std::mt19937 engine_{std::random_device{}()};
};

SystemClock systemClock;
SystemRandom systemRandom;
// Simulated devices read the clock from their own threads.
std::atomic<Clock *> currentClock{&systemClock};
Random *currentRandom = &systemRandom;

// Held while Busy() and NextDueMs() run, so neither may create or destroy an Activity: the mutex
// is not recursive.
std::mutex activitiesMutex;
std::vector<const Activity *> activities;

} // namespace

int64_t Clock::offsetMsAt(TDateTime)
{
    return std::llround((now() - utcNow()) * kMSecsPerDay);
}

Clock &clock() { return *currentClock.load(); }
Random &random() { return *currentRandom; }

Clock *setClock(Clock *c)
{
    // The result is never null, so a caller can hand it back later to restore what was installed
    // before.
    return currentClock.exchange(c ? c : &systemClock);
}

Random *setRandom(Random *r)
{
    Random *old = currentRandom;
    currentRandom = r ? r : &systemRandom;
    return old;
}

ManualClock::~ManualClock()
{
    // A timer that outlives the clock must not keep a pointer to it.
    for (auto &[timer, due] : timers_)
        timer->keeper_ = nullptr;
}

struct ManualClock::Zone {
    QTimeZone Rules;

    int64_t OffsetAt(int64_t UtcMs) const
    {
        return int64_t(Rules.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(UtcMs, Qt::UTC))) * 1000;
    }
};

int64_t ManualClock::offsetMsAt(TDateTime local)
{
    if (!zone_)
        return offsetMs_;
    return offsetAtLocal(local, [this](int64_t utcMs) { return zone_->OffsetAt(utcMs); });
}

void ManualClock::advanceMs(int64_t ms)
{
    ms_ += ms;
    // Moved with the old offset, so utcNow() is already right when followZone() reads it. From
    // 01:59 at +1 h, two minutes give 02:01, which followZone() turns into 03:01 if summer time
    // began at 02:00.
    now_ += double(ms) / kMSecsPerDay;
    followZone();
}

void ManualClock::set(TDateTime value)
{
    now_ = value;
    if (!zone_)
        return;
    // Must be set before followZone(), which derives the instant from it. For a skipped 02:30 this
    // gives +2 h, hence 00:30 universal time, where the zone still has +1 h, and now_ ends at
    // 01:30.
    offsetMs_ = offsetMsAt(value);
    followZone();
}

void ManualClock::setUtc(TDateTime value)
{
    // The old offset serves here because utcNow() takes the same one off again; followZone() then
    // corrects the local time alone.
    now_ = value + double(offsetMs_) / kMSecsPerDay;
    followZone();
}

void ManualClock::ShiftZone(int64_t Ms)
{
    // The next followZone() would overwrite the shift with the zone's own offset.
    if (zone_)
        throw std::logic_error("ShiftZone on a clock that follows a named zone");
    offsetMs_ += Ms;
    now_ += double(Ms) / kMSecsPerDay;
}

void ManualClock::FollowZone(const std::string &Name)
{
    if (Name.empty()) {
        zone_.reset();
        return;
    }
    QTimeZone rules(QByteArray::fromStdString(Name));
    // Checked before zone_ changes, so a refused name leaves the clock as it was.
    if (!rules.isValid())
        throw std::invalid_argument("The time zone " + Name + " is not known to the system.");
    zone_ = std::make_shared<const Zone>(Zone{std::move(rules)});
    set(now_);
}

void ManualClock::followZone()
{
    if (!zone_)
        return;
    const int64_t offset = zone_->OffsetAt(unixMs(utcNow()));
    // now_ and offsetMs_ change by the same amount, which keeps utcNow() where it was.
    now_ += double(offset - offsetMs_) / kMSecsPerDay;
    offsetMs_ = offset;
}

int64_t ManualClock::NextDeadline() const
{
    int64_t next = kNever;
    for (const auto &[timer, due] : timers_)
        next = std::min(next, due.first);
    return next;
}

bool ManualClock::FireDue()
{
    // The map is ordered by timer address, so the whole of it is searched. Pairs compare by
    // deadline, then start order: of two timers due at 500, the one started first runs first.
    auto earliest = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if (it->second.first <= ms_ && (earliest == timers_.end() || it->second < earliest->second))
            earliest = it;
    if (earliest == timers_.end())
        return false;
    // The iterator is not used after this call, so the timeout may start or cancel timers. The
    // entry is not erased here.
    earliest->first->fire();
    return true;
}

void ManualClock::schedule(Timer *timer, int64_t due)
{
    // Starting a timer again replaces its entry and gives it a new start number, behind others
    // with the same deadline. The deadline is on the monotonicMs() scale.
    timers_[timer] = {due, started_++};
}

void ManualClock::cancel(Timer *timer)
{
    timers_.erase(timer);
}

bool ManualClock::scheduled(const Timer *timer) const
{
    return timers_.count(const_cast<Timer *>(timer)) > 0;
}

int64_t ManualClock::deadlineOf(const Timer *timer) const
{
    const auto it = timers_.find(const_cast<Timer *>(timer));
    return it == timers_.end() ? kNever : it->second.first;
}

ManualClock *virtualClock()
{
    auto *manual = dynamic_cast<ManualClock *>(&clock());
    return manual && manual->VirtualTimers() ? manual : nullptr;
}

Activity::Activity()
{
    std::lock_guard lock(activitiesMutex);
    activities.push_back(this);
}

Activity::~Activity()
{
    std::lock_guard lock(activitiesMutex);
    activities.erase(std::remove(activities.begin(), activities.end(), this), activities.end());
}

bool AnyActivityBusy()
{
    std::lock_guard lock(activitiesMutex);
    return std::any_of(activities.begin(), activities.end(), [](const Activity *a) { return a->Busy(); });
}

int64_t NextActivityDueMs()
{
    std::lock_guard lock(activitiesMutex);
    int64_t next = kNever;
    for (const Activity *a : activities)
        next = std::min(next, a->NextDueMs());
    return next;
}

} // namespace plat
