#pragma once

#include "framework/forms/ecr_rpt_opt.h"

class QLabel;

// The SAM5200 report options: two areas, no tape at the register, one
// register number (the "to" register follows it). The day report always
// polls the periodic area; the PLU stock and open table reports the daily one.
class TfmEcrRptOptSam5200 : public TfmEcrRptOptSam {
    Q_OBJECT
public:
    explicit TfmEcrRptOptSam5200(tEcrFnct &AOwner);

    void MoveOptionsToForm() override;
    void btnAcceptClick() override;

private:
    // The area the report is fixed to, or -1.
    int forcedArea() const;
};
