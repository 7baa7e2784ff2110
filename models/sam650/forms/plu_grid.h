#pragma once

#include "framework/forms/prg_mnt_grd.h"

class TMerlowEdit;
namespace ui {
class DBEdit;
}

// The PLU grid: new rows numbered after the last with the register's
// defaults, a stock row for every inventory item posted, Verify (the first
// blank field of any row), Fill Blanks (from the register's or the user's
// defaults) and Listing Export (a comma-separated list of the PLUs in one
// of three layouts).
class TfrmEcrPrgSam650PluGrd : public TFrmEcrPrgMntGrd {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650PluGrd(QWidget *AOwner = nullptr);
    ~TfrmEcrPrgSam650PluGrd() override;

    QPushButton *btnVerify, *btnFill, *btnInvtExp;
    TMerlowEdit *edtCode;
    ui::DBEdit *edtDescription;

    void FormActivate() override;
    void tblToUseNewRecord(db::DataSet &DataSet) override;
    void btnVerifyClick();
    void btnFillClick();
    void btnInvtExpClick();

private:
    void showCode();

    std::int64_t FNextNumber = 1;
};

// After a post of an inventory item: the stock program of the PLU's machine
// gets a row of the PLU's number and code when it has none ("Error creating
// new PLU Stock record." when that fails).
void AddSam650StockRow(class tEcrPrg *PluPrg, db::DataSet &Plu);
// Before a post: the PLU row's change time.
void StampSam650Plu(db::DataSet &Plu);
// The defaults of a new PLU row numbered Number, described as "PLU "
// followed by Code.
void NewSam650Plu(db::DataSet &Plu, std::int64_t Number, const std::string &Code);
