#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Attachments written the way the attaching tool lays them out, for the
// tests and as the fuzz runner's samples.
namespace attachsample {

struct Item {
    std::string name, directory, data;
    int level = 2;
    int64_t fileTime = 133000000000000000LL;   // a day in 2022
};

// Puts a 32-bit little-endian value at a byte of a block.
void put32(std::string &b, size_t at, uint32_t v);
// Puts a string with its length byte in front at a byte of a block.
void putString(std::string &b, size_t at, const std::string &s);
// Writes a header's or trailer's start marker, checksum and end marker.
void seal(std::string &block);
// Appends one session of items to a file's bytes.
void appendSession(std::string &file, const std::string &session, const std::vector<Item> &items);
// Bytes of a fixed pattern that compress a little.
std::string pattern(size_t size);

} // namespace attachsample
