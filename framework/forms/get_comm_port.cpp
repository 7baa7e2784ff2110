#include "framework/forms/get_comm_port.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/ports.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

TfmDeviceSelection::TfmDeviceSelection(QWidget *AOwner)
    : ui::Form(AOwner, "fmDeviceSelection", "Device Selection", 300, 100)
{
    setCentredOnScreen(true);
    std::vector<std::string> devices = plat::dialingDevices();
    for (int port : plat::configuredComPorts())
        devices.push_back(plat::directComPortText(port));
    auto *layout = new QVBoxLayout(this);
    cbDevice = ui::newComboBox(this, "cbDevice", devices);
    layout->addWidget(ui::newLabel(this, "lblDevice", "&Device", cbDevice));
    layout->addWidget(cbDevice);
    btnOK = ui::newButton(this, "btnOK", "OK");
    btnCancel = ui::newButton(this, "btnCancel", "Cancel");
    ui::addButtonRow(layout, {btnOK, btnCancel});
    setButtonModalResult(btnOK, plat::mrOk);
    setButtonModalResult(btnCancel, plat::mrCancel);
}

std::string TfmDeviceSelection::DeviceText() const
{
    return ui::textOf(cbDevice);
}

void TfmDeviceSelection::SetDeviceText(const std::string &Text)
{
    const int index = cbDevice->findText(ui::toQt(Text), Qt::MatchExactly);
    if (index >= 0)
        cbDevice->setCurrentIndex(index);
}

bool TfmGetCommPort::Selection(std::string &PortText)
{
    TfmDeviceSelection dialog;
    dialog.SetDeviceText(PortText);
    if (dialog.ShowModal() != plat::mrOk)
        return false;
    PortText = dialog.DeviceText();
    return true;
}
