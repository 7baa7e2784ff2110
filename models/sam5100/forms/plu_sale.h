#pragma once

#include "framework/forms/plu_sale_editor.h"

// The SAM5100 sale-list editor: items by PLU number.
class TfrmEcrPrgSam5100PLUSale : public TFrmEcrPrgPluSale {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam5100PLUSale(QWidget *AOwner = nullptr);
};
