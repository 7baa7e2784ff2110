#pragma once

#include <string>

// A SAM6500 block as the link stores it from the register: DLE STX, the
// block (header and records, as a send block lays them out), DLE ETX and
// the CRC-16/ARC of block and ETX, low byte first.
namespace sam6500test {

std::string ReceivedFrame(const std::string &Block, int BlkNum);

} // namespace sam6500test
