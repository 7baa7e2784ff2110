#include <gtest/gtest.h>

#include "platform/core/cp1252.h"

using namespace plat;

TEST(Cp1252, EveryByteRoundTripsThroughUtf8AndQString)
{
    std::string all;
    for (int b = 0; b < 256; ++b) all += char(b);
    std::string back;
    ASSERT_TRUE(utf8ToCp1252(cp1252ToUtf8(all), back));
    EXPECT_EQ(back, all);
    ASSERT_TRUE(qStringToCp1252(cp1252ToQString(all), back));
    EXPECT_EQ(back, all);
}

TEST(Cp1252, KnownCodePoints)
{
    EXPECT_EQ(cp1252ToUtf8("\x80"), "\xE2\x82\xAC");          // euro sign
    EXPECT_EQ(cp1252ToUtf8("\xE9"), "\xC3\xA9");              // e acute
    EXPECT_EQ(cp1252ToQString("\x81\x8D\x8F\x90\x9D"), QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D"));
    EXPECT_EQ(cp1252ToQString("\x99"), QString::fromUtf16(u"\u2122"));
}

TEST(Cp1252, RefusesWhatItCannotHold)
{
    std::string out;
    EXPECT_FALSE(qStringToCp1252(QString::fromUtf16(u"\u4E2D"), out));
    EXPECT_FALSE(utf8ToCp1252("\xE4\xB8\xAD", out));       // CJK
    EXPECT_FALSE(utf8ToCp1252("\xC3", out));               // cut sequence
    EXPECT_FALSE(utf8ToCp1252("\xF0\x9F\x98\x80", out));   // outside the BMP
    EXPECT_FALSE(fitsCp1252(QString::fromUtf16(u"a\u0100")));
    EXPECT_TRUE(fitsCp1252(QString::fromUtf16(u"\u20AC 5")));
}

// Text for 8-bit places: in Windows-1252 where it fits, else the UTF-8 kept.
TEST(Cp1252, EightBitTextKeepsWhatItCannotHoldAsUtf8)
{
    EXPECT_EQ(eightBitText("/tmp/caf\xC3\xA9 \xE2\x82\xAC"), "/tmp/caf\xE9 \x80");
    EXPECT_EQ(eightBitText("/tmp/\xE6\xA0\xB9/caf\xC3\xA9"), "/tmp/\xE6\xA0\xB9/caf\xC3\xA9");
}

// Such text back in UTF-8: Windows-1252 bytes converted, UTF-8 kept as it
// stands, also both in one text (a machine id and a host path).
TEST(Cp1252, EightBitTextBackToUtf8)
{
    struct Case {
        const char *text;
        const char *utf8;
    };
    const Case cases[] = {
        {"Machine Caf\xE9 \x80 5", "Machine Caf\xC3\xA9 \xE2\x82\xAC 5"},
        {"/tmp/Kassen M\xC3\xBCller/\xE6\xA0\xB9 \xCE\x95", "/tmp/Kassen M\xC3\xBCller/\xE6\xA0\xB9 \xCE\x95"},
        {"Caf\xE9: /tmp/M\xC3\xBCller", "Caf\xC3\xA9: /tmp/M\xC3\xBCller"},
        {"cut \xC3", "cut \xC3\x83"},
        {"\xC3\xC3\xBC", "\xC3\x83\xC3\xBC"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"plain", "plain"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(eightBitTextToUtf8(c.text), c.utf8) << c.text;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, char(byte));
        EXPECT_EQ(eightBitTextToUtf8(one), cp1252ToUtf8(one)) << byte;
    }
}

TEST(Cp1252, CaseFolding)
{
    EXPECT_EQ(upperCase("abc\xE9\x9A\xFF"), "ABC\xC9\x8A\x9F");
    EXPECT_EQ(lowerCase("ABC\xC9\x8A\x9F"), "abc\xE9\x9A\xFF");
    EXPECT_EQ(upperCase("\xF7\xDF"), "\xF7\xDF");   // division sign and sharp s have no case pair
    EXPECT_TRUE(sameTextNoCase("Default.tEcrPrg", "DEFAULT.TECRPRG"));
    EXPECT_FALSE(sameTextNoCase("abc", "abd"));
}
