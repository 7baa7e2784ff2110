#pragma once

#include <span>
#include <vector>

#include "framework/forms/qr_ecr_rpt.h"
#include "models/sam5200/reports/rpt_sam5200.h"
#include "platform/core/currency.h"

// One printed column of a SAM5200 report: its heading, the field of the
// report table (nil: the line's label the form sets), its mask, its place
// and alignment.
struct TSam5200RptColumn {
    const char *Title;
    const char *Field;
    const char *Mask;
    double Left;
    char Align = 'L';   // 'L', 'R' or 'C'
};

// The SAM5200 report prints: a title, the columns, and zero skip: while the
// "Zero Skip" setting is on, a line whose tested fields are all null or 0
// is left out.
class TQrEcrRptSam5200 : public TQrEcrRpt {
public:
    TQrEcrRptSam5200(tEcrRpt &Owner, const char *Title, std::span<const TSam5200RptColumn> Columns,
                     std::vector<const char *> ZeroFields);

protected:
    double FieldValue(const char *Field) const;
    bool Printable(const std::vector<const char *> &Fields) const;
    // The detail band's rule after zero skip; PrintBand as zero skip left it.
    virtual void DetailBand1BeforePrint(bool &PrintBand) { (void)PrintBand; }

private:
    std::vector<const char *> FZeroFields;
};

// Row 86, the grand total, gets a rule above it (kept for the rest of the
// run) and "Grand Total" when it has no descriptor; a line without count
// hides its count, one without count or amount its average.
class TQrEcrRptSam5200Financial : public TQrEcrRptSam5200 {
public:
    explicit TQrEcrRptSam5200Financial(tEcrRpt &Owner);

private:
    void DetailBand1BeforePrint(bool &PrintBand) override;
};

// "Totals:" with the sums of every row's count and amount.
class TQrEcrRptSam5200PLU : public TQrEcrRptSam5200 {
public:
    explicit TQrEcrRptSam5200PLU(tEcrRpt &Owner);
};

// Grouped on "Group Number": the group's name from the group program, and
// the count and amount of the group's printed lines.
class TQrEcrRptSam5200PLUByGroup : public TQrEcrRptSam5200, public TSam5200DescForm {
public:
    explicit TQrEcrRptSam5200PLUByGroup(tEcrRpt &Owner);

    db::Table &DescTbl() override { return GroupTbl; }
    db::Table GroupTbl;

private:
    void DetailBand1BeforePrint(bool &PrintBand) override;
    double FGroupCount = 0;
    plat::Currency FGroupAmount;
};

class TQrEcrRptSam5200PLUStock : public TQrEcrRptSam5200 {
public:
    explicit TQrEcrRptSam5200PLUStock(tEcrRpt &Owner);
};

// "Totals" of the printed groups the group program adds to the group total.
class TQrEcrRptSam5200Group : public TQrEcrRptSam5200, public TSam5200DescForm {
public:
    explicit TQrEcrRptSam5200Group(tEcrRpt &Owner);

    db::Table &DescTbl() override { return tblDesc; }
    db::Table tblDesc;

private:
    void DetailBand1BeforePrint(bool &PrintBand) override;
    double FCount = 0, FAmount = 0;
};

// Seventy lines a clerk: the first with the clerk's name, each with the
// line's name from the clerk report logo.
class TQrEcrRptSam5200Clerk : public TQrEcrRptSam5200, public TSam5200DescForm {
public:
    explicit TQrEcrRptSam5200Clerk(tEcrRpt &Owner);

    db::Table &DescTbl() override { return tblDesc; }
    db::Table tblDesc;

private:
    void clerkLine(print::Band &Band, int Line, bool &PrintBand);
};

// "00:00 - 00:59" to "23:00 - 23:59", then "Totals".
class TQrEcrRptSam5200Time : public TQrEcrRptSam5200 {
public:
    explicit TQrEcrRptSam5200Time(tEcrRpt &Owner);

private:
    void DetailBand1BeforePrint(bool &PrintBand) override;
};

// "1st Day" to "31st Day", then "Totals".
class TQrEcrRptSam5200Day : public TQrEcrRptSam5200 {
public:
    explicit TQrEcrRptSam5200Day(tEcrRpt &Owner);

private:
    void DetailBand1BeforePrint(bool &PrintBand) override;
};

// "Total Amount" of every row.
class TQrEcrRptSam5200OpenTable : public TQrEcrRptSam5200 {
public:
    explicit TQrEcrRptSam5200OpenTable(tEcrRpt &Owner);
};
