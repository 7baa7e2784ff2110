#include "platform/dde/socket_name.h"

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

} // namespace

std::string SocketFolder()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string base = runtime && *runtime ? runtime : QDir::tempPath().toStdString();
    const std::string folder = base + "/tillhost-" + std::to_string(::getuid());
    ensurePrivateFolder(folder);
    return folder;
}

std::string SocketPath(const std::string &service, const std::string &topic)
{
    const QByteArray root = QByteArray::fromStdString(plat::systemRoot());
    const QByteArray digest = QCryptographicHash::hash(root, QCryptographicHash::Sha256).toHex().left(16);
    return SocketFolder() + "/" + service + "." + topic + "." + digest.toStdString();
}

} // namespace dde
