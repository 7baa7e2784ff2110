#include "models/sam6500/print/clerk_time_print.h"

#include <cmath>

#include "framework/ecr_rpt.h"
#include "platform/core/number_format.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/element.h"
#include "platform/print/row_source.h"

namespace {

constexpr const char *kCashierPrg = "tEcrPrgSamCashier";
constexpr double kLineHeight = 12;
constexpr double kNameLeft = 16, kNumberLeft = 150, kCodeLeft = 250;
constexpr double kDayLeft = 110, kTimeLeft = 150, kOutLeft = 260, kDayOutLeft = 330, kTimeOutLeft = 370;

struct THoursMinutes {
    std::int64_t Hours;
    std::int64_t Minutes;
};

// A time stored as H.MM: its whole hours and its minutes.
THoursMinutes hoursMinutes(double Time)
{
    const double hours = std::trunc(Time);
    return {std::int64_t(hours), std::int64_t(std::llround((Time - hours) * 100))};
}

std::string decimalHours(std::int64_t Hours, std::int64_t Minutes)
{
    return plat::FloatToStrF(double(Hours) + double(Minutes) / 60, plat::FloatFormat::Number, 15, 2);
}

std::string slotColumn(const char *Stem, int Slot)
{
    return Stem + std::to_string(Slot);
}

} // namespace

TFrmEcrRptSam6500ClrkTimeQr::TFrmEcrRptSam6500ClrkTimeQr(tEcrRpt &Owner)
    : TQrEcrRpt6500(Owner, "Clerk Time Report")
{
    DetailBand1.Height = 3 * kLineHeight + 4;
    DetailBand1.label("Descriptor", kNameLeft).bold();
    DetailBand1.label("Number", kNumberLeft).bold();
    DetailBand1.label("Secret Code", kCodeLeft).bold();
    DetailBand1.label("", kNameLeft, kLineHeight).named("lblName");
    DetailBand1.field("Memory Number", kNumberLeft, kLineHeight);
    DetailBand1.field("Secret Code", kCodeLeft, kLineHeight);
    DetailBand1.label("Day", kDayLeft, 2 * kLineHeight).bold();
    DetailBand1.label("Time", kTimeLeft, 2 * kLineHeight).bold();
    DetailBand1.BeforePrint = [this](print::Band &Sender, bool &PrintBand) {
        PrintBand = clerkShown();
        db::Table *cashiers = ProgramTable(kCashierPrg);
        Sender.find("lblName")->Caption = cashiers && cashiers->FindKey({db::Value(FieldValue("Memory Number"))})
                                              ? cashiers->FieldByName("Description").AsString()
                                              : "Undefined";
    };
    print::Band *band = &DetailBand1;
    for (int slot = 1; slot <= 8; ++slot) {
        band = &band->addChild("qrbSlot" + std::to_string(slot));
        const std::string stillOut = "StillOut" + std::to_string(slot);
        band->label("Time In", kNameLeft).bold();
        band->field(slotColumn("Day In ", slot), kDayLeft);
        band->field(slotColumn("Time In ", slot), kTimeLeft);
        band->label("Time Out", kOutLeft).bold();
        band->field(slotColumn("Day Out ", slot), kDayOutLeft);
        band->field(slotColumn("Time Out ", slot), kTimeOutLeft).named("dbTimeOut");
        band->label("Clerk Still Signed In", kTimeOutLeft).named(stillOut).disabled();
        band->BeforePrint = [this, slot, stillOut](print::Band &Sender, bool &PrintBand) {
            PrintBand = clerkShown() && (!ZeroSkip || signedIn(slot));
            const bool still = ZeroSkip && FieldValue(slotColumn("Time Out ", slot)) == 0 &&
                               FieldValue(slotColumn("Day Out ", slot)) == 0;
            Sender.find("dbTimeOut")->Enabled = !still;
            Sender.find(stillOut)->Enabled = still;
        };
    }
    print::Band &totals = band->addChild("qrbClerkTotals");
    totals.label("Totals", kNameLeft).bold();
    totals.label("Time (in min)", kDayLeft).bold();
    totals.field("Time", kDayLeft + 70);
    totals.label("Time (in dec)", kOutLeft).bold();
    totals.label("", kOutLeft + 70).named("lblTimeDec");
    totals.label("Pay", kTimeOutLeft + 60).bold();
    totals.field("Pay", kTimeOutLeft + 90);
    totals.BeforePrint = [this](print::Band &Sender, bool &PrintBand) {
        PrintBand = clerkShown();
        const THoursMinutes time = hoursMinutes(FieldValue("Time"));
        Sender.find("lblTimeDec")->Caption = decimalHours(time.Hours, time.Minutes);
    };
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
    summary.label("Grand Totals", kNameLeft).bold();
    summary.label("Time (in min)", kDayLeft).bold();
    summary.label("", kDayLeft + 70).named("lblTotalTime");
    summary.label("Time (in dec)", kOutLeft).bold();
    summary.label("", kOutLeft + 70).named("lblTotalTimeDec");
    summary.label("Pay", kTimeOutLeft + 60).bold();
    summary.expr("SUM(Pay)", kTimeOutLeft + 90).mask("$###,###,###.00");
    summary.BeforePrint = [this](print::Band &Sender, bool &) {
        const std::int64_t hours = FHours + FMinutes / 60, minutes = FMinutes % 60;
        Sender.find("lblTotalTime")->Caption =
            std::to_string(hours) + (minutes < 10 ? ":0" : ":") + std::to_string(minutes);
        Sender.find("lblTotalTimeDec")->Caption = decimalHours(hours, minutes);
    };
    QuickRep.BeforePrint = [this](print::Report &, bool &) { sumTimes(); };
}

bool TFrmEcrRptSam6500ClrkTimeQr::signedIn(int Slot) const
{
    // Midnight and no day (0 or empty) is a slot nobody signed in to.
    return FieldValue(slotColumn("Time In ", Slot)) != 0 || FieldValue(slotColumn("Day In ", Slot)) != 0;
}

bool TFrmEcrRptSam6500ClrkTimeQr::clerkShown() const
{
    return !ZeroSkip || FieldValue("Time") != 0 || signedIn(1);
}

void TFrmEcrRptSam6500ClrkTimeQr::sumTimes()
{
    FHours = 0;
    FMinutes = 0;
    print::RowSource *rows = QuickRep.dataSet();
    if (!rows)
        return;
    for (bool more = rows->first(); more; more = rows->next()) {
        const THoursMinutes time = hoursMinutes(rows->field("Time").asFloat());
        FHours += time.Hours;
        FMinutes += time.Minutes;
    }
    rows->first();
}
