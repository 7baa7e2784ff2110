#pragma once

#include "platform/core/exception.h"

namespace serial {

// A port that cannot be opened or set, or that refuses a write.
class EPortError : public plat::Exception {
public:
    using plat::Exception::Exception;
    const char *ClassName() const override { return "EPortError"; }
};

} // namespace serial
