#include <gtest/gtest.h>

#include "testsupport/simreg/codecs.h"
#include "testsupport/simreg/profiles.h"
#include "testsupport/simreg/sam6500_reports.h"
#include "testsupport/simreg/vectors.h"

namespace {

using namespace simreg;

TEST(SimCodecs, FramesMatchTheSharedVectors)
{
    namespace v = simreg::vectors;
    EXPECT_EQ(crc16arc("123456789"), v::kCrcOfDigits);
    struct Case {
        Framing framing;
        const char *body;
        const char *frame;
    } cases[] = {
        {Framing::Crc, "F0 10 12 34 01 16", v::kCrcRequestWithDle},
        {Framing::Crc, "F0 05 12 34 56 01 24", v::kCrc1000Request},
        {Framing::Crc, "00 00 FF 43", v::kCrcStatusC},
        {Framing::Crc, "00 00 FF 37", v::kCrcStatus7},
        {Framing::Crc, v::kCrcBody1010, v::kCrcFrame1010},
        {Framing::Sam5100, "0B 01 02 01 00 00 01 00 00 00 00", v::kSam5100Request},
        {Framing::Sam5100, "04 FF F8 04", v::kSam5100Sum1FF},
        {Framing::Sum, "00", v::kSumCheckDA},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(hex(frame(c.framing, unhex(c.body))), c.frame);
        Decoder decoder(c.framing);
        const std::vector<Event> events = decoder.feed(unhex(c.frame), 0);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, Event::Block);
        EXPECT_EQ(hex(events[0].body), hex(unhex(c.body)));
    }
}

TEST(SimCodecs, DecoderSortsTheLineIntoEvents)
{
    struct Case {
        const char *name;
        Framing framing;
        std::string bytes;
        std::vector<Event::Kind> kinds;
    } cases[] = {
        {"controls", Framing::Crc, unhex("10 06 10 15 10 04"), {Event::Ack, Event::Nak, Event::Eot}},
        {"lone FFh", Framing::Crc, unhex("FF"), {Event::LoneByte}},
        {"noise then a block", Framing::Crc, unhex("41 42") + frame(Framing::Crc, unhex("01 02")),
         {Event::Noise, Event::Block}},
        {"bad check", Framing::Crc, unhex("10 02 01 10 03 00 00"), {Event::BadCheck}},
        {"a block cut by the next", Framing::Sum, unhex("10 02 01 02") + frame(Framing::Sum, unhex("05")),
         {Event::Noise, Event::Block}},
        {"SAM5100 data holding DLE ETX", Framing::Sam5100, frame(Framing::Sam5100, unhex("06 10 03 10 04 00")),
         {Event::Block}},
        {"SAM5100 data holding DLE STX", Framing::Sam5100, frame(Framing::Sam5100, unhex("06 10 02 10 02 00")),
         {Event::Block}},
        {"doubled DLEs in data", Framing::Sum, frame(Framing::Sum, unhex("10 03 10 04 10 02")), {Event::Block}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Decoder decoder(c.framing);
        std::vector<Event::Kind> kinds;
        // One byte at a time: the decoder keeps its place between reads.
        for (char byte : c.bytes)
            for (const Event &e : decoder.feed(std::string(1, byte), 0))
                kinds.push_back(e.kind);
        for (const Event &e : decoder.quiet(0))
            kinds.push_back(e.kind);
        EXPECT_EQ(kinds, c.kinds);
    }
}

// A block the line leaves unfinished is given up once no byte came for
// kBlockGapMs, so that a SAM5100 register, whose blocks may hold DLE STX,
// hears the host's next frame; bytes that come late but inside the gap still
// finish their block. Each step is read as the register reads the line: a
// quiet line at its time, or bytes that started then (and end at once).
TEST(SimCodecs, DecoderGivesUpABlockTheLineLeftUnfinished)
{
    const std::string request = frame(Framing::Sam5100, unhex("0B 01 03 00 00 01 01 00 00 00 00"));
    const std::string cut = request.substr(0, 7);
    const std::string rest = request.substr(7);
    struct Step {
        std::int64_t atMs;
        std::string bytes;
        std::int64_t endMs = -1; // when the bytes end on the line; -1: at once
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
        std::vector<Event::Kind> kinds;
    } cases[] = {
        {"cut, then the host's repeat after its time-out", {{0, cut}, {10000, request}}, {Event::Noise, Event::Block}},
        {"cut, given up on a quiet line, then the repeat",
         {{0, cut}, {kBlockGapMs, ""}, {kBlockGapMs, request}},
         {Event::Noise, Event::Block}},
        {"the rest late, inside the gap", {{0, cut}, {kBlockGapMs - 1, ""}, {kBlockGapMs - 1, rest}}, {Event::Block}},
        {"the check bytes late, inside the gap",
         {{0, request.substr(0, request.size() - 1)}, {kBlockGapMs - 1, request.substr(request.size() - 1)}},
         {Event::Block}},
        {"a frame after a long quiet line", {{0, request}, {100000, ""}, {100000, request}}, {Event::Block, Event::Block}},
        {"the first part longer on the line than the gap", {{0, cut, 2 * kBlockGapMs}, {2 * kBlockGapMs, rest}},
         {Event::Block}},
        {"cut, the repeat at once: one long unfinished block", {{0, cut}, {1, request}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Decoder decoder(Framing::Sam5100);
        std::vector<Event> events;
        for (const Step &step : c.steps) {
            for (const Event &e : step.bytes.empty() ? decoder.quiet(step.atMs) : decoder.expire(step.atMs))
                events.push_back(e);
            for (const Event &e : decoder.feed(step.bytes, step.endMs < 0 ? step.atMs : step.endMs))
                events.push_back(e);
        }
        std::vector<Event::Kind> kinds;
        for (const Event &e : events)
            kinds.push_back(e.kind);
        EXPECT_EQ(kinds, c.kinds);
        if (!kinds.empty() && kinds[0] == Event::Noise) {
            EXPECT_EQ(hex(events[0].raw), hex(cut)) << "the cut block's bytes are the noise";
        }
        if (!kinds.empty() && kinds.back() == Event::Block) {
            EXPECT_EQ(hex(events.back().raw), hex(request));
        }
    }
}

TEST(SimProfiles, RegisterBlocksCarryTheirGroupsHeaders)
{
    // SAM5100: length, block number down to 1, command and request bytes, 01, records.
    const std::string request5100 = unhex("0B 01 02 01 00 00 01 00 00 00 00");
    EXPECT_EQ(hex(registerBlock(*profileFor("5100"), request5100, 0, 3, unhex("AA BB"))), "09 03 02 01 00 00 01 AA BB");
    // CRC group: number down to 0, code, first and last index; SAM1000 in BCD.
    const std::string requestCrc = unhex("E0 07 00 12 34 01 16");
    EXPECT_EQ(hex(registerBlock(*profileFor("6500"), requestCrc, 0, 3, unhex("AA"))), "02 00 07 00 00 00 00 AA");
    EXPECT_EQ(hex(registerBlock(*profileFor("1000"), requestCrc, 0, 1235, "")), "12 34 07 00 00 00 00");
    // Sum group: the request's address, command and four request bytes, number, sequence, the block's bytes.
    const std::string requestSum = unhex("01 00 00 00 00 00 00 00 03 00 00 00 05 01 00 00 00 01 00");
    EXPECT_EQ(hex(registerBlock(*profileFor("650"), requestSum, 1, 2, unhex("07 08 AA"))),
              "01 00 00 00 00 00 00 00 03 00 00 00 05 01 00 01 00 07 08 AA");
    EXPECT_EQ(hex(statusReply(*profileFor("6500"), 'C')), "00 00 FF 43");
    EXPECT_EQ(hex(statusReply(*profileFor("5100"), 'C')), "04 00 FF 43");
    EXPECT_EQ(hex(statusAnswer(*profileFor("6500"), 0x80)), "00 00 80 00");
    EXPECT_EQ(hex(statusAnswer(*profileFor("5100"), '*')), "04 00 2A 00");
}

} // namespace

namespace {

// The SAM6500 report memory: signed BCD as the register writes it, and data
// blocks that hold whole records of each layout (the later firmware's group
// block numbered 0 with its 15 bytes more), as many as their heads count.
TEST(SimSam6500Reports, BlocksHoldWholeRecordsOfEachLayout)
{
    EXPECT_EQ(hex(Sam6500Bcd(-12345, 7)), "00 00 00 00 12 34 5D");
    EXPECT_EQ(hex(Sam6500Bcd(150, 5)), "00 00 00 15 0C");
    EXPECT_EQ(hex(Sam6500Bcd(830, 3, false)), "00 08 30");
    using K = Sam6500ReportKind;
    const struct {
        K kind;
        std::vector<int> sizes;
        int headerBlocks;
    } cases[] = {{K::ClerkTime, {61, 56, 13, 8}, 1},
                 {K::Plu, {25, 29, 37, 41}, 1},
                 {K::Group, {12, 14, 24, 26}, 1},
                 {K::GuestCheck, {174, 171, 175, 176, 182}, 0},
                 {K::Cashier, {840, 852, 980, 992, 1100, 1112, 1280, 1292}, 1}};
    for (const auto &c : cases)
        for (int size : c.sizes)
            for (bool trailer : {false, true}) {
                SCOPED_TRACE(std::to_string(size) + (trailer ? " trailer" : ""));
                const Sam6500Report r = Sam6500ReportMemoryOf(c.kind, {false, size, trailer}, {}, 1);
                ASSERT_EQ(r.Blocks.size(), r.Counts.size());
                int records = 0;
                for (std::size_t b = std::size_t(c.headerBlocks); b < r.Blocks.size(); ++b) {
                    const bool last = b + 1 == r.Blocks.size();
                    const std::size_t extra = c.kind == K::Group && trailer && last ? 15 : 0;
                    EXPECT_EQ(r.Blocks[b].size(), std::size_t(r.Counts[b] * size) + extra);
                    records += r.Counts[b];
                }
                EXPECT_EQ(records, r.Rows);
            }
    const Sam6500Report header = Sam6500ReportMemoryOf(K::GrandTotal, {}, {}, 1);
    EXPECT_EQ(hex(header.Blocks[0].substr(0, 14)), "01 58 00 24 05 10 18 45 00 17 00 43 21 00");
    EXPECT_EQ(header.Blocks[0].size(), 30u);
}

} // namespace
