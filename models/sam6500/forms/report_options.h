#pragma once

#include "framework/forms/ecr_rpt_opt.h"

// The daily report is polled from the periodic or the monthly area only:
// the area list holds those two, position p standing for option 1 = p + 1.
class TfmEcrRptOptSamDaily : public TfmEcrRptOptSam {
    Q_OBJECT
public:
    explicit TfmEcrRptOptSamDaily(tEcrFnct &AOwner);

    void MoveFormToOptions() override;
    void MoveOptionsToForm() override;
};

// "Grand Total Options": only the register range is shown; the hidden
// options keep their values.
class TfmEcrRptOptSam6500GrandTotal : public TfmEcrRptOptSam {
    Q_OBJECT
public:
    explicit TfmEcrRptOptSam6500GrandTotal(tEcrFnct &AOwner);
};

// "Guest Check Options": only the mode (read or reset) is shown.
class TfmEcrRptOptSam6500GstChk : public TfmEcrRptOptSam {
    Q_OBJECT
public:
    explicit TfmEcrRptOptSam6500GstChk(tEcrFnct &AOwner);
};
