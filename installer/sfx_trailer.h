#pragma once

#include <cstdint>
#include <string>

// A self-extracting setup is the setup program, the install archive and a
// 56-byte trailer: "TILLSFX1", the archive's offset (u64, little-endian), its
// length (u64), the CRC-32 of the archive (u32), 20 zero bytes, "1XFSLLIT".
namespace installer {

inline constexpr size_t kTrailerSize = 56;

// Writes out = setup + archive + trailer (host paths); raises EVaraCompress.
void AttachArchive(const std::string &setup, const std::string &archive, const std::string &out);

// The offset of the archive inside a self-extracting setup (a host path),
// and its length; false unless the trailer's magics, sizes and checksum all hold.
bool FindAttachedArchive(const std::string &file, int32_t &offset, int64_t &length);

// Where the archive of a file starts: the trailer's offset when the file is a
// self-extracting setup, else 0. A file that claims a trailer (ends with its
// magic) whose checks fail, or none when one is required, raises
// "Cannot open the compressed file %s".
int32_t ArchiveOffsetOf(const std::string &file, bool required);

} // namespace installer
