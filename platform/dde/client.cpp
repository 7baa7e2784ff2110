#include "platform/dde/client.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/exception.h"
#include "platform/dde/socket_name.h"

namespace dde {

namespace {

constexpr int kConnectTimeoutMs = 5000;

// A connected socket to the path, or -1.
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
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The server's reply line, read until its line feed or the end of the
// conversation. A server that refuses a client at once has sent its reply
// before the request arrives: writing may fail then, and the reply still
// waits to be read.
std::string exchange(int fd, const std::string &request, int timeoutMs)
{
    for (std::size_t done = 0; done < request.size();) {
        const ssize_t n = ::send(fd, request.data() + done, request.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    std::string reply;
    while (reply.find('\n') == std::string::npos) {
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
        if (n <= 0)
            break;
        reply.append(buffer, std::size_t(n));
    }
    return reply.substr(0, reply.find('\n'));
}

} // namespace

ClientStatus ExecuteMacro(const std::string &service, const std::string &topic, const std::string &line,
                          std::string &text, int timeoutMs)
{
    std::string path;
    try {
        path = SocketPath(service, topic);
    } catch (const plat::Exception &e) {
        text = e.what();
        return ClientStatus::NoServer;
    }
    const int fd = connectTo(path);
    if (fd < 0) {
        text = service + " is not running";
        return ClientStatus::NoServer;
    }
    const std::string reply = exchange(fd, line + "\n", timeoutMs);
    ::close(fd);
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
