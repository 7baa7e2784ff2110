#include "models/sam5100/forms/report_prints.h"

#include <cctype>
#include <string>

#include "framework/ecr_rpt.h"
#include "platform/core/number_format.h"
#include "platform/print/element.h"
#include "platform/print/row_source.h"

namespace {

const char *const kCountMask = "###,###,###.00";
const char *const kAmountMask = "$###,###,###.00";
constexpr double kTotalsRecord = 1001;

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
    {"Count", "Count", kCountMask, 240},
    {"Amount", "Amount", kAmountMask, 340},
};
const TRptColumn clerkColumns[] = {
    {"Clerk Number", "Clerk Number", "", 16},
    {"Descriptor", "Descriptor", "", 100},
    {"Count", "Count", kCountMask, 260},
    {"Amount", "Amount", kAmountMask, 380},
};
const TRptColumn openTableColumns[] = {
    {"Number", "Number", "", 16},
    {"Clerk", "Clerk", "", 120},
    {"Amount", "Amount", kAmountMask, 260},
};

constexpr double kAverageLeft = 460;

std::string upper(std::string Text)
{
    for (char &c : Text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return Text;
}

} // namespace

TQrEcrRptSam5100::TQrEcrRptSam5100(tEcrRpt &Owner, const char *Title, std::span<const TRptColumn> Columns)
    : TQrEcrRpt(Owner)
{
    QuickRep.ReportTitle = Title;
    for (const char *zCounter : {"qrlZCounter", "qrdZCounter"})
        if (print::Element *e = TitleBand1.find(zCounter))
            e->Enabled = false;
    for (const TRptColumn &c : Columns) {
        ColumnHeaderBand1.label(c.Title, c.Left).bold();
        DetailBand1.field(c.Field, c.Left).mask(c.Mask);
    }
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
    return !ZeroSkip || FieldValue("Count") != 0 || FieldValue("Amount") != 0;
}

TQrEcrRptSam5100Financial::TQrEcrRptSam5100Financial(tEcrRpt &Owner)
    : TQrEcrRptSam5100(Owner, "Financial Report", financialColumns)
{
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
    return !ZeroSkip || FieldValue("Amount") != 0;
}

TQrEcrRptSam5100PLU::TQrEcrRptSam5100PLU(tEcrRpt &Owner) : TQrEcrRptSam5100(Owner, "PLU Report", pluColumns)
{
    ColumnHeaderBand1.label("Average", kAverageLeft).bold();
    DetailBand1.expr("IF(TheTable.Count <> 0,TheTable.Amount / TheTable.Count,0)", kAverageLeft).mask(kAmountMask);
    QuickRep.BeforePrint = [this](print::Report &, bool &) {
        FCount = FAmount = {};
        FRows = 0;
    };
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
    summary.label("TOTAL:", 100).bold();
    summary.label("", 240).named("qlblTotalCount");
    summary.label("", 340).named("qlblTotalAmount");
    summary.label("", kAverageLeft).named("qlblAverage");
    summary.BeforePrint = [this](print::Band &Sender, bool &) {
        Sender.find("qlblTotalCount")->Caption = plat::FormatFloat(kCountMask, FCount.ToDouble());
        Sender.find("qlblTotalAmount")->Caption = plat::FormatFloat(kAmountMask, FAmount.ToDouble());
        const double average = FRows != 0 ? FAmount.ToDouble() / FRows : 0;
        Sender.find("qlblAverage")->Caption = plat::FormatFloat(kAmountMask, average);
    };
}

// The sums and the average run over every row but the totals record, rows
// hidden by zero skip included, as aggregates of the report do.
void TQrEcrRptSam5100PLU::DetailBand1BeforePrint(bool &PrintBand)
{
    if (FieldValue("PLU Number") == kTotalsRecord) {
        PrintBand = false;
        return;
    }
    ++FRows;
    FCount = FCount + plat::Currency::FromDouble(FieldValue("Count"));
    FAmount = FAmount + plat::Currency::FromDouble(FieldValue("Amount"));
}
