#include "platform/serial/data_packet.h"

#include "platform/core/tasks.h"
#include "platform/serial/com_port.h"

namespace serial {

DataPacket::DataPacket(QObject *parent) : QObject(parent)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &DataPacket::timedOut);
}

DataPacket::~DataPacket()
{
    // Events that will not be delivered hold no input any longer.
    for (; undelivered_ > 0; --undelivered_)
        if (port_)
            port_->ReleaseInput();
    SetComPort(nullptr);
}

void DataPacket::SetComPort(ComPort *port)
{
    if (port_)
        port_->Scanner().Remove(this);
    timer_.stop();
    port_ = port;
    if (port_)
        port_->Scanner().Add(this);
}

void DataPacket::Matched(std::string packet)
{
    timer_.stop();
    if (port_)
        port_->HoldInput();
    ++undelivered_;
    QMetaObject::invokeMethod(
        this, [this, held = port_, packet = std::move(packet)] { deliver(packet, held); }, Qt::QueuedConnection);
}

void DataPacket::deliver(const std::string &packet, const QPointer<ComPort> &port)
{
    --undelivered_;
    // The packet's handler runs as a task: the port's input stays held until
    // it has ended, its waits included.
    plat::RunTask([this, packet, port] {
        struct Release {
            const QPointer<ComPort> &port;
            ~Release()
            {
                if (port)
                    port->ReleaseInput();
            }
        } release{port};
        // A handler may put another in its place (a link that ends) while it runs.
        if (const std::function<void(const std::string &)> handler = OnPacket)
            handler(packet);
    }, [this, port](const std::exception &Error) {
        if (const std::function<void(const std::exception &)> guard = OnError)
            guard(Error);
        else if (port)
            port->AddLogEntry(std::string("Packet_Handler_Error-") + Error.what());
    });
}

void DataPacket::Started()
{
    if (timeOutMs_ > 0)
        timer_.startMs(timeOutMs_);
}

void DataPacket::Dropped(std::string_view why)
{
    timer_.stop();
    if (port_)
        port_->AddLogEntry(std::string(why));
    // A packet longer than the input buffer can never end: it counts as timed out.
    if (why == "Packet_Overflow")
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (OnTimeout)
                    OnTimeout();
            },
            Qt::QueuedConnection);
}

void DataPacket::timedOut()
{
    if (!Collecting())
        return;
    if (port_) {
        port_->Scanner().Abandon(this);
        port_->AddLogEntry("Packet_Time_Out");
    }
    if (OnTimeout)
        OnTimeout();
}

} // namespace serial
