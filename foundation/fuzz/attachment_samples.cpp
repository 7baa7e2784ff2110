/*
 * Builds attachment bytes in memory. For each item, appendSession compresses the data and writes a
 * sealed header in front of it, then closes the session with a sealed trailer. Fields go into a
 * zeroed block first and seal comes last, because the checksum covers them.
 */
#include "foundation/fuzz/attachment_samples.h"

#include <zlib.h>

#include "foundation/exe_attachment.h"

namespace attachsample {
namespace {

std::string packed(const std::string &data)
{
    // compressBound gives the worst-case size; compress2 then sets size to the bytes really
    // written, which the resize keeps.
    uLongf size = compressBound(uLong(data.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.data()),
              uLong(data.size()), 6);
    out.resize(size);
    return out;
}

std::string header(const Item &item, size_t storedSize)
{
    std::string h(TExeAttachment::kHeaderSize, '\0');
    putString(h, 4, item.name);
    putString(h, 260, item.directory);
    put32(h, 516, uint32_t(item.data.size()));
    put32(h, 520, uint32_t(storedSize));
    // The 64-bit time is stored as two halves, low one first.
    put32(h, 524, uint32_t(item.fileTime));
    put32(h, 528, uint32_t(item.fileTime >> 32));
    put32(h, 532, uint32_t(item.level));
    seal(h);
    return h;
}

} // namespace

void put32(std::string &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char(v >> (8 * i));
}

void putString(std::string &b, size_t at, const std::string &s)
{
    // The length takes one byte, so s may hold at most 255 characters.
    b[at] = char(s.size());
    b.replace(at + 1, s.size(), s);
}

void seal(std::string &block)
{
    const size_t n = block.size();
    put32(block, 0, TExeAttachment::kMagicStart);
    // The sum covers all but the last eight bytes, start marker included, so that marker must
    // already be in place.
    put32(block, n - 8,
          TExeAttachment::AttachChecksum(reinterpret_cast<const unsigned char *>(block.data()), n - 8));
    put32(block, n - 4, TExeAttachment::kMagicEnd);
}

void appendSession(std::string &file, const std::string &session, const std::vector<Item> &items)
{
    // Taken before anything is appended, so the trailer records where this session starts even
    // when the file already holds others.
    const size_t begin = file.size();
    uint32_t total = 0;
    for (const Item &item : items) {
        const std::string data = packed(item.data);
        file += header(item, data.size()) + data;
        // Counts uncompressed sizes, while each header also holds the stored size.
        total += uint32_t(item.data.size());
    }
    std::string t(TExeAttachment::kTrailerSize, '\0');
    put32(t, 62, uint32_t(begin));
    put32(t, 70, uint32_t(items.size()));
    put32(t, 78, total);
    putString(t, 146, session);
    seal(t);
    file += t;
}

std::string pattern(size_t size)
{
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = char((i * 7 + i / 251) & 0xFF);
    return s;
}

} // namespace attachsample
