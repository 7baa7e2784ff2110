/*
 * Builds the simulated register's frames and splits an incoming byte stream into blocks, replies
 * and noise. frame wraps a body and adds its check; the Decoder's feed walks the bytes through a
 * state machine and finishBlock recomputes the check with the same checkOf. The state lasts
 * between calls, so a sequence may arrive in pieces. feed does not look at the gap before its
 * bytes, so expire has to be called first for a stale block to be given up.
 */
#include "testsupport/simreg/codecs.h"

#include <cctype>
#include <cstdio>

namespace simreg {

std::uint16_t crc16arc(std::string_view bytes)
{
    // Starts from 0 and shifts right, low bit first; the text "123456789" gives BB3Dh.
    std::uint16_t crc = 0;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? std::uint16_t((crc >> 1) ^ 0xA001) : std::uint16_t(crc >> 1);
    }
    return crc;
}

std::string doubleDles(std::string_view bytes)
{
    std::string out;
    for (char c : bytes) {
        out += c;
        if (c == DLE)
            out += c;
    }
    return out;
}

namespace {

std::uint8_t sum(std::string_view bytes)
{
    unsigned total = 0;
    for (unsigned char c : bytes)
        total += c;
    return std::uint8_t(total);
}

int checkBytes(Framing framing)
{
    return framing == Framing::Sum ? 1 : 2;
}

bool doubles(Framing framing)
{
    return framing != Framing::Sam5100;
}

// The check of a frame from its body (DLEs single) and its wire bytes.
std::string checkOf(Framing framing, std::string_view body)
{
    switch (framing) {
    case Framing::Crc: {
        const std::uint16_t crc = crc16arc(std::string(body) + ETX);
        return {char(crc & 0xFF), char(crc >> 8)};
    }
    case Framing::Sam5100: {
        unsigned total = 0;
        for (unsigned char c : body)
            total += c;
        // Bit 7 of the total is in neither byte: a total of 0181h gives 01 01.
        return {char(total & 0x7F), char((total >> 8) & 0x7F)};
    }
    // For the body 01: 10h + 02h + 01h + 10h + 03h = 26h, inverted D9h.
    case Framing::Sum:
        // Every byte of the frame, a data DLE counted once.
        return {char(~sum(std::string{DLE, STX} + std::string(body) + std::string{DLE, ETX}))};
    }
    return {};
}

} // namespace

std::string frame(Framing framing, std::string_view body)
{
    std::string out{DLE, STX};
    out += doubles(framing) ? doubleDles(body) : std::string(body);
    out += DLE;
    out += ETX;
    return out + checkOf(framing, body);
}

void Decoder::flushNoise(std::vector<Event> &out)
{
    if (noise_.empty())
        return;
    // Only a single FFh on its own counts as a lone byte; two in a row are noise.
    if (noise_ == "\xFF")
        out.push_back({Event::LoneByte, {}, noise_});
    else
        out.push_back({Event::Noise, {}, noise_});
    noise_.clear();
}

// A SAM5100 body starts with its length (low 8 bits): a DLE ETX before the
// body is that long is data, as the register reads it.
bool Decoder::lengthAgrees() const
{
    // Compared modulo 256: a 300-byte body must start with 2Ch. For the other framings this is
    // always true.
    return framing_ != Framing::Sam5100 || body_.empty() || std::uint8_t(body_.size()) == std::uint8_t(body_[0]);
}

void Decoder::finishBlock(std::vector<Event> &out)
{
    // raw_ ends with the check bytes here, as the last one was just added. The check is computed
    // over the body with its DLEs made single.
    const std::string check = raw_.substr(raw_.size() - std::size_t(checkBytes(framing_)));
    const bool good = check == checkOf(framing_, body_);
    out.push_back({good ? Event::Block : Event::BadCheck, body_, raw_});
    raw_.clear();
    body_.clear();
    state_ = State::Idle;
}

std::vector<Event> Decoder::expire(std::int64_t nowMs)
{
    std::vector<Event> out;
    // A DLE waiting outside a block (State::Dle) does not expire.
    const bool inBlock = state_ == State::Body || state_ == State::BodyDle || state_ == State::Check;
    if (!inBlock || nowMs - lastByteMs_ < kBlockGapMs)
        return out;
    // The whole cut block becomes noise; its bytes are not searched again for a sequence inside
    // it.
    noise_ += raw_;
    raw_.clear();
    body_.clear();
    state_ = State::Idle;
    flushNoise(out);
    return out;
}

std::vector<Event> Decoder::feed(std::string_view bytes, std::int64_t endMs)
{
    std::vector<Event> out;
    // An empty feed must not renew the time, or an unfinished block would never expire.
    if (!bytes.empty())
        lastByteMs_ = endMs;
    for (char c : bytes) {
        switch (state_) {
        case State::Idle:
            if (c == DLE)
                state_ = State::Dle;
            else
                noise_ += c;
            break;
        case State::Dle:
            if (c == STX) {
                flushNoise(out);
                raw_ = {DLE, STX};
                body_.clear();
                state_ = State::Body;
            } else if (c == ACK || c == NAK || c == EOT) {
                flushNoise(out);
                out.push_back({c == ACK ? Event::Ack : c == NAK ? Event::Nak : Event::Eot, {}, {DLE, c}});
                state_ = State::Idle;
            } else {
                // The DLE held back started nothing, so it is noise. After a second DLE the state
                // stays, as that one may still start a sequence: 10 10 02 gives one noise byte and
                // opens a block.
                noise_ += DLE;
                if (c == DLE) {
                    state_ = State::Dle;
                } else {
                    noise_ += c;
                    state_ = State::Idle;
                }
            }
            break;
        case State::Body:
            raw_ += c;
            if (c == DLE)
                state_ = State::BodyDle;
            else
                body_ += c;
            break;
        case State::BodyDle:
            raw_ += c;
            // When the length does not agree, DLE ETX falls through to the last branch and is kept
            // as data.
            if (c == ETX && lengthAgrees()) {
                checkLeft_ = checkBytes(framing_);
                state_ = State::Check;
            } else if (c == STX && doubles(framing_)) {
                // A new block starts inside this one: the cut block is noise.
                raw_.resize(raw_.size() - 2);
                // Without the new DLE STX: 10 02 41 10 02 reports 10 02 41 as noise.
                noise_ += raw_;
                flushNoise(out);
                raw_ = {DLE, STX};
                body_.clear();
                state_ = State::Body;
            } else if (c == DLE && doubles(framing_)) {
                body_ += DLE;
                state_ = State::Body;
            } else {
                // The DLE was plain data. If another DLE follows, that one is held in turn, since
                // in SAM5100 framing it may belong to the closing DLE ETX.
                body_ += DLE;
                if (c == DLE) {
                    state_ = State::BodyDle;
                } else {
                    body_ += c;
                    state_ = State::Body;
                }
            }
            break;
        case State::Check:
            raw_ += c;
            if (--checkLeft_ == 0)
                finishBlock(out);
            break;
        }
    }
    return out;
}

std::vector<Event> Decoder::quiet(std::int64_t nowMs)
{
    std::vector<Event> out = expire(nowMs);
    // Noise ahead of a pending DLE stays, as the next byte decides whether that DLE belongs to it.
    if (state_ == State::Idle)
        flushNoise(out);
    return out;
}

std::string hex(std::string_view bytes)
{
    std::string out;
    // Room for a space, two digits and the closing zero.
    char buffer[4];
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, out.empty() ? "%02X" : " %02X", c);
        out += buffer;
    }
    return out;
}

std::vector<std::string> recordBlocks(const std::vector<std::string> &Records, std::size_t PerBlock, int Filler)
{
    std::vector<std::string> out;
    // Five records at two a block give blocks of 2, 2 and 1; no records give no block, not even
    // filler. PerBlock must be above zero, or the loop does not advance.
    for (std::size_t i = 0; i < Records.size(); i += PerBlock) {
        std::string b;
        for (std::size_t j = i; j < Records.size() && j < i + PerBlock; ++j)
            b += Records[j];
        out.push_back(b + std::string(std::size_t(Filler), '\0'));
    }
    return out;
}

std::string littleEndian(std::uint64_t Value, int Count)
{
    std::string out;
    // 1234h with Count 2 gives 34 12. Count must not pass 8, the bytes of Value.
    for (int i = 0; i < Count; ++i)
        out += char(std::uint8_t(Value >> (8 * i)));
    return out;
}

std::string unhex(std::string_view text)
{
    std::string out;
    // -1 means that no first digit is waiting. Other characters are skipped even between the two
    // digits of a byte, and an odd last digit is dropped: "1 0 2" gives the one byte 10h.
    int high = -1;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            continue;
        const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::toupper(c) - 'A' + 10);
        if (high < 0) {
            high = v;
        } else {
            out += char(high * 16 + v);
            high = -1;
        }
    }
    return out;
}

} // namespace simreg
