#pragma once

#include "models/sam6500/print/print_base.h"

// "PLU Report": a line a PLU with its count, amount, average, promo and
// waste; with "Zero Skip" a PLU of no count and no amount is left out. A
// consolidated poll names each PLU from the machine's PLU program (the
// record's own descriptor where the program has no such PLU).
class TfrmEcrRptSam6500PluQr : public TQrEcrRpt6500 {
public:
    explicit TfrmEcrRptSam6500PluQr(tEcrRpt &Owner, const char *Title = "PLU Report");

private:
    bool consolidated() const;
};
