#pragma once

#include "models/sam6500/print/print_base.h"

// "Guest Check": one framed block a check, six columns of labelled values
// (the check, taxable totals, taxes, tax exemptions, tax rates, added
// checks); with "Zero Skip" a check of no count and no amount is left out.
// The summary sums the amounts.
class TfrmEcrRptSam6500GstChkQr : public TQrEcrRpt6500 {
public:
    explicit TfrmEcrRptSam6500GstChkQr(tEcrRpt &Owner);
};
