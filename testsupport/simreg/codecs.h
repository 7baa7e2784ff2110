#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The simulated register's own framing: written from the register's side of
// the line, apart from the link's code, and checked against the same vectors.
namespace simreg {

inline constexpr char DLE = 0x10, STX = 0x02, ETX = 0x03, EOT = 0x04, ACK = 0x06, NAK = 0x15;

// The four framings of the register families.
enum class Framing {
    Crc,     // DLEs doubled, CRC-16/ARC low byte first over the body and ETX
    Sam5100, // nothing doubled, two 7-bit sum bytes over the body
    Sum,     // DLEs doubled (request blocks hold none), inverted byte sum over the whole frame
};

std::uint16_t crc16arc(std::string_view bytes);
std::string doubleDles(std::string_view bytes);

// A complete frame of one block body.
std::string frame(Framing framing, std::string_view body);

// What the streaming decoder reports.
struct Event {
    enum Kind { Block, BadCheck, Ack, Nak, Eot, Noise, LoneByte } kind;
    std::string body;  // Block, BadCheck: the body with doubled DLEs made single
    std::string raw;   // the bytes as they came
};

// How long a block may wait for its next byte: a block the line leaves
// unfinished for longer is given up, as a register's character time-out does
// (the host's own block time-out is as long).
inline constexpr std::int64_t kBlockGapMs = 3000;

// Reads a byte stream as the register hears it: blocks from DLE STX to their
// check bytes, DLE ACK, NAK and EOT, lone FFh bytes, and noise. It
// resynchronises on every DLE STX, and SAM5100 framing, whose blocks may hold
// DLE STX, on a block left unfinished for kBlockGapMs: that block is noise.
// Noise is reported when the next sequence starts or the line goes quiet.
class Decoder {
public:
    explicit Decoder(Framing framing) : framing_(framing) {}
    // Bytes whose last one has come off the line at endMs (the clock's time).
    std::vector<Event> feed(std::string_view bytes, std::int64_t endMs);
    // Gives up a block whose last byte came kBlockGapMs or more before
    // nowMs, when the line had nothing new: before bytes read at nowMs.
    std::vector<Event> expire(std::int64_t nowMs);
    // The line has been quiet up to nowMs: pending noise ends, and so does a
    // block left unfinished (expire).
    std::vector<Event> quiet(std::int64_t nowMs);

private:
    void flushNoise(std::vector<Event> &out);
    void finishBlock(std::vector<Event> &out);
    bool lengthAgrees() const;

    Framing framing_;
    enum class State { Idle, Dle, Body, BodyDle, Check } state_ = State::Idle;
    std::string raw_;
    std::string body_;
    std::string noise_;
    int checkLeft_ = 0;
    std::int64_t lastByteMs_ = 0;
};

std::string hex(std::string_view bytes);
// Records into report blocks of at most PerBlock records, each followed by Filler zero bytes.
std::vector<std::string> recordBlocks(const std::vector<std::string> &Records, std::size_t PerBlock, int Filler = 0);
// The low Count bytes of Value, lowest first.
std::string littleEndian(std::uint64_t Value, int Count);
// "10 02 0A" (spaces optional) to bytes.
std::string unhex(std::string_view text);

} // namespace simreg
