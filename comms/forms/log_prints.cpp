#include "comms/forms/log_prints.h"

#include "platform/print/dataset_rows.h"
#include "platform/print/printer.h"
#include "platform/print/row_source.h"

print::Document LinesDocument(const std::vector<std::string> &Lines)
{
    print::MemoryRows rows({"Line"});
    for (const std::string &line : Lines)
        rows.add({print::Value::ofText(line)});
    print::Report report;
    report.setDataSet(&rows);
    report.addBand(print::BandKind::Detail, {}, 16).field("Line", 0);
    return report.Prepare();
}

bool PrintLines(const std::vector<std::string> &Lines)
{
    return print::printer().PrintOnDefault(LinesDocument(Lines));
}

TQrLogTable::TQrLogTable(db::DataSet &Log) : FRows(std::make_unique<print::DataSetRows>(Log))
{
    Page.PaperSize = print::Paper::Letter;
    Page.Orientation = print::Orientation::Portrait;
    PrintIfEmpty = true;
    setDataSet(FRows.get());
    print::Band &title = addBand(print::BandKind::Title, "TitleBand1", 40);
    title.label("Log Table", 0);
    title.sysData(print::SysData::DateTime, 300);
    title.sysData(print::SysData::PageNumber, 600);
    struct Column {
        const char *header;
        const char *field;
        double left;
    };
    static const Column columns[] = {
        {"Number", "ID", 0},           {"Result", "Result", 50},         {"Machine ID", "MachineID", 120},
        {"Store #", "StoreNumber", 220}, {"Machine #", "MachineNumber", 270}, {"Comm Type", "CommType", 330},
        {"Start Time", "StartTime", 400}, {"End Time", "EndTime", 520},   {"Duration", "Duration", 640},
    };
    print::Band &header = addBand(print::BandKind::ColumnHeader, "ColumnHeaderBand1", 20);
    print::Band &detail = addBand(print::BandKind::Detail, "DetailBand1", 18);
    for (const Column &c : columns) {
        header.label(c.header, c.left);
        detail.field(c.field, c.left);
    }
}

TQrLogTable::~TQrLogTable() = default;
