#pragma once

#include "models/sam650/forms/fill_plu.h"

// "User Defined Defaults" of the SAM600 PLU grid: the SAM650 dialog with a
// "Mix & Match" default.
class TfrmEcrPrgSam600FillPLU : public TfrmEcrPrgSam650FillPLU {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam600FillPLU(QWidget *AOwner = nullptr, const db::DataSet *Rows = nullptr);

    QLineEdit *edtMixMatch;
};
