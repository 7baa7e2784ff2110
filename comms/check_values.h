#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Check values of the register blocks and the DLE rules that go with them.
namespace comms {

inline constexpr std::uint8_t DLE = 0x10, STX = 0x02, ETX = 0x03, EOT = 0x04, ACK = 0x06, NAK = 0x15;

// The start and end strings the link's detectors look for ("?" matches any byte).
inline const std::string kDleEot{char(DLE), char(EOT)};
inline const std::string kDleStx{char(DLE), char(STX)};
inline const std::string kDleEtx{char(DLE), char(ETX)};
inline const std::string kDleEtxOneByte = kDleEtx + "?";
inline const std::string kDleEtxTwoBytes = kDleEtx + "??";

// CRC-16/ARC (reflected 8005h, initial 0): "123456789" gives BB3Dh.
std::uint16_t Crc16(std::string_view bytes);
// The CRC over a range that may hold doubled DLEs: a DLE is left out when the
// byte before it was not a left-out DLE (a doubled DLE counts once, the DLE
// of DLE ETX not at all).
std::uint16_t CrcDleRule(std::string_view bytes);
// The two 7-bit sum bytes as one value, first byte low: sum AND 7Fh, then
// (sum shifted right 8) AND 7Fh.
std::uint16_t SumPair7(std::string_view bytes);
// The inverted low byte of the byte sum, every byte counted.
std::uint8_t SumCheck(std::string_view bytes);
// The same under the sum rule: a DLE that directly follows a counted DLE is
// left out (a doubled DLE counts once, a single DLE counts).
std::uint8_t SumCheckDleRule(std::string_view bytes);

// Every DLE doubled.
std::string DoubleAllDles(std::string_view bytes);

} // namespace comms
