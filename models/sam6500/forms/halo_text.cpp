/*
 * Converts HALO values between the text a clerk types and the number the table stores. Typed text
 * is trimmed, split by readDecimal into whole and fraction digits, and then either packed with its
 * decimal count (currency) or multiplied by 1000 (percent). The two display functions undo this.
 * Unreadable input comes back as an empty optional, while blank input is a valid 0.
 */
#include "models/sam6500/forms/halo_text.h"

#include <cctype>
#include <cmath>

#include "platform/core/currency.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"

namespace sam6500 {

namespace {

constexpr std::int64_t kMaxHalo = 99999999;
// The decimal count has to fit the single last digit of H.
constexpr int kMaxDecimals = 9;
// Digits an int64 surely holds.
constexpr std::size_t kMaxDigits = 18;

struct TDecimal {
    std::string Whole;      // the digits before the point, separators removed
    std::string Fraction;   // the digits after it
    bool Point = false;
};

std::string_view trimmed(std::string_view Text)
{
    while (!Text.empty() && Text.front() == ' ')
        Text.remove_prefix(1);
    while (!Text.empty() && Text.back() == ' ')
        Text.remove_suffix(1);
    return Text;
}

bool isDigit(char C)
{
    return std::isdigit(static_cast<unsigned char>(C)) != 0;
}

// Nothing for a text that is no unsigned decimal number.
std::optional<TDecimal> readDecimal(std::string_view Text)
{
    TDecimal d;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (isDigit(c)) {
            (d.Point ? d.Fraction : d.Whole) += c;
        } else if (c == '.' && !d.Point) {
            d.Point = true;
        } else if (c == ',' && !d.Point && i > 0 && isDigit(Text[i - 1]) && i + 1 < Text.size() &&
                   isDigit(Text[i + 1])) {
            // A comma is dropped only between two digits before the point: "1,234" reads as 1234,
            // while ",5" and "1.2,3" are refused.
            continue;
        } else {
            return std::nullopt;
        }
    }
    // Refuses a lone ".", which passes the loop without a digit.
    if (d.Whole.empty() && d.Fraction.empty())
        return std::nullopt;
    return d;
}

std::string withoutLeadingZeros(const std::string &Digits)
{
    const std::size_t first = Digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : Digits.substr(first);
}

// Digits followed by Zeros zeros and then the digit N, when it fits the register.
std::optional<std::int64_t> encoded(const std::string &Digits, std::size_t Zeros, int N)
{
    // Zeros in front must not use up the digit limit: "0.00005" arrives as "000005" and becomes 5,
    // then 55 with its count of five.
    const std::string significant = withoutLeadingZeros(Digits);
    // Checked before any arithmetic, so neither stoll nor the multiplications below can overflow.
    if (significant.size() + Zeros + 1 > kMaxDigits)
        return std::nullopt;
    std::int64_t h = significant.empty() ? 0 : std::stoll(significant);
    for (std::size_t i = 0; i < Zeros; ++i)
        h *= 10;
    h = h * 10 + N;
    if (h > kMaxHalo)
        return std::nullopt;
    return h;
}

std::string grouped(const std::string &Whole)
{
    std::string out;
    for (std::size_t i = 0; i < Whole.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: "1234567" gives
        // "1,234,567".
        if (i > 0 && (Whole.size() - i) % 3 == 0)
            out += ',';
        out += Whole[i];
    }
    return out;
}

} // namespace

std::optional<std::int64_t> CurrencyHaloFromText(std::string_view Text)
{
    Text = trimmed(Text);
    if (Text.empty())
        return 0;
    const std::optional<TDecimal> d = readDecimal(Text);
    if (!d)
        return std::nullopt;
    if (d->Point) {
        const int n = int(d->Fraction.size());
        if (n > kMaxDecimals)
            return std::nullopt;
        return encoded(d->Whole + d->Fraction, 0, n);
    }
    const std::size_t n = d->Whole.size();
    // "200" becomes 2000003, but "2000" would need 200000004, above kMaxHalo, so it falls through
    // to the form without decimals, 20000.
    if (n <= std::size_t(kMaxDecimals))
        if (const std::optional<std::int64_t> h = encoded(d->Whole, n, int(n)))
            return h;
    return encoded(d->Whole, 0, 0);
}

std::string CurrencyHaloText(double Halo)
{
    const std::int64_t h = std::llround(Halo);
    if (h == 0)
        return "0.00";
    const int n = int(h % 10);
    std::string digits = std::to_string(h / 10);
    // Pads so that one digit stands before the point: 55 has n = 5 and digits "5", which become
    // "000005" and show as "0.00005".
    if (digits.size() < std::size_t(n) + 1)
        digits.insert(0, std::size_t(n) + 1 - digits.size(), '0');
    const std::string whole = digits.substr(0, digits.size() - std::size_t(n));
    return n == 0 ? grouped(whole) : grouped(whole) + "." + digits.substr(whole.size());
}

std::optional<double> PercentHaloFromText(std::string_view Text)
{
    Text = trimmed(Text);
    if (Text.empty())
        return 0.0;
    const std::optional<TDecimal> d = readDecimal(Text);
    if (!d)
        return std::nullopt;
    // The added zeros keep both sides of the point filled: ".5" is parsed as "0.50" and "12" as
    // "12.0".
    const double value = plat::StrToFloat((d->Whole.empty() ? "0" : d->Whole) + "." + d->Fraction + "0");
    plat::Currency thousandths;
    if (!plat::Currency::TryFromDouble(value * 1000, thousandths))
        return std::nullopt;
    return thousandths.ToDouble();
}

std::string PercentHaloText(double Halo, bool Percent)
{
    if (Halo == 0)
        return "0.00";
    // A stored 5250 shows as 5.250 for a percentage and 5.25 for an amount.
    return plat::FloatToStrF(Halo / 1000, plat::FloatFormat::Number, 9, Percent ? 3 : 2);
}

} // namespace sam6500
