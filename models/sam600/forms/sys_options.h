#pragma once

#include <vector>

#include "framework/forms/prg_mnt_ctrl.h"
#include "models/sam650/forms/option_lists.h"
#include "platform/ui/loaded_entries.h"

class QCheckBox;
namespace ui {
class DBEdit;
}

// "System Options" of the SAM600: bound check boxes and edits of the one
// row, lists whose item is the stored value (loaded on activation, stored by
// OK; a value no item holds is left as it is), the EFT draft, MSR and
// datatran controls on "3.4" only. Leaving the clerk, limit or screen-saver
// edit checks the global entry limit (at most 14) and the clerk key's clerk
// (at most the clerks set up).
class TfrmEcrPrgSam600Sys : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam600Sys(QWidget *AOwner = nullptr);

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;
    void Validate();

protected:
    TfrmEcrPrgSam600Sys(QWidget *AOwner, const char *Name, bool MixMatchBox);

private:
    bool datatran() const;
    std::vector<TOptionList> FLists;
    ui::LoadedEntries FLoaded;
    std::vector<TOptionList> FDatatranLists;
    std::vector<QWidget *> FDatatranControls;
    int FClerks = 0;
};

// The "2.3 - 2.4" form: one more box, "M && M is Taxable".
class TfrmEcrPrgSam600Sys23 : public TfrmEcrPrgSam600Sys {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam600Sys23(QWidget *AOwner = nullptr);
};
