#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Bytes as tests write them down.
namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

// "00 0F 42 41" as bytes.
Bytes hex(const std::string &text);
// The bytes as a string of the same bytes.
std::string bytesText(const Bytes &bytes);
// A 32-bit little-endian number's four bytes.
std::string le32(std::int32_t n);
// A transfer file of the given blocks: the block count, then each block's
// length and bytes, the numbers 32-bit little-endian.
std::string transferFileBytes(const std::vector<Bytes> &blocks);

} // namespace testsupport
