#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "testsupport/bytes.h"

namespace sam1000test {

using testsupport::Bytes;

// A received block as the link stores it: DLE STX, the register's head
// (the block number as four BCD digits), the records, DLE ETX and the
// check, from Data laid out as a send block (its head, then the records).
std::string receivedBlock(const Bytes &Data, int BlkNum);
// Records behind an empty send head, as receivedBlock takes them.
Bytes sent(const Bytes &Records);
// A record of Size zero bytes with hex pieces placed at their offsets.
Bytes rec(int Size, std::initializer_list<std::pair<int, const char *>> Pieces);
Bytes cat(std::initializer_list<Bytes> Parts);

} // namespace sam1000test
