/*
 * Builds the printed reports from column lists: the base constructor turns each list into headings
 * and detail fields, and hooks the detail band. For each row the hook first decides by zero skip
 * whether it prints, then calls the virtual DetailBand1BeforePrint, where the derived reports
 * gather sums or change the band. Sums are reset in the report's BeforePrint, grow row by row and
 * are written into named, initially empty labels when a summary or footer band prints. Those names
 * link the constructors to the handlers and must match.
 */
#include "models/sam5100/forms/report_prints.h"

#include <cctype>
#include <string>

#include "framework/ecr_rpt.h"
#include "framework/table_staging.h"
#include "platform/db/field.h"
#include "platform/core/number_format.h"
#include "platform/print/element.h"
#include "platform/print/row_source.h"

namespace {

// With this mask 1234.5 prints as 1,234.50.
const char *const kCountMask = "###,###,###.00";
const char *const kAmountMask = "$###,###,###.00";
// A double because FieldValue returns one; whole numbers of this size are exact, so comparing with
// == is reliable.
constexpr double kTotalsRecord = 1001;
// The count and amount columns of the PLU, PLU By Group and Group prints.
constexpr double kCountLeft = 240;
// The totals labels use the same two positions, which keeps each sum under its column.
constexpr double kAmountLeft = 340;

const TRptColumn financialColumns[] = {
    {"Item", "Item Number", "", 16},
    {"Descriptor", "Descriptor", "", 80},
    {"Count", "Count", kCountMask, 260},
    {"Amount", "Amount", kAmountMask, 380},
};
const TRptColumn timeColumns[] = {
    {"Time Period", "Descriptor", "", 16},
    {"Count", "Count", kCountMask, 260},
    {"Amount", "Amount", kAmountMask, 380},
};
const TRptColumn pluColumns[] = {
    {"PLU Number", "PLU Number", "", 16},
    {"Descriptor", "Descriptor", "", 100},
    {"Count", "Count", kCountMask, kCountLeft},
    {"Amount", "Amount", kAmountMask, kAmountLeft},
};
const TRptColumn clerkColumns[] = {
    {"Clerk Number", "Clerk Number", "", 16},
    {"Descriptor", "Descriptor", "", 115},
    {"Count", "Count", kCountMask, 260},
    {"Amount", "Amount", kAmountMask, 380},
};
const TRptColumn dailyColumns[] = {
    {"Day", "Day", "", 16},
    {"Count", "Count", kCountMask, 200},
    {"Amount", "Amount", kAmountMask, 380},
};
const TRptColumn groupColumns[] = {
    {"Group Number", "Group Number", "", 16},
    {"Descriptor", "Descriptor", "", 115},
    {"Count", "Count", kCountMask, kCountLeft},
    {"Amount", "Amount", kAmountMask, kAmountLeft},
    {"Add To Total", "Add To Total", "", 460},
};
const TRptColumn openTableColumns[] = {
    {"Number", "Number", "", 16},
    {"Clerk", "Clerk", "", 120},
    {"Amount", "Amount", kAmountMask, 260},
};

constexpr double kAverageLeft = 460;
constexpr int kDailyTotals = 32;

// Subtotals and totals: fixed point or currency, 2 decimals, 8 digits.
std::string fixed2(plat::Currency Value)
{
    // 1234.5 gives 1234.50, without the thousands separators the column masks add.
    return plat::FloatToStrF(Value.ToDouble(), plat::FloatFormat::Fixed, 8, 2);
}

std::string currency2(plat::Currency Value)
{
    return plat::FloatToStrF(Value.ToDouble(), plat::FloatFormat::Currency, 8, 2);
}

std::string upper(std::string Text)
{
    // The cast is needed because toupper is undefined for negative values, which a plain char
    // above 127 can be.
    for (char &c : Text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return Text;
}

} // namespace

TQrEcrRptSam5100::TQrEcrRptSam5100(tEcrRpt &Owner, const char *Title, std::span<const TRptColumn> Columns)
    : TQrEcrRpt(Owner)
{
    QuickRep.ReportTitle = Title;
    // The title band is searched by name and an element it lacks is passed over.
    for (const char *zCounter : {"qrlZCounter", "qrdZCounter"})
        if (print::Element *e = TitleBand1.find(zCounter))
            e->Enabled = false;
    for (const TRptColumn &c : Columns) {
        ColumnHeaderBand1.label(c.Title, c.Left).bold();
        // Each value is named after its field, so handlers and derived constructors can find it,
        // as the Daily report does with "Count" and "Amount".
        DetailBand1.field(c.Field, c.Left).mask(c.Mask).named(c.Field);
    }
    // Runs while printing, when the object is complete, so both virtual calls reach the derived
    // class. The second is made for hidden rows too, which is why sums can include them.
    DetailBand1.BeforePrint = [this](print::Band &, bool &PrintBand) {
        PrintBand = Shown();
        DetailBand1BeforePrint(PrintBand);
    };
}

double TQrEcrRptSam5100::FieldValue(const char *Field) const
{
    return QuickRep.dataSet()->field(Field).asFloat();
}

bool TQrEcrRptSam5100::Shown() const
{
    // Count and amount are tested apart: a row with count 0 and amount -5 still prints.
    return !ZeroSkip || FieldValue("Count") != 0 || FieldValue("Amount") != 0;
}

TQrEcrRptSam5100Financial::TQrEcrRptSam5100Financial(tEcrRpt &Owner)
    : TQrEcrRptSam5100(Owner, "Financial Report", financialColumns)
{
    // Starts each print from zero, so printing the same report again does not carry over the
    // earlier figure.
    QuickRep.BeforePrint = [this](print::Report &, bool &) { FGrand = {}; };
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "QRBand1");
    summary.label("Grand", 260).bold().size(14);
    summary.label("", 380).named("Grand");
    summary.BeforePrint = [this](print::Band &Sender, bool &) {
        Sender.find("Grand")->Caption = "$" + plat::FloatToStr(FGrand.ToDouble());
    };
}

void TQrEcrRptSam5100Financial::DetailBand1BeforePrint(bool &)
{
    // The grand figure is the amount of the gross sales row, whatever its letter case, and not a
    // sum of the rows. Without such a row it stays 0.
    if (upper(QuickRep.dataSet()->field("Descriptor").asString()) == "GROSS SALES")
        FGrand = plat::Currency::FromDouble(FieldValue("Amount"));
}

TQrEcrRptSam5100Time::TQrEcrRptSam5100Time(tEcrRpt &Owner) : TQrEcrRptSam5100(Owner, "Time Report", timeColumns)
{
}

TQrEcrRptSam5100Clerk::TQrEcrRptSam5100Clerk(tEcrRpt &Owner) : TQrEcrRptSam5100(Owner, "Clerk Report", clerkColumns)
{
}

TQrEcrRptSam5100OpenTable::TQrEcrRptSam5100OpenTable(tEcrRpt &Owner)
    : TQrEcrRptSam5100(Owner, "Open Table Report", openTableColumns)
{
}

bool TQrEcrRptSam5100OpenTable::Shown() const
{
    // This report has no "Count" column, so the base test does not fit it.
    return !ZeroSkip || FieldValue("Amount") != 0;
}

TQrEcrRptSam5100PLU::TQrEcrRptSam5100PLU(tEcrRpt &Owner) : TQrEcrRptSam5100PLU(Owner, "PLU Report") {}

TQrEcrRptSam5100PLU::TQrEcrRptSam5100PLU(tEcrRpt &Owner, const char *Title)
    : TQrEcrRptSam5100(Owner, Title, pluColumns)
{
    ColumnHeaderBand1.label("Average", kAverageLeft).bold();
    // Worked out for each row: amount 50 over count 4 prints 12.50. The IF keeps a count of 0 from
    // being a divisor.
    DetailBand1.expr("IF(TheTable.Count <> 0,TheTable.Amount / TheTable.Count,0)", kAverageLeft).mask(kAmountMask);
    QuickRep.BeforePrint = [this](print::Report &, bool &) {
        FCount = FAmount = {};
        FRows = 0;
    };
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
    summary.label("TOTAL:", 100).bold();
    summary.label("", kCountLeft).named("qlblTotalCount");
    summary.label("", kAmountLeft).named("qlblTotalAmount");
    summary.label("", kAverageLeft).named("qlblAverage");
    summary.BeforePrint = [this](print::Band &Sender, bool &) {
        Sender.find("qlblTotalCount")->Caption = plat::FormatFloat(kCountMask, FCount.ToDouble());
        Sender.find("qlblTotalAmount")->Caption = plat::FormatFloat(kAmountMask, FAmount.ToDouble());
        // Divides by the number of rows, not by the count: two rows with amounts 10 and 30 average
        // 20, whatever their counts. With no rows the average is 0.
        const double average = FRows != 0 ? FAmount.ToDouble() / FRows : 0;
        Sender.find("qlblAverage")->Caption = plat::FormatFloat(kAmountMask, average);
    };
}

// The sums and the average run over every row but the totals record, rows
// hidden by zero skip included, as aggregates of the report do.
void TQrEcrRptSam5100PLU::DetailBand1BeforePrint(bool &PrintBand)
{
    // Leaves before the sums, or the totals record would be added to the rows. The false in
    // PrintBand also tells the PLU By Group report to skip it.
    if (FieldValue("PLU Number") == kTotalsRecord) {
        PrintBand = false;
        return;
    }
    ++FRows;
    FCount = FCount + plat::Currency::FromDouble(FieldValue("Count"));
    FAmount = FAmount + plat::Currency::FromDouble(FieldValue("Amount"));
}

TQrEcrRptSam5100PLUByGroup::TQrEcrRptSam5100PLUByGroup(tEcrRpt &Owner)
    : TQrEcrRptSam5100PLU(Owner, "PLU By Group")
{
    // BeforePrint holds one handler, so the base class's is kept and called from the new one;
    // otherwise its sums would not be reset.
    const auto previous = QuickRep.BeforePrint;
    QuickRep.BeforePrint = [this, previous](print::Report &Sender, bool &PrintReport) {
        previous(Sender, PrintReport);
        FGroupQty = FGroupAmt = {};
    };
    print::Band &group = QuickRep.addGroup("TheTable.Group Number", "qrGroup");
    group.label("Group:", 16).bold();
    group.label("", 70).named("lblGroupName");
    group.BeforePrint = [this](print::Band &Sender, bool &) {
        const auto number = static_cast<std::int64_t>(FieldValue("Group Number"));
        // Shows the group's descriptor, or the bare number, such as "3", when the group table is
        // closed or has no such row.
        Sender.find("lblGroupName")->Caption = FGroupTbl.Active() && FGroupTbl.FindKey({number})
                                                    ? FGroupTbl.FieldByName("Descriptor").AsString()
                                                    : std::to_string(number);
    };
    print::Band &footer = group.addFooter("qrGroupFooter");
    footer.label("", kCountLeft).named("qlblSubQty");
    footer.label("", kAmountLeft).named("qlblSubAmt");
    // The subtotals are cleared once written, so the next group starts from zero. Rows must arrive
    // in group order, or one group would print as several.
    footer.BeforePrint = [this](print::Band &Sender, bool &) {
        Sender.find("qlblSubQty")->Caption = fixed2(FGroupQty);
        Sender.find("qlblSubAmt")->Caption = fixed2(FGroupAmt);
        FGroupQty = FGroupAmt = {};
    };
}

void TQrEcrRptSam5100PLUByGroup::DetailBand1BeforePrint(bool &PrintBand)
{
    // Must run first: it adds the row to the report totals and settles PrintBand, which the next
    // test reads.
    TQrEcrRptSam5100PLU::DetailBand1BeforePrint(PrintBand);
    if (!PrintBand)
        return;
    FGroupQty = FGroupQty + plat::Currency::FromDouble(FieldValue("Count"));
    FGroupAmt = FGroupAmt + plat::Currency::FromDouble(FieldValue("Amount"));
}

TQrEcrRptSam5100Daily::TQrEcrRptSam5100Daily(tEcrRpt &Owner) : TQrEcrRptSam5100(Owner, "Daily Report", dailyColumns)
{
    // Taken by the names the base constructor gave them, so the labels added below can be ordered
    // against them.
    print::Element &count = *DetailBand1.find("Count");
    print::Element &amount = *DetailBand1.find("Amount");
    // Each label reads before its value.
    DetailBand1.label("Total Count :", 110).named("lblTotalCount").disabled();
    DetailBand1.bringToFront(count);
    DetailBand1.label("Total Amount :", 290).named("lblTotalAmount").disabled();
    DetailBand1.bringToFront(amount);
}

void TQrEcrRptSam5100Daily::DetailBand1BeforePrint(bool &)
{
    const bool totals = FieldValue("Day") == kDailyTotals;
    // Set both ways on every row, because the same elements serve all rows and would keep the
    // state of the row before.
    DetailBand1.find("Day")->Enabled = !totals;
    DetailBand1.find("lblTotalCount")->Enabled = totals;
    DetailBand1.find("lblTotalAmount")->Enabled = totals;
    DetailBand1.Frame.Top = totals;
}

TQrEcrRptSam5100Group::TQrEcrRptSam5100Group(tEcrRpt &Owner) : TQrEcrRptSam5100(Owner, "Group Report", groupColumns)
{
    QuickRep.BeforePrint = [this](print::Report &, bool &) {
        FCount = FAmount = {};
        // Has to happen before the first row is read, since DetailBand1BeforePrint goes by the
        // stored "Add To Total".
        leaveGroupZeroOut();
    };
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
    summary.label("", kCountLeft).named("lblCountTotal");
    summary.label("", kAmountLeft).named("lblAmountTotal");
    summary.BeforePrint = [this](print::Band &Sender, bool &) {
        Sender.find("lblCountTotal")->Caption = fixed2(FCount);
        Sender.find("lblAmountTotal")->Caption = currency2(FAmount);
    };
}

// TheTable holds the rows of the poll printed, so only they are rewritten.
void TQrEcrRptSam5100Group::leaveGroupZeroOut()
{
    // One transaction covers the whole walk, so the changes to group 0 rows are stored together.
    RunInTransaction(TheTable.DatabaseName(), [this] {
        for (TheTable.First(); !TheTable.Eof(); TheTable.Next())
            if (TheTable.FieldByName("Group Number").AsInteger() == 0) {
                TheTable.Edit();
                TheTable.FieldByName("Add To Total").SetAsBoolean(false);
                TheTable.Post();
            }
    });
    // The walk ends past the last row, so the table is put back at the first one for printing.
    TheTable.First();
}

void TQrEcrRptSam5100Group::DetailBand1BeforePrint(bool &)
{
    // A false flag reads as 0. The row is left out of the sums only; PrintBand is untouched, so it
    // can still print.
    if (FieldValue("Add To Total") == 0)
        return;
    FCount = FCount + plat::Currency::FromDouble(FieldValue("Count"));
    FAmount = FAmount + plat::Currency::FromDouble(FieldValue("Amount"));
}
