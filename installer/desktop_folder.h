#pragma once

#include <string>

// The user's desktop folder (host path): XDG_DESKTOP_DIR of user-dirs.dirs in
// the configuration folder ($XDG_CONFIG_HOME, else ~/.config), else ~/Desktop.
std::string UserDesktopFolder();
