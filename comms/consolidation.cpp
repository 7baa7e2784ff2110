/*
 * Builds the data string of a consolidation request. ConsolidationData sizes a zeroed string by
 * table, works out one flag byte and asks positionOf where it goes; position 0 means the code has
 * no place, so nothing is written.
 */
#include "comms/consolidation.h"

namespace comms {

namespace {

// 1-based byte position of the report's code; 0 when the table lists none.
int positionOf(TCnsldtTable Table, std::uint8_t Code)
{
    switch (Table) {
    case TCnsldtTable::Sam1000:
        // 23 codes in a row: BDh gives 1 and D3h gives D3h - BDh + 1 = 23, so the list below goes
        // on at 24.
        if (Code >= 0xBD && Code <= 0xD3)
            return Code - 0xBD + 1;
        switch (Code) {
        case 0xD5: return 24;
        case 0xD6: return 25;
        case 0xD7: return 26;
        case 0xF0: return 27;
        case 0x00: return 28;
        case 0x01: return 29;
        case 0xD8: return 30;
        default: return 0;
        }
    case TCnsldtTable::Sam6500V0237:
        switch (Code) {
        case 0x1F: return 1;
        case 0x20: return 2;
        case 0x21: return 3;
        case 0x22: return 4;
        case 0x27: return 5;
        case 0x2B: return 6;
        case 0x31: return 7;
        case 0x3D: return 8;
        default: return 0;
        }
    // Same order as the table above, with the first seven codes one lower: 1Fh is place 1 there
    // and place 2 here.
    case TCnsldtTable::Other:
        switch (Code) {
        case 0x1E: return 1;
        case 0x1F: return 2;
        case 0x20: return 3;
        case 0x21: return 4;
        case 0x26: return 5;
        case 0x2A: return 6;
        case 0x30: return 7;
        case 0x3D: return 8;
        default: return 0;
        }
    }
    return 0;
}

} // namespace

std::string ConsolidationData(TCnsldtTable Table, std::uint8_t Code, std::int32_t Area, std::int32_t Print)
{
    std::string data(Table == TCnsldtTable::Sam1000 ? 30 : 15, '\0');
    int flag = 1 + 2 * Area + 8 * Print;
    // Printing area 2 gives 11h + 4 = 15h here, where the general sum gives 13.
    if (Table == TCnsldtTable::Sam1000 && Print == 1 && Area >= 0 && Area <= 4)
        flag = 0x11 + 2 * Area;
    const int position = positionOf(Table, Code);
    if (position > 0)
        data[std::size_t(position - 1)] = char(flag & 0xFF);
    return data;
}

} // namespace comms
