#pragma once

#include <cstdint>
#include <string>

#include "framework/ecr_fnct.h"

namespace sam5200 {

// The family's refusal of a block that holds no whole number of records: one
// line, two blanks before "expecting".
inline ERecMismatch BlockSizeMismatch(std::int32_t Got, std::int64_t Expecting)
{
    return ERecMismatch("Block Size Mismatch, got: " + std::to_string(Got) + "  expecting: " +
                        std::to_string(Expecting));
}

} // namespace sam5200
