#pragma once

#include "framework/errors.h"

// A busy flag stayed set for longer than a waiter may wait.
PLAT_DECLARE_EXCEPTION(EQueueBusy, EPlatException);

// How many pauses a waiter waits for a busy flag.
inline constexpr int kMaxBusyWaits = 3000;

// Waits for Flag as described below and sets it; EQueueBusy after the bound.
void TakeBusyFlag(bool &Flag, const char *Name);

// Holds one of the queue's busy flags for the life of the scope. A flag found
// set is waited for (a random pause of 0 to 9 ms processing messages, over
// and over); after kMaxBusyWaits pauses the hold fails with EQueueBusy
// "<Name> is busy" instead of taking the flag from its holder. The flag is
// cleared on every path out of the scope.
class TBusyFlagHold {
public:
    TBusyFlagHold(bool &Flag, const char *Name) : FFlag(Flag) { TakeBusyFlag(Flag, Name); }
    ~TBusyFlagHold() { FFlag = false; }
    TBusyFlagHold(const TBusyFlagHold &) = delete;
    TBusyFlagHold &operator=(const TBusyFlagHold &) = delete;

private:
    bool &FFlag;
};
