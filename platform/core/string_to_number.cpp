/*
 * Parses numbers strictly: apart from permitted blanks, the whole text has to be a number. The Try
 * functions return false on failure and leave the caller's variable as it was, while the StrTo
 * functions wrap them and raise EConvertError. The grouped and typed variants first run the text
 * through withoutThousandsSeparators, which drops commas only where they group digits correctly,
 * so that a misplaced comma reaches the parser and fails there. The conversion itself is left to
 * std::from_chars, which does not depend on the locale.
 */
#include "platform/core/string_to_number.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace plat {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The text without its thousands separators when each "," stands between
// groups of digits before the point, the first group of one to three digits
// and each later one of three; otherwise the text as it is.
std::string withoutThousandsSeparators(std::string_view text)
{
    // Skips signs and blanks without judging them; they are put back in front at the end, for the
    // parser to accept or refuse.
    const size_t start = text.find_first_not_of("+- \t");
    if (start == std::string_view::npos) return std::string(text);
    // The run of digits and commas before the point. "-1,234.50" splits into "-", "1,234" and
    // ".50" and comes back as "-1234.50".
    const std::string_view whole = text.substr(start, text.find_first_not_of("0123456789,", start) - start);
    std::string digits;
    size_t groupStart = 0;
    for (size_t comma = whole.find(','); comma != std::string_view::npos; comma = whole.find(',', groupStart)) {
        const size_t group = comma - groupStart;
        // "1234,567" fails on its first group of four, ",123" on an empty one and "1,23,456" on
        // its second group of two.
        if (groupStart == 0 ? group < 1 || group > 3 : group != 3) return std::string(text);
        digits += whole.substr(groupStart, group);
        groupStart = comma + 1;
    }
    // The group after the last comma has no comma behind it for the loop to check; "12,34" is
    // turned down here. Without any comma the length is free.
    if (groupStart > 0 && whole.size() - groupStart != 3) return std::string(text);
    digits += whole.substr(groupStart);
    return std::string(text.substr(0, start)) + digits + std::string(text.substr(start + whole.size()));
}

} // namespace

// Leading blanks are skipped, trailing ones make it fail. "$1F" and "0x1F" both give 31, and a
// sign may stand before the prefix: "-$10" gives -16.
bool TryStrToInt64(std::string_view text, int64_t &out)
{
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Nothing is left after the sign or prefix, as in "-" or "$".
    if (i == text.size()) return false;
    uint64_t magnitude = 0;
    // Parsed as unsigned, so a second sign is refused, as in "--5". More than 64 bits gives an
    // error code, and trailing characters show as an end that falls short.
    const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), magnitude, base);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    // The negative range reaches one further: 9223372036854775808 is accepted only with a minus.
    const uint64_t limit = uint64_t(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return false;
    // Negated while unsigned, because the lowest int64_t has no positive counterpart and negating
    // it as signed would overflow.
    out = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
    return true;
}

bool TryStrToInt(std::string_view text, int32_t &out)
{
    int64_t wide = 0;
    // Out of range fails rather than wraps: "$FFFFFFFF" is 4294967295 here, not -1.
    if (!TryStrToInt64(text, wide) || wide < std::numeric_limits<int32_t>::min() ||
        wide > std::numeric_limits<int32_t>::max())
        return false;
    out = int32_t(wide);
    return true;
}

bool TryStrToFloat(std::string_view text, double &out)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // Only sign, digits, one point and an exponent: no "inf", "nan" or hexadecimal.
    size_t i = 0, digits = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    // Digits on either side of the point are enough: "5." and ".5" pass, "." and "-" don't.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        const size_t expStart = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        // An exponent needs a digit, so "1e" and "1e+" fail.
        if (i == expStart) return false;
    }
    if (i != text.size()) return false;
    // from_chars accepts a leading minus but no plus. text[0] exists, since at least one digit was
    // counted.
    std::string_view number = text.substr(text[0] == '+' ? 1 : 0);
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A number too large for a double, such as "1e999", fails instead of becoming infinity.
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool TryStrToGroupedFloat(std::string_view text, double &out)
{
    // "1,234.5" gives 1234.5; TryStrToFloat alone would stop at the comma.
    return TryStrToFloat(withoutThousandsSeparators(text), out);
}

bool TryStrToTypedFloat(std::string_view text, double &out)
{
    // Refuses an exponent, so "1e5" fails here though TryStrToGroupedFloat takes it.
    return text.find_first_of("eE") == std::string_view::npos && TryStrToGroupedFloat(text, out);
}

// Decimal digits only, with an optional sign: "$1F", "0x1F" and "1.0" fail, "1,234" gives 1234.
// Trailing blanks are allowed, unlike in TryStrToInt64.
bool TryStrToTypedInt64(std::string_view text, int64_t &out)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    const std::string plain = withoutThousandsSeparators(text);
    std::string_view digits = plain;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    // One sign has been removed by now, so a second sign or a blank after the first, as in "+-5"
    // or "- 5", fails here.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (ec != std::errc() || end != digits.data() + digits.size()) return false;
    // Same bounds as in TryStrToInt64, with one more on the negative side.
    const uint64_t limit = uint64_t(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return false;
    out = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
    return true;
}

int64_t StrToInt64(std::string_view text)
{
    int64_t out = 0;
    // The message quotes the text as it was given, blanks included.
    if (!TryStrToInt64(text, out)) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return out;
}

int32_t StrToInt(std::string_view text)
{
    int32_t out = 0;
    if (!TryStrToInt(text, out)) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return out;
}

double StrToFloat(std::string_view text)
{
    double out = 0;
    if (!TryStrToFloat(text, out))
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return out;
}

} // namespace plat
