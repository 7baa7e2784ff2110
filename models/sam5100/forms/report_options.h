#pragma once

#include "framework/forms/ecr_rpt_opt.h"

// The SAM5100 report options: two areas, no tape at the register; a Daily
// report always polls the periodic area.
class TfmEcrRptOptSam5100 : public TfmEcrRptOptSam {
    Q_OBJECT
public:
    explicit TfmEcrRptOptSam5100(tEcrFnct &AOwner);

    void MoveOptionsToForm() override;

private:
    bool daily() const;
};
