#pragma once

#include <map>
#include <string>

namespace testsupport {

// What stands at a host path and, for a folder, at every path below it,
// looked at without following a link or opening anything but a regular file:
// each path's kind and mode, inode and bytes, or where a link leads ("nothing"
// where nothing stands). Two states compare equal when nothing there moved or
// changed.
std::map<std::string, std::string> FileState(const std::string &hostPath);

} // namespace testsupport
