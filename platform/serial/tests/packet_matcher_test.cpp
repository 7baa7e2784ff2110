/*
 * Feeds byte streams straight into a PacketScanner with four detectors, without a port or
 * time-outs, and compares the events with the expected list. Each detector writes its tag and its
 * packet, or the reason for a drop, to one shared list, so the order across detectors is checked
 * too. The table covers the matching rules, with every row fed whole and byte by byte. Separate
 * tests cover overflow, how many bytes Feed takes and disabling a detector in the middle of a
 * packet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/serial/packet_matcher.h"
#include "testsupport/simreg/codecs.h"

namespace {

using serial::EndCondition;
using simreg::hex;

// "10 03 ? ?" to bytes; "?" stays the wildcard.
std::string patternBytes(const std::string &text)
{
    std::string out;
    std::istringstream in(text);
    std::string token;
    // Tokens are split at white space and read as hex. "?" is itself byte 3F, so a pattern written
    // as "3F" is a wildcard as well.
    while (in >> token)
        out += token == "?" ? '?' : char(std::stoi(token, nullptr, 16));
    return out;
}

// Turns the scanner's calls into text such as "ACK:10 06" or "BLK:Packet_Dropped". Started is not
// overridden, so the start of a packet leaves no entry.
class Recorder : public serial::PacketMatcher {
public:
    Recorder(std::vector<std::string> &events, std::string tag) : events_(events), tag_(std::move(tag)) {}

protected:
    void Matched(std::string packet) override { events_.push_back(tag_ + ":" + hex(packet)); }
    void Dropped(std::string_view why) override { events_.push_back(tag_ + ":" + std::string(why)); }

private:
    // Held by reference and shared by all the recorders of a Line, so the list must outlive them.
    std::vector<std::string> &events_;
    std::string tag_;
};

// The link's four detectors on one stream: block, EOT (DLE ETX on a
// SAM5200 line), ACK and NAK.
struct Line {
    // Feeds every byte, going on after each event as a port does once the
    // event has been handled.
    void feed(std::string_view bytes)
    {
        // Feed stops after the byte that completes a packet, so the loop offers it the rest until
        // nothing is left. It ends because Feed takes at least one byte of a non-empty input.
        while (!bytes.empty())
            bytes.remove_prefix(scanner.Feed(bytes));
    }

    // Declared before the recorders, which bind to it when they are built.
    std::vector<std::string> events;
    Recorder blk{events, "BLK"}, eot{events, "EOT"}, ack{events, "ACK"}, nak{events, "NAK"};
    // Keeps pointers to the four recorders beside it, so a Line must stay where it was built and
    // not be copied.
    serial::PacketScanner scanner;

    // shortSize: a packet of that many bytes ending in the end string ends
    // before the packet size. lengthAt: where a packet counts its own bytes.
    Line(bool doubled, const std::string &end, const std::string &eotStart = "10 04", int packetSize = 0,
         int shortSize = 0, int lengthAt = -1)
    {
        blk.SetStartString(patternBytes("10 02"));
        // A packet size of 0 selects the end string; any other size makes the detector count
        // bytes, and the end string then matters only through the short packet.
        blk.SetEndCondition(packetSize ? EndCondition::PacketSize : EndCondition::String);
        blk.SetEndString(patternBytes(end));
        blk.SetPacketSize(packetSize);
        blk.SetShortPacket(shortSize, patternBytes(end));
        blk.SetDleDoubled(doubled);
        blk.SetLengthAt(lengthAt);
        eot.SetStartString(patternBytes(eotStart));
        ack.SetStartString(patternBytes("10 06"));
        nak.SetStartString(patternBytes("10 15"));
        for (serial::PacketMatcher *m : std::initializer_list<serial::PacketMatcher *>{&blk, &eot, &ack, &nak}) {
            scanner.Add(m);
            m->SetEnabled(true);
        }
    }
};

TEST(PacketMatcher, RulesForBlocksAndControlSequences)
{
    // One stream and the events it must give. The detectors are not enabled again within a row, so
    // each of them can fire at most once.
    struct Case {
        const char *name;
        bool doubled;
        const char *end;      // the fixed part of the end string; "?" places follow
        const char *eotStart;
        // With 10, the packet "10 02 10 03 10 04 10 03 AA BB" ends at its tenth byte, and the 10
        // 03 and 10 04 on the way are data.
        int packetSize;
        const char *bytes;
        std::vector<std::string> events;
        // With 9 and a packet size of 14, "10 02 05 01 02 10 03 AA BB" ends at nine bytes because
        // its last four match 10 03 ? ?. With 10 03 one place later, the last four are 03 10 03
        // AA, and the packet runs on to 14.
        int shortSize = 0;
        // With 2, the count in "10 02 06 10 03 00 00 01 10 03 AA BB" is the 06 at index 2, which
        // puts the end string at index 2 + 6 = 8. The 10 03 at index 3 is therefore data. A count
        // that no end string agrees with keeps the block open, and it swallows a following 10 06.
        int lengthAt = -1;
    } cases[] = {
        {"doubled DLE ETX and DLE EOT in data stay data", true, "10 03 ? ?", "10 04", 0,
         "10 02 01 10 10 03 10 10 04 10 03 AA BB",
         {"BLK:10 02 01 10 10 03 10 10 04 10 03 AA BB"}},
        {"a DLE pair before DLE ETX", true, "10 03 ? ?", "10 04", 0, "10 02 10 10 10 03 AA BB",
         {"BLK:10 02 10 10 10 03 AA BB"}},
        {"check bytes are taken raw, a CRC of 1010h too", true, "10 03 ? ?", "10 04", 0,
         "10 02 00 10 03 10 10 10 06", {"BLK:10 02 00 10 03 10 10", "ACK:10 06"}},
        {"DLE STX inside a block starts it afresh", true, "10 03 ?", "10 04", 0, "10 02 01 02 10 02 05 10 03 EE",
         {"BLK:Packet_Dropped", "BLK:10 02 05 10 03 EE"}},
        {"DLE EOT inside a block drops it and fires", true, "10 03 ?", "10 04", 0, "10 02 01 10 04",
         {"BLK:Packet_Dropped", "EOT:10 04"}},
        {"DLE NAK inside a block drops it and fires", true, "10 03 ? ?", "10 04", 0, "10 02 01 10 15",
         {"BLK:Packet_Dropped", "NAK:10 15"}},
        {"a single DLE before other data is data", true, "10 03 ?", "10 04", 0, "10 02 10 00 00 10 03 EE",
         {"BLK:10 02 10 00 00 10 03 EE"}},
        {"SAM5200: DLE ETX ends the block inside, ends the transfer outside", true, "10 03 ?", "10 03", 0,
         "10 02 01 10 03 EE 10 03", {"BLK:10 02 01 10 03 EE", "EOT:10 03"}},
        {"SAM5100 matches as the bytes come", false, "10 03 ? ?", "10 04", 0, "10 02 01 10 03 AA BB 10 04",
         {"BLK:10 02 01 10 03 AA BB", "EOT:10 04"}},
        {"SAM5100 data holding 10 04 is no EOT while a block is collected", false, "10 03 ? ?", "10 04", 0,
         "10 02 10 04 10 03 AA BB", {"BLK:10 02 10 04 10 03 AA BB"}},
        {"SAM5100 PLU by packet size takes 10 03 and 10 04 as data", false, "10 03 ? ?", "10 04", 10,
         "10 02 10 03 10 04 10 03 AA BB 10 06", {"BLK:10 02 10 03 10 04 10 03 AA BB", "ACK:10 06"}},
        {"SAM5100 PLU: a block of no records ends at its short size", false, "10 03 ? ?", "10 04", 14,
         "10 02 05 01 02 10 03 AA BB 10 06", {"BLK:10 02 05 01 02 10 03 AA BB", "ACK:10 06"}, 9},
        {"SAM5100 PLU: other bytes at the short size go on to the packet size", false, "10 03 ? ?", "10 04", 14,
         "10 02 05 01 02 10 04 AA BB 01 02 03 04 05", {"BLK:10 02 05 01 02 10 04 AA BB 01 02 03 04 05"}, 9},
        {"SAM5100 PLU: 10 03 elsewhere in the data is data", false, "10 03 ? ?", "10 04", 14,
         "10 02 05 01 02 03 10 03 AA BB 01 02 03 04", {"BLK:10 02 05 01 02 03 10 03 AA BB 01 02 03 04"}, 9},
        // SAM5100 blocks count their bytes from byte 2 up to their DLE ETX.
        {"SAM5100 by its count: a countdown of 16 before the command 03 is data", false, "10 03 ? ?", "10 04", 0,
         "10 02 06 10 03 00 00 01 10 03 AA BB 10 06", {"BLK:10 02 06 10 03 00 00 01 10 03 AA BB", "ACK:10 06"}, 0, 2},
        {"SAM5100 by its count: DLE ETX and its two bytes in the data are data", false, "10 03 ? ?", "10 04", 0,
         "10 02 08 01 10 03 AA BB 02 03 10 03 CC DD", {"BLK:10 02 08 01 10 03 AA BB 02 03 10 03 CC DD"}, 0, 2},
        {"SAM5100 by its count: check bytes 10 03 are the check", false, "10 03 ? ?", "10 04", 0,
         "10 02 02 01 10 03 10 03 10 04", {"BLK:10 02 02 01 10 03 10 03", "EOT:10 04"}, 0, 2},
        {"SAM5100 by its count: a block short of it goes on past its DLE ETX", false, "10 03 ? ?", "10 04", 0,
         "10 02 05 01 10 03 AA BB 10 06", {}, 0, 2},
        {"garbage before DLE STX", true, "10 03 ? ?", "10 04", 0, "41 10 42 10 02 01 10 03 AA BB",
         {"BLK:10 02 01 10 03 AA BB"}},
        {"a detector that fired stays off", true, "10 03 ? ?", "10 04", 0, "10 06 10 06", {"ACK:10 06"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fed one byte at a time, a match has to carry over from one Feed call to the next; both
        // ways must give the same events.
        for (bool bytewise : {false, true}) {
            // A new Line for each pass, because detectors that fired in the first one stay off.
            Line line(c.doubled, c.end, c.eotStart, c.packetSize, c.shortSize, c.lengthAt);
            const std::string bytes = patternBytes(c.bytes);
            if (bytewise)
                for (char b : bytes)
                    line.feed(std::string(1, b));
            else
                line.feed(bytes);
            EXPECT_EQ(line.events, c.events) << (bytewise ? "one byte at a time" : "all at once");
        }
    }
}

TEST(PacketMatcher, APacketOverTheInputBufferIsDroppedAndTheNextOneMatches)
{
    Line line(true, "10 03 ? ?");
    // The two start bytes and 6000 more make 6002, over the limit of 6000, with no end string
    // among them.
    line.feed(patternBytes("10 02") + std::string(serial::kMaxPacketBytes, 'A'));
    // One drop only: the bytes left after the overflow hold no start string and must not add an
    // event.
    ASSERT_EQ(line.events.size(), 1u);
    EXPECT_EQ(line.events[0], "BLK:Packet_Overflow");
    line.feed(patternBytes("10 02 01 10 03 AA BB"));
    // The block detector was not enabled again, so a drop, unlike a match, leaves it on.
    ASSERT_EQ(line.events.size(), 2u);
    EXPECT_EQ(line.events[1], "BLK:10 02 01 10 03 AA BB");
}

TEST(PacketMatcher, TheBytesAfterAnEventWaitForIt)
{
    Line line(true, "10 03 ? ?");
    // The 10 06 fires ACK at the second byte, and the three bytes after it are left to the caller.
    EXPECT_EQ(line.scanner.Feed(patternBytes("10 06 10 02 01")), 2u);
    // Nothing completes here, so all four bytes are taken, the stray 41 included, and the block
    // stays open.
    EXPECT_EQ(line.scanner.Feed(patternBytes("41 10 02 01")), 4u);
    EXPECT_TRUE(line.blk.Collecting());
}

TEST(PacketMatcher, DisablingACollectingDetectorFreesTheLineForTheOthers)
{
    Line line(true, "10 03 ? ?");
    line.feed(patternBytes("10 02 01"));
    EXPECT_TRUE(line.blk.Collecting());
    // If the block still held the line, the 10 06 below would be collected as its data. The
    // expected list also shows that disabling reports no drop.
    line.blk.SetEnabled(false);
    line.feed(patternBytes("10 06"));
    EXPECT_EQ(line.events, std::vector<std::string>{"ACK:10 06"});
}

} // namespace
