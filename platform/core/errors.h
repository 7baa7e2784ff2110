#pragma once

#include "platform/core/exception.h"

namespace plat {

// The run-time errors raised where a program's run time would: a value outside
// its range, a call of an operation a class does not implement, a file that
// cannot be read or written.
PLAT_DECLARE_EXCEPTION(ERangeError, Exception);
PLAT_DECLARE_EXCEPTION(EAbstractError, Exception);
PLAT_DECLARE_EXCEPTION(EInOutError, Exception);

} // namespace plat
