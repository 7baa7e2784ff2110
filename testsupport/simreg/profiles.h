#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "testsupport/simreg/codecs.h"

// One row per model group: how the register frames, numbers and ends what it
// sends and where its requests keep their bytes. The exchanges fill in the
// conversations; the families add their rows' details.
namespace simreg {

struct Profile {
    const char *group;  // "crc", "5100", "sum", "5200"
    Framing framing;
    // Command bytes of the register's requests.
    std::uint8_t cmdSend, cmdReceive, cmdReport, cmdStatus;
    // Where the command byte stands in a request body.
    int requestCmdPos;
    // The numbering of the register's blocks: the first block's number for a
    // transfer of n blocks and the last one's.
    bool countsDownToZero;  // CRC group: n-1 .. 0; others n .. 1
    bool bcdBlockNumber;    // SAM1000: four BCD digits
    bool eotAfterLast;      // DLE EOT after the last block's ACK
    // Where a status reply puts 0xFF and the character, and a status answer its status byte.
    int statusPos;
    // The bytes of a block in memory before its records (the sum group's
    // two leading bytes).
    int recordsAt = 0;
};

// "5100", "6500", "1000", "650", "600" or "5200"; nullptr for another name.
const Profile *profileFor(std::string_view model);

// The body of the register's block `index` (0-based) of `total` answering the
// request body `request`, with these records (for the sum group the block's
// bytes from its two leading bytes on).
std::string registerBlock(const Profile &profile, std::string_view request, int index, int total,
                          std::string_view records);
// The memory key of a report: SAM5100 the area byte and the code; the sum
// group the area and mode byte (area + 2 x mode) and the code; the CRC group
// the code.
std::string reportKey(const Profile &profile, std::uint8_t areaOrMode, std::uint8_t code);

// A status reply (0xFF and the character) and a status answer (status byte).
std::string statusReply(const Profile &profile, char character);
std::string statusAnswer(const Profile &profile, std::uint8_t status);

} // namespace simreg
