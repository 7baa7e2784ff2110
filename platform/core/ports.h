#pragma once

#include <string>
#include <string_view>
#include <vector>

// The list of connections the serial and modem layers read and the port
// chooser offers, kept in the registry (C:\Windows\Registry.ini):
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\tillhost\Comm Ports]
//   COM1=/dev/ttyS0                  a comm port and its device path
//   [HKEY_LOCAL_MACHINE\SOFTWARE\tillhost\Dialing Devices\Office Modem]
//   Port=COM2                        a dialing device and the comm port it uses
//
// A serial device's path there is its /dev/serial/by-id name where it has one,
// so that its COM number stays with it across restarts and plug order (the
// port chooser gives each device present its number: comPortForDevice).
// The environment variable TILLHOST_COM<n> also configures COM<n>, and its
// device path wins over the registry's.
namespace plat {

// "COM3" (any case) gives 3; 0 for a text that names no comm port.
int comPortNumber(std::string_view name);
// "COM" followed by the number.
std::string comPortName(int number);

// The comm ports configured in the registry or the environment, ascending, once each.
std::vector<int> configuredComPorts();
// The device path of COM<n>; empty when it is not configured.
std::string comPortDevice(int number);
// Stores the device path of COM<n> in the registry; an empty path removes the port.
void setComPortDevice(int number, std::string_view device);
// The COM number a device path is configured under; 0 when none.
int findComPortOfDevice(std::string_view device);
// The COM number of a device path, given one when it has none: the lowest
// number that no comm port and no dialing device uses, stored in the
// registry, so that the device keeps it from then on. 0 when all are taken.
int comPortForDevice(std::string_view device);

// The dialing devices configured, in the order of the registry.
std::vector<std::string> dialingDevices();
// The comm port ("COM2") a dialing device uses; empty when the device is unknown.
std::string dialingDevicePort(std::string_view name);
// Adds or changes a dialing device; an empty port removes it.
void setDialingDevice(std::string_view name, std::string_view port);
// Another value of a dialing device's key ("Init", "Dial"); empty when missing.
std::string dialingDeviceValue(std::string_view name, std::string_view value);
// Sets such a value of a configured device; nothing for an unknown device.
void setDialingDeviceValue(std::string_view name, std::string_view value, std::string_view text);

// The text a machine's "Comm Port" holds for a direct connection: "Direct to COM<n>".
std::string directComPortText(int number);
// The COM number of a "Direct to COM<n>" text; 0 for anything else (a dialing device's name).
int directComPortNumber(std::string_view commPortText);

} // namespace plat
