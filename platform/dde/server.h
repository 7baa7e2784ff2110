#pragma once

#include <QObject>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <deque>
#include <vector>

class QFileSystemWatcher;
class QSocketNotifier;

namespace plat {
class Timer;
}

namespace dde {

// What a macro produced: "OK <text>" or "ERROR <text>" goes back to the
// client, the text in UTF-8 as the client prints it; `after` runs once the
// reply is on its way (a message box must never keep a client waiting).
struct Reply {
    bool ok = true;
    std::string text;
    std::function<void()> after;
};

// The server side of a conversation over a local socket (SocketPath of the
// service and topic). Only the user's own processes can reach it: the socket
// sits in the user's private folder, and each peer's uid is checked before a
// byte of its line is read. A client sends one macro line ended by LF and gets
// one reply line; a line that is too long or holds a NUL byte or another
// control character than TAB is answered with ERROR. Bytes without a line feed
// are never run: they are dropped when their client goes away or sends no
// line feed within 30 s (by plat::clock()). A client that shuts its sending
// side after its line still gets the reply.
//
// The server holds a lock on a file beside the socket while it serves, so a
// live socket is never taken over; no NamedFile is put at its socket or lock
// files meanwhile. When its socket is not under the system root, it listens
// on a second one there too (RootSocketPath), so that a client without its
// runtime folder finds it. It serves at most MaxConversations() clients at
// once and answers any further one with ERROR at once, keeps listening when
// it runs out of file descriptors, and listens anew when a socket file of
// its is removed; it removes its socket files when it ends.
class Server : public QObject {
    Q_OBJECT

public:
    Server(std::string service, std::string topic, QObject *parent = nullptr);
    ~Server() override;

    // Runs a macro line; set before Listen.
    void SetOnExecuteMacro(std::function<Reply(const std::string &line)> handler) { onExecute_ = std::move(handler); }
    // Called when a client opens a conversation.
    void SetOnOpen(std::function<void()> handler) { onOpen_ = std::move(handler); }

    // Starts listening; the socket of a server that ended is replaced. When
    // the socket is not in the user's runtime folder, or no second socket can
    // be made under the root, standard error names the place and why; the
    // latter is kept in RootSocketError for the caller to tell the user.
    // plat::Exception when the socket cannot be made or another server of the
    // same root holds it ("Another <service> answers on <path>").
    void Listen();
    // Why Listen made no socket under the root, which clients without the
    // server's runtime folder look for; empty when it listens there.
    const std::string &RootSocketError() const { return rootSocketError_; }
    // The socket in the first folder that serves (dde::SocketPath).
    const std::string &SocketPath() const;
    // Every socket the server listens on, SocketPath() first.
    std::vector<std::string> SocketPaths() const;

    // How many clients are served at once: a quarter of the file descriptors
    // the process may open, from 8 to 512.
    std::size_t MaxConversations() const { return maxConversations_; }
    // The clients being served now.
    std::size_t Conversations() const { return conversations_.size(); }

private:
    struct Conversation;
    struct Socket {
        std::string path;
        int fd = -1;
        std::uint64_t inode = 0;
        QSocketNotifier *notifier = nullptr;
    };

    void bindSocket(Socket &socket);
    void relistenWhenRemoved();
    void accept(Socket &socket);
    void refuse(int fd, const std::string &text);
    void readFrom(int fd);
    void answer(int fd, const Reply &reply);
    void close(int fd);
    void dropStalled();

    std::string service_;
    std::string topic_;
    std::string lockPath_;
    std::string rootSocketError_;
    int lockFd_ = -1;
    // Kept open so that a client can still be refused when no descriptor is left.
    int spareFd_ = -1;
    // The socket in the first folder that serves, then the one under the root
    // (a deque: a socket's notifier refers to it while more are added).
    std::deque<Socket> sockets_;
    std::size_t maxConversations_;
    QFileSystemWatcher *watcher_ = nullptr;
    plat::Timer *sweep_;
    std::map<int, std::unique_ptr<Conversation>> conversations_;
    std::function<Reply(const std::string &)> onExecute_;
    std::function<void()> onOpen_;
};

// The reply line for a reply: "OK <text>" or "ERROR <text>", line breaks of
// the text turned into spaces.
std::string ReplyLine(const Reply &reply);

} // namespace dde
