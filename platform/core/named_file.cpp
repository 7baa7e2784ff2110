/*
 * Puts a new, empty file at a host path and then appends to it through the descriptor it keeps
 * open. The constructor splits the path, walks the folder part by part to an open descriptor, and
 * makes its later checks, the temporary file and the rename relative to that descriptor, so a
 * folder swapped on the path meanwhile does not redirect them. A process-wide table of kept
 * places, guarded by a mutex, is searched before anything is created; a place must therefore be
 * entered before a NamedFile aimed at it is constructed.
 */
#include "platform/core/named_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "platform/core/exception.h"

namespace plat {
namespace {

// More links than this on one path are a loop, as the system counts them.
constexpr int kMaxLinks = 40;

[[noreturn]] void refuse(const std::string &shown, const std::string &reason)
{
    throw Exception("Cannot create " + shown + ": " + reason);
}

std::deque<std::string> partsOf(const std::string &path)
{
    // Empty parts vanish: "/a//b/" gives "a" and "b", so the caller has to note a leading "/"
    // itself.
    std::deque<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c != '/') {
            part += c;
        } else if (!part.empty()) {
            parts.push_back(std::move(part));
            part.clear();
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

int openStart(bool absolute)
{
    return ::open(absolute ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// For a link, st must come from a call that does not follow it, or the owner judged is the
// target's.
bool ownedByUsOrRoot(const struct stat &st) { return st.st_uid == ::geteuid() || st.st_uid == 0; }

// Closes a descriptor when the scope ends unless it was released.
class FdGuard {
public:
    explicit FdGuard(int fd) : fd_(fd) {}
    ~FdGuard()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    FdGuard(const FdGuard &) = delete;
    FdGuard &operator=(const FdGuard &) = delete;
    int get() const { return fd_; }
    void reset(int fd)
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// A place in a folder, the folder told by its device and inode.
struct Place {
    dev_t device;
    ino_t inode;
    std::string name;
};

// Guards keptPlaces. The table is keyed by spelling, so a place kept under two spellings stays
// kept until both are released.
std::mutex keptMutex;
// The places kept from named files, by the path they were kept under.
std::map<std::string, Place> keptPlaces;

// The folder and the name of a host path ("." for a name without a folder).
std::pair<std::string, std::string> splitPath(const std::string &hostPath)
{
    const size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) return {".", hostPath};
    return {slash == 0 ? "/" : hostPath.substr(0, slash), hostPath.substr(slash + 1)};
}

bool isKept(int folder, const std::string &name)
{
    struct stat st{};
    if (::fstat(folder, &st) != 0) return false;
    const std::lock_guard lock(keptMutex);
    for (const auto &[path, place] : keptPlaces)
        if (place.device == st.st_dev && place.inode == st.st_ino && place.name == name) return true;
    return false;
}

std::string uniqueTempName()
{
    // The process id separates processes and the counter separates calls within one, as in
    // ".new4711-1.tmp".
    static std::atomic<unsigned> counter{0};
    return ".new" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
}

} // namespace

int OpenFolderOfOwnLinks(const std::string &hostFolder, const std::string &shown)
{
    FdGuard folder(openStart(!hostFolder.empty() && hostFolder[0] == '/'));
    if (folder.get() < 0) refuse(shown, std::strerror(errno));
    std::deque<std::string> parts = partsOf(hostFolder);
    int links = 0;
    while (!parts.empty()) {
        const std::string part = std::move(parts.front());
        parts.pop_front();
        // ".." is not skipped or folded away: it is opened from the folder reached so far, so
        // after a link it means the parent of the link's target.
        if (part == ".") continue;
        struct stat st{};
        if (::fstatat(folder.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) refuse(shown, std::strerror(errno));
        if (S_ISLNK(st.st_mode)) {
            if (!ownedByUsOrRoot(st)) refuse(shown, "a folder on its path is a symbolic link of another user");
            // The count runs over the whole walk, targets included, so a link that leads to itself
            // ends in ELOOP.
            if (++links > kMaxLinks) refuse(shown, std::strerror(ELOOP));
            char target[PATH_MAX];
            const ssize_t n = ::readlinkat(folder.get(), part.c_str(), target, sizeof target);
            // readlinkat cuts a long target silently and adds no terminator, so a completely
            // filled buffer is treated as too long.
            if (n <= 0 || size_t(n) >= sizeof target) refuse(shown, std::strerror(n < 0 ? errno : ENAMETOOLONG));
            const std::string to(target, size_t(n));
            std::deque<std::string> more = partsOf(to);
            // The target's parts go ahead of what is left: at link "b" in "b/c" with target "x/y",
            // the walk goes on with x, y, c.
            parts.insert(parts.begin(), more.begin(), more.end());
            // A relative target goes on from the folder holding the link, which is still the open
            // one.
            if (to[0] == '/') {
                folder.reset(openStart(true));
                if (folder.get() < 0) refuse(shown, std::strerror(errno));
            }
            continue;
        }
        if (!S_ISDIR(st.st_mode)) refuse(shown, std::strerror(ENOTDIR));
        // O_NOFOLLOW makes the open fail if the part was turned into a link after the check above.
        const int next = ::openat(folder.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) refuse(shown, std::strerror(errno));
        folder.reset(next);
    }
    return folder.release();
}

void KeepFromNamedFiles(const std::string &hostPath)
{
    const auto [folder, name] = splitPath(hostPath);
    struct stat st{};
    const std::lock_guard lock(keptMutex);
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        keptPlaces[hostPath] = Place{st.st_dev, st.st_ino, name};
}

void ReleaseForNamedFiles(const std::string &hostPath)
{
    const std::lock_guard lock(keptMutex);
    keptPlaces.erase(hostPath);
}

NamedFile::NamedFile(const std::string &hostPath, const std::string &shown) : shown_(shown)
{
    const auto [folderPath, name] = splitPath(hostPath);
    // A path ending in "/" leaves an empty name here.
    if (name.empty() || name == "." || name == "..") refuse(shown, "the name names no file");
    const FdGuard folder(OpenFolderOfOwnLinks(folderPath, shown));
    if (isKept(folder.get(), name)) refuse(shown, "it is a file this program keeps for itself");

    struct stat st{};
    if (::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) refuse(shown, "it is a symbolic link");
        if (!S_ISREG(st.st_mode)) refuse(shown, "it is not a regular file");
        if (st.st_uid != ::geteuid()) refuse(shown, "it belongs to another user");
    } else if (errno != ENOENT) {
        refuse(shown, std::strerror(errno));
    }

    std::string temp;
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temp = uniqueTempName();
        fd_ = ::openat(folder.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name already taken is worth another try with the next counter value; other errors
        // end the loop at once.
        if (fd_ < 0 && (errno != EEXIST || attempt >= 100)) refuse(shown, std::strerror(errno));
    }
    // The umask may have taken bits from the mode given at creation, so fchmod sets it exactly
    // before the file appears under its final name.
    if (::fchmod(fd_, 0600) != 0 || ::renameat(folder.get(), temp.c_str(), folder.get(), name.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(folder.get(), temp.c_str(), 0);
        ::close(fd_);
        // The destructor does not run when a constructor throws, so the descriptor is closed and
        // the temporary file removed here; the error is saved first because both calls may change
        // errno.
        fd_ = -1;
        refuse(shown, std::strerror(error));
    }
}

NamedFile::~NamedFile()
{
    if (fd_ >= 0) ::close(fd_);
}

void NamedFile::Write(std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Bytes written before a failure stay in the file. A write that takes nothing sets no
        // errno, so it is reported as a full disk.
        if (n <= 0) throw Exception("Cannot write " + shown_ + ": " + std::strerror(n < 0 ? errno : ENOSPC));
        done += size_t(n);
    }
}

} // namespace plat
