/*
 * Three dialogs for communications settings and commands. TfmCommSetup edits the retry values held
 * by HistoryManager() and opens TfmDialingDevice, which reads and writes the settings of one modem
 * through ReadDeviceSettings and WriteDeviceSettings. These two each store on their own OK, so
 * cancelling the setup does not undo a device already saved. TfrmCommMenu stores nothing: its
 * buttons run the functions it was given.
 */
#include "comms/forms/comm_setup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "comms/history.h"
#include "framework/data_paths.h"
#include "framework/forms/get_comm_port.h"
#include "framework/forms/merlow_edit.h"
#include "platform/core/dialogs.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/paths.h"
#include "platform/core/ports.h"
#include "platform/modem/dialing_line.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace {

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

TMerlowEdit *numberEdit(QWidget *parent, const char *name, const char *mask, const char *high, int maxLength)
{
    auto *e = new TMerlowEdit(parent, name);
    e->setDataType(DTInteger);
    e->setEditMask(mask);
    e->setRangeLow("0");
    e->setRangeHigh(high);
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

TfmDialingDevice::TfmDialingDevice(QWidget *Owner) : ui::Form(Owner, "fmDialingDevice", "Dialing Device", 320, 160)
{
    setCentredOnScreen(true);
    auto *layout = new QFormLayout(this);
    cbxDevice = new QComboBox(this);
    cbxDevice->setObjectName("cbxDevice");
    cbxDevice->setEditable(true);
    for (const std::string &device : plat::dialingDevices())
        cbxDevice->addItem(ui::toQt(device));
    edtPort = lineEdit(this, "edtPort");
    edtInit = lineEdit(this, "edtInit");
    edtDial = lineEdit(this, "edtDial");
    layout->addRow("Device", cbxDevice);
    btnPort = ui::newButton(this, "btnPort", "Choose...");
    auto *port = new QHBoxLayout;
    port->addWidget(edtPort, 1);
    port->addWidget(btnPort);
    layout->addRow("Port", port);
    layout->addRow("Init", edtInit);
    layout->addRow("Dial", edtDial);
    auto *buttons = new QHBoxLayout;
    btnOK = ui::newButton(this, "btnOK", "OK");
    btnCancel = ui::newButton(this, "btnCancel", "Cancel");
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addRow(buttons);
    // Connected after the list is filled, so filling loads nothing. The box is editable: a typed
    // letter counts as a change too and reloads port, init and dial for the name so far.
    connect(cbxDevice, &QComboBox::currentTextChanged, this,
            [this](const QString &Name) { load(ui::fromQt(Name)); });
    // A failed Save sets no modal result, so the dialog stays open with the entries as typed.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        ui::guarded([this] {
            if (Save())
                setModalResult(plat::mrOk);
        });
    });
    connect(btnPort, &QPushButton::clicked, this, [this] { ui::guarded([this] { btnPortClick(); }); });
    setButtonModalResult(btnCancel, plat::mrCancel);
    // The first device was selected before the connection existed, so its settings are loaded by
    // hand.
    load(ui::fromQt(cbxDevice->currentText()));
}

void TfmDialingDevice::btnPortClick()
{
    TfmDeviceSelection chooser(this, false);
    chooser.SetDeviceText(plat::directComPortText(plat::comPortNumber(ui::fromQt(edtPort->text()))));
    if (chooser.ShowModal() != plat::mrOk)
        return;
    // A choice that gives number 0 leaves the port field as it was; any other number is turned
    // back into the port's name.
    if (const int com = plat::directComPortNumber(chooser.DeviceText()))
        edtPort->setText(ui::toQt(plat::comPortName(com)));
}

// Overwrites all three fields with what is read for Device, dropping unsaved edits in them.
void TfmDialingDevice::load(const std::string &Device)
{
    const modem::DeviceSettings settings = modem::ReadDeviceSettings(Device);
    edtPort->setText(ui::toQt(settings.Port));
    edtInit->setText(ui::toQt(settings.Init));
    edtDial->setText(ui::toQt(settings.Dial));
}

bool TfmDialingDevice::Save()
{
    const std::string device = ui::fromQt(cbxDevice->currentText());
    const std::string port = ui::fromQt(edtPort->text());
    // Port number 0 means the text names no comm port. Checked before the write, so nothing is
    // stored for an incomplete device.
    if (device.empty() || plat::comPortNumber(port) == 0) {
        plat::dialogs().ShowMessage("A dialing device needs a name and a comm port (COM1, COM2 ...).");
        return false;
    }
    modem::WriteDeviceSettings(device, {port, ui::fromQt(edtInit->text()), ui::fromQt(edtDial->text())});
    return true;
}

TfmCommSetup::TfmCommSetup(QWidget *Owner) : ui::Form(Owner, "fmCommSetup", "Communications Setup", 300, 170)
{
    setCentredOnScreen(true);
    // Closing deletes the form, so it must be created with new; the device editor, which does not
    // have this setting, can live on the stack.
    setCloseAction(ui::CloseAction::Free);
    tHistory &history = HistoryManager();
    auto *layout = new QGridLayout(this);
    edtInitRetry = numberEdit(this, "edtInitRetry", "00", "99", 3);
    edtDefRetry = numberEdit(this, "edtDefRetry", "00", "99", 3);
    edtTime = numberEdit(this, "edtTime", "000", "999", 4);
    layout->addWidget(new QLabel("Initial Retries", this), 0, 0);
    layout->addWidget(edtInitRetry, 0, 1);
    layout->addWidget(new QLabel("Deferred Retries", this), 1, 0);
    layout->addWidget(edtDefRetry, 1, 1);
    layout->addWidget(new QLabel("Time between Attempts", this), 2, 0);
    layout->addWidget(edtTime, 2, 1);
    layout->addWidget(new QLabel("sec", this), 2, 2);
    layout->addWidget(new QLabel("Modem Setup", this), 3, 0);
    btnModemSetup = ui::newButton(this, "btnModemSetup", "Properties");
    layout->addWidget(btnModemSetup, 3, 1);
    btnAccept = ui::newButton(this, "btnAccept", "OK");
    btnCancel = ui::newButton(this, "btnCancel", "Cancel");
    layout->addWidget(btnAccept, 4, 1);
    layout->addWidget(btnCancel, 4, 2);
    // Shows the values in force. Cancel merely closes, as nothing is set before btnAcceptClick.
    edtInitRetry->setAsInteger(history.GetInitRetry());
    edtDefRetry->setAsInteger(history.GetDefRetry());
    edtTime->setAsInteger(history.GetWaitTime());
    connect(btnAccept, &QPushButton::clicked, this, [this] { ui::guarded([this] { btnAcceptClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Close(); });
    connect(btnModemSetup, &QPushButton::clicked, this, [this] { ui::guarded([this] { btnModemSetupClick(); }); });
}

void TfmCommSetup::btnAcceptClick()
{
    // Six lines: the three entries, then the fixed 100, 0 and 2. Entries 3, 5 and 60 give 3, 5,
    // 60, 100, 0, 2.
    const std::string text = edtInitRetry->Text() + "\r\n" + edtDefRetry->Text() + "\r\n" + edtTime->Text() +
                             "\r\n100\r\n0\r\n2\r\n";
    // Written before the setters run: if the write throws, the queue keeps its old values and the
    // form is not closed.
    plat::WriteOwnerOnlyFile(plat::IncludeTrailingBackslash(DataFolder()) + kHistoryTextFile, text);
    tHistory &history = HistoryManager();
    history.SetInitRetry(std::int32_t(edtInitRetry->AsInteger()));
    history.SetDefRetry(std::int32_t(edtDefRetry->AsInteger()));
    history.SetWaitTime(std::int32_t(edtTime->AsInteger()));
    Close();
}

void TfmCommSetup::btnModemSetupClick()
{
    // The result is not needed, since Save has stored the device before the editor closes with OK.
    TfmDialingDevice editor(this);
    editor.ShowModal();
}

TfrmCommMenu::TfrmCommMenu(QWidget *Owner, TCommMenuOps Ops)
    : ui::Form(Owner, "frmCommMenu", "Communications Menu", 420, 240), FOps(std::move(Ops))
{
    auto *layout = new QGridLayout(this);
    // Each entry ties a button to a member of TCommMenuOps by pointer to member. The letters after
    // the ampersands differ within the form; two alike would make the Alt key ambiguous.
    const struct {
        const char *name;
        const char *caption;
        std::function<void()> TCommMenuOps::*op;
    } buttons[] = {
        {"btnPrompted", "&Prompted", &TCommMenuOps::PromptedPoll},
        {"btnScript", "S&cript", &TCommMenuOps::PollAScript},
        {"btnSchedule", "Sc&hedule", &TCommMenuOps::PollASchedule},
        {"btnSaveAPrg", "S&ave a Program", &TCommMenuOps::SaveAPrg},
        {"BitBtnSavePrgs", "Sa&ve Programs", &TCommMenuOps::SaveSelectedPrgs},
        {"BitBtnSaveAll", "Save A&ll Programs", &TCommMenuOps::SaveAllPrg},
        {"btnSndAPrg", "S&end a Program", &TCommMenuOps::SendAPrg},
        {"BitBtnSendPrgs", "Sen&d Programs", &TCommMenuOps::SendSelectedPrgs},
        {"BitBtnSendAll", "Send All P&rograms", &TCommMenuOps::SendAllPrg},
    };
    int i = 0;
    for (const auto &b : buttons) {
        auto *tool = new QToolButton(this);
        tool->setObjectName(b.name);
        tool->setText(b.caption);
        tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tool->setMinimumSize(120, 60);
        // Three to a row: the seventh button, i = 6, lands in row 2, column 0.
        layout->addWidget(tool, i / 3, i % 3);
        // Copied because the table is gone when a click comes; the function itself is looked up in
        // FOps then.
        const auto op = b.op;
        connect(tool, &QToolButton::clicked, this, [this, op] {
            ui::guarded([this, op] {
                // An operation left unset makes its button do nothing, where calling an empty
                // std::function would throw.
                if (FOps.*op)
                    (FOps.*op)();
            });
        });
        ++i;
    }
    addShortCut("Exit", QKeySequence("Alt+X"), [this] { Close(); });
}
