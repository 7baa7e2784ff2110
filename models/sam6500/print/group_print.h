#pragma once

#include "models/sam6500/print/print_base.h"

// "Group Report": a line a group with its count, amount and average; with
// "Zero Skip" a group of no count and no amount is left out. The totals line
// sums the printed groups that the group program lets add to the total.
class TfrmEcrRptSam6500GrpQr : public TQrEcrRpt6500 {
public:
    explicit TfrmEcrRptSam6500GrpQr(tEcrRpt &Owner);

private:
    double FCountSum = 0;
    double FAmountSum = 0;
};
