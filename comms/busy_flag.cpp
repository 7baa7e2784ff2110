/*
 * Polls a flag with message-processing pauses; no pause separates finding it clear from setting
 * it.
 */
#include "comms/busy_flag.h"

#include <string>

#include "platform/core/waits.h"

void TakeBusyFlag(bool &Flag, const char *Name)
{
    for (int waits = 0; Flag; ++waits) {
        if (waits == kMaxBusyWaits)
            throw EQueueBusy(std::string(Name) + " is busy");
        plat::RandomPauseProcessing(10);
    }
    Flag = true;
}
