/*
 * Prints a block for each clerk, made of a heading, eight sign-in slots and a totals line chained
 * as child bands, and closes with a summary. Times arrive as H.MM, where the digits after the
 * point are minutes, so they are split into hours and minutes before any arithmetic. When printing
 * begins, a pass over the rows adds up the grand time in FHours and FMinutes, and the summary band
 * formats those sums at the end. The heading, slots and totals share one test of the clerk, so
 * that they agree on leaving a clerk out.
 */
#include "models/sam6500/print/clerk_time_print.h"

#include <cmath>

#include "framework/ecr_rpt.h"
#include "platform/core/number_format.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/element.h"
#include "platform/print/row_source.h"

namespace {

constexpr const char *kClerkTimeCashierPrg = "tEcrPrgSamCashier";
constexpr double kClerkTimeLineHeight = 14;
constexpr double kClerkTimeNameLeft = 16, kClerkTimeNumberLeft = 150, kClerkTimeCodeLeft = 250;
// A total's value stands this far right of its caption.
constexpr double kClerkTimeTotalOffset = 84;
constexpr double kClerkTimeDayLeft = 110, kClerkTimeTimeLeft = 150, kClerkTimeOutLeft = 260, kClerkTimeDayOutLeft = 330, kClerkTimeTimeOutLeft = 370;

struct THoursMinutes {
    std::int64_t Hours;
    std::int64_t Minutes;
};

// A time stored as H.MM: its whole hours and its minutes.
THoursMinutes hoursMinutes(double Time)
{
    // 7.45 splits into 7 hours and 45 minutes. Rounding is needed because the fraction is inexact:
    // 8.29 - 8 times 100 comes to slightly less than 29, and cutting it would lose a minute.
    const double hours = std::trunc(Time);
    return {std::int64_t(hours), std::int64_t(std::llround((Time - hours) * 100))};
}

// Turns minutes into a fraction of an hour with two decimals: 7 hours 45 minutes become 7.75, not
// 7.45.
std::string decimalHours(std::int64_t Hours, std::int64_t Minutes)
{
    return plat::FloatToStrF(double(Hours) + double(Minutes) / 60, plat::FloatFormat::Number, 15, 2);
}

// The stem brings its own trailing blank: "Time In " and 3 give "Time In 3".
std::string slotColumn(const char *Stem, int Slot)
{
    return Stem + std::to_string(Slot);
}

} // namespace

TFrmEcrRptSam6500ClrkTimeQr::TFrmEcrRptSam6500ClrkTimeQr(tEcrRpt &Owner)
    : TQrEcrRpt6500(Owner, "Clerk Time Report")
{
    // Room for three lines: the titles, the clerk's values, and the "Day" and "Time" titles of the
    // slots below.
    DetailBand1.Height = 3 * kClerkTimeLineHeight + 4;
    DetailBand1.label("Descriptor", kClerkTimeNameLeft).bold();
    DetailBand1.label("Number", kClerkTimeNumberLeft).bold();
    DetailBand1.label("Secret Code", kClerkTimeCodeLeft).bold();
    DetailBand1.label("", kClerkTimeNameLeft, kClerkTimeLineHeight).named("lblName");
    DetailBand1.field("Memory Number", kClerkTimeNumberLeft, kClerkTimeLineHeight);
    DetailBand1.field("Secret Code", kClerkTimeCodeLeft, kClerkTimeLineHeight);
    DetailBand1.label("Day", kClerkTimeDayLeft, 2 * kClerkTimeLineHeight).bold();
    DetailBand1.label("Time", kClerkTimeTimeLeft, 2 * kClerkTimeLineHeight).bold();
    DetailBand1.BeforePrint = [this](print::Band &Sender, bool &PrintBand) {
        PrintBand = clerkShown();
        db::Table *cashiers = ProgramTable(kClerkTimeCashierPrg);
        // Looked up for each row by memory number. The field is read only after the key was found,
        // since otherwise the table would not stand on this clerk.
        Sender.find("lblName")->Caption = cashiers && cashiers->FindKey({db::Value(FieldValue("Memory Number"))})
                                              ? cashiers->FieldByName("Description").AsString()
                                              : "Undefined";
    };
    print::Band *band = &DetailBand1;
    for (int slot = 1; slot <= 8; ++slot) {
        band = &band->addChild("qrbSlot" + std::to_string(slot));
        const std::string stillOut = "StillOut" + std::to_string(slot);
        band->label("Time In", kClerkTimeNameLeft).bold();
        band->field(slotColumn("Day In ", slot), kClerkTimeDayLeft);
        band->field(slotColumn("Time In ", slot), kClerkTimeTimeLeft);
        band->label("Time Out", kClerkTimeOutLeft).bold();
        band->field(slotColumn("Day Out ", slot), kClerkTimeDayOutLeft);
        // The time and the "Still Signed In" label below occupy the same place, so the callback
        // enables exactly one of them.
        band->field(slotColumn("Time Out ", slot), kClerkTimeTimeOutLeft).named("dbTimeOut");
        band->label("Clerk Still Signed In", kClerkTimeTimeOutLeft).named(stillOut).disabled();
        band->BeforePrint = [this, slot, stillOut](print::Band &Sender, bool &PrintBand) {
            PrintBand = clerkShown() && (!ZeroSkip || signedIn(slot));
            // Day and time must both be 0, so a sign-out at midnight with a day still prints as a
            // time. An unused slot passes this test too, but its band is already left out by
            // signedIn.
            const bool still = ZeroSkip && FieldValue(slotColumn("Time Out ", slot)) == 0 &&
                               FieldValue(slotColumn("Day Out ", slot)) == 0;
            // Both elements are set on each row, because the band is reused and would otherwise
            // keep the state of the previous clerk.
            Sender.find("dbTimeOut")->Enabled = !still;
            Sender.find(stillOut)->Enabled = still;
        };
    }
    // Hangs below the eighth slot, where the loop left the band pointer.
    print::Band &totals = band->addChild("qrbClerkTotals");
    totals.label("Totals", kClerkTimeNameLeft).bold();
    totals.label("Time (in min)", kClerkTimeDayLeft).bold();
    totals.field("Time", kClerkTimeDayLeft + kClerkTimeTotalOffset);
    totals.label("Time (in dec)", kClerkTimeOutLeft).bold();
    totals.label("", kClerkTimeOutLeft + kClerkTimeTotalOffset).named("lblTimeDec");
    totals.label("Pay", kClerkTimeTimeOutLeft + 60).bold();
    totals.field("Pay", kClerkTimeTimeOutLeft + 90);
    totals.BeforePrint = [this](print::Band &Sender, bool &PrintBand) {
        PrintBand = clerkShown();
        // The field above prints the stored H.MM value; only the decimal form has to be
        // calculated.
        const THoursMinutes time = hoursMinutes(FieldValue("Time"));
        Sender.find("lblTimeDec")->Caption = decimalHours(time.Hours, time.Minutes);
    };
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
    summary.label("Grand Totals", kClerkTimeNameLeft).bold();
    summary.label("Time (in min)", kClerkTimeDayLeft).bold();
    summary.label("", kClerkTimeDayLeft + kClerkTimeTotalOffset).named("lblTotalTime");
    summary.label("Time (in dec)", kClerkTimeOutLeft).bold();
    summary.label("", kClerkTimeOutLeft + kClerkTimeTotalOffset).named("lblTotalTimeDec");
    summary.label("Pay", kClerkTimeTimeOutLeft + 60).bold();
    summary.expr("SUM(Pay)", kClerkTimeTimeOutLeft + 90).mask("$###,###,###.00");
    summary.BeforePrint = [this](print::Band &Sender, bool &) {
        // The sums are kept without carrying, so full hours are moved over here: 10 hours and 135
        // minutes become 12 and 15, printed as 12:15 and as 12.25 decimal hours.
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
    // Without "Zero Skip" the first test already shows every clerk. Otherwise a sign-in in slot 1
    // keeps a clerk whose time is still 0.
    return !ZeroSkip || FieldValue("Time") != 0 || signedIn(1);
}

void TFrmEcrRptSam6500ClrkTimeQr::sumTimes()
{
    // Starting from 0 keeps a repeated print from adding to the sums of the last one.
    FHours = 0;
    FMinutes = 0;
    print::RowSource *rows = QuickRep.dataSet();
    if (!rows)
        return;
    // Runs over all rows, including clerks that will not print; their time is 0 and does not
    // change the sums.
    for (bool more = rows->first(); more; more = rows->next()) {
        const THoursMinutes time = hoursMinutes(rows->field("Time").asFloat());
        // Hours and minutes are added separately, because adding H.MM values directly goes wrong:
        // 1.45 and 1.30 would give 2.75 instead of 3:15.
        FHours += time.Hours;
        FMinutes += time.Minutes;
    }
    // Puts the data set back on its first row after the pass has run it to the end.
    rows->first();
}
