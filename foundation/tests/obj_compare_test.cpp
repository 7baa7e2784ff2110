/*
 * Pins down the results of the text, integer and bucket comparisons and the registry that maps
 * compare functions to names and back. The text and bucket tests run tables of operands with
 * expected results, and name turns a result into a word so that a mismatch is readable. Bucket
 * operands are built as raw byte strings with raw or bytes and wrapped by bucket before the
 * function under test reads them. The registry tests share the process-wide table of names, so
 * what they register remains there for later lookups.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/obj_bucket.h"
#include "foundation/obj_compare_funcs.h"
#include "foundation/obj_exceptions.h"
#include "foundation/obj_registry.h"
#include "foundation/tests/stream_test_util.h"

namespace {

// A value that is neither crLess nor crGreater prints as "equal".
const char *name(TCompareResult r) { return r == crLess ? "less" : r == crGreater ? "greater" : "equal"; }

TEST(CompareStringsTest, OneFixedUsEnglishOrder)
{
    struct Case {
        std::string a, b;
        TCompareResult cased, noCase;
    };
    // The strings hold one byte per character as in Windows-1252, where \x8A is Š. The literal
    // with ß is split in two because a hex escape takes in every hex digit that follows, and the e
    // after \xDF is one.
    const Case cases[] = {
        {"", "", crEqual, crEqual},
        {"", "a", crLess, crLess},
        {"abc", "abc", crEqual, crEqual},
        {"a", "A", crLess, crEqual},        // lower case first on a tie
        {"A", "b", crLess, crLess},         // case only breaks ties
        {"ab", "Aa", crGreater, crGreater}, // letters first, case after
        {"abc", "ABD", crLess, crLess},
        {"Zebra", "apple", crGreater, crGreater},
        {"9", "a", crLess, crLess},         // digits before letters
        {" ", "0", crLess, crLess},         // punctuation and space before digits
        {"_", "A", crLess, crLess},
        {"e", "\xE9", crLess, crLess},        // e before é
        {"\xE9", "f", crLess, crLess},        // é with the e's
        {"\xC9", "\xE9", crGreater, crEqual}, // É after é, equal ignoring case
        {"\xC4pfel", "Apfel", crGreater, crGreater},
        {"\xC4pfel", "Birne", crLess, crLess},
        {"stra\xDF" "e", "strasse", crGreater, crGreater}, // ß with ss, after it
        {"\xDF", "st", crLess, crLess},
        {"\xC6on", "Aeon", crGreater, crGreater},
        {"\xC6on", "Af", crLess, crLess},
        {"\x8Aum", "Sum", crGreater, crGreater}, // Š with S
        {"\x8Aum", "Taler", crLess, crLess},
        {"\xB5", "z", crGreater, crGreater},     // micro sign after z
    };
    for (const Case &c : cases) {
        EXPECT_STREQ(name(CompareStrings(c.a, c.b)), name(c.cased)) << hexOf(c.a) << " vs " << hexOf(c.b);
        EXPECT_STREQ(name(CompareStringsNoCase(c.a, c.b)), name(c.noCase)) << hexOf(c.a) << " vs " << hexOf(c.b);
        // Swapping the operands must swap the verdict. A rule applied to the left operand alone
        // would pass the first check and fail here.
        const TCompareResult mirrored = c.cased == crLess ? crGreater : c.cased == crGreater ? crLess : crEqual;
        EXPECT_STREQ(name(CompareStrings(c.b, c.a)), name(mirrored));
    }
}

TEST(CompareStringsTest, DifferentTextsNeverCompareEqualWithCase)
{
    // Covers each ordered pair of distinct byte values, control characters and the zero byte
    // included; the length argument of 1 keeps that zero as a real character. ASSERT stops at the
    // first clash instead of reporting thousands.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            if (a != b) {
                ASSERT_NE(CompareStrings(std::string(1, char(a)), std::string(1, char(b))), crEqual) << a << " " << b;
            }
        }
    }
}

TEST(CompareStringsTest, IntegersCompareSigned)
{
    EXPECT_EQ(CompareIntegers(-1, 1), crLess);
    // Comparing by subtraction would overflow here, since INT32_MAX - INT32_MIN does not fit in 32
    // bits.
    EXPECT_EQ(CompareIntegers(INT32_MAX, INT32_MIN), crGreater);
    EXPECT_EQ(CompareIntegers(7, 7), crEqual);
}

TEST(CompareFuncRegistryTest, EveryFoundationNameFindsItsOwnFunction)
{
    const char *names[] = {
        "CompareStringCombo", "CompareStringComboNoCase", "CompareShortIntBucket", "CompareIntegerBucket",
        "CompareLongIntBucket", "CompareByteBucket", "CompareWordBucket", "CompareCharBucket",
        "CompareBooleanBucket", "CompareWordBoolBucket", "CompareLongBoolBucket", "CompareRealBucket",
        "CompareSingleBucket", "CompareDoubleBucket", "CompareExtendedBucket", "CompareCompBucket",
        "CompareDateTimeBucket", "CompareEqual", "CompareLess", "CompareGreater",
    };
    // Goes from name to function and back to the name. If two functions shared one address, the
    // way back would find the same name for both and one of them would fail.
    for (const char *n : names)
        EXPECT_EQ(GetCompareFuncName(FindCompareFunc(n)), n) << "functions with the same body must stay apart";
    EXPECT_EQ(FindCompareFunc("CompareLongIntBucket"), &CompareLongIntBucket);
    // These three give a fixed answer without looking at their operands, so null is acceptable
    // here, unlike for the functions that read an object.
    EXPECT_EQ(FindCompareFunc("CompareEqual")(nullptr, nullptr), crEqual);
    EXPECT_EQ(FindCompareFunc("CompareLess")(nullptr, nullptr), crLess);
    EXPECT_EQ(FindCompareFunc("CompareGreater")(nullptr, nullptr), crGreater);
}

TEST(CompareFuncRegistryTest, NamesAreExactAndUnique)
{
    EXPECT_THROW(FindCompareFunc("comparestringcombo"), ECompareFuncNotRegistered);
    EXPECT_THROW(FindCompareFunc(""), ECompareFuncNotRegistered);
    EXPECT_THROW(GetCompareFuncName(nullptr), ECompareFuncNotRegistered);
    // Captures nothing and therefore converts to a plain function pointer, giving an address that
    // is not in the registry.
    auto unregistered = [](const TObject *, const TObject *) { return crLess; };
    EXPECT_THROW(GetCompareFuncName(unregistered), ECompareFuncNotRegistered);
    try {
        RegisterCompareFunc("CompareEqual", CompareLess);
        ADD_FAILURE();
    } catch (const EDuplicateCompareFunc &e) {
        EXPECT_STREQ(e.what(), "Duplicate compare function");
    }
    // The refused registration must not have replaced the existing entry with CompareLess.
    EXPECT_EQ(FindCompareFunc("CompareEqual"), &CompareEqual);
    // A second name for a function is allowed; the first stays its name.
    RegisterCompareFunc("CompareEqualAlias", CompareEqual);
    // The way back from function to name stays unambiguous because the earliest name wins, while
    // both names lead to the function.
    EXPECT_EQ(GetCompareFuncName(CompareEqual), "CompareEqual");
    EXPECT_EQ(FindCompareFunc("CompareEqualAlias"), &CompareEqual);
}

// The length is passed as 16 bits, so data must not exceed 65535 bytes.
std::unique_ptr<TBucket> bucket(std::string data)
{
    return std::make_unique<TBucket>(std::uint16_t(data.size()), data.data());
}

// Copies the value's memory in the byte order of the machine. T has to be trivially copyable, and
// the expectations mixed with hand-written byte lists assume little-endian order.
template <class T>
std::string raw(T value)
{
    std::string s(sizeof value, '\0');
    std::memcpy(s.data(), &value, sizeof value);
    return s;
}

TEST(BucketCompareTest, EachTypeComparesItsValue)
{
    struct Case {
        TCompareFunc func;
        std::string a, b;
        TCompareResult expected;
    };
    // Boolean bytes are compared as numbers, so 2 is greater than 1, but the word and long
    // booleans only by zero or non-zero: 1 equals 0xFFFF. A 6-byte real whose first byte, the
    // exponent, is 0 is zero whatever the other bytes say. In the unnormal extended value the
    // exponent stands for 2 and the mantissa for 0.5, which gives 1.0. The last extended pair
    // differs by 2 to the power of -63, which a conversion to double would lose.
    const Case cases[] = {
        {CompareShortIntBucket, raw<std::int8_t>(-1), raw<std::int8_t>(1), crLess},
        {CompareIntegerBucket, raw<std::int32_t>(-70000), raw<std::int32_t>(5), crLess},
        {CompareLongIntBucket, raw<std::int32_t>(7), raw<std::int32_t>(-7), crGreater},
        {CompareByteBucket, raw<std::uint8_t>(200), raw<std::uint8_t>(100), crGreater},
        {CompareWordBucket, raw<std::uint16_t>(65535), raw<std::uint16_t>(1), crGreater},
        {CompareCharBucket, "\xE9", "z", crGreater},
        {CompareBooleanBucket, raw<std::uint8_t>(2), raw<std::uint8_t>(1), crGreater},
        {CompareWordBoolBucket, raw<std::uint16_t>(0), raw<std::uint16_t>(0x100), crLess},
        {CompareWordBoolBucket, raw<std::uint16_t>(1), raw<std::uint16_t>(0xFFFF), crEqual},
        {CompareLongBoolBucket, raw<std::uint32_t>(0x10000), raw<std::uint32_t>(1), crEqual},
        {CompareLongBoolBucket, raw<std::uint32_t>(1), raw<std::uint32_t>(0), crGreater},
        // 6-byte reals: 1.0 is 81 00 00 00 00 00, -2.0 is 82 00 00 00 00 80, 0.5 is 80 ...
        {CompareRealBucket, bytes({0x81, 0, 0, 0, 0, 0}), bytes({0x82, 0, 0, 0, 0, 0x80}), crGreater},
        {CompareRealBucket, bytes({0x80, 0, 0, 0, 0, 0}), bytes({0x81, 0, 0, 0, 0, 0}), crLess},
        {CompareRealBucket, bytes({0x00, 1, 2, 3, 4, 5}), bytes({0, 0, 0, 0, 0, 0}), crEqual},
        {CompareSingleBucket, raw(-1.5f), raw(0.25f), crLess},
        {CompareDoubleBucket, raw(2.5), raw(2.25), crGreater},
        {CompareDoubleBucket, raw(-0.0), raw(0.0), crEqual},
        // 10-byte floats: 1.0 and 2.0; an unnormal encoding of 1.0 equals 1.0.
        {CompareExtendedBucket, bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}),
         bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x40}), crLess},
        {CompareExtendedBucket, bytes({0, 0, 0, 0, 0, 0, 0, 0x40, 0x00, 0x40}),
         bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}), crEqual},
        {CompareExtendedBucket, bytes({1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}),
         bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}), crGreater}, // beyond double precision
        {CompareCompBucket, raw<std::int64_t>(-(std::int64_t(1) << 62)), raw<std::int64_t>(1), crLess},
        {CompareDateTimeBucket, raw(45000.75), raw(45000.5), crGreater},
        // A bucket shorter than its type reads as padded with zeros.
        {CompareIntegerBucket, bytes({0x01}), raw<std::int32_t>(1), crEqual},
    };
    for (const Case &c : cases) {
        auto a = bucket(c.a), b = bucket(c.b);
        // The failure text names the function through the registry, so a new row needs a
        // registered compare function.
        EXPECT_STREQ(name(c.func(a.get(), b.get())), name(c.expected))
            << GetCompareFuncName(c.func) << " " << hexOf(c.a) << " vs " << hexOf(c.b);
    }
}

TEST(BucketCompareTest, ObjectsOfAnotherClassFailCleanly)
{
    TStringCombo combo("x", nullptr);
    auto b = bucket("1234");
    // The class is checked on either side: here the first operand is wrong, in the last of the
    // three calls the second one is null.
    EXPECT_THROW(CompareIntegerBucket(&combo, b.get()), EInvalidObjectType);
    EXPECT_THROW(CompareStringCombo(b.get(), &combo), EInvalidObjectType);
    EXPECT_THROW(CompareStringComboNoCase(&combo, nullptr), EInvalidObjectType);
    TStringCombo upper("ABC", nullptr), lower("abc", nullptr);
    // The same two texts give less with case, as lower case wins the tie, and equal without it.
    EXPECT_EQ(CompareStringCombo(&lower, &upper), crLess);
    EXPECT_EQ(CompareStringComboNoCase(&lower, &upper), crEqual);
}

} // namespace
