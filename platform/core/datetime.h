#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/exception.h"

namespace plat {

// A date-time counts days since 30 December 1899, the fraction being the time
// of day; 0 means "no date". Before that day the whole part counts back and the
// fraction still counts forward from midnight (-1.25 is 29 December 1899 06:00).
using TDateTime = double;

PLAT_DECLARE_EXCEPTION(EConvertError, Exception);

constexpr double kMSecsPerDay = 86400000.0;

struct DateParts { int year = 0, month = 0, day = 0; };
struct TimeParts { int hour = 0, minute = 0, second = 0, msec = 0; };

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool TryEncodeDate(int year, int month, int day, TDateTime &out);
TDateTime EncodeDate(int year, int month, int day);           // EConvertError when invalid
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &out);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
TDateTime EncodeDateTime(const DateParts &date, const TimeParts &time);
DateParts DecodeDate(TDateTime value);
TimeParts DecodeTime(TDateTime value);
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);
int DayOfWeek(TDateTime value);                                // 1 = Sunday .. 7 = Saturday

// The current local date-time from the installed clock.
TDateTime Now();
TDateTime Date();

// Formats with the day, month, year, hour, minute, second and millisecond
// specifiers d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz, the
// markers am/pm a/p ampm, and "..." or '...' literals. "m" right after an hour
// specifier is a minute.
std::string FormatDateTime(std::string_view format, TDateTime value);

// The fixed US-style text forms: short date M/d/yyyy, long time h:nn:ss AM/PM.
std::string DateToStr(TDateTime value);
std::string TimeToStr(TDateTime value);
// Date and time; the time is left out when it is midnight.
std::string DateTimeToStr(TDateTime value);
// Parses M/d/yyyy (a two-digit year counts from 1950); EConvertError when invalid.
TDateTime StrToDate(std::string_view text);
// Parses h:nn[:ss[.zzz]] with an optional AM/PM; EConvertError when invalid.
TDateTime StrToTime(std::string_view text);
// A date, optionally followed by a time.
TDateTime StrToDateTime(std::string_view text);

} // namespace plat
