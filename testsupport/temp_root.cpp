#include "testsupport/temp_root.h"

#include <QDir>
#include <cstdlib>
#include <filesystem>

namespace testsupport {

QString RootFolderTemplate(RootFolder folder)
{
    const QString letters = folder == RootFolder::Accented ? QStringLiteral("caf\u00e9") : QStringLiteral("\u6839");
    return QDir::tempPath() + QStringLiteral("/tillhost-") + letters + QStringLiteral("-XXXXXX");
}

std::string RootFolderName(RootFolder folder)
{
    return folder == RootFolder::Accented ? "Accented" : "BeyondCp1252";
}

TempRoot::TempRoot(RootFolder folder) : dir_(RootFolderTemplate(folder))
{
    root_ = dir_.path().toStdString() + "/c";
    // With the database engine's folder present, the settings file lives under
    // the root too, not beside the test program where parallel tests would share it.
    std::filesystem::create_directories(root_ + "/Program Files/Borland/Common Files/BDE");
    if (const char *old = std::getenv("TILLHOST_ROOT")) previous_ = old;
    ::setenv("TILLHOST_ROOT", root_.c_str(), 1);
}

TempRoot::~TempRoot()
{
    if (previous_) ::setenv("TILLHOST_ROOT", previous_->c_str(), 1);
    else ::unsetenv("TILLHOST_ROOT");
}

} // namespace testsupport
