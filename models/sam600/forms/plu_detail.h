#pragma once

#include "models/sam650/forms/plu_detail.h"

// The SAM600 PLU detail form: the SAM650 form with a "MixMatch" edit (its
// leaving checks the limits as the other number edits do), for the SAM600
// stock program.
class TfrmEcrPrgSam600PLU : public TfrmEcrPrgSam650PLU {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam600PLU(QWidget *AOwner = nullptr);
};
