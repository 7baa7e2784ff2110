/*
 * Turns doubles into text in two stages: toDecimal does all the rounding and yields decimal digits
 * with an exponent, and the other functions only lay those digits out. A mask is split at
 * semicolons, the section for the value's sign is scanned into tokens, and its number of decimal
 * places sets the rounding before applySection fills the tokens. FloatToStrF uses the same digit
 * helpers for its fixed layouts. NaN and the infinities are answered before toDecimal, whose
 * parsing needs a finite value.
 */
#include "platform/core/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plat {

namespace {

constexpr int kMaxPrecision = 15;
// So many decimals that only the precision limits the rounding, even for the smallest double.
constexpr int kAnyDecimals = 9999;

// A value as decimal digits: 0.d1d2d3... x 10^exponent. No digits means zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The value rounded to `precision` significant digits and to `decimals`
// digits after the point, halves away from zero; trailing zeros dropped.
Decimal toDecimal(double value, int precision, int decimals)
{
    Decimal d;
    if (value == 0)
        return d;
    d.negative = value < 0;
    char buf[40];
    // One digit, the point and 14 more digits make 15 significant ones. 1234.5 prints as
    // "1.23450000000000e+03"; as the point belongs before the first digit here, its exponent
    // becomes 4.
    std::snprintf(buf, sizeof buf, "%.*e", kMaxPrecision - 1, std::fabs(value));
    const char *e = std::strchr(buf, 'e');
    d.digits.push_back(buf[0]);
    d.digits.append(buf + 2, size_t(e - (buf + 2)));
    d.exponent = std::atoi(e + 1) + 1;

    // The number of digits that survive. 1.005 with two decimals has exponent 1, so 3 are kept;
    // the next digit is 5, which turns 100 into 101, read as 1.01.
    const int keep = std::min(std::clamp(precision, 1, kMaxPrecision), d.exponent + decimals);
    // Below zero, the value is less than a tenth of the last place and cannot round up: 0.0004
    // with two decimals gives -1. At exactly zero the first digit still decides, so 0.005 becomes
    // 0.01.
    if (keep < 0) {
        d = {};
        return d;
    }
    if (keep < int(d.digits.size())) {
        const bool up = d.digits[keep] >= '5';
        d.digits.resize(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && d.digits[i] == '9')
                d.digits[i--] = '0';
            if (i >= 0) {
                ++d.digits[i];
            } else {
                // All kept digits were nines: 9.995 with two decimals turns 999 into 000, and the
                // new leading 1 moves the exponent from 1 to 2, giving 10.
                d.digits.insert(d.digits.begin(), '1');
                ++d.exponent;
            }
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    // A value rounded away becomes plain zero and loses its sign, so -0.001 with two decimals does
    // not show as "-0.00".
    if (d.digits.empty())
        d = {};
    return d;
}

// The whole part's digits ("" for a value below one) and the decimals.
std::string wholeDigits(const Decimal &d)
{
    if (d.exponent <= 0)
        return {};
    std::string s = d.digits.substr(0, std::min<size_t>(d.exponent, d.digits.size()));
    // Puts back zeros dropped as trailing: digits "12" with exponent 4 give "1200".
    s.append(d.exponent - s.size(), '0');
    return s;
}

std::string fractionDigits(const Decimal &d)
{
    if (d.exponent >= int(d.digits.size()))
        return {};
    if (d.exponent >= 0)
        return d.digits.substr(d.exponent);
    // A negative exponent counts the zeros right after the point: digits "5" with exponent -2 give
    // "005".
    return std::string(-d.exponent, '0') + d.digits;
}

std::string groupThousands(const std::string &whole)
{
    std::string out;
    for (size_t i = 0; i < whole.size(); ++i) {
        out.push_back(whole[i]);
        // Digits still to come decide the comma, so 1234567 gets one where 6 and where 3 are left.
        const size_t left = whole.size() - 1 - i;
        if (left > 0 && left % 3 == 0)
            out.push_back(',');
    }
    return out;
}

std::string nonFinite(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// One section of a display mask, split into digit places and literal text.
struct MaskToken {
    enum Kind { Zero, Hash, Point, Comma, Literal } kind;
    std::string text;
};

struct MaskSection {
    std::vector<MaskToken> tokens;
    // For "##00.0#" the places are 4 and 2, and the minimums 2 and 1.
    int wholePlaces = 0, fractionPlaces = 0;
    int minWhole = 0, minFraction = 0;
    bool thousands = false;
};

MaskSection scanSection(std::string_view s)
{
    MaskSection m;
    bool afterPoint = false;
    int firstZero = -1;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            const size_t end = s.find(c, i + 1);
            // A quote that is never closed takes the rest of the section as literal text.
            const size_t stop = end == s.npos ? s.size() : end;
            m.tokens.push_back({MaskToken::Literal, std::string(s.substr(i + 1, stop - i - 1))});
            i = stop;
        } else if (c == '0' || c == '#') {
            m.tokens.push_back({c == '0' ? MaskToken::Zero : MaskToken::Hash, {}});
            if (afterPoint) {
                ++m.fractionPlaces;
                if (c == '0')
                    m.minFraction = m.fractionPlaces;
            } else {
                if (c == '0' && firstZero < 0)
                    firstZero = m.wholePlaces;
                ++m.wholePlaces;
            }
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            m.tokens.push_back({MaskToken::Point, {}});
        } else if (c == ',') {
            m.thousands = true;
            m.tokens.push_back({MaskToken::Comma, {}});
        } else {
            m.tokens.push_back({MaskToken::Literal, std::string(1, c)});
        }
    }
    // The first "0" forces a digit at every whole place after it, so "#0#" writes at least two.
    if (firstZero >= 0)
        m.minWhole = m.wholePlaces - firstZero;
    return m;
}

// Semicolons inside quotes do not split. The last piece is added even when empty, so the result
// has at least one section.
std::vector<std::string_view> splitSections(std::string_view mask)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            out.push_back(mask.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(mask.substr(start));
    return out;
}

std::string applySection(const MaskSection &m, const Decimal &d, bool withSign)
{
    std::string whole = wholeDigits(d);
    if (int(whole.size()) < m.minWhole)
        whole.insert(0, m.minWhole - whole.size(), '0');
    std::string fraction = fractionDigits(d);
    if (int(fraction.size()) < m.minFraction)
        fraction.append(m.minFraction - fraction.size(), '0');

    std::string out;
    if (withSign && d.negative)
        out.push_back('-');
    const int n = int(whole.size());
    auto putWhole = [&](int from, int to) {
        for (int i = from; i <= to; ++i) {
            out.push_back(whole[i]);
            const int left = n - 1 - i;
            if (m.thousands && left > 0 && left % 3 == 0)
                out.push_back(',');
        }
    };
    // The digits stand right-aligned in the whole places; digits beyond them
    // all go to the first place.
    const int offset = m.wholePlaces - n;
    // With nine places and "1234" the offset is 5, so the first five places write nothing. With
    // two places and "12345" it is -3: the first place writes "1234" and the second "5".
    int wholePlace = 0, fractionPlace = 0;
    bool afterPoint = false;
    for (const MaskToken &t : m.tokens) {
        switch (t.kind) {
        case MaskToken::Zero:
        case MaskToken::Hash:
            if (afterPoint) {
                // Trailing zeros are gone from the digits, so a "#" beyond the last decimal writes
                // nothing.
                if (fractionPlace < int(fraction.size()))
                    out.push_back(fraction[fractionPlace]);
                ++fractionPlace;
            } else {
                const int index = wholePlace - offset;
                if (wholePlace == 0 && offset < 0)
                    putWhole(0, index);
                else if (index >= 0 && index < n)
                    putWhole(index, index);
                ++wholePlace;
            }
            break;
        case MaskToken::Point:
            // Without whole places the digits would have nowhere to go, so they are written before
            // the point: ".00" with 12.5 gives "12.50".
            if (m.wholePlaces == 0)
                putWhole(0, n - 1);
            afterPoint = true;
            // No decimals, no point: "#.##" with 3 gives "3".
            if (!fraction.empty())
                out.push_back('.');
            break;
        case MaskToken::Comma:
            break;
        case MaskToken::Literal:
            out += t.text;
            break;
        }
    }
    return out;
}

std::string exponentText(const Decimal &d, int mantissaDigits, int expDigits, bool plusSign)
{
    std::string mantissa = d.digits.empty() ? "0" : d.digits;
    if (mantissaDigits > 0 && int(mantissa.size()) < mantissaDigits)
        mantissa.append(mantissaDigits - mantissa.size(), '0');
    std::string out;
    if (d.negative)
        out.push_back('-');
    out.push_back(mantissa[0]);
    if (mantissa.size() > 1) {
        out.push_back('.');
        out.append(mantissa, 1);
    }
    // The mantissa shows one digit before the point while Decimal has none there, hence one less:
    // 1e20 is held with exponent 21.
    const int e = d.digits.empty() ? 0 : d.exponent - 1;
    out.push_back('E');
    if (e < 0)
        out.push_back('-');
    else if (plusSign)
        out.push_back('+');
    std::string digits = std::to_string(std::abs(e));
    if (int(digits.size()) < expDigits)
        digits.insert(0, expDigits - digits.size(), '0');
    return out + digits;
}

} // namespace

std::string FormatFloat(std::string_view mask, double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (mask.empty())
        return FloatToStr(value);
    const std::vector<std::string_view> sections = splitSections(mask);
    bool withSign = true;
    double v = value;
    MaskSection section = scanSection(sections[0]);
    // A negative section formats the absolute value and shows the sign by its own text: "0;(0)"
    // with -5 gives "(5)". An empty one falls back to the first section with a "-".
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
        section = scanSection(sections[1]);
        withSign = false;
        v = -value;
    }
    Decimal d = toDecimal(v, kMaxPrecision, section.fractionPlaces);
    // Zero is judged after rounding, so 0.001 under a first section "0.00" also takes the third
    // section.
    if (d.digits.empty() && sections.size() >= 3 && !sections[2].empty())
        section = scanSection(sections[2]);
    return applySection(section, d, withSign);
}

std::string FloatToStr(double value) { return FloatToStrF(value, FloatFormat::General, kMaxPrecision, 0); }

std::string FloatToStrF(double value, FloatFormat format, int precision, int digits)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    precision = std::clamp(precision, 1, kMaxPrecision);
    switch (format) {
    case FloatFormat::General: {
        const Decimal d = toDecimal(value, precision, kAnyDecimals);
        if (d.digits.empty())
            return "0";
        // The smallest plain value is 0.0001, with exponent -3; 0.00001 gives "1E-5".
        if (d.exponent > precision || d.exponent < -3)
            return exponentText(d, 0, digits, false);
        std::string out = d.negative ? "-" : "";
        std::string whole = wholeDigits(d);
        if (whole.empty())
            whole.push_back('0');
        out += whole;
        const std::string fraction = fractionDigits(d);
        if (!fraction.empty())
            out += "." + fraction;
        return out;
    }
    case FloatFormat::Exponent:
        return exponentText(toDecimal(value, precision, kAnyDecimals), precision, digits, true);
    case FloatFormat::Fixed:
    case FloatFormat::Number:
    case FloatFormat::Currency: {
        digits = std::clamp(digits, 0, 18);
        const Decimal d = toDecimal(value, precision, digits);
        // 12345 with precision 4 has five whole digits and becomes "1.235E+04".
        if (d.exponent > precision)
            return exponentText(d, precision, 2, true);
        std::string whole = wholeDigits(d);
        if (whole.empty())
            whole.push_back('0');
        if (format != FloatFormat::Fixed)
            whole = groupThousands(whole);
        std::string fraction = fractionDigits(d);
        // toDecimal left at most this many decimals, so the unsigned subtraction cannot wrap.
        fraction.append(digits - fraction.size(), '0');
        std::string number = fraction.empty() ? whole : whole + "." + fraction;
        if (format == FloatFormat::Currency)
            return d.negative ? "($" + number + ")" : "$" + number;
        return d.negative ? "-" + number : number;
    }
    }
    return {};
}

} // namespace plat
