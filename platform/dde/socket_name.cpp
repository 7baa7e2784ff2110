#include "platform/dde/socket_name.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

// The longest socket path the system takes (sun_path without its NUL).
constexpr std::size_t kMaxSocketPath = sizeof(sockaddr_un::sun_path) - 1;

void ensurePrivateFolder(const std::string &folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw plat::Exception("Cannot create the folder " + folder + ": " + std::strerror(errno));
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0)
        throw plat::Exception("Cannot read the folder " + folder + ": " + std::strerror(errno));
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        throw plat::Exception("The folder " + folder + " is not a folder of this user");
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        throw plat::Exception("Cannot restrict the folder " + folder + ": " + std::strerror(errno));
}

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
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

std::string folderName() { return "tillhost-" + std::to_string(::getuid()); }

// The path of the socket in a folder, the folder made private.
std::string socketIn(const std::string &folder, const std::string &name)
{
    const std::string path = folder + "/" + name;
    if (path.size() > kMaxSocketPath)
        throw plat::Exception("The socket path " + path + " is longer than " + std::to_string(kMaxSocketPath) +
                              " bytes");
    ensurePrivateFolder(folder);
    return path;
}

} // namespace

std::string SocketName(const std::string &service, const std::string &topic)
{
    const QByteArray root = QByteArray::fromStdString(resolvedRoot());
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
