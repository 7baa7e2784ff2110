/*
 * Lays out the SAM5200 report prints, each as bands of labels, fields and expressions over the
 * rows of its report table. The shared constructor builds headings and detail elements from a
 * column table and installs a handler that first decides whether a row prints, then lets the
 * report adjust it. Totals come from summary expressions, from sums gathered while the detail rows
 * print, or from total rows in the table itself. The clerk report differs: it turns one record
 * into a chain of bands, one for each line.
 */
#include "models/sam5200/forms/report_prints.h"

#include <string>

#include "framework/ecr_rpt.h"
#include "models/sam5200/programs/descriptor_names.h"
#include "models/sam5200/reports/tables.h"
#include "platform/core/number_format.h"
#include "platform/db/field.h"
#include "platform/print/element.h"
#include "platform/print/row_source.h"

namespace {

const char *const kAverageMask = "$###,###,##0.00";
const char *const kSumMask = "$###,###,###.00";
constexpr double kCountLeft = 260;
constexpr double kAmountLeft = 380;
// The right edge of the financial print's averages, clear of the widest amounts.
constexpr double kAverageRight = 560;

const TSam5200RptColumn financialColumns[] = {
    {"Description", "Descriptor", "", 16},
    {"Count", "Count", "", kCountLeft},
    {"Amount", "Amount", "", kAmountLeft},
};
const TSam5200RptColumn pluColumns[] = {
    {"PLU Code", "PLU Code", "", 16},
    {"Descriptor", "Descriptor", "", 110},
    {"Count", "Count", "", kCountLeft},
    {"Amount", "Amount", "", kAmountLeft, 'R'},
};
// The heading "Stock" stands over the Count field.
const TSam5200RptColumn stockColumns[] = {
    {"PLU Code", "PLU Code", "", 16},
    {"Descriptor", "Descriptor", "", 110},
    {"Stock", "Count", "", kCountLeft},
};
const TSam5200RptColumn groupColumns[] = {
    {"Descriptor", "Descriptor", "", 16},
    {"Count", "Count", "", kCountLeft},
    {"Amount", "Amount", "", kAmountLeft},
};
const TSam5200RptColumn clerkColumns[] = {
    {"Clerk Name", "Clerk Descriptor", "", 16},
};
const TSam5200RptColumn timeColumns[] = {
    {"Time Period", nullptr, "", 16},
    {"Count", "Count", "", kCountLeft},
    {"Amount", "Amount", "", kAmountLeft, 'R'},
};
const TSam5200RptColumn dayColumns[] = {
    {"Day", nullptr, "", 16},
    {"Count", "Count", "", kCountLeft, 'C'},
    {"Amount", "Amount", "", kAmountLeft, 'R'},
};
const TSam5200RptColumn openTableColumns[] = {
    {"Clerk Description", "Descriptor", "", 16},
    {"Clerk #", "ClerkNo", "", 180, 'C'},
    {"Check #", "CheckNo", "", 260, 'C'},
    {"Amount", "Amount", "", kAmountLeft, 'R'},
};

constexpr int kGrandTotal = 86;
const char *const kPeriodLabel = "lblPeriod";
// Periods 1 to 24 are the hours of the day, so the totals row is 25; likewise days 1 to 31 put the
// day totals in row 32.
constexpr int kTimeTotals = 25;
constexpr int kDayTotals = 32;

void align(print::Element &Element, char Align)
{
    // Any other value leaves the element's alignment as it was created.
    if (Align == 'R')
        Element.right();
    else if (Align == 'C')
        Element.center();
}

// A summary of the sum of Field over every row, with Mask ("" none).
print::Element &sumLine(print::Band &Summary, const char *Field, double Left, const char *Mask)
{
    // Count gives "SUM(TheTable.Count)". The element is returned so the caller can go on to align
    // it.
    return Summary.expr(std::string("SUM(TheTable.") + Field + ")", Left).mask(Mask);
}

std::string ordinalDay(int Day)
{
    const int last = Day % 10;
    // The tens are tested first, so 11, 12 and 13 take "th" and not "st", "nd" and "rd". Otherwise
    // the last digit decides: 21 gives "21st", 30 gives "30th". Right for the days 1 to 31 passed
    // here.
    const char *suffix = (Day / 10 == 1 || last > 3 || last == 0) ? "th" : last == 1 ? "st" : last == 2 ? "nd" : "rd";
    return std::to_string(Day) + suffix + " Day";
}

std::string twoDigits(int N)
{
    return (N < 10 ? "0" : "") + std::to_string(N);
}

} // namespace

TQrEcrRptSam5200::TQrEcrRptSam5200(tEcrRpt &Owner, const char *Title, std::span<const TSam5200RptColumn> Columns,
                                   std::vector<const char *> ZeroFields)
    : TQrEcrRpt(Owner), FZeroFields(std::move(ZeroFields))
{
    QuickRep.ReportTitle = Title;
    for (const TSam5200RptColumn &c : Columns) {
        align(ColumnHeaderBand1.label(c.Title, c.Left).bold(), c.Align);
        // The element is named after its field so that handlers can find it, as the financial
        // print does with "Count". A column without a field gets an empty label that the time and
        // day reports caption row by row.
        if (c.Field)
            align(DetailBand1.field(c.Field, c.Left).mask(c.Mask).named(c.Field), c.Align);
        else
            DetailBand1.label("", c.Left).named(kPeriodLabel);
    }
    DetailBand1.BeforePrint = [this](print::Band &, bool &PrintBand) {
        // PrintBand is settled before the report's own handler is called, so that handler can skip
        // its sums for a row that will not print.
        PrintBand = Printable(FZeroFields);
        DetailBand1BeforePrint(PrintBand);
    };
}

double TQrEcrRptSam5200::FieldValue(const char *Field) const
{
    return QuickRep.dataSet()->field(Field).asFloat();
}

bool TQrEcrRptSam5200::Printable(const std::vector<const char *> &Fields) const
{
    // Without ZeroSkip every row prints. With it, one non-zero field is enough, and an empty list
    // suppresses the row.
    if (!ZeroSkip)
        return true;
    for (const char *f : Fields)
        if (FieldValue(f) != 0)
            return true;
    return false;
}

// ---------------------------------------------------------------------------

TQrEcrRptSam5200Financial::TQrEcrRptSam5200Financial(tEcrRpt &Owner)
    : TQrEcrRptSam5200(Owner, "Financial Report", financialColumns, {"Count", "Amount"})
{
    ColumnHeaderBand1.label("Average", kAverageRight).bold().right();
    // The test for a zero count guards the division. An amount of 10.00 over a count of 4 averages
    // 2.50.
    DetailBand1.expr("IF(TheTable.Count <> 0,TheTable.Amount / TheTable.Count,0)", kAverageRight)
        .mask(kAverageMask)
        .right()
        .named("Average");
    DetailBand1.label("Grand Total", 120).named("lblGrandTotal").disabled();
}

void TQrEcrRptSam5200Financial::DetailBand1BeforePrint(bool &PrintBand)
{
    // The grand total row gets a line above it, and the fixed label steps in when the row has no
    // descriptor of its own.
    if (FieldValue("Number") == kGrandTotal) {
        DetailBand1.Frame.Top = true;
        DetailBand1.find("lblGrandTotal")->Enabled = QuickRep.dataSet()->field("Descriptor").asString().empty();
    }
    const bool noCount = FieldValue("Count") == 0;
    if (PrintBand)
        DetailBand1.find("Count")->Enabled = !noCount;
    // The average is hidden when either figure is zero, so such rows show a blank in place of
    // 0.00.
    DetailBand1.find("Average")->Enabled = !noCount && FieldValue("Amount") != 0;
}

// ---------------------------------------------------------------------------

TQrEcrRptSam5200PLU::TQrEcrRptSam5200PLU(tEcrRpt &Owner)
    : TQrEcrRptSam5200(Owner, "PLU Report", pluColumns, {"Count", "Amount"})
{
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
    summary.label("Totals:", 110).bold();
    // The sums take in rows skipped by ZeroSkip too, but those have both count and amount at zero
    // and change nothing.
    sumLine(summary, "Count", kCountLeft, "");
    sumLine(summary, "Amount", kAmountLeft, kSumMask).right();
}

TQrEcrRptSam5200PLUByGroup::TQrEcrRptSam5200PLUByGroup(tEcrRpt &Owner)
    : TQrEcrRptSam5200(Owner, "PLU By Group", pluColumns, {"Count", "Amount"})
{
    print::Band &group = QuickRep.addGroup("TheTable.Group Number", "qrGroup");
    group.label("Group:", 16).bold();
    group.label("", 70).named("lblGroupName");
    group.BeforePrint = [this](print::Band &Sender, bool &) {
        // The key is searched as whole-number text, so the field's floating-point value is cut to
        // an integer first: 3.0 becomes "3". A closed group table or an unknown number leaves the
        // name empty.
        const std::string number = std::to_string(static_cast<std::int64_t>(FieldValue("Group Number")));
        Sender.find("lblGroupName")->Caption =
            GroupTbl.Active() && GroupTbl.FindKey({number}) ? GroupTbl.FieldByName("Description").AsString() : "";
        // The group header comes ahead of its rows, so the sums restart here and the footer finds
        // those of its own group.
        FGroupCount = 0;
        FGroupAmount = {};
    };
    print::Band &footer = group.addFooter("qrGroupFooter");
    footer.label("", kCountLeft).named("qlblGroupCount").right();
    footer.label("", kAmountLeft).named("qlblGroupAmount").right();
    footer.BeforePrint = [this](print::Band &Sender, bool &) {
        Sender.find("qlblGroupCount")->Caption = plat::FloatToStrF(FGroupCount, plat::FloatFormat::Fixed, 8, 2);
        Sender.find("qlblGroupAmount")->Caption =
            plat::FloatToStrF(FGroupAmount.ToDouble(), plat::FloatFormat::Fixed, 8, 2);
    };
}

void TQrEcrRptSam5200PLUByGroup::DetailBand1BeforePrint(bool &PrintBand)
{
    if (!PrintBand)
        return;
    // Gathered as the rows print, which is why a suppressed row returns above. The footer captions
    // depend on these sums and not on an expression.
    FGroupCount += FieldValue("Count");
    FGroupAmount = FGroupAmount + plat::Currency::FromDouble(FieldValue("Amount"));
}

TQrEcrRptSam5200PLUStock::TQrEcrRptSam5200PLUStock(tEcrRpt &Owner)
    : TQrEcrRptSam5200(Owner, "PLU Stock Report", stockColumns, {"Count"})
{
}

// ---------------------------------------------------------------------------

TQrEcrRptSam5200Group::TQrEcrRptSam5200Group(tEcrRpt &Owner)
    : TQrEcrRptSam5200(Owner, "Group Report", groupColumns, {"Count"})
{
    // Reset at the start of the report, so running the same object again does not add to the
    // previous totals.
    QuickRep.BeforePrint = [this](print::Report &, bool &) { FCount = FAmount = 0; };
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
    summary.label("Totals", 16).bold();
    summary.label("", kCountLeft).named("lblCountTotal");
    summary.label("", kAmountLeft).named("lblAmountTotal");
    summary.BeforePrint = [this](print::Band &Sender, bool &) {
        Sender.find("lblCountTotal")->Caption = plat::FloatToStrF(FCount, plat::FloatFormat::Number, 12, 2);
        Sender.find("lblAmountTotal")->Caption = "$" + plat::FloatToStrF(FAmount, plat::FloatFormat::Number, 12, 2);
    };
}

void TQrEcrRptSam5200Group::DetailBand1BeforePrint(bool &PrintBand)
{
    // A suppressed row is left out of the totals. ZeroSkip tests the count alone here, so an
    // amount on a row with a zero count is left out with it. A closed tblDesc keeps both totals at
    // zero.
    if (!PrintBand || !tblDesc.Active())
        return;
    const std::string number = std::to_string(static_cast<std::int64_t>(FieldValue("Group Num")));
    // The search must come first, as it puts the table on the group whose flag is then read.
    // Groups not found, or not flagged for the total, still print but are not added.
    if (tblDesc.FindKey({number}) && tblDesc.FieldByName("Add To Group Ttl").AsBoolean()) {
        FCount += FieldValue("Count");
        FAmount += FieldValue("Amount");
    }
}

// ---------------------------------------------------------------------------

namespace {

// Bit values: kBoth is kCount and kAmount together, so the clerk report can test for each with &.
enum TShown { kCount = 1, kAmount = 2, kBoth = 3 };

TShown shownOf(int Line)
{
    if ((Line >= 2 && Line <= 14) || Line == 33 || (Line >= 54 && Line <= 58))
        return kAmount;
    if (Line == 64 || Line == 68)
        return kCount;
    return kBoth;
}

// The logo's field of the line: the logo keeps cash before check sales.
const char *descriptorField(int Line)
{
    const int index = Line == 34 ? 34 : Line == 35 ? 33 : Line - 1;
    return sam5200::kClerkDescr[index];
}

} // namespace

TQrEcrRptSam5200Clerk::TQrEcrRptSam5200Clerk(tEcrRpt &Owner)
    : TQrEcrRptSam5200(Owner, "Clerk Report", clerkColumns, {})
{
    ColumnHeaderBand1.label("Descriptor", 140).bold();
    ColumnHeaderBand1.label("Count", kCountLeft).bold();
    ColumnHeaderBand1.label("Amount", kAmountLeft).bold().right();
    print::Band *band = &DetailBand1;
    for (int line = 1; line <= sam5200::kClerkLines; ++line) {
        if (line > 1)
            band = &band->addChild("ChildBand" + std::to_string(line - 1));
        const std::string stem = sam5200::kClerkLineStems[line - 1];
        band->label("", 140).named("lblDescriptor");
        if (shownOf(line) & kCount)
            band->field(stem + " Cnt", kCountLeft);
        if (shownOf(line) & kAmount)
            band->field(stem + " Amt", kAmountLeft).right();
        // The line number is captured by value, giving each band its own. On the detail band this
        // replaces the handler from the base constructor, whose field list is empty for this
        // report.
        band->BeforePrint = [this, line](print::Band &Sender, bool &PrintBand) { clerkLine(Sender, line, PrintBand); };
    }
}

void TQrEcrRptSam5200Clerk::clerkLine(print::Band &Band, int Line, bool &PrintBand)
{
    // Without an open description table, or without the field in it, the line prints with an empty
    // descriptor.
    db::Field *name = tblDesc.Active() ? tblDesc.FindField(descriptorField(Line)) : nullptr;
    Band.find("lblDescriptor")->Caption = name ? name->AsString() : "";
    const std::string stem = sam5200::kClerkLineStems[Line - 1];
    const std::string count = stem + " Cnt", amount = stem + " Amt";
    // Both fields are tested even when the line shows one of them, so a line showing just its
    // amount still prints for a non-zero count. The pointers refer to the local strings above,
    // which must live until Printable returns.
    std::vector<const char *> tested = {count.c_str(), amount.c_str()};
    if (Line == 1)
        tested.push_back("GrossSale Amt");
    PrintBand = Printable(tested);
}

// ---------------------------------------------------------------------------

TQrEcrRptSam5200Time::TQrEcrRptSam5200Time(tEcrRpt &Owner)
    : TQrEcrRptSam5200(Owner, "Time Report", timeColumns, {"Count"})
{
}

void TQrEcrRptSam5200Time::DetailBand1BeforePrint(bool &)
{
    const int period = int(FieldValue("TimePeriod"));
    print::Element &label = *DetailBand1.find(kPeriodLabel);
    // Periods count from 1 and hours from 0: period 1 reads "00:00 - 00:59" and period 24 "23:00 -
    // 23:59".
    if (period >= 1 && period < kTimeTotals)
        label.Caption = twoDigits(period - 1) + ":00 - " + twoDigits(period - 1) + ":59";
    else if (period == kTimeTotals)
        label.Caption = "Totals";
}

TQrEcrRptSam5200Day::TQrEcrRptSam5200Day(tEcrRpt &Owner)
    : TQrEcrRptSam5200(Owner, "Day Report", dayColumns, {"Count"})
{
}

void TQrEcrRptSam5200Day::DetailBand1BeforePrint(bool &)
{
    const int day = int(FieldValue("DayNumber"));
    print::Element &label = *DetailBand1.find(kPeriodLabel);
    // Day 2 reads "2nd Day"; row 32 is the total.
    if (day >= 1 && day < kDayTotals)
        label.Caption = ordinalDay(day);
    else if (day == kDayTotals)
        label.Caption = "Totals";
}

TQrEcrRptSam5200OpenTable::TQrEcrRptSam5200OpenTable(tEcrRpt &Owner)
    : TQrEcrRptSam5200(Owner, "Open Table Report", openTableColumns, {"Amount"})
{
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
    summary.label("Total Amount", 16).bold();
    // A row is skipped just when its amount is zero, so this sum equals that of the printed rows.
    sumLine(summary, "Amount", kAmountLeft, kSumMask).right();
}
