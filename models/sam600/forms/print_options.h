#pragma once

#include "framework/forms/prg_mnt_ctrl.h"
#include "platform/ui/loaded_entries.h"

class QCheckBox;
class QComboBox;
class QLabel;
namespace ui {
class DBEdit;
}

// "Print Options" of every SAM600 firmware: bound check boxes and edits of
// the one row, the report port, volume unit and grand total as lists and
// "Disable Line Find On Slip" as a plain box, written by OK and Export once
// the clerk changed them (a list left as shown, or without a choice, keeps
// its column). Which controls show follows the firmware's RomName.
class TfrmEcrPrgSam600PrnOpt : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam600PrnOpt(QWidget *AOwner = nullptr);

    QComboBox *cbxReportPort, *cbxVolumeUnit, *cbxGrandTotal;
    QCheckBox *chkDisableLineFind;
    ui::DBEdit *edtColRange, *edtSpaceCol, *edtCopyDataTran;
    QLabel *lblCopyDataTran;

    void FormActivate() override;
    // The column range 30-50 and left space 0-15 first, where the clerk
    // changed them; nothing is stored while one is out of range.
    void btnOKClick(QObject *Sender) override;
    void btnExportClick() override;
    void btnImportClick() override;

private:
    std::string romName() const;
    bool lineFindShown() const;
    void showLists();
    void storeLists();
    QWidget *check(const char *Column) const;

    ui::LoadedEntries FLoaded;
};
