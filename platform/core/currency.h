#pragma once

#include <cstdint>
#include <string>

#include "platform/core/exception.h"

namespace plat {

PLAT_DECLARE_EXCEPTION(ECurrencyRange, Exception);

// The exact decimal money type: a signed 64-bit count of ten-thousandths.
// Every conversion between a table's floating money value and register units
// (cents, thousandths) goes through it, so that "times 100, truncated"
// truncates the decimal value and never a binary artefact (19.99 gives 1999).
class Currency {
public:
    static constexpr int64_t kScale = 10000;
    enum class Rounding { HalfEven, Truncate, Nearest /* halves away from zero */ };

    constexpr Currency() = default;
    static constexpr Currency FromRaw(int64_t tenThousandths) { return Currency(tenThousandths); }
    // The nearest ten-thousandth (halves to even). ECurrencyRange when the
    // value is not finite or lies outside +-922337203685477.5807.
    static Currency FromDouble(double value);
    static bool TryFromDouble(double value, Currency &out);
    // A count of register units with the given number of decimals: FromUnits(1999, 2) is 19.99.
    static Currency FromUnits(int64_t units, int decimals);

    constexpr int64_t Raw() const { return raw_; }
    double ToDouble() const;
    // The value as a count of units with the given number of decimals (0 to 4):
    // ToUnits(2, Truncate) of 19.99 is 1999.
    int64_t ToUnits(int decimals, Rounding rounding) const;
    // Plain decimal text with as few decimals as needed: "19.99", "-0.5", "3".
    std::string ToString() const;

    friend constexpr bool operator==(Currency a, Currency b) { return a.raw_ == b.raw_; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.raw_ <=> b.raw_; }
    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);

private:
    constexpr explicit Currency(int64_t raw) : raw_(raw) {}
    int64_t raw_ = 0;
};

} // namespace plat
