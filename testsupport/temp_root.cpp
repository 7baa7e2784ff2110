#include "testsupport/temp_root.h"

#include <cstdlib>
#include <filesystem>

namespace testsupport {

TempRoot::TempRoot()
{
    root_ = dir_.path().toStdString() + "/c";
    std::filesystem::create_directories(root_);
    if (const char *old = std::getenv("TILLHOST_ROOT")) previous_ = old;
    ::setenv("TILLHOST_ROOT", root_.c_str(), 1);
}

TempRoot::~TempRoot()
{
    if (previous_) ::setenv("TILLHOST_ROOT", previous_->c_str(), 1);
    else ::unsetenv("TILLHOST_ROOT");
}

} // namespace testsupport
