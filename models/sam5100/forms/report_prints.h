#pragma once

#include <span>

#include "framework/forms/qr_ecr_rpt.h"
#include "platform/core/currency.h"

// One printed column of a SAM5100 report: its heading, the field of the
// report table, its mask and its place.
struct TRptColumn {
    const char *Title;
    const char *Field;
    const char *Mask;
    double Left;
};

// The SAM5100 report prints: a title, the columns, and zero skip (a row
// whose "Count" and "Amount" are both null or 0 is not printed while the
// "Zero Skip" setting is on). The title band's "Z Counter:" is not printed.
class TQrEcrRptSam5100 : public TQrEcrRpt {
public:
    TQrEcrRptSam5100(tEcrRpt &Owner, const char *Title, std::span<const TRptColumn> Columns);

protected:
    // Whether the current row prints under zero skip.
    virtual bool Shown() const;
    // The detail band's rule after zero skip; PrintBand as zero skip left it.
    virtual void DetailBand1BeforePrint(bool &PrintBand) { (void)PrintBand; }
    double FieldValue(const char *Field) const;
};

class TQrEcrRptSam5100Financial : public TQrEcrRptSam5100 {
public:
    explicit TQrEcrRptSam5100Financial(tEcrRpt &Owner);

private:
    void DetailBand1BeforePrint(bool &PrintBand) override;
    plat::Currency FGrand;
};

class TQrEcrRptSam5100Time : public TQrEcrRptSam5100 {
public:
    explicit TQrEcrRptSam5100Time(tEcrRpt &Owner);
};

class TQrEcrRptSam5100Clerk : public TQrEcrRptSam5100 {
public:
    explicit TQrEcrRptSam5100Clerk(tEcrRpt &Owner);
};

// Zero skip on "Amount" alone.
class TQrEcrRptSam5100OpenTable : public TQrEcrRptSam5100 {
public:
    explicit TQrEcrRptSam5100OpenTable(tEcrRpt &Owner);

private:
    bool Shown() const override;
};

// PLU 1001, the register's totals record, never prints and stays out of the
// "TOTAL:" line's sums and average.
class TQrEcrRptSam5100PLU : public TQrEcrRptSam5100 {
public:
    explicit TQrEcrRptSam5100PLU(tEcrRpt &Owner);

private:
    void DetailBand1BeforePrint(bool &PrintBand) override;
    plat::Currency FCount, FAmount;
    int FRows = 0;
};
