#pragma once

#include <cstdint>

#include "models/sam6500/print/print_base.h"
#include "platform/core/currency.h"

// "PLU Report": a line a PLU with its count, amount, average, promo and
// waste; with "Zero Skip" a PLU of no count and no amount is left out. A
// consolidated poll names each PLU from the machine's PLU program (the
// record's own descriptor where the program has no such PLU).
class TfrmEcrRptSam6500PluQr : public TQrEcrRpt6500 {
public:
    explicit TfrmEcrRptSam6500PluQr(tEcrRpt &Owner, const char *Title = "PLU Report");
};

// "PLU By Group Report": the PLU lines grouped by their group, each group
// headed by its name from the machine's group program (its number when the
// program has none) and closed by the sums of its printed lines.
class TfrmEcrRptSam6500PluByGroupQr : public TfrmEcrRptSam6500PluQr {
public:
    explicit TfrmEcrRptSam6500PluByGroupQr(tEcrRpt &Owner);

private:
    void clearSums();

    std::int64_t FCountSum = 0;
    plat::Currency FAmountSum;
    std::int64_t FPromoSum = 0;
    std::int64_t FWasteSum = 0;
};
