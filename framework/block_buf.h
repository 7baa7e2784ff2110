#pragma once

#include <array>
#include <cstdint>

// The bytes of one register block as program and report objects handle it:
// positions 0 to 6000. Every field codec takes the buffer, a position in it
// and, where it has one, a length.
inline constexpr int kBlockBufSize = 6001;
using TBlockBuf = std::array<std::uint8_t, kBlockBufSize>;

// Raises ERangeError unless the len bytes from pos lie inside the buffer.
void CheckBufRange(std::int32_t pos, std::int32_t len);
