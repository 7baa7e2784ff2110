#include "testsupport/simreg/sam5200_reports.h"

#include <stdexcept>

#include "testsupport/simreg/codecs.h"

namespace simreg {

namespace {

std::string word(std::int64_t v)
{
    return littleEndian(std::uint32_t(v), 4);
}

std::string name(const std::string &s, bool M)
{
    std::string out = s;
    out.resize(M ? 18 : 12, '\0');
    return out;
}

// Cents as the register keeps them: high word first (H the 10^9 cents) or
// low word first (the cents in H, L zero).
std::string highFirst(std::int64_t cents)
{
    return word(cents / 1000000000) + word(cents % 1000000000);
}

std::string lowFirst(std::int64_t cents)
{
    return word(0) + word(cents);
}

std::string pluCode(int code, bool M)
{
    return M ? word(code / 100000000) + word(code % 100000000) : littleEndian(std::uint64_t(code), 2);
}

} // namespace

Sam5200Report Sam5200ReportMemory(std::uint8_t Code, bool M, int Seed)
{
    std::vector<std::string> recs;
    switch (Code) {
    case 0:   // 84 lines of count and amount; the host adds two computed lines
        for (int n = 1; n <= 84; ++n)
            recs.push_back(word(n * Seed) + highFirst(n * 100 * Seed));
        return {recordBlocks(recs, 86), 86};
    case 1:   // 24 hours and the totals
    case 5: { // 31 days and the totals
        const int periods = Code == 1 ? 25 : 32;
        for (int n = 1; n <= periods; ++n)
            recs.push_back(word(n + Seed) + lowFirst(n * 150 * Seed));
        return {recordBlocks(recs, std::size_t(periods)), periods};
    }
    case 2:   // four PLUs over two blocks
        for (int n = 1; n <= 4; ++n)
            recs.push_back(name("PLU " + std::to_string(n), M) + pluCode(M ? 100000000 * n + n : n, M) +
                           word(n * 100 * Seed) + lowFirst(n * 250 * Seed));
        return {recordBlocks(recs, 3), 4};
    case 3: { // two clerks, a block each: the name, then 70 lines
        std::vector<std::string> out;
        for (int clerk = 1; clerk <= 2; ++clerk) {
            std::string b = name("CLERK " + std::to_string(clerk), M);
            for (int n = 1; n <= 70; ++n)
                b += word(n + Seed) + highFirst(n * 10 * Seed);
            out.push_back(b);
        }
        return {out, 2};
    }
    case 4: { // a full block of groups and some more, 12 filler bytes a block
        const int groups = M ? 53 : 25;
        for (int n = 1; n <= groups; ++n)
            recs.push_back(name("GROUP " + std::to_string(n), M) + word(n * 100 * Seed) + lowFirst(n * 99 * Seed));
        return {recordBlocks(recs, M ? 50 : 20, 12), groups};
    }
    case 6:   // three stock counts
        for (int n = 1; n <= 3; ++n)
            recs.push_back(name("STOCK " + std::to_string(n), M) + pluCode(n * 11, M) + word(n * 100 * Seed));
        return {recordBlocks(recs, 30), 3};
    case 8:   // three open checks; without M 8 filler bytes a block
        for (int n = 1; n <= 3; ++n)
            recs.push_back(name("TABLE " + std::to_string(n), M) + word(1000 + n) + char(n) + word(n * 1234 * Seed));
        return {recordBlocks(recs, M ? 20 : 50, M ? 0 : 8), 3};
    default:
        throw std::invalid_argument("no SAM5200 report " + std::to_string(Code));
    }
}

} // namespace simreg
