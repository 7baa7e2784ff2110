/*
 * Turns the serial devices Qt reports into the direct lines a chooser offers, each under a COM
 * number. A reported device first gets its path and description, then the name of a link that
 * leads to it, if there is one. DirectLines looks up or assigns the number by those paths and adds
 * the configured ports that no device took. The lister that replaces the Qt query is one setting
 * shared by the whole process.
 */
#include "platform/serial/serial_devices.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

#include "platform/core/ports.h"

namespace serial {
namespace {

constexpr const char *kByIdFolder = "/dev/serial/by-id";

SerialDeviceLister &listerSetting()
{
    static SerialDeviceLister lister;
    return lister;
}

// Where a path leads, links followed; the path itself when it leads nowhere.
QString resolved(const QString &Path)
{
    // canonicalFilePath gives an empty string for a path that does not exist.
    const QString target = QFileInfo(Path).canonicalFilePath();
    return target.isEmpty() ? Path : target;
}

} // namespace

std::string DeviceDescription(const std::string &Product, const std::string &Maker, const std::string &SerialNumber)
{
    std::vector<std::string> details;
    // A maker equal to the product would only repeat it, as in "CDC ACM (CDC ACM)".
    if (!Maker.empty() && Maker != Product)
        details.push_back(Maker);
    if (!SerialNumber.empty())
        details.push_back("serial " + SerialNumber);
    std::string text = Product;
    if (details.empty())
        return text;
    std::string joined;
    for (const std::string &d : details)
        joined += (joined.empty() ? "" : ", ") + d;
    return text.empty() ? joined : text + " (" + joined + ")";
}

void AddStableNames(std::vector<SerialDevice> &Devices, const std::string &Folder)
{
    const QDir dir(QString::fromStdString(Folder));
    // System is needed because the links lead to device nodes, which are not regular files. The
    // sort by name makes the choice below repeatable when several links lead to one device: the
    // first name wins.
    const QStringList links = dir.entryList(QDir::System | QDir::Files, QDir::Name);
    for (SerialDevice &device : Devices) {
        const QString target = resolved(QString::fromStdString(device.Path));
        for (const QString &link : links) {
            const QString path = dir.filePath(link);
            if (resolved(path) == target) {
                device.StablePath = path.toStdString();
                break;
            }
        }
    }
}

std::vector<SerialDevice> PresentSerialDevices()
{
    std::vector<SerialDevice> devices;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        devices.push_back({info.systemLocation().toStdString(), {},
                           DeviceDescription(info.description().toStdString(), info.manufacturer().toStdString(),
                                             info.serialNumber().toStdString())});
    AddStableNames(devices, kByIdFolder);
    return devices;
}

std::vector<SerialDevice> ListSerialDevices()
{
    // An empty lister means none is set, so setting an empty function brings back the real list.
    return listerSetting() ? listerSetting()() : PresentSerialDevices();
}

void SetSerialDeviceLister(SerialDeviceLister Lister)
{
    listerSetting() = std::move(Lister);
}

std::vector<DirectLine> DirectLines(const std::vector<SerialDevice> &Present)
{
    std::vector<DirectLine> lines;
    for (const SerialDevice &device : Present) {
        int com = device.StablePath.empty() ? 0 : plat::findComPortOfDevice(device.StablePath);
        std::string kept = device.StablePath;
        // Reached only when the stable name has no port: a port configured under the plain path is
        // kept rather than a second number assigned.
        if (!com && (com = plat::findComPortOfDevice(device.Path)))
            kept = device.Path;
        // Neither path has a port yet, so the call assigns one to the stable name, or to the plain
        // path without one. A result of 0 leaves the device out.
        if (!com)
            com = plat::comPortForDevice(kept = device.KeptPath());
        if (com)
            lines.push_back({com, kept, device.Description, true});
    }
    for (int com : plat::configuredComPorts()) {
        if (std::any_of(lines.begin(), lines.end(), [com](const DirectLine &l) { return l.Com == com; }))
            continue;
        const std::string device = plat::comPortDevice(com);
        const bool exists = QFileInfo::exists(QString::fromStdString(device));
        lines.push_back({com, device, exists ? std::string() : std::string("not present"), exists});
    }
    std::sort(lines.begin(), lines.end(), [](const DirectLine &a, const DirectLine &b) { return a.Com < b.Com; });
    return lines;
}

} // namespace serial
