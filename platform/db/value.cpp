/*
 * Builds, converts and compares values whose kind_ says which member counts: int_ for integers and
 * Booleans, float_ for floats and dates, text_ for text and bytes. Conversions branch on that
 * kind; null gives zero, false or an empty text, while text is parsed at each call and raises an
 * error when it does not fit.
 */
#include "platform/db/value.h"

#include <cmath>

#include "platform/core/cp1252.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"

namespace db {
namespace {

[[noreturn]] void notA(const std::string &text, const char *what)
{
    throw plat::EConvertError("'" + text + "' is not a valid " + what);
}

// Strips blanks and tabs only, not line breaks: "  12 " gives b = 2 and e = 3, hence "12". A text
// of nothing else gives an empty one.
std::string trimmed(const std::string &text)
{
    const size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const size_t e = text.find_last_not_of(" \t");
    return text.substr(b, e - b + 1);
}

} // namespace

Value Value::DateTime(plat::TDateTime value)
{
    Value v;
    v.kind_ = Kind::DateTime;
    v.float_ = value;
    return v;
}

Value Value::Bytes(std::string bytes)
{
    Value v;
    v.kind_ = Kind::Bytes;
    v.text_ = std::move(bytes);
    return v;
}

int64_t Value::asInteger() const
{
    switch (kind_) {
    case Kind::Null: return 0;
    case Kind::Integer:
    case Kind::Boolean: return int_;
    case Kind::Float:
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A
    // date with a time past noon can thus round up to the next day.
    case Kind::DateTime: return int64_t(std::nearbyint(float_));
    case Kind::Text:
    case Kind::Bytes: {
        int64_t v = 0;
        if (!plat::TryStrToTypedInt64(trimmed(text_), v)) notA(text_, "integer value");
        return v;
    }
    }
    return 0;
}

double Value::asFloat() const
{
    switch (kind_) {
    case Kind::Null: return 0;
    case Kind::Integer:
    case Kind::Boolean: return double(int_);
    case Kind::Float:
    case Kind::DateTime: return float_;
    case Kind::Text:
    case Kind::Bytes: {
        double v = 0;
        if (!plat::TryStrToGroupedFloat(text_, v)) notA(text_, "floating point value");
        return v;
    }
    }
    return 0;
}

bool Value::asBoolean() const
{
    switch (kind_) {
    case Kind::Null: return false;
    case Kind::Integer:
    case Kind::Boolean: return int_ != 0;
    case Kind::Float:
    case Kind::DateTime: return float_ != 0;
    case Kind::Text:
    case Kind::Bytes: {
        const std::string t = plat::upperCase(trimmed(text_));
        if (t == "TRUE" || t == "T" || t == "YES" || t == "Y" || t == "1") return true;
        // Blank text counts as false here instead of raising.
        if (t == "FALSE" || t == "F" || t == "NO" || t == "N" || t == "0" || t.empty()) return false;
        notA(text_, "boolean value");
    }
    }
    return false;
}

plat::TDateTime Value::asDateTime() const
{
    switch (kind_) {
    case Kind::Text:
    case Kind::Bytes: return trimmed(text_).empty() ? 0 : plat::StrToDateTime(trimmed(text_));
    // Numbers are taken as the date's own floating point form, and null gives 0.
    default: return asFloat();
    }
}

std::string Value::asString() const
{
    switch (kind_) {
    case Kind::Null: return {};
    case Kind::Integer: return std::to_string(int_);
    case Kind::Boolean: return int_ ? "True" : "False";
    case Kind::Float: return plat::FloatToStr(float_);
    case Kind::DateTime: return plat::DateTimeToStr(float_);
    case Kind::Text:
    case Kind::Bytes: return text_;
    }
    return {};
}

bool Value::operator==(const Value &other) const
{
    // Kinds are never converted for the comparison: Integer 1 differs from Float 1.0, and Text
    // from Bytes with the same content. Two nulls are equal, unlike in SQL.
    if (kind_ != other.kind_) return false;
    switch (kind_) {
    case Kind::Null: return true;
    case Kind::Integer:
    case Kind::Boolean: return int_ == other.int_;
    case Kind::Float:
    case Kind::DateTime: return float_ == other.float_;
    case Kind::Text:
    case Kind::Bytes: return text_ == other.text_;
    }
    return false;
}

} // namespace db
