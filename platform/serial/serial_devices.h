#pragma once

#include <functional>
#include <string>
#include <vector>

namespace serial {

// A serial device present on the machine.
struct SerialDevice {
    std::string Path;        // "/dev/ttyUSB0"
    std::string StablePath;  // its name under /dev/serial/by-id, empty when it has none
    std::string Description; // what the system says of it: product, maker, serial number

    // The path a comm port keeps for it: the stable name where there is one,
    // so that its COM number follows the adapter whatever order it was plugged in.
    const std::string &KeptPath() const { return StablePath.empty() ? Path : StablePath; }
};

// "FT232R USB UART (FTDI, serial A12345)": the parts that are known.
std::string DeviceDescription(const std::string &Product, const std::string &Maker, const std::string &SerialNumber);

// Sets each device's StablePath from the links in Folder that lead to its path.
void AddStableNames(std::vector<SerialDevice> &Devices, const std::string &Folder);

// The serial devices the system reports (ttyS, ttyUSB, ttyACM and the like),
// with their names under /dev/serial/by-id.
std::vector<SerialDevice> PresentSerialDevices();

// What the port chooser lists; PresentSerialDevices unless a test set another.
using SerialDeviceLister = std::function<std::vector<SerialDevice>()>;
std::vector<SerialDevice> ListSerialDevices();
void SetSerialDeviceLister(SerialDeviceLister Lister);

// One direct line the chooser offers: a comm port and its device.
struct DirectLine {
    int Com = 0;
    std::string Device;      // the device path the comm port keeps
    std::string Description; // the device's, or "not present" for a configured port whose device is gone
    bool Present = false;
};

// The present devices, each under the COM number it keeps (given one the
// first time it is seen: plat::comPortForDevice), and the other configured
// comm ports; by COM number. A device configured under its plain path keeps
// that port.
std::vector<DirectLine> DirectLines(const std::vector<SerialDevice> &Present);

} // namespace serial
