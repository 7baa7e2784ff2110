/*
 * Checks how COM ports and dialing devices are named, stored and looked up. The first test only
 * reads and builds texts. The others work in a fresh temporary root, where stored settings and
 * TILLHOST_COM variables together decide which ports are configured and which device each one has.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/paths.h"
#include "platform/core/ports.h"
#include "testsupport/temp_root.h"

namespace {

// Sets an environment variable for the life of the object.
class EnvVar {
public:
    // Only the pointer to the name is kept for the destructor, so the name must outlive the
    // object, as a string literal does. setenv copies the value.
    EnvVar(const char *name, const char *value) : name_(name) { ::setenv(name, value, 1); }
    // A variable left set would add its port to later tests, such as the one below that expects
    // COM2 alone.
    ~EnvVar() { ::unsetenv(name_); }

private:
    const char *name_;
};

TEST(Ports, NamesAndDirectTexts)
{
    struct Case {
        const char *text;
        // 0 stands for no match. Numbers run from 1 to below 256, without a leading zero. "COM"
        // matches in either case, but "Direct to COM" must match exactly, and a trailing blank
        // spoils it.
        int com, direct;
    } cases[] = {
        {"COM1", 1, 0},        {"com12", 12, 0},        {"COM", 0, 0},          {"COM0", 0, 0},
        {"COM01", 0, 0},       {"COM256", 0, 0},        {"COMx", 0, 0},         {"Direct to COM3", 0, 3},
        {"Direct to COM", 0, 0}, {"direct to COM3", 0, 0}, {"Office Modem", 0, 0}, {"Direct to COM3 ", 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(plat::comPortNumber(c.text), c.com) << c.text;
        EXPECT_EQ(plat::directComPortNumber(c.text), c.direct) << c.text;
    }
    EXPECT_EQ(plat::comPortName(4), "COM4");
    EXPECT_EQ(plat::directComPortText(7), "Direct to COM7");
}

TEST(Ports, NothingConfiguredInAFreshRoot)
{
    testsupport::TempRoot root;
    // This needs an environment without TILLHOST_COM ports too, as the new root clears only the
    // stored settings.
    EXPECT_TRUE(plat::configuredComPorts().empty());
    EXPECT_TRUE(plat::dialingDevices().empty());
    EXPECT_EQ(plat::comPortDevice(1), "");
    EXPECT_EQ(plat::dialingDevicePort("Office Modem"), "");
}

TEST(Ports, CommPortsFromRegistryAndEnvironment)
{
    testsupport::TempRoot root;
    plat::setComPortDevice(3, "/dev/ttyUSB0");
    plat::setComPortDevice(1, "/dev/ttyS0");
    EnvVar env3("TILLHOST_COM3", "/dev/pts/7");
    EnvVar env9("TILLHOST_COM9", "/dev/pts/8");
    // An empty value counts as no device, so COM5 is not listed.
    EnvVar empty("TILLHOST_COM5", "");
    EnvVar junk("TILLHOST_COMX", "/dev/null");

    // The list is sorted by number, though 3 was stored before 1, and COM3 appears once despite
    // having two sources.
    EXPECT_EQ(plat::configuredComPorts(), (std::vector<int>{1, 3, 9}));
    EXPECT_EQ(plat::comPortDevice(1), "/dev/ttyS0");
    EXPECT_EQ(plat::comPortDevice(3), "/dev/pts/7");  // the environment wins
    EXPECT_EQ(plat::comPortDevice(9), "/dev/pts/8");
    EXPECT_EQ(plat::comPortDevice(5), "");

    // Storing an empty device removes the port. COM3 would stay listed even without its stored
    // device, because its variable is still set.
    plat::setComPortDevice(1, "");
    plat::setComPortDevice(3, "/dev/ttyUSB1");
    EXPECT_EQ(plat::configuredComPorts(), (std::vector<int>{3, 9}));
    EXPECT_EQ(plat::comPortDevice(1), "");
}

TEST(Ports, CommPortsWrittenByHandAreReadWithoutRegardToCase)
{
    testsupport::TempRoot root;
    // The folder must exist first, since ofstream makes the file but not the folder above it.
    plat::ForceDirectories("C:\\Windows");
    std::ofstream(root.host("Windows/Registry.ini"))
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\tillhost\\Comm Ports]\r\ncom2=/dev/ttyS1\r\nCOM4=\r\nLPT1=/dev/lp0\r\n";
    // Only com2 counts: COM4 has no device and LPT1 is not a COM name.
    EXPECT_EQ(plat::configuredComPorts(), (std::vector<int>{2}));
    EXPECT_EQ(plat::comPortDevice(2), "/dev/ttyS1");
}

TEST(Ports, DialingDevicesKeepTheirPortAndOrder)
{
    testsupport::TempRoot root;
    plat::setDialingDevice("Office Modem", "COM2");
    plat::setDialingDevice("Back Line", "COM4");
    plat::setDialingDevice("Bad\\Name", "COM5");
    // The order is that of storing, not of the alphabet, and the name with a backslash was not
    // taken.
    EXPECT_EQ(plat::dialingDevices(), (std::vector<std::string>{"Office Modem", "Back Line"}));
    EXPECT_EQ(plat::dialingDevicePort("office modem"), "COM2");

    // Storing a known name again replaces its port; no second entry is left when the name is
    // removed below.
    plat::setDialingDevice("Office Modem", "COM3");
    EXPECT_EQ(plat::dialingDevicePort("Office Modem"), "COM3");
    plat::setDialingDevice("Office Modem", "");
    EXPECT_EQ(plat::dialingDevices(), (std::vector<std::string>{"Back Line"}));
    EXPECT_EQ(plat::dialingDevicePort("Office Modem"), "");
}

} // namespace
