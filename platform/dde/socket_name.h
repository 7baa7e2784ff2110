#pragma once

#include <string>

namespace dde {

// The socket of a service and topic, named after both and after the system
// root, so that each root has its own server. It sits in a folder only the
// user can open: "tillhost-<uid>" in the user's runtime folder
// (XDG_RUNTIME_DIR, else the temporary folder), made 0700 when missing (one
// of ours too loose is narrowed first). When that folder is not the user's
// own (a folder of another owner, a symbolic link) or cannot be used (it
// cannot be made, or the socket's path would be over 107 bytes),
// "tillhost-<uid>" under the system root, else ".tillhost-<uid>" in the home
// folder, takes its place; `fallback` then says why, for the server to name the place. Client
// and server of one user and root come to the same place. plat::Exception
// when no folder serves.
std::string SocketPath(const std::string &service, const std::string &topic, std::string *fallback = nullptr);

} // namespace dde
