#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/block_buf.h"

// The one block-file layout of the system, used by program transfer files,
// the link's work files and polled report files (little-endian integers):
//
//   0   4       block count, signed 32-bit (written last; readers use it for progress only)
//   4   4       length of block 1
//   8   length  the bytes of block 1
//   ... 4 + length for each further block
//
// A block holds at most kBlockBufSize bytes.
struct TBlockFileData {
    std::int32_t Count = 0;
    std::vector<std::string> Blocks;
};

// Reads every block present up to the end of the file. EInOutError when the
// file cannot be read, and when it is damaged: a length below 0 or above
// kBlockBufSize, or a block cut short by the end of the file.
TBlockFileData ReadBlockFile(const std::string &FileName);
// Writes the file anew in one piece (a reader never sees it half written).
void WriteBlockFile(const std::string &FileName, const TBlockFileData &Data);

// Writes a block file block by block, as the link receives them: Create
// writes the count 0, AddBlock appends, Close writes the number of blocks
// added over the count.
class TBlockFileWriter {
public:
    explicit TBlockFileWriter(std::string FileName) : FFileName(std::move(FileName)) {}

    void Create();
    void AddBlock(const std::uint8_t *Bytes, std::int32_t Len);
    void Close();
    std::int32_t BlockCount() const { return FBlockCount; }
    const std::string &FileName() const { return FFileName; }

private:
    std::string FFileName;
    std::int32_t FBlockCount = 0;
};
