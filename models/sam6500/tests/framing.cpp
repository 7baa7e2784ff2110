/*
 * Wraps a block in link framing plus checksum.
 */
#include "models/sam6500/tests/framing.h"

#include "testsupport/simreg/codecs.h"

namespace sam6500test {

std::string ReceivedFrame(const std::string &Block, int)
{
    // Both DLE bytes and STX stay outside the CRC.
    const std::uint16_t crc = simreg::crc16arc(Block + '\x03');
    // A CRC of 0x1234 ends the frame as 34 12.
    return std::string("\x10\x02", 2) + Block + std::string("\x10\x03", 2) + char(crc & 0xFF) + char(crc >> 8);
}

} // namespace sam6500test
