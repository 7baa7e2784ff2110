#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/datetime.h"

namespace plat {

class Timer;

// The source of the current time. Tests install a manual clock so that waits
// finish at once and time stamps are known.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TDateTime now() = 0;                 // local date-time
    // Universal date-time: now() less the zone's offset. A change of the
    // zone's offset (summer time) moves now() and leaves this; a step of the
    // clock itself moves both. A clock that knows no zone gives now().
    virtual TDateTime utcNow() { return now(); }
    // The zone's offset (local less universal time, in milliseconds) at a
    // local date-time, by the zone's rules. A wall time that occurs twice
    // (summer time ending) or not at all (summer time starting) takes the
    // larger of the offsets around it: it stands for the earliest instant
    // that reaches it. A clock that knows no zone's rules gives its offset now.
    virtual int64_t offsetMsAt(TDateTime local);
    virtual int64_t monotonicMs() = 0;           // milliseconds, never going back
    virtual void sleepMs(int64_t ms) = 0;        // blocks the thread for that long
};

// The source of random pauses and retries.
class Random {
public:
    virtual ~Random() = default;
    // A number from 0 to range-1 (0 when range is below 2).
    virtual int next(int range) = 0;
};

Clock &clock();
Random &random();
// Installs a clock or random source (nullptr restores the system one);
// returns the previous one. The caller keeps ownership.
Clock *setClock(Clock *clock);
Random *setRandom(Random *random);

constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

// A clock whose time moves only when told to, or when someone sleeps on it.
// Its zone's offset is 0 until ShiftZone changes it, or, once told to follow
// a named zone, what that zone's rules give at each instant.
//
// With virtual timers it also keeps the deadlines of every plat::Timer started
// while it is installed, and a wait that delivers events (SleepProcessing, a
// test's pump) moves it on to the next deadline only once nothing else can
// happen: no event waiting, no Activity busy. A time-out then runs out only
// when no answer is still on its way, however slow the machine.
class ManualClock : public Clock {
public:
    enum class Timers { Real, Virtual };

    explicit ManualClock(TDateTime start, Timers timers = Timers::Real) : now_(start), virtual_(timers == Timers::Virtual) {}
    ~ManualClock() override;
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    TDateTime now() override { return now_; }
    TDateTime utcNow() override { return now_ - double(offsetMs_) / kMSecsPerDay; }
    int64_t offsetMsAt(TDateTime local) override;
    // Read by simulated devices on their own threads.
    int64_t monotonicMs() override { return ms_.load(); }
    void sleepMs(int64_t ms) override { advanceMs(ms); }
    // Moves the time on; timers that come due run at the next idle point of a wait.
    void advanceMs(int64_t ms);
    // A step of the clock itself (a date typed, a wake from sleep): the local
    // and the universal time move together, the monotonic clock stays. Under
    // a named zone a wall time that occurs twice is its first instant, and
    // one that summer time's start skips is the instant the wall clock read an
    // hour earlier.
    void set(TDateTime value);
    // The same step, to a universal time (under a named zone, the second
    // instant of a wall time that occurs twice, too).
    void setUtc(TDateTime value);
    // A change of the zone's offset by Ms (summer time: +3600000 as it starts,
    // -3600000 as it ends): the local time moves by Ms, the universal time and
    // the monotonic clock stay. Only for a clock that follows no named zone.
    void ShiftZone(int64_t Ms);
    // From now on the offset follows the rules of the named zone ("Europe/
    // Berlin"): as the clock moves on, summer time starts and ends as it does
    // there. The local time stays as it is. An empty name keeps the offset of
    // the moment fixed, as ShiftZone leaves it. std::invalid_argument for a
    // zone the system does not know.
    void FollowZone(const std::string &Name);

    bool VirtualTimers() const { return virtual_; }
    // The earliest deadline of a running timer; kNever when none runs.
    int64_t NextDeadline() const;
    // Runs the timeout of the earliest timer whose deadline has come; false when none has.
    bool FireDue();

private:
    friend class Timer;
    void schedule(Timer *timer, int64_t due);
    void cancel(Timer *timer);
    bool scheduled(const Timer *timer) const;
    int64_t deadlineOf(const Timer *timer) const;

    // After the time moved: the offset the named zone gives at the new instant.
    void followZone();

    struct Zone;
    TDateTime now_;
    int64_t offsetMs_ = 0;
    std::shared_ptr<const Zone> zone_;
    std::atomic<int64_t> ms_{0};
    bool virtual_;
    // Deadline and start order of each running timer.
    std::map<Timer *, std::pair<int64_t, uint64_t>> timers_;
    uint64_t started_ = 0;
};

// The installed clock when it keeps the timers; nullptr otherwise.
ManualClock *virtualClock();

// Work the event queue does not show: a simulated device on its own thread.
// Activities register themselves while they live; a clock with virtual
// timers moves on only while none is busy.
class Activity {
public:
    Activity();
    virtual ~Activity();
    Activity(const Activity &) = delete;
    Activity &operator=(const Activity &) = delete;

    // Whether it can still act, or bytes of it are on their way, without the clock moving.
    virtual bool Busy() const = 0;
    // The clock time at which it next acts by itself; kNever for none.
    virtual int64_t NextDueMs() const { return kNever; }
};

bool AnyActivityBusy();
int64_t NextActivityDueMs();

} // namespace plat
