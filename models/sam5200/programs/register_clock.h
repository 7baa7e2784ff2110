#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/block_buf.h"
#include "platform/core/datetime.h"

// The register's date and time in program 12: year x 10000 + month x 100 +
// day - 20000000, then hour x 100 + minute, each 4 bytes little-endian.
namespace sam5200 {

// Writes the PC's date and time, or the table's when "SendType" of the
// settings section is 0 (absent: 1). A date before 2000 is a conversion error.
void RegisterClockToBuf(TBlockBuf &Buf, std::int32_t Pos, const std::string &Section, plat::TDateTime Date,
                        plat::TDateTime Time);
// Reads them: a two-digit year below 90 is this century. A date that does not
// exist is 1 January 2000 and a time that does not exist 12:00, each shown to Show.
void RegisterClockFromBuf(const TBlockBuf &Buf, std::int32_t Pos, plat::TDateTime &Date, plat::TDateTime &Time,
                          const std::function<void(const std::string &)> &Show);

} // namespace sam5200
