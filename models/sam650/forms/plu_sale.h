#pragma once

#include "framework/forms/plu_sale_editor.h"

// The SAM650 sale-list editor: items by PLU code.
class TfrmEcrPrgSam650PLUSale : public TFrmEcrPrgPluSale {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650PLUSale(QWidget *AOwner = nullptr);
};
