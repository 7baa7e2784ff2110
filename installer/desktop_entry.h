#pragma once

#include <string>
#include <vector>

// Desktop entries (the freedesktop.org desktop entry format) for the
// program's shortcuts, and the folders they go to.
namespace installer {

// The "Exec" value of a command: every argument quoted, with the quoting rule
// and then the string escape rule of freedesktop.org's entries applied, "%" doubled,
// so that any path (blanks, quotes, "$", "%", backslashes) stays one argument.
std::string ExecValue(const std::vector<std::string> &arguments);
// The arguments an "Exec" value stands for (its inverse, for the field codes
// this program writes: none but "%%").
std::vector<std::string> ParseExecValue(const std::string &value);

// A desktop entry of an application.
std::string DesktopEntry(const std::string &name, const std::vector<std::string> &command);

// $HOME (the current folder when it is not set).
std::string HomeFolder();
// $XDG_DATA_HOME/applications (default ~/.local/share/applications).
std::string ApplicationsFolder();
// The desktop: XDG_DESKTOP_DIR of $XDG_CONFIG_HOME/user-dirs.dirs, else $HOME/Desktop.
std::string DesktopFolder();

} // namespace installer
