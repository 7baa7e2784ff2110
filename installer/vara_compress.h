#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "installer/file_header.h"
#include "installer/overwrite_rule.h"

class BinaryFile;
class TargetFolder;
namespace plat {
class FolderNames;
}

enum TCompressionLevel { colNone, colFastest, colDefault, colMax };

// A name an entry may land under: not empty, ".", "..", and without NUL or
// control characters (the separators are already cut off).
bool IsPlainFileName(const std::string &name);

// The install archive component: writes archives (Compress, then Span for
// volumes), reads them (Extract) and copies plain files under the same
// overwrite rules. Folder and archive paths are system paths or host paths
// (see HostPathOf); the names of entries are the system's 8-bit text.
// Archives are untrusted: every header field is checked before use, a target
// is always one plain name inside ExtractDirectory, and a file is written
// beside its target and renamed over it only when it is complete.
class TVaraCompress {
public:
    using TNotifyEvent = std::function<void(TVaraCompress *sender)>;
    using TlzhFileStatsEvent = std::function<void(TVaraCompress *sender, TlzhFileStats &stats)>;
    using TlzhNewDiskEvent = std::function<void(TVaraCompress *sender, int volume, std::string &folder)>;

    static constexpr int kGroups = 2000;

    TVaraCompress();
    virtual ~TVaraCompress();
    TVaraCompress(const TVaraCompress &) = delete;
    TVaraCompress &operator=(const TVaraCompress &) = delete;

    // Setting it stops the running operation at its next progress point.
    bool Abort = false;
    const std::string &CompressedFile() const { return compressedFile_; }
    void setCompressedFile(const std::string &name);
    TCompressionLevel CompressionLevel = colMax;
    std::string ExtractDirectory;
    const std::vector<std::string> &FilesToProcess() const { return filesToProcess_; }
    void setFilesToProcess(std::vector<std::string> entries);
    int32_t Offset = 0;
    TOverwriteType Overwrite = owAlways;

    TNotifyEvent OnAborted;
    TlzhFileStatsEvent OnAfterAdding;
    TlzhFileStatsEvent OnBeforeAdding;
    TlzhFileStatsEvent OnAfterExtracting;   // assignable, never raised
    TlzhFileStatsEvent OnBeforeExtracting;
    TNotifyEvent OnFullDisk;
    TlzhFileStatsEvent OnListing;           // assignable, never raised
    TlzhNewDiskEvent OnNewDisk;
    TlzhFileStatsEvent OnReplace;
    TlzhFileStatsEvent OnStatus;

    // The name to extract the next file under (empty: the stored name).
    std::string DestFileName;
    // Set by a handler to skip the current file.
    bool SkipFile = false;

    // In place of version resources: the version Compress gives the files it
    // adds, and the version of an existing file (a host path) when the
    // overwrite rules compare versions; no function means no versions.
    std::string FileVersion;
    std::function<std::string(const std::string &hostPath)> VersionOf;
    // The host folder relative entry names are read from when adding (empty: the current folder).
    std::string SourceDirectory;
    // Span: at most this many bytes per volume, a disk of that size (0: as much as the disk takes).
    int64_t VolumeSize = 0;

    int FileCount();
    void GetFileStats(int index, TlzhFileStats &stats);
    int FileIndexOfGroup(int group);
    // The archive's headers, loaded when not loaded.
    const TFileHeaders &Headers();

    void Compress(bool update, int32_t groupNumber);
    void Extract();
    void Span(const std::string &destinationFolder, const std::string &firstVolumeName);
    void CopyFile(const std::string &source, const std::string &destination);
    // Raises EycDiskFull "The disk is full", with the file and the system's
    // reason when a write ran short, unless OnFullDisk is assigned.
    virtual void DiskFull();

protected:
    // The progress step of Compress: sourceDone bytes of the source read, compressed bytes written so far.
    void AddStatus(int64_t sourceDone, int64_t compressed);

private:
    void loadHeaders();
    void fillStats(const TFileHeader &header);
    void status();
    void checkAbort();
    // A write to the file ran short.
    void diskFullWriting(const BinaryFile &file);
    void runQuietly(const std::function<void()> &operation);
    void compressEntries(bool update, int32_t groupNumber);
    void deflateInto(BinaryFile &source, BinaryFile &temp);
    void extractEntries();
    void extractOne(const std::string &entry, plat::FolderNames &names);
    // The host path of the current target (ExtractDirectory and DestFileName).
    std::string targetHost(plat::FolderNames &names);
    void inflateInto(const TFileHeader &header, BinaryFile &target);
    void openVolume(BinaryFile &volume, int number);
    // Clears a target folder of the leftovers of killed extracts, once per run.
    void removeLeftoversOnce(const TargetFolder &folder);
    void spanVolumes(const std::string &destinationFolder, const std::string &firstVolumeName);
    void copyPlainFile(const std::string &source, const std::string &destination);
    std::string checkedTarget();
    std::string existingVersion(const std::string &hostPath) const;

    std::string compressedFile_;
    std::vector<std::string> filesToProcess_;
    TFileHeaders headers_;
    bool loaded_ = false;
    bool adding_ = false;
    int currentVolume_ = 0;
    std::set<std::string> cleanedFolders_;
    // The file and reason of the last short write, for DiskFull's message.
    std::string fullDiskAt_;
    TlzhFileStats stats_;
    std::array<int32_t, kGroups> groupTable_{};
};
