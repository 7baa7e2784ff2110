/*
 * These tests check the tagged binary format that TWriter puts into a stream and TReader takes
 * back out. Each value is a tag byte followed by its data, low byte first, and has to be read in
 * the order it was written. Some tests compare the exact bytes, others read back what was written,
 * and the last group feeds wrong tags or cut data and expects EReadError with a fixed text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "foundation/filer.h"
#include "foundation/memory_stream.h"
#include "foundation/tests/stream_test_util.h"

namespace {

// The bytes are taken while the writer still exists, so this relies on each write reaching the
// stream at once rather than when the writer is destroyed.
std::string written(const std::function<void(TWriter &)> &write)
{
    TMemoryStream stream;
    TWriter writer(stream);
    write(writer);
    return std::string(stream.Bytes());
}

// The read must throw EReadError with exactly this message. Returning normally is recorded as a
// failure, and another exception type escapes into the test.
template <class F>
void expectReadError(const std::string &data, F read, const char *message)
{
    TMemoryStream stream(data);
    TReader reader(stream);
    try {
        read(reader);
        ADD_FAILURE() << "no error reading " << hexOf(data);
    } catch (const EReadError &e) {
        EXPECT_STREQ(e.what(), message) << hexOf(data);
    }
}

// Tags 02, 03 and 04 carry one, two and four bytes. The cases sit on both sides of each limit: 127
// fits one signed byte and 128 does not, and 40000 (9C40 hex) exceeds 32767 and so takes four.
// Reading has to extend the sign, so that 7F FF comes back as -129.
TEST(FilerTest, IntegersTakeTheSmallestTag)
{
    struct Case {
        std::int32_t value;
        std::string encoded;
    };
    const Case cases[] = {
        {127, bytes({0x02, 0x7F})},
        {128, bytes({0x03, 0x80, 0x00})},
        {-129, bytes({0x03, 0x7F, 0xFF})},
        {40000, bytes({0x04, 0x40, 0x9C, 0x00, 0x00})},
        {-128, bytes({0x02, 0x80})},
        {0, bytes({0x02, 0x00})},
        {32767, bytes({0x03, 0xFF, 0x7F})},
        {-32768, bytes({0x03, 0x00, 0x80})},
        {-32769, bytes({0x04, 0xFF, 0x7F, 0xFF, 0xFF})},
        {std::numeric_limits<std::int32_t>::min(), bytes({0x04, 0x00, 0x00, 0x00, 0x80})},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(hexOf(written([&](TWriter &w) { w.WriteInteger(c.value); })), hexOf(c.encoded)) << c.value;
        TMemoryStream stream(c.encoded);
        TReader reader(stream);
        EXPECT_EQ(reader.ReadInteger(), c.value);
        // Nothing left over shows that the reader took exactly the width its tag promises.
        EXPECT_EQ(reader.BytesLeft(), 0u);
    }
}

// Tag 06 has a one-byte length, so 255 is its limit. At 256 the tag becomes 0C with a four-byte
// length, 00 01 00 00. An empty string still writes its tag and a zero length.
TEST(FilerTest, StringsUpTo255UseTheShortTag)
{
    const std::string s255(255, 'x'), s256(256, 'y');
    EXPECT_EQ(written([&](TWriter &w) { w.WriteString(s255); }), bytes({0x06, 0xFF}) + s255);
    EXPECT_EQ(written([&](TWriter &w) { w.WriteString(s256); }), bytes({0x0C, 0x00, 0x01, 0x00, 0x00}) + s256);
    EXPECT_EQ(written([&](TWriter &w) { w.WriteString(""); }), bytes({0x06, 0x00}));
    // Bytes above 7F must come back unchanged, with no character conversion on the way.
    const std::string eightBit = "Caf\xE9 \x80";
    for (const std::string &s : {s255, s256, std::string(), eightBit}) {
        TMemoryStream stream(written([&](TWriter &w) { w.WriteString(s); }));
        TReader reader(stream);
        EXPECT_EQ(reader.ReadString(), s);
    }
}

// A Boolean is its tag alone: 08 for false, 09 for true. A float is tag 05 and ten bytes; 1.0 and
// -1 differ only in the sign bit, which makes the last byte 3F or BF.
TEST(FilerTest, BooleansAndFloats)
{
    EXPECT_EQ(written([](TWriter &w) {
                  w.WriteBoolean(false);
                  w.WriteBoolean(true);
              }),
              bytes({0x08, 0x09}));
    EXPECT_EQ(hexOf(written([](TWriter &w) { w.WriteFloat(1.0); })), "05 00 00 00 00 00 00 00 80 FF 3F");
    EXPECT_EQ(hexOf(written([](TWriter &w) { w.WriteInt64AsFloat(-1); })), "05 00 00 00 00 00 00 00 80 FF BF");
}

TEST(FilerTest, ReadingIsTolerantWhereStoredDataNeedsIt)
{
    // A Boolean reads true only for tag 09; any other tag is false and only the tag is consumed.
    TMemoryStream stream(bytes({0x02, 0x09, 0x08, 0x05}) + written([](TWriter &w) {
                             w.WriteInteger(300);
                             w.WriteInteger(-5);
                             w.WriteFloat(0.25);
                         }));
    TReader reader(stream);
    EXPECT_FALSE(reader.ReadBoolean());
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_FALSE(reader.ReadBoolean());
    EXPECT_FALSE(reader.ReadBoolean());
    // A float field also takes an integer.
    EXPECT_EQ(reader.ReadFloat(), 300.0);
    // The whole-number read accepts an integer tag too, here the one-byte form of -5.
    EXPECT_EQ(reader.ReadFloatAsInt64(), -5);
    EXPECT_EQ(reader.ReadFloat(), 0.25);
    EXPECT_EQ(reader.BytesLeft(), 0u);
}

// 9007199254740993 is 2^53 + 1, which a double would turn into ...992. It survives because the
// ten-byte float has a 64-bit mantissa.
TEST(FilerTest, WholeNumbersTravelExactlyAsFloats)
{
    for (std::int64_t v : {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                           std::int64_t(9007199254740993)}) {
        TMemoryStream stream(written([&](TWriter &w) { w.WriteInt64AsFloat(v); }));
        TReader reader(stream);
        EXPECT_EQ(reader.ReadFloatAsInt64(), v);
    }
    TMemoryStream stream(written([](TWriter &w) { w.WriteFloat(2.5); }));
    TReader reader(stream);
    EXPECT_EQ(reader.ReadFloatAsInt64(), 2); // rounded half to even
    // 1e19 is above the int64 maximum of about 9.22e18, so it is refused rather than cut down.
    expectReadError(written([](TWriter &w) { w.WriteFloat(1e19); }), [](TReader &r) { r.ReadFloatAsInt64(); },
                    "Invalid property value");
}

// Looking twice gives the same answer and the read that follows still finds its tag. The integer 7
// shows up as vaInt8 because the writer chose the smallest form.
TEST(FilerTest, NextValueTellsTheKindWithoutConsumingIt)
{
    TMemoryStream stream(written([](TWriter &w) {
        w.WriteFloat(3.0);
        w.WriteInteger(7);
        w.WriteString("x");
    }));
    TReader reader(stream);
    EXPECT_EQ(reader.NextValue(), vaExtended);
    EXPECT_EQ(reader.NextValue(), vaExtended);
    EXPECT_EQ(reader.ReadFloat(), 3.0);
    EXPECT_EQ(reader.NextValue(), vaInt8);
    EXPECT_EQ(reader.ReadInteger(), 7);
    EXPECT_EQ(reader.NextValue(), vaString);
    EXPECT_EQ(reader.ReadString(), "x");
    // At the end of the data there is no tag to look at, and that is an error rather than a
    // special kind.
    EXPECT_THROW(reader.NextValue(), EReadError);
}

// Two messages are told apart: a tag that does not suit the read, and data that ends too early.
// Floats take integers, but not the other way round, so tag 05 is refused by ReadInteger.
TEST(FilerTest, WrongTagsAndShortDataAreReadErrors)
{
    const char *invalid = "Invalid property value";
    const char *short_ = "Stream read error";
    expectReadError(bytes({0x06, 0x01, 'a'}), [](TReader &r) { r.ReadInteger(); }, invalid);
    expectReadError(bytes({0x05}), [](TReader &r) { r.ReadInteger(); }, invalid);
    expectReadError(bytes({0x09}), [](TReader &r) { r.ReadFloat(); }, invalid);
    expectReadError(bytes({0x02, 0x01}), [](TReader &r) { r.ReadString(); }, invalid);
    expectReadError("", [](TReader &r) { r.ReadInteger(); }, short_);
    expectReadError("", [](TReader &r) { r.ReadBoolean(); }, short_);
    expectReadError(bytes({0x04, 0x01, 0x02}), [](TReader &r) { r.ReadInteger(); }, short_);
    expectReadError(bytes({0x05, 0, 0, 0}), [](TReader &r) { r.ReadFloat(); }, short_);
    expectReadError(bytes({0x06, 0x05, 'a', 'b'}), [](TReader &r) { r.ReadString(); }, short_);
    // A long string claiming 2 GB fails before anything is allocated for it.
    expectReadError(bytes({0x0C, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}), [](TReader &r) { r.ReadString(); }, short_);
    // A length of all FF bytes is -1 if signed and almost 4 GB if not; it must end as short data.
    expectReadError(bytes({0x0C, 0xFF, 0xFF, 0xFF, 0xFF}), [](TReader &r) { r.ReadString(); }, short_);
    expectReadError("ab", [](TReader &r) { r.ReadBytes(3); }, short_);
}

} // namespace
