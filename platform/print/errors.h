#pragma once

#include "platform/core/exception.h"

namespace print {

// A report that cannot be laid out or written: an unknown field, a faulty
// expression, a band structure the engine cannot run, a file it cannot write.
class EReportError : public plat::Exception {
public:
    using plat::Exception::Exception;
    const char *ClassName() const override { return "EReportError"; }
};

} // namespace print
