/*
 * Converts between block files and memory, either whole or block by block. ReadBlockFile checks
 * each length before it copies a block. TBlockFileWriter needs Create first, then AddBlock for
 * each block, then Close, which replaces the initial count.
 */
#include "framework/block_file.h"

#include <fstream>
#include <iterator>

#include "framework/errors.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"

namespace {

// Appends the lowest byte first: 300 becomes 2C 01 00 00 in hexadecimal.
void putInt32(std::string &out, std::int32_t value)
{
    const std::uint32_t v = std::uint32_t(value);
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}

std::int32_t getInt32(const std::string &bytes, std::size_t pos)
{
    std::uint32_t v = 0;
    // The cast to an unsigned byte keeps a char of 80 hex or more from being sign-extended over
    // the higher bytes. The caller makes sure that four bytes exist from pos.
    for (int i = 3; i >= 0; --i)
        v = v << 8 | std::uint8_t(bytes[pos + i]);
    return std::int32_t(v);
}

[[noreturn]] void damaged(const std::string &fileName)
{
    throw EInOutError("Damaged block file: " + plat::ShownPath(fileName));
}

std::string readAll(const std::string &fileName)
{
    std::ifstream in(plat::hostPath(fileName), std::ios::binary);
    if (!in)
        throw EInOutError("File not found: " + plat::ShownPath(fileName));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const std::string &fileName, const std::string &bytes)
{
    // Callers then handle one exception type for reading and writing alike.
    try {
        plat::WriteOwnerOnlyFile(fileName, bytes);
    } catch (const plat::Exception &e) {
        // The write's own message names the host path and the system's reason.
        throw EInOutError(e.what());
    }
}

} // namespace

TBlockFileData ReadBlockFile(const std::string &FileName)
{
    const std::string bytes = readAll(FileName);
    if (bytes.size() < 4)
        damaged(FileName);
    TBlockFileData data;
    data.Count = getInt32(bytes, 0);
    std::size_t pos = 4;
    while (pos < bytes.size()) {
        if (bytes.size() - pos < 4)
            damaged(FileName);
        const std::int32_t len = getInt32(bytes, pos);
        pos += 4;
        // The sign is tested before the cast, which would turn a negative length into a huge one.
        // With 10 bytes left, a length of 12 is damage, while 10 ends the file exactly.
        if (len < 0 || len > kBlockBufSize || bytes.size() - pos < std::size_t(len))
            damaged(FileName);
        data.Blocks.push_back(bytes.substr(pos, std::size_t(len)));
        pos += std::size_t(len);
    }
    return data;
}

void WriteBlockFile(const std::string &FileName, const TBlockFileData &Data)
{
    std::string bytes;
    putInt32(bytes, Data.Count);
    for (const std::string &block : Data.Blocks) {
        // Raised before writeAll, so a block that is too long leaves an existing file untouched.
        if (block.size() > std::size_t(kBlockBufSize))
            RangeError();
        putInt32(bytes, std::int32_t(block.size()));
        bytes += block;
    }
    writeAll(FileName, bytes);
}

void TBlockFileWriter::Create()
{
    writeAll(FFileName, std::string(4, '\0'));
    FBlockCount = 0;
}

void TBlockFileWriter::AddBlock(const std::uint8_t *Bytes, std::int32_t Len)
{
    if (Len < 0 || Len > kBlockBufSize)
        RangeError();
    std::string bytes;
    putInt32(bytes, Len);
    bytes.append(reinterpret_cast<const char *>(Bytes), std::size_t(Len));
    // Append mode would also create a missing file, but one without the leading count, so Create
    // must have run.
    std::ofstream out(plat::hostPath(FFileName), std::ios::binary | std::ios::app);
    if (!out.write(bytes.data(), std::streamsize(bytes.size())))
        throw EInOutError("Cannot write file: " + plat::ShownPath(FFileName));
    // Reached only when the write succeeded, so a failed block is not counted.
    ++FBlockCount;
}

void TBlockFileWriter::Close()
{
    // Opening for both input and output keeps the contents and starts at position 0, so the four
    // bytes replace only the count. Output alone would empty the file.
    std::fstream out(plat::hostPath(FFileName), std::ios::binary | std::ios::in | std::ios::out);
    std::string count;
    putInt32(count, FBlockCount);
    if (!out || !out.write(count.data(), 4))
        throw EInOutError("Cannot write file: " + plat::ShownPath(FFileName));
}
