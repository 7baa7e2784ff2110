/*
 * Keeps one set of traffic counts per device path for the whole process. The ports add to it and
 * others read a copy, all under one mutex. Counts meet only under equal keys, so callers resolve
 * the path with TrafficDevice first.
 */
#include "platform/serial/line_traffic.h"

#include <filesystem>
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

std::string TrafficDevice(const std::string &Path)
{
    // The error-code form does not throw when the path does not exist.
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(Path, error);
    return error ? Path : resolved.string();
}

LineTraffic TrafficOf(const std::string &device)
{
    std::lock_guard lock(trafficMutex);
    // Looked up with find, so that asking about an unknown device adds no entry.
    const auto it = traffic().find(device);
    return it == traffic().end() ? LineTraffic{} : it->second;
}

void ForgetTraffic(const std::string &device)
{
    std::lock_guard lock(trafficMutex);
    // The count of open ports goes along with the byte counts.
    traffic().erase(device);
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
