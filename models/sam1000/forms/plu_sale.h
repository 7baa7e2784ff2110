#pragma once

#include "framework/forms/plu_sale_editor.h"

// The SAM1000 sale-list editor: items by PLU code, picked from the
// machine's PLU program, under the control names of the SAM1000 form.
class TfrmEcrPrgSam1000PLUSale : public TFrmEcrPrgPluSale {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000PLUSale(QWidget *AOwner = nullptr);
};
