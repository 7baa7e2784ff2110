/*
 * Both waits run through plat::ProcessUntil; PumpFor passes a condition that stays false, so only
 * the time ends it.
 */
#include "testsupport/pump.h"

#include "platform/core/waits.h"

namespace testsupport {

bool PumpUntil(const std::function<bool()> &Done, int Ms)
{
    return plat::ProcessUntil(Done, Ms);
}

void PumpFor(int Ms)
{
    plat::ProcessUntil([] { return false; }, Ms);
}

} // namespace testsupport
