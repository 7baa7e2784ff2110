/*
 * Serves one-line requests over Unix stream sockets from Qt's event loop. Listen takes the lock
 * and then binds one or two sockets; after that, notifiers drive the work. A readable listening
 * socket adds entries to conversations_, a client's bytes collect in its entry until TakeLine
 * gives a verdict, and then the reply is sent and the conversation closed in one go. Entries are
 * found by descriptor and marked while their macro runs, so events handled during the macro cannot
 * start it twice. A timer ends clients that send no line, and a folder watcher restores socket
 * files that were removed.
 */
#include "platform/dde/server.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/exception.h"
#include "platform/core/named_file.h"
#include "platform/core/waits.h"
#include "platform/dde/line_reader.h"
#include "platform/dde/socket_name.h"

namespace dde {

namespace {

// A client that sends no complete line in this time is dropped.
constexpr std::int64_t kLineTimeoutMs = 30000;
// How often stalled clients are looked for, and how long accepting pauses
// after an error that a retry at once would only repeat.
constexpr std::int64_t kSweepMs = 1000;
constexpr std::int64_t kAcceptPauseMs = 100;

// The kernel supplies the peer's uid, not the client. When it cannot be read, the peer counts as a
// stranger.
bool peerIsOwner(int fd)
{
    ucred cred {};
    socklen_t size = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0)
        return false;
    return cred.uid == ::getuid();
}

// A limit of 1024 open files gives 256 conversations, and one of 20 gives 5, raised to 8. An
// unlimited or unreadable limit gives 512.
std::size_t conversationLimit()
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 512;
    return std::clamp<std::size_t>(std::size_t(limit.rlim_cur / 4), 8, 512);
}

// Sends what the socket takes at once; a client that reads nothing loses the rest.
void sendNow(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A full send buffer (EAGAIN) ends the loop as an error does, since waiting for one client
        // would stall all the others. MSG_NOSIGNAL turns a client that has gone into an error here
        // instead of a SIGPIPE.
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

std::string folderOf(const std::string &path) { return path.substr(0, path.rfind('/')); }

} // namespace

struct Server::Conversation {
    QSocketNotifier *notifier;
    std::string received;
    // Set once on accept and not moved by arriving bytes, so a trickle of bytes without an LF runs
    // out of time too.
    std::int64_t deadline;
    // True from just before the macro handler is called until the conversation closes; readFrom
    // and dropStalled leave it alone meanwhile.
    bool running = false;
};

// The LF ends the reply for the client, so the text must not hold one. Each break character
// becomes one space: "a\r\nb" turns into "a", two spaces and "b".
std::string ReplyLine(const Reply &reply)
{
    std::string text = reply.text;
    for (char &c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return (reply.ok ? "OK " : "ERROR ") + text + "\n";
}

Server::Server(std::string service, std::string topic, QObject *parent)
    : QObject(parent), service_(std::move(service)), topic_(std::move(topic)), maxConversations_(conversationLimit()),
      sweep_(new plat::Timer(this))
{
    connect(sweep_, &QTimer::timeout, this, &Server::dropStalled);
}

Server::~Server()
{
    // The watcher goes first, so that unlinking the socket files below cannot bring
    // relistenWhenRemoved back to recreate them.
    delete watcher_;
    while (!conversations_.empty())
        close(conversations_.begin()->first);
    for (const Socket &socket : sockets_) {
        plat::ReleaseForNamedFiles(socket.path);
        if (socket.fd < 0)
            continue;
        struct stat st {};
        // Only the file this server bound is removed; a different inode at the path belongs to
        // someone else and stays.
        if (::lstat(socket.path.c_str(), &st) == 0 && st.st_ino == socket.inode)
            ::unlink(socket.path.c_str());
        ::close(socket.fd);
    }
    if (!lockPath_.empty())
        plat::ReleaseForNamedFiles(lockPath_);
    // Closing lockFd_ releases the lock. It comes after the sockets are gone, so a new server
    // cannot bind while this one is still unlinking.
    for (int fd : {spareFd_, lockFd_})
        if (fd >= 0)
            ::close(fd);
}

const std::string &Server::SocketPath() const
{
    static const std::string none;
    return sockets_.empty() ? none : sockets_.front().path;
}

std::vector<std::string> Server::SocketPaths() const
{
    std::vector<std::string> paths;
    for (const Socket &socket : sockets_)
        paths.push_back(socket.path);
    return paths;
}

void Server::Listen()
{
    std::string fallback;
    const std::string path = dde::SocketPath(service_, topic_, &fallback);
    if (!fallback.empty())
        std::fprintf(stderr, "%s: the socket is %s (%s)\n", service_.c_str(), path.c_str(), fallback.c_str());
    // The lock must be held before bindSocket runs, because that removes whatever socket file is
    // at the path. The lock file itself stays on disk; it is the flock on it that counts, and the
    // kernel drops that when the process ends.
    const std::string lock = path + ".lock";
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lockFd_ < 0)
        throw plat::Exception("Cannot create " + lock + ": " + std::strerror(errno));
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(lockFd_);
        lockFd_ = -1;
        if (error == EWOULDBLOCK)
            throw plat::Exception("Another " + service_ + " answers on " + path);
        throw plat::Exception("Cannot lock " + lock + ": " + std::strerror(error));
    }
    lockPath_ = lock;
    plat::KeepFromNamedFiles(lockPath_);
    // Stored before binding: bindSocket connects a lambda that keeps a reference to this element,
    // so it must already be in its final place.
    sockets_.push_back({path});
    bindSocket(sockets_.back());
    try {
        const std::string underRoot = RootSocketPath(service_, topic_);
        if (underRoot != path) {
            sockets_.push_back({underRoot});
            bindSocket(sockets_.back());
        }
    } catch (const plat::Exception &e) {
        // RootSocketPath may throw before the second entry is added, so the count tells whether
        // there is a half-made entry to drop. The first socket keeps serving either way.
        if (sockets_.size() > 1)
            sockets_.pop_back();
        rootSocketError_ = e.what();
        std::fprintf(stderr, "%s: no socket under the root (%s)\n", service_.c_str(), e.what());
    }
    spareFd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    watcher_ = new QFileSystemWatcher(this);
    for (const Socket &socket : sockets_)
        watcher_->addPath(QString::fromStdString(folderOf(socket.path)));
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &Server::relistenWhenRemoved);
}

// Holding the lock, any socket file at the path is a stale one. The socket
// is bound through a descriptor of its checked folder, so its address is
// short whatever the folder's path.
void Server::bindSocket(Socket &socket)
{
    const std::string &path = socket.path;
    const std::string name = path.substr(path.rfind('/') + 1);
    const int dir = OpenPrivateFolder(folderOf(path));
    ::unlinkat(dir, name.c_str(), 0);
    const std::string through = InFolder(dir, name);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, through.c_str(), std::min(through.size(), sizeof address.sun_path - 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    struct stat st {};
    // The mode is narrowed before listen, so no client can connect while the file still has the
    // permissions the umask gave it.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::fchmodat(dir, name.c_str(), 0600, 0) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
        ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        ::close(dir);
        throw plat::Exception("Cannot listen on " + path + ": " + std::strerror(error));
    }
    ::close(dir);
    // When listening anew, the old descriptor and notifier are given up only now that the new
    // socket works. After a failure above, the entry still holds its old inode, so the next change
    // of the folder tries again.
    if (socket.fd >= 0) {
        delete socket.notifier;
        ::close(socket.fd);
    }
    socket.fd = fd;
    socket.inode = st.st_ino;
    plat::KeepFromNamedFiles(path);
    socket.notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(socket.notifier, &QSocketNotifier::activated, this, [this, &socket] { accept(socket); });
}

// A socket's folder changed: when its socket file went (a cleaner of the
// temporary folder, say), the server listens anew at the same path.
void Server::relistenWhenRemoved()
{
    for (Socket &socket : sockets_) {
        struct stat st {};
        // Any change in the folder leads here, also the one bindSocket makes itself; the matching
        // inode ends that round. A file replaced by another is treated like a missing one.
        if (::lstat(socket.path.c_str(), &st) == 0 && st.st_ino == socket.inode)
            continue;
        const std::string folder = folderOf(socket.path);
        try {
            bindSocket(socket);
        } catch (const plat::Exception &e) {
            std::fprintf(stderr, "%s: %s\n", service_.c_str(), e.what());
            continue;
        }
        // QFileSystemWatcher forgets a directory that was deleted. bindSocket has made the folder
        // again by now, so it has to be added again.
        if (!watcher_->directories().contains(QString::fromStdString(folder)))
            watcher_->addPath(QString::fromStdString(folder));
    }
}

// Takes clients until the queue is empty (EAGAIN), as one activation may stand for several of
// them.
void Server::accept(Socket &socket)
{
    for (;;) {
        const int fd = ::accept4(socket.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if ((errno == EMFILE || errno == ENFILE) && spareFd_ >= 0) {
                // The spare descriptor lets the waiting client be told, instead of
                // leaving it in the queue for a retry that fails the same way.
                // (accept fails so also when no client waits: then the queue is empty.)
                ::close(spareFd_);
                const int waiting = ::accept4(socket.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (waiting >= 0)
                    refuse(waiting, "No file descriptor is left for another conversation");
                // If this fails, spareFd_ is -1 and the next shortage takes the pause below
                // instead.
                spareFd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
                if (waiting < 0)
                    return;
                continue;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // The notifier fires for as long as a client is queued, so leaving it on after a
                // lasting error would spin the event loop.
                socket.notifier->setEnabled(false);
                QSocketNotifier *notifier = socket.notifier;
                plat::Timer::singleShot(int(plat::scaledMs(kAcceptPauseMs)), notifier,
                                        [notifier] { notifier->setEnabled(true); });
            }
            return;
        }
        if (!peerIsOwner(fd)) {
            ::close(fd);
            continue;
        }
        if (conversations_.size() >= maxConversations_) {
            refuse(fd, "Too many conversations at once");
            continue;
        }
        auto conversation = std::make_unique<Conversation>();
        conversation->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        conversation->deadline = plat::clock().monotonicMs() + kLineTimeoutMs;
        connect(conversation->notifier, &QSocketNotifier::activated, this, [this, fd] { readFrom(fd); });
        conversations_.emplace(fd, std::move(conversation));
        if (!sweep_->isActive())
            sweep_->startMs(kSweepMs);
        if (onOpen_)
            onOpen_();
    }
}

// The peer is checked here as well, since a client taken with the spare descriptor has not passed
// the check in accept. A stranger is closed without a word.
void Server::refuse(int fd, const std::string &text)
{
    if (peerIsOwner(fd))
        sendNow(fd, ReplyLine({false, text, nullptr}));
    ::close(fd);
}

void Server::readFrom(int fd)
{
    const auto found = conversations_.find(fd);
    if (found == conversations_.end() || found->second->running)
        return;
    Conversation &conversation = *found->second;
    bool ended = false;
    char buffer[4096];
    // The longest line with CR LF is 65536 + 2 = 65538 bytes, so reading must go on at 65537. Past
    // that the verdict is certain, and the buffer stops growing whatever the client sends.
    while (conversation.received.size() <= kMaxMacroLine + 1) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            conversation.received.append(buffer, std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    std::string line;
    switch (TakeLine(conversation.received, line)) {
    case LineState::Incomplete:
        // A client gone before its line feed: what it sent is no request.
        if (ended)
            close(fd);
        return;
    case LineState::TooLong:
        answer(fd, {false, "The macro line is longer than " + std::to_string(kMaxMacroLine) + " bytes", nullptr});
        return;
    case LineState::HasNul:
        answer(fd, {false, "The macro line holds a NUL byte", nullptr});
        return;
    case LineState::HasControl:
        answer(fd, {false, "The macro line holds a control character", nullptr});
        return;
    case LineState::Ready:
        break;
    }
    // Both are set before the handler runs: if it processes events, unread bytes would otherwise
    // activate this notifier again and the timer could close the conversation under it.
    conversation.running = true;
    conversation.notifier->setEnabled(false);
    Reply reply;
    try {
        reply = onExecute_ ? onExecute_(line) : Reply {false, "No macro handler", nullptr};
    } catch (const std::exception &e) {
        reply = {false, e.what(), nullptr};
    }
    answer(fd, reply);
}

// The conversation is closed before `after` runs, so the client sees the end of the reply however
// long `after` takes. `reply` must not live in the conversation, which close destroys.
void Server::answer(int fd, const Reply &reply)
{
    sendNow(fd, ReplyLine(reply));
    close(fd);
    if (reply.after)
        reply.after();
}

void Server::close(int fd)
{
    const auto found = conversations_.find(fd);
    if (found == conversations_.end())
        return;
    // close can be reached from this notifier's own activated signal, so it is deleted later. It
    // is disabled at once because the descriptor's number may be reused as soon as it is closed.
    found->second->notifier->setEnabled(false);
    found->second->notifier->deleteLater();
    ::close(fd);
    conversations_.erase(found);
    if (conversations_.empty())
        sweep_->stop();
}

void Server::dropStalled()
{
    const std::int64_t now = plat::clock().monotonicMs();
    // Collected first, because close erases from the map this loop walks.
    std::vector<int> stalled;
    for (const auto &[fd, conversation] : conversations_)
        if (!conversation->running && now >= conversation->deadline)
            stalled.push_back(fd);
    for (int fd : stalled)
        close(fd);
}

} // namespace dde
