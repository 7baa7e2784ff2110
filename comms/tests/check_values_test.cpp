/*
 * Checks the check-value functions and the frame builders against known results. A table runs each
 * function over a byte string, and the frames are compared with shared vectors as hex text, which
 * keeps a mismatch readable. DLE is the byte 10h, and most cases turn on how often a doubled one
 * counts.
 */
#include <gtest/gtest.h>

#include "comms/block_codec.h"
#include "comms/check_values.h"
#include "testsupport/simreg/codecs.h"
#include "testsupport/simreg/vectors.h"

namespace {

using simreg::hex;
using simreg::unhex;
namespace v = simreg::vectors;

TEST(CheckValues, TableOfChecksAndDleRules)
{
    // Lambdas without captures fit one function pointer type and widen the results to unsigned.
    // For the sum pair, 04+FF+F8+04 is 1FFh: the low byte FF loses its top bit and gives 7F, the
    // high byte stays 01. For the sum rule, 10 02 10 10 10 03 counts its doubled DLE once, so
    // 10+02+10+10+03 is 35h before inversion.
    struct Case {
        const char *name;
        unsigned (*check)(std::string_view);
        const char *bytes;
        unsigned expected;
    } cases[] = {
        {"CRC-16/ARC of the digits", [](std::string_view s) -> unsigned { return comms::Crc16(s); }, nullptr,
         v::kCrcOfDigits},
        {"7-bit sum pair of a sum of 1FFh: 7F 01", [](std::string_view s) -> unsigned { return comms::SumPair7(s); },
         "04 FF F8 04", 0x017F},
        {"inverted sum of 10 02 00 10 03", [](std::string_view s) -> unsigned { return comms::SumCheck(s); },
         "10 02 00 10 03", 0xDA},
        {"CRC rule: a doubled DLE once, the DLE of DLE ETX not at all",
         [](std::string_view s) -> unsigned { return comms::CrcDleRule(s); }, "41 10 10 10 03",
         comms::Crc16(unhex("41 10 03"))},
        {"CRC rule: a DLE after a left-out DLE is taken",
         [](std::string_view s) -> unsigned { return comms::CrcDleRule(s); }, "10 10 10 10",
         comms::Crc16(unhex("10 10"))},
        {"sum rule: a doubled DLE once", [](std::string_view s) -> unsigned { return comms::SumCheckDleRule(s); },
         "10 02 10 10 10 03", std::uint8_t(~0x35)},
        {"sum rule: a single DLE counts", [](std::string_view s) -> unsigned { return comms::SumCheckDleRule(s); },
         "10 02 10 00 10 03", std::uint8_t(~0x35)},
        {"sum rule: pairs of pairs", [](std::string_view s) -> unsigned { return comms::SumCheckDleRule(s); },
         "10 10 10 10", std::uint8_t(~0x20)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A case without bytes uses the nine ASCII digits, the customary check input for CRC
        // algorithms.
        const std::string input = c.bytes ? unhex(c.bytes) : std::string("123456789");
        EXPECT_EQ(c.check(input), c.expected);
    }
}

TEST(CheckValues, RequestFramesAreTheSharedVectors)
{
    EXPECT_EQ(hex(comms::CrcFrame(unhex("F0 10 12 34 01 16"))), v::kCrcRequestWithDle);
    EXPECT_EQ(hex(comms::CrcFrame(unhex("F0 05 12 34 56 01 24"))), v::kCrc1000Request);
    EXPECT_EQ(hex(comms::CrcFrame(unhex("00 00 FF 43"))), v::kCrcStatusC);
    EXPECT_EQ(hex(comms::Sam5100Frame(unhex("0B 01 02 01 00 00 01 00 00 00 00"))), v::kSam5100Request);
    EXPECT_EQ(hex(comms::Sam5100Frame(unhex("04 FF F8 04"))), v::kSam5100Sum1FF);
    EXPECT_EQ(hex(comms::SumRequestFrame(unhex("00"))), v::kSumCheckDA);
    // A data frame counts the doubled DLE of its body once.
    EXPECT_EQ(hex(comms::SumDataFrame(unhex("10 10"))), hex(unhex("10 02 10 10 10 03") + char(std::uint8_t(~0x35))));
}

} // namespace
