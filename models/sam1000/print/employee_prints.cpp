// The time keeping and group by employee prints: a block of bands an employee.
#include <cmath>

#include "framework/ecr_rpt.h"
#include "models/sam1000/print/report_forms.h"
#include "platform/core/number_format.h"
#include "platform/print/element.h"
#include "platform/print/row_source.h"

namespace {

// These counts also keep the band names apart. A seventh job band would be "QRChildBand7", the
// name of the first entry band, and a 31st group slot would be "ChildBand31", the name of the
// employee totals band.
constexpr int kJobs = 6, kEntries = 24, kGroupSlots = 30;

// The entry bands' names: 7 to 11, then 13 to 31 (12 is the entries' header).
std::string entryBandName(int Entry) { return "QRChildBand" + std::to_string(Entry <= 5 ? Entry + 6 : Entry + 7); }

} // namespace

// ---------------------------------------------------------------------------
// Time keeping

TQrEcrRptSam1000TmKpng::TQrEcrRptSam1000TmKpng(tEcrRpt &Owner) : TQrEcrRptSam1000(Owner, {"Time Keeping", {}})
{
    // The captions sit on the bands themselves, beside their values, so the common column header
    // has nothing to show.
    ColumnHeaderBand1.Enabled = false;
    DetailBand1.label("Clerk:", 16).bold();
    DetailBand1.field("Clerk", 60);
    DetailBand1.field("EmployeeName", 90);
    DetailBand1.label("Pay:", 240).bold();
    DetailBand1.field("Pay", 270).mask(kSam1000MoneyMask);
    DetailBand1.label("Tips:", 370).bold();
    DetailBand1.field("Tip Total", 410).mask(kSam1000MoneyMask);
    DetailBand1.label("In/Out Entries:", 500).bold().named("QRLabel16");
    DetailBand1.field("InOut Counter", 605).named("QRDBText13");
    // The in/out counter and its caption show only for ReportType 0. Both are set again for each
    // record, because the same band object serves every employee.
    DetailBand1.BeforePrint = [this](print::Band &Sender, bool &PrintBand) {
        const bool daily = Value("ReportType") == 0;
        Sender.find("QRLabel16")->Enabled = daily;
        Sender.find("QRDBText13")->Enabled = daily;
        PrintBand = PassesZeroSkip({"Pay", "Tip Total", "InOut Counter"});
        noteBand(PrintBand);
    };
    // Each new band is added as a child of the one before, not of the detail band, so the order of
    // these statements is the order of the chain: employee, jobs, entry header, entries, totals.
    print::Band *band = &DetailBand1;
    for (int j = 1; j <= kJobs; ++j) {
        const std::string job = std::to_string(j);
        band = &band->addChild("QRChildBand" + job);
        band->label("Job " + job, 30);
        band->field("Job" + job, 80);
        band->label("Regular:", 240).bold();
        band->field("Reg Job" + job, 300);
        band->label("OverTime:", 380).bold();
        band->field("OT Job" + job, 450);
        // The job number is captured by value because the loop's string is gone by the time the
        // report prints. The two local names keep the character pointers valid during the
        // PassesZeroSkip call.
        band->BeforePrint = [this, job](print::Band &, bool &PrintBand) {
            const std::string reg = "Reg Job" + job, ot = "OT Job" + job;
            PrintBand = PassesZeroSkip({reg.c_str(), ot.c_str()});
            noteBand(PrintBand);
        };
    }
    band = &band->addChild("QRChildBand12");
    band->label("In Time", 60).bold();
    band->label("Out Time", 140).bold();
    band->label("Job", 220).bold();
    band->BeforePrint = [this](print::Band &, bool &PrintBand) {
        // The header tests the same three amounts as the employee line and also stays away from
        // consolidated reports, whose entries are not printed either.
        PrintBand = !consolidated() && PassesZeroSkip({"Pay", "Tip Total", "InOut Counter"});
        noteBand(PrintBand);
        if (Value("ReportType") != 0)
            PrintBand = false;
    };
    for (int k = 1; k <= kEntries; ++k) {
        const std::string entry = "Entry " + std::to_string(k);
        band = &band->addChild(entryBandName(k));
        band->Tag = k;
        band->label(std::to_string(k), 30);
        band->field(entry + " In", 60);
        band->field(entry + " Out", 140);
        band->label("Break", 220).named("Break" + std::to_string(k));
        band->field(entry + " Job", 220).named("Job" + std::to_string(k));
        band->BeforePrint = [this, entry, k](print::Band &Sender, bool &PrintBand) {
            const std::string in = QuickRep.dataSet()->field(entry + " In").asString();
            const std::string out = QuickRep.dataSet()->field(entry + " Out").asString();
            // Under ZeroSkip an entry needs both times, and they may not both be "00:00". So
            // "00:00" to "08:00" prints, while an entry with an empty out time is dropped.
            PrintBand = !consolidated() &&
                        (!ZeroSkip || (!in.empty() && !out.empty() && !(in == "00:00" && out == "00:00")));
            if (PrintBand) {
                // The "Break" caption and the job field share position 220, so exactly one of them
                // is enabled; otherwise they would print over each other.
                const bool isBreak = QuickRep.dataSet()->field(entry + " Break").asFloat() != 0;
                Sender.find("Break" + std::to_string(k))->Enabled = isBreak;
                Sender.find("Job" + std::to_string(k))->Enabled = !isBreak;
            }
            // The note is taken before the ReportType test below, so an entry that passes counts
            // as data even when the report type then hides its band.
            noteBand(PrintBand);
            if (Value("ReportType") != 0)
                PrintBand = false;
        };
    }
    band = &band->addChild("ChildBand1");
    band->Frame.Top = true;
    band->label("Total Regular", 60).bold();
    band->label("", 160).named("lblTotalReg");
    band->label("Total Overtime", 300).bold();
    band->label("", 400).named("lblTotalOT");
    band->BeforePrint = [this](print::Band &Sender, bool &PrintBand) {
        // The sums are local and rebuilt from the six job fields of the current record, so nothing
        // carries over from one employee to the next.
        double regular = 0, overtime = 0;
        for (int j = 1; j <= kJobs; ++j) {
            regular += Value("Reg Job" + std::to_string(j));
            overtime += Value("OT Job" + std::to_string(j));
        }
        PrintBand = regular != 0;
        Sender.find("lblTotalReg")->Caption = plat::FloatToStrF(regular, plat::FloatFormat::General, 8, 0);
        Sender.find("lblTotalOT")->Caption = plat::FloatToStrF(overtime, plat::FloatFormat::General, 8, 0);
    };
    // As a summary band this comes after the employees, when FNothingPrinted has its final value.
    print::Band &noData = QuickRep.addBand(print::BandKind::Summary, "NoDataBand");
    noData.label("No Data Available", 16).bold();
    noData.BeforePrint = [this](print::Band &, bool &PrintBand) { PrintBand = FNothingPrinted; };
    // Resetting the flag at the start of each run keeps an earlier run of the same report object
    // from deciding whether the message appears.
    QuickRep.BeforePrint = [this](print::Report &, bool &) { FNothingPrinted = true; };
}

void TQrEcrRptSam1000TmKpng::noteBand(bool Printed)
{
    // The flag can only fall within a run: after calls with false, true, false it stays false,
    // because one printed band is enough to rule out "No Data Available".
    if (FNothingPrinted)
        FNothingPrinted = !Printed;
}

bool TQrEcrRptSam1000TmKpng::consolidated() const
{
    // Without an "AllPolls" data set the pointer is null and the report counts as not
    // consolidated; a "Misc Info 3" of -1 marks a consolidated one.
    const print::RowSource *poll = QuickRep.namedDataSet("AllPolls");
    return poll && poll->field("Misc Info 3").asFloat() == -1;
}

// ---------------------------------------------------------------------------
// Group by employee

TQrEcrRptSam1000GrpEmp::TQrEcrRptSam1000GrpEmp(tEcrRpt &Owner)
    : TQrEcrRptSam1000(Owner, [] {
          // The layout has to be complete before the base class is constructed, so a lambda called
          // on the spot switches Range off and returns it.
          TSam1000PrintLayout layout{"Group By Employee", {}};
          layout.Range = false;
          return layout;
      }())
{
    ColumnHeaderBand1.Enabled = false;
    DetailBand1.Name = "QRBand1";
    DetailBand1.Height = 41;
    DetailBand1.Frame.Bottom = true;
    DetailBand1.label("Employee", 13).bold();
    DetailBand1.field("EmployeeName", 88);
    DetailBand1.label("Group Description", 18, 20).bold();
    DetailBand1.label("Count", 313, 20).bold();
    DetailBand1.label("Amount", 638, 20).bold();
    // One slot with a count other than zero is enough to print the employee's heading. The running
    // sums are cleared here, ahead of the slot bands that add to them, even when the heading
    // itself is not printed.
    DetailBand1.BeforePrint = [this](print::Band &, bool &PrintBand) {
        PrintBand = false;
        for (int k = 1; k <= kGroupSlots; ++k)
            if (Value("Group#" + std::to_string(k) + " Count") != 0)
                PrintBand = true;
        FEmpCount = 0;
        FEmpTotal = 0;
    };
    print::Band *band = &DetailBand1;
    for (int k = 1; k <= kGroupSlots; ++k) {
        const std::string slot = "Group#" + std::to_string(k);
        band = &band->addChild("ChildBand" + std::to_string(k));
        band->field(slot, 19);
        band->field(slot + " Count", 328);
        band->field(slot + " Total", 689).mask(kSam1000MoneyMask).right();
        band->BeforePrint = [this, slot](print::Band &, bool &PrintBand) {
            const std::string count = slot + " Count", total = slot + " Total";
            PrintBand = PassesZeroSkip({count.c_str(), total.c_str()});
            // Only slots that print are added, so the employee totals agree with the lines above
            // them. The count is read as a double and rounded to a whole number before it is
            // summed.
            if (PrintBand) {
                FEmpCount += std::int32_t(std::nearbyint(Value(count)));
                FEmpTotal += Value(total);
            }
        };
    }
    band = &band->addChild("ChildBand31", 25);
    band->Frame.Top = true;
    band->label("Employee Totals", 314).bold().right();
    band->label("", 328).named("lblCount");
    band->label("", 689).right().named("lblTotal");
    // The employee's sums pass into the grand totals here, after the last slot band and before the
    // next employee's detail band clears them. This must stay a single step per employee: counts
    // of 3 and 4 give a grand count of 7.
    band->BeforePrint = [this](print::Band &Sender, bool &PrintBand) {
        PrintBand = FEmpCount != 0 || FEmpTotal != 0;
        Sender.find("lblCount")->Caption = std::to_string(FEmpCount);
        Sender.find("lblTotal")->Caption = Sam1000DollarText(FEmpTotal);
        FGrandCount += FEmpCount;
        FGrandTotal += FEmpTotal;
    };
    print::Band &grand = QuickRep.addBand(print::BandKind::Summary, "QRBand2", 25);
    grand.label("Grand Totals", 314).bold().right();
    grand.label("", 328).named("lblGCount");
    grand.label("", 689).right().named("lblGTotal");
    // The captions are filled when the band is about to print, because the grand sums are complete
    // only after the last employee.
    grand.BeforePrint = [this](print::Band &Sender, bool &PrintBand) {
        PrintBand = FGrandCount != 0 || FGrandTotal != 0;
        Sender.find("lblGCount")->Caption = std::to_string(FGrandCount);
        Sender.find("lblGTotal")->Caption = Sam1000DollarText(FGrandTotal);
    };
}
