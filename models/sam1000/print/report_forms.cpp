#include "models/sam1000/print/report_forms.h"

#include <cmath>

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "models/sam1000/reports/reports.h"
#include "platform/core/number_format.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/element.h"
#include "platform/print/row_source.h"

namespace {

// The nearest whole number, halves to the even one.
std::int64_t nearest(double Value) { return std::int64_t(std::nearbyint(Value)); }

void enable(print::Band &Band, const char *Name, bool On)
{
    if (print::Element *e = Band.find(Name))
        e->Enabled = On;
}

void caption(print::Band &Band, const char *Name, const std::string &Text) { Band.find(Name)->Caption = Text; }

TSam1000PrintLayout totalizerSpec(const char *Title, const char *NumberCaption, const char *NumberField,
                                bool TitleFromReport)
{
    TSam1000PrintLayout layout{Title,
                           {{"Descriptor", "Descriptor", 120, "", false, "QRDBText10"},
                            {"Count", "Count", 380, "", true, "lblCount"},
                            {"Total", "Total", 500, kSam1000MoneyMask, true, "lblTotal"}},
                           {"Count", "Total"}};
    if (NumberField)
        layout.Columns.insert(layout.Columns.begin(), {NumberCaption, NumberField, 16});
    layout.TitleFromReport = TitleFromReport;
    return layout;
}

TSam1000PrintLayout pluSpec(const char *Title)
{
    return {Title,
            {{"PLU Code", "PLU Code", 16},
             {"Description", "Descriptor", 110},
             {"Level", "Level", 290, "", true},
             {"Promo", "Promo", 340, "", true, "qrPromo"},
             {"Waste", "Waste", 390, "", true, "qrWaste"},
             {"Count", "Count", 470, "#,###.00", true},
             {"Total", "Total", 580, kSam1000MoneyMask, true}},
            {"Count", "Total"},
            {{"", "Promo", 340, "", true},
             {"", "Waste", 390, "", true},
             {"", "Count", 470, "", true},
             {"", "Total", 580, kSam1000MoneyMask, true}}};
}

} // namespace

// ---------------------------------------------------------------------------
// Totalizer prints

TQrEcrRptSam1000Fncl::TQrEcrRptSam1000Fncl(tEcrRpt &Owner)
    : TQrEcrRptSam1000(Owner, totalizerSpec("Financial", nullptr, nullptr, false))
{
    DetailBand1.BeforePrint = [this](print::Band &Sender, bool &PrintBand) {
        PrintBand = PassesZeroSkip({"Count", "Total"});
        if (ShowByType(Sender, true) == 3)
            PrintBand = false;
    };
}

TQrEcrRptSam1000DayShft::TQrEcrRptSam1000DayShft(tEcrRpt &Owner)
    : TQrEcrRptSam1000(Owner, totalizerSpec("Day Shift", "Total Number", "Totalizer Number", true))
{
    DetailBand1.BeforePrint = [this](print::Band &Sender, bool &PrintBand) {
        PrintBand = PassesZeroSkip({"Count", "Total"});
        if (PrintBand && ShowByType(Sender, false) == 3)
            PrintBand = false;
    };
}

TQrEcrRptSam1000Custom::TQrEcrRptSam1000Custom(tEcrRpt &Owner)
    : TQrEcrRptSam1000(Owner, totalizerSpec("Custom Report", "Custom Number", "Custom Number", false))
{
    QuickRep.BeforePrint = [this](print::Report &, bool &) { FLinePending = false; };
    DetailBand1.BeforePrint = [this](print::Band &Sender, bool &PrintBand) {
        PrintBand = PassesZeroSkip({"Count", "Total"});
        Sender.Frame.Top = FLinePending;
        const bool line = QuickRep.dataSet()->field("Line").asFloat() != 0;
        if (line)
            PrintBand = false;
        FLinePending = line;
        ShowByType(Sender, false);
    };
}

TQrEcrRptSam1000Employee::TQrEcrRptSam1000Employee(tEcrRpt &Owner)
    : TQrEcrRptSam1000(Owner, {"Employee Report",
                               {{"Empl Num", "Cashier Number", 16, "", false, "qrNum"},
                                {"Name", "Cashier Desc", 80, "", false, "qrDesc"},
                                {"Descriptor", "Descriptor", 200, "", false, "QRDBText10"},
                                {"Count", "Count", 440, "", true, "lblCount"},
                                {"Total", "Total", 560, kSam1000MoneyMask, true, "lblTotal"}},
                               {"Count", "Total"}})
{
    QuickRep.BeforePrint = [this](print::Report &, bool &) { FLastEmployee = -1; };
    DetailBand1.BeforePrint = [this](print::Band &Sender, bool &PrintBand) {
        PrintBand = PassesZeroSkip({"Count", "Total"});
        if (!PrintBand)
            return;
        const auto employee = std::int32_t(Value("Cashier Number"));
        enable(Sender, "qrNum", employee != FLastEmployee);
        enable(Sender, "qrDesc", employee != FLastEmployee);
        FLastEmployee = employee;
        const int type = sam1000::EmployeeTotalizerType(int(Value("Totalizer Number")));
        enable(Sender, "lblCount", type == 0 || type == 2);
        enable(Sender, "lblTotal", type == 1 || type == 2);
        if (type == 3)
            PrintBand = false;
    };
}

// ---------------------------------------------------------------------------
// Group prints

TQrEcrRptSam1000Grp::TQrEcrRptSam1000Grp(tEcrRpt &Owner)
    : TQrEcrRptSam1000(Owner, {"Group Report",
                               {{"Group Number", "Group Number", 16},
                                {"Descriptor", "Descriptor", 110},
                                {"Count", "Count", 330, "", true},
                                {"Amount", "Total", 450, kSam1000MoneyMask, true},
                                {"Add to Total", "Add Total", 480}},
                               {"Count", "Total"}})
{
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
    summary.Frame.Top = true;
    summary.label("", 330).right().named("lblCt");
    summary.label("", 450).right().named("lblAmt");
    QuickRep.BeforePrint = [this](print::Report &, bool &) {
        FCount = 0;
        FAmount = 0;
    };
    DetailBand1.AfterPrint = [this](print::Band &, bool Printed) {
        if (!Printed || QuickRep.dataSet()->field("Add Total").asFloat() == 0)
            return;
        FCount = nearest(double(FCount) + Value("Count"));
        FAmount += Value("Total");
    };
    summary.BeforePrint = [this](print::Band &Sender, bool &) {
        caption(Sender, "lblCt", std::to_string(FCount));
        caption(Sender, "lblAmt", plat::FloatToStrF(FAmount, plat::FloatFormat::Currency, 10, 2));
    };
}

TQrEcrRptSam1000GrpTp::TQrEcrRptSam1000GrpTp(tEcrRpt &Owner)
    : TQrEcrRptSam1000(Owner, {"Group Time Period",
                               {{"Time Period", "Time Period", 16, "", false, "qrTimePeriod"},
                                {"", "TimeDesc", 80, "", false, "qrTimeDesc"},
                                {"Group", "Group Number", 260, "", false, "qrGroup"},
                                {"", "GroupDesc", 300, "", false, "qrGroupDesc"},
                                {"Count", "Count", 480, "", true},
                                {"Amount", "Total", 600, kSam1000MoneyMask, true}},
                               {"Count", "Total"}})
{
    DetailBand1.label("Time Period Totals:", 300).bold().named("QRLabel19").disabled();
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
    summary.Frame.Top = true;
    summary.label("Totals:", 300).bold();
    summary.label("", 480).right().named("QRLabel20");
    summary.label("", 600).right().named("QRLabel21");
    QuickRep.BeforePrint = [this](print::Report &, bool &) {
        FCount = 0;
        FAmount = {};
    };
    DetailBand1.BeforePrint = [this](print::Band &Sender, bool &PrintBand) {
        PrintBand = PassesZeroSkip({"Count", "Total"});
        const bool periodTotal = Value("Group Number") == 100;
        Sender.Frame.Top = periodTotal;
        for (const char *name : {"qrTimePeriod", "qrTimeDesc", "qrGroup", "qrGroupDesc"})
            enable(Sender, name, !periodTotal);
        enable(Sender, "QRLabel19", periodTotal);
        if (periodTotal && PrintBand) {
            FCount = nearest(double(FCount) + Value("Count"));
            FAmount = FAmount + plat::Currency::FromDouble(Value("Total"));
        }
    };
    summary.BeforePrint = [this](print::Band &Sender, bool &) {
        caption(Sender, "QRLabel20", std::to_string(FCount));
        caption(Sender, "QRLabel21", plat::FloatToStrF(FAmount.ToDouble(), plat::FloatFormat::Currency, 15, 2));
    };
}

// ---------------------------------------------------------------------------
// PLU prints

TQrEcrRptSam1000PLU::TQrEcrRptSam1000PLU(tEcrRpt &Owner, const char *Title)
    : TQrEcrRptSam1000(Owner, pluSpec(Title))
{
    DetailBand1.BeforePrint = [this](print::Band &Sender, bool &PrintBand) {
        PrintBand = PassesZeroSkip({"Count", "Total"});
        const bool first = Value("Level") == 1;
        enable(Sender, "qrPromo", first);
        enable(Sender, "qrWaste", first);
    };
}

TQrEcrRptSam1000PLUByGroup::TQrEcrRptSam1000PLUByGroup(tEcrRpt &Owner)
    : TQrEcrRptSam1000PLU(Owner, "PLU By Group Report")
{
    if (const auto *model = dynamic_cast<const tEcr *>(Owner.Owner()))
        if (tEcrPrg *groups = model->FindPrg("tEcrPrgSam1000Group"))
            GroupTbl = &groups->OpenPrgTable();
    print::Band &header = QuickRep.addGroup("TheTable.Group Number", "QRGroup1");
    header.label("Group:", 16).bold();
    header.label("", 70).named("lblGroupName");
    print::Band &footer = header.addFooter("QRBand3");
    footer.label("", 340).right().named("lblGroupPromo");
    footer.label("", 390).right().named("lblGroupWaste");
    footer.label("", 470).right().named("qlblSubQty");
    footer.label("", 580).right().named("qlblSubAmt");
    const auto plu = DetailBand1.BeforePrint;
    DetailBand1.BeforePrint = [this, plu](print::Band &Sender, bool &PrintBand) {
        plu(Sender, PrintBand);
        if (!PrintBand)
            return;
        FGroupQty += nearest(Value("Count"));
        FGroupAmt = FGroupAmt + plat::Currency::FromDouble(Value("Total"));
        FGroupPromo += Value("Promo");
        FGroupWaste += Value("Waste");
    };
    header.BeforePrint = [this](print::Band &Sender, bool &) {
        const std::string number = plat::FloatToStr(Value("Group Number"));
        std::string name = number;
        if (GroupTbl && GroupTbl->FindKey({static_cast<long long>(Value("Group Number"))}))
            name = GroupTbl->FieldByName("Descriptor").AsString();
        caption(Sender, "lblGroupName", name);
    };
    footer.BeforePrint = [this](print::Band &Sender, bool &) {
        caption(Sender, "qlblSubQty", std::to_string(FGroupQty));
        caption(Sender, "qlblSubAmt", plat::FloatToStrF(FGroupAmt.ToDouble(), plat::FloatFormat::Fixed, 8, 2));
        caption(Sender, "lblGroupPromo", plat::FloatToStr(FGroupPromo));
        caption(Sender, "lblGroupWaste", plat::FloatToStr(FGroupWaste));
        FGroupQty = 0;
        FGroupAmt = {};
        FGroupPromo = FGroupWaste = 0;
    };
}

// ---------------------------------------------------------------------------
// Station and check track

TQrEcrRptSam1000Station::TQrEcrRptSam1000Station(tEcrRpt &Owner)
    : TQrEcrRptSam1000(Owner, {"Station Report", {}})
{
    ColumnHeaderBand1.label("Descriptor", 16).bold();
    ColumnHeaderBand1.label("Count", 300).bold().right();
    ColumnHeaderBand1.label("Total", 450).bold().right();
    print::Band *band = &DetailBand1;
    for (const char *line : {"Net", "Gross", "Coupon"}) {
        if (band != &DetailBand1 || std::string(line) != "Net")
            band = &band->addChild(std::string(line) + "Band");
        const std::string count = std::string(line) + " Count", total = std::string(line) + " Total";
        band->label(line, 16);
        band->field(count, 300).right();
        band->field(total, 450).right();
        band->BeforePrint = [this, count, total](print::Band &, bool &PrintBand) {
            PrintBand = PassesZeroSkip({count.c_str(), total.c_str()});
        };
    }
}

TQrEcrRptSam1000CheckTrack1::TQrEcrRptSam1000CheckTrack1(tEcrRpt &Owner)
    : TQrEcrRptSam1000(Owner, [] {
          TSam1000PrintLayout layout{"Check Track",
                                 {{"Table Number", "TableNum", 16},
                                  {"Employee", "EmployeeName", 110},
                                  {"Check Number", "CheckNum", 230},
                                  {"Guest Number", "GuestNum", 330},
                                  {"Time", "Hour", 430, "00"},
                                  {"", "Minute", 452, "00", false, "qrMinute"},
                                  {"Total", "Total", 600, kSam1000MoneyMask, true}}};
          layout.TitleFromReport = true;
          layout.Range = false;
          return layout;
      }())
{
    DetailBand1.label(":", 446);
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
    summary.label("Totals", 430).bold();
    summary.label("", 600).right().named("lblTotal");
    DetailBand1.AfterPrint = [this](print::Band &, bool Printed) {
        if (Printed)
            FSum = FSum + plat::Currency::FromDouble(Value("Total"));
    };
    summary.BeforePrint = [this](print::Band &Sender, bool &) {
        caption(Sender, "lblTotal", "$" + plat::FloatToStr(FSum.ToDouble()));
        FSum = {};
    };
}
