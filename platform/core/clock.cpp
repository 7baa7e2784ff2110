#include "platform/core/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "platform/core/waits.h"

namespace plat {
namespace {

// 1 January 1970 as a date-time.
constexpr TDateTime kUnixEpoch = 25569;

class SystemClock : public Clock {
public:
    // Local time through the C library, which reads the zone once: callers
    // stamp rows with it one by one.
    TDateTime now() override
    {
        using namespace std::chrono;
        const milliseconds since = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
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

std::mutex activitiesMutex;
std::vector<const Activity *> activities;

} // namespace

Clock &clock() { return *currentClock.load(); }
Random &random() { return *currentRandom; }

Clock *setClock(Clock *c)
{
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
    for (auto &[timer, due] : timers_)
        timer->keeper_ = nullptr;
}

void ManualClock::advanceMs(int64_t ms)
{
    ms_ += ms;
    now_ += double(ms) / kMSecsPerDay;
}

void ManualClock::ShiftZone(int64_t Ms)
{
    offsetMs_ += Ms;
    now_ += double(Ms) / kMSecsPerDay;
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
    auto earliest = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if (it->second.first <= ms_ && (earliest == timers_.end() || it->second < earliest->second))
            earliest = it;
    if (earliest == timers_.end())
        return false;
    earliest->first->fire();
    return true;
}

void ManualClock::schedule(Timer *timer, int64_t due)
{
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
