#pragma once

#include "framework/forms/ecr_rpt_opt.h"

class QCheckBox;
class QGroupBox;

// "Samsung 650 Report Options": the area (option 1), the mode (option 5)
// and the consolidation set of registers 01 to 08 (option 7, bit n for
// register n; none ticked stores register 01 alone).
class TfmEcrRptOptSam650 : public TfmEcrRptOpt {
    Q_OBJECT
public:
    explicit TfmEcrRptOptSam650(tEcrFnct &AOwner);

    ui::RadioGroup *rgArea, *rgMode;
    QGroupBox *gbConsolidation;
    QCheckBox *cb[8];

    void MoveOptionsToForm() override;
    void MoveFormToOptions() override;

protected:
    // The form of another family under its own name and caption.
    TfmEcrRptOptSam650(tEcrFnct &AOwner, const char *Name, const char *Caption);
    // Puts the area to its forced item and locks it.
    void ForceArea(int Item);
};

// The reports that always read one area.
class TfmEcrRptOptSam650ClerkTime : public TfmEcrRptOptSam650 {
    Q_OBJECT
public:
    using TfmEcrRptOptSam650::TfmEcrRptOptSam650;
    void MoveOptionsToForm() override;
};

class TfmEcrRptOptSam650Day : public TfmEcrRptOptSam650 {
    Q_OBJECT
public:
    using TfmEcrRptOptSam650::TfmEcrRptOptSam650;
    void MoveOptionsToForm() override;
};

// The open-table report: the daily area, no consolidation.
class TfmEcrRptOptSam650OpenTable : public TfmEcrRptOptSam650 {
    Q_OBJECT
public:
    using TfmEcrRptOptSam650::TfmEcrRptOptSam650;
    void MoveOptionsToForm() override;
};

class TfmEcrRptOptSam650Stock : public TfmEcrRptOptSam650 {
    Q_OBJECT
public:
    using TfmEcrRptOptSam650::TfmEcrRptOptSam650;
    void MoveOptionsToForm() override;
};
