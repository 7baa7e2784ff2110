#pragma once

#include <string>
#include <string_view>

// Number texts in the system's one fixed US-style format set: "." before the
// decimals, "," between thousands, "$" before money, a negative money amount
// in parentheses. A value is first taken to 15 significant digits, so binary
// artefacts never show (1.005 rounds to 1.01 with two decimals); halves round
// away from zero.
namespace plat {

enum class FloatFormat { General, Exponent, Fixed, Number, Currency };

// Formats with a display mask of the forms library: "0" a digit always
// written, "#" a digit written when significant, "." the decimal point, ","
// anywhere before it asks for thousands separators, "..." and '...' literal
// text, any other character itself. Up to three sections "positive;negative;zero";
// with one section a negative value gets a leading "-". Examples:
// ("$###,###,###.00", 1234.5) gives "$1,234.50", ("$###,###,###.00", 0) gives
// "$.00", ("00", 7) gives "07". An empty mask gives FloatToStr.
std::string FormatFloat(std::string_view mask, double value);

// General format with 15 significant digits: 1234.5 gives "1234.5", 1e20 "1E20".
std::string FloatToStr(double value);

// precision: significant digits (1..15); digits: decimals for Fixed, Number and
// Currency, the least number of exponent digits for General and Exponent.
// Fixed and Number fall back to Exponent when the whole part needs more than
// `precision` digits.
std::string FloatToStrF(double value, FloatFormat format, int precision, int digits);

} // namespace plat
