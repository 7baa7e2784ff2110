/*
 * Wraps the platform's message pump, processing sleep and date formatting, and cuts strings to a
 * length.
 */
#include "foundation/odb_misc.h"

#include "platform/core/waits.h"

void PumpMessages() { plat::Application::ProcessMessages(); }

void Delay(std::int64_t milliseconds) { plat::SleepProcessing(milliseconds); }

std::string TruncateStr(std::string_view s, std::int32_t n)
{
    // Tested before the cast, since -1 as size_t would return the whole string.
    if (n <= 0)
        return {};
    return std::string(s.substr(0, std::size_t(n)));
}

std::string DateStamp(plat::TDateTime date) { return plat::FormatDateTime("yyyymmdd", date); }

std::string TimeStamp(plat::TDateTime time) { return plat::FormatDateTime("hhnnss", time); }

// 5 March 2024 at 14:07:09 gives "20240305140709", so these stamps sort by time as text.
std::string DateTimeStamp(plat::TDateTime dateTime) { return DateStamp(dateTime) + TimeStamp(dateTime); }

std::string FormatDateWith(std::string_view pattern, plat::TDateTime date)
{
    return plat::FormatDateTime(pattern, date);
}

std::string FormatTimeWith(std::string_view pattern, plat::TDateTime time)
{
    return plat::FormatDateTime(pattern, time);
}
