#pragma once

#include <span>
#include <string>
#include <vector>

#include "framework/forms/prg_mnt_ctrl.h"
#include "platform/ui/loaded_entries.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

// One control of an option form: under the heading of its register address,
// a check box of a flag, an edit of a small value or a combo box whose items
// stand for the integer values Codes (their positions when Codes is empty),
// or a note. A control whose column the machine's table lacks is hidden.
struct TOptionControl {
    enum TKind { Check, Edit, Combo, Note };
    int Page;
    const char *Address;  // the heading ("Address 8"); nullptr: the heading above
    TKind Kind;
    const char *Caption;
    const char *Column = "";
    int MaxLength = 0;
    std::span<const char *const> Items = {};
};

// The print and system option forms: two pages of option controls. The combo
// boxes are loaded at every activation and written by OK only, each once the
// clerk changed it: a list left as shown keeps its column as stored.
class TSam5200OptionsForm : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    QTabWidget *PageControl1;

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;

    QComboBox *combo(const char *Column) const;
    QLabel *heading(const char *Address) const;

protected:
    TSam5200OptionsForm(QWidget *AOwner, const char *Name, const char *Caption,
                        std::span<const TOptionControl> Controls, std::span<const char *const> Pages);

    // Shown by the ROM version; the combo boxes whose columns OK writes (those
    // the clerk changed).
    virtual void showByRom() {}
    virtual void storeCombos() = 0;
    bool changed(const QWidget *Entry) const { return FLoaded.changed(Entry); }
    // A check box whose column holds a number (an older layout) shows any
    // value but 0 checked and writes 1 or 0 only when the user changes it.
    void loadNumericChecks();
    void storeNumericChecks();

    std::span<const TOptionControl> FControls;

private:
    std::vector<std::pair<QCheckBox *, std::string>> FNumericChecks;
    ui::LoadedEntries FLoaded;
};

class TfrmEcrPrgSam5200PrintOptions : public TSam5200OptionsForm {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5200PrintOptions(QWidget *AOwner = nullptr);

    void edtPreFeedExit();
    void edtPostFeedExit();

protected:
    void showByRom() override;
    void storeCombos() override;
};

class TfrmEcrPrgSam5200SysOptions : public TSam5200OptionsForm {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5200SysOptions(QWidget *AOwner = nullptr);

    void edtDecimalPlaceExit();

protected:
    void showByRom() override;
    void storeCombos() override;
};
