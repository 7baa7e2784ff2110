#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/datetime.h"

class BinaryFile;

// One 172-byte file header of the install archive. Every field is read and
// written at its own offset, little-endian.
struct TFileHeader {
    static constexpr size_t kSize = 172;
    static constexpr size_t kMaxFileName = 100;
    static constexpr size_t kMaxVersion = 20;

    int32_t Index = 0;
    plat::TDateTime FileDate = 0;
    uint8_t LastVolume = 0;
    int32_t DataEnd = 0;
    std::string FileName;
    int32_t NextHeader = 0;
    int32_t UncompressedSize = 0;
    int32_t DataStart = 0;
    int32_t CompressedSize = 0;
    uint8_t FirstVolume = 0;
    int32_t GroupNumber = 0;
    std::string Version;
    bool Loaded = false;   // read from an archive, not added now
    std::string SourceHost;   // the host file it was loaded from (not stored)

    void Encode(unsigned char out[kSize]) const;
    // Decodes a header; false when a length byte is beyond its field.
    bool Decode(const unsigned char in[kSize]);

    // The header of a file to add: the entry text's first ";" field (cut to 100
    // characters) names it; relative names are opened under baseDirectory (a
    // host path, empty for the current folder). Version stands for the file's
    // version resource. Raises "Cannot open the file %s".
    void LoadFromFile(const std::string &entry, const std::string &baseDirectory, const std::string &version);
    void ReadFrom(BinaryFile &file, int64_t position);
    void WriteTo(BinaryFile &file, int64_t position) const;
};

// The host path of a file to add: a relative name (both separators count) lies
// under baseDirectory (a host path; empty for the current folder).
std::string SourceHostPath(const std::string &fileName, const std::string &baseDirectory);

// The first ";"-separated field of an entry text.
std::string EntryFileName(const std::string &entry);

// The progress record handed to the archive component's events.
struct TlzhFileStats {
    uint8_t FilePercent = 0;
    int32_t FileDone = 0;
    std::string FileName;
    int32_t FileCompressed = 0;
    uint8_t FileRatio = 0;
    int32_t FileSize = 0;
    TFileHeader Header;
    bool Done = false;
    uint8_t TotalPercent = 0;
    int64_t TotalDone = 0;
    int64_t TotalCompressed = 0;
    uint8_t TotalRatio = 0;
    int64_t TotalSize = 0;
};

// part × 100 / whole to the nearest whole number; 0 when it cannot be computed.
uint8_t PercentOf(int64_t part, int64_t whole);

// The ordered headers of an archive, with its spanned flag.
class TFileHeaders {
public:
    bool Spanned = false;

    int Count() const { return int(headers_.size()); }
    TFileHeader &GetFileHeaders(int index);
    const TFileHeader &GetFileHeaders(int index) const;
    void Add(TFileHeader header);
    void Clear() { headers_.clear(); }
    void AddFiles(const std::vector<std::string> &entries, bool keep, const std::string &baseDirectory,
                  const std::string &version);
    int IndexOf(const std::string &entry) const;
    void SumSizes(TlzhFileStats &stats) const;
    void ResetStats(TlzhFileStats &stats) const;

    // Reads the headers of an archive that starts at offset and holds length
    // bytes (its first volume when spanned), checking every field before use;
    // raises the corrupt-archive message on any damage.
    void ReadFromStream(BinaryFile &file, int64_t offset, int64_t length);
    void WriteToStream(BinaryFile &file);

private:
    std::vector<TFileHeader> headers_;
};
