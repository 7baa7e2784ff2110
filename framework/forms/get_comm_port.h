#pragma once

#include <string>

#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

// The port chooser: the "Device Selection" dialog. It lists the dialing
// devices, then a "Direct to COM<n>" line for each serial device present
// (its COM number kept in the registry, platform/core/ports.h) and for each
// other configured comm port, with the device path and what the system says
// of the device. A device path typed into edtDevicePath (a pseudo-terminal,
// an adapter not plugged in yet) is given its COM number on OK.
class TfmDeviceSelection : public ui::Form {
    Q_OBJECT
public:
    // Without dialing devices it offers only comm ports (a dialing device's own port).
    explicit TfmDeviceSelection(QWidget *AOwner = nullptr, bool WithDialingDevices = true);

    QTreeWidget *lvDevices;
    QLineEdit *edtDevicePath;
    QPushButton *btnOK, *btnCancel;

    // The device text chosen ("Direct to COM3" or a dialing device's name);
    // empty when none is.
    std::string DeviceText() const;
    // Chooses the line of that text when the list has it.
    void SetDeviceText(const std::string &Text);
    // OK: a typed device path gets its comm port and becomes the choice;
    // false (with a message) when the path is no device path or no COM
    // number is left.
    bool Accept();

private:
    std::string FTyped;
};

// The holder of the port chooser. Selection shows the device selection preset
// to PortText; on OK it puts the chosen device text into PortText and answers
// true, on cancel it answers false and leaves PortText.
class TfmGetCommPort {
public:
    bool Selection(std::string &PortText);
};
