#include <gtest/gtest.h>

#include "comms/block_codec.h"
#include "comms/check_values.h"
#include "platform/core/errors.h"
#include "testsupport/simreg/codecs.h"
#include "testsupport/simreg/vectors.h"

namespace {

using simreg::hex;
using simreg::unhex;

std::string blockText(const comms::TLinkBlock &b, std::int32_t len)
{
    return hex(std::string(reinterpret_cast<const char *>(b.data()), std::size_t(len)));
}

TEST(BlockCodec, DleCollapseAndDleDouble)
{
    comms::TLinkBlock b{};
    const std::string in = unhex("01 10 10 10 10 10 02 10");
    std::copy(in.begin(), in.end(), b.begin());
    std::int32_t len = std::int32_t(in.size());
    EXPECT_EQ(comms::DleCollapse(b, len, len), 2);
    EXPECT_EQ(blockText(b, len), "01 10 10 10 02 10");

    // Up to an end: the bytes behind it move down untouched.
    const std::string crcBlock = unhex("10 02 10 10 10 03 10 10");
    std::copy(crcBlock.begin(), crcBlock.end(), b.begin());
    len = 8;
    comms::DleCollapse(b, len, len - 2);
    EXPECT_EQ(blockText(b, len), "10 02 10 10 03 10 10");

    // Every DLE doubled but one in the last place.
    const std::string plain = unhex("10 01 10");
    std::copy(plain.begin(), plain.end(), b.begin());
    len = 3;
    comms::DleDouble(b, len);
    EXPECT_EQ(blockText(b, len), "10 10 01 10");

    b.fill(0x10);
    len = 6001;
    EXPECT_THROW(comms::DleDouble(b, len), plat::ERangeError) << "a doubled block must fit the buffer";
}

TEST(BlockCodec, Sam5200CountersDoubleTheirDles)
{
    EXPECT_EQ(hex(comms::Sam5200Counter(16)), "10 10 00");
    EXPECT_EQ(hex(comms::Sam5200Counter(7)), "07 00");
    EXPECT_EQ(hex(comms::Sam5200Counter(300)), "0C 12");
    EXPECT_EQ(hex(comms::Sam5200Counter(271)), "0F 10 10");
}

struct Read {
    comms::TLinkBlock block{};
    std::int32_t len = 0;
    comms::TSamHeaders h;
    comms::TBlockReading run(TModelGroup g, const std::string &packet, bool sam1000 = false,
                             comms::TSam5200Trim trim = comms::TSam5200Trim::Other)
    {
        return comms::ReadSamBlock(block, len, h, g, sam1000, packet, trim);
    }
};

TEST(BlockCodec, ReceivedHeadersByGroup)
{
    Read r;
    // SAM1000 block number bytes 12 34 are BCD: 1234.
    EXPECT_EQ(r.run(TModelGroup::Crc, comms::CrcFrame(unhex("12 34 05 01 00 02 00 AA")), true).Verdict,
              comms::TBlockReading::Data);
    EXPECT_EQ(r.h.FHdrA, 1234);
    EXPECT_EQ(r.h.FHdrB, 5);
    EXPECT_EQ(r.h.FHdrC, 1);
    EXPECT_EQ(r.h.FHdrD, 2);
    // SAM6500: 34 12 low byte first.
    r.run(TModelGroup::Crc, comms::CrcFrame(unhex("34 12 05 00 00 00 00")));
    EXPECT_EQ(r.h.FHdrA, 0x1234);
    // SAM5100: byte 3 alone, the block never collapsed.
    const std::string frame5100 = comms::Sam5100Frame(unhex("09 03 02 01 00 00 01 10 10"));
    EXPECT_EQ(r.run(TModelGroup::Sam5100, frame5100).Verdict, comms::TBlockReading::Data);
    EXPECT_EQ(r.h.FHdrA, 3);
    EXPECT_EQ(blockText(r.block, r.len), hex(frame5100));
}

// Where a block says it sits: the sum group by its sequence, the CRC group by
// its first record; a SAM5100 or SAM5200 head says nothing of it here.
TEST(BlockCodec, APlaceIsWhatTheGroupsHeadSays)
{
    comms::TSamHeaders h;
    h.FHdrB = 2;
    h.FHdrC = 32;
    h.FSeqB = 1;
    const comms::TPlaceSaid sum = comms::PlaceSaid(h, TModelGroup::Sum), crc = comms::PlaceSaid(h, TModelGroup::Crc);
    EXPECT_EQ(sum.Kind, comms::TPlaceSaid::Block);
    EXPECT_EQ(comms::PlaceWords(sum), "block 3");
    EXPECT_EQ(crc.Kind, comms::TPlaceSaid::Record);
    EXPECT_EQ(comms::PlaceWords(crc), "the block from record 33");
    for (TModelGroup unsaid : {TModelGroup::Sam5100, TModelGroup::Sam5200, TModelGroup::None})
        EXPECT_EQ(comms::PlaceSaid(h, unsaid).Kind, comms::TPlaceSaid::Unsaid);
}

TEST(BlockCodec, CrcBlockWhoseCrcIs1010hKeepsItsCheckBytes)
{
    Read r;
    const std::string frame = unhex(simreg::vectors::kCrcFrame1010);
    EXPECT_EQ(r.run(TModelGroup::Crc, frame).Verdict, comms::TBlockReading::Data);
    EXPECT_EQ(blockText(r.block, r.len), hex(frame));
    // A data DLE is collapsed; the check bytes stay where they were.
    const std::string withDle = comms::CrcFrame(unhex("02 00 05 00 00 00 00 10 41"));
    r.run(TModelGroup::Crc, withDle);
    EXPECT_EQ(r.len, std::int32_t(withDle.size()) - 1);
    EXPECT_EQ(blockText(r.block, r.len), hex(withDle.substr(0, 9) + withDle.substr(10)));
}

TEST(BlockCodec, StatusRepliesAndBadChecks)
{
    Read r;
    auto status = [&](char c) {
        const comms::TBlockReading reading = r.run(TModelGroup::Crc, comms::CrcFrame(std::string("\0\0\xFF", 3) + c));
        return std::make_pair(reading.Verdict, char(reading.StatusChar));
    };
    EXPECT_EQ(status('E').first, comms::TBlockReading::StatusError);
    EXPECT_EQ(status('C').first, comms::TBlockReading::StatusRestart);
    EXPECT_EQ(status('7'), std::make_pair(comms::TBlockReading::StatusOther, '7'));

    // A SAM650 block whose last byte is 5 while the sum gives 7.
    const comms::TBlockReading bad = r.run(TModelGroup::Sum, unhex("10 02 D3 10 03 05"));
    EXPECT_EQ(bad.Verdict, comms::TBlockReading::BadCheck);
    EXPECT_EQ(bad.Received, 5u);
    EXPECT_EQ(bad.Computed, 7u);
    EXPECT_EQ(r.run(TModelGroup::Sam5200, unhex("10 02 D3 10 03 05")).Verdict, comms::TBlockReading::BadCheck);
}

TEST(BlockCodec, Sam5200HeaderNumbersAndTrimming)
{
    Read r;
    r.h.FSeqA = 0x20;
    r.h.FSeqB = 4;
    // FSeqA given as 10 10: the previous number minus one, the later fields one byte on.
    std::string body = unhex("01 00 00 00 00 00 00 00 02 09 09 09 09") + unhex("10 10 00 05 00 01 00");
    body += std::string(10, 'R');
    const std::string frame = comms::SumDataFrame(body);
    EXPECT_EQ(r.run(TModelGroup::Sam5200, frame).Verdict, comms::TBlockReading::Data);
    EXPECT_EQ(r.h.FSeqA, 0x1F);
    EXPECT_EQ(r.h.FDlePairs, 1);
    EXPECT_EQ(r.h.FSeqB, 5);
    EXPECT_EQ(r.h.FSeqC, 1);

    // The end of a transfer: no sequence C; and nothing at all.
    EXPECT_EQ(r.run(TModelGroup::Sam5200,
                    comms::SumDataFrame(unhex("01 00 00 00 00 00 00 00 02 09 09 09 09 01 00 03 00 00 00")))
                  .Verdict,
              comms::TBlockReading::Sam5200Good);
    EXPECT_EQ(r.run(TModelGroup::Sam5200,
                    comms::SumDataFrame(unhex("01 00 00 00 00 00 00 00 02 09 09 09 09 01 00 00 00 00 00")))
                  .Verdict,
              comms::TBlockReading::Sam5200Failed);

    // Trimming: the records move to offset 2 and the length shrinks by 19.
    const std::string plain = comms::SumDataFrame(unhex("01 00 00 00 00 00 00 00 02 09 09 09 09 02 00 00 00 01 00") +
                                                  std::string("ABCD"));
    r.run(TModelGroup::Sam5200, plain);
    EXPECT_EQ(r.len, std::int32_t(plain.size()) - 19);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(r.block.data()) + 2, 4), "ABCD");
}

TEST(BlockCodec, Sam5200FunctionKeysKeepTheLastStatusByte)
{
    // 50 keys of 21 bytes, the last ending in FF: its byte comes through.
    Read r;
    std::string keys(50 * 21, 'K');
    keys.back() = '\xFF';
    const std::string frame =
        comms::SumDataFrame(unhex("01 00 00 00 00 00 00 00 02 09 09 09 09 02 00 00 00 32 00") + keys);
    r.run(TModelGroup::Sam5200, frame, false, comms::TSam5200Trim::Other);
    EXPECT_EQ(r.len, 1055);
    EXPECT_EQ(r.block[1051], 0xFF);
    EXPECT_EQ(r.block[1050], 'K');
}

} // namespace
