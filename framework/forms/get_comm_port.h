#pragma once

#include <string>

#include "platform/ui/form.h"

class QComboBox;
class QPushButton;

// The port chooser: the "Device Selection" dialog over the connections the
// comm layers are configured for: the dialing devices, then "Direct to
// COM<n>" for each configured comm port (platform/core/ports.h).
class TfmDeviceSelection : public ui::Form {
    Q_OBJECT
public:
    explicit TfmDeviceSelection(QWidget *AOwner = nullptr);

    QComboBox *cbDevice;
    QPushButton *btnOK, *btnCancel;

    // The device text chosen ("Direct to COM3" or a dialing device's name).
    std::string DeviceText() const;
    // Chooses the line of that text when the list has it.
    void SetDeviceText(const std::string &Text);
};

// The holder of the port chooser. Selection shows the device selection preset
// to PortText; on OK it puts the chosen device text into PortText and answers
// true, on cancel it answers false and leaves PortText.
class TfmGetCommPort {
public:
    bool Selection(std::string &PortText);
};
