#include "platform/core/clock.h"

#include <QDateTime>
#include <chrono>
#include <random>
#include <thread>

namespace plat {
namespace {

class SystemClock : public Clock {
public:
    TDateTime now() override
    {
        const QDateTime t = QDateTime::currentDateTime();
        const QDate d = t.date();
        const QTime tm = t.time();
        return EncodeDateTime({d.year(), d.month(), d.day()},
                              {tm.hour(), tm.minute(), tm.second(), tm.msec()});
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
Clock *currentClock = &systemClock;
Random *currentRandom = &systemRandom;

} // namespace

Clock &clock() { return *currentClock; }
Random &random() { return *currentRandom; }

Clock *setClock(Clock *c)
{
    Clock *old = currentClock;
    currentClock = c ? c : &systemClock;
    return old;
}

Random *setRandom(Random *r)
{
    Random *old = currentRandom;
    currentRandom = r ? r : &systemRandom;
    return old;
}

} // namespace plat
