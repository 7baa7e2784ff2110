/*
 * Polls the host's pseudo-terminal and the connected register's line from one thread and moves
 * bytes between them. Host bytes are recorded first, then go to Command with no line connected, or
 * to Intercept and, if it declines them, on to the register. Register bytes reach the host through
 * FromRegister and Reply. The consumed_ and written_ counts are compared with the host port's
 * traffic counts to tell whether bytes are still under way.
 */
#include "testsupport/simreg/relay_device.h"

#include <poll.h>
#include <unistd.h>

#include "platform/serial/line_traffic.h"

namespace simreg {

RelayDevice::RelayDevice(const char *prefix) : pty_(prefix), startMs_(plat::clock().monotonicMs()) {}

RelayDevice::~RelayDevice()
{
    Stop();
    Disconnect();
}

void RelayDevice::Start()
{
    thread_ = std::thread([this] { loop(); });
}

void RelayDevice::Stop()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

std::string RelayDevice::Heard() const
{
    std::lock_guard lock(mutex_);
    return heard_;
}

std::vector<RelayDevice::Chunk> RelayDevice::Chunks() const
{
    std::lock_guard lock(mutex_);
    return chunks_;
}

bool RelayDevice::WaitForHeard(std::string_view bytes, int ms) const
{
    // The search covers everything heard since the start, so a match split over two reads is found
    // and one already heard returns at once.
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms),
                             [&] { return heard_.find(bytes) != std::string::npos; });
}

bool RelayDevice::Busy() const
{
    if (stop_)
        return false;
    const serial::LineTraffic host = serial::TrafficOf(pty_.DevicePath());
    // Unread replies count only while the host has the port open, as otherwise nobody would read
    // them and the device would stay busy.
    return host.sent != consumed_ || (host.opened > 0 && host.received != written_);
}

bool RelayDevice::AllHeard() const
{
    return serial::TrafficOf(pty_.DevicePath()).sent == consumed_;
}

void RelayDevice::Reply(std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(pty_.Master(), bytes.data() + done, bytes.size() - done);
        if (w <= 0)
            return;
        done += std::size_t(w);
        written_ += std::uint64_t(w);
    }
}

void RelayDevice::Connect(const std::string &registerPath)
{
    Disconnect();
    const int fd = OpenRaw(registerPath);
    if (fd >= 0) {
        relayPath_ = serial::TrafficDevice(registerPath);
        serial::CountOpened(relayPath_, 1);
    }
    relay_ = fd;
}

void RelayDevice::Disconnect()
{
    // The exchange hands the descriptor to one caller only, so a second call finds -1 and neither
    // closes nor counts again.
    const int fd = relay_.exchange(-1);
    if (fd >= 0) {
        ::close(fd);
        serial::CountOpened(relayPath_, -1);
    }
}

void RelayDevice::passFromRegister(int relay)
{
    char buffer[4096];
    std::lock_guard lock(mutex_);
    // The line may have been dropped or replaced between the poll and taking the lock.
    if (relay_ != relay)
        return;
    const ssize_t n = ::read(relay, buffer, sizeof buffer);
    if (n <= 0)
        return;
    FromRegister(std::string_view(buffer, std::size_t(n)));
    // Counted once passed on: until then the bytes are on their way.
    serial::CountReceived(relayPath_, std::uint64_t(n));
}

void RelayDevice::loop()
{
    char buffer[4096];
    while (!stop_) {
        const int relay = relay_;
        pollfd pfd[2] = {{pty_.Master(), POLLIN, 0}, {relay, POLLIN, 0}};
        // The 5 ms limit lets the loop notice stop_ or a newly connected line while both are
        // silent.
        if (::poll(pfd, relay >= 0 ? 2 : 1, 5) <= 0)
            continue;
        if (relay >= 0 && (pfd[1].revents & POLLIN))
            passFromRegister(relay);
        if (!(pfd[0].revents & POLLIN))
            continue;
        const ssize_t n = ::read(pty_.Master(), buffer, sizeof buffer);
        if (n <= 0)
            continue;
        const std::string bytes(buffer, std::size_t(n));
        // Declared before the lock, so it adds to consumed_ on every way out, after the bytes are
        // handled and the mutex is released.
        struct Consumed {
            std::atomic<std::uint64_t> &count;
            std::uint64_t n;
            ~Consumed() { count += n; }
        } consumed{consumed_, std::uint64_t(n)};
        std::lock_guard lock(mutex_);
        heard_ += bytes;
        chunks_.push_back({double(plat::clock().monotonicMs() - startMs_), bytes});
        changed_.notify_all();
        if (relay_ < 0) {
            Command(bytes);
            continue;
        }
        if (Intercept(bytes))
            continue;
        std::size_t done = 0;
        while (relay_ >= 0 && done < bytes.size()) {
            const ssize_t w = ::write(relay_, bytes.data() + done, bytes.size() - done);
            if (w <= 0)
                break;
            done += std::size_t(w);
        }
        serial::CountSent(relayPath_, done);
    }
}

} // namespace simreg
