#pragma once

#include <string>

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/print/report.h"
#include "platform/print/row_source.h"

// The report the layout and export tests share: a title, a page header with
// the print date, a column header, a group on a field with a footer of sums,
// detail rows with display masks and a zero-skip rule that suppresses one of
// them, a summary and a page footer with the page count.
struct SampleReport {
    plat::ManualClock clock{plat::EncodeDateTime({2024, 3, 5}, {14, 7, 9, 0})};
    plat::Clock *previousClock = plat::setClock(&clock);
    print::MemoryRows rows{{"Group Number", "PLU Code", "Descriptor", "Count", "Amount"}};
    print::Report report;

    // extraRows more rows in a third group make the report run over more pages.
    explicit SampleReport(int extraRows = 0)
    {
        using print::BandKind;
        using print::Value;
        const struct { int group, plu; const char *name; double count, amount; } data[] = {
            {1, 1001, "Apples", 2, 3.5}, {1, 1002, "Pears", 1.5, 1234.5},
            {2, 2001, "Bread", 0, 0}, {2, 2002, "Milk", 3, 4.25},
        };
        for (const auto &d : data)
            rows.add({Value::ofInteger(d.group), Value::ofInteger(d.plu), Value::ofText(d.name),
                      Value::ofFloat(d.count), Value::ofMoney(d.amount)});
        for (int i = 1; i <= extraRows; ++i)
            rows.add({Value::ofInteger(3), Value::ofInteger(3000 + i), Value::ofText("Item " + std::to_string(i)),
                      Value::ofFloat(1), Value::ofMoney(i)});

        print::Report &r = report;
        r.ReportTitle = "PLU By Group";
        r.setDataSet(&rows);

        print::Band &page = r.addBand(BandKind::PageHeader, "TitleBand1");
        page.sysData(print::SysData::DateTime, 0).Caption = "Date Printed: ";
        page.sysData(print::SysData::ReportTitle, 360).center().size(12).bold();
        page.sysData(print::SysData::PageNumber, 720).right().Caption = "Page: ";

        r.addBand(BandKind::Title, "QRBand2", 30).label("PLU By Group Report", 0).size(14).bold();

        print::Band &head = r.addBand(BandKind::ColumnHeader, "ColumnHeaderBand1");
        head.label("PLU Code", 0).bold();
        head.label("Descriptor", 100).bold();
        head.label("Count", 600).bold().right();
        head.label("Amount", 700).bold().right();

        print::Band &group = r.addGroup("TheTable.Group Number", "qrGroup");
        group.label("Group:", 0).bold();
        group.field("Group Number", 60);

        print::Band &detail = r.addBand(BandKind::Detail, "DetailBand1");
        detail.field("PLU Code", 0);
        detail.field("Descriptor", 100);
        detail.field("Count", 600).mask("###,###,###.00").right();
        detail.field("Amount", 700, 2).mask("$###,###,###.00").right().named("qrAmount");
        detail.BeforePrint = [this](print::Band &, bool &PrintBand) {
            PrintBand = rows.field("Count").number != 0 || rows.field("Amount").number != 0;
        };

        print::Band &footer = group.addFooter("qrGroupFooter");
        footer.expr("'Group ' + TheTable.Group Number + ' total:'", 0);
        footer.expr("SUM(Count)", 600).mask("###,###,###.00").right();
        footer.expr("SUM(Amount)", 700).mask("$###,###,###.00").right();

        print::Band &summary = r.addBand(BandKind::Summary, "SummaryBand1");
        summary.label("TOTAL:", 0).bold();
        summary.expr("SUM(Amount)", 700).mask("$###,###,###.00").right();
        summary.expr("COUNT() + ' rows'", 720);

        print::Band &pageFooter = r.addBand(BandKind::PageFooter, "PageFooterBand1");
        pageFooter.sysData(print::SysData::PageNumber, 0).Caption = "Page ";
        pageFooter.sysData(print::SysData::PageCount, 50).Caption = "of ";
    }
    ~SampleReport() { plat::setClock(previousClock); }
};
