#include "models/sam6500/print/plu_print.h"

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/element.h"
#include "platform/print/row_source.h"

namespace {

const char *const kAmountMask = "$###,###,###.00";
constexpr const char *kPluPrg = "tEcrPrgSamPLU";

} // namespace

TfrmEcrRptSam6500PluQr::TfrmEcrRptSam6500PluQr(tEcrRpt &Owner, const char *Title) : TQrEcrRpt6500(Owner, Title)
{
    const struct {
        const char *title;
        double left;
    } headings[] = {{"Mem Num", 16},  {"Descriptor", 110}, {"Count", 220}, {"Amount", 280},
                    {"Average", 370}, {"Promo", 460},      {"Waste", 510}};
    for (const auto &h : headings)
        ColumnHeaderBand1.label(h.title, h.left).bold();
    DetailBand1.field("Number", 16);
    DetailBand1.field("Desc", 110).named("QRDBText11");
    DetailBand1.label("", 110).named("lblPLUDesc");
    DetailBand1.field("Count", 220);
    DetailBand1.field("Amount", 280).mask(kAmountMask);
    DetailBand1.expr("IF(Count <> 0, Amount / Count, 0)", 370).mask(kAmountMask);
    DetailBand1.field("Promo", 460);
    DetailBand1.field("Waste", 510);
    DetailBand1.BeforePrint = [this](print::Band &Sender, bool &PrintBand) {
        PrintBand = !ZeroSkip || FieldValue("Count") != 0 || FieldValue("Amount") != 0;
        print::Element *desc = Sender.find("QRDBText11");
        print::Element *label = Sender.find("lblPLUDesc");
        desc->Enabled = true;
        label->Enabled = false;
        if (!PrintBand || !consolidated())
            return;
        auto *model = dynamic_cast<tEcr *>(this->Owner().Owner());
        tEcrPrg *prg = model ? model->FindPrg(kPluPrg) : nullptr;
        if (!prg)
            return;
        db::Table &plus = prg->OpenPrgTable();
        if (plus.FindKey({db::Value(FieldValue("Number"))})) {
            label->Caption = plus.FieldByName("Descriptor").AsString();
            label->Enabled = true;
            desc->Enabled = false;
        }
    };
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
    summary.expr("SUM(Count)", 220);
    summary.expr("SUM(Amount)", 280).mask(kAmountMask);
    summary.expr("IF(SUM(Count) <> 0, SUM(Amount) / SUM(Count), 0)", 370).mask(kAmountMask);
    summary.expr("SUM(Promo)", 460);
    summary.expr("SUM(Waste)", 510);
}

bool TfrmEcrRptSam6500PluQr::consolidated() const
{
    const print::RowSource *poll = QuickRep.namedDataSet("AllPolls");
    return poll && poll->field("Misc Info 3").asFloat() == -1;
}
