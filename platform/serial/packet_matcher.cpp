/*
 * Finds packets in a byte stream for several matchers at once. While no matcher owns the stream,
 * Scan offers each byte to the enabled ones until a start string completes; that matcher then owns
 * the stream, and Collect takes each byte until the packet completes, overflows or is dropped.
 * Fire resets and disables the matcher before handing the packet to Matched. Feed then stops and
 * returns how many bytes it took, so the caller can wait before passing on the rest.
 */
#include "platform/serial/packet_matcher.h"

#include <algorithm>

namespace serial {

namespace {

constexpr std::uint8_t DLE = 0x10;

// Bytes that break off a packet when they follow a DLE that is not doubled.
bool dropsPacket(std::uint8_t byte)
{
    return byte == 0x02 || byte == 0x04 || byte == 0x06 || byte == 0x15;
}

} // namespace

void PacketMatcher::SetStartString(std::string_view start)
{
    start_ = start;
    window_.clear();
}

void PacketMatcher::SetEndString(std::string_view end)
{
    endString_ = end;
}

void PacketMatcher::SetEnabled(bool enabled)
{
    // Goes through the scanner so that it also gives up its owner; otherwise the stream would stay
    // with a disabled matcher. Enabling a matcher that is already enabled leaves its match in
    // progress alone.
    if (!enabled && collecting_ && scanner_)
        scanner_->Abandon(this);
    if (enabled && !enabled_)
        ResetMatch();
    enabled_ = enabled;
}

void PacketMatcher::ResetMatch()
{
    window_.clear();
    packet_.clear();
    collecting_ = false;
    pendingDle_ = false;
    trailerLeft_ = -1;
}

// Adds a byte to the start window; true when the start string is complete.
bool PacketMatcher::OfferStart(std::uint8_t byte)
{
    if (start_.empty())
        return false;
    window_.push_back(char(byte));
    // The window slides by one byte, so a false beginning hides nothing: for the start "AB", the
    // bytes A, A, B still match.
    if (window_.size() > start_.size())
        window_.erase(0, window_.size() - start_.size());
    return window_ == start_;
}

void PacketMatcher::SetShortPacket(int size, std::string_view end)
{
    // Used only with the PacketSize condition, as a second, exact size at which a packet with this
    // ending is complete.
    shortSize_ = size;
    shortEnd_ = end;
}

bool PacketMatcher::EndsWith(const std::string &packet, const std::string &end)
{
    const std::size_t n = end.size();
    if (packet.size() < n)
        return false;
    const std::size_t from = packet.size() - n;
    for (std::size_t i = 0; i < n; ++i)
        if (end[i] != '?' && end[i] != packet[from + i])
            return false;
    return true;
}

bool PacketMatcher::EndMatchesPlain() const
{
    // The end may not overlap the start string: with start "AB" and end "BC", the packet "ABC" is
    // not complete.
    return !endString_.empty() && packet_.size() >= start_.size() + endString_.size() &&
           EndsWith(packet_, endString_);
}

// Called once the end string matched: where it starts, the packet's own
// count must put its end.
bool PacketMatcher::LengthAgrees() const
{
    if (lengthAt_ < 0)
        return true;
    const std::size_t at = std::size_t(lengthAt_);
    const std::size_t endAt = packet_.size() - endString_.size();
    // The count covers the bytes from its own position up to the end string: at index 2 with the
    // end starting at 7 it must be 5. It is compared modulo 256, so a distance of 260 agrees with
    // 4.
    return endAt > at && std::uint8_t(endAt - at) == std::uint8_t(packet_[at]);
}

bool PacketMatcher::IsShortPacket() const
{
    return shortSize_ > 0 && packet_.size() == std::size_t(shortSize_) &&
           packet_.size() >= start_.size() + shortEnd_.size() && EndsWith(packet_, shortEnd_);
}

// The doubled-DLE reading needs an end string of DLE, one other byte and
// wildcards only.
bool PacketMatcher::DoubledEndUsable() const
{
    if (endString_.size() < 2 || std::uint8_t(endString_[0]) != DLE || endString_[1] == '?' ||
        std::uint8_t(endString_[1]) == DLE)
        return false;
    return std::all_of(endString_.begin() + 2, endString_.end(), [](char c) { return c == '?'; });
}

PacketMatcher::Step PacketMatcher::Collect(std::uint8_t byte)
{
    if (end_ == EndCondition::PacketSize) {
        packet_.push_back(char(byte));
        // The size includes the start string, which Scan has already put into the packet.
        if (packet_.size() >= std::size_t(std::max(packetSize_, 0)) || IsShortPacket())
            return Step::Complete;
        return packet_.size() > kMaxPacketBytes ? Step::Overflow : Step::More;
    }
    if (dleDoubled_ && DoubledEndUsable())
        return CollectDoubled(byte);
    packet_.push_back(char(byte));
    if (EndMatchesPlain() && LengthAgrees())
        return Step::Complete;
    return packet_.size() > kMaxPacketBytes ? Step::Overflow : Step::More;
}

PacketMatcher::Step PacketMatcher::CollectDoubled(std::uint8_t byte)
{
    // Once the end pair was seen, the wildcard bytes are taken as they come, a DLE among them
    // included.
    if (trailerLeft_ >= 0) {
        packet_.push_back(char(byte));
        return --trailerLeft_ == 0 ? Step::Complete : Step::More;
    }
    if (!pendingDle_) {
        if (byte == DLE)
            pendingDle_ = true;
        else
            packet_.push_back(char(byte));
        // The DLE held back counts towards the limit, though it is not in the packet yet.
        return packet_.size() + (pendingDle_ ? 1 : 0) > kMaxPacketBytes ? Step::Overflow : Step::More;
    }
    pendingDle_ = false;
    // Only a DLE that is not itself the second of a pair can open the end. With the end 10 45 and
    // one wildcard, the bytes 41 10 10 45 10 45 07 end at 07; plain matching would stop at the
    // second-last 10.
    if (byte == std::uint8_t(endString_[1])) {
        packet_.push_back(char(DLE));
        packet_.push_back(char(byte));
        trailerLeft_ = int(endString_.size()) - 2;
        return trailerLeft_ == 0 ? Step::Complete : Step::More;
    }
    if (byte != DLE && dropsPacket(byte))
        return Step::DropRescan;
    // Both bytes are kept, so a doubled DLE stays doubled in the packet handed on.
    packet_.push_back(char(DLE));
    packet_.push_back(char(byte));
    return packet_.size() > kMaxPacketBytes ? Step::Overflow : Step::More;
}

void PacketScanner::Add(PacketMatcher *matcher)
{
    // Adding twice keeps one entry. The order of adding decides who takes the stream when two
    // start strings complete on the same byte.
    if (std::find(matchers_.begin(), matchers_.end(), matcher) == matchers_.end())
        matchers_.push_back(matcher);
    matcher->scanner_ = this;
}

void PacketScanner::Remove(PacketMatcher *matcher)
{
    if (owner_ == matcher)
        owner_ = nullptr;
    matchers_.erase(std::remove(matchers_.begin(), matchers_.end(), matcher), matchers_.end());
    matcher->scanner_ = nullptr;
    matcher->ResetMatch();
}

void PacketScanner::Abandon(PacketMatcher *matcher)
{
    // Unlike Remove, this leaves the matcher registered and its enabled state unchanged, so an
    // enabled one looks for its start again.
    if (owner_ == matcher)
        owner_ = nullptr;
    matcher->ResetMatch();
}

std::size_t PacketScanner::Feed(std::string_view bytes)
{
    fired_ = false;
    std::size_t taken = 0;
    while (taken < bytes.size() && !fired_)
        FeedByte(std::uint8_t(bytes[taken++]));
    return taken;
}

void PacketScanner::FeedByte(std::uint8_t byte)
{
    if (!owner_) {
        Scan(byte);
        return;
    }
    PacketMatcher *m = owner_;
    switch (m->Collect(byte)) {
    case PacketMatcher::Step::More:
        return;
    case PacketMatcher::Step::Complete:
        Fire(m, std::move(m->packet_));
        return;
    case PacketMatcher::Step::Overflow:
        Abandon(m);
        m->Dropped("Packet_Overflow");
        return;
    case PacketMatcher::Step::DropRescan:
        Abandon(m);
        m->Dropped("Packet_Dropped");
        // The dropped packet had swallowed this DLE, which may open the next start string, so it
        // is scanned again. The byte after it goes through FeedByte because that scan may already
        // have given the stream an owner.
        Scan(DLE);
        FeedByte(byte);
        return;
    }
}

void PacketScanner::Fire(PacketMatcher *m, std::string packet)
{
    if (owner_ == m)
        owner_ = nullptr;
    // The state is reset before Matched runs, so that an override which enables the matcher again
    // is not undone here. The packet came by value and survives the reset.
    m->ResetMatch();
    m->enabled_ = false;
    fired_ = true;
    m->Matched(std::move(packet));
}

void PacketScanner::Scan(std::uint8_t byte)
{
    // Copy: a handler may add or remove detectors.
    const std::vector<PacketMatcher *> matchers = matchers_;
    for (PacketMatcher *m : matchers) {
        if (!m->enabled_ || !m->OfferStart(byte))
            continue;
        if (m->end_ == EndCondition::None) {
            // Without an end condition the start string is the whole packet. Nobody takes the
            // stream, so the other matchers still see this byte.
            Fire(m, m->start_);
            continue;
        }
        m->window_.clear();
        m->packet_ = m->start_;
        m->collecting_ = true;
        // Bytes from before the packet must not join with bytes after it to form a start string.
        for (PacketMatcher *other : matchers_)
            if (other != m)
                other->window_.clear();
        owner_ = m;
        m->Started();
        // A size no larger than the start string is already reached and must not wait for another
        // byte. Started has run by then, so Matched can stop a timer it set.
        if (m->end_ == EndCondition::PacketSize && m->packet_.size() >= std::size_t(std::max(m->packetSize_, 0)))
            Fire(m, std::move(m->packet_));
        return;
    }
}

} // namespace serial
