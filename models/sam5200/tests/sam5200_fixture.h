#pragma once

#include <string>
#include <vector>

#include "testsupport/family/family_suite.h"

// What the SAM5200 tests share: the link's framing of a received block and
// the family's pinned cases.
namespace sam5200test {

using familytest::Bytes;

// A received block as the link hands it: the send block (two head bytes and
// the records) and three bytes after the records.
std::string ReceivedBlock(const Bytes &SendBlock, int BlkNum);
// A record of Size zero bytes with hex pieces placed at their offsets.
Bytes Rec(int Size, std::initializer_list<std::pair<int, const char *>> Pieces);
// The two head bytes and the records.
Bytes Block(std::initializer_list<Bytes> Records);

std::vector<familytest::TSendCase> SendCases();
std::vector<familytest::TReceiveCase> ReceiveCases();
std::vector<familytest::TDefaultCase> DefaultCases();
std::vector<familytest::TRoundTripRule> RoundTripRules();

} // namespace sam5200test
