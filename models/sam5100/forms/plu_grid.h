#pragma once

#include "framework/forms/prg_mnt_grd.h"

class TMerlowEdit;
namespace ui {
class DBEdit;
}

// The PLU grid: the base grid with Verify (every row's fields filled),
// Fill Blanks (empty fields of every row from the register's defaults) and
// Listing Export (a comma-separated text of the PLUs in one of three
// layouts); new rows take "PLU<n>" and the dates of their addition and change.
// The PLU number edit (which starts disabled, as does the descriptor edit
// beside it) follows the current row and moves to the PLU typed into it.
class TfrmEcrPrgSam5100PluGrd : public TFrmEcrPrgMntGrd {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5100PluGrd(QWidget *AOwner = nullptr);
    ~TfrmEcrPrgSam5100PluGrd() override;

    QPushButton *btnVerify, *btnFillBlanks, *btnListingExport;
    TMerlowEdit *edtPLUNumber;
    ui::DBEdit *dbeDescriptor;

    void FormActivate() override;
    void tblToUseNewRecord(db::DataSet &DataSet) override;
    void btnVerifyClick();
    void btnFillBlanksClick();
    void btnListingExportClick();
    // Leaving a changed PLU number: a number outside 1 to 1000 is refused
    // ("PLU Number must be between 1 and 1000"); else the current row is
    // posted (cancelled while it has no number), the grid returns to the
    // primary order and the typed number's row becomes current, or a new row
    // is started with it.
    void edtPLUNumberExit();

private:
    void tblToUseBeforePost(db::DataSet &DataSet);
    // The PLU number edit shows the current row's number.
    void dtsToUseDataChange();
    void hookDataChange(bool On);
};
