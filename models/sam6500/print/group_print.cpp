/*
 * Lays out one printed row per group and a totals row below. The constructor places the columns
 * once, and handlers do the rest at print time: the report handler zeroes two sums, the detail
 * handler decides whether a row prints and adds it to them, and the summary handler turns them
 * into captions. The sums live in the form between those calls, so the reset must come before the
 * first detail row.
 */
#include "models/sam6500/print/group_print.h"

#include "framework/ecr_rpt.h"
#include "models/sam6500/reports/reports.h"
#include "platform/core/number_format.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/element.h"

namespace {

const char *const kGroupAmountMask = "$###,###,###.00";
constexpr double kGroupNumberLeft = 16, kGroupNameLeft = 120, kGroupCountLeft = 220, kGroupAmountLeft = 320, kGroupAverageLeft = 430;

std::string sumText(double Value)
{
    // Gives two decimals and no currency sign, so the count can share it; callers with money put
    // the "$" in front.
    return plat::FloatToStrF(Value, plat::FloatFormat::Number, 12, 2);
}

} // namespace

TfrmEcrRptSam6500GrpQr::TfrmEcrRptSam6500GrpQr(tEcrRpt &Owner) : TQrEcrRpt6500(Owner, "Group Report")
{
    for (const auto &[title, left] :
         {std::pair{"Memory Number", kGroupNumberLeft}, std::pair{"Descriptor", kGroupNameLeft}, std::pair{"Count", kGroupCountLeft},
          std::pair{"Amount", kGroupAmountLeft}, std::pair{"Average", kGroupAverageLeft}})
        ColumnHeaderBand1.label(title, left).bold();
    DetailBand1.field("Number", kGroupNumberLeft);
    DetailBand1.field("Name", kGroupNameLeft);
    DetailBand1.field("Count", kGroupCountLeft).mask("###,###,###.00");
    DetailBand1.field("Total", kGroupAmountLeft).mask(kGroupAmountMask);
    DetailBand1.expr("IF(Count <> 0, Total / Count, 0)", kGroupAverageLeft).mask(kGroupAmountMask);
    QuickRep.BeforePrint = [this](print::Report &, bool &) {
        FCountSum = 0;
        FAmountSum = 0;
    };
    DetailBand1.BeforePrint = [this](print::Band &, bool &PrintBand) {
        PrintBand = !ZeroSkip || FieldValue("Count") != 0 || FieldValue("Total") != 0;
        // A row that is left out has no count and no total, so leaving early changes neither sum
        // and saves the table look-up.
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
    summary.label("Totals:", kGroupNumberLeft).bold();
    summary.label("", kGroupCountLeft).named("qrlblCountSum");
    summary.label("", kGroupAmountLeft).named("qrlblAmountSum");
    summary.label("", kGroupAverageLeft).named("qrlblAverageSum");
    summary.BeforePrint = [this](print::Band &Sender, bool &) {
        Sender.find("qrlblCountSum")->Caption = sumText(FCountSum);
        Sender.find("qrlblAmountSum")->Caption = "$" + sumText(FAmountSum);
        // A total of 25.00 over a count of 10 gives "$2.50"; a zero or negative count sum gives
        // "$0.00".
        Sender.find("qrlblAverageSum")->Caption = FCountSum > 0 ? "$" + sumText(FAmountSum / FCountSum) : "$0.00";
    };
}
