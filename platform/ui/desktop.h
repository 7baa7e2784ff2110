#pragma once

#include <functional>
#include <string>

namespace ui {

// Shows a file or folder (a host path) with the desktop's own program, the
// browser for a page, the file manager for a folder, through the opener
// xdg-open found on the PATH. It does not wait for the opener, which may run
// until the program it started quits: one still running counts as having
// shown the path. Failed runs, from the event loop, when the opener cannot be
// started or ends with a failure status (no program registered for the path).
void openOnDesktop(const std::string &hostPath, std::function<void()> Failed);

// Replaces how openOnDesktop shows a path (nullptr restores the desktop's):
// it answers at once whether the path was shown, and Failed runs at once
// when it was not.
using DesktopOpener = std::function<bool(const std::string &hostPath)>;
void setDesktopOpener(DesktopOpener opener);

} // namespace ui
