/*
 * Turns a report code, the memory settings and a seed into the blocks a register would send and
 * the number of rows a host should store. The settings fix the field widths, and a Maker combines
 * them with the seed to make counts and totals. Codes from 189 up pass through withHeader, which
 * puts the header block first, while 72 to 75 and 84 return their blocks without one. Nothing
 * changes between calls, so equal arguments give equal reports.
 */
#include "testsupport/simreg/sam1000_reports.h"

#include "testsupport/simreg/codecs.h"

namespace simreg {

// Digits fill the field from the right, so a value too long for it loses its highest digits
// without an error. A signed field holds 2 * Len - 1 digits: -123 in 2 bytes becomes the nibbles
// 1, 2, 3, D, sent as 12 3D.
std::string Sam1000Bcd(std::int64_t Value, int Len, bool Signed)
{
    std::uint64_t magnitude = std::uint64_t(Value < 0 ? -Value : Value);
    std::string nibbles(std::size_t(2 * Len), 0);
    int last = 2 * Len - 1;
    if (Signed)
        nibbles[std::size_t(last--)] = Value < 0 ? 0x0D : 0x0C;
    for (int i = last; i >= 0; --i, magnitude /= 10)
        nibbles[std::size_t(i)] = char(magnitude % 10);
    std::string out;
    for (int i = 0; i < Len; ++i)
        out += char(nibbles[std::size_t(2 * i)] << 4 | nibbles[std::size_t(2 * i + 1)]);
    return out;
}

// The lengths add up to 3 + 2 + 4 + 2 + 4 + 1 + 1 + 32 = 49, so a changed field width moves
// everything after it.
std::string Sam1000HeaderBytes(const Sam1000Header &H)
{
    std::string out;
    out += char(H.Area);
    out += H.Type;
    out += char(H.Flags);
    out += Sam1000Bcd(H.Year, 2, false);
    for (int v : {H.Month, H.Day, H.Hour, H.Minute})
        out += Sam1000Bcd(v, 1, false);
    out += Sam1000Bcd(H.ZCounter, 2, false);
    out += Sam1000Bcd(4321, 4, false);
    out += char(7);
    out += Sam1000Bcd(1, 1, false);
    out += std::string(32, 'M');
    return out;
}

namespace {

// Holds the settings by reference, so a Maker must not outlive the Sam1000ReportMemory it was
// built from.
struct Maker {
    const Sam1000ReportMemory &M;
    int Seed;

    std::int64_t count(int i) const { return Seed ? std::int64_t(i + 1) * Seed : 0; }
    // The test of Seed is needed because of the + 5, which would otherwise leave 5 in a report
    // meant to be zero. With Seed 1 the first totals are 105, 205 and 305.
    std::int64_t total(int i) const { return Seed ? std::int64_t(i + 1) * 100 * Seed + 5 : 0; }
    std::string pair(int i) const
    {
        return Sam1000Bcd(count(i), M.CountBytes()) + Sam1000Bcd(total(i), M.TotalBytes());
    }
    std::string pairs(int From, int Count) const
    {
        std::string out;
        for (int i = From; i < From + Count; ++i)
            out += pair(i);
        return out;
    }
    // Count records made by Make (given the record index).
    template <typename F> std::vector<std::string> records(int Count, F Make) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < Count; ++i)
            out.push_back(Make(i));
        return out;
    }
};

// Rows is taken as given and not derived from the blocks, since one record can stand for several
// rows or several pairs for one row.
Sam1000Report withHeader(const std::vector<std::string> &DataBlocks, int Rows, std::uint8_t Flags = 0)
{
    Sam1000Header header;
    header.Flags = Flags;
    Sam1000Report r;
    r.Blocks.push_back(Sam1000HeaderBytes(header));
    r.Blocks.insert(r.Blocks.end(), DataBlocks.begin(), DataBlocks.end());
    r.Rows = Rows;
    return r;
}

// Whole records that fit in 1300 bytes: 130 for the default 10-byte pair. Size must not be 0, and
// a Size over 1300 gives 0.
std::size_t perBlock(std::size_t Size) { return 1300 / Size; }

} // namespace

const std::vector<std::uint8_t> &Sam1000ReportCodes()
{
    // These match the cases of the switch in Sam1000ReportMemoryOf. A code added here without a
    // case there would get an empty report.
    static const std::vector<std::uint8_t> codes{72,  73,  74,  75,  84,  189, 190, 191, 192, 193, 194, 195, 196, 197,
                                                 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211,
                                                 213, 214, 215, 216, 217, 240};
    return codes;
}

Sam1000Report Sam1000ReportMemoryOf(std::uint8_t Code, const Sam1000ReportMemory &M, int Seed)
{
    const Maker m{M, Seed};
    const int C = M.CountBytes(), T = M.TotalBytes(), pair = C + T;
    switch (Code) {
    case 72:
    case 73:
    case 74:
    case 75: {
        const int size = M.V345 ? 692 : 808;
        Sam1000Report r;
        for (int i = 0; i < 2; ++i) {
            std::string check(std::size_t(size), '\0');
            check.replace(1, 5, Sam1000Bcd(1000 + i, 5, false));
            const std::int64_t total = m.total(i);
            // The total is stored in binary, high byte first, unlike the BCD number before it: 105
            // gives 00 00 00 69 in hex at offsets 28 to 31.
            for (int b = 0; b < 4; ++b)
                check[std::size_t(28 + b)] = char(total >> (8 * (3 - b)));
            r.Blocks.push_back(check);
        }
        r.Rows = 2;
        return r;
    }
    case 84: {
        const auto lines = m.records(35, [&](int i) {
            std::string line = "LINE " + std::to_string(i + 1);
            line.resize(41, '\0');
            // A line is 41 text bytes, a 2-byte signed count and a zero byte, 44 in all. The count
            // cycles through 0, 1 and 2 and does not depend on Seed.
            return line + Sam1000Bcd(i % 3, 2) + '\0';
        });
        return {recordBlocks(lines, 30), 35};
    }
    case 189:
        return withHeader(recordBlocks(m.records(20, [&](int i) { return m.pair(i); }), perBlock(std::size_t(pair))), 20);
    case 190: {
        // Built by hand because three 10-byte totals must follow the last pair in the same block.
        // With 10-byte pairs the blocks hold 130 pairs, then 50 pairs and the totals, which makes
        // 180 + 3 = 183 rows.
        const int first = 1300 / pair;
        std::string last = m.pairs(first, 180 - first);
        for (int k = 0; k < 3; ++k)
            last += Sam1000Bcd(m.total(k) * 10, 10);
        return withHeader({m.pairs(0, first), last}, 183);
    }
    case 191:
    case 197:
    case 198:
    case 199:
    case 200:
    case 201:
    case 202:
    case 203:
        return withHeader({m.pairs(0, 24)}, 24);
    case 192: {
        // The employees are identical, as each starts again at pair 0. At the default widths one
        // takes 118 * 10 = 1180 bytes, so each gets its own block.
        const auto employees = m.records(3, [&](int) { return m.pairs(0, 118); });
        return withHeader(recordBlocks(employees, perBlock(std::size_t(118 * pair))), 3 * 118);
    }
    case 193: {
        const auto employees = m.records(5, [&](int i) {
            std::string r;
            for (int j = 0; j < 12; ++j)
                r += Sam1000Bcd(Seed ? 850 + i : 0, 3, false);
            r += Sam1000Bcd(m.total(i), 5, false) + Sam1000Bcd(m.total(i) / 10, 5, false);
            r += Sam1000Bcd(Seed ? 2 : 0, 2, false);
            for (int k = 0; k < M.TimeEntries; ++k)
                r += Sam1000Bcd(7, 1, false) + Sam1000Bcd(5, 1, false) + Sam1000Bcd(15, 1, false) +
                     Sam1000Bcd(30, 1, false) + char(0x0C);
            return r;
        });
        // The fixed part is 12 * 3 + 5 + 5 + 2 = 48 bytes and a time entry is 5, so this sum must
        // follow any change to the record above. Ten entries make 98 bytes and 13 employees a
        // block.
        return withHeader(recordBlocks(employees, perBlock(std::size_t(48 + 5 * M.TimeEntries))), 5);
    }
    case 194: {
        const auto plus = m.records(10, [&](int i) {
            return Sam1000Bcd(100 + i, 7, false) + Sam1000Bcd(m.count(i), C) + Sam1000Bcd(0, C) + m.pairs(i, 3);
        });
        // Each of the 10 records yields a row for each of its three pairs, hence 30. This is the
        // one report that sets the header's flags.
        return withHeader(recordBlocks(plus, perBlock(std::size_t(7 + 2 * C + 3 * pair))), 30, 0x31);
    }
    case 195:
        return withHeader({m.pairs(0, 31)}, 31);
    case 196:
        return withHeader({m.pairs(0, 100), m.pairs(0, 100), m.pairs(0, 100), m.pairs(0, 100)}, 400);
    case 204: {
        const auto items = m.records(50, [&](int i) {
            std::string r;
            for (int k = 0; k < 7; ++k)
                r += Sam1000Bcd(m.count(i + k), 4);
            return r;
        });
        // These fields stay 4 bytes wide whatever CounterDigits is, so a record is 28 bytes and 46
        // of them fill 1288 of the 1300.
        return withHeader(recordBlocks(items, 46), 50);
    }
    case 205: {
        const auto groups = m.records(M.PMixGroups, [&](int i) { return m.pairs(i, M.PMixTimePeriods); });
        return withHeader(recordBlocks(groups, perBlock(std::size_t(M.PMixTimePeriods * pair))),
                          M.PMixGroups * M.PMixTimePeriods);
    }
    case 206:
        // A known code without data still sends its header block, whereas an unknown code returns
        // no blocks at all.
        return withHeader({}, 0);
    case 207:
    case 208:
    case 209:
    case 210:
        return withHeader(recordBlocks(m.records(180, [&](int i) { return m.pair(i); }), perBlock(std::size_t(pair))),
                          180);
    case 211: {
        // Totals here and in report 215 are written in the count width C, not T.
        const auto plus = m.records(10, [&](int i) { return Sam1000Bcd(100 + i, 7, false) + Sam1000Bcd(m.total(i), C); });
        return withHeader(recordBlocks(plus, perBlock(std::size_t(7 + C))), 10);
    }
    case 213:
        return withHeader({m.pairs(0, 20)}, 20);
    case 214:
        // The three pairs belong to a single row.
        return withHeader({m.pairs(0, 3)}, 1);
    case 215: {
        const auto days = m.records(2 * M.PMixGroups, [&](int i) {
            std::string r;
            for (int k = 0; k < M.PMixTimePeriods; ++k)
                r += Sam1000Bcd(m.total(i + k), C);
            return r;
        });
        return withHeader(recordBlocks(days, perBlock(std::size_t(M.PMixTimePeriods * C))),
                          2 * M.PMixGroups * M.PMixTimePeriods);
    }
    case 216: {
        const auto employees = m.records(6, [&](int i) {
            std::string r;
            for (int k = 0; k < 30; ++k)
                r += Sam1000Bcd(m.count(i + k), 4) + Sam1000Bcd(m.total(i + k), 5);
            return r;
        });
        // A record is 30 * (4 + 5) = 270 bytes, so four fit in 1300 and the six employees need a
        // second block.
        return withHeader(recordBlocks(employees, 4), 6);
    }
    case 217: {
        const auto plus = m.records(200, [&](int i) { return Sam1000Bcd(500 + i, 7, false); });
        return withHeader(recordBlocks(plus, 185), 200);
    }
    case 240: {
        std::string r;
        for (int k = 0; k < 3; ++k)
            r += Sam1000Bcd(m.total(k) * 1000, 10);
        return withHeader({r}, 1);
    }
    default:
        return {};
    }
}

} // namespace simreg
