#pragma once

#include <vector>

#include "framework/forms/prg_mnt_ctrl.h"
#include "models/sam650/forms/option_lists.h"
#include "platform/db/table.h"
#include "platform/ui/loaded_entries.h"

class QCheckBox;
class QComboBox;
class QLabel;
namespace ui {
class DBEdit;
}

// The system-option forms: bound check boxes and edits, lists that stand
// for number fields (the bar-code type for 0, 1, 3, 4, 7), written on OK.
// The 3.3 form adds the stock and rounding boxes, three plain check boxes of
// the later firmware and the cap of the clerk assigned to the clerk key.
class TSam650SysOptionsForm : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    QCheckBox *cbxPrcLvlMgr, *cbxDispAdd;
    QLabel *lblPriceBar;
    QComboBox *cbxClerkEntry, *cbxDecimalPlace, *cbxDateFormat, *cbxModifier, *cbxTaxCalc, *cbxSplitCalc,
        *cbxPriceLevel, *cbxTendValid, *cbxBarCodeType;
    ui::DBEdit *edtGlobalEntryLimit, *edtClerkAssign;
    QCheckBox *chkPgmDescByCode = nullptr, *chkEftDraft = nullptr, *chkMsrConnected = nullptr;

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;
    // The global entry limit at most 14; on the 3.3 form then the clerk key's
    // clerk at most the number of clerk rows.
    void Validate();

protected:
    TSam650SysOptionsForm(QWidget *AOwner, const char *Name, bool Step33);

private:
    bool prgIs(const char *ClassName) const;

    bool FStep33;
    std::vector<TOptionList> FLists;
    ui::LoadedEntries FLoaded;
    // The machine's clerk table (3.3 form); closed when the machine has no clerk program.
    db::Table tblClerk;
};

class TfrmEcrPrgSam650Sys : public TSam650SysOptionsForm {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650Sys(QWidget *AOwner = nullptr);
};

class TfrmEcrPrgSam650Sys33 : public TSam650SysOptionsForm {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650Sys33(QWidget *AOwner = nullptr);

    // The clerk rows of the machine as counted at the last activation, shared by every such form.
    static int ClerkRowCount;
};
