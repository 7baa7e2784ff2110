#pragma once

#include <functional>

namespace testsupport {

// Delivers events until Done holds or Ms milliseconds have passed; returns
// Done's last value. For tests that wait on a port or a simulated register.
// Under a clock with virtual timers (plat::ManualClock) the milliseconds are
// the clock's, which moves only when nothing else can happen; otherwise they
// are real time.
bool PumpUntil(const std::function<bool()> &Done, int Ms = 3000);
// Delivers events for Ms milliseconds, as PumpUntil counts them.
void PumpFor(int Ms);

} // namespace testsupport
