#pragma once

#include "framework/forms/prg_mnt_ctrl_dtl.h"
#include "platform/ui/loaded_entries.h"

class QComboBox;
class TMerlowEdit;

// The PLU detail form: the PLU number edit moves to (or starts) the row of
// the number typed; the row's descriptor, price, type, group links, link
// PLU and flags are edited.
class TfrmEcrPrgSam5100PLU : public TFrmEcrPrgMntCtrlDtl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5100PLU(QWidget *AOwner = nullptr);

    TMerlowEdit *edtPLUNumber;
    QComboBox *cbxPLUType;

    void FormActivate() override;
    // "PLU Type" := the choice the clerk made (a type the list lacks, left
    // without a choice, stays as stored), then the base OK.
    void btnOKClick(QObject *Sender) override;
    // Leaving a changed PLU number: a number outside 1 to 1000 is refused
    // ("PLU Number must be between 1 and 1000"); else the current row is
    // posted with the type the clerk chose (cancelled while it has no number)
    // and the typed number's row edited, or a new row started with it.
    void edtPLUNumberExit();
    void tblToUseNewRecord(db::DataSet &DataSet) override;

private:
    // The row's PLU type and number in their two controls.
    void showRow();
    // The type the clerk chose into the row in hand.
    void storeType();

    int FTyped = 0;
    ui::LoadedEntries FLoaded;
};
