/*
 * Moves bytes between memory and files at explicit offsets, and converts between the forms archive
 * code needs: host paths and Windows-1252 names, Unix seconds and local date-times counted in
 * days. A BinaryFile owns one descriptor at a time, and both ways of opening call Close() first,
 * so an earlier file is let go. Failed opens, reads and writes leave their cause in reason_, which
 * Close() keeps, so Reason() still answers afterwards. Setting a file time and comparing times
 * both go through WholeSeconds(), so they round alike.
 */
#include "installer/binary_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "installer/archive_errors.h"
#include "platform/core/cp1252.h"
#include "platform/core/leftover_files.h"
#include "platform/core/paths.h"

bool BinaryFile::Open(const std::string &hostPath, Mode mode)
{
    Close();
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::Read: flags |= O_RDONLY; break;
    case Mode::ReadWrite: flags |= O_RDWR; break;
    case Mode::Create: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    }
    // Opened without waiting (a named pipe would block), then used only when it is a plain file.
    fd_ = ::open(hostPath.c_str(), flags | O_NONBLOCK, 0644);
    if (fd_ < 0) return failed();
    struct stat st{};
    // The type comes from the open descriptor and not from the path, so the file examined is the
    // file used. Close() does not touch st, which can still be read after it to word the reason.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        Close();
        reason_ = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a plain file";
        return false;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    path_ = hostPath;
    return true;
}

namespace {

// CreateBesideIn builds names from these and RemoveLeftoversIn recognises leftovers by them, so
// both must keep using the same pair.
constexpr char kBesidePrefix[] = ".~";
constexpr char kBesideSuffix[] = ".tmp";
// Bytes of the target's name kept in the temporary one, so that a long name still leaves room for
// the process id and suffix.
constexpr size_t kBesideNameLength = 64;

// The folder (with its "/") and the name of a host path.
std::pair<std::string, std::string> split(const std::string &hostPath)
{
    const size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) return {std::string(), hostPath};
    return {hostPath.substr(0, slash + 1), hostPath.substr(slash + 1)};
}

} // namespace

bool BinaryFile::CreateBeside(const std::string &hostTarget) { return CreateBesideIn(AT_FDCWD, hostTarget); }

bool BinaryFile::CreateBesideIn(int folderFd, const std::string &target)
{
    Close();
    const auto [folder, name] = split(target);
    const std::string stem = folder + kBesidePrefix + name.substr(0, kBesideNameLength) + "." + std::to_string(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = stem + (attempt == 0 ? "" : "-" + std::to_string(attempt)) + kBesideSuffix;
        // O_EXCL makes the call fail when the name exists, so a file or link already there is
        // neither opened nor truncated.
        fd_ = ::openat(folderFd, candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            path_ = candidate;
            return true;
        }
        // Only a taken name is worth another number; a missing folder or a lack of rights would
        // fail the same way each time. After 100 taken names errno is still EEXIST, and that
        // becomes the reason.
        if (errno != EEXIST) return failed();
    }
    return failed();
}

bool BinaryFile::failed()
{
    reason_ = std::strerror(errno);
    return false;
}

std::string BinaryFile::Reason() const { return reason_.empty() ? std::strerror(EIO) : reason_; }

void BinaryFile::RemoveLeftoversIn(const std::string &hostFolder)
{
    plat::RemoveFilesOfGoneProcesses(hostFolder, [](const std::string &name) -> std::optional<pid_t> {
        if (!name.starts_with(kBesidePrefix) || !name.ends_with(kBesideSuffix)) return std::nullopt;
        std::string_view rest(name);
        rest.remove_suffix(sizeof kBesideSuffix - 1);
        // For ".~a-b.cgr.123-2.tmp" the text without its suffix is ".~a-b.cgr.123-2". The last "-"
        // lies after the last ".", so "-2" is an attempt number and is cut, leaving "123" behind
        // the prefix ".~a-b.cgr.". In ".~a-b.cgr.123" the last "-" lies before that dot, belongs
        // to the name and stays.
        const size_t attempt = rest.rfind('-'), dot = rest.rfind('.');
        if (dot == std::string_view::npos) return std::nullopt;
        if (attempt != std::string_view::npos && attempt > dot) rest = rest.substr(0, attempt);
        return plat::ProcessIdIn(rest, rest.substr(0, dot + 1), "");
    });
}

// Forgets the shown name too, so ShowAs() has to follow an open, not precede it.
void BinaryFile::Close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
    shown_.clear();
}

int64_t BinaryFile::Size() const
{
    struct stat st{};
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? int64_t(st.st_size) : -1;
}

// Loops because pread may deliver less than asked. A short count means end of file or an error,
// and only an error updates reason_.
size_t BinaryFile::ReadAt(int64_t position, void *buffer, size_t count)
{
    if (fd_ < 0 || position < 0) return 0;
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd_, static_cast<char *>(buffer) + done, count - done, off_t(position + int64_t(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed();
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

size_t BinaryFile::WriteAt(int64_t position, const void *buffer, size_t count)
{
    if (fd_ < 0 || position < 0) return 0;
    size_t done = 0;
    while (done < count) {
        const ssize_t n =
            ::pwrite(fd_, static_cast<const char *>(buffer) + done, count - done, off_t(position + int64_t(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed();
        // A write that moves nothing sets no errno, so the reason is given here as a full disk;
        // without the break below the loop would not end.
        if (n == 0) reason_ = std::strerror(ENOSPC);
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

bool BinaryFile::Sync() { return fd_ >= 0 && (::fsync(fd_) == 0 || failed()); }

bool BinaryFile::SetMode(unsigned mode) { return fd_ >= 0 && (::fchmod(fd_, mode_t(mode)) == 0 || failed()); }

plat::TDateTime UnixToLocalDateTime(int64_t seconds)
{
    const time_t t = time_t(seconds);
    struct tm local{};
    if (!::localtime_r(&t, &local)) return 0;
    plat::TDateTime date = 0, time = 0;
    if (!plat::TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date)) return 0;
    // A leap second arrives as 60 and is lowered to 59, so that it still makes a time of day.
    plat::TryEncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), 0, time);
    return date + time;
}

int64_t LocalDateTimeToUnix(plat::TDateTime value)
{
    const int64_t whole = WholeSeconds(value);
    // Rounds down to the day also before day 0, where plain division would round towards zero. For
    // -0.25, whole is -21600, days becomes -1 and secondsOfDay 64800, which is 18:00 on the day
    // before.
    const int64_t days = whole >= 0 ? whole / 86400 : -((-whole + 86399) / 86400);
    const int64_t secondsOfDay = whole - days * 86400;
    const plat::DateParts date = plat::DecodeDate(double(days));
    struct tm local{};
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    local.tm_hour = int(secondsOfDay / 3600);
    local.tm_min = int(secondsOfDay / 60 % 60);
    local.tm_sec = int(secondsOfDay % 60);
    // Lets mktime work out whether summer time applied on that date.
    local.tm_isdst = -1;
    return int64_t(::mktime(&local));
}

namespace {

// Date-times of the years 1 to 9999; an archive may hold any double.
bool representable(plat::TDateTime value) { return std::isfinite(value) && value >= -693593.0 && value < 2958466.0; }

} // namespace

// Rounds to the nearest second, since a day fraction seldom holds one exactly. NaN gives 0, and
// the clamp keeps infinities and huge values within what llround can return.
int64_t WholeSeconds(plat::TDateTime value)
{
    if (std::isnan(value)) return 0;
    return std::llround(std::clamp(value, -693593.0, 2958466.0) * 86400.0);
}

bool FileModified(const std::string &hostPath, plat::TDateTime &out)
{
    struct stat st{};
    if (::stat(hostPath.c_str(), &st) != 0) return false;
    out = UnixToLocalDateTime(int64_t(st.st_mtim.tv_sec));
    return true;
}

namespace {

// With a name, sets the times of that file relative to folderFd; with a null name, folderFd is
// itself the file. Access and modification time both get the value.
bool setTimes(int folderFd, const char *name, plat::TDateTime value)
{
    if (!representable(value)) return false;
    const time_t t = time_t(LocalDateTimeToUnix(value));
    const timespec times[2] = {{t, 0}, {t, 0}};
    return name ? ::utimensat(folderFd, name, times, 0) == 0 : ::futimens(folderFd, times) == 0;
}

} // namespace

bool SetFileModified(const std::string &hostPath, plat::TDateTime value)
{
    return setTimes(AT_FDCWD, hostPath.c_str(), value);
}

bool BinaryFile::SetModified(plat::TDateTime value) { return fd_ >= 0 && setTimes(fd_, nullptr, value); }

std::string SystemPathOf(const std::string &hostPath)
{
    std::string out;
    if (!plat::utf8ToCp1252(hostPath, out)) throw EVaraCompress(installer::msg::NotWindows1252(hostPath));
    return out;
}

bool IsHostPath(const std::string &path) { return !path.empty() && path[0] == '/'; }

std::string HostPathOf(const std::string &path)
{
    if (!IsHostPath(path)) return plat::hostPath(path);
    // The system joins names with its own separator.
    std::string host = path;
    std::replace(host.begin(), host.end(), '\\', '/');
    return host;
}

// The name is converted to UTF-8 and its "\" turned into "/": "DATA\X.DB" in "/opt/k" gives
// "/opt/k/DATA/X.DB". An empty folder leaves the name relative.
std::string HostPathIn(const std::string &hostFolder, const std::string &name)
{
    std::string relative = plat::cp1252ToUtf8(name);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    if (hostFolder.empty()) return relative;
    return hostFolder.back() == '/' ? hostFolder + relative : hostFolder + "/" + relative;
}
