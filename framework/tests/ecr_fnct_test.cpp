/*
 * Checks the block codec of tEcrFnct: record counts, packed decimal numbers, dates, times, bit
 * fields, text and option slots. Tests go through a TBlockBuf, which bufWith fills from literal
 * bytes and bytesAt cuts back into a vector for comparison. Larger cases are tables run in a loop,
 * so a new example is a new row. The option and identity tests use just the object and no buffer.
 * Each test builds its own objects, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ecr_fnct.h"
#include "framework/errors.h"
#include "platform/core/datetime.h"

namespace {

class TestFnct : public tEcrFnct {
public:
    TestFnct() = default;
};

using Bytes = std::vector<std::uint8_t>;

// Bytes outside the given ones are zero because buf{} clears the block first. The caller must keep
// pos + bytes.size() inside the block.
TBlockBuf bufWith(const Bytes &bytes, int pos = 0)
{
    TBlockBuf buf{};
    for (size_t i = 0; i < bytes.size(); ++i)
        buf[pos + i] = bytes[i];
    return buf;
}

Bytes bytesAt(const TBlockBuf &buf, int pos, int len)
{
    return Bytes(buf.begin() + pos, buf.begin() + pos + len);
}

TEST(RecsInThisBlock, CountsWholeRecordsAndNamesTheMismatch)
{
    TestFnct f;
    // 120 bytes at 12 bytes a record give 10 records, exactly the limit passed as the third
    // argument.
    EXPECT_EQ(f.RecsInThisBlock(120, 12, 10), 10);
    EXPECT_EQ(f.RecsInThisBlock(0, 12, 10), 0);
    // With no bytes a record size of zero is accepted, so an empty block must not reach a division
    // by that size.
    EXPECT_EQ(f.RecsInThisBlock(0, 0, 0), 0);
    // 132 is eleven whole records, one above the limit; 125 is ten records and five stray bytes. A
    // count of -1 is reported as 9999 in the message.
    const struct { int bytes; std::string got; } cases[] = {{132, "132"}, {-1, "9999"}, {125, "125"}};
    for (const auto &c : cases) {
        try {
            f.RecsInThisBlock(c.bytes, 12, 10);
            ADD_FAILURE() << c.bytes;
        } catch (const ERecMismatch &e) {
            EXPECT_EQ(e.Message(), "Block Size Mismatch, got: " + c.got + "\r  expecting: 120");
        }
    }
    // 70000 one-byte records stay below the limit of 100000, so this isn't a mismatch: the number
    // itself is refused, with a different exception type.
    EXPECT_THROW(f.RecsInThisBlock(70000, 1, 100000), ERangeError);
}

TEST(BcdNum, ReadsTheTableOfExamples)
{
    TestFnct f;
    // In a signed field the last nibble is the sign: D is minus, C and F are plus. Two FF bytes
    // read as 65535 whether signed or not. Other nibbles above 9 aren't rejected but weighed by
    // their decimal place: 0x1A is 1*10 + 10 = 20, and three FF bytes give 15 * 111111 = 1666665.
    const struct { Bytes bytes; bool isSigned; std::int64_t value; } cases[] = {
        {{0x12, 0x34}, false, 1234},
        {{0x01, 0x23, 0x4C}, true, 1234},
        {{0x01, 0x23, 0x4D}, true, -1234},
        {{0x7C}, true, 7},
        {{0xFF, 0xFF}, false, 65535},
        {{0xFF, 0xFF}, true, 65535},
        {{0xFF, 0xFF, 0xFF}, false, 1666665},
        {{0x00, 0x12, 0x3D}, true, -123},
        {{0x00, 0x12, 0x3C}, true, 123},
        {{0x00, 0x12, 0x3F}, true, 123},
        {{0x1A}, false, 20},
    };
    for (const auto &c : cases) {
        const TBlockBuf buf = bufWith(c.bytes, 100);
        EXPECT_EQ(f.BcdNumFromBuf(buf, 100, std::uint8_t(c.bytes.size()), c.isSigned), c.value)
            << ::testing::PrintToString(c.bytes);
    }
}

TEST(BcdNum, WritesTheTableOfExamples)
{
    TestFnct f;
    // The sign nibble costs a digit, so 1234 needs three bytes when signed and two when not. 65535
    // in two bytes becomes FF FF although four digits end at 9999; with three bytes it is written
    // as ordinary digits.
    const struct { std::int64_t value; int len; bool isSigned; Bytes bytes; } cases[] = {
        {1234, 2, false, {0x12, 0x34}},
        {1234, 3, true, {0x01, 0x23, 0x4C}},
        {-1234, 3, true, {0x01, 0x23, 0x4D}},
        {7, 1, true, {0x7C}},
        {0, 2, true, {0x00, 0x0C}},
        {65535, 3, false, {0x06, 0x55, 0x35}},
        {65535, 2, false, {0xFF, 0xFF}},
        {65535, 2, true, {0xFF, 0xFF}},
    };
    for (const auto &c : cases) {
        TBlockBuf buf{};
        // The 0xEE filler shows up any write outside the field, checked below on the byte before
        // and the byte after it.
        buf.fill(0xEE);
        f.BcdNumToBuf(buf, 10, std::uint8_t(c.len), c.isSigned, c.value);
        EXPECT_EQ(bytesAt(buf, 10, c.len), c.bytes) << c.value;
        EXPECT_EQ(buf[9], 0xEE);
        EXPECT_EQ(buf[10 + c.len], 0xEE);
    }
}

TEST(BcdNum, RefusesValuesThatDoNotFitTheField)
{
    TestFnct f;
    TBlockBuf buf{};
    // Two unsigned bytes hold four digits, two signed bytes three, and one signed byte a single
    // digit; each of these values is one digit or more too long.
    EXPECT_THROW(f.BcdNumToBuf(buf, 0, 2, false, 123456), ERangeError);
    EXPECT_THROW(f.BcdNumToBuf(buf, 0, 2, true, 1000), ERangeError);
    EXPECT_THROW(f.BcdNumToBuf(buf, 0, 1, true, -10), ERangeError);
    // An unsigned field has no sign: a negative value is not its magnitude.
    EXPECT_THROW(f.BcdNumToBuf(buf, 0, 2, false, -42), ERangeError);
    EXPECT_THROW(f.BcdNumToBuf(buf, 0, 1, false, -1), ERangeError);
    // A refused value leaves the buffer untouched: the range check has to come before the first
    // byte is stored.
    EXPECT_EQ(bytesAt(buf, 0, 2), (Bytes{0, 0}));
    f.BcdNumToBuf(buf, 0, 2, true, -999);
    EXPECT_EQ(bytesAt(buf, 0, 2), (Bytes{0x99, 0x9D}));
}

TEST(BcdDate, ReadsTheThreeFormats)
{
    TestFnct f;
    // Format 0 is year, month, day; 1 is month, day, year; 2 is day, month, year. The century
    // follows from the two-digit year: 99 gives 1999, while 89 gives 2089 and 00 gives 2000.
    const struct { Bytes bytes; int format; int y, m, d; } cases[] = {
        {{0x99, 0x12, 0x31}, 0, 1999, 12, 31},
        {{0x89, 0x12, 0x31}, 0, 2089, 12, 31},
        {{0x12, 0x31, 0x99}, 1, 1999, 12, 31},
        {{0x31, 0x12, 0x99}, 2, 1999, 12, 31},
        {{0x00, 0x02, 0x29}, 0, 2000, 2, 29},
    };
    for (const auto &c : cases)
        EXPECT_EQ(f.BcdDateFromBuf(bufWith(c.bytes), 0, 3, std::uint8_t(c.format)), plat::EncodeDate(c.y, c.m, c.d));
    // Three zero bytes mean "no date" and read as 0.0 in each format. A zero day beside a real
    // year and month, as in the last case below, is an error instead.
    for (int format = 0; format < 3; ++format)
        EXPECT_EQ(f.BcdDateFromBuf(bufWith({0, 0, 0}), 0, 3, std::uint8_t(format)), 0.0);
    EXPECT_THROW(f.BcdDateFromBuf(bufWith({0x99, 0x13, 0x01}), 0, 3, 0), plat::EConvertError);
    EXPECT_THROW(f.BcdDateFromBuf(bufWith({0x99, 0x04, 0x31}), 0, 3, 0), plat::EConvertError);
    EXPECT_THROW(f.BcdDateFromBuf(bufWith({0x99, 0x04, 0x00}), 0, 3, 0), plat::EConvertError);
}

TEST(BcdDate, WritesTheThreeFormats)
{
    TestFnct f;
    // The time of day is added to show that writing drops it: reading back gives plain 9 March
    // 2007.
    const plat::TDateTime date = plat::EncodeDate(2007, 3, 9) + plat::EncodeTime(13, 5, 0, 0);
    const struct { int format; Bytes bytes; } cases[] = {
        {0, {0x07, 0x03, 0x09}}, {1, {0x03, 0x09, 0x07}}, {2, {0x09, 0x03, 0x07}}};
    for (const auto &c : cases) {
        TBlockBuf buf{};
        f.BcdDateToBuf(buf, 5, 3, std::uint8_t(c.format), date);
        EXPECT_EQ(bytesAt(buf, 5, 3), c.bytes) << c.format;
        EXPECT_EQ(f.BcdDateFromBuf(buf, 5, 3, std::uint8_t(c.format)), plat::EncodeDate(2007, 3, 9));
    }
    TBlockBuf buf{};
    // Day zero of TDateTime is 30 December 1899, so an empty date is written as 99 12 30, not as
    // three zero bytes. It doesn't survive a round trip, since year 99 reads as 1999.
    f.BcdDateToBuf(buf, 0, 3, 0, 0);
    EXPECT_EQ(bytesAt(buf, 0, 3), (Bytes{0x99, 0x12, 0x30}));
}

TEST(BcdTime, ReadsAndWritesHoursAndMinutes)
{
    TestFnct f;
    EXPECT_EQ(f.BcdTimeFromBuf(bufWith({0x23, 0x59}), 0, 2), plat::EncodeTime(23, 59, 0, 0));
    EXPECT_EQ(f.BcdTimeFromBuf(bufWith({0x00, 0x00}), 0, 2), 0.0);
    EXPECT_THROW(f.BcdTimeFromBuf(bufWith({0x24, 0x00}), 0, 2), plat::EConvertError);
    EXPECT_THROW(f.BcdTimeFromBuf(bufWith({0x12, 0x60}), 0, 2), plat::EConvertError);
    TBlockBuf buf{};
    // Seconds and milliseconds are cut off, not rounded: 13:45:59.999 is stored as 13 45.
    f.BcdTimeToBuf(buf, 0, 2, plat::EncodeDate(2001, 1, 1) + plat::EncodeTime(13, 45, 59, 999));
    EXPECT_EQ(bytesAt(buf, 0, 2), (Bytes{0x13, 0x45}));
}

// A family whose registers write numbers otherwise gets its dates and times with them.
class HexNumbers : public tEcrFnct {
public:
    // Reads the bytes as a big-endian binary number and ignores the sign flag, so its results
    // differ visibly from the packed decimal ones.
    std::int64_t BcdNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool) override
    {
        std::int64_t v = 0;
        for (int i = 0; i < Len; ++i)
            v = v * 256 + Buf[Pos + i];
        return v;
    }
};

TEST(BcdTime, GoesThroughTheVirtualNumberCodec)
{
    HexNumbers f;
    // 0x0546 is 5 * 256 + 70 = 1350, which splits into 13 hours and 50 minutes. Had the time
    // reader bypassed the override, the same bytes would give 5:46.
    EXPECT_EQ(f.BcdTimeFromBuf(bufWith({0x05, 0x46}), 0, 2), plat::EncodeTime(13, 50, 0, 0));
}

TEST(Bits, ReadAndWriteFieldsOfOneByte)
{
    TestFnct f;
    // 0xB4 is 1011 0100, with bit 0 the lowest. Three bits from bit 2 are 101, hence 5; a width of
    // zero yields 0.
    TBlockBuf buf = bufWith({0xB4});
    EXPECT_EQ(f.BitsFromBuf(buf, 0, 2, 3), 5u);
    EXPECT_EQ(f.BitsFromBuf(buf, 0, 2, 0), 0u);
    EXPECT_EQ(f.BitsFromBuf(buf, 0, 0, 8), 0xB4u);
    f.BitsToBuf(buf, 0, 4, 4, 0);
    EXPECT_EQ(buf[0], 0x04);
    // Setting bits 1 and 2 turns 0x04 into 0x06; bits outside the field keep their value.
    f.BitsToBuf(buf, 0, 1, 2, 3);
    EXPECT_EQ(buf[0], 0x06);
    EXPECT_TRUE(f.BitFromBuf(buf, 0, 2));
    EXPECT_FALSE(f.BitFromBuf(buf, 0, 0));
    f.BitToBuf(buf, 0, 7, true);
    f.BitToBuf(buf, 0, 1, false);
    EXPECT_EQ(buf[0], 0x84);
}

TEST(Bits, RejectBitsAboveSevenAndValuesOutsideTheByte)
{
    TestFnct f;
    TBlockBuf buf{};
    EXPECT_THROW(f.BitFromBuf(buf, 0, 8), ERangeError);
    EXPECT_THROW(f.BitToBuf(buf, 0, 8, true), ERangeError);
    // Start and width count together: three bits from bit 6 would need bit 8.
    EXPECT_THROW(f.BitsFromBuf(buf, 0, 6, 3), ERangeError);
    EXPECT_THROW(f.BitsToBuf(buf, 0, 4, 4, 16), ERangeError);
    EXPECT_THROW(f.BitsToBuf(buf, 0, 4, 4, -1), ERangeError);
    // A value wider than its bits is not cut to them.
    EXPECT_THROW(f.BitsToBuf(buf, 0, 1, 2, 4), ERangeError);
    EXPECT_THROW(f.BitsToBuf(buf, 0, 0, 1, 2), ERangeError);
    EXPECT_EQ(buf[0], 0);
}

TEST(Text, TildeTravelsAsByte253)
{
    TestFnct f;
    TBlockBuf buf{};
    buf.fill(0x55);
    f.StrToBuf(buf, 0, 5, "A~B");
    // The unused rest of the field is filled with zeros, which reading drops again, and the 0x55
    // behind it stays.
    EXPECT_EQ(bytesAt(buf, 0, 6), (Bytes{0x41, 0xFD, 0x42, 0x00, 0x00, 0x55}));
    std::string s;
    f.StrFromBuf(buf, 0, 5, s);
    EXPECT_EQ(s, "A~B");
    f.StrToBuf(buf, 0, 5, "ABCDEFG");
    // Text longer than the field is cut to its length, and a full field has no terminating zero.
    EXPECT_EQ(bytesAt(buf, 0, 6), (Bytes{0x41, 0x42, 0x43, 0x44, 0x45, 0x55}));
    f.StrFromBuf(buf, 0, 5, s);
    EXPECT_EQ(s, "ABCDE");
    // A zero length writes nothing, so the A from the previous write is still there.
    f.StrToBuf(buf, 0, 0, "X");
    EXPECT_EQ(buf[0], 0x41);
}

TEST(Buffer, PositionsOutsideTheBlockAreRangeErrors)
{
    TestFnct f;
    TBlockBuf buf{};
    std::string s;
    EXPECT_THROW(f.BcdNumFromBuf(buf, -1, 1, false), ERangeError);
    // The last valid position is 6000. Three bytes from 5999 would reach 6001, while two bytes end
    // exactly on the last one.
    EXPECT_THROW(f.BcdNumToBuf(buf, 5999, 3, false, 1), ERangeError);
    EXPECT_THROW(f.StrFromBuf(buf, 6001, 1, s), ERangeError);
    EXPECT_THROW(f.BitFromBuf(buf, 6001, 0), ERangeError);
    EXPECT_NO_THROW(f.BcdNumToBuf(buf, 5999, 2, false, 1));
    EXPECT_EQ(buf[6000], 0x01);
}

TEST(Options, TenOfEachKindIndexedFromZero)
{
    TestFnct f, g;
    f.SetIntOpt(9, -5);
    // The value needs more than 32 bits, so a narrower float slot or copy would show here.
    f.SetFloatOpt(0, 1234567890123LL);
    EXPECT_EQ(f.GetIntOpt(9), -5);
    EXPECT_EQ(f.GetFloatOpt(0), 1234567890123LL);
    EXPECT_EQ(f.GetIntOpt(0), 0);
    EXPECT_THROW(f.GetIntOpt(10), ERangeError);
    EXPECT_THROW(f.SetFloatOpt(-1, 0), ERangeError);
    g.CopyOptions(f);
    EXPECT_EQ(g.GetIntOpt(9), -5);
    EXPECT_EQ(g.GetFloatOpt(0), 1234567890123LL);
}

TEST(Identity, TableIsNamedAfterTheClassAndResetTotalsIsAbstract)
{
    TestFnct f;
    EXPECT_EQ(f.TableName(), "tEcrFnct");
    EXPECT_EQ(f.PrgRecSize(), 0);
    // ResetTotals fails when called, not at compile time, so a subclass lacking it can still be
    // created.
    EXPECT_THROW(f.ResetTotals(), EAbstractError);
}

} // namespace
