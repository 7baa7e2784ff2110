/*
 * Turns files to be added into archive headers and carries those headers to and from the archive's
 * bytes. AddFiles() has LoadFromFile() open each source for its size and date; data positions,
 * volumes and compressed size keep their defaults there. Encode() and Decode() convert one header,
 * WriteTo() and ReadFrom() place it in a file, and ReadFromStream() follows the NextHeader
 * positions, checking a header before it joins the list. Failures found here are raised as
 * EVaraCompress.
 */
#include "installer/file_header.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

#include "installer/archive_errors.h"
#include "installer/binary_file.h"
#include "platform/core/cp1252.h"
#include "platform/core/paths.h"

namespace {

void putU32(unsigned char *p, uint32_t v)
{
    // Shifting gives the same byte order on any host: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

uint32_t getU32(const unsigned char *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void putDouble(unsigned char *p, double v)
{
    uint64_t bits;
    // memcpy takes the bit pattern without breaking the aliasing rules; the low half is stored
    // first.
    std::memcpy(&bits, &v, 8);
    putU32(p, uint32_t(bits));
    putU32(p + 4, uint32_t(bits >> 32));
}

double getDouble(const unsigned char *p)
{
    const uint64_t bits = uint64_t(getU32(p)) | uint64_t(getU32(p + 4)) << 32;
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

void putShortString(unsigned char *p, const std::string &text, size_t max)
{
    // A length byte, then the text cut to max. The field therefore takes max + 1 bytes, 101 for a
    // file name, and what follows the text is left as the caller prepared it.
    const size_t length = std::min(text.size(), max);
    p[0] = uint8_t(length);
    std::memcpy(p + 1, text.data(), length);
}

bool getShortString(const unsigned char *p, size_t max, std::string &out)
{
    // A larger length would read beyond the field into the next ones.
    if (p[0] > max) return false;
    out.assign(reinterpret_cast<const char *>(p + 1), p[0]);
    return true;
}

std::string trimmed(const std::string &text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

[[noreturn]] void corrupt() { throw EVaraCompress(installer::msg::kCorrupt); }

[[noreturn]] void writeFailed(const BinaryFile &file)
{
    throw EVaraCompress(installer::msg::Because(installer::msg::kWriteHeaders, file.Shown(), file.Reason()));
}

} // namespace

std::string SourceHostPath(const std::string &fileName, const std::string &baseDirectory)
{
    // A leading separator or a colon in second place makes a name absolute, so C:a.txt ignores
    // baseDirectory.
    const bool relative = !fileName.empty() && fileName[0] != '/' && fileName[0] != '\\' &&
                          !(fileName.size() >= 2 && fileName[1] == ':');
    if (!relative || baseDirectory.empty()) return plat::hostPath(fileName);
    return HostPathIn(HostPathOf(baseDirectory), fileName);
}

// Without a semicolon find() returns npos and substr() gives the whole text.
std::string EntryFileName(const std::string &entry) { return entry.substr(0, entry.find(';')); }

uint8_t PercentOf(int64_t part, int64_t whole)
{
    if (whole <= 0 || part < 0) return 0;
    // Adding half of the whole rounds to nearest: 2 of 3 gives (200 + 1) / 3 = 67. The cap keeps
    // the result within a byte, so 3 of 1 gives 255 instead of a wrapped 300.
    return uint8_t(std::min<int64_t>(255, (part * 100 + whole / 2) / whole));
}

void TFileHeader::Encode(unsigned char out[kSize]) const
{
    // Clears the gaps between fields, such as bytes 13 to 15, and the tails of short strings, so
    // equal headers give equal bytes.
    std::memset(out, 0, kSize);
    putU32(out + 0, uint32_t(Index));
    putDouble(out + 4, FileDate);
    out[12] = LastVolume;
    putU32(out + 16, uint32_t(DataEnd));
    putShortString(out + 20, FileName, kMaxFileName);
    putU32(out + 124, uint32_t(NextHeader));
    putU32(out + 128, uint32_t(UncompressedSize));
    putU32(out + 132, uint32_t(DataStart));
    putU32(out + 136, uint32_t(CompressedSize));
    out[140] = FirstVolume;
    putU32(out + 144, uint32_t(GroupNumber));
    putShortString(out + 148, Version, kMaxVersion);
}

bool TFileHeader::Decode(const unsigned char in[kSize])
{
    // Numbers are taken as they come; their ranges are checked in ReadFromStream(). On a false
    // result the header is already partly overwritten and must not be used.
    Index = int32_t(getU32(in + 0));
    FileDate = getDouble(in + 4);
    LastVolume = in[12];
    DataEnd = int32_t(getU32(in + 16));
    NextHeader = int32_t(getU32(in + 124));
    UncompressedSize = int32_t(getU32(in + 128));
    DataStart = int32_t(getU32(in + 132));
    CompressedSize = int32_t(getU32(in + 136));
    FirstVolume = in[140];
    GroupNumber = int32_t(getU32(in + 144));
    return getShortString(in + 20, kMaxFileName, FileName) && getShortString(in + 148, kMaxVersion, Version);
}

void TFileHeader::LoadFromFile(const std::string &entry, const std::string &baseDirectory, const std::string &version)
{
    const std::string name = EntryFileName(entry);
    FileName = name.substr(0, kMaxFileName);
    // Opened under the full name, even when the stored FileName was cut to 100 characters.
    const std::string host = SourceHostPath(name, baseDirectory);
    BinaryFile file;
    if (!file.Open(host, BinaryFile::Mode::Read))
        throw EVaraCompress(installer::msg::Because(installer::msg::CannotOpenFile(name), "", file.Reason()));
    SourceHost = host;
    const int64_t size = file.Size();
    // Sizes are stored in 32 signed bits, so 2147483647 bytes is the largest file accepted.
    if (size > INT32_MAX) throw EVaraCompress(installer::msg::TooLarge(name));
    struct stat st{};
    ::stat(host.c_str(), &st);
    FileDate = UnixToLocalDateTime(int64_t(st.st_mtim.tv_sec));
    UncompressedSize = int32_t(size);
    Version = version.substr(0, kMaxVersion);
}

void TFileHeader::ReadFrom(BinaryFile &file, int64_t position)
{
    unsigned char bytes[kSize];
    // A read that falls short and a bad length byte end in the same corrupt-archive error.
    if (!file.ReadExact(position, bytes, kSize) || !Decode(bytes)) corrupt();
    Loaded = true;
}

void TFileHeader::WriteTo(BinaryFile &file, int64_t position) const
{
    unsigned char bytes[kSize];
    Encode(bytes);
    if (!file.WriteExact(position, bytes, kSize)) writeFailed(file);
}

TFileHeader &TFileHeaders::GetFileHeaders(int index)
{
    if (index < 0 || index >= Count())
        throw EVaraCompress(std::to_string(index) + " is an invalid TFileHeader index in TFileHeaders.GetFileHeaders");
    return headers_[size_t(index)];
}

const TFileHeader &TFileHeaders::GetFileHeaders(int index) const
{
    return const_cast<TFileHeaders *>(this)->GetFileHeaders(index);
}

void TFileHeaders::Add(TFileHeader header)
{
    if (trimmed(header.FileName).empty()) throw EVaraCompress("Tried to add an invalid file header");
    headers_.push_back(std::move(header));
}

void TFileHeaders::AddFiles(const std::vector<std::string> &entries, bool keep, const std::string &baseDirectory,
                            const std::string &version)
{
    if (!keep) Clear();
    int32_t line = 0;
    for (const std::string &entry : entries) {
        TFileHeader header;
        // The 1-based place of the entry in this call's list, which differs from its place in
        // headers_ when earlier headers are kept.
        header.Index = ++line;
        header.LoadFromFile(entry, baseDirectory, version);
        Add(std::move(header));
    }
}

int TFileHeaders::IndexOf(const std::string &entry) const
{
    const std::string name = EntryFileName(entry);
    for (size_t i = 0; i < headers_.size(); ++i)
        if (plat::sameTextNoCase(headers_[i].FileName, name)) return int(i);
    return -1;
}

void TFileHeaders::SumSizes(TlzhFileStats &stats) const
{
    stats.TotalCompressed = 0;
    stats.TotalSize = 0;
    for (const TFileHeader &h : headers_) {
        stats.TotalCompressed += h.CompressedSize;
        stats.TotalSize += h.UncompressedSize;
    }
}

void TFileHeaders::ResetStats(TlzhFileStats &stats) const
{
    SumSizes(stats);
    stats.TotalDone = 0;
    stats.TotalPercent = 0;
    stats.Done = false;
    // Compressed size as a share of the full size: 250 of 1000 gives 25. It needs the sums made
    // above.
    stats.TotalRatio = PercentOf(stats.TotalCompressed, stats.TotalSize);
}

void TFileHeaders::ReadFromStream(BinaryFile &file, int64_t offset, int64_t length)
{
    Clear();
    unsigned char start[5];
    if (length < 5 || !file.ReadExact(offset, start, 5)) corrupt();
    const int64_t count = int32_t(getU32(start));
    // The count is held against the room there is before the loop trusts it: 1000 bytes leave 995
    // after the start, enough for 5 headers of 172.
    if (start[4] > 1 || count < 0 || count > (length - 5) / int64_t(TFileHeader::kSize)) corrupt();
    Spanned = start[4] == 1;
    int64_t position = 5;
    for (int64_t i = 0; i < count; ++i) {
        TFileHeader header;
        header.ReadFrom(file, offset + position);
        // Volumes count from 1 in a spanned archive; otherwise both numbers must be 0.
        const bool volumes = Spanned ? header.FirstVolume >= 1 && header.FirstVolume <= header.LastVolume
                                     : header.FirstVolume == 0 && header.LastVolume == 0;
        // Positions in different volumes cannot be compared, so the order is checked when the data
        // starts and ends in the same one.
        const bool ordered = header.FirstVolume != header.LastVolume || header.DataStart <= header.DataEnd;
        // NextHeader must lie at or past the end of this header, which keeps the chain moving
        // forward and rules out a loop. For the first header, at 5, the least value is 177.
        if (header.NextHeader < position + int64_t(TFileHeader::kSize) || header.NextHeader > length || !volumes ||
            !ordered || header.DataStart < 0 || header.DataEnd < 0 || header.UncompressedSize < 0 ||
            header.CompressedSize < 0 || trimmed(header.FileName).empty())
            corrupt();
        // Without volumes the data lies in this file, after its own header.
        if (!Spanned && (header.DataStart < position + int64_t(TFileHeader::kSize) || header.DataEnd >= length))
            corrupt();
        position = header.NextHeader;
        headers_.push_back(std::move(header));
    }
}

void TFileHeaders::WriteToStream(BinaryFile &file)
{
    unsigned char start[5];
    putU32(start, uint32_t(Count()));
    start[4] = Spanned ? 1 : 0;
    if (!file.WriteExact(0, start, 5)) writeFailed(file);
    // Without volumes each header stands before its own data, so just the five start bytes are
    // written here.
    if (!Spanned) return;
    int64_t position = 5;
    for (TFileHeader &header : headers_) {
        // Spanned headers lie back to back, at 5, 177, 349 and so on. The position is set before
        // WriteTo() so that the stored bytes carry it.
        header.NextHeader = int32_t(position + int64_t(TFileHeader::kSize));
        header.WriteTo(file, position);
        position = header.NextHeader;
    }
}
