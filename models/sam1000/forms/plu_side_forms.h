#pragma once

#include "framework/forms/prg_mnt_grd.h"
#include "models/sam1000/forms/declared_form.h"
#include "platform/db/table.h"

class QLabel;
class QPushButton;

// The stock and stock-minimum detail forms: the PLU's descriptor beside its
// number; on the stock form the count is editable only for a PLU whose
// status group keeps stock.
class TfrmEcrPrgSam1000PLUStock : public sam1000::TFrmSam1000DeclDtl {
    Q_OBJECT
public:
    TfrmEcrPrgSam1000PLUStock(QWidget *AOwner, bool Minimum);
    QLabel *lblDescriptor;
    void FormActivate() override;

private:
    bool FMinimum;
    db::Table tblPLU, tblPLUStat;
};

// The non-PLU grid: the descriptor column is shown, not typed.
class TfrmEcrPrgSam1000NonPLUGrd : public TFrmEcrPrgMntGrd {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000NonPLUGrd(QWidget *AOwner);
    void FormActivate() override;
};

// The mix-and-match table in a grid whose number column is not typed; OK
// posts the row being edited and closes.
class TfmEcrPrgSam1000MandM : public TFrmEcrPrgMntGrd {
    Q_OBJECT
public:
    explicit TfmEcrPrgSam1000MandM(QWidget *AOwner);
    QPushButton *btnOK;
    void FormActivate() override;
    void btnOKClick();
};

void RegisterSam1000PluSideForms();
