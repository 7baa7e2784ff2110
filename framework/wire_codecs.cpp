/*
 * Converts between the bytes of register records in a block buffer and 64-bit integers, text and
 * date-time values. The buffer codecs check their byte range before they touch the buffer.
 * Composite forms rest on the simple ones: two-half numbers go through the binary codec and BCD
 * date-times through the BCD codec. Numbers that stand for dates and times are converted apart
 * from the bytes, so a caller first reads a number and then turns it into a date.
 */
#include "framework/wire_codecs.h"

#include <algorithm>

#include "framework/errors.h"

namespace wire {

namespace {

// 10^places, or 0 when it does not fit 64 bits (every value fits then).
std::uint64_t powerOfTen(int places)
{
    std::uint64_t limit = 1;
    for (int i = 0; i < places; ++i) {
        // Lets 10^19 through, the greatest power of ten that fits, and gives 0 from 20 places on.
        if (limit > UINT64_MAX / 10)
            return 0;
        limit *= 10;
    }
    return limit;
}

void checkBinLen(std::uint8_t Len)
{
    // More than 8 bytes would not fit the 64-bit value, and 0 bytes would make the shift by 8 *
    // Len - 1 negative.
    if (Len < 1 || Len > 8)
        RangeError();
}

void checkBit(unsigned bit)
{
    if (bit > 7)
        RangeError();
}

// The two-digit year of a register date: below 90 is this century.
int fullYear(int year)
{
    // 89 gives 2089 and 90 gives 1990.
    return year < 90 ? 2000 + year : 1900 + year;
}

constexpr std::uint8_t kTildeByte = 253;
constexpr std::int64_t kHalf = 100'000'000;

} // namespace

std::int64_t BcdFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed)
{
    return SignNibbleFromBuf(Buf, Pos, Len, Signed, 100);
}

std::int64_t SignNibbleFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed,
                               unsigned Radix)
{
    CheckBufRange(Pos, Len);
    // Tested before decoding: read as BCD, each FF would count 15 x 10 + 15 = 165, and the pair
    // would give 16665.
    if (Len == 2 && Buf[Pos] == 0xFF && Buf[Pos + 1] == 0xFF)
        return kBcdFFFF;
    // Unsigned arithmetic: a field too long for 64 bits wraps instead of overflowing.
    std::uint64_t value = 0;
    bool negative = false;
    for (int i = 0; i < Len; ++i) {
        const std::uint8_t byte = Buf[Pos + i];
        if (Signed && i == Len - 1) {
            // The last signed byte adds a single digit, so the value moves up by 10 and not by
            // Radix. The bytes 12 3D give 12 x 10 + 3 with the sign D, that is -123. A sign nibble
            // other than D leaves the number positive.
            value = value * 10 + (byte >> 4);
            negative = (byte & 0x0F) == 0x0D;
        } else {
            value = value * Radix + (Radix == 100 ? (byte >> 4) * 10u + (byte & 0x0F) : byte);
        }
    }
    return negative ? -std::int64_t(value) : std::int64_t(value);
}

void BcdToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed, std::int64_t Value)
{
    CheckBufRange(Pos, Len);
    // A signed field of no bytes would otherwise put its sign into the byte before Pos.
    if (Len == 0)
        return;
    // Taken before the digit limit, which would refuse 65535 in two bytes.
    if (Len == 2 && Value == kBcdFFFF) {
        Buf[Pos] = Buf[Pos + 1] = 0xFF;
        return;
    }
    if (Value < 0 && !Signed)
        RangeError();
    // Negated in unsigned arithmetic, because the lowest 64-bit number has no positive counterpart
    // in the signed type.
    std::uint64_t digits = Value < 0 ? 0 - std::uint64_t(Value) : std::uint64_t(Value);
    // The sign takes the place of one digit: two bytes hold up to 9999 unsigned and up to 999
    // signed.
    const std::uint64_t limit = powerOfTen(2 * Len - (Signed ? 1 : 0));
    if (limit != 0 && digits >= limit)
        RangeError();
    auto nextDigit = [&digits]() {
        const std::uint8_t d = std::uint8_t(digits % 10);
        digits /= 10;
        return d;
    };
    // Digits come off the low end, so the bytes are filled from the last to the first. For -123 in
    // two signed bytes, 3 and the sign make 3D, then 2 and 1 make 12.
    int i = Len - 1;
    if (Signed) {
        Buf[Pos + i] = std::uint8_t(nextDigit() << 4 | (Value < 0 ? 0x0D : 0x0C));
        --i;
    }
    for (; i >= 0; --i) {
        // The low digit is taken in a statement of its own, because each call to nextDigit uses up
        // a digit and the low nibble must get the earlier one.
        const std::uint8_t low = nextDigit();
        Buf[Pos + i] = std::uint8_t(nextDigit() << 4 | low);
    }
}

std::int64_t BinFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool BigEndian, bool Signed)
{
    checkBinLen(Len);
    CheckBufRange(Pos, Len);
    std::uint64_t value = 0;
    for (int i = 0; i < Len; ++i)
        value = value << 8 | Buf[Pos + (BigEndian ? i : Len - 1 - i)];
    // Sign extension: when the top bit of a short field is set, the bits above the field are
    // filled with ones, so a single byte FF gives -1. Eight bytes fill the type already, and a
    // shift by 64 would be undefined.
    if (Signed && Len < 8 && value >> (8 * Len - 1) != 0)
        value |= ~std::uint64_t(0) << (8 * Len);
    return std::int64_t(value);
}

void BinToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool BigEndian, bool Signed, std::int64_t Value)
{
    checkBinLen(Len);
    CheckBufRange(Pos, Len);
    // One byte takes -128 to 127 signed and 0 to 255 unsigned. In 8 bytes only a negative value
    // for an unsigned field cannot be held, and that is tested apart because the shifts below
    // would overflow.
    if (Len < 8) {
        const int bits = 8 * Len;
        const std::int64_t low = Signed ? -(std::int64_t(1) << (bits - 1)) : 0;
        const std::int64_t high = Signed ? (std::int64_t(1) << (bits - 1)) - 1 : (std::int64_t(1) << bits) - 1;
        if (Value < low || Value > high)
            RangeError();
    } else if (!Signed && Value < 0) {
        RangeError();
    }
    std::uint64_t rest = std::uint64_t(Value);
    for (int i = 0; i < Len; ++i) {
        Buf[Pos + (BigEndian ? Len - 1 - i : i)] = std::uint8_t(rest & 0xFF);
        rest >>= 8;
    }
}

std::int64_t TwoHalfFromBuf(const TBlockBuf &Buf, std::int32_t Pos)
{
    CheckBufRange(Pos, 8);
    return BinFromBuf(Buf, Pos, 4, false, false) * kHalf + BinFromBuf(Buf, Pos + 4, 4, false, false);
}

void TwoHalfToBuf(TBlockBuf &Buf, std::int32_t Pos, std::int64_t Value)
{
    // All 8 bytes are checked at the start, so a field that runs out of the buffer is refused
    // before its first half is written.
    CheckBufRange(Pos, 8);
    if (Value < 0 || Value > kTwoHalfGreatest)
        RangeError();
    // 123456789012 is stored as 1234 and 56789012.
    BinToBuf(Buf, Pos, 4, false, false, Value / kHalf);
    BinToBuf(Buf, Pos + 4, 4, false, false, Value % kHalf);
}

std::int64_t SignedTwoHalfFromBuf(const TBlockBuf &Buf, std::int32_t Pos)
{
    CheckBufRange(Pos, 8);
    const std::int64_t high = BinFromBuf(Buf, Pos, 4, false, true) * kHalf;
    const std::int64_t low = BinFromBuf(Buf, Pos + 4, 4, false, true);
    // The low half counts away from zero on the side of the high half: -1 and 50 give -100000050,
    // while 0 and -50 give -50.
    return high >= 0 ? high + low : high - low;
}

void SignedTwoHalfToBuf(TBlockBuf &Buf, std::int32_t Pos, std::int64_t Value)
{
    CheckBufRange(Pos, 8);
    const std::int64_t high = Value / kHalf;
    if (high < -2147483648LL || high > 2147483647LL)
        RangeError();
    BinToBuf(Buf, Pos, 4, false, true, high);
    // Division cuts toward zero, so a negative value leaves a negative remainder. It is turned
    // positive when the high half already carries the sign: -100000050 becomes -1 and 50. With a
    // high half of 0 the low half must keep the sign, so -50 becomes 0 and -50.
    BinToBuf(Buf, Pos + 4, 4, false, true, high < 0 ? -(Value % kHalf) : Value % kHalf);
}

std::uint32_t BitsFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t FirstBit, std::uint8_t Count)
{
    CheckBufRange(Pos, 1);
    // Must come before the check of the last bit: with FirstBit 0 and Count 0 the unsigned
    // subtraction wraps and would be refused.
    if (Count == 0)
        return 0;
    checkBit(FirstBit + Count - 1u);
    // FirstBit 4 and Count 2 on the byte B0 hex: shifted down it is 0B, and the mask 3 leaves 3.
    return std::uint32_t(Buf[Pos] >> FirstBit) & ((1u << Count) - 1);
}

void BitsToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t FirstBit, std::uint8_t Count, std::int64_t Value)
{
    CheckBufRange(Pos, 1);
    checkBit(FirstBit);
    // The test of Count keeps the shift below the width of the type; larger counts are refused by
    // the last checkBit. With Count 0 only the value 0 passes, and the byte stays as it is.
    if (Value < 0 || (Count < 63 && Value >> Count != 0))
        RangeError();
    const std::int64_t shifted = Value << FirstBit;
    CheckRange(shifted, 0, 255);
    if (Count == 0)
        return;
    checkBit(FirstBit + Count - 1u);
    // Value 2 at FirstBit 4 with Count 2 has the mask 30 hex and sets 20 hex; the other six bits
    // of the byte keep their state.
    const std::uint8_t mask = std::uint8_t(((1u << Count) - 1) << FirstBit);
    Buf[Pos] = std::uint8_t((Buf[Pos] & ~mask) | (shifted & mask));
}

std::string TextFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len)
{
    CheckBufRange(Pos, Len);
    std::string s;
    for (int i = 0; i < Len && Buf[Pos + i] != 0; ++i)
        s += Buf[Pos + i] == kTildeByte ? '~' : char(Buf[Pos + i]);
    return s;
}

void TextToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, const std::string &S)
{
    CheckBufRange(Pos, Len);
    // A longer text is cut at Len without an error. A shorter one has the rest zeroed, which also
    // clears what an earlier, longer text left there.
    for (int i = 0; i < Len; ++i)
        Buf[Pos + i] = i < int(S.size()) ? (S[std::size_t(i)] == '~' ? kTildeByte : std::uint8_t(S[std::size_t(i)])) : 0;
}

std::string HighTextFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len)
{
    CheckBufRange(Pos, Len);
    std::string s;
    for (int i = 0; i < Len && Buf[Pos + i] != 0; ++i)
        s += Buf[Pos + i] >= 0x80 ? '~' : char(Buf[Pos + i]);
    return s;
}

std::string BlankTextFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len)
{
    CheckBufRange(Pos, Len);
    std::string s;
    for (int i = 0; i < Len && Buf[Pos + i] != 0; ++i)
        s += char(Buf[Pos + i]);
    // For a text of blanks alone the search returns npos, and npos + 1 is 0, so the whole string
    // is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

void BlankTextToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, const std::string &S)
{
    CheckBufRange(Pos, Len);
    for (int i = 0; i < Len; ++i)
        Buf[Pos + i] = i < int(S.size()) ? std::uint8_t(S[std::size_t(i)]) : ' ';
}

std::string TildeTextFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len)
{
    CheckBufRange(Pos, Len);
    std::string s;
    // A byte of 80 hex or above uses up two buffer bytes and gives two characters, so C1 20 reads
    // as "~A". The cut at the first zero comes after this, on the decoded text.
    for (int i = 0; i < Len; ++i) {
        const std::uint8_t byte = Buf[Pos + i];
        if (byte < 0x80) {
            s += char(byte);
        } else {
            s += '~';
            s += char(byte - 0x80);
            ++i;
        }
    }
    return s.substr(0, s.find('\0'));
}

void TildeTextToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, const std::string &S)
{
    CheckBufRange(Pos, Len);
    std::fill_n(Buf.begin() + Pos, Len, 0);
    int out = 0;
    // Drops what lies past Len. A pair that begins on the last byte keeps its code and loses only
    // its blank, which the reader skips anyway.
    auto put = [&](std::uint8_t byte) {
        if (out < Len)
            Buf[Pos + out++] = byte;
    };
    for (std::size_t i = 0; i < S.size() && out < Len; ++i) {
        if (S[i] != '~') {
            // A byte of 80 hex or above would show as a double-width letter
            // and swallow the character after it.
            if (std::uint8_t(S[i]) >= 0x80)
                RangeError();
            put(std::uint8_t(S[i]));
            continue;
        }
        // A "~" that ends the text has no character after it and is stored as 80 hex, which reads
        // back as a "~" at the end.
        const std::uint8_t next = i + 1 < S.size() ? std::uint8_t(S[++i]) : 0;
        if (next >= 0x80)
            RangeError();
        put(std::uint8_t(next + 0x80));
        put(0x20);
    }
}

plat::TDateTime DateFromNumber(std::int64_t N, std::uint8_t Format)
{
    if (N == 0)
        return 0;
    // Takes the six digits as three pairs: 240315 in format 0 splits into 24, 3 and 15, which is
    // 15 March 2024.
    const int high = int(N / 10000), middle = int(N % 10000 / 100), low = int(N % 100);
    switch (Format) {
    case 0: return plat::EncodeDate(fullYear(high), middle, low);
    case 1: return plat::EncodeDate(fullYear(low), high, middle);
    case 2: return plat::EncodeDate(fullYear(low), middle, high);
    default: RangeError();
    }
}

std::int64_t DateToNumber(plat::TDateTime Date, std::uint8_t Format)
{
    const plat::DateParts d = plat::DecodeDate(Date);
    // Only two digits of the year are kept, so DateFromNumber gives back the same year just for
    // 1990 to 2089.
    const std::int64_t yy = d.year % 100;
    switch (Format) {
    case 0: return yy * 10000 + d.month * 100 + d.day;
    case 1: return std::int64_t(d.month) * 10000 + d.day * 100 + yy;
    case 2: return std::int64_t(d.day) * 10000 + d.month * 100 + yy;
    default: RangeError();
    }
}

plat::TDateTime TimeFromNumber(std::int64_t N)
{
    return plat::EncodeTime(int(N / 100), int(N % 100), 0, 0);
}

std::int64_t TimeToNumber(plat::TDateTime Time)
{
    const plat::TimeParts t = plat::DecodeTime(Time);
    // Seconds are dropped: 09:30:45 gives 930.
    return std::int64_t(t.hour) * 100 + t.minute;
}

plat::TDateTime FullDateFromNumber(std::int64_t N)
{
    if (N == 0)
        return 0;
    // Both lengths come through here: 20240315 gives the year 2024 at once, and 240315 gives 24,
    // which is then windowed to 2024.
    int year = int(N / 10000);
    if (year < 100)
        year = fullYear(year);
    plat::TDateTime date = 0;
    if (!plat::TryEncodeDate(year, int(N % 10000 / 100), int(N % 100), date))
        date = plat::EncodeDate(2000, 1, 1);
    return date;
}

std::int64_t FullDateToNumber(plat::TDateTime Date)
{
    if (Date == 0)
        return 0;
    const plat::DateParts d = plat::DecodeDate(Date);
    return std::int64_t(d.year) * 10000 + d.month * 100 + d.day;
}

plat::TDateTime ClockTimeFromNumber(std::int64_t N)
{
    if (N == kNoClockTime)
        return 0;
    plat::TDateTime time = 0;
    // A negative number is refused before the split, which would make hour 0 and minute -5 of -5.
    if (N < 0 || !plat::TryEncodeTime(int(N / 100), int(N % 100), 0, 0, time))
        time = plat::EncodeTime(12, 0, 0, 0);
    return time;
}

std::int64_t ClockTimeToNumber(plat::TDateTime Time, bool None)
{
    // No time needs its own flag, because a date-time of 0 is also midnight.
    return None ? kNoClockTime : TimeToNumber(Time);
}

plat::TDateTime BcdDateTimeFromBuf(const TBlockBuf &Buf, std::int32_t Pos)
{
    CheckBufRange(Pos, 6);
    const int year = int(BcdFromBuf(Buf, Pos, 2, false));
    int month = int(BcdFromBuf(Buf, Pos + 2, 1, false));
    int day = int(BcdFromBuf(Buf, Pos + 3, 1, false));
    // Month and day are put into range before encoding, so a record with zeros there still gives a
    // date. The bytes 20 24 00 00 09 30 read as 1 January 2024, 09:30.
    if (month < 1 || month > 12)
        month = 1;
    if (day < 1 || day > 31)
        day = 1;
    return plat::EncodeDateTime({year, month, day},
                                {int(BcdFromBuf(Buf, Pos + 4, 1, false)), int(BcdFromBuf(Buf, Pos + 5, 1, false)), 0, 0});
}

void BcdDateTimeToBuf(TBlockBuf &Buf, std::int32_t Pos, plat::TDateTime Value)
{
    CheckBufRange(Pos, 6);
    const plat::DateParts d = plat::DecodeDate(Value);
    const plat::TimeParts t = plat::DecodeTime(Value);
    BcdToBuf(Buf, Pos, 2, false, d.year);
    BcdToBuf(Buf, Pos + 2, 1, false, d.month);
    BcdToBuf(Buf, Pos + 3, 1, false, d.day);
    BcdToBuf(Buf, Pos + 4, 1, false, t.hour);
    BcdToBuf(Buf, Pos + 5, 1, false, t.minute);
}

} // namespace wire
