/*
 * Table-driven check that ConsolidationData returns a string of 15 or 30 bytes in which at most
 * one byte is set. In the cases, table and report code decide that byte's place, while area and
 * print decide its value. Codes a table does not place give all zeros.
 */
#include <gtest/gtest.h>

#include "comms/consolidation.h"
#include "testsupport/simreg/codecs.h"

namespace {

using comms::ConsolidationData;
using comms::TCnsldtTable;

TEST(Consolidation, TheReportsByteCarriesItsFlag)
{
    struct Case {
        TCnsldtTable table;
        std::uint8_t code;
        int area, print;
        std::size_t size;
        int position;  // 1-based, 0: all zeros
        // Print adds 0x10 for Sam1000 but 0x08 for the other two tables: Sam1000 area 2 with print
        // is 0x01 + 0x04 + 0x10 = 0x15.
        std::uint8_t flag;
    } cases[] = {
        {TCnsldtTable::Sam1000, 0xC0, 1, 0, 30, 4, 0x03},
        {TCnsldtTable::Sam1000, 0xC0, 2, 1, 30, 4, 0x15},
        {TCnsldtTable::Sam1000, 0xBD, 0, 1, 30, 1, 0x11},
        {TCnsldtTable::Sam1000, 0xD3, 4, 1, 30, 23, 0x19},
        {TCnsldtTable::Sam1000, 0xD5, 5, 1, 30, 24, 0x13},
        {TCnsldtTable::Sam1000, 0xF0, 0, 0, 30, 27, 0x01},
        {TCnsldtTable::Sam1000, 0x00, 0, 0, 30, 28, 0x01},
        {TCnsldtTable::Sam1000, 0x01, 1, 0, 30, 29, 0x03},
        {TCnsldtTable::Sam1000, 0xD8, 0, 0, 30, 30, 0x01},
        {TCnsldtTable::Sam1000, 0xD4, 0, 0, 30, 0, 0},
        {TCnsldtTable::Sam6500V0237, 0x27, 0, 1, 15, 5, 0x09},
        {TCnsldtTable::Sam6500V0237, 0x3D, 1, 1, 15, 8, 0x0B},
        {TCnsldtTable::Sam6500V0237, 0x1E, 0, 0, 15, 0, 0},
        {TCnsldtTable::Other, 0x1E, 0, 0, 15, 1, 0x01},
        {TCnsldtTable::Other, 0x26, 1, 0, 15, 5, 0x03},
        {TCnsldtTable::Other, 0x2A, 0, 1, 15, 6, 0x09},
        {TCnsldtTable::Other, 0x27, 0, 0, 15, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(simreg::hex(std::string(1, char(c.code))));
        std::string expected(c.size, '\0');
        // Position 0 must skip the write, or position - 1 would become a huge index.
        if (c.position > 0)
            expected[std::size_t(c.position - 1)] = char(c.flag);
        EXPECT_EQ(simreg::hex(ConsolidationData(c.table, c.code, c.area, c.print)), simreg::hex(expected));
    }
}

} // namespace
