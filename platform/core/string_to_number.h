#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/datetime.h"

// The standard conversions of text to numbers. Leading blanks are allowed; an
// integer may be hexadecimal ("$1F" or "0x1F"); a float takes "." before its
// decimals and an optional exponent, and may end in blanks. A text that is no
// number raises EConvertError with the standard messages
// "'<text>' is not a valid integer value" and
// "'<text>' is not a valid floating point value".
namespace plat {

bool TryStrToInt64(std::string_view text, int64_t &out);
bool TryStrToInt(std::string_view text, int32_t &out);
bool TryStrToFloat(std::string_view text, double &out);
// The same, with "," taken as a thousands separator where it stands between
// groups of three digits before the point ("1,500.00", as the number formats
// write it); any other comma is no number ("1,5", "12,34,567").
bool TryStrToGroupedFloat(std::string_view text, double &out);
// A number as a clerk types it: TryStrToGroupedFloat without an exponent
// ("1e5" is no number here; stored texts may still carry one).
bool TryStrToTypedFloat(std::string_view text, double &out);
// A whole number as a clerk types it: blanks around, a sign, then digits,
// with "," only between groups of three as TryStrToGroupedFloat takes it
// ("1,000"); no hexadecimal ("0x1A", "$5"), point or exponent.
bool TryStrToTypedInt64(std::string_view text, int64_t &out);

int64_t StrToInt64(std::string_view text);
int32_t StrToInt(std::string_view text);
double StrToFloat(std::string_view text);

} // namespace plat
