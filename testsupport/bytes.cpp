/*
 * Builds byte strings for tests; transferFileBytes joins le32 counts and lengths with the
 * bytesText of its blocks.
 */
#include "testsupport/bytes.h"

#include <sstream>

namespace testsupport {

Bytes hex(const std::string &text)
{
    Bytes out;
    std::istringstream in(text);
    std::string byte;
    // A token that is not hex makes stoi throw; one above FF keeps its low eight bits.
    while (in >> byte)
        out.push_back(std::uint8_t(std::stoi(byte, nullptr, 16)));
    return out;
}

std::string bytesText(const Bytes &bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::string le32(std::int32_t n)
{
    std::string s(4, '\0');
    // Low byte first: 300 gives 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        s[std::size_t(i)] = char((std::uint32_t(n) >> (8 * i)) & 0xFF);
    return s;
}

std::string transferFileBytes(const std::vector<Bytes> &blocks)
{
    std::string s = le32(std::int32_t(blocks.size()));
    for (const Bytes &b : blocks)
        s += le32(std::int32_t(b.size())) + bytesText(b);
    return s;
}

} // namespace testsupport
