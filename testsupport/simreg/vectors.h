#pragma once

// Frames of the register line pinned byte for byte, shared by the link's
// tests and the simulated register's: both sides must agree with them, each
// with its own code.
namespace simreg::vectors {

// CRC-16/ARC of the ASCII digits "123456789".
inline constexpr unsigned kCrcOfDigits = 0xBB3D;

// SAM6500 send request of program code 10h (a DLE, sent twice) for store
// 1234: F0, 10, 12 34, 01 16; the CRC counts the DLE once.
inline constexpr const char *kCrcRequestWithDle = "10 02 F0 10 10 12 34 01 16 10 03 5B 0D";
// SAM1000 send request of code 5 for store 123456, trailing bytes 01 24.
inline constexpr const char *kCrc1000Request = "10 02 F0 05 12 34 56 01 24 10 03 F3 BB";
// CRC-group status replies "C" and "7".
inline constexpr const char *kCrcStatusC = "10 02 00 00 FF 43 10 03 41 01";
inline constexpr const char *kCrcStatus7 = "10 02 00 00 FF 37 10 03 66 01";
// A CRC-group data block whose CRC is 1010h.
inline constexpr const char *kCrcBody1010 = "00 00 05 00 00 00 00 9C C0";
inline constexpr const char *kCrcFrame1010 = "10 02 00 00 05 00 00 00 00 9C C0 10 03 10 10";

// SAM5100 receive request of the program at 01 00 00 (its check bytes hold a DLE).
inline constexpr const char *kSam5100Request = "10 02 0B 01 02 01 00 00 01 00 00 00 00 10 03 10 00";
// A SAM5100 payload whose byte sum is 1FFh (its first byte its length).
inline constexpr const char *kSam5100Sum1FF = "10 02 04 FF F8 04 10 03 7F 01";

// The one-byte check of the frame 10 02 00 10 03.
inline constexpr const char *kSumCheckDA = "10 02 00 10 03 DA";

} // namespace simreg::vectors
