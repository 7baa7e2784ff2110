#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "foundation/extended_float.h"
#include "foundation/tests/stream_test_util.h"

namespace {

std::string bytesOf(const Extended &e) { return std::string(reinterpret_cast<const char *>(e.Bytes.data()), 10); }

// The string must hold at least ten bytes, since that many are copied whatever its length.
Extended fromBytes(const std::string &b)
{
    Extended e;
    std::memcpy(e.Bytes.data(), b.data(), 10);
    return e;
}

// Comparing bits keeps 0.0 apart from -0.0 and lets a NaN equal itself, neither of which == does.
std::uint64_t bitsOf(double d) { return std::bit_cast<std::uint64_t>(d); }

TEST(ExtendedFloatTest, KnownEncodings)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        std::string encoded;
    };
    // The top mantissa bit is stored, not implied, and the exponent is biased by 16383. So 10.0 is
    // 1.25 * 2^3: the mantissa starts with A0 and the exponent is 16383 + 3 = 4002 hex. A negative
    // sign sets the top bit of the last byte, turning 40 into C0 for -2.0.
    const Case cases[] = {
        {1.0, bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
        {-2.0, bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0})},
        {0.5, bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F})},
        {0.0, bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {-0.0, bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80})},
        {10.0, bytes({0, 0, 0, 0, 0, 0, 0, 0xA0, 0x02, 0x40})},
        {inf, bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F})},
        {-inf, bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF})},
        // The largest double: 1.fff..f * 2^1023.
        {std::numeric_limits<double>::max(), bytes({0, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43})},
        // The smallest subnormal double, 2^-1074: exponent 16383 - 1074 = 15309 (3BCD).
        {std::numeric_limits<double>::denorm_min(), bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B})},
        // 2^-1022, the smallest normal double.
        {std::numeric_limits<double>::min(), bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x3C})},
    };
    for (const Case &c : cases) {
        // Both directions are checked against the same bytes, so an error made alike in writing
        // and reading cannot cancel out.
        EXPECT_EQ(hexOf(bytesOf(Extended::FromDouble(c.value))), hexOf(c.encoded)) << c.value;
        EXPECT_EQ(bitsOf(fromBytes(c.encoded).ToDouble()), bitsOf(c.value)) << c.value;
    }
}

TEST(ExtendedFloatTest, EveryDoubleRoundTripsBitForBit)
{
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 random(20240601);
    auto check = [](double d) {
        ASSERT_EQ(bitsOf(Extended::FromDouble(d).ToDouble()), bitsOf(d)) << std::hexfloat << d;
    };
    for (int i = 0; i < 200000; ++i)
        check(std::bit_cast<double>(random())); // every exponent, subnormals and NaN payloads included
    for (double d : {19.99, 0.1, -1234567.89, 45000.5, 36526.999988426, 1e308, -1e-308, 4.9e-324,
                     std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()})
        check(d);
    // One set bit at a time, from bit 0 to bit 51, gives 52 subnormals that each need a different
    // shift to bring the leading bit to the top of the mantissa.
    for (std::uint64_t bits = 1; bits < (std::uint64_t(1) << 52); bits <<= 1)
        check(std::bit_cast<double>(bits)); // subnormals of every width
}

// The 64-bit mantissa holds every int64 exactly, so nothing may be lost on the way. 2^53 + 1 would
// fail if the conversion passed through a double.
TEST(ExtendedFloatTest, EverySignedSixtyFourBitIntegerRoundTrips)
{
    std::mt19937_64 random(7);
    auto check = [](std::int64_t v) {
        std::int64_t back = 0;
        ASSERT_TRUE(Extended::FromInt64(v).ToInt64(back)) << v;
        ASSERT_EQ(back, v);
    };
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t r = random();
        check(std::int64_t(r));
        // Shifting by the low six bits of the number spreads the values over all widths, where
        // plain random ones would nearly all be huge. The shift is unsigned, so the result is
        // non-negative unless the shift is 0.
        check(std::int64_t(r >> (r & 63)));
    }
    for (std::int64_t v : {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                           std::int64_t(0), std::int64_t(-1), std::int64_t(1), (std::int64_t(1) << 53) + 1,
                           -(std::int64_t(1) << 53) - 1})
        check(v);
    // Integers that a double holds give the double's own encoding.
    EXPECT_EQ(bytesOf(Extended::FromInt64(-12345)), bytesOf(Extended::FromDouble(-12345.0)));
}

// A double keeps 53 of the 64 mantissa bits, so the low 11 are rounded away. Bit 11 is the last
// one kept and bit 10 alone is exactly half of it.
TEST(ExtendedFloatTest, NarrowingToDoubleRoundsToNearestEven)
{
    // 1 + 2^-53 is halfway between 1 and the next double: ties to even gives 1.
    const std::uint64_t one = std::uint64_t(1) << 63;
    // Builds the ten bytes directly, low byte first, because these values cannot be made from a
    // double. An exponent of 0x3FFF means 2^0.
    auto value = [](std::uint64_t mantissa, int exponent) {
        Extended e;
        for (int i = 0; i < 8; ++i)
            e.Bytes[i] = std::uint8_t(mantissa >> (8 * i));
        e.Bytes[8] = std::uint8_t(exponent);
        e.Bytes[9] = std::uint8_t(exponent >> 8);
        return e.ToDouble();
    };
    EXPECT_EQ(value(one | (1u << 10), 0x3FFF), 1.0);
    EXPECT_EQ(value(one | (1u << 10) | 1, 0x3FFF), std::nextafter(1.0, 2.0));
    // Bits 10 and 11 are set: the last kept bit is odd and the rest is a tie, so it goes up to the
    // even neighbour, two steps above 1.
    EXPECT_EQ(value(one | (3u << 10), 0x3FFF), 1.0 + 2 * std::ldexp(1.0, -52)); // odd rounds up
    EXPECT_EQ(value(~std::uint64_t(0), 0x3FFF), 2.0);                          // carry into the exponent
    EXPECT_EQ(value(one, 0x3FFF + 1024), std::numeric_limits<double>::infinity());
    // The exponent still fits a double, but rounding the all-ones mantissa carries to 2^1024,
    // which does not.
    EXPECT_EQ(value(~std::uint64_t(0), 0x3FFF + 1023), std::numeric_limits<double>::infinity());
    EXPECT_EQ(value(one, 0x3FFF - 1075), 0.0);                                  // half the least: even is 0
    EXPECT_EQ(value(one | 1, 0x3FFF - 1075), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(value(one, 1), 0.0);                                             // far below the double range
    EXPECT_EQ(value(123, 0), 0.0);                                             // a denormal extended
    // Bit 0 is among the bits dropped. Narrowing must still leave some fraction bit set, or the
    // result would read as infinity.
    EXPECT_TRUE(std::isnan(value(1, 0x7FFF)));                                 // NaN payload below the double's
}

TEST(ExtendedFloatTest, WholeNumbersRoundHalfToEven)
{
    struct Case {
        double value;
        std::int64_t expected;
    };
    for (const Case &c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{0.49, 0}, Case{-0.5, 0},
                          Case{1e18 + 0.0, 1000000000000000000}, Case{-9.223372036854775808e18, INT64_MIN}}) {
        // The starting value 99 is no expected result, so a call that reports success without
        // storing anything is noticed.
        std::int64_t out = 99;
        EXPECT_TRUE(Extended::FromDouble(c.value).ToInt64(out)) << c.value;
        EXPECT_EQ(out, c.expected) << c.value;
    }
    std::int64_t out;
    // The first value is 2^63, one more than the largest int64, while -2^63 above still fits.
    for (double bad : {9.223372036854775808e18, -1e19, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(Extended::FromDouble(bad).ToInt64(out)) << bad;
}

// Order follows the numeric value, not the bytes: -2 is below -1 although its magnitude is larger,
// and the two zeros are equal although their sign bits differ. NaN is unordered with everything.
TEST(ExtendedFloatTest, CompareIsNumeric)
{
    const Extended one = Extended::FromDouble(1.0), two = Extended::FromDouble(2.0);
    EXPECT_TRUE(CompareExtended(one, two) < 0);
    EXPECT_TRUE(CompareExtended(Extended::FromDouble(-2.0), Extended::FromDouble(-1.0)) < 0);
    EXPECT_TRUE(CompareExtended(Extended::FromDouble(-0.0), Extended::FromDouble(0.0)) == 0);
    EXPECT_TRUE(CompareExtended(Extended::FromDouble(std::numeric_limits<double>::infinity()),
                                Extended::FromInt64(INT64_MAX)) > 0);
    EXPECT_TRUE(CompareExtended(Extended::FromDouble(-1e300), Extended::FromDouble(1e-300)) < 0);
    EXPECT_TRUE(CompareExtended(Extended::FromDouble(std::nan("")), one) == std::partial_ordering::unordered);
}

} // namespace
