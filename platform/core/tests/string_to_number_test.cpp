/*
 * Checks the reading of numbers from text, in three groups. The Try functions report success and
 * hand the value back through a reference, the plain ones throw EConvertError, and the typed ones
 * accept the narrower form a clerk enters. The tables pair accepted spellings with near misses, so
 * a change to what one function accepts shows up here.
 */
#include <gtest/gtest.h>

#include "platform/core/string_to_number.h"

using namespace plat;

TEST(StringToNumber, Integers)
{
    // Blanks may lead but not follow, and both "$" and "0x" mark hexadecimal. The smallest value
    // has no positive counterpart in 64 bits: its digits pass with "-" and are refused without.
    // The value in a refused row is not compared.
    const struct { const char *text; bool ok; int64_t value; } cases[] = {
        {"0", true, 0}, {"-32768", true, -32768}, {"  42", true, 42}, {"+7", true, 7}, {"$1F", true, 31},
        {"0x10", true, 16}, {"999999999999999", true, 999999999999999}, {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775808", false, 0}, {"", false, 0}, {"-", false, 0}, {"12 ", false, 0}, {"1.5", false, 0},
        {"$", false, 0}, {"abc", false, 0}, {"--1", false, 0},
    };
    for (const auto &c : cases) {
        // No row expects -1, so a function that reports success without setting the value is
        // caught.
        int64_t v = -1;
        EXPECT_EQ(TryStrToInt64(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    int32_t small = 0;
    // One past the largest 32-bit value is refused, not wrapped round to the negative value that
    // the next line accepts.
    EXPECT_FALSE(TryStrToInt("2147483648", small));
    EXPECT_TRUE(TryStrToInt("-2147483648", small));
    EXPECT_EQ(small, INT32_MIN);
}

TEST(StringToNumber, Floats)
{
    // Unlike whole numbers, these may have blanks on both sides. "inf", "nan" and "0x1p3" are
    // forms that strtod would take and that are refused here, and "1e999" is refused as too large
    // instead of giving infinity.
    const struct { const char *text; bool ok; double value; } cases[] = {
        {"5", true, 5}, {"5.00", true, 5}, {" -12.5 ", true, -12.5}, {".5", true, 0.5}, {"999.", true, 999},
        {"1.7E+0308", true, 1.7e308}, {"-1.7E+0308", true, -1.7e308}, {"1e-3", true, 0.001}, {"+3", true, 3},
        {"", false, 0}, {"-", false, 0}, {".", false, 0}, {"$5", false, 0}, {"1e", false, 0}, {"inf", false, 0},
        {"nan", false, 0}, {"0x1p3", false, 0}, {"1,000", false, 0}, {"1e999", false, 0},
    };
    for (const auto &c : cases) {
        double v = -1;
        EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

TEST(StringToNumber, FailuresRaiseTheStandardConversionError)
{
    try {
        StrToInt("-");
        // Reached only if nothing was thrown. FAIL also leaves the test, so the checks below it
        // are then skipped.
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_STREQ(e.what(), "'-' is not a valid integer value");
    }
    try {
        StrToFloat("12a");
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_STREQ(e.what(), "'12a' is not a valid floating point value");
    }
    EXPECT_EQ(StrToInt64("123"), 123);
    EXPECT_DOUBLE_EQ(StrToFloat("2.25"), 2.25);
}

// What a clerk types: sign, digits and "," between groups of three; no
// hexadecimal, point or exponent in a whole number, no exponent in a number.
TEST(StringToNumber, TypedNumbers)
{
    // Commas are optional, but once used they must split the digits into threes from the right:
    // "1,00" ends in a group of two, "12,34,567" has a short middle group, and ",500" has nothing
    // before its comma. Blanks are allowed around the number, not inside it.
    const struct { const char *text; bool ok; int64_t value; } whole[] = {
        {"12", true, 12}, {"-12", true, -12}, {"+12", true, 12}, {" 12 ", true, 12}, {"1,000", true, 1000},
        {"-1,234,567", true, -1234567}, {"0", true, 0}, {"-9,223,372,036,854,775,808", true, INT64_MIN},
        {"9223372036854775808", false, 0}, {"0x1A", false, 0}, {"$5", false, 0}, {"1e3", false, 0},
        {"1.0", false, 0}, {"1,00", false, 0}, {"12,34,567", false, 0}, {",500", false, 0}, {"1 000", false, 0},
        {"", false, 0}, {"-", false, 0}, {"--1", false, 0}, {"+-1", false, 0},
    };
    for (const auto &c : whole) {
        int64_t v = -1;
        EXPECT_EQ(TryStrToTypedInt64(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    // The comma only groups and is not a decimal point: "1,500.25" is 1500.25, while "1,5" is
    // refused and not read as 1.5 or 15.
    const struct { const char *text; bool ok; double value; } numbers[] = {
        {"1.50", true, 1.5}, {"1,500.25", true, 1500.25}, {" -0.005 ", true, -0.005}, {"1e5", false, 0},
        {"1E-3", false, 0}, {"0x1A", false, 0}, {"$5", false, 0}, {"1,5", false, 0},
    };
    for (const auto &c : numbers) {
        double v = -1;
        EXPECT_EQ(TryStrToTypedFloat(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}
