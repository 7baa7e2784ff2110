/*
 * Drives the link's packet detectors with scripted byte streams and compares the ordered events
 * they raise. Each run starts a link, arms its detectors so that their handlers append to one
 * shared list, lets the register send, and pumps until enough events have come. The link is then
 * dropped and the port closed, so the next run starts afresh. One test walks a table of framings
 * and line conditions; the other records an exchange and plays it back.
 */
#include "comms/check_values.h"
#include "comms/tests/link_fixture.h"
#include "testsupport/pump.h"

namespace commstest {
namespace {

// The link's detectors as CreateLink and the exchanges set them, on a real
// pseudo-terminal with the simulated register writing. Every case ends in
// defined events, never a hang.
class Detectors : public LinkTest {
protected:
    // Call it after start(), since it sets up the detectors of the current link_ and its handlers
    // refer to them.
    void arm(const std::string &endString, int packetSize, const std::string &eotStart)
    {
        link_->adpSamBlk.SetEndString(endString);
        // Packet size 0 ends a block at its end string. Any other size ends it by byte count,
        // which the SAM5100 case needs because its prices hold 10 03.
        link_->adpSamBlk.SetEndCondition(packetSize ? serial::EndCondition::PacketSize : serial::EndCondition::String);
        link_->adpSamBlk.SetPacketSize(packetSize);
        link_->adpEot.SetStartString(eotStart);
        auto record = [this](serial::DataPacket &d, const char *name, bool withBytes) {
            d.OnPacket = [this, &d, name, withBytes](const std::string &p) {
                events_.push_back(std::string(name) + (withBytes ? " " + hex(p) : std::string()));
                // Enabled again after each packet, so one detector can report several blocks in a
                // case.
                d.SetEnabled(true);
            };
            d.SetEnabled(true);
        };
        record(link_->adpSamBlk, "BLK", true);
        record(link_->adpEot, "EOT", false);
        record(link_->adpAck, "ACK", false);
        record(link_->adpNak, "NAK", false);
        link_->adpSamBlk.OnTimeout = [this] {
            events_.push_back("TIMEOUT");
            link_->adpSamBlk.SetEnabled(true);
        };
    }
    // Shared by all the handlers, so it also keeps the order between detectors.
    std::vector<std::string> events_;
};

// Each ? takes any one check byte after the DLE ETX: two here, one in kEnd1.
const std::string kEnd2 = bytes({0x10, 0x03, '?', '?'});
const std::string kEnd1 = bytes({0x10, 0x03, '?'});
const std::string kEot = bytes({0x10, 0x04});
const std::string kEtx = bytes({0x10, 0x03});

TEST_F(Detectors, TableOfLineCases)
{
    const std::string crcData = comms::CrcFrame(unhex("02 00 05 00 00 00 00 10 03 10 04 10 15 10 02"));
    // Doubling turns 10 03 into 10 10 03, which still contains 10 03, so a plain search for the
    // end string would cut the block there.
    const std::string sumData = comms::SumDataFrame(comms::DoubleAllDles(unhex("01 02 10 03 10 04 10 15")));
    const std::string s5200 = comms::SumDataFrame(comms::DoubleAllDles(unhex("01 02 10 03 03")));
    // A SAM5100 PLU block by size: prices holding 10 03 and 10 04.
    const std::string pluBody = unhex("15 02 02 00 00 00 01") + unhex("10 03 00 00 10 04 00 00 41 42 43 44 45 46");
    // The body's first byte, 15h, is its length of 21: 7 header bytes and 14 of data. The packet
    // size is that of the finished frame.
    const std::string plu = comms::Sam5100Frame(pluBody);
    const std::string small = comms::CrcFrame(unhex("01 00 05"));
    struct Case {
        const char *name, *ecrClass, *sim;
        std::string end;
        int packetSize;
        std::string eotStart;
        std::string send;
        std::vector<std::string> expected;
        int chunk = 64;
    } cases[] = {
        {"CRC group: DLE sequences in doubled data", "tEcrSam6500V0237", "6500", kEnd2, 0, kEot, crcData,
         {"BLK " + hex(crcData)}},
        {"sum group: DLE sequences in doubled data", "tEcrSam650", "650", kEnd1, 0, kEot, sumData,
         {"BLK " + hex(sumData)}},
        {"SAM5200: DLE ETX inside a block is its end, outside the end of transfer", "tEcrSam521520", "5200", kEnd1, 0,
         kEtx, s5200 + kEtx, {"BLK " + hex(s5200), "EOT"}},
        {"SAM5100 PLU prices holding 10 03 and 10 04", "tEcrSam510037", "5100", kEnd2, int(plu.size()), kEot,
         plu + bytes({0x10, 0x06}), {"BLK " + hex(plu), "ACK"}},
        {"garbage first", "tEcrSam6500V0237", "6500", kEnd2, 0, kEot, unhex("41 10 42 FF") + small,
         {"BLK " + hex(small)}},
        {"a stall past the block time-out, then the next block", "tEcrSam6500V0237", "6500", kEnd2, 0, kEot,
         unhex("10 02 01 00"), {"TIMEOUT", "BLK " + hex(small)}},
        {"a packet over 6000 bytes", "tEcrSam6500V0237", "6500", kEnd2, 0, kEot,
         bytes({0x10, 0x02}) + std::string(6100, 'A') + small, {"TIMEOUT", "BLK " + hex(small)}},
        {"one byte per write", "tEcrSam6500V0237", "6500", kEnd2, 0, kEot, small + bytes({0x10, 0x15}),
         {"BLK " + hex(small), "NAK"}, 1},
        {"many blocks per read", "tEcrSam6500V0237", "6500", kEnd2, 0, kEot, small + small + kEot + small,
         {"BLK " + hex(small), "BLK " + hex(small), "EOT", "BLK " + hex(small)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(c.ecrClass, c.sim);
        events_.clear();
        arm(c.end, c.packetSize, c.eotStart);
        reg_->SetChunk(c.chunk);
        reg_->Send(c.send);
        // The size tells the two time-out cases apart: the stall sends 4 bytes and needs the next
        // block sent after its time-out, while the oversized packet already has that block behind
        // it.
        if (c.expected.front() == "TIMEOUT" && c.send.size() < 100) {
            // The rest of the block never comes; the next one does.
            ASSERT_TRUE(testsupport::PumpUntil([&] { return !events_.empty(); }));
            reg_->Send(small);
        }
        testsupport::PumpUntil([&] { return events_.size() >= c.expected.size(); });
        // Pumps on after the expected count, so that a surplus event also fails the comparison.
        testsupport::PumpFor(30);
        EXPECT_EQ(events_, c.expected);
        link_.reset();
        port_.Close();
    }
}

// A recorded session played back by another register gives the link's
// detectors the same events.
TEST_F(Detectors, ARecordedTraceReplaysIntoTheLink)
{
    const std::string request = unhex("E0 07 00 12 34 01 16");
    std::string trace;
    std::vector<std::string> recorded;
    // Run 0 scripts the answer and keeps its events and trace; run 1 answers from that trace
    // alone.
    for (int run = 0; run < 2; ++run) {
        start("tEcrSam6500V0237", "6500");
        events_.clear();
        arm(kEnd2, 0, kEot);
        if (run == 0)
            reg_->OnRequestRecords(request, {unhex("AA 10"), unhex("BB")});
        else
            reg_->Replay(trace);
        link_->PutLine(comms::CrcFrame(request));
        // The recording handlers send no answer, so the test acknowledges each block itself, the
        // same way in both runs.
        for (std::size_t blocks = 1; blocks <= 2; ++blocks) {
            ASSERT_TRUE(testsupport::PumpUntil([&] { return events_.size() == blocks; }));
            link_->SendDleAck();
        }
        ASSERT_TRUE(testsupport::PumpUntil([&] { return events_.size() == 3; }));
        if (run == 0) {
            recorded = events_;
            trace = reg_->TraceText();
        }
        link_.reset();
        port_.Close();
    }
    // events_ was cleared at the start of run 1, so it holds the replay's events only.
    EXPECT_EQ(events_, recorded);
    EXPECT_EQ(recorded.back(), "EOT");
}

} // namespace
} // namespace commstest
