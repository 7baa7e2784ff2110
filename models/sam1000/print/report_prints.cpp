#include "models/sam1000/print/report_prints.h"

#include "framework/ecr_rpt.h"
#include "platform/core/number_format.h"
#include "platform/print/element.h"
#include "platform/print/row_source.h"

std::string Sam1000DollarText(double Value)
{
    return "$" + plat::FloatToStr(plat::Currency::FromDouble(Value).ToDouble());
}

TQrEcrRptSam1000::TQrEcrRptSam1000(tEcrRpt &Owner, const TSam1000PrintLayout &Layout) : TQrEcrRpt(Owner)
{
    QuickRep.ReportTitle = Layout.TitleFromReport ? Owner.RptName() : Layout.Title;
    if (Layout.Range)
        AddRegisterRange();
    for (const TSam1000PrintColumn &c : Layout.Columns) {
        print::Element &caption = ColumnHeaderBand1.label(c.Caption, c.Left).bold();
        print::Element &field = DetailBand1.field(c.Field, c.Left).mask(c.Mask);
        if (*c.Name)
            field.named(c.Name);
        if (c.Right) {
            caption.right();
            field.right();
        }
        if (c.CaptionWidth > 0) {
            caption.width(c.CaptionWidth).wrap();
            if (c.Right)
                caption.Left = c.Left - c.CaptionWidth;
        }
    }
    const std::vector<const char *> watched = Layout.Watched;
    DetailBand1.BeforePrint = [this, watched](print::Band &, bool &PrintBand) {
        PrintBand = PassesZeroSkip(watched);
    };
    if (!Layout.Sums.empty()) {
        Summary = &QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
        if (*Layout.SumCaption)
            Summary->label(Layout.SumCaption, 16).bold();
        for (const TSam1000PrintColumn &c : Layout.Sums) {
            print::Element &sum = Summary->expr(std::string("SUM(TheTable.") + c.Field + ")", c.Left).mask(c.Mask);
            if (c.Right)
                sum.right();
        }
    }
}

double TQrEcrRptSam1000::Value(const std::string &Field) const { return QuickRep.dataSet()->field(Field).asFloat(); }

bool TQrEcrRptSam1000::IsZero(const std::string &Field) const { return Value(Field) == 0; }

bool TQrEcrRptSam1000::PassesZeroSkip(const std::vector<const char *> &Fields) const
{
    if (!ZeroSkip || Fields.empty())
        return true;
    for (const char *field : Fields)
        if (!IsZero(field))
            return true;
    return false;
}

int TQrEcrRptSam1000::ShowByType(print::Band &Band, bool OtherShowsBoth)
{
    print::Element *count = Band.find("lblCount");
    print::Element *total = Band.find("lblTotal");
    const print::Value type = QuickRep.dataSet()->field("Totalizer Type");
    const int t = type.isNull() ? -1 : int(type.asFloat());
    bool showCount = count->Enabled, showTotal = total->Enabled;
    switch (t) {
    case 0: showCount = true; showTotal = false; break;
    case 1: showCount = false; showTotal = true; break;
    case 2: showCount = showTotal = true; break;
    case 3: showCount = showTotal = false; break;
    default:
        if (OtherShowsBoth)
            showCount = showTotal = true;
        break;
    }
    count->Enabled = showCount;
    total->Enabled = showTotal;
    return t >= 0 && t <= 3 ? t : -1;
}
