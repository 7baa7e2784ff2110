/*
 * Prints PLU lines with report totals, and a second form that adds group headings and subtotals to
 * the same lines. The base constructor sets up the columns, the zero test and the choice of
 * descriptor. The derived one wraps that detail handler, so a row is first judged and named, then
 * added to the group sums. The group footer prints those sums and clears them for the next group,
 * while the report summary works from expressions of its own.
 */
#include "models/sam6500/print/plu_print.h"

#include <cmath>

#include "framework/ecr_rpt.h"
#include "models/sam6500/reports/reports.h"
#include "platform/core/number_format.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/element.h"

namespace {

const char *const kPluAmountMask = "$###,###,###.00";
constexpr const char *kPluPluPrg = "tEcrPrgSamPLU";
constexpr double kPluCountLeft = 220, kPluAmountLeft = 280, kPluAverageLeft = 370, kPluPromoLeft = 460, kPluWasteLeft = 510;

// A whole number, halves to even.
std::int64_t rounded(double Value)
{
    // With the default rounding mode, which nearbyint follows, 2.5 becomes 2 and 3.5 becomes 4.
    return std::int64_t(std::nearbyint(Value));
}

} // namespace

TfrmEcrRptSam6500PluQr::TfrmEcrRptSam6500PluQr(tEcrRpt &Owner, const char *Title) : TQrEcrRpt6500(Owner, Title)
{
    const struct {
        const char *title;
        double left;
    } headings[] = {{"Mem Num", 16},           {"Descriptor", 110},  {"Count", kPluCountLeft}, {"Amount", kPluAmountLeft},
                    {"Average", kPluAverageLeft}, {"Promo", kPluPromoLeft}, {"Waste", kPluWasteLeft}};
    for (const auto &h : headings)
        ColumnHeaderBand1.label(h.title, h.left).bold();
    DetailBand1.field("Number", 16);
    DetailBand1.field("Desc", 110).named("QRDBText11");
    // Shares its position with the descriptor field above; the handler enables one of the two,
    // never both, or the texts would overprint.
    DetailBand1.label("", 110).named("lblPLUDesc");
    DetailBand1.field("Count", kPluCountLeft);
    DetailBand1.field("Amount", kPluAmountLeft).mask(kPluAmountMask);
    DetailBand1.expr("IF(Count <> 0, Amount / Count, 0)", kPluAverageLeft).mask(kPluAmountMask);
    DetailBand1.field("Promo", kPluPromoLeft);
    DetailBand1.field("Waste", kPluWasteLeft);
    DetailBand1.BeforePrint = [this](print::Band &Sender, bool &PrintBand) {
        PrintBand = !ZeroSkip || FieldValue("Count") != 0 || FieldValue("Amount") != 0;
        print::Element *desc = Sender.find("QRDBText11");
        print::Element *label = Sender.find("lblPLUDesc");
        // The elements persist from row to row, so both switches are set back first. Otherwise a
        // row whose PLU is not found would still show the name of an earlier one.
        desc->Enabled = true;
        label->Enabled = false;
        if (!PrintBand || !Consolidated())
            return;
        // The table may be null when the machine has no such program; the row then keeps its own
        // descriptor, as it does when the key is not found.
        db::Table *plus = ProgramTable(kPluPluPrg);
        if (plus && plus->FindKey({db::Value(FieldValue("Number"))})) {
            label->Caption = plus->FieldByName("Descriptor").AsString();
            label->Enabled = true;
            desc->Enabled = false;
        }
    };
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
    summary.expr("SUM(Count)", kPluCountLeft);
    summary.expr("SUM(Amount)", kPluAmountLeft).mask(kPluAmountMask);
    // Divides the sums instead of averaging the line averages: 1 item for 10.00 and 3 items for
    // 6.00 give 4.00, not 6.00.
    summary.expr("IF(SUM(Count) <> 0, SUM(Amount) / SUM(Count), 0)", kPluAverageLeft).mask(kPluAmountMask);
    summary.expr("SUM(Promo)", kPluPromoLeft);
    summary.expr("SUM(Waste)", kPluWasteLeft);
}

TfrmEcrRptSam6500PluByGroupQr::TfrmEcrRptSam6500PluByGroupQr(tEcrRpt &Owner)
    : TfrmEcrRptSam6500PluQr(Owner, "PLU By Group Report")
{
    // Clears what an earlier run may have left, since the sums belong to the form and outlive a
    // print.
    QuickRep.BeforePrint = [this](print::Report &, bool &) { clearSums(); };
    print::Band &group = QuickRep.addGroup("Group Number", "qrGroup");
    group.label("Group:", 16).bold();
    group.label("", 70).named("lblGroupName");
    group.BeforePrint = [this](print::Band &Sender, bool &) {
        const double number = FieldValue("Group Number");
        db::Table *groups = ProgramTable(sam6500::GroupPrgOf(this->Owner().Owner()));
        // Without a matching group the number is shown as a whole number, so 12.0 reads "12".
        Sender.find("lblGroupName")->Caption = groups && groups->FindKey({db::Value(number)})
                                                   ? groups->FieldByName("Descriptor").AsString()
                                                   : std::to_string(std::int64_t(number));
    };
    print::Band &footer = group.addFooter("qrGroupFooter");
    footer.label("", kPluCountLeft).named("qlblSubQty");
    footer.label("", kPluAmountLeft).named("qlblSubAmt");
    footer.label("", kPluAverageLeft).named("lblGroupAverage");
    footer.label("", kPluPromoLeft).named("lblSubPromo");
    footer.label("", kPluWasteLeft).named("lblSubWaste");
    footer.BeforePrint = [this](print::Band &Sender, bool &) {
        // Worked out from the sums before they are cleared; a group whose counts add up to 0 gets
        // an average of 0.
        const plat::Currency average =
            FCountSum != 0 ? plat::Currency::FromDouble(FAmountSum.ToDouble() / double(FCountSum)) : plat::Currency{};
        Sender.find("qlblSubQty")->Caption = std::to_string(FCountSum);
        Sender.find("qlblSubAmt")->Caption = plat::FloatToStrF(FAmountSum.ToDouble(), plat::FloatFormat::Fixed, 8, 2);
        Sender.find("lblGroupAverage")->Caption = plat::FloatToStrF(average.ToDouble(), plat::FloatFormat::Fixed, 15, 2);
        Sender.find("lblSubPromo")->Caption = std::to_string(FPromoSum);
        Sender.find("lblSubWaste")->Caption = std::to_string(FWasteSum);
        // Has to stay last: the captions above need the sums, and the next group must start from
        // zero.
        clearSums();
    };
    // Assigning a new handler replaces the old one, so the base form's handler is copied first and
    // called from the new one.
    const auto pluLine = DetailBand1.BeforePrint;
    DetailBand1.BeforePrint = [this, pluLine](print::Band &Sender, bool &PrintBand) {
        pluLine(Sender, PrintBand);
        // PrintBand was just set by the base handler. A line dropped for zero count and amount may
        // still hold promo or waste, and these then stay out of the group sums.
        if (!PrintBand)
            return;
        FCountSum += rounded(FieldValue("Count"));
        FAmountSum = FAmountSum + plat::Currency::FromDouble(FieldValue("Amount"));
        FWasteSum += rounded(FieldValue("Waste"));
        FPromoSum += rounded(FieldValue("Promo"));
    };
}

void TfrmEcrRptSam6500PluByGroupQr::clearSums()
{
    FCountSum = 0;
    FAmountSum = {};
    FPromoSum = 0;
    FWasteSum = 0;
}
