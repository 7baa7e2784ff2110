#pragma once

#include <optional>
#include <span>
#include <vector>

#include "framework/forms/prg_mnt_ctrl.h"
#include "framework/typed_rule.h"
#include "models/sam650/forms/key_patterns.h"
#include "platform/ui/loaded_entries.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
namespace ui {
class DBEdit;
}

// The form of a function key's editing pattern: one class for every
// pattern, laid out from the pattern's row. It edits the key's row of the
// function-key table: Description (DBEdit1), the price where the pattern
// has one (DBEdit2, or the plain rate edit edtRate of the currency
// conversion), whole status bytes (DBEdit3, DBEdit4) and single status bits
// (chk1 ...), which are loaded on activation and stored with SetFieldBit on
// OK, leaving the bits and bytes the pattern does not show as they were. A
// rate or choice the clerk left as shown keeps its column, and the checks
// hold only what the clerk changed to their limits.
class TfrmEcrPrgSam650FuncKeysPat : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    TfrmEcrPrgSam650FuncKeysPat(QWidget *AOwner, const TKeyPattern &Pattern);

    const TKeyPattern &Pattern() const { return FPattern; }

    ui::DBEdit *DBEdit1, *DBEdit2 = nullptr;
    QLineEdit *edtRate = nullptr;
    std::vector<ui::DBEdit *> NumberEdits;
    std::vector<QCheckBox *> Boxes;
    QComboBox *cbxSelect = nullptr;
    QLabel *lblLANTRANCode = nullptr;

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;
    // The checks of the price and number edits, first failure only.
    void Validate();

private:
    void MoveRecordToForm();
    void MoveFormToRecord();
    bool lanTranShown() const;
    // The currency conversion's decimals (Status1; above 7 scales as 0).
    int decimals() const;
    // What the send writes of the rate: the decimals above, the bounds of
    // the price's bytes (in the same units, the register's integer).
    TTypedRule rateRule() const;
    // Whether the rate typed takes rateRule; else its message, the focus on
    // it (as the clerk leaves it, and by OK).
    bool rateTyped();
    void showRate();
    // The form's own limits of the price: the value typed once the clerk
    // changed its entry, else (Always) the value stored.
    bool validatePrice(bool Always = false);
    // What the send can write of the price on the row as it stands now.
    std::optional<TTypedRule> priceRule() const;
    // The price, as typed or stored, held to the limits and the register's
    // rule it has once the status OK wrote gives it another rule ("Is
    // Amount" turning a "%" key's rate into an amount): false after the box,
    // the focus on the price.
    bool priceKeepsItsNewRule();
    // Puts Value into the column and its edit after a message.
    void correct(QLineEdit *Edit, const char *Column, const std::string &Value, const char *Message);

    const TKeyPattern &FPattern;
    ui::LoadedEntries FLoaded;
};

// Registers the pattern forms under their class names.
void RegisterSam650PatternForms();
// Registers a family's pattern forms (held for the program's lifetime).
void RegisterPatternForms(std::span<const TKeyPattern> Patterns);
