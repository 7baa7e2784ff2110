/*
 * Works out where the socket of a service and topic lies and makes sure its folder belongs to this
 * user alone. The server's choice goes through SocketFolders in order and takes the first that
 * OpenPrivateFolder accepts, collecting the reasons for those passed over. Folders are checked
 * through an open descriptor, which InFolder can then turn into a path, so the folder checked is
 * also the folder used.
 */
#include "platform/dde/socket_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/exception.h"
#include "platform/core/paths.h"

namespace dde {

namespace {

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return value && *value ? value : "";
}

// The system root with its links resolved; as given while it does not exist.
std::string resolvedRoot()
{
    const std::string root = plat::systemRoot();
    char *resolved = ::realpath(root.c_str(), nullptr);
    if (!resolved)
        return root;
    const std::string path = resolved;
    std::free(resolved);
    return path;
}

// The uid keeps the users apart where the parent folder is shared, as the temporary folder is.
std::string folderName() { return "tillhost-" + std::to_string(::getuid()); }

// The path of the socket in a folder, the folder made private.
std::string socketIn(const std::string &folder, const std::string &name)
{
    ::close(OpenPrivateFolder(folder));
    return folder + "/" + name;
}

} // namespace

int OpenOwnFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    // The owner is read from the descriptor, not the path, so swapping the folder after open
    // changes nothing. errno is set after close, which might overwrite it.
    if (::fstat(fd, &st) != 0 || st.st_uid != ::getuid()) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

int OpenPrivateFolder(const std::string &folder)
{
    // An existing entry is no error yet; OpenOwnFolder decides whether it is a folder of this
    // user.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw plat::Exception("Cannot create the folder " + folder + ": " + std::strerror(errno));
    const int fd = OpenOwnFolder(folder);
    if (fd < 0) {
        // EPERM stands for another owner; ELOOP and ENOTDIR for a link or something that is no
        // folder.
        if (errno == EPERM || errno == ELOOP || errno == ENOTDIR)
            throw plat::Exception("The folder " + folder + " is not a folder of this user");
        throw plat::Exception("Cannot read the folder " + folder + ": " + std::strerror(errno));
    }
    struct stat st {};
    // Any right for group or others counts as too loose: 0755 & 077 is 055, so the folder is
    // narrowed, while 0700 passes untouched.
    if (::fstat(fd, &st) != 0 || ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)) {
        const int error = errno;
        ::close(fd);
        throw plat::Exception("Cannot restrict the folder " + folder + ": " + std::strerror(error));
    }
    // The caller owns the descriptor and has to close it.
    return fd;
}

std::string InFolder(int folderFd, const std::string &name)
{
    return "/proc/self/fd/" + std::to_string(folderFd) + "/" + name;
}

std::string SocketName(const std::string &service, const std::string &topic)
{
    const QByteArray root = QByteArray::fromStdString(resolvedRoot());
    // The first 16 hex digits, 8 bytes of the digest, keep the name's length independent of the
    // root's path.
    const QByteArray digest = QCryptographicHash::hash(root, QCryptographicHash::Sha256).toHex().left(16);
    return service + "." + topic + "." + digest.toStdString();
}

std::vector<std::string> SocketFolders()
{
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    const std::string home = environment("HOME");
    std::vector<std::string> folders {(runtime.empty() ? QDir::tempPath().toStdString() : runtime) + "/" + folderName(),
                                      resolvedRoot() + "/" + folderName()};
    if (!home.empty())
        folders.push_back(home + "/." + folderName());
    return folders;
}

// `fallback` ends up empty when the first folder serves. If the first two fail and the third
// serves, it holds both reasons, joined by "; ".
std::string SocketPath(const std::string &service, const std::string &topic, std::string *fallback)
{
    const std::string name = SocketName(service, topic);
    std::string why;
    for (const std::string &folder : SocketFolders()) {
        try {
            const std::string path = socketIn(folder, name);
            if (fallback)
                *fallback = why;
            return path;
        } catch (const plat::Exception &e) {
            why += (why.empty() ? "" : "; ") + std::string(e.what());
        }
    }
    throw plat::Exception(why.empty() ? "No folder for the socket " + name : why);
}

std::string RootSocketPath(const std::string &service, const std::string &topic)
{
    return socketIn(resolvedRoot() + "/" + folderName(), SocketName(service, topic));
}

} // namespace dde
