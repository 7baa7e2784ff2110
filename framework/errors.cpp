/*
 * Turns a value outside its inclusive limits into an ERangeError: for 1 to 9, 9 passes and 10
 * raises.
 */
#include "framework/errors.h"

void RangeError()
{
    throw ERangeError(SRangeError);
}

void CheckRange(long long value, long long low, long long high)
{
    if (value < low || value > high)
        RangeError();
}
