/*
 * Produces field values for layout tests, either drawn at random or taken from the ends of a
 * codec's range. Number codecs go through NumberRange, which intersects what the field's bytes can
 * hold with what the column can hold; dates, times and texts are built directly. Numbers are
 * worked out as whole units and divided into decimals only at the end. Each random draw advances
 * the one generator in TRowMaker, so adding or reordering draws changes the values that follow.
 */
#include "testsupport/family/row_maker.h"

#include <algorithm>
#include <limits>

#include "platform/core/datetime.h"

namespace familytest {

namespace {

using C = TRecordCodec;

// Stops at cap instead of overflowing: the division tests whether the next product would exceed it
// before multiplying. Ten to the 20th with cap kMax gives kMax.
std::int64_t powerOf(std::int64_t base, int exp, std::int64_t cap)
{
    std::int64_t v = 1;
    for (int i = 0; i < exp; ++i) {
        if (v > cap / base)
            return cap;
        v *= base;
    }
    return v;
}

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
// Decimal values held exactly by a money column and a double.
constexpr std::int64_t kExactUnits = 100'000'000'000'000LL;

TNumberRange typeRange(db::FieldType Type)
{
    switch (Type) {
    case db::ftSmallint: return {-32768, 32767};
    case db::ftInteger:
    case db::ftAutoInc: return {-2147483648LL, 2147483647LL};
    default: return {-kExactUnits, kExactUnits};
    }
}

TNumberRange codecRange(const TRecordField &f)
{
    switch (f.Codec) {
    // Two digits to a byte: Len 2 holds 0 to 9999. The signed form has one digit less, so Len 2
    // holds -999 to 999.
    case C::Bcd: return {0, powerOf(10, 2 * f.Len, kMax) - 1};
    case C::BcdSigned: {
        const std::int64_t hi = powerOf(10, 2 * f.Len - 1, kMax) - 1;
        return {-hi, hi};
    }
    case C::BinBE:
    // Len 2 gives 65535. From 8 bytes on the shift would reach the width of the type, which is
    // undefined, so the signed 64-bit maximum is used.
    case C::BinLE: return {0, f.Len >= 8 ? kMax : (std::int64_t(1) << (8 * f.Len)) - 1};
    case C::BinBESigned:
    case C::BinLESigned: {
        // One bit goes to the sign, and the low end reaches one further than the high: Len 2 gives
        // -32768 to 32767.
        const std::int64_t hi = f.Len >= 8 ? kMax : (std::int64_t(1) << (8 * f.Len - 1)) - 1;
        return {-hi - 1, hi};
    }
    case C::TwoHalf: return {0, 999'999'999'999'999LL};
    case C::TwoHalfSigned: return {-999'999'999'999'999LL, 999'999'999'999'999LL};
    case C::Bits: return {0, (std::int64_t(1) << f.Len) - 1};
    // Codecs that are not numbers have no range; value handles them before it asks for one.
    default: return {0, 0};
    }
}

// Day 28 exists in every month, so any month and day drawn make a valid date.
plat::TDateTime randomDate(TRowMaker &R)
{
    // Inside the window of two-digit years (1990 to 2089), the 28th at most.
    return plat::EncodeDate(int(R.in(1990, 2089)), int(R.in(1, 12)), int(R.in(1, 28)));
}

plat::TDateTime randomTime(TRowMaker &R)
{
    return plat::EncodeTime(int(R.in(0, 23)), int(R.in(0, 59)), 0, 0);
}

} // namespace

TNumberRange NumberRange(const TRecordField &Field, db::FieldType Type)
{
    const TNumberRange codec = codecRange(Field);
    TNumberRange type = typeRange(Type);
    // A scaled field counts in units of its last decimal, so the column's whole-number limits do
    // not apply to it. An unscaled 3-byte Bcd field in a Smallint column, by contrast, is cut from
    // 999999 to 32767.
    if (Field.Scale != TRecordScale::None)
        type = {-kExactUnits, kExactUnits};
    return {std::max(codec.Lo, type.Lo), std::min(codec.Hi, type.Hi)};
}

// Both ends are included, and Lo must not exceed Hi.
std::int64_t TRowMaker::in(std::int64_t Lo, std::int64_t Hi)
{
    return std::uniform_int_distribution<std::int64_t>(Lo, Hi)(gen_);
}

// For example, 12345 units with 2 decimals give 123.45.
double TRowMaker::money(std::int64_t MaxUnits, int Decimals)
{
    return double(in(0, MaxUnits)) / double(powerOf(10, Decimals, kMax));
}

std::string TRowMaker::text(int Bytes)
{
    std::string s;
    int used = 0;
    const int want = int(in(0, Bytes));
    while (used < want) {
        // A pair is started only if both its bytes still fit, so the text is exactly want bytes
        // long. Plain characters stop at 0x7D, one below "~", so a "~" cannot appear without its
        // second character.
        if (used + 2 <= want && in(0, 5) == 0) {
            s += '~';
            s += char(in(0x21, 0x7E));
            used += 2;
        } else {
            s += char(in(0x20, 0x7D));
            ++used;
        }
    }
    return s;
}

db::Value TRowMaker::value(const TRecordField &Field, db::FieldType Type, int Size, Edge E)
{
    // The narrower of field and column; a Size of 0 sets no limit.
    const int width = std::min<int>(Field.Len, Size > 0 ? Size : Field.Len);
    switch (Field.Codec) {
    case C::Bit: return E == Edge::Random ? flag() : E == Edge::Highest;
    case C::BcdDate:
    case C::NumDate:
        return db::Value::DateTime(E == Edge::Lowest    ? plat::EncodeDate(1990, 1, 1)
                                   : E == Edge::Highest ? plat::EncodeDate(2089, 12, 31)
                                                        : randomDate(*this));
    case C::BcdTime:
    case C::NumTime:
        return db::Value::DateTime(E == Edge::Lowest    ? 0
                                   : E == Edge::Highest ? plat::EncodeTime(23, 59, 0, 0)
                                                        : randomTime(*this));
    case C::BcdDateTime:
        return db::Value::DateTime(E == Edge::Lowest ? plat::EncodeDate(1990, 1, 1)
                                   : E == Edge::Highest
                                       ? plat::EncodeDateTime({2089, 12, 31}, {23, 59, 0, 0})
                                       : randomDate(*this) + randomTime(*this));
    case C::Text:
    case C::TextHigh:
        if (E != Edge::Random)
            return std::string(E == Edge::Lowest ? 0 : std::size_t(width), '~');
        return text(width);
    case C::TextBlank: {
        if (E != Edge::Random)
            return std::string(E == Edge::Lowest ? 0 : std::size_t(width), 'Z');
        // The spaces only set the length; each is replaced by a character from 0x21 up, so the
        // text contains no blank.
        std::string s(std::size_t(in(0, width)), ' ');
        for (char &c : s)
            c = char(in(0x21, 0x7D));
        return s;
    }
    case C::TextTilde: {
        if (E == Edge::Lowest)
            return std::string();
        if (E == Edge::Highest) {
            std::string s;
            // Fills the field with pairs and tops up an odd length with one plain character: Len 5
            // gives "~A~AZ".
            for (int i = 0; i + 2 <= Field.Len; i += 2)
                s += "~A";
            return Field.Len % 2 ? s + "Z" : s;
        }
        return text(Field.Len);
    }
    default: break;
    }
    const TNumberRange range = NumberRange(Field, Type);
    // The Lowest edge of a signed range is 0; numbers below zero come only from the random draw.
    const std::int64_t lo = std::max<std::int64_t>(range.Lo, 0);
    std::int64_t units = E == Edge::Lowest ? lo : E == Edge::Highest ? range.Hi : in(range.Lo, range.Hi);
    if (Field.Scale == TRecordScale::None)
        return db::Value(static_cast<long long>(units));
    // Arg is the number of decimals here: 12345 units with Arg 2 become 123.45.
    return double(units) / double(powerOf(10, Field.Arg, kMax));
}

} // namespace familytest
