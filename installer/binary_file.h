#pragma once

#include <cstdint>
#include <string>

#include "platform/core/datetime.h"

// A file read and written at explicit positions (host paths). Reads and
// writes answer how many bytes they moved; nothing raises: Reason() tells
// why the last open, read or write that failed did.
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
    // The same relative to an open folder (AT_FDCWD: the current one); then
    // HostPath() names the new file relative to that folder too.
    bool CreateBesideIn(int folderFd, const std::string &target);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const std::string &HostPath() const { return path_; }
    // The name messages give the file (HostPath() unless told otherwise).
    void ShowAs(std::string name) { shown_ = std::move(name); }
    const std::string &Shown() const { return shown_.empty() ? path_ : shown_; }
    // The system's reason for the last failure, as strerror words it.
    std::string Reason() const;

    int64_t Size() const;
    size_t ReadAt(int64_t position, void *buffer, size_t count);
    size_t WriteAt(int64_t position, const void *buffer, size_t count);
    bool ReadExact(int64_t position, void *buffer, size_t count) { return ReadAt(position, buffer, count) == count; }
    bool WriteExact(int64_t position, const void *buffer, size_t count) { return WriteAt(position, buffer, count) == count; }
    bool Sync();
    bool SetMode(unsigned mode);
    bool SetModified(plat::TDateTime value);

private:
    bool failed();

    int fd_ = -1;
    std::string reason_;
    std::string path_;
    std::string shown_;
};

// The system's 8-bit text of a host path (UTF-8), for the names that go into
// an archive or are asked for from one. A name with a character Windows-1252
// cannot hold raises EVaraCompress saying so.
std::string SystemPathOf(const std::string &hostPath);

// The archive component's folder and file properties hold either a system
// path ("C:\Program Files\...", mapped to the host under the root) or a host
// path: one that starts with "/", UTF-8 text used as it stands, never
// converted (a "\" in it still separates, as the system joins names with it).
bool IsHostPath(const std::string &path);
// The host path of such a path.
std::string HostPathOf(const std::string &path);
// The host path of a name of the system's 8-bit text inside a host folder.
std::string HostPathIn(const std::string &hostFolder, const std::string &name);

// Modification times as local date-times, in whole seconds.
bool FileModified(const std::string &hostPath, plat::TDateTime &out);
bool SetFileModified(const std::string &hostPath, plat::TDateTime value);
plat::TDateTime UnixToLocalDateTime(int64_t seconds);
int64_t LocalDateTimeToUnix(plat::TDateTime value);
// Whole seconds of a date-time, for comparing modification times.
int64_t WholeSeconds(plat::TDateTime value);
