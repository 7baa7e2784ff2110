#pragma once

#include "models/sam650/forms/report_options.h"

// "Samsung 600 Report Options": the SAM650 report options for every SAM600
// report; the daily report always reads the periodic area, the stock,
// clerk-time and open-table reports the daily one.
class TfmEcrRptOptSam600 : public TfmEcrRptOptSam650 {
    Q_OBJECT
public:
    explicit TfmEcrRptOptSam600(tEcrFnct &AOwner);
    void MoveOptionsToForm() override;
};
