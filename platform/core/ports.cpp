/*
 * Reads and changes the table of comm ports and dialing devices in the registry, with environment
 * variables laid over it for the comm ports. Functions that need the table open a Registry of
 * their own and cache nothing, so a change shows in the next call. Port names turn into numbers
 * through portDigits, whose 0 means "no port" to its callers. comPortForDevice joins both lists:
 * it looks for a number the device has, else collects the numbers in use and stores the lowest
 * free one.
 */
#include "platform/core/ports.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

#include "platform/core/cp1252.h"
#include "platform/core/registry.h"

// POSIX leaves it to the program to declare this array of "NAME=value" texts, which ends in a null
// pointer.
extern char **environ;

namespace plat {
namespace {

constexpr const char *kRoot = "HKEY_LOCAL_MACHINE";
constexpr const char *kCommPortsKey = "SOFTWARE\\tillhost\\Comm Ports";
constexpr const char *kDialingKey = "SOFTWARE\\tillhost\\Dialing Devices";
constexpr std::string_view kEnvPrefix = "TILLHOST_COM";
constexpr std::string_view kDirectPrefix = "Direct to COM";

// The digits of a port number: 1 to 255 without a sign or leading zero.
int portDigits(std::string_view digits)
{
    // At most three digits keep n below 1000, so it can't overflow. Refusing a leading zero leaves
    // each number one spelling: "7" counts, "07" gives 0.
    if (digits.empty() || digits.size() > 3 || digits.front() == '0') return 0;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n <= 255 ? n : 0;
}

std::string envDevice(int number)
{
    const std::string name = std::string(kEnvPrefix) + std::to_string(number);
    const char *value = std::getenv(name.c_str());
    // An unset variable and an empty one look the same to the callers.
    return value ? value : "";
}

std::string dialingKey(std::string_view name) { return std::string(kDialingKey) + "\\" + std::string(name); }

bool validDeviceName(std::string_view name)
{
    // The name becomes part of a section's title in the registry file: a "\" would name a deeper
    // key, and "]" closes a title.
    return !name.empty() && name.find('\\') == name.npos && name.find(']') == name.npos;
}

} // namespace

int comPortNumber(std::string_view name)
{
    // Four characters are the prefix and at least one digit: "com12" gives 12, "COM" gives 0.
    if (name.size() < 4 || !sameTextNoCase(name.substr(0, 3), "COM")) return 0;
    return portDigits(name.substr(3));
}

std::string comPortName(int number) { return "COM" + std::to_string(number); }

std::vector<int> configuredComPorts()
{
    std::vector<int> ports;
    Registry reg(kRoot);
    // A port whose stored path is empty counts as not configured.
    if (reg.OpenKey(kCommPortsKey, false))
        for (const std::string &value : reg.GetValueNames())
            if (const int n = comPortNumber(value); n && !reg.ReadString(value).empty()) ports.push_back(n);
    for (char **env = environ; env && *env; ++env) {
        const std::string_view entry(*env);
        const size_t eq = entry.find('=');
        // An empty value is skipped, matching envDevice. In "TILLHOST_COM5=/dev/ttyS4" the prefix
        // is 12 characters and "=" is at 13, which leaves "5" as the digits.
        if (eq == entry.npos || eq + 1 == entry.size() || entry.substr(0, kEnvPrefix.size()) != kEnvPrefix) continue;
        if (const int n = portDigits(entry.substr(kEnvPrefix.size(), eq - kEnvPrefix.size()))) ports.push_back(n);
    }
    std::sort(ports.begin(), ports.end());
    // A port set in both places appears twice until here; unique drops only neighbours, hence the
    // sort first.
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    return ports;
}

std::string comPortDevice(int number)
{
    if (number <= 0) return {};
    if (std::string device = envDevice(number); !device.empty()) return device;
    Registry reg(kRoot);
    if (!reg.OpenKey(kCommPortsKey, false)) return {};
    // Compares by number, so an entry written "com3" is found as well.
    for (const std::string &value : reg.GetValueNames())
        if (comPortNumber(value) == number) return reg.ReadString(value);
    return {};
}

void setComPortDevice(int number, std::string_view device)
{
    Registry reg(kRoot);
    // The key is created only when there is a path to store; removing from a missing key has
    // nothing to do.
    if (!reg.OpenKey(kCommPortsKey, !device.empty())) return;
    // Old entries of this number go first, whatever the case of their names, so that one entry
    // under the standard name remains.
    for (const std::string &value : reg.GetValueNames())
        if (comPortNumber(value) == number) reg.DeleteValue(value);
    if (!device.empty()) reg.WriteString(comPortName(number), device);
}

int findComPortOfDevice(std::string_view device)
{
    if (device.empty()) return 0;
    // Asks comPortDevice, so a registry path that an environment variable overrides is not found.
    // The texts must be equal exactly.
    for (int port : configuredComPorts())
        if (comPortDevice(port) == device) return port;
    return 0;
}

int comPortForDevice(std::string_view device)
{
    if (device.empty()) return 0;
    if (const int known = findComPortOfDevice(device)) return known;
    std::vector<int> taken = configuredComPorts();
    for (const std::string &name : dialingDevices())
        taken.push_back(comPortNumber(dialingDevicePort(name)));
    // With 1, 2 and 4 taken, the device gets 3.
    for (int n = 1; n <= 255; ++n) {
        if (std::find(taken.begin(), taken.end(), n) != taken.end()) continue;
        setComPortDevice(n, device);
        return n;
    }
    return 0;
}

std::vector<std::string> dialingDevices()
{
    std::vector<std::string> names;
    Registry reg(kRoot);
    if (!reg.OpenKey(kDialingKey, false)) return names;
    for (const std::string &name : reg.GetKeyNames())
        if (!dialingDevicePort(name).empty()) names.push_back(name);
    return names;
}

std::string dialingDevicePort(std::string_view name)
{
    if (!validDeviceName(name)) return {};
    Registry reg(kRoot);
    return reg.OpenKey(dialingKey(name), false) ? reg.ReadString("Port") : std::string();
}

void setDialingDevice(std::string_view name, std::string_view port)
{
    if (!validDeviceName(name)) return;
    Registry reg(kRoot);
    if (port.empty()) {
        // No key is open on reg, so the path counts from the root; below an open key DeleteKey
        // would look there instead.
        reg.DeleteKey(dialingKey(name));
        return;
    }
    reg.OpenKey(dialingKey(name), true);
    reg.WriteString("Port", port);
}

std::string dialingDeviceValue(std::string_view name, std::string_view value)
{
    if (!validDeviceName(name)) return {};
    Registry reg(kRoot);
    return reg.OpenKey(dialingKey(name), false) ? reg.ReadString(value) : std::string();
}

void setDialingDeviceValue(std::string_view name, std::string_view value, std::string_view text)
{
    // Also stops invalid names, for which dialingDevicePort gives an empty text. Without this
    // check the OpenKey below would create a key that has no port.
    if (dialingDevicePort(name).empty()) return;
    Registry reg(kRoot);
    reg.OpenKey(dialingKey(name), true);
    reg.WriteString(value, text);
}

std::string directComPortText(int number) { return std::string(kDirectPrefix) + std::to_string(number); }

int directComPortNumber(std::string_view commPortText)
{
    // The prefix must match in case too: "Direct to COM3" gives 3, "direct to COM3" gives 0.
    if (commPortText.substr(0, kDirectPrefix.size()) != kDirectPrefix) return 0;
    return portDigits(commPortText.substr(kDirectPrefix.size()));
}

} // namespace plat
