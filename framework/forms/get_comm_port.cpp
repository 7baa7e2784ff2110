/*
 * Lets the user choose a comm port from a list of dialing devices and serial lines, or by typing a
 * device path. Either way the result is a connection text: a list line gives its first column, and
 * a typed path is turned into a COM number by Accept and kept in FTyped. Accept has to run before
 * DeviceText, since it alone sets FTyped. Selection wraps the whole exchange for callers that only
 * want the text.
 */
#include "framework/forms/get_comm_port.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/core/dialogs.h"
#include "platform/core/ports.h"
#include "platform/serial/serial_devices.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace {

void addLine(QTreeWidget *List, const std::string &Connection, const std::string &Device, const std::string &About)
{
    auto *item = new QTreeWidgetItem(List, {ui::toQt(Connection), ui::toQt(Device), ui::toQt(About)});
    // Tool tips repeat the long columns, which can be cut off when the screen limits the window's
    // width.
    item->setToolTip(1, ui::toQt(Device));
    item->setToolTip(2, ui::toQt(About));
}

} // namespace

TfmDeviceSelection::TfmDeviceSelection(QWidget *AOwner, bool WithDialingDevices)
    : ui::Form(AOwner, "fmDeviceSelection", "Device Selection", 560, 300)
{
    setCentredOnScreen(true);
    auto *layout = new QVBoxLayout(this);
    lvDevices = new QTreeWidget(this);
    lvDevices->setObjectName("lvDevices");
    lvDevices->setRootIsDecorated(false);
    lvDevices->setHeaderLabels({"Connection", "Device", "Description"});
    if (WithDialingDevices)
        for (const std::string &name : plat::dialingDevices())
            addLine(lvDevices, name, "Dialing device on " + plat::dialingDevicePort(name), "");
    // Column 0 holds directComPortText of the line's number, the same form Accept produces, so
    // listed and typed ports give alike texts.
    for (const serial::DirectLine &line : serial::DirectLines(serial::ListSerialDevices()))
        addLine(lvDevices, plat::directComPortText(line.Com), line.Device, line.Description);
    lvDevices->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(ui::newLabel(this, "lblDevices", "&Device", lvDevices));
    layout->addWidget(lvDevices, 1);
    edtDevicePath = ui::newEdit(this, "edtDevicePath");
    edtDevicePath->setPlaceholderText("/dev/ttyUSB0, /dev/pts/3 ...");
    layout->addWidget(ui::newLabelFor(this, edtDevicePath, "Or type a device &path"));
    layout->addWidget(edtDevicePath);
    btnOK = ui::newButton(this, "btnOK", "OK");
    btnCancel = ui::newButton(this, "btnCancel", "Cancel");
    ui::addButtonRow(layout, {btnOK, btnCancel});
    connect(btnOK, &QPushButton::clicked, this, [this] {
        ui::guarded([this] {
            // The modal result is set only when Accept succeeds, so after a message the window
            // stays open for correction.
            if (Accept())
                setModalResult(plat::mrOk);
        });
    });
    // Goes through the OK button, so a double click is checked in the same way, and a typed path
    // still wins over the line.
    connect(lvDevices, &QTreeWidget::itemDoubleClicked, this, [this] { btnOK->click(); });
    setButtonModalResult(btnCancel, plat::mrCancel);
    // Wide enough for every column of the lines (by-id names are long), as
    // far as the screen allows.
    lvDevices->header()->resizeSections(QHeaderView::ResizeToContents);
    const int columns = lvDevices->header()->length() + 2 * lvDevices->frameWidth() +
                        style()->pixelMetric(QStyle::PM_ScrollBarExtent) + layout->contentsMargins().left() +
                        layout->contentsMargins().right();
    // Leaves 40 pixels of the screen free. With columns of 900 on an 800 pixel screen, room is 760
    // and the window becomes 760 wide; columns of 400 leave the designed 560.
    const int room = screen() ? screen()->availableGeometry().width() - 40 : columns;
    resize(std::max(width(), std::min(columns, room)), height());
}

std::string TfmDeviceSelection::DeviceText() const
{
    // A typed path takes precedence over the selected line.
    if (!FTyped.empty())
        return FTyped;
    const QTreeWidgetItem *item = lvDevices->currentItem();
    // A current item need not be selected, so both are checked; with neither a line nor a path the
    // text is empty.
    return item && item->isSelected() ? ui::fromQt(item->text(0)) : std::string();
}

void TfmDeviceSelection::SetDeviceText(const std::string &Text)
{
    // Only the connection column is compared, and the whole text must match. A port no longer
    // listed leaves the selection alone.
    const QList<QTreeWidgetItem *> found = lvDevices->findItems(ui::toQt(Text), Qt::MatchExactly, 0);
    if (!found.isEmpty())
        lvDevices->setCurrentItem(found.front());
}

bool TfmDeviceSelection::Accept()
{
    // Forgets the result of an earlier attempt, so clearing the edit makes DeviceText fall back to
    // the list.
    FTyped.clear();
    const std::string path = ui::fromQt(edtDevicePath->text().trimmed());
    if (path.empty())
        return true;
    // rfind with position 0 only matches at the start, so "dev/ttyS0" is refused. The second test
    // refuses paths that climb out again, such as "/dev/../tmp/x".
    if (path.rfind("/dev/", 0) != 0 || path.find("/../") != std::string::npos) {
        plat::dialogs().ShowMessage("Please type the path of a device under /dev, such as /dev/ttyUSB0.");
        return false;
    }
    // The rest of the program names ports by COM text, so the path is exchanged for a number; 0
    // means none could be given.
    const int com = plat::comPortForDevice(path);
    if (com == 0) {
        plat::dialogs().ShowMessage("Every comm port from COM1 to COM255 is in use; remove one in the registry first.");
        return false;
    }
    FTyped = plat::directComPortText(com);
    return true;
}

bool TfmGetCommPort::Selection(std::string &PortText)
{
    TfmDeviceSelection dialog;
    dialog.SetDeviceText(PortText);
    // On cancel PortText keeps the caller's value.
    if (dialog.ShowModal() != plat::mrOk)
        return false;
    PortText = dialog.DeviceText();
    return true;
}
