#pragma once

#include <string>
#include <vector>

namespace dde {

// The file name of the socket of a service and topic, named after both and
// after the system root's resolved path (links, "." parts and separators
// more resolved, as far as the root exists), so that each root has its own
// server and every spelling of one root comes to it.
std::string SocketName(const std::string &service, const std::string &topic);

// The folders of this user a socket may sit in, in the order a client tries
// them: "tillhost-<uid>" in the user's runtime folder (XDG_RUNTIME_DIR, else
// the temporary folder), "tillhost-<uid>" under the system root, and
// ".tillhost-<uid>" in the home folder (none without HOME). Nothing is made.
std::vector<std::string> SocketFolders();

// Where the server listens: the socket in the first of SocketFolders that
// serves, made 0700 when missing (one of ours too loose is narrowed first).
// A folder that is not the user's own (a folder of another owner, a symbolic
// link) or cannot be used (it cannot be made, or the socket's path would be
// over 107 bytes) is passed over; `fallback` then says why, for the server to
// name the place. plat::Exception when no folder serves.
std::string SocketPath(const std::string &service, const std::string &topic, std::string *fallback = nullptr);

// The socket's path in the folder under the system root, made as above: a
// client without the server's runtime folder finds the server there.
// plat::Exception when that folder does not serve.
std::string RootSocketPath(const std::string &service, const std::string &topic);

} // namespace dde
