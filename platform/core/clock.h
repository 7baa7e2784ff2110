#pragma once

#include <cstdint>

#include "platform/core/datetime.h"

namespace plat {

// The source of the current time. Tests install a manual clock so that waits
// finish at once and time stamps are known.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TDateTime now() = 0;                 // local date-time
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

// A clock whose time moves only when told to, or when someone sleeps on it.
class ManualClock : public Clock {
public:
    explicit ManualClock(TDateTime start) : now_(start) {}
    TDateTime now() override { return now_; }
    int64_t monotonicMs() override { return ms_; }
    void sleepMs(int64_t ms) override { advanceMs(ms); }
    void advanceMs(int64_t ms) { ms_ += ms; now_ += double(ms) / kMSecsPerDay; }
    void set(TDateTime value) { now_ = value; }

private:
    TDateTime now_;
    int64_t ms_ = 0;
};

} // namespace plat
