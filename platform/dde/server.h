#pragma once

#include <QObject>
#include <functional>
#include <string>

class QLocalServer;
class QLocalSocket;

namespace dde {

// What a macro produced: "OK <text>" or "ERROR <text>" goes back to the
// client; `after` runs once the reply is on its way (a message box must never
// keep a client waiting).
struct Reply {
    bool ok = true;
    std::string text;
    std::function<void()> after;
};

// The server side of a conversation over a local socket (SocketPath of the
// service and topic). Only the user's own processes can reach it: the socket
// sits in the user's private folder, and each peer's uid is checked before a
// byte of its line is read. A client sends one macro line and gets one reply
// line; a line that is too long or holds a NUL byte is answered with ERROR.
class Server : public QObject {
    Q_OBJECT

public:
    Server(std::string service, std::string topic, QObject *parent = nullptr);
    ~Server() override;

    // Runs a macro line; set before Listen.
    void SetOnExecuteMacro(std::function<Reply(const std::string &line)> handler) { onExecute_ = std::move(handler); }
    // Called when a client opens a conversation.
    void SetOnOpen(std::function<void()> handler) { onOpen_ = std::move(handler); }

    // Starts listening; a stale socket of a server that ended is replaced.
    // plat::Exception when the socket cannot be made or another server of
    // the same root answers on it.
    void Listen();
    const std::string &SocketPath() const { return path_; }

private:
    void accept();
    void readFrom(QLocalSocket *socket);
    void answer(QLocalSocket *socket, const Reply &reply);

    std::string service_;
    std::string topic_;
    std::string path_;
    QLocalServer *server_;
    std::function<Reply(const std::string &)> onExecute_;
    std::function<void()> onOpen_;
};

// The reply line for a reply: "OK <text>" or "ERROR <text>", line breaks of
// the text turned into spaces.
std::string ReplyLine(const Reply &reply);

} // namespace dde
