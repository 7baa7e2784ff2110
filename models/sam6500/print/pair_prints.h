#pragma once

#include <functional>
#include <string>

#include "models/sam6500/print/print_base.h"
#include "platform/core/currency.h"

// A print of one report row's numbered count and total pairs ("Day 01"
// to "Day 31", "Time 01" to "Time 48"): a band a line, the detail band for
// line 1 and a chain of child bands, each line's count, total and average
// (0 without a count); with "Zero Skip" a line of no count and no total is
// left out. The summary sums every line.
class TQrEcrRpt6500Lines : public TQrEcrRpt6500 {
public:
    TQrEcrRpt6500Lines(tEcrRpt &Owner, const char *Title, const char *Stem, int Lines,
                       const std::function<std::string(int Line)> &Caption, bool SaleRate);

private:
    std::string column(int Line, const char *Suffix) const;
    void sumRow();

    std::string FStem;
    int FLines;
    bool FSaleRate;
    plat::Currency FTotal;
    double FCount = 0;
};

// "Daily Report": "Day 01" to "Day 31".
class TfrmEcrRptSam6500DailyQr : public TQrEcrRpt6500Lines {
public:
    explicit TfrmEcrRptSam6500DailyQr(tEcrRpt &Owner);
};

// "Time Report": the half hours "00:00" to "23:30", with each one's share of the day's sales.
class TfrmEcrRptSam6500TimeQr : public TQrEcrRpt6500Lines {
public:
    explicit TfrmEcrRptSam6500TimeQr(tEcrRpt &Owner);
};

// "Grand Total": gross, net and negative totals.
class TfrmEcrRptSam6500GrnTtlQr : public TQrEcrRpt6500 {
public:
    explicit TfrmEcrRptSam6500GrnTtlQr(tEcrRpt &Owner);
};
