/*
 * Converts date-times to and from calendar parts and text. A date-time is a double whose whole
 * part counts days from 30 December 1899 and whose fraction is the time of day, counted forward
 * even when the day is negative. combine() builds that form and split() takes it apart, so the two
 * must agree. Formatting decodes the value first and then writes its parts; parsing moves a
 * Scanner through the text, and the encoders check the ranges of what it read.
 */
#include "platform/core/datetime.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/clock.h"

namespace plat {
namespace {

const char *const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kLongMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                                   "August", "September", "October", "November", "December"};
// Starts with Sunday to match DayOfWeek(), whose result less 1 is the index.
const char *const kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char *const kLongDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

// Days from 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March here, so that a leap day is the last day of its year; January
    // and February belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days, after which the calendar repeats. The adjustment makes
    // the division round down for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // The days before a month counted from March: April is month 1 and gives (153 + 2) / 5 = 31,
    // the length of March.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count of 1970-01-01 from 1 March of year 0: that date gives era 4 and day
    // 135080, and 4 * 146097 + 135080 is 719468, hence 0.
    return era * 146097 + int64_t(doe) - 719468;
}

DateParts civilFromDays(int64_t z)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes out the leap days passed so far before dividing, otherwise the last days of a late
    // year in the era would fall into the next one.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the calendar year that daysFromCivil() took them out of.
    return {int(y + (m <= 2)), int(m), int(d)};
}

// Comes to -25569, the counterpart of kUnixEpoch in the clock's code.
const int64_t kEpochOffset = daysFromCivil(1899, 12, 30);

// Splits a date-time into whole days and milliseconds of the day, rounding to
// the nearest millisecond the way the time decoder does.
void split(TDateTime value, int64_t &days, int64_t &msec)
{
    // Cut towards zero, with the fraction taken without its sign: -1.25 is day -1 (29 December
    // 1899) at 06:00.
    days = int64_t(std::trunc(value));
    msec = std::llround(std::fabs(value - double(days)) * kMSecsPerDay);
    // A time that rounds up to a full day stays at the last millisecond of its own day, since the
    // day count is already fixed: 0.999999999 gives 23:59:59.999.
    if (msec >= int64_t(kMSecsPerDay)) msec = int64_t(kMSecsPerDay) - 1;
}

// The value's digits with leading zeros up to width ("%0*d").
std::string pad(int value, int width)
{
    char buf[16];
    // snprintf puts the zeros between sign and digits: -5 at width 4 is "-005".
    if (value < 0) {
        std::snprintf(buf, sizeof buf, "%0*d", width, value);
        return buf;
    }
    const std::to_chars_result end = std::to_chars(buf, buf + sizeof buf, value);
    const std::size_t digits = std::size_t(end.ptr - buf);
    std::string out(width > int(digits) ? std::size_t(width) - digits : 0, '0');
    out.append(buf, digits);
    return out;
}

// Only the text is folded, so what must be given in lower case.
bool startsNoCase(std::string_view text, size_t at, std::string_view what)
{
    if (at + what.size() > text.size()) return false;
    for (size_t i = 0; i < what.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != what[i]) return false;
    return true;
}

// A cursor over the text. Its reading methods skip blanks first, so blanks may stand between the
// parts of a date or time. A failed accept() does not step over the character it refused.
struct Scanner {
    std::string_view text;
    size_t pos = 0;
    void skipBlanks() { while (pos < text.size() && text[pos] == ' ') ++pos; }
    bool number(int &out, int maxDigits)
    {
        skipBlanks();
        size_t start = pos;
        out = 0;
        // The digit limit also keeps out from overflowing. Digits beyond it stay unread and fail
        // the next step: in "123/4/2020" the month is 12 and the slash is then missed.
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) &&
               int(pos - start) < maxDigits)
            out = out * 10 + (text[pos++] - '0');
        return pos > start;
    }
    bool accept(char c)
    {
        skipBlanks();
        if (pos < text.size() && text[pos] == c) { ++pos; return true; }
        return false;
    }
    bool atEnd() { skipBlanks(); return pos == text.size(); }
};

bool scanDate(Scanner &s, TDateTime &out)
{
    int m, d, y;
    // 0 can stand for failure, because after two numbers and two slashes the position is at least
    // 4.
    const size_t yearStart = (s.number(m, 2) && s.accept('/') && s.number(d, 2) && s.accept('/')) ? s.pos : 0;
    if (yearStart == 0 || !s.number(y, 4)) return false;
    size_t digits = s.pos - yearStart;
    // Two-digit years fall in 1950 to 2049: 49 is 2049 and 50 is 1950.
    if (digits <= 2) y += y < 50 ? 2000 : 1900;
    return TryEncodeDate(y, m, d, out);
}

bool scanTime(Scanner &s, TDateTime &out)
{
    int h, n, sec = 0, ms = 0;
    if (!s.number(h, 2) || !s.accept(':') || !s.number(n, 2)) return false;
    // Seconds are optional, and milliseconds are looked for only after seconds.
    if (s.accept(':')) {
        if (!s.number(sec, 2)) return false;
        if (s.accept('.') && !s.number(ms, 3)) return false;
    }
    s.skipBlanks();
    if (startsNoCase(s.text, s.pos, "am") || startsNoCase(s.text, s.pos, "pm")) {
        const bool pm = std::tolower(static_cast<unsigned char>(s.text[s.pos])) == 'p';
        // With a marker the hour must be on the twelve-hour clock, so "13:00 pm" is refused.
        if (h < 1 || h > 12) return false;
        // The remainder turns 12 into 0, so 12 am is hour 0 and 12 pm is hour 12.
        h = (h % 12) + (pm ? 12 : 0);
        s.pos += 2;
    }
    return TryEncodeTime(h, n, sec, ms, out);
}

TDateTime combine(TDateTime date, TDateTime time)
{
    // Before day 0 the time is subtracted, as split() expects: day -1 at 06:00 is -1.25, while
    // adding would give -0.75, which is read as day 0 at 18:00.
    return date < 0 ? date - time : date + time;
}

// The whole text read by `scan`; EConvertError "'<text>' is not a valid <what>" otherwise.
TDateTime scanWhole(std::string_view text, bool (*scan)(Scanner &, TDateTime &), const char *what)
{
    Scanner s{text};
    TDateTime out;
    if (!scan(s, out) || !s.atEnd())
        throw EConvertError("'" + std::string(text) + "' is not a valid " + what);
    return out;
}

} // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table unchecked.
int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime &out)
{
    // The month is tested before DaysInMonth() is called with it; the order keeps that call inside
    // its table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    out = double(daysFromCivil(year, unsigned(month), unsigned(day)) - kEpochOffset);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime out;
    if (!TryEncodeDate(year, month, day, out)) throw EConvertError("Invalid argument to date encode");
    return out;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &out)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999)
        return false;
    // The 60.0 makes the whole sum a double: 13:30 is 48600000 ms, or 0.5625 of a day.
    out = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / kMSecsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    TDateTime out;
    if (!TryEncodeTime(hour, minute, second, msec, out)) throw EConvertError("Invalid argument to time encode");
    return out;
}

TDateTime EncodeDateTime(const DateParts &d, const TimeParts &t)
{
    return combine(EncodeDate(d.year, d.month, d.day), EncodeTime(t.hour, t.minute, t.second, t.msec));
}

DateParts DecodeDate(TDateTime value)
{
    int64_t days, msec;
    split(value, days, msec);
    return civilFromDays(days + kEpochOffset);
}

TimeParts DecodeTime(TDateTime value)
{
    int64_t days, msec;
    split(value, days, msec);
    TimeParts t;
    t.msec = int(msec % 1000);
    t.second = int(msec / 1000 % 60);
    t.minute = int(msec / 60000 % 60);
    t.hour = int(msec / 3600000);
    return t;
}

TDateTime DateOf(TDateTime value) { return std::trunc(value); }
// Without a sign for days before day 0 as well: -1.25 gives 0.25.
TDateTime TimeOf(TDateTime value) { return std::fabs(value - std::trunc(value)); }

int DayOfWeek(TDateTime value)
{
    // 30 December 1899 was a Saturday.
    const int64_t days = int64_t(std::trunc(value));
    // The inner remainder is negative for early days, so 7 is added before the second one. Day 0
    // gives 7 (Saturday), and so does day -7.
    return int(((days + 6) % 7 + 7) % 7) + 1;
}

// Goes through the installed clock, so a manual clock governs this and Date() too.
TDateTime Now() { return clock().now(); }
TDateTime Date() { return DateOf(Now()); }

// Walks the format in runs of one letter, ignoring case; the letter picks the part and the length
// of the run its form. Characters without a meaning are copied.
std::string FormatDateTime(std::string_view f, TDateTime value)
{
    const DateParts d = DecodeDate(value);
    const TimeParts t = DecodeTime(value);
    // Settled before the walk, because the marker usually comes after the hour it affects.
    const bool twelveHour =
        (f.find("am/pm") != f.npos || f.find("AM/PM") != f.npos || f.find("a/p") != f.npos ||
         f.find("A/P") != f.npos || f.find("ampm") != f.npos || f.find("AMPM") != f.npos);
    std::string out;
    bool lastWasHour = false;
    for (size_t i = 0; i < f.size();) {
        const char c = f[i];
        const char lc = char(std::tolower(static_cast<unsigned char>(c)));
        size_t run = 1;
        while (i + run < f.size() && std::tolower(static_cast<unsigned char>(f[i + run])) == lc) ++run;
        if (c == '"' || c == '\'') {
            // Quoted text is copied without its quotes and never read as format letters. If the
            // closing quote is missing, the rest of the format counts as quoted.
            const size_t end = f.find(c, i + 1);
            out.append(f.substr(i + 1, (end == f.npos ? f.size() : end) - i - 1));
            i = end == f.npos ? f.size() : end + 1;
            continue;
        }
        // The markers are tried before the single letters; otherwise the "m" in them would be
        // written as a month. The morning text is copied from the format and so keeps its case.
        if (startsNoCase(f, i, "am/pm")) { out += t.hour < 12 ? f.substr(i, 2) : (std::isupper(static_cast<unsigned char>(c)) ? "PM" : "pm"); i += 5; continue; }
        if (startsNoCase(f, i, "a/p")) { out += t.hour < 12 ? f.substr(i, 1) : (std::isupper(static_cast<unsigned char>(c)) ? "P" : "p"); i += 3; continue; }
        if (startsNoCase(f, i, "ampm")) { out += t.hour < 12 ? "AM" : "PM"; i += 4; continue; }
        switch (lc) {
        case 'd':
            if (run >= 4) out += kLongDays[DayOfWeek(value) - 1];
            else if (run == 3) out += kShortDays[DayOfWeek(value) - 1];
            else out += pad(d.day, int(run));
            break;
        case 'm':
            // A short "m" run right after the hour means minutes: "h:mm" at 13:05 gives "13:05",
            // while in "m/d" it is the month.
            if (lastWasHour && run <= 2) out += pad(t.minute, int(run));
            else if (run >= 4) out += kLongMonths[d.month - 1];
            else if (run == 3) out += kShortMonths[d.month - 1];
            else out += pad(d.month, int(run));
            break;
        case 'y':
            out += run <= 2 ? pad(d.year % 100, 2) : pad(d.year, 4);
            break;
        case 'h': {
            int h = t.hour;
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            if (twelveHour) h = h % 12 == 0 ? 12 : h % 12;
            out += pad(h, run >= 2 ? 2 : 1);
            break;
        }
        case 'n': out += pad(t.minute, run >= 2 ? 2 : 1); break;
        case 's': out += pad(t.second, run >= 2 ? 2 : 1); break;
        case 'z': out += run >= 3 ? pad(t.msec, 3) : std::to_string(t.msec); break;
        default: out.append(run, c); break;
        }
        // Blanks and colons do not end the link to the hour, so the "m" in "h:mm" still finds it;
        // other letters and signs do.
        if (lc != ' ' && lc != ':') lastWasHour = lc == 'h';
        i += run;
    }
    return out;
}

// FormatDateTime("m/d/yyyy") and FormatDateTime("h:nn:ss AMPM"), without
// reading the format each time.
std::string DateToStr(TDateTime value)
{
    const DateParts d = DecodeDate(value);
    return pad(d.month, 1) + '/' + pad(d.day, 1) + '/' + pad(d.year, 4);
}

std::string TimeToStr(TDateTime value)
{
    const TimeParts t = DecodeTime(value);
    return pad(t.hour % 12 == 0 ? 12 : t.hour % 12, 1) + ':' + pad(t.minute, 2) + ':' + pad(t.second, 2) +
           (t.hour < 12 ? " AM" : " PM");
}

std::string DateTimeToStr(TDateTime value)
{
    int64_t days, msec;
    split(value, days, msec);
    // Midnight is left out, and StrToDateTime() reads a date alone as midnight. The test is on
    // milliseconds, so half a second past midnight still shows "12:00:00 AM".
    return msec == 0 ? DateToStr(value) : DateToStr(value) + " " + TimeToStr(value);
}

TDateTime StrToDate(std::string_view text) { return scanWhole(text, scanDate, "date"); }
TDateTime StrToTime(std::string_view text) { return scanWhole(text, scanTime, "time"); }

TDateTime StrToDateTime(std::string_view text)
{
    Scanner s{text};
    TDateTime date, time = 0;
    // One scanner serves both parts, so the time is read from where the date ended. When nothing
    // follows the date, time keeps its 0; text left over after the time is refused.
    if (!scanDate(s, date) || (!s.atEnd() && !scanTime(s, time)) || !s.atEnd())
        throw EConvertError("'" + std::string(text) + "' is not a valid date and time");
    return combine(date, time);
}

} // namespace plat
