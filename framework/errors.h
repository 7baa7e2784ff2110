#pragma once

#include "platform/core/errors.h"
#include "platform/core/exception.h"

// The platform's base exception under a name the declaring macro can take.
using EPlatException = plat::Exception;

using plat::EAbstractError;
using plat::EInOutError;
using plat::ERangeError;

// Raised where a failed assertion would stop the program.
PLAT_DECLARE_EXCEPTION(EAssertionFailed, EPlatException);

inline constexpr const char *SRangeError = "Range check error";
inline constexpr const char *SAbstractError = "Abstract Error";

[[noreturn]] void RangeError();
// Raises ERangeError unless low <= value <= high.
void CheckRange(long long value, long long low, long long high);
