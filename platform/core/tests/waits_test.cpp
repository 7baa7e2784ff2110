#include <gtest/gtest.h>

#include <QTimer>

#include "platform/core/clock.h"
#include "platform/core/waits.h"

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
