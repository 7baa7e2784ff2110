#pragma once

#include <span>
#include <string>
#include <vector>

#include "framework/forms/prg_mnt_ctrl.h"
#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "models/sam6500/forms/key_options.h"
#include "platform/ui/loaded_entries.h"

class QGridLayout;
class QLabel;
class QLineEdit;
namespace db {
class Table;
}
namespace ui {
class DBEdit;
}

// The option controls of one key form, made from its option rows: check
// boxes and lists on the bits of "Pattern1" to "Pattern3". Load sets them
// from the row and tells Loaded so; Store writes them back, an empty column
// first becoming 0, and leaves every bit no control covers as it was. A list
// with no item chosen keeps its stored bits. Rom false leaves out the
// options of the later firmware.
class TKeyOptionControls {
public:
    TKeyOptionControls(QWidget *Area, QGridLayout *Grid, int Row, std::span<const sam6500::TKeyOption> Options);

    void Load(db::Table &Table, bool Rom, ui::LoadedEntries &Loaded) const;
    void Store(db::Table &Table, bool Rom) const;
    void ShowRomOptions(bool Shown) const;
    // The first grid row after the controls.
    int NextRow() const { return FNextRow; }

private:
    struct TControl {
        const sam6500::TKeyOption *Option;
        QWidget *Widget;
        QLabel *Label;
    };
    std::vector<TControl> FControls;
    int FNextRow;
};

// A per-key option form: the descriptor, the HALO where the key has one,
// and the key's options, loaded at every activation and written on OK.
// One class serves every row of sam6500::KeyForms(); its object name is the
// row's form class without the leading "T".
class TfrmEcrPrgSam6500FuncKeys : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    TfrmEcrPrgSam6500FuncKeys(QWidget *AOwner, const sam6500::TKeyForm &Form);

    const sam6500::TKeyForm &KeyForm() const { return FForm; }

    ui::DBEdit *edtDescriptor;
    // The data-aware HALO edit (nil when the key has none or a text of its own).
    ui::DBEdit *edtHalo = nullptr;
    // The currency key's HALO text.
    QLineEdit *edtHaloText = nullptr;

    // The row into edit state, the options loaded (the firmware test first).
    void FormActivate() override;
    // Stores the options; then posts and closes, or for the charge keys only
    // closes, leaving the post to the caller.
    void btnOKClick(QObject *Sender) override;
    // The currency HALO from its text the clerk changed; a text that gives no
    // HALO shows "Invalid HALO value." and keeps the stored one and the focus.
    void edtHaloTextExit();

private:
    // Whether the options of the firmware after "V2.08" apply.
    bool romOptions() const;

    const sam6500::TKeyForm &FForm;
    TKeyOptionControls FOptions;
    ui::LoadedEntries FLoaded;
};

// The percent keys: options, and the HALO as a percentage (three decimals)
// or an amount, kept in thousandths. OK stores and closes; the caller posts.
class TfrmEcrPrgSam6500FnctKysAll : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam6500FnctKysAll(QWidget *AOwner = nullptr);

    ui::DBEdit *edtDescriptor;
    QLineEdit *edtHaloText;

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;
    // "Halo" := the value of the text the clerk changed times 1000; a text
    // that is no number shows "Invalid HALO value.", and one the HALO's bytes
    // cannot hold (above 99999.999, or with a fourth decimal) the HALO's range
    // or decimals in the entry's terms; either keeps the stored HALO and the
    // focus. The text as shown stands for the stored HALO.
    void edtHaloTextExit();

private:
    TKeyOptionControls FOptions;
    ui::LoadedEntries FLoaded;
};

// Registers every per-key option form under its class name.
void RegisterSam6500KeyOptionForms();
