#pragma once

#include <string>

namespace simreg {

// A raw pseudo-terminal pair whose slave side the host opens under a name of
// its own (a link in the temporary folder): a port's lock follows its name,
// and a closed pseudo-terminal's number is soon used again by another device.
// The host may also open the slave by its own path (DevicePath).
class PtyPair {
public:
    // prefix names the link ("tillsim" gives "tillsim-<pid>-<n>").
    explicit PtyPair(const char *prefix);
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    int Master() const { return master_; }
    const std::string &SlavePath() const { return slavePath_; }
    // The slave side's own path, /dev/pts/<n>, under which the host's ports
    // count its traffic (serial::TrafficOf), whatever name they opened.
    const std::string &DevicePath() const { return devicePath_; }
    // Removes the link and closes both sides: the host sees the device go
    // away, and the name opens nothing from then on.
    void Close();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
    std::string devicePath_;
};

// Opens a device (another pseudo-terminal's slave link) raw for reading and
// writing; -1 when it will not open.
int OpenRaw(const std::string &path);

} // namespace simreg
