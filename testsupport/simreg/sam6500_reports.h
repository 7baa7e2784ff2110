#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The SAM6500 register's report memory, encoded as the register sends it:
// each block's bytes after its 9-byte head, and the record count the heads
// of the PLU, group and clerk time blocks carry. Counts and totals are
// signed packed BCD; the values are made up from Seed, so that polls differ.
namespace simreg {

enum class Sam6500ReportKind { Financial, Daily, Time, GrandTotal, ClerkTime, Plu, Group, GuestCheck, Cashier };

// What shapes the register's reports.
struct Sam6500ReportMemory {
    // The Z3 area: counts and totals of 6 and 8 bytes (else 5 and 7).
    bool Z3 = false;
    // The record size of the variable layouts: clerk time 61, 56, 13 or 8;
    // PLU 25, 29, 37 or 41; group 12, 14, 24 or 26; guest check 174, 171,
    // 175, 176 or 182; cashier 840, 852, 980, 992, 1100, 1112, 1280 or 1292.
    int RecordSize = 0;
    // Firmware from V1.75: a group block numbered 0 ends with 15 more bytes.
    bool GroupTrailer = false;
};

// The poll header of the report's first block.
struct Sam6500Header {
    std::uint8_t Area = 1;
    char Type = 'X';
    int Year = 24, Month = 5, Day = 10, Hour = 18, Minute = 45;
    int ZCounter = 17;
    int Transaction = 4321;
    std::string State = std::string("1100\0" "0221111111\0", 16);
};

struct Sam6500Report {
    std::vector<std::string> Blocks;
    // The count each block's head carries (0 for the header block).
    std::vector<int> Counts;
    // The detail rows a host stores, and one stored value of its first row.
    int Rows = 0;
    std::string Column;
    double Value = 0;
};

// Value as Len bytes of packed BCD, most significant digit first; Signed:
// the last byte's low nibble is the sign (C positive, D negative).
std::string Sam6500Bcd(std::int64_t Value, int Len, bool Signed = true);

Sam6500Report Sam6500ReportMemoryOf(Sam6500ReportKind Kind, const Sam6500ReportMemory &Memory,
                                    const Sam6500Header &Header, int Seed);

} // namespace simreg
