#pragma once

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <string>

#include "platform/core/waits.h"
#include "platform/serial/com_port.h"
#include "platform/serial/packet_matcher.h"

namespace serial {


// A data-packet detector on a comm port: start string, end condition, time-out.
// Its events are queued calls delivered in the order of the stream, to the
// handler set when the event is delivered; a handler that processes messages
// may get the next event inside itself. It never enables itself again.
class DataPacket : public QObject, public PacketMatcher {
    Q_OBJECT

public:
    explicit DataPacket(QObject *parent = nullptr);
    ~DataPacket() override;

    // Attaches to a port's stream (nil detaches).
    void SetComPort(ComPort *port);
    ComPort *Port() const { return port_; }

    // Milliseconds a packet may take from its start to its end (scaled like
    // every wait); 0 for none. A packet that times out, or grows past the
    // input buffer, is dropped, OnTimeout runs and the start is looked for again.
    void SetTimeOut(int ms) { timeOutMs_ = ms; }
    int TimeOut() const { return timeOutMs_; }

    std::function<void(const std::string &packet)> OnPacket;
    std::function<void()> OnTimeout;
    // The guard of OnPacket's task: an exception out of the handler (a port
    // closed between the packet's match and its delivery) comes here, with
    // the reason. Without one it goes into the port's log.
    std::function<void(const std::exception &error)> OnError;

protected:
    void Matched(std::string packet) override;
    void Started() override;
    void Dropped(std::string_view why) override;

private:
    void timedOut();

    void deliver(const std::string &packet, const QPointer<ComPort> &port);

    QPointer<ComPort> port_;
    int undelivered_ = 0;
    plat::Timer timer_;
    int timeOutMs_ = 0;
};

} // namespace serial
