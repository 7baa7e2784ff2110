/*
 * Checks the text that numbers are turned into. FormatFloat follows a mask, FloatToStr gives the
 * short general form, and FloatToStrF takes a format, a precision and a digit count. The expected
 * texts fix rounding, signs, grouping and the change to an exponent.
 */
#include <gtest/gtest.h>

#include "platform/core/number_format.h"

using namespace plat;

TEST(NumberFormat, DisplayMasks)
{
    // A "0" in the mask forces a digit and a "#" does not: 7 gives "07" under "00", while 0 gives
    // nothing under "#". Digits before the point are not cut off when the mask is too short.
    // Rounding goes by the decimal digits: 1.005 is stored slightly below that value, yet gives
    // "1.01". A value that rounds to zero loses its sign, as -0.004 does. Sections split by ";"
    // serve positive, negative and zero values.
    struct Case { const char *mask; double value; const char *text; } cases[] = {
        {"$###,###,###.00", 1234.5, "$1,234.50"},
        {"$###,###,###.00", 0, "$.00"},
        {"$###,###,###.00", -1234.5, "-$1,234.50"},
        {"$###,###,###.00", 1234567890.125, "$1,234,567,890.13"},
        {"$###,###,###.00", 0.005, "$.01"},
        {"$###,###,###.00", -0.004, "$.00"},
        {"###,###,###.00", 12, "12.00"},
        {"$###,###,##0.00", 0, "$0.00"},
        {"####.##", 0, ""},
        {"####.##", 2.5, "2.5"},
        {"####.##", 3.456, "3.46"},
        {"$####.00", 12345.678, "$12345.68"},
        {"$#,###.00", 1234567, "$1,234,567.00"},
        {"00", 7, "07"},
        {"00", 123, "123"},
        {"000000", 42, "000042"},
        {"0000.", 5, "0005"},
        {"00000.00", 3.14159, "00003.14"},
        {"###.00%", 12.5, "12.50%"},
        {"0.00", 1.005, "1.01"},
        {"0.00", 2.675, "2.68"},
        {"0.00", -0.125, "-0.13"},
        {"#", 0, ""},
        {"0", 0.5, "1"},
        {"##-##", 5, "-5"},
        {"\"Total: \"0.0", 3, "Total: 3.0"},
        {"0.00;(0.00)", -5, "(5.00)"},
        {"0.00;(0.00);\"nil\"", 0, "nil"},
        {".00", 12.5, "12.50"},
        {"", 1234.5, "1234.5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFloat(c.mask, c.value), c.text) << c.mask << " " << c.value;
}

TEST(NumberFormat, FloatToStrGeneral)
{
    // At most 15 significant digits are given, as 1/3 shows. 0.0001 is still written out, while
    // 0.00001 turns to an exponent.
    struct Case { double value; const char *text; } cases[] = {
        {0, "0"}, {1234.5, "1234.5"}, {-3.25, "-3.25"}, {100, "100"}, {0.1, "0.1"},
        {0.0001, "0.0001"}, {0.00001, "1E-5"}, {1e20, "1E20"}, {123456789012345.0, "123456789012345"},
        {1.0 / 3, "0.333333333333333"}, {19.99, "19.99"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

TEST(NumberFormat, FloatToStrFFormats)
{
    EXPECT_EQ(FloatToStrF(12, FloatFormat::Fixed, 8, 2), "12.00");
    EXPECT_EQ(FloatToStrF(1234.5, FloatFormat::Fixed, 8, 2), "1234.50");
    EXPECT_EQ(FloatToStrF(-1234.5, FloatFormat::Fixed, 8, 2), "-1234.50");
    // The precision of 8 counts significant digits: the value is first cut to 1234567.9 and then
    // filled to two decimals.
    EXPECT_EQ(FloatToStrF(1234567.891, FloatFormat::Fixed, 8, 2), "1234567.90");
    // Nine digits before the point do not fit a precision of 8, so even the Fixed format changes
    // to an exponent.
    EXPECT_EQ(FloatToStrF(123456789.0, FloatFormat::Fixed, 8, 2), "1.2345679E+08");
    EXPECT_EQ(FloatToStrF(1234, FloatFormat::Number, 12, 2), "1,234.00");
    EXPECT_EQ(FloatToStrF(-1234567.5, FloatFormat::Number, 12, 2), "-1,234,567.50");
    EXPECT_EQ(FloatToStrF(1234.5, FloatFormat::Currency, 10, 2), "$1,234.50");
    EXPECT_EQ(FloatToStrF(-5, FloatFormat::Currency, 10, 2), "($5.00)");
    EXPECT_EQ(FloatToStrF(0, FloatFormat::Currency, 10, 2), "$0.00");
    // Here the precision of 4 sets the digits of the number and the last argument the least digits
    // of the exponent; the next case asks for three and gets "E-004".
    EXPECT_EQ(FloatToStrF(1234.5, FloatFormat::Exponent, 4, 2), "1.235E+03");
    EXPECT_EQ(FloatToStrF(0.000123, FloatFormat::Exponent, 3, 3), "1.23E-004");
    EXPECT_EQ(FloatToStrF(12345678.9, FloatFormat::General, 8, 0), "12345679");
    // A half goes away from zero, not to the even neighbour, which would be 0.
    EXPECT_EQ(FloatToStrF(0.5, FloatFormat::Fixed, 15, 0), "1");
}
