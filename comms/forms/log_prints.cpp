#include "comms/forms/log_prints.h"

#include <algorithm>

#include "platform/db/dataset.h"
#include "platform/print/dataset_rows.h"
#include "platform/print/printer.h"
#include "platform/print/row_source.h"
#include "platform/print/text_metrics.h"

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

namespace {

// The listing's columns: each as wide as its header or the widest value its
// field takes (a machine id of 16 letters), then a gap; in 7 points all nine
// fit across the page.
struct LogColumn {
    const char *header;
    const char *field;
    const char *widest;
};
const LogColumn kLogColumns[] = {
    {"Number", "ID", "000000"},
    {"Result", "Result", "TAPI CLOSED"},
    {"Machine ID", "MachineID", "Register 12 Back"},
    {"Store #", "StoreNumber", "00000"},
    {"Machine #", "MachineNumber", "00000"},
    {"Comm Type", "CommType", "Send Selected Progs"},
    {"Start Time", "StartTime", "12/31/2026 12:59:59 PM"},
    {"End Time", "EndTime", "12/31/2026 12:59:59 PM"},
    {"Duration", "Duration", "00:00:00"},
};

// The log's rows; none while it is closed (a root that never communicated
// has no log table), so that the listing shows its headers only.
std::unique_ptr<print::RowSource> logRows(db::DataSet &Log)
{
    if (Log.Active())
        return std::make_unique<print::DataSetRows>(Log);
    std::vector<std::string> fields;
    for (const LogColumn &c : kLogColumns)
        fields.push_back(c.field);
    return std::make_unique<print::MemoryRows>(fields);
}

} // namespace

TQrLogTable::TQrLogTable(db::DataSet &Log) : FRows(logRows(Log))
{
    Page.PaperSize = print::Paper::Letter;
    Page.Orientation = print::Orientation::Portrait;
    PrintIfEmpty = true;
    setDataSet(FRows.get());
    print::Band &title = addBand(print::BandKind::Title, "TitleBand1", 40);
    title.label("Log Table", 0);
    title.sysData(print::SysData::DateTime, 300);
    title.sysData(print::SysData::PageNumber, 600);
    constexpr double kGap = 6;
    constexpr double kPoints = 7;
    print::Band &header = addBand(print::BandKind::ColumnHeader, "ColumnHeaderBand1", 20);
    print::Band &detail = addBand(print::BandKind::Detail, "DetailBand1", 18);
    print::TextMeasure measure;
    double left = 0;
    for (const LogColumn &c : kLogColumns) {
        const print::Element &label = header.label(c.header, left).size(kPoints);
        detail.field(c.field, left).size(kPoints);
        left += std::max(measure.width(label.Font, c.header), measure.width(label.Font, c.widest)) + kGap;
    }
}

TQrLogTable::~TQrLogTable() = default;
