#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/calendar_days.h"
#include "platform/core/clock.h"
#include "platform/core/waits.h"
#include "testsupport/virtual_time.h"

using namespace plat;

TEST(Waits, ManualClockMakesWaitsInstantAndDeliversEvents)
{
    ManualClock fake(EncodeDate(2026, 12, 12));
    Clock *old = setClock(&fake);
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    SleepProcessing(60000);
    EXPECT_TRUE(delivered);
    EXPECT_GE(fake.monotonicMs(), scaledMs(60000));
    EXPECT_GT(Now(), EncodeDate(2026, 12, 12));
    setClock(old);
}

// The manual clock tells a change of the zone's offset from a step of the
// clock: the first moves the local time only, the second the local and the
// universal time together; neither moves the monotonic clock. The system
// clock's universal time is the local time less the zone's offset.
TEST(Waits, ManualClockShiftsItsZoneApartFromAStep)
{
    const auto ms = [](TDateTime Value) { return std::llround(Value * kMSecsPerDay); };
    ManualClock fake(EncodeDate(2026, 10, 25) + EncodeTime(2, 59, 0, 0));
    EXPECT_EQ(ms(fake.utcNow()), ms(fake.now()));
    fake.ShiftZone(3600000);
    EXPECT_EQ(ms(fake.now() - fake.utcNow()), 3600000);
    fake.advanceMs(60000);
    fake.ShiftZone(-3600000);
    EXPECT_EQ(ms(fake.now()), ms(EncodeDate(2026, 10, 25) + EncodeTime(3, 0, 0, 0)));
    EXPECT_EQ(ms(fake.utcNow()), ms(fake.now()));
    fake.ShiftZone(-3600000);
    const TDateTime utc = fake.utcNow();
    fake.set(EncodeDate(2026, 10, 26));
    EXPECT_EQ(ms(fake.utcNow() - utc), ms(EncodeDate(2026, 10, 26) - (EncodeDate(2026, 10, 25) + EncodeTime(2, 0, 0, 0))));
    EXPECT_EQ(ms(fake.now() - fake.utcNow()), -3600000);
    EXPECT_EQ(fake.monotonicMs(), 60000);

    Clock &system = plat::clock();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    EXPECT_NEAR((system.now() - system.utcNow()) * 86400, double(local.tm_gmtoff), 5);
}

// A manual clock that follows a named zone moves its local time as a shop's
// clock does there: summer time starts and ends on the zone's dates, the
// universal and the monotonic clock running on evenly. The offset of a local
// time is the zone's; a wall time that occurs twice or not at all takes the
// larger offset around it, its earliest instant. The system clock answers by
// the rules of the zone the C library reads.
TEST(Waits, ManualClockFollowsANamedZone)
{
    const auto ms = [](TDateTime Value) { return std::llround(Value * kMSecsPerDay); };
    const auto at = [](int Month, int Day, int Hour, int Minute) {
        return EncodeDate(2027, Month, Day) + EncodeTime(Hour, Minute, 0, 0);
    };
    constexpr std::int64_t hour = 3600000;
    ManualClock berlin(at(10, 31, 1, 59));
    berlin.FollowZone("Europe/Berlin");
    EXPECT_EQ(ms(berlin.now()), ms(at(10, 31, 1, 59)));
    EXPECT_EQ(ms(berlin.now() - berlin.utcNow()), 2 * hour);
    const TDateTime utc = berlin.utcNow();
    berlin.advanceMs(60 * 60000);
    EXPECT_EQ(ms(berlin.now()), ms(at(10, 31, 2, 59)));
    berlin.advanceMs(60000);
    EXPECT_EQ(ms(berlin.now()), ms(at(10, 31, 2, 0)));
    EXPECT_EQ(ms(berlin.utcNow() - utc), 61 * 60000);
    EXPECT_EQ(berlin.monotonicMs(), 61 * 60000);
    EXPECT_EQ(berlin.offsetMsAt(at(10, 31, 2, 30)), 2 * hour);
    EXPECT_EQ(berlin.offsetMsAt(at(10, 31, 3, 0)), hour);
    EXPECT_EQ(berlin.offsetMsAt(at(3, 28, 1, 59)), hour);
    EXPECT_EQ(berlin.offsetMsAt(at(3, 28, 2, 30)), 2 * hour);
    EXPECT_EQ(berlin.offsetMsAt(at(3, 28, 3, 0)), 2 * hour);
    berlin.set(at(10, 31, 2, 10));
    EXPECT_EQ(ms(berlin.now() - berlin.utcNow()), 2 * hour);
    berlin.setUtc(berlin.utcNow() + 1.0 / 24);
    EXPECT_EQ(ms(berlin.now()), ms(at(10, 31, 2, 10)));
    EXPECT_EQ(ms(berlin.now() - berlin.utcNow()), hour);
    berlin.set(at(3, 28, 1, 59));
    berlin.advanceMs(60000);
    EXPECT_EQ(ms(berlin.now()), ms(at(3, 28, 3, 0)));
    EXPECT_THROW(berlin.ShiftZone(hour), std::logic_error);
    berlin.FollowZone("");
    berlin.advanceMs(365 * 86400000LL);
    EXPECT_EQ(ms(berlin.now() - berlin.utcNow()), 2 * hour);
    EXPECT_THROW(berlin.FollowZone("Nowhere/Atlantis"), std::invalid_argument);

    // The system's rules, with the zone the C library reads set for a moment.
    const char *tz = std::getenv("TZ");
    const std::string previous = tz ? tz : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    Clock &system = plat::clock();
    const std::vector<std::int64_t> offsets{system.offsetMsAt(at(10, 31, 2, 30)), system.offsetMsAt(at(10, 31, 3, 0)),
                                            system.offsetMsAt(at(3, 28, 2, 30)), system.offsetMsAt(at(3, 28, 1, 0))};
    if (tz)
        ::setenv("TZ", previous.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    EXPECT_EQ(offsets, (std::vector<std::int64_t>{2 * hour, hour, 2 * hour, hour}));
}

// A local time off the calendar's days (a stored time edited from outside:
// 1e300 days, an infinity, what is no number) takes the offset of the nearest
// of them, by a named zone's rules and by the system's, and nothing in the
// reckoning overflows.
TEST(Waits, ALocalTimeOffTheCalendarTakesTheOffsetOfItsNearestDay)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    ManualClock berlin(EncodeDate(2027, 1, 1));
    berlin.FollowZone("Europe/Berlin");
    for (Clock *clock : {static_cast<Clock *>(&berlin), &plat::clock()}) {
        const std::int64_t first = clock->offsetMsAt(kFirstCalendarDay), last = clock->offsetMsAt(kLastCalendarDay);
        for (const TDateTime later : {kLastCalendarDay + 1, 1e300, kInfinity})
            EXPECT_EQ(clock->offsetMsAt(later), last) << later;
        for (const TDateTime earlier : {kFirstCalendarDay - 1, -1e300, -kInfinity, std::nan("")})
            EXPECT_EQ(clock->offsetMsAt(earlier), first) << earlier;
    }
}

// A pacer delivers events only once its interval of the clock has passed
// since it was made or last delivered, whatever the number of steps.
TEST(Waits, MessagePacerDeliversOncePerInterval)
{
    ManualClock fake(EncodeDate(2026, 12, 12));
    Clock *old = setClock(&fake);
    int delivered = 0;
    const auto post = [&] { QTimer::singleShot(0, [&] { ++delivered; }); };
    MessagePacer pacer(50);
    post();
    for (int i = 0; i < 1000; ++i)
        pacer.Step();
    EXPECT_EQ(delivered, 0);
    fake.advanceMs(49);
    pacer.Step();
    EXPECT_EQ(delivered, 0);
    fake.advanceMs(1);
    pacer.Step();
    EXPECT_EQ(delivered, 1);
    post();
    fake.advanceMs(49);
    pacer.Step();
    EXPECT_EQ(delivered, 1);
    fake.advanceMs(1);
    pacer.Step();
    EXPECT_EQ(delivered, 2);
    setClock(old);
}

TEST(Waits, InjectedRandomChoosesPauses)
{
    struct Fixed : Random {
        int next(int range) override { return range - 1; }
    } fixed;
    Random *old = setRandom(&fixed);
    EXPECT_EQ(plat::random().next(10), 9);
    setRandom(old);
    for (int i = 0; i < 100; ++i) {
        const int r = plat::random().next(10);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 10);
    }
    EXPECT_EQ(plat::random().next(1), 0);
}

TEST(Waits, TimeScaleComesFromTheEnvironment)
{
    // ctest runs with TILLHOST_TIME_SCALE=0.01.
    EXPECT_DOUBLE_EQ(timeScale(), 0.01);
    EXPECT_EQ(scaledMs(1000), 10);
    EXPECT_EQ(kTickMs * 18, 990);
}

namespace {

// An activity that stays busy for a number of checks, then acts once at a
// clock time of its own.
struct Device : Activity {
    mutable int busyChecks = 0;
    int64_t dueMs = kNever;
    bool Busy() const override
    {
        if (busyChecks > 0) {
            --busyChecks;
            return true;
        }
        return false;
    }
    int64_t NextDueMs() const override { return dueMs; }
};

} // namespace

TEST(Waits, VirtualTimersRunOutInDeadlineOrderOnlyWhenNothingElseIsLeft)
{
    testsupport::VirtualTime clock;
    Device device;
    std::vector<std::pair<std::string, int64_t>> fired;
    bool posted = false;
    Timer slow, fast, again;
    for (Timer *t : {&slow, &fast})
        t->setSingleShot(true);
    QObject::connect(&slow, &QTimer::timeout, [&] { fired.emplace_back("slow", clock.monotonicMs()); });
    QObject::connect(&fast, &QTimer::timeout, [&] {
        fired.emplace_back("fast", clock.monotonicMs());
        EXPECT_TRUE(posted) << "an event that was waiting goes first";
        EXPECT_EQ(device.busyChecks, 0) << "a busy device holds the clock";
    });
    QObject::connect(&again, &QTimer::timeout, [&] { fired.emplace_back("again", clock.monotonicMs()); });
    slow.startMs(3000);
    fast.startMs(1000);
    again.startMs(2000);
    device.busyChecks = 50;
    QTimer::singleShot(0, [&] { posted = true; });
    EXPECT_TRUE(fast.isActive());
    EXPECT_EQ(fast.remainingTime(), scaledMs(1000));

    SleepProcessing(4500);
    EXPECT_EQ(fired, (std::vector<std::pair<std::string, int64_t>>{
                         {"fast", scaledMs(1000)}, {"again", scaledMs(2000)}, {"slow", scaledMs(3000)},
                         {"again", scaledMs(4000)}}));
    EXPECT_EQ(clock.monotonicMs(), scaledMs(4500));
    EXPECT_FALSE(fast.isActive());
    EXPECT_TRUE(again.isActive()) << "a repeating timer runs on";
    again.stop();
    EXPECT_FALSE(again.isActive());
    EXPECT_EQ(clock.NextDeadline(), kNever);
}

TEST(Waits, AVirtualWaitEndsWhenDoneOrAtItsBoundAndMeetsADevicesOwnTime)
{
    testsupport::VirtualTime clock;
    Device device;
    device.dueMs = 700;
    int64_t seenAt = -1;
    Timer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] { seenAt = clock.monotonicMs(); });
    timer.setIntervalMs(100000);
    timer.start();
    // The device's own time is a deadline too: the clock stops there first.
    EXPECT_FALSE(ProcessUntil([] { return false; }, 500));
    EXPECT_EQ(clock.monotonicMs(), 500);
    EXPECT_FALSE(ProcessUntil([&] { return clock.monotonicMs() >= 700; }, 100));
    EXPECT_EQ(clock.monotonicMs(), 600);
    EXPECT_TRUE(ProcessUntil([&] { return clock.monotonicMs() >= 700; }, 5000));
    EXPECT_EQ(clock.monotonicMs(), 700);
    device.dueMs = kNever;
    // A new interval starts a running timer over, as QTimer does.
    timer.setIntervalMs(50000);
    EXPECT_TRUE(ProcessUntil([&] { return seenAt >= 0; }, 5000));
    EXPECT_EQ(seenAt, 700 + scaledMs(50000));
}

TEST(Waits, TimersAndTheirClockMayGoInEitherOrder)
{
    auto clock = std::make_unique<ManualClock>(EncodeDate(2026, 12, 12), ManualClock::Timers::Virtual);
    Clock *previous = setClock(clock.get());
    auto early = std::make_unique<Timer>();
    Timer late;
    early->startMs(1000);
    late.startMs(1000);
    early.reset();
    EXPECT_EQ(clock->NextDeadline(), scaledMs(1000));
    setClock(previous);
    clock.reset();
    EXPECT_FALSE(late.isActive()) << "the clock that kept it is gone";
}

// The one test on the real clock, because it checks the clock's timers
// themselves: a register that answers within the 10 s (or 5 s) it is allowed
// must never meet a timer run out early. It checks only that they come no
// earlier than asked: on a loaded machine they may come late.
TEST(Waits, TimersOnTheRealClockNeverRunOutEarly)
{
    ASSERT_EQ(virtualClock(), nullptr);
    struct Waiting {
        int64_t ms;
        Timer timer;
        int64_t firedAfterNs = -1;
    };
    Waiting waits[2];
    waits[0].ms = 10000;
    waits[1].ms = 5000;
    QElapsedTimer since;
    QEventLoop loop;
    int left = 2;
    since.start();
    for (Waiting &w : waits) {
        // The interval as it stands, not shrunk by the tests' time scale.
        w.timer.setInterval(int(w.ms));
        w.timer.setSingleShot(true);
        QObject::connect(&w.timer, &QTimer::timeout, [&w, &since, &loop, &left] {
            w.firedAfterNs = since.nsecsElapsed();
            if (--left == 0)
                loop.quit();
        });
        w.timer.start();
    }
    loop.exec();
    for (const Waiting &w : waits)
        EXPECT_GE(w.firedAfterNs, w.ms * 1000000) << w.ms << " ms timer";
}
