#include "platform/serial/line_traffic.h"

#include <map>
#include <mutex>

namespace serial {
namespace {

std::mutex trafficMutex;
std::map<std::string, LineTraffic> &traffic()
{
    static std::map<std::string, LineTraffic> byDevice;
    return byDevice;
}

} // namespace

LineTraffic TrafficOf(const std::string &device)
{
    std::lock_guard lock(trafficMutex);
    const auto it = traffic().find(device);
    return it == traffic().end() ? LineTraffic{} : it->second;
}

void CountSent(const std::string &device, std::uint64_t bytes)
{
    std::lock_guard lock(trafficMutex);
    traffic()[device].sent += bytes;
}

void CountReceived(const std::string &device, std::uint64_t bytes)
{
    std::lock_guard lock(trafficMutex);
    traffic()[device].received += bytes;
}

void CountOpened(const std::string &device, int change)
{
    std::lock_guard lock(trafficMutex);
    traffic()[device].opened += change;
}

} // namespace serial
