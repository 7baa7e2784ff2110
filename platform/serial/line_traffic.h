#pragma once

#include <cstdint>
#include <string>

namespace serial {

// The bytes a device has carried since the program started, as the ports
// that opened it (or a relay standing in for a port) counted them. A
// simulated device at the other end of a pseudo-terminal compares them with
// its own counts to tell whether bytes are still on their way: the kernel
// hands bytes across a pseudo-terminal a little later than they were written.
// A device is counted under its own path, links resolved (TrafficDevice), so
// that every name it is opened by counts alike.
struct LineTraffic {
    std::uint64_t sent = 0;      // written to the device
    std::uint64_t received = 0;  // read from it
    int opened = 0;              // ports open on it now
};

// The path a device's traffic is counted under: Path with its links
// resolved, or Path itself when it does not resolve.
std::string TrafficDevice(const std::string &Path);
LineTraffic TrafficOf(const std::string &device);
// A new device on the path (a pseudo-terminal's number used again): what the
// path carried before is forgotten.
void ForgetTraffic(const std::string &device);
void CountSent(const std::string &device, std::uint64_t bytes);
void CountReceived(const std::string &device, std::uint64_t bytes);
// +1 when a port opens on the device, -1 when it closes.
void CountOpened(const std::string &device, int change);

} // namespace serial
