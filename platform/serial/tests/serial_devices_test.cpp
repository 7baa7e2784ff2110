/*
 * Checks the description text and how COM numbers stick to devices, using a temporary folder that
 * stands in for /dev. FakeDev makes plain files as ttys and links to them, and its devices()
 * builds the list that DirectLines gets. The tests then change the links or the configured ports
 * and compare port numbers and kept paths. Assigned numbers last from one DirectLines call to the
 * next, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "platform/core/ports.h"
#include "platform/serial/serial_devices.h"
#include "testsupport/temp_root.h"

namespace serial {
namespace {

namespace fs = std::filesystem;

TEST(SerialDevices, DescriptionNamesWhatIsKnown)
{
    // Empty parts leave no brackets or commas behind, a maker that repeats the product is dropped,
    // and without a product the details stand alone.
    struct Case {
        const char *product, *maker, *serial, *text;
    } cases[] = {
        {"FT232R USB UART", "FTDI", "A12345", "FT232R USB UART (FTDI, serial A12345)"},
        {"USB-Serial Controller", "Prolific", "", "USB-Serial Controller (Prolific)"},
        {"ttyS0", "", "", "ttyS0"},
        {"", "FTDI", "", "FTDI"},
        {"CDC ACM", "CDC ACM", "42", "CDC ACM (serial 42)"},
        {"", "", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DeviceDescription(c.product, c.maker, c.serial), c.text) << c.text;
}

// A /dev of its own: tty files and a by-id folder of links to them.
class FakeDev {
public:
    FakeDev()
    {
        // Creates the "serial" folder in between as well.
        fs::create_directories(byId());
        // Opening a stream for writing is enough to create an empty file, and the temporary closes
        // it at once.
        for (const char *tty : {"ttyUSB0", "ttyUSB1", "ttyS0", "ttyACM0"})
            std::ofstream(path(tty));
    }
    std::string path(const std::string &Name) const { return dir_.path().toStdString() + "/" + Name; }
    std::string byId() const { return path("serial/by-id"); }
    void link(const std::string &Name, const std::string &Tty)
    {
        // create_symlink fails on a name that exists, so an old link goes first; removing a
        // missing one does no harm. This lets a test point an adapter's name at another tty.
        fs::remove(byId() + "/" + Name);
        // The target is relative to the link's own folder: two levels up from serial/by-id is the
        // folder with the ttys.
        fs::create_symlink("../../" + Tty, byId() + "/" + Name);
    }
    // The devices as the system lists them, with their stable names.
    std::vector<SerialDevice> devices(const std::vector<std::string> &Ttys) const
    {
        std::vector<SerialDevice> list;
        for (const std::string &tty : Ttys)
            list.push_back({path(tty), {}, tty + " adapter"});
        AddStableNames(list, byId());
        return list;
    }

private:
    QTemporaryDir dir_;
};

// Leaves only the number and the kept path, so that a whole list can be compared at once.
std::vector<std::pair<int, std::string>> comsOf(const std::vector<DirectLine> &Lines)
{
    std::vector<std::pair<int, std::string>> coms;
    for (const DirectLine &l : Lines)
        coms.emplace_back(l.Com, l.Device);
    return coms;
}

TEST(SerialDevices, AComNumberStaysWithItsAdapterWhateverThePlugOrder)
{
    testsupport::TempRoot root;
    FakeDev dev;
    const std::string a = dev.byId() + "/usb-FTDI_FT232R_A12345-if00-port0";
    const std::string b = dev.byId() + "/usb-Prolific_PL2303_B678-if00-port0";
    dev.link("usb-FTDI_FT232R_A12345-if00-port0", "ttyUSB0");
    dev.link("usb-Prolific_PL2303_B678-if00-port0", "ttyUSB1");

    // None of the three has a port yet, so they are numbered in the order given: 1, 2, 3.
    const std::vector<DirectLine> first = DirectLines(dev.devices({"ttyUSB0", "ttyUSB1", "ttyS0"}));
    EXPECT_EQ(comsOf(first), (std::vector<std::pair<int, std::string>>{{1, a}, {2, b}, {3, dev.path("ttyS0")}}))
        << "a device without a stable name keeps its plain path";
    EXPECT_EQ(first[0].Description, "ttyUSB0 adapter");
    EXPECT_TRUE(first[0].Present);
    EXPECT_EQ(plat::comPortDevice(1), a) << "the numbers are kept in the registry";

    // Plugged in the other order, and the serial port gone: the adapters keep
    // their numbers, the missing port is still offered.
    dev.link("usb-FTDI_FT232R_A12345-if00-port0", "ttyUSB1");
    // The links are now swapped: the A12345 name leads to ttyUSB1 and the B678 name to ttyUSB0.
    dev.link("usb-Prolific_PL2303_B678-if00-port0", "ttyUSB0");
    fs::remove(dev.path("ttyS0"));
    // ttyS0 is not among the devices passed in, so its line can only come from the configured
    // ports.
    const std::vector<DirectLine> second = DirectLines(dev.devices({"ttyUSB0", "ttyUSB1"}));
    EXPECT_EQ(comsOf(second), (std::vector<std::pair<int, std::string>>{{1, a}, {2, b}, {3, dev.path("ttyS0")}}));
    // The number follows the link, while the description is that of the tty now behind it.
    EXPECT_EQ(second[0].Description, "ttyUSB1 adapter");
    EXPECT_FALSE(second[2].Present);
    EXPECT_EQ(second[2].Description, "not present");
}

TEST(SerialDevices, PortsConfiguredBeforeAreKeptAndSkipped)
{
    testsupport::TempRoot root;
    FakeDev dev;
    dev.link("usb-Arduino_ACM_77-if00", "ttyACM0");
    // Set up by hand under its plain path, and a modem on COM1.
    plat::setComPortDevice(5, dev.path("ttyACM0"));
    // Takes COM1 without giving it a device, so it must be skipped when numbers are assigned.
    plat::setDialingDevice("Office Modem", "COM1");

    // ttyACM0 has a stable name, but no port is configured under it; the search by plain path then
    // finds COM5. ttyUSB0 is new and gets 2, which the sort puts first although it was passed
    // second.
    const std::vector<DirectLine> lines = DirectLines(dev.devices({"ttyACM0", "ttyUSB0"}));
    EXPECT_EQ(comsOf(lines), (std::vector<std::pair<int, std::string>>{{2, dev.path("ttyUSB0")}, {5, dev.path("ttyACM0")}}))
        << "a new device takes the lowest number no port and no dialing device uses";
    // Asking again for a known device returns its number instead of assigning another.
    EXPECT_EQ(plat::comPortForDevice(dev.path("ttyUSB0")), 2);
    // 1 and 2 are taken, so the next new path gets 3.
    EXPECT_EQ(plat::comPortForDevice("/dev/pts/4"), 3);
    // The find call only looks up: an unknown path gives 0 and gets no port.
    EXPECT_EQ(plat::findComPortOfDevice("/dev/pts/5"), 0);
    EXPECT_EQ(plat::comPortForDevice(""), 0);
}

} // namespace
} // namespace serial
