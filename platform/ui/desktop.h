#pragma once

#include <functional>
#include <string>

namespace ui {

// Shows a file or folder (a host path) with the desktop's own program: the
// browser for a page, the file manager for a folder. Answers whether the
// desktop took it; with no such program registered it does not.
bool openOnDesktop(const std::string &hostPath);

// Replaces how openOnDesktop shows a path (nullptr restores the desktop's).
using DesktopOpener = std::function<bool(const std::string &hostPath)>;
void setDesktopOpener(DesktopOpener opener);

} // namespace ui
