#pragma once

#include "framework/forms/prg_mnt_ctrl.h"

// "Logo": the receipt's preamble and postamble lines and the endorsement
// lines, as long as the firmware's logo line.
class TfrmEcrPrgSam650Logo : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam650Logo(QWidget *AOwner = nullptr);

    // Posts a pending edit and closes the form.
    void btnOKClick(QObject *Sender) override;
};
