#pragma once

#include "platform/core/clock.h"
#include "platform/core/datetime.h"

namespace testsupport {

// A manual clock with virtual timers, installed for as long as it lives:
// time-outs run out only when nothing else can happen (no event waiting, no
// simulated device busy), so a test does not race a busy machine.
class VirtualTime : public plat::ManualClock {
public:
    explicit VirtualTime(plat::TDateTime Start = plat::EncodeDate(2026, 3, 14) + plat::EncodeTime(10, 0, 0, 0))
        : ManualClock(Start, Timers::Virtual), previous_(plat::setClock(this))
    {
    }
    ~VirtualTime() override { plat::setClock(previous_); }

private:
    plat::Clock *previous_;
};

} // namespace testsupport
