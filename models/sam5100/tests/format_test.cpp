/*
 * Checks how text and numbers are laid into a block buffer for the register and read back out of
 * it. A text field has a fixed length, is filled up with zeros and carries a double-width letter
 * as two bytes. Numbers are big-endian, and a signed one follows a different rule in programs than
 * in reports. The tests share no state and run over tables of cases, several at an offset above 0
 * so that a wrong position shows.
 */
#include <gtest/gtest.h>

#include "framework/errors.h"
#include "models/sam5100/sam5100_format.h"
#include "platform/core/datetime.h"
#include "models/sam5100/tests/sam5100_fixture.h"

using namespace sam5100test;

namespace {

TEST(Sam5100Text, WritesHighCharactersAsPairsAndReadsThemBack)
{
    // A "~" and its letter become the letter's code plus 80 hex and a filler of 20 hex: C is 43,
    // so "~C" gives C3 20. Two characters take two bytes either way, so the text's length is also
    // its length in the field.
    const struct {
        std::string text;
        int len;
        std::string bytes;
        std::string readBack;
    } cases[] = {
        {"AB~C", 12, "41 42 C3 20 00 00 00 00 00 00 00 00", "AB~C"},
        {"~A", 4, "C1 20 00 00", "~A"},
        {"A~", 4, "41 80 20 00", "A~"},        // a "~" at the end counts as followed by code 0
        {"~~", 3, "FE 20 00", "~~"},
        {"ABCDEFGH", 5, "41 42 43 44 45", "ABCDE"}, // cut at the field
        {"ABC~D", 4, "41 42 43 C4", "ABC~D"},     // the pair's filler falls outside the field
        {"", 3, "00 00 00", ""},
    };
    for (const auto &c : cases) {
        TBlockBuf buf{};
        buf[10 + c.len] = 0x55;   // the byte behind the field stays untouched
        Sam5100StrToBuf(buf, 10, std::uint8_t(c.len), c.text);
        EXPECT_EQ(bytesAt(buf, 10, c.len), hex(c.bytes)) << c.text;
        EXPECT_EQ(buf[10 + c.len], 0x55) << c.text;
        EXPECT_EQ(Sam5100StrFromBuf(buf, 10, std::uint8_t(c.len)), c.readBack) << c.text;
    }
}

TEST(Sam5100Text, ReadsNothingBeyondTheField)
{
    // C1 20 fills bytes 10 and 11, the last two of the field, so the 4B behind them must not
    // appear.
    TBlockBuf buf = bufWith(hex("41 42 43 44 45 46 47 48 49 4A C1 20 4B 4C"));
    EXPECT_EQ(Sam5100StrFromBuf(buf, 0, 12), "ABCDEFGHIJ~A");
    // Here C2 is the field's last byte and its filler would lie outside. The letter still counts,
    // and 4C is neither read nor taken for a filler.
    buf = bufWith(hex("41 42 43 44 45 46 47 48 49 4A 4B C2 4C 4D"));
    EXPECT_EQ(Sam5100StrFromBuf(buf, 0, 12), "ABCDEFGHIJK~B");
    // A 00 ends the text inside the field, so the 43 after it is dropped.
    buf = bufWith(hex("41 00 43"));
    EXPECT_EQ(Sam5100StrFromBuf(buf, 0, 3), "A");
}

TEST(Sam5100Text, RefusesATildeBeforeAHighCharacter)
{
    TBlockBuf buf{};
    // C1 is above 7F already, so adding 80 hex would give 141, more than a byte holds.
    EXPECT_THROW(Sam5100StrToBuf(buf, 0, 12, "A~\xC1"), ERangeError);
    // The text is plain and fails on its place: a 12-byte field at 5995 would run to index 6006.
    EXPECT_THROW(Sam5100StrToBuf(buf, 5995, 12, "A"), ERangeError);
}

// Every byte, alone and after a "~": below 80 hex it is written as it is, or
// as the double-width pair after a "~"; from 80 hex the register would show
// another letter and drop the next, so the text is refused either way.
TEST(Sam5100Text, EveryByteAloneAndAfterATilde)
{
    // The counter is an int because a byte would wrap from FF to 00 and the loop would never end.
    for (int code = 0; code <= 0xFF; ++code) {
        SCOPED_TRACE(code);
        const char c = char(code);
        // Built from single characters, so the text keeps its full length when the code is 0.
        const std::string alone{'A', c, 'B'}, afterTilde{'A', '~', c, 'B'};
        TBlockBuf buf{};
        if (code >= 0x80) {
            EXPECT_THROW(Sam5100StrToBuf(buf, 0, 6, alone), ERangeError);
            EXPECT_THROW(Sam5100StrToBuf(buf, 0, 6, afterTilde), ERangeError);
            continue;
        }
        Sam5100StrToBuf(buf, 0, 6, alone);
        // Alone, a "~" still has the B behind it and pairs with that: 42 + 80 = C2, then the
        // filler.
        const Bytes aloneBytes = code == '~' ? Bytes{0x41, 0xC2, 0x20, 0, 0, 0}   // "~B"
                                             : Bytes{0x41, std::uint8_t(code), 0x42, 0, 0, 0};
        EXPECT_EQ(bytesAt(buf, 0, 6), aloneBytes);
        Sam5100StrToBuf(buf, 0, 6, afterTilde);
        EXPECT_EQ(bytesAt(buf, 0, 6), (Bytes{0x41, std::uint8_t(code + 0x80), 0x20, 0x42, 0, 0}));
        // Code 0 is left out because 80 hex reads back as a bare "~", as the "A~" case of the
        // first test shows, without the zero behind it.
        if (code != 0) {
            EXPECT_EQ(Sam5100StrFromBuf(buf, 0, 6), afterTilde);
        }
    }
}

TEST(Sam5100Text, ATypedTextHoldsOnlyWhatTheRegisterShows)
{
    // Where a text holds several refused characters, the first one is named. The literals are
    // split because a digit or a letter A to F right after \x80 or \xC9 would be read as part of
    // the escape.
    const struct {
        const char *text;
        const char *refused;   // the character named, nil when taken
    } cases[] = {
        {"CAF\xC9 \x80" "5", "\xC9"},
        {"NA\xCFVE BR\xDBL\xC9" "E", "\xCF"},
        {"A~\xE9", "\xE9"},
        {"\xA0", "\xA0"},
        {"CAF~E ~A~", nullptr},
        {"PLU 17 #$%&/()", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        if (!c.refused) {
            EXPECT_NO_THROW(CheckSam5100Text(c.text));
            continue;
        }
        try {
            CheckSam5100Text(c.text);
            // Without this a text that is wrongly accepted would leave the try block quietly and
            // pass.
            ADD_FAILURE() << "taken";
        } catch (const plat::EConvertError &e) {
            EXPECT_EQ(std::string(e.what()), std::string("The register cannot show \"") + c.refused +
                                                 "\". Type a double-width letter as \"~\" followed by the letter, as \"~A\".");
        }
    }
}

TEST(Sam5100Number, ReadsBase256WithTheSignedNibbleRule)
{
    // In the longer signed cases the last byte holds the ones digit in its high nibble and the
    // sign in its low one, 5 for plus and D for minus: 00 12 3D is -(18 * 10 + 3) = -183. Two
    // bytes read the same with or without the flag.
    const struct {
        std::string bytes;
        bool isSigned;
        std::int64_t value;
    } cases[] = {
        {"01 02", false, 258},
        {"FF FF", false, 65535},
        {"FF FF", true, 65535},
        {"00 12 35", true, 183},
        {"00 12 3D", true, -183},
        {"00 0F 42 41", false, 1000001},
        {"FF FF FF FF", false, 4294967295},
        {"7D", false, 125},
    };
    for (const auto &c : cases) {
        const Bytes b = hex(c.bytes);
        EXPECT_EQ(Sam5100NumFromBuf(bufWith(b, 3), 3, std::uint8_t(b.size()), c.isSigned), c.value) << c.bytes;
    }
}

TEST(Sam5100Number, WritesBase256AndRefusesWhatDoesNotFit)
{
    // The highest byte comes first: 100300 is 1 * 65536 + 135 * 256 + 204, which gives 00 01 87
    // CC.
    const struct {
        std::int64_t value;
        int len;
        std::string bytes;
    } cases[] = {
        {258, 2, "01 02"},
        {65535, 2, "FF FF"},
        {0, 4, "00 00 00 00"},
        {100300, 4, "00 01 87 CC"},
        {4294967295, 4, "FF FF FF FF"},
        {255, 1, "FF"},
    };
    for (const auto &c : cases) {
        TBlockBuf buf{};
        Sam5100NumToBuf(buf, 7, std::uint8_t(c.len), c.value);
        EXPECT_EQ(bytesAt(buf, 7, c.len), hex(c.bytes)) << c.value;
    }
    TBlockBuf buf{};
    EXPECT_THROW(Sam5100NumToBuf(buf, 0, 1, 256), ERangeError);
    EXPECT_THROW(Sam5100NumToBuf(buf, 0, 2, -1), ERangeError);
    EXPECT_THROW(Sam5100NumToBuf(buf, 0, 4, 4294967296), ERangeError);
    EXPECT_THROW(Sam5100NumToBuf(buf, 6000, 2, 1), ERangeError);
    // A refused value leaves the buffer as it was; -1 cut to two bytes would show here as FF FF.
    EXPECT_EQ(bytesAt(buf, 0, 4), hex("00 00 00 00"));
}

TEST(Sam5100ReportNumber, ReadsTwosComplement)
{
    // Four signed bytes are two's complement here, without the sign nibble of program numbers, so
    // FF FF FF FF is -1. Two bytes stay unsigned even with the flag set.
    const struct {
        std::string bytes;
        bool isSigned;
        std::int64_t value;
    } cases[] = {
        {"00 00 00 64", true, 100},
        {"00 00 01 2C", true, 300},
        {"FF FF FF FF", true, -1},
        {"80 00 00 00", true, -2147483648LL},
        {"7F FF FF FF", true, 2147483647},
        {"FF FF FF FF", false, 4294967295},
        {"FF FF", true, 65535},
        {"C8", false, 200},
    };
    for (const auto &c : cases) {
        const Bytes b = hex(c.bytes);
        EXPECT_EQ(Sam5100RptNumFromBuf(bufWith(b, 9), 9, std::uint8_t(b.size()), c.isSigned), c.value) << c.bytes;
    }
}

} // namespace
