/*
 * Converts money amounts between doubles, register units and decimal text, with a 64-bit count of
 * ten-thousandths in the middle. Results that would leave that count's range are refused, by
 * exception or, in TryFromDouble(), by a false return that leaves the output untouched. Rounding
 * happens only on the way in from a double and on the way out to coarser units.
 */
#include "platform/core/currency.h"

#include <cmath>
#include <limits>

namespace plat {
namespace {

int64_t powerOfTen(int n)
{
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

} // namespace

bool Currency::TryFromDouble(double value, Currency &out)
{
    if (!std::isfinite(value)) return false;
    // Scaling by 10000 is exact enough that rounding to the nearest integer
    // gives the decimal the value was meant to hold.
    const double scaled = std::nearbyint(value * double(kScale));
    // The upper bound is excluded because the largest 64-bit integer has no exact double; the
    // nearest is 2^63, which would already overflow the cast below.
    if (scaled < -9223372036854775808.0 || scaled >= 9223372036854775808.0) return false;
    out = Currency(int64_t(scaled));
    return true;
}

Currency Currency::FromDouble(double value)
{
    Currency out;
    if (!TryFromDouble(value, out)) throw ECurrencyRange("Currency value out of range");
    return out;
}

Currency Currency::FromUnits(int64_t units, int decimals)
{
    if (decimals < 0 || decimals > 4) throw ECurrencyRange("Currency value out of range");
    // With 2 decimals the factor is 100, so 1999 units become 199900 ten-thousandths.
    const int64_t factor = powerOfTen(4 - decimals);
    int64_t raw;
    if (__builtin_mul_overflow(units, factor, &raw)) throw ECurrencyRange("Currency value out of range");
    return Currency(raw);
}

double Currency::ToDouble() const
{
    // Whole and fractional parts apart, so that 19.99 comes back as the double nearest 19.99.
    return double(raw_ / kScale) + double(raw_ % kScale) / double(kScale);
}

int64_t Currency::ToUnits(int decimals, Rounding rounding) const
{
    if (decimals < 0 || decimals > 4) throw ECurrencyRange("Currency value out of range");
    const int64_t divisor = powerOfTen(4 - decimals);
    const int64_t quotient = raw_ / divisor;
    const int64_t rest = raw_ % divisor;   // same sign as raw_
    if (rest == 0 || rounding == Rounding::Truncate) return quotient;
    // Cannot overflow, as the rest is below 10000. Doubling it compares it with half a unit
    // without a fraction.
    const int64_t twice = 2 * (rest < 0 ? -rest : rest);
    // The sign comes from raw_, since the quotient may be 0: -60 at 2 decimals has quotient 0 and
    // rest -60, and rounds to -1.
    const int64_t away = quotient + (raw_ < 0 ? -1 : 1);
    if (twice > divisor) return away;
    if (twice < divisor) return quotient;
    if (rounding == Rounding::Nearest) return away;
    // An exact half goes to the even neighbour: at 2 decimals 250 gives 2 and 350 gives 4.
    return (quotient % 2 == 0) ? quotient : away;
}

std::string Currency::ToString() const
{
    const bool negative = raw_ < 0;
    // Negated as unsigned, because the smallest 64-bit value has no positive counterpart in the
    // signed type.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(raw_) : uint64_t(raw_);
    std::string text = std::to_string(magnitude / kScale);
    uint64_t fraction = magnitude % kScale;
    if (fraction != 0) {
        // Adding 10000 and dropping the leading 1 keeps the zeros in front: a fraction of 500
        // gives "0500", then "05".
        std::string digits = std::to_string(fraction + kScale).substr(1);
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return negative ? "-" + text : text;
}

Currency operator+(Currency a, Currency b)
{
    int64_t raw;
    if (__builtin_add_overflow(a.raw_, b.raw_, &raw)) throw ECurrencyRange("Currency value out of range");
    return Currency(raw);
}

Currency operator-(Currency a, Currency b)
{
    int64_t raw;
    if (__builtin_sub_overflow(a.raw_, b.raw_, &raw)) throw ECurrencyRange("Currency value out of range");
    return Currency(raw);
}

} // namespace plat
