#pragma once

#include "platform/core/exception.h"

// The platform's base exception under a name the declaring macro can take.
using EPlatException = plat::Exception;

// The run-time errors the register framework raises where the platform's run
// time would: a value outside its range, a call of an operation a class does
// not implement, a failed assertion, a file that cannot be read or written.
PLAT_DECLARE_EXCEPTION(ERangeError, EPlatException);
PLAT_DECLARE_EXCEPTION(EAbstractError, EPlatException);
PLAT_DECLARE_EXCEPTION(EAssertionFailed, EPlatException);
PLAT_DECLARE_EXCEPTION(EInOutError, EPlatException);

inline constexpr const char *SRangeError = "Range check error";
inline constexpr const char *SAbstractError = "Abstract Error";

[[noreturn]] void RangeError();
// Raises ERangeError unless low <= value <= high.
void CheckRange(long long value, long long low, long long high);
