#pragma once

#include "models/sam650/forms/detail_forms.h"

// The SAM600 group detail: the SAM650 group detail with four kitchen
// printer ports and their serial flags; kitchen video group and colour
// 0-8, age verification 0-5, each corrected when left.
class TfrmEcrPrgSam600Grp : public TfrmEcrPrgSam650Grp {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam600Grp(QWidget *AOwner = nullptr);

protected:
    bool ageShown() const override;
};
