/*
 * Builds poll data of known content, byte by byte, and writes it to block files for tests to read.
 * The number and text helpers make fields, which are joined or placed at offsets to form records.
 * Records are then grouped into framed blocks, and the finished blocks go into one file. The
 * helpers share no state, so they can be called in any order.
 */
#include "models/sam650/tests/report_blocks.h"

#include <algorithm>

#include "framework/block_file.h"
#include "models/sam650/programs/prg_sam650.h"

namespace sam650test {

// Bytes without a piece stay zero, and a later piece overwrites an earlier one. A piece must end
// within Size, as nothing checks it.
Bytes rec(int Size, std::initializer_list<std::pair<int, const char *>> Pieces)
{
    Bytes r(std::size_t(Size), 0);
    for (const auto &[pos, text] : Pieces) {
        const Bytes b = testsupport::hex(text);
        std::copy(b.begin(), b.end(), r.begin() + pos);
    }
    return r;
}

std::string receivedBlock(const Bytes &Data, int BlkNum)
{
    // The head is made without its count bytes, so Data must begin with the count word.
    std::string block(tEcrPrgSam650::kHeadBytes - tEcrPrgSam650::kCountBytes, '\0');
    block[0] = '\x10';
    block[1] = '\x02';
    block[3] = char(BlkNum);
    block += testsupport::bytesText(Data);
    // The explicit length keeps the zero at the end of the tail, where a plain C string would
    // stop.
    return block + std::string("\x10\x03\x00", tEcrPrgSam650::kTailBytes);
}

Bytes le(std::uint64_t v, int n)
{
    Bytes out;
    for (int i = 0; i < n; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
    return out;
}

Bytes eight(std::int64_t v)
{
    const std::int64_t high = v / 100'000'000;
    // The sign goes into one half only. -250 gives a high half of 0 and a low half of -250, while
    // -100000250 gives -1 and a positive 250.
    const std::int64_t low = high == 0 ? v : (v < 0 ? -v : v) % 100'000'000;
    Bytes out = le(std::uint64_t(high), 4);
    const Bytes l = le(std::uint64_t(low), 4);
    out.insert(out.end(), l.begin(), l.end());
    return out;
}

Bytes text12(const std::string &s)
{
    Bytes out(s.begin(), s.end());
    // Pads with zeros and also cuts a longer text to 12 bytes.
    out.resize(12, 0);
    return out;
}

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes countTotal(std::int64_t count, std::int64_t cents)
{
    return cat({le(std::uint64_t(count), 4), eight(cents)});
}

std::string block(const Head &h, const Bytes &records)
{
    Bytes b{0x10, 0x02};
    b.insert(b.end(), h.digits.begin(), h.digits.end());
    b.push_back(0x01);
    b.push_back(h.modeArea);
    // Pads the head to 19 bytes, so the count word fills 19 and 20 and the records start at 21.
    // The count comes from the head, whatever number of records follows.
    b.resize(19, 0);
    const Bytes n = le(std::uint64_t(h.recsPerBlk), 2);
    b.insert(b.end(), n.begin(), n.end());
    b.insert(b.end(), records.begin(), records.end());
    b.insert(b.end(), {0x10, 0x03, 0x5A});
    return std::string(b.begin(), b.end());
}

std::vector<std::string> blocks(const Head &h, const std::vector<Bytes> &records, int PerBlock)
{
    // At least 1, or the loop below would not advance.
    const std::size_t per = std::size_t(PerBlock > 0 ? PerBlock : std::max(h.recsPerBlk, 1));
    std::vector<std::string> out;
    // Five records at two per block give blocks of 2, 2 and 1. The out.empty() test makes an empty
    // list still give one block, with no records.
    for (std::size_t i = 0; i < records.size() || out.empty(); i += per) {
        Bytes b;
        for (std::size_t j = i; j < std::min(records.size(), i + per); ++j)
            b.insert(b.end(), records[j].begin(), records[j].end());
        out.push_back(block(h, b));
    }
    return out;
}

void writePoll(const std::string &name, const std::vector<std::string> &blocks)
{
    TBlockFileData data;
    data.Blocks = blocks;
    data.Count = std::int32_t(blocks.size());
    WriteBlockFile(name, data);
}

} // namespace sam650test
