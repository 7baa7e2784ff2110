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

} // namespace

std::string SocketPath(const std::string &service, const std::string &topic, std::string *fallback)
{
    const QByteArray root = QByteArray::fromStdString(plat::systemRoot());
    const QByteArray digest = QCryptographicHash::hash(root, QCryptographicHash::Sha256).toHex().left(16);
    const std::string name = service + "." + topic + "." + digest.toStdString();
    const std::string folderName = "tillhost-" + std::to_string(::getuid());

    const std::string runtime = environment("XDG_RUNTIME_DIR");
    const std::string home = environment("HOME");
    const std::string folders[] = {(runtime.empty() ? QDir::tempPath().toStdString() : runtime) + "/" + folderName,
                                   plat::systemRoot() + "/" + folderName,
                                   home.empty() ? std::string() : home + "/." + folderName};
    std::string why;
    for (const std::string &folder : folders) {
        if (folder.empty())
            continue;
        const std::string path = folder + "/" + name;
        try {
            if (path.size() > kMaxSocketPath)
                throw plat::Exception("The socket path " + path + " is longer than " + std::to_string(kMaxSocketPath) +
                                      " bytes");
            ensurePrivateFolder(folder);
        } catch (const plat::Exception &e) {
            why += (why.empty() ? "" : "; ") + std::string(e.what());
            continue;
        }
        if (fallback)
            *fallback = why;
        return path;
    }
    throw plat::Exception(why.empty() ? "No folder for the socket " + name : why);
}

} // namespace dde
