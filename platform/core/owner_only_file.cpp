/*
 * Creates, replaces and appends to files opened with mode 0600, and clears away temporary files
 * whose writer was killed. A whole-file write goes to a sibling named after the target and the
 * process id, is synced and then renamed over the target; the sweep takes the same name pattern
 * apart to find the writer. The umask found at the first tightening is kept in one variable, so
 * that CallersUmask can still report it afterwards.
 */
#include "platform/core/owner_only_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/cp1252.h"
#include "platform/core/exception.h"
#include "platform/core/leftover_files.h"
#include "platform/core/paths.h"

namespace plat {
namespace {

// "Cannot <doing> <host path>: <the system's reason>".
Exception cannot(const char *doing, const std::string &host, int error = errno)
{
    return Exception(std::string("Cannot ") + doing + " " + eightBitText(host) + ": " + std::strerror(error));
}

// What WriteOwnerOnlyFile puts between the file's name and its process id.
constexpr std::string_view kTempMarker = ".tmp";

// Writes all the bytes and syncs them; false with errno set when that failed
// (ENOSPC where a write took nothing).
bool writeAllAndSync(int fd, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += size_t(n);
    }
    return ::fsync(fd) == 0;
}

} // namespace

void WriteOwnerOnlyFile(const FilePath &path, std::string_view bytes)
{
    const std::string host = path.HostText();
    // For "a.db" and process 4711 this is "a.db.tmp4711". It must stand in the target's folder, as
    // a rename cannot cross file systems.
    const std::string temp = host + std::string(kTempMarker) + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw cannot("create", host);
    ::fchmod(fd, 0600);
    const bool ok = writeAllAndSync(fd, bytes);
    // close may change errno, so the write's error is saved first.
    const int error = errno;
    ::close(fd);
    if (!ok || std::rename(temp.c_str(), host.c_str()) != 0) {
        // When the write was good the rename failed and errno is its error. The exception is built
        // before remove can overwrite that.
        const Exception failed = cannot("write", host, ok ? errno : error);
        std::remove(temp.c_str());
        throw failed;
    }
}

void RemoveLeftOverOwnerOnlyFiles(const std::vector<OwnerOnlyFolder> &folders, const std::function<bool()> &stop)
{
    for (const OwnerOnlyFolder &folder : folders) {
        // Asked once before each folder, so a sweep already begun in one is finished.
        if (stop && stop()) return;
        try {
            RemoveFilesOfGoneProcesses(folder.hostFolder, [&](const std::string &name) -> std::optional<pid_t> {
                // The last marker counts, since the target's own name may hold one:
                // "x.tmp.tmp4711" belongs to "x.tmp".
                const size_t marker = name.rfind(kTempMarker);
                if (marker == 0 || marker == std::string::npos) return std::nullopt;
                const std::optional<pid_t> pid =
                    ProcessIdIn(name, std::string_view(name).substr(0, marker + kTempMarker.size()), "");
                // The folder's rule gets the target's name without marker and id; a folder without
                // a rule loses nothing.
                if (!pid || !folder.written || !folder.written(name.substr(0, marker))) return std::nullopt;
                return pid;
            });
        } catch (const std::exception &) {
            // A name the folder's own rule cannot judge: that folder's sweep ends, the rest go on.
        }
    }
}

void AppendOwnerOnlyFile(const FilePath &path, std::string_view bytes)
{
    const std::string host = path.HostText();
    const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) throw cannot("open", host);
    // The size before the write is what a failed append is cut back to.
    struct stat st{};
    if (::fstat(fd, &st) != 0 || ::fchmod(fd, 0600) != 0) {
        // The default argument reads errno at this call, so it has to come before close.
        const Exception failed = cannot("write", host);
        ::close(fd);
        throw failed;
    }
    const bool ok = writeAllAndSync(fd, bytes);
    const int error = errno;
    if (!ok) {
        // Takes back what part was written: the file keeps its earlier bytes only.
        [[maybe_unused]] const int cut = ::ftruncate(fd, st.st_size);
    }
    ::close(fd);
    if (!ok) throw cannot("write", host, error);
}

void CreateOwnerOnlyFile(const FilePath &path)
{
    const std::string host = path.HostText();
    const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw cannot("create", host);
    ::close(fd);
}

namespace {

std::optional<mode_t> callersUmask;

} // namespace

void UseOwnerOnlyUmask()
{
    const mode_t previous = ::umask(077);
    // Only the first call sees the caller's mask; a later one would read back 077.
    if (!callersUmask) callersUmask = previous;
}

unsigned CallersUmask()
{
    if (callersUmask) return *callersUmask;
    // The mask can be read only by setting it, so it is put back at once.
    const mode_t current = ::umask(077);
    ::umask(current);
    return current;
}

void RestrictToOwner(const char *hostPath)
{
    struct stat st{};
    // A path that cannot be examined is passed over silently. Folders get 0700 because entering
    // them needs the execute bit.
    if (::stat(hostPath, &st) != 0) return;
    ::chmod(hostPath, S_ISDIR(st.st_mode) ? 0700 : 0600);
}

} // namespace plat
