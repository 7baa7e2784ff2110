#include "testsupport/temp_root.h"

#include <cstdlib>
#include <filesystem>

namespace testsupport {

TempRoot::TempRoot()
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
