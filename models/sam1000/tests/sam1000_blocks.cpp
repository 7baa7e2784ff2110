/*
 * Builds the byte blocks the tests work with: rec lays out one record, cat joins records, sent
 * puts them behind a zeroed send head, and receivedBlock frames the result.
 */
#include "models/sam1000/tests/sam1000_blocks.h"

#include <algorithm>

#include "models/sam1000/programs/prg_sam1000.h"

namespace sam1000test {

std::string receivedBlock(const Bytes &Data, int BlkNum)
{
    std::string block = "\x10\x02" + testsupport::bytesText(Data);
    // The packed block number overwrites the first two bytes of Data, which must be there: 1234
    // becomes 0x12 and 0x34.
    block[2] = char((BlkNum / 1000 % 10) << 4 | BlkNum / 100 % 10);
    block[3] = char((BlkNum / 10 % 10) << 4 | BlkNum % 10);
    return block + std::string("\x10\x03\x00\x00", tEcrPrgSam1000::kTailBytes);
}

Bytes sent(const Bytes &Records)
{
    Bytes data(std::size_t(tEcrPrgSam1000::kSendHeadBytes), 0);
    data.insert(data.end(), Records.begin(), Records.end());
    return data;
}

Bytes rec(int Size, std::initializer_list<std::pair<int, const char *>> Pieces)
{
    Bytes r(std::size_t(Size), 0);
    for (const auto &[pos, text] : Pieces) {
        const Bytes b = testsupport::hex(text);
        // A piece must end within Size, as nothing grows r here; where pieces overlap, the later
        // one wins.
        std::copy(b.begin(), b.end(), r.begin() + pos);
    }
    return r;
}

Bytes cat(std::initializer_list<Bytes> Parts)
{
    Bytes out;
    for (const Bytes &b : Parts)
        out.insert(out.end(), b.begin(), b.end());
    return out;
}

} // namespace sam1000test
