#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Packet detection on the bytes of one port, without Qt: what the data-packet
// detectors of a port match and how they share the stream. DataPacket adds
// time-outs and delivers the events; the fuzz runner drives this directly.
namespace serial {

enum class EndCondition {
    None,       // fires as soon as the start string has been seen
    String,     // collects until the end string ("?" matches any byte)
    PacketSize, // collects PacketSize bytes counted from the first start byte
};

class PacketScanner;

// The most bytes a packet may collect: the port's input buffer.
inline constexpr std::size_t kMaxPacketBytes = 6000;

// One detector's settings and matching state. A detector that fired stays
// off until it is enabled again (no auto-enable).
class PacketMatcher {
public:
    virtual ~PacketMatcher() = default;

    void SetStartString(std::string_view start);
    void SetEndString(std::string_view end);
    void SetEndCondition(EndCondition condition) { end_ = condition; }
    void SetPacketSize(int size) { packetSize_ = size; }
    // With the [packet size] end condition, a shorter packet of a known form
    // ends too: one of exactly `size` bytes whose last bytes match `end`
    // ("?" matches any byte). Size 0 has none.
    void SetShortPacket(int size, std::string_view end);
    // Lines whose blocks carry every data DLE twice: a DLE DLE is data and
    // never part of an end match, and a DLE STX, EOT, ACK or NAK inside a
    // packet drops it. The bytes of the end string's "?" places are taken raw.
    void SetDleDoubled(bool doubled) { dleDoubled_ = doubled; }
    // Lines whose blocks carry their DLEs single and count their own bytes:
    // the byte at `pos` of a packet (its start bytes counted; -1: none)
    // gives the number of bytes from itself up to the end string, low 8
    // bits. With the [string] end condition, an end string that comes where
    // that count does not put it is data.
    void SetLengthAt(int pos) { lengthAt_ = pos; }
    void SetEnabled(bool enabled);

    const std::string &StartString() const { return start_; }
    const std::string &EndString() const { return endString_; }
    EndCondition End() const { return end_; }
    int PacketSize() const { return packetSize_; }
    bool DleDoubled() const { return dleDoubled_; }
    bool Enabled() const { return enabled_; }
    bool Collecting() const { return collecting_; }

protected:
    // Called while the scanner runs: a whole packet (start bytes included),
    // the start of a packet, and a packet given up ("why" names the reason).
    virtual void Matched(std::string packet) = 0;
    virtual void Started() {}
    virtual void Dropped(std::string_view why) { (void)why; }

private:
    friend class PacketScanner;
    enum class Step { More, Complete, DropRescan, Overflow };

    void ResetMatch();
    bool OfferStart(std::uint8_t byte);
    Step Collect(std::uint8_t byte);
    Step CollectDoubled(std::uint8_t byte);
    bool EndMatchesPlain() const;
    bool LengthAgrees() const;
    bool IsShortPacket() const;
    static bool EndsWith(const std::string &packet, const std::string &end);
    bool DoubledEndUsable() const;

    std::string start_;
    std::string endString_;
    EndCondition end_ = EndCondition::None;
    int packetSize_ = 0;
    int shortSize_ = 0;
    std::string shortEnd_;
    bool dleDoubled_ = false;
    int lengthAt_ = -1;
    bool enabled_ = false;
    PacketScanner *scanner_ = nullptr;

    std::string window_;
    std::string packet_;
    bool collecting_ = false;
    bool pendingDle_ = false;
    int trailerLeft_ = -1;
};

// The detectors of one port. While a detector with an end condition collects
// a packet, no other detector matches inside it.
class PacketScanner {
public:
    void Add(PacketMatcher *matcher);
    void Remove(PacketMatcher *matcher);
    const std::vector<PacketMatcher *> &Matchers() const { return matchers_; }

    // Scans bytes up to and including the one that completes a packet (a
    // detector fired) and returns how many it took: the rest waits until the
    // event has been handled, as bytes wait in a port's input buffer.
    std::size_t Feed(std::string_view bytes);
    // A detector gives up the packet it collects (time-out, disabled).
    void Abandon(PacketMatcher *matcher);

private:
    void FeedByte(std::uint8_t byte);
    void Scan(std::uint8_t byte);
    // A whole packet: the detector goes off and gets its event.
    void Fire(PacketMatcher *m, std::string packet);

    std::vector<PacketMatcher *> matchers_;
    PacketMatcher *owner_ = nullptr;
    bool fired_ = false;
};

} // namespace serial
