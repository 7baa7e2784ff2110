#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/bytes.h"

// The register's side of the SAM650 and SAM600 families' blocks, written
// apart from the decoders: program records and frames, report records and blocks.
namespace sam650test {

using testsupport::Bytes;

// Why a report's 8-byte total is a known failure of the family suite's column check.
inline constexpr const char *kTwoHalfTotalReason =
    "8-byte signed two-half total reaches 18 digits of cents; no column type keeps more than 15 exactly";

// A record of Size zero bytes with hex pieces placed at their offsets.
Bytes rec(int Size, std::initializer_list<std::pair<int, const char *>> Pieces);
// A received program block as the register frames it: frame start and
// block header (the block number in it), then the data as a send block lays
// it out (the count word and the records), then DLE ETX and the check byte.
std::string receivedBlock(const Bytes &Data, int BlkNum);

// V as N little-endian bytes.
Bytes le(std::uint64_t v, int n);
// The 8-byte form: the high half the value's hundred-millions (signed), the
// low half the last eight digits; a negative value above -100 000 000 is
// all in the low half.
Bytes eight(std::int64_t v);
Bytes text12(const std::string &s);
Bytes cat(std::initializer_list<Bytes> parts);
// Count and total (cents): financial, time, daily, clerk and group records.
Bytes countTotal(std::int64_t count, std::int64_t cents);

struct Head {
    std::array<std::uint8_t, 8> digits{0, 0, 0, 0, 0, 0, 1, 2};
    std::uint8_t modeArea = 0;
    int recsPerBlk = 0;
};

// DLE STX, the machine's digits, the command, the mode and area, the
// records a block holds (bytes 19 and 20); the records; DLE ETX and a check byte.
std::string block(const Head &h, const Bytes &records);
// The blocks of a poll: the records, PerBlock (else Head.recsPerBlk) to a block.
std::vector<std::string> blocks(const Head &h, const std::vector<Bytes> &records, int PerBlock = 0);
void writePoll(const std::string &name, const std::vector<std::string> &blocks);

} // namespace sam650test
