#pragma once

#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "platform/ui/loaded_entries.h"

class QLabel;
class TMerlowEdit;

// The PLU detail form: the PLU code edit moves to the row of the code typed
// (or appends one numbered after the highest); prices, groups and Auto Tare
// are checked against the register's limits when left and on OK.
class TfrmEcrPrgSam650PLU : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650PLU(QWidget *AOwner = nullptr);
    ~TfrmEcrPrgSam650PLU() override;

    QLabel *lblNumber;
    TMerlowEdit *edtCode;

    void FormActivate() override;
    void btnOKClick(QObject *Sender) override;
    // The limits, in order, first failure only: false when a value was corrected.
    bool Validate();
    void edtCodeExit();
    void tblToUseNewRecord(db::DataSet &DataSet) override;

protected:
    // The class of the machine's stock program.
    const char *FStockClass = "tEcrPrgSam650Stk";

private:
    void showRow();

    // The code as the row shows it.
    ui::LoadedEntries FCodeLoaded;
};
