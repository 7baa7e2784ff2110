/*
 * Checks a money type that counts ten-thousandths in an int64_t: doubles, scaled units and raw
 * counts go in, and must come out rounded as asked or raise ECurrencyRange.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/currency.h"

using plat::Currency;
using R = Currency::Rounding;

TEST(Currency, DecimalValuesConvertWithoutBinaryArtefacts)
{
    // In binary 19.99 * 100 gives 1998.9999999999998, so truncating the plain product would lose a
    // unit. Ties tell the modes apart: 1.005 is 100.5 units, which Nearest takes away from zero to
    // 101 and HalfEven to 100, while 1.015 (101.5) goes to 102.
    struct Case { double value; int decimals; R rounding; int64_t units; } cases[] = {
        {19.99, 2, R::Truncate, 1999}, {0.29, 2, R::Truncate, 29}, {1.15, 2, R::Truncate, 115},
        {4.35, 2, R::Truncate, 435}, {-19.99, 2, R::Truncate, -1999}, {1.005, 2, R::Truncate, 100},
        {1.005, 2, R::Nearest, 101}, {1.005, 2, R::HalfEven, 100}, {1.015, 2, R::HalfEven, 102},
        {-1.005, 2, R::Nearest, -101}, {2.5, 0, R::HalfEven, 2}, {3.5, 0, R::HalfEven, 4},
        {2.5, 0, R::Nearest, 3}, {12.3456, 3, R::Truncate, 12345}, {12.3456, 3, R::Nearest, 12346},
        {0.0, 2, R::Truncate, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Currency::FromDouble(c.value).ToUnits(c.decimals, c.rounding), c.units)
            << c.value << " to " << c.decimals << " decimals";
}

TEST(Currency, UnitsBackToFloatsAndText)
{
    EXPECT_EQ(Currency::FromUnits(1999, 2).ToDouble(), 19.99);
    EXPECT_EQ(Currency::FromUnits(-5, 1).ToDouble(), -0.5);
    EXPECT_EQ(Currency::FromUnits(1999, 2).ToString(), "19.99");
    EXPECT_EQ(Currency::FromUnits(-5, 1).ToString(), "-0.5");
    EXPECT_EQ(Currency::FromUnits(3, 0).ToString(), "3");
    // The lowest count has no positive counterpart in int64_t, so its text cannot come from simply
    // negating it.
    EXPECT_EQ(Currency::FromRaw(std::numeric_limits<int64_t>::min()).ToString(), "-922337203685477.5808");
    EXPECT_EQ(Currency::FromDouble(0.1) + Currency::FromDouble(0.2), Currency::FromDouble(0.3));
}

TEST(Currency, OutOfRangeRaises)
{
    Currency out;
    EXPECT_FALSE(Currency::TryFromDouble(1e15, out));
    EXPECT_FALSE(Currency::TryFromDouble(std::numeric_limits<double>::quiet_NaN(), out));
    EXPECT_TRUE(Currency::TryFromDouble(922337203685.4775, out));
    EXPECT_THROW(Currency::FromDouble(-1e16), plat::ECurrencyRange);
    // Going from two decimals to ten-thousandths multiplies by 100, which the largest int64_t
    // cannot take.
    EXPECT_THROW(Currency::FromUnits(std::numeric_limits<int64_t>::max(), 2), plat::ECurrencyRange);
    EXPECT_THROW(Currency::FromRaw(std::numeric_limits<int64_t>::max()) + Currency::FromRaw(1), plat::ECurrencyRange);
}
