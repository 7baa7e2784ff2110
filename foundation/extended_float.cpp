/*
 * Converts between 80-bit extended floats, doubles and 64-bit integers, and compares extended
 * values, using integer operations on the bit patterns. Encoders go through make(), which lays out
 * the ten bytes. Decoders and the comparison first sort out infinities and NaNs, then use
 * normalize() to bring finite encodings to one form; roundShiftRight() does the rounding for both
 * decoders.
 */
#include "foundation/extended_float.h"

#include <bit>
#include <limits>

namespace {

constexpr int kBias = 16383;
constexpr std::uint16_t kMaxExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t(1) << 63;
constexpr std::uint64_t kDoubleFraction = (std::uint64_t(1) << 52) - 1;

// exponent is the stored field with the bias already added, and mantissa includes its integer bit.
// 1.0 is exponent 16383 with mantissa 2^63: seven zero bytes, then 80 FF 3F.
Extended make(bool negative, int exponent, std::uint64_t mantissa)
{
    Extended e;
    for (int i = 0; i < 8; ++i)
        e.Bytes[i] = std::uint8_t(mantissa >> (8 * i));
    const std::uint16_t se = std::uint16_t(exponent) | (negative ? 0x8000 : 0);
    e.Bytes[8] = std::uint8_t(se);
    e.Bytes[9] = std::uint8_t(se >> 8);
    return e;
}

// v / 2^shift rounded to the nearest whole number, ties to even.
std::uint64_t roundShiftRight(std::uint64_t v, int shift)
{
    if (shift <= 0)
        return v;
    // Past 64 the quotient is below one half, so it rounds to 0. At exactly 64 a C++ shift would
    // be undefined, so the value is compared with the halfway point 2^63 instead, and the tie goes
    // to 0.
    if (shift > 64)
        return 0;
    if (shift == 64)
        return v > kIntegerBit ? 1 : 0;
    std::uint64_t q = v >> shift;
    const std::uint64_t rest = v & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    // With shift 1, 5 is 2.5 and stays at the even 2, while 7 is 3.5 and goes up to 4.
    if (rest > half || (rest == half && (q & 1)))
        ++q;
    return q;
}


// A finite extended value as mantissa * 2^exponent with the top mantissa bit
// set (mantissa 0 for zero).
struct Normalized {
    std::uint64_t mantissa;
    int exponent;
};

// Callers must rule out infinities and NaNs first, as their exponent field would be taken for a
// number.
Normalized normalize(const Extended &e)
{
    const std::uint64_t mantissa = e.Mantissa();
    // Zero has no top bit to move up: countl_zero would give 64, an undefined shift.
    if (!mantissa)
        return {0, 0};
    const int biased = e.SignAndExponent() & kMaxExponent;
    // Denormals (exponent field 0) share the exponent of the smallest normal.
    const int exponent = (biased ? biased : 1) - kBias - 63;
    // Mantissa 2^62 with exponent field 16384 becomes 2^63 * 2^-63, the same pair as an ordinary
    // 1.0.
    const int lz = std::countl_zero(mantissa);
    return {mantissa << lz, exponent - lz};
}

bool isNegative(const Extended &e) { return e.SignAndExponent() & 0x8000; }
bool isSpecial(const Extended &e) { return (e.SignAndExponent() & kMaxExponent) == kMaxExponent; }
// The integer bit is left out, so a special value with only that bit, or no bits, counts as
// infinite.
bool isNaN(const Extended &e) { return isSpecial(e) && (e.Mantissa() & ~kIntegerBit); }

} // namespace

std::uint64_t Extended::Mantissa() const
{
    std::uint64_t m = 0;
    for (int i = 7; i >= 0; --i)
        m = (m << 8) | Bytes[i];
    return m;
}

std::uint16_t Extended::SignAndExponent() const
{
    return std::uint16_t(Bytes[8] | (Bytes[9] << 8));
}

Extended Extended::FromDouble(double value)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = bits >> 63;
    const int exponent = int((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & kDoubleFraction;
    // Shifting by 11 puts the 52 fraction bits directly below the integer bit, which a double
    // leaves implied.
    if (exponent == 0x7FF)
        return make(negative, kMaxExponent, kIntegerBit | (fraction << 11));
    if (exponent == 0) {
        if (!fraction)
            return make(negative, 0, 0);
        // A subnormal double is fraction * 2^-1074, a normal extended value.
        const int lz = std::countl_zero(fraction);
        // The smallest double has fraction 1 and lz 63, giving mantissa 2^63 and exponent field
        // 15309, that is 2^-1074.
        return make(negative, -1074 + 63 - lz + kBias, fraction << lz);
    }
    return make(negative, exponent - 1023 + kBias, kIntegerBit | (fraction << 11));
}

Extended Extended::FromInt64(std::int64_t value)
{
    if (!value)
        return make(false, 0, 0);
    const bool negative = value < 0;
    // Negating as unsigned gives 2^63 for the lowest int64, where a signed negation would
    // overflow.
    const std::uint64_t magnitude = negative ? 0 - std::uint64_t(value) : std::uint64_t(value);
    const int lz = std::countl_zero(magnitude);
    // For 5, lz is 61, so the exponent field is 16385 and the mantissa 5 * 2^61.
    return make(negative, kBias + 63 - lz, magnitude << lz);
}

double Extended::ToDouble() const
{
    const std::uint64_t sign = std::uint64_t(isNegative(*this)) << 63;
    if (isSpecial(*this)) {
        std::uint64_t fraction = (Mantissa() >> 11) & kDoubleFraction;
        if (!(Mantissa() & ~kIntegerBit))
            return std::bit_cast<double>(sign | (std::uint64_t(0x7FF) << 52));
        // The low 11 payload bits are lost; if nothing is left, a bit must be set or the NaN would
        // turn into an infinity.
        if (!fraction)
            fraction = std::uint64_t(1) << 51;
        return std::bit_cast<double>(sign | (std::uint64_t(0x7FF) << 52) | fraction);
    }
    const Normalized n = normalize(*this);
    if (!n.mantissa)
        return std::bit_cast<double>(sign);
    int top = n.exponent + 63; // exponent of the leading bit
    if (top > 1023)
        return std::bit_cast<double>(sign | (std::uint64_t(0x7FF) << 52));
    if (top >= -1022) {
        std::uint64_t r = roundShiftRight(n.mantissa, 11);
        // A mantissa of all ones rounds up to 2^53, so it is halved and the exponent raised, which
        // can push the largest values to infinity.
        if (r >> 53) {
            r >>= 1;
            if (++top > 1023)
                return std::bit_cast<double>(sign | (std::uint64_t(0x7FF) << 52));
        }
        return std::bit_cast<double>(sign | (std::uint64_t(top + 1023) << 52) | (r & kDoubleFraction));
    }
    // Subnormal: a count of 2^-1074; a carry into bit 52 gives the smallest normal.
    return std::bit_cast<double>(sign | roundShiftRight(n.mantissa, -1011 - top));
}

// out is left unchanged when the result is false.
bool Extended::ToInt64(std::int64_t &out) const
{
    if (isSpecial(*this))
        return false;
    const Normalized n = normalize(*this);
    std::uint64_t magnitude;
    if (!n.mantissa) {
        magnitude = 0;
    } else if (n.exponent >= 0) {
        // With exponent 0 the magnitude is at least 2^63, so only the lowest int64 can still fit.
        if (n.exponent > 0) // the top bit is set, so any left shift overflows
            return false;
        magnitude = n.mantissa;
    } else {
        magnitude = roundShiftRight(n.mantissa, -n.exponent);
    }
    // The range is tested after rounding: 2^63 - 0.5 rounds to 2^63 and is refused, while its
    // negative gives the lowest int64. That value is returned directly because negating it would
    // overflow.
    if (isNegative(*this)) {
        if (magnitude > kIntegerBit)
            return false;
        out = magnitude == kIntegerBit ? std::numeric_limits<std::int64_t>::min()
                                       : -std::int64_t(magnitude);
    } else {
        if (magnitude >= kIntegerBit)
            return false;
        out = std::int64_t(magnitude);
    }
    return true;
}

std::partial_ordering CompareExtended(const Extended &a, const Extended &b)
{
    if (isNaN(a) || isNaN(b))
        return std::partial_ordering::unordered;
    // Class of magnitude: 0 zero, 1 finite, 2 infinite.
    auto magnitudeClass = [](const Extended &e) { return isSpecial(e) ? 2 : e.Mantissa() ? 1 : 0; };
    const int ca = magnitudeClass(a), cb = magnitudeClass(b);
    // Zero gets sign 0 whatever its sign bit, which makes both zeros equal and places them between
    // negatives and positives.
    const int sa = ca == 0 ? 0 : isNegative(a) ? -1 : 1;
    const int sb = cb == 0 ? 0 : isNegative(b) ? -1 : 1;
    if (sa != sb)
        return sa <=> sb;
    if (sa == 0)
        return std::partial_ordering::equivalent;
    std::partial_ordering magnitude = ca <=> cb;
    if (magnitude == 0 && ca == 1) {
        const Normalized na = normalize(a), nb = normalize(b);
        // Exponents can decide first only because both mantissas have their top bit set.
        magnitude = na.exponent != nb.exponent ? na.exponent <=> nb.exponent : na.mantissa <=> nb.mantissa;
    }
    // Negatives reverse the order: 2 has the larger magnitude, so -2 comes out less than -1.
    return sa < 0 ? 0 <=> magnitude : magnitude;
}
