#pragma once

#include <cstdint>
#include <string>

#include "platform/core/datetime.h"

// A file read and written at explicit positions (host paths). Reads and
// writes answer how many bytes they moved; nothing raises.
class BinaryFile {
public:
    enum class Mode { Read, ReadWrite, Create };
    BinaryFile() = default;
    ~BinaryFile() { Close(); }
    BinaryFile(const BinaryFile &) = delete;
    BinaryFile &operator=(const BinaryFile &) = delete;

    bool Open(const std::string &hostPath, Mode mode);
    // Creates a new file of mode 0600 beside target, in the same folder, named
    // ".~<name>.<process id>.tmp" (a further "-1", "-2" ... before ".tmp" when
    // taken); HostPath() names it.
    bool CreateBeside(const std::string &hostTarget);
    // Removes from a folder the files CreateBeside made there in processes
    // that are gone (killed before they renamed or removed them).
    static void RemoveLeftoversIn(const std::string &hostFolder);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const std::string &HostPath() const { return path_; }

    int64_t Size() const;
    size_t ReadAt(int64_t position, void *buffer, size_t count);
    size_t WriteAt(int64_t position, const void *buffer, size_t count);
    bool ReadExact(int64_t position, void *buffer, size_t count) { return ReadAt(position, buffer, count) == count; }
    bool WriteExact(int64_t position, const void *buffer, size_t count) { return WriteAt(position, buffer, count) == count; }
    bool Sync();

private:
    int fd_ = -1;
    std::string path_;
};

// The system's 8-bit path text of a host path (UTF-8), for the archive
// component's path properties; a host path starts with "/" and is used as it is.
// A path with a character Windows-1252 cannot hold raises EVaraCompress saying so.
std::string SystemPathOf(const std::string &hostPath);

// Modification times as local date-times, in whole seconds.
bool FileModified(const std::string &hostPath, plat::TDateTime &out);
bool SetFileModified(const std::string &hostPath, plat::TDateTime value);
plat::TDateTime UnixToLocalDateTime(int64_t seconds);
int64_t LocalDateTimeToUnix(plat::TDateTime value);
// Whole seconds of a date-time, for comparing modification times.
int64_t WholeSeconds(plat::TDateTime value);
