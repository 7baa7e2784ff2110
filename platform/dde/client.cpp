#include "platform/dde/client.h"

#include <QLocalSocket>

#include "platform/core/exception.h"
#include "platform/dde/socket_name.h"

namespace dde {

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
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(path));
    if (!socket.waitForConnected(5000)) {
        text = service + " is not running";
        return ClientStatus::NoServer;
    }
    const std::string request = line + "\n";
    socket.write(request.data(), static_cast<qint64>(request.size()));
    socket.waitForBytesWritten(timeoutMs);
    std::string reply;
    while (reply.find('\n') == std::string::npos) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(timeoutMs))
            break;
        reply += socket.readAll().toStdString();
    }
    reply = reply.substr(0, reply.find('\n'));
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
