#pragma once

#include <cstdint>
#include <optional>

// What the send can write of a value typed into a column: a number with no
// more than Decimals decimals, from Least to Greatest counted in units of its
// last decimal (4 binary bytes of cents: 0 to 4294967295, that is 0.00 to
// 42949672.95). A bound left empty is none. A text column the send reads as
// a whole number (Digits) takes only digits that make one in that range.
struct TTypedRule {
    int Decimals = 0;
    std::optional<std::int64_t> Least = std::nullopt;
    std::optional<std::int64_t> Greatest = std::nullopt;
    bool Digits = false;
};
