#include "models/sam6500/print/pair_prints.h"

#include "framework/ecr_rpt.h"
#include "platform/core/number_format.h"
#include "platform/print/element.h"
#include "platform/print/row_source.h"

namespace {

const char *const kPairAmountMask = "$###,###,###.00";
const char *const kPairRateMask = "###.00%";
constexpr double kPairLabelLeft = 16, kPairCountLeft = 120, kPairAmountLeft = 220, kPairAverageLeft = 340, kPairRateLeft = 460;

std::string twoDigits(int Value)
{
    return (Value < 10 ? "0" : "") + std::to_string(Value);
}

} // namespace

// Stem keeps its trailing blank, because it is both the start of the column names and the text
// compared to choose between day and time wording.
TQrEcrRpt6500Lines::TQrEcrRpt6500Lines(tEcrRpt &Owner, const char *Title, const char *Stem, int Lines,
                                       const std::function<std::string(int Line)> &Caption, bool SaleRate)
    : TQrEcrRpt6500(Owner, Title), FStem(Stem), FLines(Lines), FSaleRate(SaleRate)
{
    // The std::string makes this a comparison of text; two plain char pointers would be compared
    // by address.
    for (const auto &[title, left] : {std::pair{Stem == std::string("Day ") ? "Day" : "Time", kPairLabelLeft},
                                      std::pair{"Count", kPairCountLeft}, std::pair{"Amount", kPairAmountLeft},
                                      std::pair{"Average", kPairAverageLeft}})
        ColumnHeaderBand1.label(title, left).bold();
    if (SaleRate)
        ColumnHeaderBand1.label("Sale Rate", kPairRateLeft).bold();
    print::Band *band = &DetailBand1;
    for (int line = 1; line <= Lines; ++line) {
        // Each new band hangs on the one before it, not on the detail band, which keeps the lines
        // in order.
        if (line > 1)
            band = &band->addChild(FStem == "Day " ? "qrbDay" + twoDigits(line) : "qrbTime" + twoDigits(line));
        const std::string count = column(line, " Count"), total = column(line, " Total");
        band->label(Caption(line), kPairLabelLeft);
        band->field(count, kPairCountLeft);
        band->field(total, kPairAmountLeft).mask(kPairAmountMask);
        // The brackets hold together column names that contain blanks, such as [Day 01 Count]. A
        // zero count gives 0 instead of a division.
        band->expr("IF([" + count + "] <> 0, [" + total + "] / [" + count + "], 0)", kPairAverageLeft).mask(kPairAmountMask);
        if (SaleRate)
            band->label("", kPairRateLeft).named("lblRate");
        // The line number and column names are captured by value, since they are gone when the
        // handler runs.
        band->BeforePrint = [this, line, count, total](print::Band &Sender, bool &PrintBand) {
            if (line == 1)
                sumRow();
            PrintBand = !ZeroSkip || FieldValue(count) != 0 || FieldValue(total) != 0;
            if (print::Element *rate = Sender.find("lblRate")) {
                // A day without sales has no shares: every rate is 0.00%.
                const double sum = FTotal.ToDouble();
                // Scaled to percent before formatting: 25 out of 200 becomes 12.5.
                rate->Caption = sum == 0 ? "0.00%" : plat::FormatFloat(kPairRateMask, FieldValue(total) / sum * 100);
            }
        };
    }
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
    summary.label("", kPairCountLeft).named("lblCountSum");
    summary.label("", kPairAmountLeft).named("lblTotalSum");
    summary.label("", kPairAverageLeft).named("lblAverageSum");
    summary.BeforePrint = [this](print::Band &Sender, bool &) {
        Sender.find("lblCountSum")->Caption = plat::FloatToStr(FCount);
        Sender.find("lblTotalSum")->Caption = plat::FormatFloat(kPairAmountMask, FTotal.ToDouble());
        Sender.find("lblAverageSum")->Caption =
            plat::FormatFloat(kPairAmountMask, FCount != 0 ? FTotal.ToDouble() / FCount : 0);
    };
}

std::string TQrEcrRpt6500Lines::column(int Line, const char *Suffix) const
{
    return FStem + twoDigits(Line) + Suffix;
}

void TQrEcrRpt6500Lines::sumRow()
{
    // Starts afresh for each data row, so the sums describe the current row and do not build up
    // over several.
    FCount = 0;
    FTotal = {};
    for (int line = 1; line <= FLines; ++line) {
        FCount += FieldValue(column(line, " Count"));
        FTotal = FTotal + plat::Currency::FromDouble(FieldValue(column(line, " Total")));
    }
}

TfrmEcrRptSam6500DailyQr::TfrmEcrRptSam6500DailyQr(tEcrRpt &Owner)
    : TQrEcrRpt6500Lines(
          Owner, "Daily Report", "Day ", 31, [](int Line) { return "Day " + twoDigits(Line); }, false)
{
}

TfrmEcrRptSam6500TimeQr::TfrmEcrRptSam6500TimeQr(tEcrRpt &Owner)
    : TQrEcrRpt6500Lines(
          Owner, "Time Report", "Time ", 48,
          [](int Line) { return twoDigits((Line - 1) / 2) + ((Line - 1) % 2 ? ":30" : ":00"); }, true)
{
}

TfrmEcrRptSam6500GrnTtlQr::TfrmEcrRptSam6500GrnTtlQr(tEcrRpt &Owner) : TQrEcrRpt6500(Owner, "Grand Total")
{
    const struct {
        const char *title, *field;
        double left;
    } columns[] = {{"Gross Total", "Gross", 16}, {"Net Total", "Net", 200}, {"Negative Total", "Negative", 380}};
    for (const auto &c : columns) {
        ColumnHeaderBand1.label(c.title, c.left).bold();
        DetailBand1.field(c.field, c.left).mask(kPairAmountMask);
    }
}
