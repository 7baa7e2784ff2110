#pragma once

#include "framework/forms/prg_mnt_ctrl.h"

// "Logo": the receipt's six preamble and six postamble lines and the ten
// endorsement lines, 50 characters each, one page of the tabs for each kind.
class TFrmEcrPrgSam600LogoFM : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam600LogoFM(QWidget *AOwner = nullptr);
};
