#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "framework/forms/prg_mnt_ctrl.h"
#include "framework/typed_rule.h"
#include "platform/ui/loaded_entries.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The function-key list: the user picks a key by name and "Maintain" opens
// the detail form of that kind of key on the key's record.
class TfrmEcrPrgSam5100FuncKeys : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5100FuncKeys(QWidget *AOwner = nullptr);

    QListWidget *lstKeys;
    QPushButton *btnMaintain;

    // Goes to the selected key's record and shows its detail form modally.
    void btnMaintainClick();
};

// One check box of a flag digit: its control name and caption.
struct TFuncKeyBox {
    const char *Name;
    const char *Caption;
};

// A digit of the flag number: up to three boxes worth 1, 2 and 4.
struct TFuncKeyDigit {
    TFuncKeyBox Boxes[3];
};

// One kind of function key: its detail form's class name, its flag digits
// and what its value edit shows.
struct TFuncKeyForm {
    enum TValue {
        NoValue,         // no value edit
        Hundredths,      // the value x 100
        Thousandths,     // the value x 1000
        ConversionRate,  // significant digits followed by their count of decimals
        NotProgrammable, // no descriptor, no value: only a note
    };
    const char *ClassName;
    std::span<const TFuncKeyDigit> Digits;
    TValue Value = NoValue;
    const char *ValueLabel = "";
    int ValueLength = 10;
};

// A function key's detail form: the descriptor, the flag digits as check
// boxes and the value in Edit1, all from the key's eight status columns.
class TFrmEcrPrgSam5100FuncKeysType : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    TFrmEcrPrgSam5100FuncKeysType(QWidget *AOwner, const TFuncKeyForm &Kind);

    QLineEdit *Edit1 = nullptr;

    // The base activation, then the status columns shown in the boxes and Edit1.
    void FormActivate() override;
    // Writes the boxes and Edit1 into the status columns, then the base OK.
    // A value the clerk typed that is no number, negative, or too large for
    // the register is refused before anything is written (and as the clerk
    // leaves Edit1); a value left as shown stays as stored.
    void btnOKClick(QObject *Sender) override;

private:
    QCheckBox *box(int Digit, int Index) const;
    void showFlags(std::uint32_t Flags);
    std::uint64_t flagsFromBoxes(std::uint32_t Flags) const;
    void showValue(std::uint32_t Value);
    std::uint64_t valueFromEdit() const;
    // What an amount or rate's four bytes take (none for the other values).
    std::optional<TTypedRule> valueRule() const;
    // An amount or rate typed with a digit other than 0 beyond what the key
    // keeps (hundredths or thousandths), with an exponent, or beyond what
    // its four bytes hold, and a value that is no number, negative or beyond
    // the four bytes, is refused with the message and the focus on the
    // entry.
    bool valueChecked();

    const TFuncKeyForm &FKind;
    ui::LoadedEntries FLoaded;
};

// The kinds of function key, in their numbering (Type1 to Type18).
std::span<const TFuncKeyForm> Sam5100FuncKeyForms();
