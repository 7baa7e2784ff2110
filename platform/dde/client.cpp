#include "platform/dde/client.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dde/socket_name.h"

namespace dde {

namespace {

constexpr int kConnectTimeoutMs = 5000;

// A connected socket to a server of this user at the path, or -1.
int connectTo(const std::string &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // A server whose queue is full keeps connect waiting this long at most.
    const timeval wait {kConnectTimeoutMs / 1000, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ucred peer {};
    socklen_t size = sizeof peer;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A connected socket to the server, or -1: the first socket that answers in
// the folders a server may use, each taken only when it is a folder of this
// user, and reached through the folder that was checked.
int connectToServer(const std::string &name)
{
    for (const std::string &folder : SocketFolders()) {
        const int dir = OpenOwnFolder(folder);
        if (dir < 0)
            continue;
        const int fd = connectTo(InFolder(dir, name));
        ::close(dir);
        if (fd >= 0)
            return fd;
    }
    return -1;
}

// What came back on a conversation: the reply line (read until its line feed
// or the end of the conversation), and whether the server ended the
// conversation before a byte of it came.
struct Exchanged {
    std::string reply;
    bool closedUnanswered = false;
};

// A server that refuses a client at once has sent its reply before the
// request arrives: writing may fail then, and the reply still waits to be read.
Exchanged exchange(int fd, const std::string &request, int timeoutMs)
{
    for (std::size_t done = 0; done < request.size();) {
        const ssize_t n = ::send(fd, request.data() + done, request.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    Exchanged got;
    while (got.reply.find('\n') == std::string::npos) {
        pollfd ready {fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, timeoutMs);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            got.closedUnanswered = got.reply.empty();
            break;
        }
        got.reply.append(buffer, std::size_t(n));
    }
    got.reply = got.reply.substr(0, got.reply.find('\n'));
    return got;
}

} // namespace

ClientStatus ExecuteMacro(const std::string &service, const std::string &topic, const std::string &line,
                          std::string &text, int timeoutMs)
{
    const int fd = connectToServer(SocketName(service, topic));
    if (fd < 0) {
        text = service + " is not running";
        return ClientStatus::NoServer;
    }
    const Exchanged got = exchange(fd, line + "\n", timeoutMs);
    ::close(fd);
    const std::string &reply = got.reply;
    if (got.closedUnanswered) {
        text = service + " is not running";
        return ClientStatus::NoServer;
    }
    if (reply.rfind("OK ", 0) == 0) {
        text = reply.substr(3);
        return ClientStatus::Ok;
    }
    if (reply.rfind("ERROR ", 0) == 0) {
        text = reply.substr(6);
        return ClientStatus::Error;
    }
    text = reply.empty() ? service + " gave no reply" : "Unreadable reply: " + reply;
    return ClientStatus::Error;
}

} // namespace dde
