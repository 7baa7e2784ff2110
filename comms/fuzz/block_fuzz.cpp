// Feeds mutated line traffic of every model group to the packet detectors as
// the link sets them up, and every packet they cut to the block reader. Each
// input must give the same detector events whether it arrives at once or in
// pieces, and the reader must stay inside the block buffer; anything else, a
// crash or a sanitizer report, is a fault. Run with --seed/--iterations for a
// repeatable pass or --seconds for a longer search.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "comms/block_codec.h"
#include "comms/check_values.h"
#include "platform/serial/packet_matcher.h"
#include "testsupport/fuzz_options.h"

namespace {

// Takes byte values rather than a literal, so that a zero byte is kept instead of ending the
// string.
std::string b(std::initializer_list<int> v)
{
    std::string s;
    for (int c : v)
        s += char(c);
    return s;
}

// A detector that writes what it saw into a shared event list.
class Recorder : public serial::PacketMatcher {
public:
    Recorder(std::vector<std::string> &events, char tag) : events_(events), tag_(tag) {}

protected:
    // The link enables a detector again after its event; doing it here keeps
    // the events independent of how the bytes were cut into reads.
    void Matched(std::string packet) override
    {
        // The tag in front lets all four detectors share one list in the order things were seen,
        // and lets check pick out the blocks by their first character.
        events_.push_back(std::string(1, tag_) + packet);
        SetEnabled(true);
    }
    void Dropped(std::string_view why) override { events_.push_back(std::string(1, '!') + std::string(why)); }

private:
    std::vector<std::string> &events_;
    char tag_;
};

// One receiving end: four detectors on one scanner. events comes first because the recorders hold
// a reference to it, and the scanner is given pointers to the recorders, so a Line must stay where
// it was made and not be copied.
struct Line {
    std::vector<std::string> events;
    Recorder eot{events, 'E'}, ack{events, 'A'}, nak{events, 'N'}, blk{events, 'B'};
    serial::PacketScanner scanner;

    Line(TModelGroup group, std::size_t packetSize)
    {
        eot.SetStartString(b({0x10, group == TModelGroup::Sam5200 ? 0x03 : 0x04}));
        ack.SetStartString(b({0x10, 0x06}));
        nak.SetStartString(b({0x10, 0x15}));
        blk.SetStartString(b({0x10, 0x02}));
        // One '?' stands for each check byte after 10 03: one for Sum and Sam5200, two for Crc and
        // Sam5100.
        const bool oneCheckByte = group == TModelGroup::Sum || group == TModelGroup::Sam5200;
        blk.SetEndString(oneCheckByte ? b({0x10, 0x03, '?'}) : b({0x10, 0x03, '?', '?'}));
        // A size above 0 makes the block detector cut by length instead of by its end string. main
        // passes one for Sam5100 alone.
        if (packetSize > 0) {
            blk.SetEndCondition(serial::EndCondition::PacketSize);
            blk.SetPacketSize(int(packetSize));
        } else {
            blk.SetEndCondition(serial::EndCondition::String);
        }
        // Sam5100 data carries 10 undoubled and is given a length position instead; in the other
        // groups a 10 inside the data is sent twice.
        blk.SetDleDoubled(group != TModelGroup::Sam5100);
        blk.SetLengthAt(group == TModelGroup::Sam5100 ? 2 : -1);
        for (serial::PacketMatcher *m : {static_cast<serial::PacketMatcher *>(&blk), static_cast<serial::PacketMatcher *>(&eot),
                                         static_cast<serial::PacketMatcher *>(&ack), static_cast<serial::PacketMatcher *>(&nak)}) {
            scanner.Add(m);
            m->SetEnabled(true);
        }
    }
};

// The mutations start from frames that the codec builds, so that many inputs get past the start
// strings. Several hold 10 03, 10 04 or 10 15 in their data, pairs that look like framing; the
// last one is bare control pairs with stray bytes.
std::vector<std::string> seeds()
{
    using namespace comms;
    std::vector<std::string> s;
    s.push_back(CrcFrame(b({0xF0, 0x05, 0x10, 0x12, 0x34, 0x01, 0x16})));
    s.push_back(CrcFrame(b({0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x10, 0x03, 0x10, 0x04})));
    s.push_back(CrcFrame(b({0x00, 0x00, 0xFF, 'C'})));
    s.push_back(Sam5100Frame(b({0x0B, 0x01, 0x02, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00})));
    s.push_back(Sam5100Frame(b({0x0D, 0x01, 0x02, 0x01, 0x00, 0x00, 0x01, 0x10, 0x03, 0x10, 0x04, 0x10, 0x15})));
    s.push_back(SumRequestFrame(b({1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 5, 1, 0, 0, 0, 1, 0})));
    s.push_back(SumDataFrame(DoubleAllDles(b({1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 5, 1, 0, 0, 0, 0x10, 0x10, 0x10, 3}))));
    s.push_back(SumDataFrame(b({1, 0, 0, 0, 0, 0, 0, 0, 2, 9, 9, 9, 9, 9, 0x10, 0x10, 0x00, 0, 0, 3, 0, 0x10, 0, 0})));
    s.push_back(b({0x10, 0x06, 0x10, 0x15, 0x10, 0x04, 0xFF, 0x10, 0x03}));
    return s;
}

// Applies one to four random changes in a row. The cases that pick an existing byte test for an
// empty input first, since a remainder by zero is undefined; inserting works on an empty input
// too, as it divides by size plus one.
std::string mutate(std::string input, std::mt19937_64 &rng, const std::vector<std::string> &pool)
{
    const int steps = 1 + int(rng() % 4);
    for (int i = 0; i < steps; ++i) {
        switch (rng() % 7) {
        case 0:
            if (!input.empty())
                input[rng() % input.size()] ^= char(1u << (rng() % 8));
            break;
        case 1:
            if (!input.empty())
                input.erase(rng() % input.size(), 1);
            break;
        case 2:
            input.insert(input.begin() + long(rng() % (input.size() + 1)), char(rng() % 4 == 0 ? 0x10 : rng()));
            break;
        case 3:
            input += pool[rng() % pool.size()];
            break;
        case 4:
            input.insert(0, pool[rng() % pool.size()]);
            break;
        // One step in seven comes here and one in sixteen of those adds the run, so about one step
        // in 112 makes a very long input.
        case 5:
            if (rng() % 16 == 0)
                input += std::string(6100, char(rng() % 2 ? 0x10 : 0x41));
            break;
        case 6:
            // The new length is 0 to size minus 1, so the result can be empty, which the later
            // steps and check have to accept.
            if (input.size() > 4)
                input.resize(rng() % input.size());
            break;
        }
    }
    return input;
}

// Prints the full size but at most the first 400 bytes; a longer input has to be made again by
// running with the same seed.
[[noreturn]] void fault(const std::string &input, const std::string &what)
{
    std::fprintf(stderr, "FAULT: %s\ninput (%zu bytes):", what.c_str(), input.size());
    for (unsigned char c : input.substr(0, 400))
        std::fprintf(stderr, " %02X", c);
    std::fprintf(stderr, "\n");
    std::exit(1);
}

// Every byte, going on after each event as the port does once it is handled.
void feedAll(serial::PacketScanner &scanner, std::string_view bytes)
{
    // Feed returns how many bytes it took and the rest is offered again. It must take at least one
    // byte each time, or this loop would not end.
    while (!bytes.empty())
        bytes.remove_prefix(scanner.Feed(bytes));
}

// Feeds the input to fresh detectors in pieces that end at the cuts, then feeds what is left. With
// 10 bytes and cuts 3 and 7 the pieces are bytes 0-2, 3-6 and 7-9; with no cuts it is one piece.
std::vector<std::string> run(TModelGroup group, std::size_t packetSize, const std::string &input,
                             const std::vector<std::size_t> &cuts)
{
    Line line(group, packetSize);
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        // A cut that does not move forward or lies past the end is passed over, which keeps substr
        // inside the input.
        if (cut <= from || cut > input.size())
            continue;
        feedAll(line.scanner, std::string_view(input).substr(from, cut - from));
        from = cut;
    }
    feedAll(line.scanner, std::string_view(input).substr(from));
    return line.events;
}

void check(TModelGroup group, std::size_t packetSize, const std::string &input, std::mt19937_64 &rng)
{
    const std::vector<std::string> whole = run(group, packetSize, input, {});
    std::vector<std::size_t> cuts;
    // Each inner position becomes a cut one time in three, so pieces average about three bytes and
    // often split a control pair.
    for (std::size_t i = 1; i < input.size(); ++i)
        if (rng() % 3 == 0)
            cuts.push_back(i);
    if (run(group, packetSize, input, cuts) != whole)
        fault(input, "detector events depend on how the bytes arrive");

    // These live across calls, so the reader starts from what earlier packets left in them. A
    // fault found here may need the whole seeded run to show again, not just the printed input.
    static comms::TLinkBlock block;
    static comms::TSamHeaders headers;
    for (const std::string &event : whole) {
        if (event[0] != 'B')
            continue;
        const std::string packet = event.substr(1);
        if (packet.size() > serial::kMaxPacketBytes + 4)
            fault(input, "packet longer than the input buffer");
        std::int32_t len = 0;
        const auto trim = comms::TSam5200Trim(rng() % 6);
        comms::ReadSamBlock(block, len, headers, group, rng() % 2 == 0, packet, trim);
        if (len < 0 || len > comms::kBlockBytes)
            fault(input, "block length outside the buffer");
    }
}

} // namespace

int main(int argc, char **argv)
{
    const fuzz::Options o = fuzz::ParseOptions(argc, argv);
    std::mt19937_64 rng(o.seed);
    const std::vector<std::string> pool = seeds();
    const TModelGroup groups[] = {TModelGroup::Crc, TModelGroup::Sam5100, TModelGroup::Sam5200, TModelGroup::Sum};
    const auto start = std::chrono::steady_clock::now();
    long done = 0;
    // With a positive seconds value the clock alone ends the loop and the iteration count is
    // ignored. The clock is read before each input, so a run ends a little late, by one input at
    // most.
    for (;; ++done) {
        if (o.seconds > 0) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > o.seconds)
                break;
        } else if (done >= o.iterations) {
            break;
        }
        const std::string input = mutate(pool[rng() % pool.size()], rng, pool);
        const TModelGroup group = groups[rng() % 4];
        // A third of the Sam5100 inputs are cut by a packet size of 13 to 52 bytes; the rest pass
        // 0 and use the end string.
        const std::size_t packetSize = group == TModelGroup::Sam5100 && rng() % 3 == 0 ? 13 + rng() % 40 : 0;
        check(group, packetSize, input, rng);
    }
    std::printf("%ld inputs, no fault\n", done);
    return 0;
}
