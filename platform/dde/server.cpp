#include "platform/dde/server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QVariant>

#include "platform/core/exception.h"
#include "platform/core/waits.h"
#include "platform/dde/line_reader.h"
#include "platform/dde/socket_name.h"

namespace dde {

namespace {

// A client that sends no complete line in this time is dropped.
constexpr int kLineTimeoutMs = 30000;

bool peerIsOwner(QLocalSocket *socket)
{
    ucred cred {};
    socklen_t size = sizeof cred;
    if (::getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0)
        return false;
    return cred.uid == ::getuid();
}

} // namespace

std::string ReplyLine(const Reply &reply)
{
    std::string text = reply.text;
    for (char &c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return (reply.ok ? "OK " : "ERROR ") + text + "\n";
}

Server::Server(std::string service, std::string topic, QObject *parent)
    : QObject(parent), service_(std::move(service)), topic_(std::move(topic)), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &Server::accept);
}

Server::~Server() = default;

void Server::Listen()
{
    path_ = dde::SocketPath(service_, topic_);
    const QString name = QString::fromStdString(path_);
    if (server_->listen(name))
        return;
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(1000))
        throw plat::Exception("Another " + service_ + " answers on " + path_);
    QLocalServer::removeServer(name);
    if (!server_->listen(name))
        throw plat::Exception("Cannot listen on " + path_ + ": " + server_->errorString().toStdString());
}

void Server::accept()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsOwner(socket)) {
            socket->abort();
            continue;
        }
        if (onOpen_)
            onOpen_();
        auto *timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, &QLocalSocket::abort);
        timeout->start(static_cast<int>(plat::scaledMs(kLineTimeoutMs)));
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::readChannelFinished, this, [this, socket] { readFrom(socket); });
        readFrom(socket);
    }
}

void Server::readFrom(QLocalSocket *socket)
{
    if (socket->property("answered").toBool())
        return;
    std::string received = socket->property("received").toByteArray().toStdString();
    received += socket->readAll().toStdString();
    const bool atEnd = socket->state() != QLocalSocket::ConnectedState;
    std::string line;
    switch (TakeLine(received, atEnd && !received.empty(), line)) {
    case LineState::Incomplete:
        socket->setProperty("received", QByteArray::fromStdString(received));
        return;
    case LineState::TooLong:
        answer(socket, {false, "The macro line is longer than " + std::to_string(kMaxMacroLine) + " bytes", nullptr});
        return;
    case LineState::HasNul:
        answer(socket, {false, "The macro line holds a NUL byte", nullptr});
        return;
    case LineState::Ready:
        break;
    }
    socket->setProperty("answered", true);
    Reply reply;
    try {
        reply = onExecute_ ? onExecute_(line) : Reply {false, "No macro handler", nullptr};
    } catch (const std::exception &e) {
        reply = {false, e.what(), nullptr};
    }
    answer(socket, reply);
}

void Server::answer(QLocalSocket *socket, const Reply &reply)
{
    socket->setProperty("answered", true);
    socket->setProperty("received", QByteArray());
    const std::string line = ReplyLine(reply);
    socket->write(line.data(), static_cast<qint64>(line.size()));
    socket->flush();
    socket->disconnectFromServer();
    if (reply.after)
        reply.after();
}

} // namespace dde
