#pragma once

#include <functional>

namespace testsupport {

// Delivers events until Done holds or Ms milliseconds of real time have
// passed; returns Done's last value. For tests that wait on a port or a
// simulated register, which run at their own pace.
bool PumpUntil(const std::function<bool()> &Done, int Ms = 3000);
// Delivers events for Ms milliseconds of real time.
void PumpFor(int Ms);

} // namespace testsupport
