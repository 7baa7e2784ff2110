#include "models/sam6500/print/group_print.h"

#include "framework/ecr_rpt.h"
#include "models/sam6500/reports/reports.h"
#include "platform/core/number_format.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/element.h"

namespace {

const char *const kAmountMask = "$###,###,###.00";
constexpr double kNumberLeft = 16, kNameLeft = 110, kCountLeft = 220, kAmountLeft = 320, kAverageLeft = 430;

std::string sumText(double Value)
{
    return plat::FloatToStrF(Value, plat::FloatFormat::Number, 12, 2);
}

} // namespace

TfrmEcrRptSam6500GrpQr::TfrmEcrRptSam6500GrpQr(tEcrRpt &Owner) : TQrEcrRpt6500(Owner, "Group Report")
{
    for (const auto &[title, left] :
         {std::pair{"Memory Number", kNumberLeft}, std::pair{"Descriptor", kNameLeft}, std::pair{"Count", kCountLeft},
          std::pair{"Amount", kAmountLeft}, std::pair{"Average", kAverageLeft}})
        ColumnHeaderBand1.label(title, left).bold();
    DetailBand1.field("Number", kNumberLeft);
    DetailBand1.field("Name", kNameLeft);
    DetailBand1.field("Count", kCountLeft).mask("###,###,###.00");
    DetailBand1.field("Total", kAmountLeft).mask(kAmountMask);
    DetailBand1.expr("IF(Count <> 0, Total / Count, 0)", kAverageLeft).mask(kAmountMask);
    QuickRep.BeforePrint = [this](print::Report &, bool &) {
        FCountSum = 0;
        FAmountSum = 0;
    };
    DetailBand1.BeforePrint = [this](print::Band &, bool &PrintBand) {
        PrintBand = !ZeroSkip || FieldValue("Count") != 0 || FieldValue("Total") != 0;
        if (!PrintBand)
            return;
        // Groups the program does not know, or keeps out of the total, add nothing.
        db::Table *groups = ProgramTable(sam6500::GroupPrgOf(this->Owner().Owner()));
        if (groups && groups->FindKey({db::Value(FieldValue("Number"))}) &&
            !groups->FieldByName("NONAddToGrpTtl").AsBoolean()) {
            FCountSum += FieldValue("Count");
            FAmountSum += FieldValue("Total");
        }
    };
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
    summary.label("Totals:", kNumberLeft).bold();
    summary.label("", kCountLeft).named("qrlblCountSum");
    summary.label("", kAmountLeft).named("qrlblAmountSum");
    summary.label("", kAverageLeft).named("qrlblAverageSum");
    summary.BeforePrint = [this](print::Band &Sender, bool &) {
        Sender.find("qrlblCountSum")->Caption = sumText(FCountSum);
        Sender.find("qrlblAmountSum")->Caption = "$" + sumText(FAmountSum);
        Sender.find("qrlblAverageSum")->Caption = FCountSum > 0 ? "$" + sumText(FAmountSum / FCountSum) : "$0.00";
    };
}
