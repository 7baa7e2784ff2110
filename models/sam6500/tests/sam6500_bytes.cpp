/*
 * Builds byte buffers for tests by overlaying decoded hex on zeros or by joining parts in order.
 */
#include "models/sam6500/tests/sam6500_bytes.h"

#include <algorithm>

namespace sam6500test {

Bytes rec(int Size, std::initializer_list<std::pair<int, const char *>> Pieces)
{
    Bytes r(std::size_t(Size), 0);
    for (const auto &[pos, text] : Pieces) {
        const Bytes b = testsupport::hex(text);
        // Nothing grows r here, so pos plus the piece's length must stay within Size; a later
        // piece overwrites an overlapping earlier one.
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

} // namespace sam6500test
