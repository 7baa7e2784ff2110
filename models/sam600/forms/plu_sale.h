#pragma once

#include "framework/forms/plu_sale_editor.h"
#include "framework/forms/prg_mnt_grd_qr.h"

// The SAM600 sale-list editor: items by PLU code, picked from the machine's
// "PLU" program.
class TfrmEcrPrgSam600PLUSale : public TFrmEcrPrgPluSale {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam600PLUSale(QWidget *AOwner = nullptr);
};

// The sale lists' listing: number, name, begin and end of each list.
class TFrmEcrPrgSam600PLUSaleQr : public TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgSam600PLUSaleQr();
};
