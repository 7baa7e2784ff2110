#pragma once

#include <QComboBox>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "framework/forms/prg_mnt_ctrl.h"
#include "framework/forms/typed_entries.h"
#include "platform/ui/loaded_entries.h"

class QLineEdit;
class TMerlowEdit;

// A pick list whose item the clerk changes only once OnLeaveItem, asked
// first, lets the item shown go (a form storing the row it shows): dropping
// the list down to pick another, a key that moves it (an arrow, Page Up or
// Down, Home, End, an item's first character) and the mouse wheel. On false
// the list stays on the item it shows, closed.
class TDropDownComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    std::function<bool()> OnLeaveItem;
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;

private:
    // Move, the list's own handling of a key or the wheel, run quietly: the
    // item it moves to is shown, and activated, once OnLeaveItem lets go.
    void moveItem(const std::function<void()> &Move);
};

// "Comm Ports": one port at a time, chosen in cbxGetPort. The shown port is
// stored before the chooser shows another (as it drops down, or moves by a
// key or the wheel) and on OK; a list with no item chosen and an entry the
// clerk left as shown keep their columns. A number typed that is no whole
// number, or that the register's field cannot hold (a feed count of 150 in a
// byte of two digits), is refused as the clerk leaves its entry, and again
// by the store: nothing is stored, the form and the chooser stay on the port
// with what was typed.
class TfmEcrPrgSamCommPorts : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfmEcrPrgSamCommPorts(QWidget *AOwner = nullptr);

    TDropDownComboBox *cbxGetPort;
    QComboBox *cbxBaudRate, *cbxStopBits, *cbxSevenBitChars, *cbxParity, *cbxDevice, *cbxPrinterType;
    QLineEdit *edtRetrySeconds, *edtPreFeeds, *edtPostFeeds, *edtMaxLines;

    void FormActivate() override;
    // Stores the shown port before the chooser shows another; false when
    // refused, the chooser staying on the port.
    bool cbxGetPortDropDown();
    void cbxGetPortChange();
    // Stores the shown port and closes; a refused number keeps the form open.
    void btnOKClick(QObject *Sender) override;

private:
    void showPort();
    bool storePort();
    // The number entries and their columns.
    std::vector<std::pair<QLineEdit *, const char *>> numberEntries() const;
    // Entry's text as Column takes it typed (TypedEntryPasses), then as a
    // whole number into Value (a blank one leaves the column as it is); false
    // with the message and the focus on the entry.
    bool numberTyped(QLineEdit *Entry, const char *Column, std::int64_t &Value);

    ui::LoadedEntries FLoaded;
};

// "KP/KV Devices": four panels, each showing one device row picked in its
// chooser (kitchen printers 1-7, videos 8-14, print-key printers 15-19 and
// print-key videos 20-24), stored before its chooser shows another and on
// OK. An entry the clerk changed is held to its column's typed check as it
// is left and by the store; one left as shown keeps its column as stored,
// unchecked.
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
    // Stores panel Panel's device before its chooser shows another; false
    // when an entry is refused, the chooser then staying on the device.
    bool ChooserDropDown(int Panel);
    // Shows the device newly picked in panel Panel.
    void ChooserChange(int Panel);
    void btnOKClick(QObject *Sender) override;

private:
    void showDevice(const TPanel &Panel);
    // The panel's entries and their columns.
    static std::vector<TTypedEntryColumn> entriesOf(const TPanel &Panel);
    // The panel's device into its row; false, with the message, when an entry
    // the clerk changed is not as its column takes it typed (nothing stored then).
    bool storeDevice(const TPanel &Panel);

    ui::LoadedEntries FLoaded;
};

// Registers the communication option forms under their class names.
void RegisterSam6500CommForms();
