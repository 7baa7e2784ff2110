#pragma once

#include "framework/forms/ecr_rpt_opt.h"

// The SAM1000 report options: integer options 1 to 5 of the report, the
// area chosen from the register's five areas. The narrowed variants
// change only the area group.
class TfmEcrRptOptSam1000 : public TfmEcrRptOptSam {
    Q_OBJECT
public:
    explicit TfmEcrRptOptSam1000(tEcrFnct &AOwner);
};

// The daily area alone: shown selected, option 1 always 0.
class TfmEcrRptOptSam1000OneArea : public TfmEcrRptOptSam1000 {
    Q_OBJECT
public:
    explicit TfmEcrRptOptSam1000OneArea(tEcrFnct &AOwner);

    void MoveFormToOptions() override;
    void MoveOptionsToForm() override;
};

// The period-to-date area alone: option 1 always 1.
class TfmEcrRptOptSam1000X2Z2 : public TfmEcrRptOptSam1000OneArea {
    Q_OBJECT
public:
    explicit TfmEcrRptOptSam1000X2Z2(tEcrFnct &AOwner);

    void MoveFormToOptions() override;
};

// The daily and the period-to-date areas; a stored area above them shows the last.
class TfmEcrRptOptSam1000TwoAreas : public TfmEcrRptOptSam1000 {
    Q_OBJECT
public:
    explicit TfmEcrRptOptSam1000TwoAreas(tEcrFnct &AOwner);

    void MoveOptionsToForm() override;
};

// Registers the four forms under the class names the SAM1000 reports give.
void RegisterSam1000ReportOptionForms();
