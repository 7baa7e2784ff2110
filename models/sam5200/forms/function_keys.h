#pragma once

#include <array>
#include <span>
#include <string>

#include "framework/forms/prg_mnt_ctrl.h"
#include "models/sam5200/forms/rom_label.h"
#include "platform/ui/loaded_entries.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The function-key list: the 84 keys by name; "Maintain" (or a double-click)
// goes to the chosen key's row and opens the dialog of that kind of key.
class TfrmEcrPrgSam5200FuncKeys : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5200FuncKeys(QWidget *AOwner = nullptr);

    QListWidget *lstKeys;
    QPushButton *btnMaintain;
    // The machine's ROM label, read again on every Maintain.
    std::string RomName;

    void btnMaintainClick();
};

// One check box of a function-key dialog: one bit of a status column. The
// row holds for the keys Codes (every key when empty; every key but Codes
// with Except) on the ROM versions Rom. A box no row holds for is hidden and
// neither read nor written.
struct TFkBox {
    enum TShow {
        Shown,
        HiddenKept,     // hidden, but read and written: its bit keeps its value
        HiddenCleared,  // hidden, never read, written unchecked
    };
    enum TRom {
        AnyRom,
        EarlyRom,       // firmware 2.0, 2.4 and 2.5
        LaterRom,
        WithTranType,   // plain machines and M machines of firmware 4.6
        WithoutTranType,
    };
    const char *Name;
    const char *Caption;
    int Status;  // the column "Status<Status>"
    int Bit;
    TShow Show = Shown;
    std::array<int, 4> Codes = {};
    bool Except = false;
    TRom Rom = AnyRom;
};

// One kind of function-key dialog: its class name, its boxes and the value it
// edits besides them.
struct TFkDialog {
    enum TValue {
        NoValue,
        HaloPrice,       // edtHalo bound to "Price"
        HaloText,        // edtHalo: "Price" as typed
        HaloTranType,    // the same, and cbSelectTran: "Status2"
        HaloByKey,       // edtHalo: "Price" for Drive-thru and FD Tend only
        PercentRate,     // edtHalo: "Price" / 10
        ModifierDigits,  // edtAffectedDigit, edtDigitValue: "Status1", "Status2"
        MaxDigits,       // edtMaxDigits: "Status1"
        ConversionRate,  // edtRate: "Price" and "Status0"
        PrintCheckPort,  // edtCommPort: "Status0"
        HardCheckPort,   // edtHard: "Status1"
        CheckLength,     // edtChkLength: "Status1"
        ValidationPort,  // edtHard: "Status0", checked before anything is written
    };
    const char *ClassName;
    std::span<const TFkBox> Boxes;
    TValue Value = NoValue;
    const char *ValueLabel = "";
    int Length = 0;   // the entry's limit
    int LengthM = 0;  // on M machines
};

// The 22 dialog kinds, in the list form's type numbering (1 to 22).
std::span<const TFkDialog> Sam5200FuncKeyDialogs();

// A function-key dialog: the key's description, its status bits as boxes and
// its value. Code is the key code the dialog is for (Cash/Check: 10 or 21).
class TFrmEcrPrgSam5200FuncKeysType : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    TFrmEcrPrgSam5200FuncKeysType(QWidget *AOwner, const TFkDialog &Kind, int Code, const TSam5200Rom &Rom);

    // The base activation, then the boxes and entries from the row.
    void FormActivate() override;
    // Writes the boxes and the entries the clerk changed, runs the dialog's
    // checks on those and posts; an entry left as shown keeps its column.
    void btnOKClick(QObject *Sender) override;

    // Leaving the digit-count entries (when the clerk changed them).
    void edtMaxDigitsExit();
    void edtChkLengthExit();

    const TFkDialog &Kind() const { return FKind; }

private:
    const TFkBox *rowFor(const char *Name) const;
    bool holds(const TFkBox &Box) const;
    void showValue();
    // An amount, rate or conversion rate typed (FEntry) that is no number,
    // beyond the dialog's limit or not as the price column keeps it, is
    // refused (as the clerk leaves it, and by OK); true for the other values.
    bool valueTyped();
    bool storeValue();
    // A check that failed: its message, the focus on Entry; false.
    bool refuse(const std::string &Message, QWidget *Entry);

    const TFkDialog &FKind;
    int FCode;
    TSam5200Rom FRom;
    QLineEdit *FEntry = nullptr;
    QLineEdit *FEntry2 = nullptr;
    QComboBox *FTranType = nullptr;
    ui::LoadedEntries FLoaded;
};
