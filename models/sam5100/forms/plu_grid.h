#pragma once

#include "framework/forms/prg_mnt_grd.h"

// The PLU grid: the base grid with Verify (every row's fields filled),
// Fill Blanks (empty fields of every row from the register's defaults) and
// Listing Export (a comma-separated text of the PLUs in one of three
// layouts); new rows take "PLU<n>" and the dates of their addition and change.
class TfrmEcrPrgSam5100PluGrd : public TFrmEcrPrgMntGrd {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5100PluGrd(QWidget *AOwner = nullptr);
    ~TfrmEcrPrgSam5100PluGrd() override;

    QPushButton *btnVerify, *btnFillBlanks, *btnListingExport;

    void FormActivate() override;
    void tblToUseNewRecord(db::DataSet &DataSet) override;
    void btnVerifyClick();
    void btnFillBlanksClick();
    void btnListingExportClick();

private:
    void tblToUseBeforePost(db::DataSet &DataSet);
};
