/*
 * Encodes one poll of the register for a given report kind and pairs it with what a host should
 * get from it: the row count and one named value of the first row. Sam6500ReportMemoryOf picks a
 * builder, which makes records from Seed and lays them out by the Z3 flag or by RecordSize. The
 * header block comes first except for guest checks. Blocks and Counts run in parallel, so whatever
 * adds a block must add its count too.
 */
#include "testsupport/simreg/sam6500_reports.h"

#include <stdexcept>

#include "testsupport/simreg/codecs.h"

namespace simreg {

namespace {

std::string text(const std::string &s, std::size_t n)
{
    std::string out = s;
    out.resize(n, '\0');
    return out;
}

// Count and total widths: 6 and 8 bytes with the Z3 area, else 5 and 7.
int countBytes(bool Z3) { return Z3 ? 6 : 5; }
// The callers differ in where Z3 comes from: pairReport uses the memory's flag, while the group
// and cashier builders derive it from RecordSize.
int totalBytes(bool Z3) { return Z3 ? 8 : 7; }

// Makes 3 + 5 + 2 + 3 + 1 + 16 = 30 bytes. The year has a single byte, so it must be given as two
// digits.
std::string header(const Sam6500Header &h)
{
    std::string out{char(h.Area), h.Type, '\0'};
    for (int v : {h.Year, h.Month, h.Day, h.Hour, h.Minute})
        out += Sam6500Bcd(v, 1, false);
    out += Sam6500Bcd(h.ZCounter, 2, false) + Sam6500Bcd(h.Transaction, 3, false) + '\0';
    return out + text(h.State, 16);
}

// Records into blocks of the given sizes, each with its record count.
void addBlocks(Sam6500Report &r, const std::vector<std::string> &records, const std::vector<int> &sizes)
{
    std::size_t next = 0;
    for (int size : sizes) {
        std::string block;
        for (int i = 0; i < size; ++i)
            block += records.at(next++);
        r.Blocks.push_back(block);
        r.Counts.push_back(size);
    }
}

// A header block, then one record of Pairs counts and totals.
Sam6500Report pairReport(const Sam6500ReportMemory &m, const Sam6500Header &h, int Seed, int Pairs)
{
    std::string record;
    for (int p = 1; p <= Pairs; ++p)
        record += Sam6500Bcd(p * Seed, countBytes(m.Z3)) + Sam6500Bcd((p * 100 + 1) * Seed, totalBytes(m.Z3));
    // Column and Value stay empty here; the caller fills them in to match the pair it names.
    return {{header(h), record}, {0, 1}, 1, {}, 0};
}

// DDHHMM: day Day of the month at Hour:Minute.
std::string dayTime(int Day, int Hour, int Minute)
{
    return Sam6500Bcd(Day * 10000 + Hour * 100 + Minute, 3, false);
}

Sam6500Report clerkTime(const Sam6500ReportMemory &m, const Sam6500Header &h, int Seed)
{
    // The sizes follow from the optional parts: 5 bytes of code, 8 * 6 = 48 of time slots and 8 of
    // hours and pay. That gives 61 with both, 56 without the code, 13 without the slots and 8 with
    // neither.
    const bool code = m.RecordSize == 61 || m.RecordSize == 13;
    const bool timeSlots = m.RecordSize == 61 || m.RecordSize == 56;
    std::vector<std::string> records;
    for (int clerk = 1; clerk <= 3; ++clerk) {
        std::string r = code ? Sam6500Bcd(clerk * 1111, 5, false) : std::string();
        for (int k = 1; timeSlots && k <= 8; ++k)
            r += dayTime(k, 8, 30) + dayTime(k, 17, clerk);
        // Hours and minutes as HHMM; the pay as it is.
        r += Sam6500Bcd(800 + clerk * 10 + Seed, 3, false) + Sam6500Bcd(12500 * Seed, 5, false);
        records.push_back(r);
    }
    // The expected value is the first clerk's HHMM divided by 100, not decimal hours: with Seed 1,
    // 811 becomes 8.11.
    Sam6500Report out{{header(h)}, {0}, 3, "Time", (810 + Seed) / 100.0};
    addBlocks(out, records, {2, 1});
    return out;
}

Sam6500Report plu(const Sam6500ReportMemory &m, const Sam6500Header &h, int Seed)
{
    // The narrow layout is 7 + 4 + 6 + 4 + 4 = 25 bytes and the wide one 7 + 5 + 7 + 5 + 5 = 29; a
    // 12-byte description makes them 37 and 41.
    const int count = m.RecordSize == 25 || m.RecordSize == 37 ? 4 : 5;
    const bool desc = m.RecordSize >= 37;
    std::vector<std::string> records;
    for (int n = 1; n <= 3; ++n) {
        std::string r = Sam6500Bcd(1000 + n, 7, false) + Sam6500Bcd(150 * n * Seed, count) +
                        Sam6500Bcd(250 * n * Seed, count + 2) + Sam6500Bcd(100 * Seed, count) +
                        Sam6500Bcd(200 * Seed, count);
        if (desc)
            r += text("ITEM " + std::to_string(n), 12);
        records.push_back(r);
    }
    // The first record's count is 150 * Seed and the host's value 1.5 * Seed, so counts carry two
    // implied decimals.
    Sam6500Report out{{header(h)}, {0}, 3, "Count", 1.5 * Seed};
    addBlocks(out, records, {1, 2});
    return out;
}

Sam6500Report group(const Sam6500ReportMemory &m, const Sam6500Header &h, int Seed)
{
    const bool z3 = m.RecordSize == 14 || m.RecordSize == 26;
    std::vector<std::string> records;
    for (int g = 1; g <= 45; ++g) {
        std::string r = Sam6500Bcd(100 * g * Seed, countBytes(z3)) + Sam6500Bcd(1234 * g * Seed, totalBytes(z3));
        if (m.RecordSize >= 24)
            r += text("GROUP " + std::to_string(g), 12);
        records.push_back(r);
    }
    Sam6500Report out{{header(h)}, {0}, 45, "Total", 12.34 * Seed};
    addBlocks(out, records, {20, 20, 5});
    // The block numbered 0, the last, ends with bytes the host passes over.
    if (m.GroupTrailer)
        out.Blocks.back() += std::string(15, '\x5A');
    return out;
}

std::string le32(std::int64_t v)
{
    return littleEndian(std::uint64_t(v), 4);
}

// A guest check: the check number, then the body with the firmware's details.
std::string guestCheck(int Size, int Check, int Seed)
{
    // The body common to the layouts is 167 bytes. A 4-byte check number gives 171, and three
    // closing zeros 174; with a 5-byte number and the zeros it is 175, then 176 with the extra
    // byte below or 182 with the 7-byte field near the end.
    std::string r = Sam6500Bcd(Check, Size == 174 || Size == 171 ? 4 : 5, false);
    r += Sam6500Bcd(Check + 10, 2, false);
    if (Size == 176)
        r += '\0';
    r += littleEndian(std::uint64_t(Check % 5 + 1), 2) + littleEndian(7, 2);
    // The second value is the amount in cents: check 1 with Seed 1 holds 1000, which the caller
    // expects as 10.0.
    r += le32(300) + le32(1000 * Check * Seed) + le32(50) + le32(0);
    for (int k = 1; k <= 7; ++k)
        r += le32(100 * k);
    for (int k = 1; k <= 5; ++k)
        r += le32(10 * k);
    r += le32(0);
    for (int k = 1; k <= 7; ++k)
        r += le32(k);
    r += le32(0);
    for (int k = 1; k <= 7; ++k)
        r += le32(825);
    r += le32(0);
    for (int k = 1; k <= 7; ++k)
        r += le32(-k);
    if (Size == 182)
        r += Sam6500Bcd(12345678901234, 7, false);
    r += char(Check == 2 ? 1 : 0);
    if (Size != 171)
        r += std::string(3, '\0');
    return r;
}

// The 72 entries of a cashier record, in order: whether each has a count
// field and a total field.
struct CashierEntry {
    bool Count, Total;
};

std::vector<CashierEntry> cashierEntries()
{
    // With two entries lacking a total and two lacking a count, 70 of each remain: 70 * (5 + 7) =
    // 840 bytes, or 70 * (6 + 8) = 980 with Z3. These are the smallest cashier records.
    std::vector<CashierEntry> entries(72, {true, true});
    entries[0] = {true, false};    // customers
    entries[1] = {false, true};    // net sale
    entries[58] = {true, false};   // no sale
    entries[59] = {false, true};   // non-add number
    return entries;
}

Sam6500Report cashier(const Sam6500ReportMemory &m, const Sam6500Header &h, int Seed)
{
    const int size = m.RecordSize;
    const bool z3 = size == 980 || size == 992 || size == 1280 || size == 1292;
    // The group part adds 20 pairs and 20 one-byte numbers, 260 bytes or 300 with Z3, which takes
    // 840 to 1100 and 980 to 1280. A name adds 12 more.
    const bool groups = size >= 1100;
    const bool name = size == 852 || size == 992 || size == 1112 || size == 1292;
    Sam6500Report out{{header(h)}, {0}, 2, "Customer Count", double(Seed)};
    for (int c = 1; c <= 2; ++c) {
        std::string r;
        int e = 1;
        for (const CashierEntry &entry : cashierEntries()) {
            if (entry.Count)
                r += Sam6500Bcd(e * c * Seed, countBytes(z3));
            if (entry.Total)
                r += Sam6500Bcd(e * 100 * c * Seed, totalBytes(z3));
            // Counts entries, not fields, so an entry that lacks a count or a total still uses up
            // its number.
            ++e;
        }
        if (groups) {
            for (int g = 1; g <= 20; ++g)
                r += Sam6500Bcd(100 * g, countBytes(z3)) + Sam6500Bcd(150 * g, totalBytes(z3));
            for (int g = 1; g <= 20; ++g)
                r += Sam6500Bcd(g, 1, false);
        }
        if (name)
            r += text("CASHIER " + std::to_string(c), 12);
        // Stops a RecordSize that fits none of the layouts, or a changed field list, from yielding
        // a record of the wrong length.
        if (int(r.size()) != size)
            throw std::logic_error("cashier record of " + std::to_string(r.size()) + " bytes");
        out.Blocks.push_back(r);
        out.Counts.push_back(1);
    }
    return out;
}

} // namespace

// A sign takes the last nibble and leaves 2 * Len - 1 digits; higher digits are lost without an
// error. For example, -100 in 8 bytes ends with 10 0D.
std::string Sam6500Bcd(std::int64_t Value, int Len, bool Signed)
{
    std::uint64_t m = std::uint64_t(Value < 0 ? -Value : Value);
    std::string nibbles(std::size_t(2 * Len), 0);
    int i = 2 * Len - 1;
    if (Signed)
        nibbles[std::size_t(i--)] = Value < 0 ? 0xD : 0xC;
    for (; i >= 0; --i, m /= 10)
        nibbles[std::size_t(i)] = char(m % 10);
    std::string out;
    for (int k = 0; k < Len; ++k)
        out += char((nibbles[std::size_t(2 * k)] << 4) | nibbles[std::size_t(2 * k + 1)]);
    return out;
}

Sam6500Report Sam6500ReportMemoryOf(Sam6500ReportKind Kind, const Sam6500ReportMemory &Memory,
                                    const Sam6500Header &Header, int Seed)
{
    switch (Kind) {
    case Sam6500ReportKind::Financial: {
        Sam6500Report r = pairReport(Memory, Header, Seed, 83);
        r.Column = "Eat In Count";
        // The 17th pair's count. The column named and this factor must point to the same pair.
        r.Value = 17 * Seed;
        return r;
    }
    case Sam6500ReportKind::Daily: {
        Sam6500Report r = pairReport(Memory, Header, Seed, 31);
        r.Column = "Day 02 Count";
        r.Value = 2 * Seed;
        return r;
    }
    case Sam6500ReportKind::Time: {
        Sam6500Report r = pairReport(Memory, Header, Seed, 48);
        r.Column = "Time 03 Total";
        // The third pair's total is (3 * 100 + 1) * Seed cents, hence 3.01.
        r.Value = 3.01 * Seed;
        return r;
    }
    case Sam6500ReportKind::GrandTotal:
        return {{header(Header), Sam6500Bcd(123456 * Seed, 8) + Sam6500Bcd(12345 * Seed, 8) + Sam6500Bcd(-100, 8)},
                {0, 1},
                1,
                "Gross",
                1234.56 * Seed};
    case Sam6500ReportKind::ClerkTime:
        return clerkTime(Memory, Header, Seed);
    case Sam6500ReportKind::Plu:
        return plu(Memory, Header, Seed);
    case Sam6500ReportKind::Group:
        return group(Memory, Header, Seed);
    case Sam6500ReportKind::GuestCheck: {
        // No header block: the first block's records carry the poll's header bytes.
        std::vector<std::string> records;
        for (int check = 1; check <= 9; ++check)
            records.push_back(guestCheck(Memory.RecordSize, check, Seed));
        // Both lists start empty, so the counts are 7 and 2 with no leading 0.
        Sam6500Report r{{}, {}, 9, "Amount", 10.0 * Seed};
        addBlocks(r, records, {7, 2});
        return r;
    }
    case Sam6500ReportKind::Cashier:
        return cashier(Memory, Header, Seed);
    }
    // Reached only by a value outside the enumerators, as each of those returns above.
    throw std::invalid_argument("no SAM6500 report of that kind");
}

} // namespace simreg
