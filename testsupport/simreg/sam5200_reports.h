#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The SAM5200 register's report memory, encoded as the register sends it:
// for each report the data of its blocks after the block header (the
// records, and the filler the group and open table blocks end with). The
// totals are made up from Seed, so that an X and a Z read differ.
namespace simreg {

struct Sam5200Report {
    std::vector<std::string> Blocks;
    // The detail rows a host stores from it.
    int Rows = 0;
};

// Code: 0 financial, 1 time, 2 PLU, 3 clerk, 4 group, 5 day, 6 PLU stock,
// 8 open table; M: the firmware with 18-character names and wide PLU codes.
Sam5200Report Sam5200ReportMemory(std::uint8_t Code, bool M, int Seed);

} // namespace simreg
