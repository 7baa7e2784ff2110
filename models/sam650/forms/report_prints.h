#pragma once

#include <span>
#include <string>

#include "framework/forms/qr_ecr_rpt.h"
#include "platform/core/currency.h"

// One printed column of a SAM650 report: heading, element name (empty: the
// field's), the field of the report table (empty: an element of its own),
// mask and place.
struct TSam650RptColumn {
    const char *Title;
    const char *Name;
    const char *Field;
    const char *Mask;
    double Left;
};

// The terminals whose bit Bit is set in "Misc Data 1" (one byte a terminal,
// 1 to 16): each number right-aligned in three characters, three blanks for
// the others.
std::string Sam650IrcTerminals(const std::string &MiscData1, int Bit);

// The SAM650 report prints: the framework's title band with the poll's
// transaction number, pre-poll, polled register and the registers in range,
// pre-polled and reset; columns of the report table; zero skip (a line whose
// "Count" and "Total" are both empty or 0 is left out while "Zero Skip" is on).
class TQrEcrRptSam650 : public TQrEcrRpt {
public:
    TQrEcrRptSam650(tEcrRpt &Owner, const std::string &Title, std::span<const TSam650RptColumn> Columns,
                    bool TransactionNumber = false);

    void TitleBand1BeforePrint(print::Band &Sender, bool &PrintBand) override;

protected:
    // Whether the current line prints under zero skip.
    virtual bool Shown() const;
    // The detail band's rules after zero skip.
    virtual void DetailBand1BeforePrint(bool &PrintBand) { (void)PrintBand; }

    double Number(const char *Field) const;
    std::string Text(const char *Field) const;
    bool Empty(const char *Field) const;
    // A field of the poll's AllPolls row.
    double PollNumber(const char *Field) const;
    bool Consolidated() const;
    print::Element &Detail(const char *Name);
    // A summary band with the sums of the fields.
    print::Band &AddSums(std::span<const TSam650RptColumn> Sums, const char *Title = nullptr);
};

// Each line shows its count, total or both by "Type"; with AverageLines,
// lines 80 and 81 are the averages (a count, an amount).
class TQrEcrRptSam650Financial : public TQrEcrRptSam650 {
public:
    explicit TQrEcrRptSam650Financial(tEcrRpt &Owner, bool AverageLines = true);

private:
    void DetailBand1BeforePrint(bool &PrintBand) override;
    bool FAverageLines;
};

// Time and group: a rule above the totals line.
class TQrEcrRptSam650Time : public TQrEcrRptSam650 {
public:
    explicit TQrEcrRptSam650Time(tEcrRpt &Owner);

private:
    void DetailBand1BeforePrint(bool &PrintBand) override;
};

class TQrEcrRptSam650Group : public TQrEcrRptSam650 {
public:
    explicit TQrEcrRptSam650Group(tEcrRpt &Owner);

private:
    void DetailBand1BeforePrint(bool &PrintBand) override;
};

class TQrEcrRptSam650Daily : public TQrEcrRptSam650 {
public:
    explicit TQrEcrRptSam650Daily(tEcrRpt &Owner);
};

// The PLU report: a consolidated poll's descriptions from the machine's PLU
// program; the sums only when a line printed.
class TQrEcrRptSam650PLU : public TQrEcrRptSam650 {
public:
    explicit TQrEcrRptSam650PLU(tEcrRpt &Owner);
    ~TQrEcrRptSam650PLU() override;

    // The PLU program's table (closed when the machine has none).
    db::Table TblDesc;

protected:
    TQrEcrRptSam650PLU(tEcrRpt &Owner, const std::string &Title, std::span<const TSam650RptColumn> Columns,
                       bool TransactionNumber);
    void DetailBand1BeforePrint(bool &PrintBand) override;
    // The summary band with the sums of "Count" and "Total", printed only
    // when a line printed.
    void AddLineSums(const char *Title = nullptr);
    bool FPrinted = false;
};

// The PLU report by group: a header with the group's name and a footer with
// its quantity and amount subtotals and their average.
class TQrEcrRptSam650PLUByGroup : public TQrEcrRptSam650PLU {
public:
    explicit TQrEcrRptSam650PLUByGroup(tEcrRpt &Owner);

    // The group program's table.
    db::Table GroupTbl;

private:
    void DetailBand1BeforePrint(bool &PrintBand) override;
    plat::Currency FSubQty, FSubAmt;
};

// The clerk report: a clerk's name line (index 0) always prints, with the
// clerk's number and neither index nor total.
class TQrEcrRptSam650Clerk : public TQrEcrRptSam650 {
public:
    explicit TQrEcrRptSam650Clerk(tEcrRpt &Owner);

private:
    bool Shown() const override;
    void DetailBand1BeforePrint(bool &PrintBand) override;
};

class TQrEcrRptSam650Stock : public TQrEcrRptSam650 {
public:
    explicit TQrEcrRptSam650Stock(tEcrRpt &Owner);

private:
    bool Shown() const override;
};

class TQrEcrRptSam650OpenTable : public TQrEcrRptSam650 {
public:
    explicit TQrEcrRptSam650OpenTable(tEcrRpt &Owner);

private:
    bool Shown() const override;
};

// The clerk time report: time in and out (odd lines "Time In:", or "Time
// Out:" with OddIsOut); the work time on line WorkTimeRow (a consolidated
// poll prints only those lines, as hours and minutes).
class TQrEcrRptSam650ClerkTime : public TQrEcrRptSam650 {
public:
    explicit TQrEcrRptSam650ClerkTime(tEcrRpt &Owner, int WorkTimeRow = 20, bool OddIsOut = false);

private:
    bool Shown() const override;
    void DetailBand1BeforePrint(bool &PrintBand) override;
    int FWorkTimeRow;
    bool FOddIsOut;
};

// Registers the SAM650 report print forms.
void RegisterSam650ReportPrints();
