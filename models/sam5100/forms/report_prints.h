#pragma once

#include <span>

#include "framework/forms/qr_ecr_rpt.h"
#include "models/sam5100/reports/rpt_sam5100.h"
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

protected:
    TQrEcrRptSam5100PLU(tEcrRpt &Owner, const char *Title);
    void DetailBand1BeforePrint(bool &PrintBand) override;

private:
    plat::Currency FCount, FAmount;
    int FRows = 0;
};

// The PLU report by group: a group header with the group's name from
// GroupTbl (the machine's group program table, which the report opens), and
// a group footer with the count and amount of the group's printed rows.
class TQrEcrRptSam5100PLUByGroup : public TQrEcrRptSam5100PLU, public TSam5100PluByGroupForm {
public:
    explicit TQrEcrRptSam5100PLUByGroup(tEcrRpt &Owner);

    db::Table &GroupTbl() override { return FGroupTbl; }

private:
    void DetailBand1BeforePrint(bool &PrintBand) override;
    db::Table FGroupTbl;
    plat::Currency FGroupQty, FGroupAmt;
};

// Row 32 is the totals line: "Total Count :" and "Total Amount :" before its
// values, no day, a rule at its top.
class TQrEcrRptSam5100Daily : public TQrEcrRptSam5100 {
public:
    explicit TQrEcrRptSam5100Daily(tEcrRpt &Owner);

private:
    void DetailBand1BeforePrint(bool &PrintBand) override;
};

// The summary totals the rows marked "Add To Total", hidden ones included.
// Before printing, the poll's group 0 (the register's record outside the
// programmed groups) is stored with "Add To Total" false, so it never counts.
class TQrEcrRptSam5100Group : public TQrEcrRptSam5100 {
public:
    explicit TQrEcrRptSam5100Group(tEcrRpt &Owner);

private:
    void DetailBand1BeforePrint(bool &PrintBand) override;
    void leaveGroupZeroOut();
    plat::Currency FCount, FAmount;
};
