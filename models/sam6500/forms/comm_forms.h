#pragma once

#include <QComboBox>
#include <functional>
#include <vector>

#include "framework/forms/prg_mnt_ctrl.h"
#include "platform/ui/loaded_entries.h"

class QLineEdit;
class TMerlowEdit;

// A pick list that says when it is about to drop down; the list stays
// closed when OnDropDown answers false.
class TDropDownComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    std::function<bool()> OnDropDown;
    void showPopup() override;
};

// "Comm Ports": one port at a time, chosen in cbxGetPort. The shown port is
// stored when the chooser drops down (before another is picked) and on OK; a
// list with no item chosen and an entry the clerk left as shown keep their
// columns. A number typed that is no whole number, or that the register's
// field cannot hold (a feed count of 150 in a byte of two digits), is
// refused: nothing is stored, the form and the chooser stay on the port.
class TfmEcrPrgSamCommPorts : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfmEcrPrgSamCommPorts(QWidget *AOwner = nullptr);

    TDropDownComboBox *cbxGetPort;
    QComboBox *cbxBaudRate, *cbxStopBits, *cbxSevenBitChars, *cbxParity, *cbxDevice, *cbxPrinterType;
    QLineEdit *edtRetrySeconds, *edtPreFeeds, *edtPostFeeds, *edtMaxLines;

    void FormActivate() override;
    // Stores the shown port before another is picked; false when refused.
    bool cbxGetPortDropDown();
    void cbxGetPortChange();
    // Stores the shown port and closes; a refused number keeps the form open.
    void btnOKClick(QObject *Sender) override;

private:
    void showPort();
    bool storePort();

    ui::LoadedEntries FLoaded;
};

// "KP/KV Devices": four panels, each showing one device row picked in its
// chooser (kitchen printers 1-7, videos 8-14, print-key printers 15-19 and
// print-key videos 20-24), stored when its chooser drops down and on OK. An
// entry the clerk left as shown keeps its column as stored, unchecked.
class TfmEcrPrgSamKPKVDev : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfmEcrPrgSamKPKVDev(QWidget *AOwner = nullptr);

    struct TPanel {
        TDropDownComboBox *Chooser;
        int Offset;                   // the device number of the first item
        QLineEdit *Descriptor;        // nil for the print-key panels
        TMerlowEdit *Register, *Port, *BackupRegister, *BackupPort;
    };
    std::vector<TPanel> Panels;

    void FormActivate() override;
    // Stores panel Panel's device (its chooser drops down); false when an
    // entry is refused, the chooser then staying on the device.
    bool ChooserDropDown(int Panel);
    // Shows the device newly picked in panel Panel.
    void ChooserChange(int Panel);
    void btnOKClick(QObject *Sender) override;

private:
    void showDevice(const TPanel &Panel);
    // The panel's device into its row; false, with the message, when an entry
    // the clerk changed is not as its column takes it typed (nothing stored then).
    bool storeDevice(const TPanel &Panel);

    ui::LoadedEntries FLoaded;
};

// Registers the communication option forms under their class names.
void RegisterSam6500CommForms();
