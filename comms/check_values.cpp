/*
 * Computes the check values of blocks and doubles DLEs, working on byte ranges without keeping
 * state between calls. The plain variants count every byte, while the DLE-rule variants carry one
 * flag from byte to byte to decide whether a DLE counts.
 */
#include "comms/check_values.h"

#include <array>

namespace comms {

namespace {

// The contributions of bits 7 down to 0 of (data byte XOR low byte of the CRC).
constexpr std::array<std::uint16_t, 8> kBitTerms = {0xA001, 0xF001, 0xD801, 0xCC01, 0xC601, 0xC301, 0xC181, 0xC0C1};

std::uint16_t crcStep(std::uint16_t crc, std::uint8_t byte)
{
    // Index 01h has only bit 0 set, so the term is the last entry, C0C1h.
    const std::uint8_t index = std::uint8_t(byte ^ (crc & 0xFF));
    std::uint16_t term = 0;
    for (int bit = 7; bit >= 0; --bit)
        if (index & (1u << bit))
            term ^= kBitTerms[std::size_t(7 - bit)];
    return std::uint16_t((crc >> 8) ^ term);
}

} // namespace

std::uint16_t Crc16(std::string_view bytes)
{
    std::uint16_t crc = 0;
    for (char c : bytes)
        crc = crcStep(crc, std::uint8_t(c));
    return crc;
}

std::uint16_t CrcDleRule(std::string_view bytes)
{
    std::uint16_t crc = 0;
    bool leftOut = false;
    for (char c : bytes) {
        // In 10 10 03 the first DLE is left out, the second is counted and clears the flag.
        if (std::uint8_t(c) == DLE && !leftOut) {
            leftOut = true;
            continue;
        }
        leftOut = false;
        crc = crcStep(crc, std::uint8_t(c));
    }
    return crc;
}

std::uint16_t SumPair7(std::string_view bytes)
{
    std::uint32_t sum = 0;
    for (char c : bytes)
        sum += std::uint8_t(c);
    // A sum of 01A5h gives 0125h: bit 7 of the sum is lost.
    return std::uint16_t((sum & 0x7F) | (((sum >> 8) & 0x7F) << 8));
}

std::uint8_t SumCheck(std::string_view bytes)
{
    std::uint32_t sum = 0;
    for (char c : bytes)
        sum += std::uint8_t(c);
    return std::uint8_t(~sum);
}

std::uint8_t SumCheckDleRule(std::string_view bytes)
{
    std::uint32_t sum = 0;
    bool countedDle = false;
    for (char c : bytes) {
        const std::uint8_t b = std::uint8_t(c);
        // Clearing the flag makes a third DLE in a row count again.
        if (b == DLE && countedDle) {
            countedDle = false;
            continue;
        }
        sum += b;
        countedDle = b == DLE;
    }
    return std::uint8_t(~sum);
}

std::string DoubleAllDles(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + 8);
    for (char c : bytes) {
        out += c;
        if (std::uint8_t(c) == DLE)
            out += c;
    }
    return out;
}

} // namespace comms
