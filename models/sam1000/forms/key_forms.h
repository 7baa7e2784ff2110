#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "framework/forms/prg_mnt_ctrl.h"
#include "platform/ui/loaded_entries.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
namespace ui {
class DBEdit;
}

// The detail forms of the SAM1000 function keys. Every form edits the row of
// one key (its table key in the form's Tag): the descriptor, and on most
// forms the HALO and single bits, bit groups or whole values of the four
// option columns. The forms are declared as rows: each row one control,
// the column and bit it edits and its caption for a run of keys. A control
// of no row for the form's key is hidden and edits nothing; the bits of a
// column that no shown control edits stay as they were.
namespace sam1000 {

struct TKeyRun {
    int First, Last;
};
// Runs of table keys; empty: every key.
using TKeySet = std::span<const TKeyRun>;

struct TKeyControl {
    enum TKind {
        Check,    // a check box of bit Mask
        Choice,   // a two-entry list of bit Mask: entry 0 stands for a set bit unless SetIsSecond
        Number,   // an edit of a whole number: the column's bits Mask (0: all) shifted right by Shift;
                  // OK writes the number shifted left by Shift over the whole column
        Halo,     // the data-aware edit of "Halo" (at most 99999.99)
        Heading,  // a caption alone
    };
    const char *Name;
    TKind Kind;
    const char *Caption;
    const char *Column = nullptr;
    int Mask = 0;
    TKeySet Keys = {};
    const char *LabelName = nullptr;   // the label of an edit or list
    const char *First = nullptr, *Second = nullptr;
    bool SetIsSecond = false;
    int MaxLength = 0;
    int Max = -1;                      // above it: "Max Value is <Max>" and the maximum
    int Shift = 0;
};

struct TKeyForm {
    const char *Name;
    std::span<const TKeyControl> Controls;
    // The keys the form knows; another key shows "Unsupported Option" and
    // edits only the descriptor. Empty: every key.
    TKeySet Keys = {};
    // The box "Connect EFT Term" only for firmware whose ROM name holds "3.4".
    const char *EftBox = nullptr;
};

bool InKeys(TKeySet Keys, int Key);

} // namespace sam1000

// The descriptor form: the base of every key's form, and the form of the
// keys that have only a descriptor.
class TfrmEcrPrgSam1000FnctKeyDtl1 : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000FnctKeyDtl1(QWidget *AOwner = nullptr);

    QWidget *Panel2;
    QLabel *Label1;
    ui::DBEdit *edtDescriptor;

    // The table key the form edits (its Tag).
    int Key() const;
    void setKey(int Key);

protected:
    TfrmEcrPrgSam1000FnctKeyDtl1(QWidget *AOwner, const char *Name);
};

// A key form laid out from its rows.
class TfrmEcrPrgSam1000FnctKeyForm : public TfrmEcrPrgSam1000FnctKeyDtl1 {
    Q_OBJECT
public:
    TfrmEcrPrgSam1000FnctKeyForm(QWidget *AOwner, const sam1000::TKeyForm &Form);

    // The control of a row by its name.
    QWidget *Control(const std::string &Name) const;

    // Shows the controls of the form's key with their captions.
    void FormShow() override;
    // The row's options into the controls.
    void FormActivate() override;
    // Checks the numbers the clerk changed ("A valid number must be entered."
    // keeps the form open and stores nothing), then writes the controls into
    // the row and posts; a number left as shown keeps its column as stored.
    void btnOKClick(QObject *Sender) override;

protected:
    // The rules of a form beyond its rows: after its rows show the stored
    // row (the entries a rule fills go into Loaded(), before the rows'),
    // before they are stored (false: nothing is stored, the form stays
    // open), and after they are stored.
    virtual void LoadRules() {}
    virtual bool CheckRules() { return true; }
    virtual void SaveRules() {}
    // The shown rows of the form's key.
    const std::vector<const sam1000::TKeyControl *> &Shown() const { return FShown; }
    // A whole number typed into Edit; false (after the message) when it is none.
    static bool NumberOf(QLineEdit *Edit, long long &Value);
    // The value the column holds, 0 when empty.
    int ColumnValue(const char *Column) const;
    // The entries filled from the row at activation: those the clerk left as
    // shown keep their columns as stored.
    ui::LoadedEntries &Loaded() { return FLoaded; }

private:
    void build();
    // An edit above its maximum: the message and the maximum.
    void checkMax(const sam1000::TKeyControl &Row);
    void checkHalo();

    const sam1000::TKeyForm &FForm;
    std::map<std::string, QWidget *> FControls;
    std::map<std::string, QLabel *> FLabels;
    std::vector<const sam1000::TKeyControl *> FShown;
    ui::LoadedEntries FLoaded;
};

// Registers the key forms under their class names.
void RegisterSam1000KeyForms();
