#pragma once

#include <string>

namespace dde {

// The folder that holds the conversations' sockets: "tillhost-<uid>" in the
// user's runtime folder (XDG_RUNTIME_DIR, else the temporary folder), made
// 0700 when missing. A folder of another owner, a symbolic link or a folder
// others may open is refused with plat::Exception (one of ours too loose is
// narrowed first).
std::string SocketFolder();

// The socket of a service and topic: named after both and after the system
// root, so that each root has its own server.
std::string SocketPath(const std::string &service, const std::string &topic);

} // namespace dde
