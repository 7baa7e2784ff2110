/*
 * Converts between values in memory and the cells SQLite stores, and defines how two cells
 * compare. On the way in, toCell picks the stored form by field type, or passes untyped values to
 * paramCell. On the way out, cellValue and cellString choose a typed read such as cellInteger or
 * cellDateTime. Text crosses through toUtf8 and fromUtf8, dates through the format functions and
 * parseStored, so a change to a written form needs the same change in its reader. No state is kept
 * between calls.
 */
#include "platform/db/codec.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/cp1252.h"
#include "platform/core/number_format.h"

#include <QString>

namespace db {

// Stricter than compareCells: the types must match, so Int 1 and Real 1.0 are unequal here but
// compare as 0 there.
bool Cell::operator==(const Cell &o) const
{
    if (type != o.type) return false;
    switch (type) {
    case Null: return true;
    case Int: return i == o.i;
    case Real: return r == o.r;
    case Text:
    case Blob: return s == o.s;
    }
    return false;
}

int compareCells(const Cell &a, const Cell &b, bool nocase)
{
    // Int and Real share rank 1, so numbers of both types sort together by value.
    auto rank = [](Cell::Type t) { return t == Cell::Null ? 0 : t == Cell::Int || t == Cell::Real ? 1 : t == Cell::Text ? 2 : 3; };
    const int ra = rank(a.type), rb = rank(b.type);
    if (ra != rb) return ra < rb ? -1 : 1;
    switch (ra) {
    case 0: return 0;
    case 1:
        // Two integers are compared as integers, because a double cannot tell apart neighbouring
        // values above 2^53.
        if (a.type == Cell::Int && b.type == Cell::Int) return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
        else {
            const double x = a.type == Cell::Int ? double(a.i) : a.r, y = b.type == Cell::Int ? double(b.i) : b.r;
            return x < y ? -1 : x > y ? 1 : 0;
        }
    default: {
        const size_t n = std::min(a.s.size(), b.s.size());
        for (size_t k = 0; k < n; ++k) {
            // Unsigned bytes put UTF-8 lead bytes (0xC2 and up) after ASCII; a signed char would
            // put them before it.
            unsigned char x = static_cast<unsigned char>(a.s[k]), y = static_cast<unsigned char>(b.s[k]);
            // Blobs (rank 3) share this loop but are not folded, even with nocase.
            if (nocase && ra == 2) {
                if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
                if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
            }
            if (x != y) return x < y ? -1 : 1;
        }
        // When one is a prefix of the other the shorter sorts first: "ab" before "abc".
        return a.s.size() < b.s.size() ? -1 : a.s.size() > b.s.size() ? 1 : 0;
    }
    }
}

namespace codec {
namespace {

// A julian day minus this is a TDateTime: 2415019.5 gives 1.0, midnight on 31 December 1899. The
// half is there because julian days begin at noon.
constexpr double kJulianOfDayZero = 2415018.5;   // 30 December 1899, midnight

// ASCII bytes are the same in Windows-1252 and UTF-8, so both converters return such text
// unchanged.
bool isAscii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Being noreturn, it can end the last branch of cellDateTime without a return value.
[[noreturn]] void invalid(const std::string &text, const char *what)
{
    throw plat::EConvertError("'" + text + "' is not a valid " + what);
}

// Reads exactly n decimal digits at pos, with no sign or blanks accepted. On failure out keeps its
// old value.
bool digits(std::string_view s, size_t pos, size_t n, int &out)
{
    if (pos + n > s.size()) return false;
    int v = 0;
    for (size_t k = pos; k < pos + n; ++k) {
        if (s[k] < '0' || s[k] > '9') return false;
        v = v * 10 + (s[k] - '0');
    }
    out = v;
    return true;
}

// "HH:MM[:SS[.fff]]" from pos; the fraction of a day.
bool parseTimePart(std::string_view s, size_t pos, double &out)
{
    int h = 0, m = 0, sec = 0, ms = 0;
    if (!digits(s, pos, 2, h) || pos + 2 >= s.size() || s[pos + 2] != ':' || !digits(s, pos + 3, 2, m)) return false;
    size_t p = pos + 5;
    if (p < s.size() && s[p] == ':') {
        if (!digits(s, p + 1, 2, sec)) return false;
        p += 3;
        if (p < s.size() && s[p] == '.') {
            ++p;
            // The first three fraction digits count as milliseconds: ".25" adds 200 and 50. After
            // that scale is 0, so further digits are consumed but add nothing.
            int scale = 100;
            while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
                ms += (s[p] - '0') * scale;
                scale /= 10;
                ++p;
            }
        }
    }
    while (p < s.size() && (s[p] == 'Z' || s[p] == ' ')) ++p;
    // A trailing Z or blanks have been skipped without shifting the time; anything else left over
    // rejects the text, as does an hour of 24.
    if (p != s.size() || h > 23 || m > 59 || sec > 59) return false;
    out = (h * 3600000.0 + m * 60000.0 + sec * 1000.0 + ms) / plat::kMSecsPerDay;
    return true;
}

int64_t checkedRange(int64_t v, int64_t lo, int64_t hi)
{
    if (v < lo || v > hi)
        throw plat::EConvertError(std::to_string(v) + " is not a valid value. The allowed range is " +
                                  std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

// Fractions round to the nearest whole number, in the default rounding mode with halves going to
// the even one: 2.5 gives 2 and 3.5 gives 4. The range check covers ftSmallint and ftInteger;
// other types pass the 64-bit number through.
int64_t integerOf(FieldType type, const Value &value)
{
    int64_t v;
    if (value.kind() == Value::Kind::Float || value.kind() == Value::Kind::DateTime)
        v = int64_t(std::nearbyint(value.asFloat()));
    else
        v = value.asInteger();
    if (type == ftSmallint) return checkedRange(v, -32768, 32767);
    if (type == ftInteger) return checkedRange(v, INT32_MIN, INT32_MAX);
    return v;
}

// Text is tried in the stored form first, then left to the value's own conversion. Other kinds
// already carry the day count as a number.
plat::TDateTime dateTimeOf(const Value &value)
{
    if (value.kind() != Value::Kind::Text && value.kind() != Value::Kind::Bytes) return value.asFloat();
    plat::TDateTime t;
    if (parseStored(value.raw(), t)) return t;
    return value.asDateTime();
}

} // namespace

std::string toUtf8(std::string_view cp1252)
{
    return isAscii(cp1252) ? std::string(cp1252) : plat::cp1252ToUtf8(cp1252);
}

std::string fromUtf8(std::string_view utf8)
{
    if (isAscii(utf8)) return std::string(utf8);
    std::string out;
    if (plat::utf8ToCp1252(utf8, out)) return out;
    // Characters outside Windows-1252 (written by another program) read as "?".
    out.clear();
    // QString holds UTF-16, so a character above U+FFFF is looked up as two separate units.
    const QString q = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    for (const QChar c : q) {
        const int b = plat::unicodeToCp1252(c.unicode());
        out += b < 0 ? '?' : char(b);
    }
    return out;
}

// Counts the bytes that are not continuation bytes (10xxxxxx): "é" is C3 A9 and counts as 1.
// Plan::findMatch passes the result to substr, which counts characters of text, not bytes.
int64_t utf8Length(std::string_view utf8)
{
    int64_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

namespace {

// Writes value (0 to 10^width - 1) as width digits with leading zeros.
void codecPutDigits(char *at, int value, int width)
{
    // Fills from the right, so 7 with width 3 becomes "007".
    for (int i = width - 1; i >= 0; --i) {
        at[i] = char('0' + value % 10);
        value /= 10;
    }
}

} // namespace

std::string formatDate(plat::TDateTime value)
{
    const plat::DateParts d = plat::DecodeDate(value);
    char buf[32];
    // codecPutDigits has room for four year digits and no sign, so years outside 0 to 9999 take
    // the slower route.
    if (d.year < 0 || d.year > 9999) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
        return buf;
    }
    codecPutDigits(buf, d.year, 4);
    buf[4] = '-';
    codecPutDigits(buf + 5, d.month, 2);
    buf[7] = '-';
    codecPutDigits(buf + 8, d.day, 2);
    // The length is passed because buf has no terminating zero on this path.
    return std::string(buf, 10);
}

// The fixed width makes byte order equal to time order, which SQL comparisons on the stored text
// rely on.
std::string formatTime(plat::TDateTime value)
{
    const plat::TimeParts t = plat::DecodeTime(value);
    char buf[12];
    codecPutDigits(buf, t.hour, 2);
    buf[2] = ':';
    codecPutDigits(buf + 3, t.minute, 2);
    buf[5] = ':';
    codecPutDigits(buf + 6, t.second, 2);
    buf[8] = '.';
    codecPutDigits(buf + 9, t.msec, 3);
    return std::string(buf, 12);
}

std::string formatTimestamp(plat::TDateTime value) { return formatDate(value) + " " + formatTime(value); }

// Tries a date with optional time, then a bare time. out is written just before a true return, so
// a failed call leaves it alone.
bool parseStored(std::string_view s, plat::TDateTime &out)
{
    int y = 0, mo = 0, d = 0;
    if (s.size() >= 10 && s[4] == '-' && s[7] == '-' && digits(s, 0, 4, y) && digits(s, 5, 2, mo) && digits(s, 8, 2, d)) {
        plat::TDateTime date;
        if (!plat::TryEncodeDate(y, mo, d, date)) return false;
        if (s.size() == 10) { out = date; return true; }
        if (s[10] != ' ' && s[10] != 'T') return false;
        double frac;
        if (!parseTimePart(s, 11, frac)) return false;
        // Before day zero the time of day is subtracted, since a TDateTime's fraction counts away
        // from zero: 29 December 1899 06:00 is -1.25, not -0.75.
        out = date >= 0 ? date + frac : date - frac;
        return true;
    }
    double frac;
    if (s.size() >= 5 && s[2] == ':' && parseTimePart(s, 0, frac)) { out = frac; return true; }
    return false;
}

Cell toCell(FieldType type, int size, const Value &value)
{
    Cell c;
    // A null value gives a Null cell for any field type, before a conversion could turn it into 0
    // or empty text.
    if (value.isNull()) return c;
    switch (type) {
    case ftString: {
        std::string text = value.asString();
        // The cut is made on 8-bit text, where a byte is a character, so it cannot split a UTF-8
        // sequence. A size of 0 or less means no limit.
        if (size > 0 && text.size() > size_t(size)) text.resize(size_t(size));
        c.type = Cell::Text;
        c.s = toUtf8(text);
        break;
    }
    case ftMemo:
    case ftFmtMemo:
        // Raw bytes in a memo stay a blob, since recoding them as text would change them.
        if (value.kind() == Value::Kind::Bytes) c.setBlob(value.raw());
        else { c.type = Cell::Text; c.s = toUtf8(value.asString()); }
        break;
    case ftBlob:
    case ftGraphic:
    case ftParadoxOle:
    case ftBytes:
        c.setBlob(value.kind() == Value::Kind::Text || value.kind() == Value::Kind::Bytes ? value.raw() : value.asString());
        break;
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
    case ftLargeint: c.setInt(integerOf(type, value)); break;
    case ftFloat:
    case ftCurrency:
    case ftBCD: c.setReal(value.asFloat()); break;
    case ftBoolean: c.setInt(value.asBoolean() ? 1 : 0); break;
    case ftDate: c.setText(formatDate(dateTimeOf(value))); break;
    case ftTime: c.setText(formatTime(dateTimeOf(value))); break;
    case ftDateTime: c.setText(formatTimestamp(dateTimeOf(value))); break;
    case ftUnknown: c = paramCell(value); break;
    }
    return c;
}

// Real cells are rounded, but a date text is truncated to its whole days, dropping the time of
// day.
int64_t cellInteger(FieldType type, const Cell &cell)
{
    switch (cell.type) {
    case Cell::Null: return 0;
    case Cell::Int: return cell.i;
    case Cell::Real: return int64_t(std::nearbyint(cell.r));
    default:
        if (IsDateType(type)) return int64_t(cellDateTime(type, cell));
        return Value(fromUtf8(cell.s)).asInteger();
    }
}

double cellFloat(FieldType type, const Cell &cell)
{
    switch (cell.type) {
    case Cell::Null: return 0;
    case Cell::Int: return double(cell.i);
    case Cell::Real: return cell.r;
    default:
        if (IsDateType(type)) return cellDateTime(type, cell);
        return Value(fromUtf8(cell.s)).asFloat();
    }
}

bool cellBoolean(FieldType type, const Cell &cell)
{
    (void)type;
    switch (cell.type) {
    case Cell::Null: return false;
    case Cell::Int: return cell.i != 0;
    case Cell::Real: return cell.r != 0;
    default: return Value(fromUtf8(cell.s)).asBoolean();
    }
}

plat::TDateTime cellDateTime(FieldType type, const Cell &cell)
{
    switch (cell.type) {
    case Cell::Null: return 0;
    case Cell::Int:
    case Cell::Real: {
        const double v = cell.type == Cell::Int ? double(cell.i) : cell.r;
        // A number in a date field is read as a julian day; under other field types it is taken as
        // a TDateTime already.
        return IsDateType(type) ? v - kJulianOfDayZero : v;
    }
    default: {
        plat::TDateTime t;
        if (parseStored(cell.s, t)) return t;
        const std::string text = fromUtf8(cell.s);
        // Under a date type unreadable text raises EConvertError; other types still get the
        // value's own, wider parsing.
        if (!IsDateType(type)) return Value(text).asDateTime();
        invalid(text, "date and time");
    }
    }
}

// Cases that break out of the switch are date fields, formatted at the end with the display
// functions rather than the stored forms.
std::string cellString(FieldType type, const Cell &cell)
{
    switch (cell.type) {
    case Cell::Null: return {};
    case Cell::Int:
        if (type == ftBoolean) return cell.i ? "True" : "False";
        if (IsDateType(type)) break;
        if (IsFloatType(type)) return plat::FloatToStr(double(cell.i));
        return std::to_string(cell.i);
    case Cell::Real:
        if (type == ftBoolean) return cell.r != 0 ? "True" : "False";
        if (IsDateType(type)) break;
        return plat::FloatToStr(cell.r);
    case Cell::Text:
        if (IsDateType(type)) break;
        if (type == ftBoolean) return cellBoolean(type, cell) ? "True" : "False";
        return fromUtf8(cell.s);
    case Cell::Blob: return cell.s;
    }
    const plat::TDateTime t = cellDateTime(type, cell);
    if (type == ftDate) return plat::DateToStr(t);
    if (type == ftTime) return plat::TimeToStr(t);
    return plat::DateTimeToStr(t);
}

// Text comes back as its stored UTF-8 bytes, unlike cellString, which converts to 8-bit text.
std::string cellBytes(const Cell &cell)
{
    switch (cell.type) {
    case Cell::Null: return {};
    case Cell::Int: return std::to_string(cell.i);
    case Cell::Real: return plat::FloatToStr(cell.r);
    default: return cell.s;
    }
}

Value cellValue(FieldType type, const Cell &cell)
{
    // Has to come first: the typed reads below turn a Null cell into 0 or false.
    if (cell.isNull()) return {};
    if (IsIntegerType(type)) return Value(static_cast<long long>(cellInteger(type, cell)));
    if (IsFloatType(type)) return Value(cellFloat(type, cell));
    if (type == ftBoolean) return Value(cellBoolean(type, cell));
    if (IsDateType(type)) return Value::DateTime(cellDateTime(type, cell));
    // A blob cell in a text or memo field also stays bytes. Numeric, Boolean and date fields were
    // handled above, so there a blob is parsed instead.
    if (type == ftBlob || type == ftGraphic || type == ftParadoxOle || type == ftBytes || cell.type == Cell::Blob)
        return Value::Bytes(cell.s);
    if (type == ftUnknown) {
        if (cell.type == Cell::Int) return Value(static_cast<long long>(cell.i));
        if (cell.type == Cell::Real) return Value(cell.r);
    }
    return Value(fromUtf8(cell.s));
}

Cell paramCell(const Value &value)
{
    Cell c;
    switch (value.kind()) {
    case Value::Kind::Null: break;
    case Value::Kind::Integer:
    case Value::Kind::Boolean: c.setInt(value.asInteger()); break;
    case Value::Kind::Float: c.setReal(value.asFloat()); break;
    // Written as a full timestamp even when the time of day is zero, since no field type is known
    // here.
    case Value::Kind::DateTime: c.setText(formatTimestamp(value.asFloat())); break;
    case Value::Kind::Text: c.type = Cell::Text; c.s = toUtf8(value.raw()); break;
    case Value::Kind::Bytes: c.setBlob(value.raw()); break;
    }
    return c;
}

} // namespace codec
} // namespace db
