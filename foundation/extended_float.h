#pragma once

#include <array>
#include <compare>
#include <cstdint>

// The ten bytes of an 80-bit extended-precision float as streams store it:
// 64-bit mantissa with an explicit integer bit, 15-bit exponent (bias 16383)
// and sign, little-endian. Encoded and decoded with integer arithmetic only,
// the same on every machine.
struct Extended {
    std::array<std::uint8_t, 10> Bytes{};

    // Exact for every double, signed zeros, infinities and NaN payloads.
    static Extended FromDouble(double value);
    // Exact for every signed 64-bit integer.
    static Extended FromInt64(std::int64_t value);

    // The nearest double (ties to even); infinite beyond the double range.
    double ToDouble() const;
    // The value rounded to a whole number (ties to even); false when it is not
    // finite or does not fit a signed 64-bit integer.
    bool ToInt64(std::int64_t &out) const;

    std::uint64_t Mantissa() const;
    std::uint16_t SignAndExponent() const;
};

// Numeric order of two extended values (unnormal and denormal encodings by
// their value, the zeros equal); unordered when either is a NaN.
std::partial_ordering CompareExtended(const Extended &a, const Extended &b);
