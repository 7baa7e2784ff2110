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
// link) or cannot be made is passed over; `fallback` then says why, for the
// server to name the place. plat::Exception when no folder serves. However
// long the path, the socket is reached through its folder (InFolder).
std::string SocketPath(const std::string &service, const std::string &topic, std::string *fallback = nullptr);

// The socket's path in the folder under the system root, made as above: a
// client without the server's runtime folder finds the server there.
// plat::Exception when that folder does not serve.
std::string RootSocketPath(const std::string &service, const std::string &topic);

// A descriptor of a folder of this user, opened without following a link (a
// link, or a folder of another owner, is none), or -1 with errno set.
int OpenOwnFolder(const std::string &folder);
// The same for a folder the server keeps its sockets in: made 0700 when
// missing, narrowed to 0700 when looser. plat::Exception saying why when it
// cannot be made or is not the user's own.
int OpenPrivateFolder(const std::string &folder);
// The path of a name in an open folder, through the descriptor
// ("/proc/self/fd/<n>/<name>"): short enough for a socket address whatever the
// folder's own path, and always the folder that was checked.
std::string InFolder(int folderFd, const std::string &name);

} // namespace dde
