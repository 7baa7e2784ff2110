#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The HALO texts of the SAM6500 currency and percent keys. A typed text is
// digits, "," between thousands and at most one "."; blanks around it are
// ignored and an empty text is 0. Texts as they are shown read back as the
// value shown.
namespace sam6500 {

// A currency key keeps its HALO as one whole number H whose last digit is the
// count n of decimals: H = the value's digits without the point, then n
// ("1.25" 1252, "0.00005" 55). A text without a point counts all its
// characters as decimals ("5" 501), or none when that does not fit
// ("2000" 20000). Nothing for a text that is no number, with more than nine
// decimals, or whose H exceeds the register's eight digits.
std::optional<std::int64_t> CurrencyHaloFromText(std::string_view Text);
// H shown with its n decimals and thousands separators; "0.00" for 0.
std::string CurrencyHaloText(double Halo);

// A percent key keeps its HALO in thousandths: the text's value times 1000.
std::optional<double> PercentHaloFromText(std::string_view Text);
// The HALO shown with 3 decimals for a percentage, 2 for an amount; "0.00" for 0.
std::string PercentHaloText(double Halo, bool Percent);

} // namespace sam6500
