#pragma once

#include <cstdint>
#include <string>

// The data of a consolidation request: zeros (30 bytes for SAM1000, else 15)
// with the byte that stands for the report set to its flag byte, 1 + 2 x
// area + 8 x print-at-the-register (SAM1000 printing areas 0 to 4: 11h to
// 19h). A code no table lists leaves the data all zeros.
namespace comms {

enum class TCnsldtTable { Sam1000, Sam6500V0237, Other };

std::string ConsolidationData(TCnsldtTable Table, std::uint8_t Code, std::int32_t Area, std::int32_t Print);

} // namespace comms
