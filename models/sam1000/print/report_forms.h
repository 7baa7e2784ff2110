#pragma once

#include <cstdint>

#include "models/sam1000/print/report_prints.h"

namespace db {
class Table;
}

// The SAM1000 report prints with band rules of their own; the others are
// TQrEcrRptSam1000 made from their declared layout (report_registration.cpp).

// Financial: the count and total shown by the totalizer type (another type
// shows both); type 3 never prints.
class TQrEcrRptSam1000Fncl : public TQrEcrRptSam1000 {
public:
    explicit TQrEcrRptSam1000Fncl(tEcrRpt &Owner);
};

// Day shift 1 to 4, titled by the report: as the financial print, but a row
// of another type keeps the previous row's layout.
class TQrEcrRptSam1000DayShft : public TQrEcrRptSam1000 {
public:
    explicit TQrEcrRptSam1000DayShft(tEcrRpt &Owner);
};

// Custom: a separator line of the program prints as a rule above the next
// printed row; type 3 prints its number and descriptor only.
class TQrEcrRptSam1000Custom : public TQrEcrRptSam1000 {
public:
    explicit TQrEcrRptSam1000Custom(tEcrRpt &Owner);

private:
    bool FLinePending = false;
};

// Employee: the number and name on the employee's first printed line; the
// type taken from the totalizer number.
class TQrEcrRptSam1000Employee : public TQrEcrRptSam1000 {
public:
    explicit TQrEcrRptSam1000Employee(tEcrRpt &Owner);

private:
    std::int32_t FLastEmployee = -1;
};

// Group: the sums of count and amount over the groups that add to the total.
class TQrEcrRptSam1000Grp : public TQrEcrRptSam1000 {
public:
    explicit TQrEcrRptSam1000Grp(tEcrRpt &Owner);

private:
    std::int64_t FCount = 0;
    double FAmount = 0;
};

// Group by time period: each period's total line (group 100) set apart and summed.
class TQrEcrRptSam1000GrpTp : public TQrEcrRptSam1000 {
public:
    explicit TQrEcrRptSam1000GrpTp(tEcrRpt &Owner);

private:
    std::int64_t FCount = 0;
    plat::Currency FAmount;
};

// PLU: promo and waste shown on the level 1 row only.
class TQrEcrRptSam1000PLU : public TQrEcrRptSam1000 {
public:
    explicit TQrEcrRptSam1000PLU(tEcrRpt &Owner, const char *Title = "PLU Report");
};

// PLU by group: a band a group, named from the group program, with the group's subtotals.
class TQrEcrRptSam1000PLUByGroup : public TQrEcrRptSam1000PLU {
public:
    explicit TQrEcrRptSam1000PLUByGroup(tEcrRpt &Owner);

    // The group program's table; nil shows group numbers.
    db::Table *GroupTbl = nullptr;

private:
    std::int64_t FGroupQty = 0;
    plat::Currency FGroupAmt;
    double FGroupPromo = 0, FGroupWaste = 0;
};

// Station: a line each for net, gross and coupon, switched off by "Zero Skip" when zero.
class TQrEcrRptSam1000Station : public TQrEcrRptSam1000 {
public:
    explicit TQrEcrRptSam1000Station(tEcrRpt &Owner);
};

// Check track 1 to 4, titled by the report: the checks with their running total.
class TQrEcrRptSam1000CheckTrack1 : public TQrEcrRptSam1000 {
public:
    explicit TQrEcrRptSam1000CheckTrack1(tEcrRpt &Owner);

private:
    plat::Currency FSum;
};

// Time keeping: per employee the employee line, six job lines, the clock
// entries (daily polls only, never consolidated ones) and the totals line.
class TQrEcrRptSam1000TmKpng : public TQrEcrRptSam1000 {
public:
    explicit TQrEcrRptSam1000TmKpng(tEcrRpt &Owner);

private:
    // A band's print decision, clearing "nothing printed yet" when it prints.
    void noteBand(bool Printed);
    bool consolidated() const;
    bool FNothingPrinted = true;
};

// Group by employee: per employee a heading, a line per allocated group,
// the employee's totals; the grand totals after the last employee.
class TQrEcrRptSam1000GrpEmp : public TQrEcrRptSam1000 {
public:
    explicit TQrEcrRptSam1000GrpEmp(tEcrRpt &Owner);

private:
    std::int32_t FEmpCount = 0;
    double FEmpTotal = 0;
    std::int32_t FGrandCount = 0;
    double FGrandTotal = 0;
};
