#pragma once

#include "framework/forms/prg_mnt_ctrl.h"
#include "platform/ui/loaded_entries.h"

class QComboBox;
class QTabWidget;

// The system options: one record of register options on the pages "Page One"
// and "Page Two", check boxes and edits bound to their columns and six choice
// lists whose positions the form turns into the stored numbers.
class TfrmEcrPrgSam5100SysOptions : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5100SysOptions(QWidget *AOwner = nullptr);

    QTabWidget *Notebook1;

    // The choice list of a column ("Perc And Tax Calc", "Disable Level Key" ...).
    QComboBox *Choice(const char *Column) const;

    // The base activation, then each choice list on its stored value; a value
    // a list does not hold shows no choice.
    void FormActivate() override;
    // The chosen values written into the record, then the base OK's one post.
    // A list without a choice leaves its column as stored.
    void btnOKClick(QObject *Sender) override;

private:
    // The choices as the record shows them.
    ui::LoadedEntries FLoaded;
};
