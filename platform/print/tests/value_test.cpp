/*
 * Pins down how a Value turns into text and number and how MemoryRows is stepped through.
 * displayText is checked for each value type with and without a mask, asFloat for texts and null,
 * and the row source for name lookup, short rows and its behaviour at the end.
 */
#include <gtest/gtest.h>

#include "platform/core/datetime.h"
#include "platform/print/errors.h"
#include "platform/print/row_source.h"
#include "platform/print/value.h"

using namespace print;

TEST(PrintValue, DisplayTextByTypeAndMask)
{
    const plat::TDateTime when = plat::EncodeDateTime({2024, 3, 5}, {14, 7, 9, 0});
    // Null stays empty under a mask, and texts and booleans ignore theirs. The long integer comes
    // back ending in 568 instead of 567: it is beyond 2^53, where a double holds only even whole
    // numbers. A # shows no digit for zero, so 0 prints as "$.00".
    struct Case { Value value; const char *mask; const char *text; } cases[] = {
        {Value(), "$###,###,###.00", ""},
        {Value::ofText("Apples"), "", "Apples"},
        {Value::ofText("Apples"), "00", "Apples"},
        {Value::ofInteger(7), "", "7"},
        {Value::ofInteger(7), "00", "07"},
        {Value::ofInteger(-12345678901234567), "", "-12345678901234568"},
        {Value::ofFloat(1234.5), "", "1234.5"},
        {Value::ofFloat(1234.5), "$###,###,###.00", "$1,234.50"},
        {Value::ofFloat(0), "$###,###,###.00", "$.00"},
        {Value::ofMoney(1234.5), "", "$1,234.50"},
        {Value::ofMoney(-3), "", "($3.00)"},
        {Value::ofMoney(12), "###,###,###.00", "12.00"},
        {Value::ofBoolean(true), "", "True"},
        {Value::ofBoolean(false), "0", "False"},
        {Value::ofDate(plat::DateOf(when)), "", "3/5/2024"},
        {Value::ofDate(when), "yyyy-mm-dd", "2024-03-05"},
        {Value::ofTime(plat::TimeOf(when)), "", "2:07:09 PM"},
        {Value::ofTime(plat::TimeOf(when)), "hh:nn", "14:07"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(displayText(c.value, c.mask), c.text) << c.mask;
}

TEST(PrintValue, TextsReadAsNumbers)
{
    EXPECT_EQ(Value::ofText("12.5").asFloat(), 12.5);
    EXPECT_EQ(Value::ofText(" +3").asFloat(), 3);
    // A text that is no number reads as 0 and raises no error, and null does the same.
    EXPECT_EQ(Value::ofText("abc").asFloat(), 0);
    EXPECT_EQ(Value().asFloat(), 0);
}

TEST(PrintValue, MemoryRowsStepAndMatchNamesWithoutCase)
{
    MemoryRows rows({"PLU Code", "Amount"});
    EXPECT_FALSE(rows.first());
    rows.add({Value::ofInteger(1), Value::ofFloat(2.5)});
    // This row gives one value for two columns; the column left out reads as null.
    rows.add({Value::ofInteger(2)});
    EXPECT_EQ(rows.fieldIndex("amount"), 1);
    EXPECT_EQ(rows.fieldIndex("Count"), -1);
    ASSERT_TRUE(rows.first());
    EXPECT_EQ(rows.value(1).number, 2.5);
    EXPECT_EQ(rows.field("PLU CODE").number, 1);
    // fieldIndex answers -1 for an unknown name, while field throws.
    EXPECT_THROW(rows.field("Count"), EReportError);
    ASSERT_TRUE(rows.next());
    EXPECT_TRUE(rows.value(1).isNull());
    EXPECT_FALSE(rows.next());
    EXPECT_EQ(rows.value(0).number, 2) << "a source past its end keeps its last row";
}
