#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The SAM1000 register's report memory, encoded as the register sends it:
// each block's bytes after its 9-byte head (the header block, then the
// records). Counts and totals are signed packed BCD of the widths the
// register's digit settings give; the values are made up from Seed, and a
// Seed of 0 makes every count and total 0 (the totals after a Z reset).
namespace simreg {

// The register's memory settings the report layouts follow.
struct Sam1000ReportMemory {
    int CounterDigits = 6;
    int TotalDigits = 10;
    int PMixTimePeriods = 4;
    int PMixGroups = 3;
    int TimeEntries = 10;
    // Firmware "3.45", whose check track records are 692 bytes (808 otherwise).
    bool V345 = false;
    int CountBytes() const { return CounterDigits / 2 + 1; }
    int TotalBytes() const { return TotalDigits / 2 + 1; }
};

// Value as Len bytes of packed BCD, most significant digit first; Signed:
// the last byte's low nibble is the sign (C positive, D negative).
std::string Sam1000Bcd(std::int64_t Value, int Len, bool Signed = true);

struct Sam1000Header {
    std::uint8_t Area = 0;
    char Type = 'X';
    std::uint8_t Flags = 0;
    int Year = 2024, Month = 6, Day = 1, Hour = 9, Minute = 30;
    int ZCounter = 12;
};
// The 49 header bytes of a report's first block.
std::string Sam1000HeaderBytes(const Sam1000Header &Header);

struct Sam1000Report {
    std::vector<std::string> Blocks;
    // The detail rows a host stores from it.
    int Rows = 0;
};

// The report of code Code as the register holds it; an empty report for a code it does not know.
Sam1000Report Sam1000ReportMemoryOf(std::uint8_t Code, const Sam1000ReportMemory &Memory, int Seed);

// The codes the register answers.
const std::vector<std::uint8_t> &Sam1000ReportCodes();

} // namespace simreg
