#pragma once

#include <string>

#include "testsupport/bytes.h"
#include "testsupport/family/family_suite.h"

namespace sam5100test {

// The SAM5100 family for the generic family suite.
const familytest::TFamily &Sam5100Family();

// A received block of the given records as the register sends it: DLE STX,
// the header with the block number in byte 3, the records from byte 9, DLE
// ETX and two check bytes.
std::string receivedBlock(const testsupport::Bytes &records, int blkNum);
// A zero record of Size bytes with the given hex pieces at their positions.
testsupport::Bytes rec(int size, std::initializer_list<std::pair<int, const char *>> pieces);
testsupport::Bytes cat(std::initializer_list<testsupport::Bytes> parts);

} // namespace sam5100test
