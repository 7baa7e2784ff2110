/*
 * Joins an archive to the setup program and finds it again. The result is the program, the archive
 * and a trailer with a start mark, the program's size, the archive's length, its CRC-32 and an end
 * mark. AttachArchive writes this layout, and FindAttachedArchive reads it from the end of the
 * file and accepts it only if marks, sizes and checksum agree. A change to the trailer must
 * therefore be made in both.
 */
#include "installer/sfx_trailer.h"

#include <cstring>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>

#include "installer/archive_errors.h"
#include "installer/binary_file.h"

namespace installer {
namespace {

constexpr char kStart[] = "TILLSFX1";
constexpr char kEnd[] = "1XFSLLIT";

void putU64(unsigned char *p, uint64_t v)
{
    // Lowest byte first, whatever the machine's own order: 0x0102 is stored as 02 01 and six
    // zeros.
    for (int i = 0; i < 8; ++i) p[i] = uint8_t(v >> (8 * i));
}

uint64_t getU64(const unsigned char *p)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

// Copies [from, from + count) of in to out at position; answers the CRC-32 of the bytes.
uint32_t copyRange(BinaryFile &in, int64_t from, int64_t count, BinaryFile *out, int64_t position)
{
    // Works in pieces of 64 KiB: 150000 bytes take 65536, 65536 and 18928. Without out the bytes
    // are only read for their checksum.
    std::vector<unsigned char> buffer(1 << 16);
    uLong crc = crc32(0, nullptr, 0);
    for (int64_t done = 0; done < count;) {
        const size_t want = size_t(std::min<int64_t>(int64_t(buffer.size()), count - done));
        if (!in.ReadExact(from + done, buffer.data(), want)) throw EVaraCompress(msg::CannotOpenFile(in.HostPath()));
        if (out && !out->WriteExact(position + done, buffer.data(), want))
            throw EVaraCompress(msg::CannotCreateFile(out->HostPath()));
        crc = crc32(crc, buffer.data(), uInt(want));
        done += int64_t(want);
    }
    return uint32_t(crc);
}

} // namespace

void AttachArchive(const std::string &setup, const std::string &archive, const std::string &out)
{
    BinaryFile program, data, result;
    if (!program.Open(setup, BinaryFile::Mode::Read)) throw EVaraCompress(msg::CannotOpenFile(setup));
    if (!data.Open(archive, BinaryFile::Mode::Read)) throw EVaraCompress(msg::CannotOpenCompressed(archive));
    // A setup that already carries an archive contributes only its program.
    int32_t attachedAt = 0;
    int64_t attachedLength = 0;
    // Otherwise the old archive and its trailer would be copied along as part of the program.
    const int64_t programSize = FindAttachedArchive(setup, attachedAt, attachedLength) ? attachedAt : program.Size();
    const int64_t length = data.Size();
    // The program's size becomes the archive's offset, which is handed back as an int32_t.
    if (programSize > INT32_MAX - 1 || length > INT32_MAX)
        throw EVaraCompress("The archive " + archive + " is too large to attach");
    if (!result.CreateBeside(out)) throw EVaraCompress(msg::CannotCreateFile(out));
    const std::string temp = result.HostPath();
    try {
        copyRange(program, 0, programSize, &result, 0);
        const uint32_t crc = copyRange(data, 0, length, &result, programSize);
        // Zeroed first, so bytes that no field fills have a fixed value.
        unsigned char trailer[kTrailerSize] = {};
        std::memcpy(trailer, kStart, 8);
        putU64(trailer + 8, uint64_t(programSize));
        putU64(trailer + 16, uint64_t(length));
        for (int i = 0; i < 4; ++i) trailer[24 + i] = uint8_t(crc >> (8 * i));
        std::memcpy(trailer + 48, kEnd, 8);
        if (!result.WriteExact(programSize + length, trailer, kTrailerSize) || !result.Sync())
            throw EVaraCompress(msg::CannotCreateFile(out));
    } catch (...) {
        result.Close();
        std::remove(temp.c_str());
        throw;
    }
    result.Close();
    ::chmod(temp.c_str(), 0755);
    // out changes only here, after the complete file was synced; until then a failure leaves an
    // existing out as it was.
    if (std::rename(temp.c_str(), out.c_str()) != 0) {
        std::remove(temp.c_str());
        throw EVaraCompress(msg::CannotCreateFile(out));
    }
}

bool FindAttachedArchive(const std::string &file, int32_t &offset, int64_t &length)
{
    BinaryFile in;
    if (!in.Open(file, BinaryFile::Mode::Read)) return false;
    const int64_t size = in.Size();
    unsigned char trailer[kTrailerSize];
    if (size < int64_t(kTrailerSize) || !in.ReadExact(size - int64_t(kTrailerSize), trailer, kTrailerSize)) return false;
    if (std::memcmp(trailer, kStart, 8) != 0 || std::memcmp(trailer + 48, kEnd, 8) != 0) return false;
    const uint64_t at = getU64(trailer + 8), count = getU64(trailer + 16);
    // Bounding both numbers first keeps their sum from wrapping round. The three parts must then
    // fill the file exactly, with no gap or extra byte.
    if (at >= (uint64_t(1) << 31) || count > uint64_t(size) || at + count + kTrailerSize != uint64_t(size)) return false;
    const uint32_t stored = uint32_t(trailer[24]) | uint32_t(trailer[25]) << 8 | uint32_t(trailer[26]) << 16 |
                            uint32_t(trailer[27]) << 24;
    try {
        // Reads the whole archive, so each call takes time in proportion to its length. offset and
        // length are set only after this check succeeds.
        if (copyRange(in, int64_t(at), int64_t(count), nullptr, 0) != stored) return false;
    } catch (const EVaraCompress &) {
        return false;
    }
    offset = int32_t(at);
    length = int64_t(count);
    return true;
}

int32_t ArchiveOffsetOf(const std::string &file, bool required)
{
    int32_t offset = 0;
    int64_t length = 0;
    if (FindAttachedArchive(file, offset, length)) return offset;
    BinaryFile in;
    unsigned char end[8] = {};
    // An end mark without a valid trailer means a damaged setup, which must raise an error and not
    // pass for a plain archive starting at 0.
    const bool claimed = in.Open(file, BinaryFile::Mode::Read) && in.Size() >= 8 && in.ReadExact(in.Size() - 8, end, 8) &&
                         std::memcmp(end, kEnd, 8) == 0;
    if (claimed || required) throw EVaraCompress(msg::CannotOpenCompressed(file));
    return 0;
}

} // namespace installer
