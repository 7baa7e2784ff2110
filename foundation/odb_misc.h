#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/datetime.h"

// Small helpers of the object database and of the code around it.

// Delivers the window messages that are waiting.
void PumpMessages();
// Waits the given milliseconds while delivering window messages; a request to
// quit stays pending for the main loop.
void Delay(std::int64_t milliseconds);
// The first n characters of s (all of s when it is shorter; none for n <= 0).
std::string TruncateStr(std::string_view s, std::int32_t n);
// "yyyymmdd" of the date.
std::string DateStamp(plat::TDateTime date);
// "hhnnss" of the time of day.
std::string TimeStamp(plat::TDateTime time);
// DateStamp followed by TimeStamp: 14 digits.
std::string DateTimeStamp(plat::TDateTime dateTime);
// The date or time formatted with a pattern of FormatDateTime. The system's
// date and time formats are fixed, so no global pattern changes meanwhile.
std::string FormatDateWith(std::string_view pattern, plat::TDateTime date);
std::string FormatTimeWith(std::string_view pattern, plat::TDateTime time);
