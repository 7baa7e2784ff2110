#include "framework/forms/prg_mnt_grd_qr.h"

#include "foundation/global_values.h"
#include "platform/print/dataset_rows.h"

TFrmEcrPrgMntGrdQr::TFrmEcrPrgMntGrdQr()
    : tblToUse(&FOwnTable), FRows(std::make_unique<print::DataSetRows>(FOwnTable))
{
    FOwnTable.SetDatabaseName(DataAlias);
    QuickRep.Page.PaperSize = print::Paper::Letter;
    QuickRep.Page.Orientation = print::Orientation::Portrait;
    QuickRep.PrintIfEmpty = false;
    QuickRep.setDataSet(FRows.get(), "tblToUse");
}

TFrmEcrPrgMntGrdQr::~TFrmEcrPrgMntGrdQr() = default;

void TFrmEcrPrgMntGrdQr::UseGridTable(db::Table &GridTable)
{
    tblToUse = &GridTable;
    if (FOwnTable.Active())
        return;
    FOwnTable.SetDatabaseName(GridTable.DatabaseName());
    FOwnTable.SetTableName(GridTable.TableName());
    FOwnTable.Open();
}

print::Document TFrmEcrPrgMntGrdQr::Prepare()
{
    return QuickRep.Prepare();
}

void TFrmEcrPrgMntGrdQr::Preview()
{
    QuickRep.Preview();
}

bool TFrmEcrPrgMntGrdQr::Print()
{
    return QuickRep.Print();
}

print::Band &TFrmEcrPrgMntGrdQr::AddListingHeader(const std::string &Title)
{
    QuickRep.ReportTitle = Title;
    print::Band &band = QuickRep.addBand(print::BandKind::PageHeader, "PageHeaderBand1", 40);
    band.sysData(print::SysData::DateTime, 0, 4).named("QRSysDataDate");
    band.label(Title, QuickRep.Page.contentWidth() / 2, 0).center().size(20).bold().named("QRLabelTitle");
    print::Element &page = band.sysData(print::SysData::PageNumber, QuickRep.Page.contentWidth(), 4);
    page.right().named("QRSysDataPage").Caption = "Page : ";
    return band;
}

print::Band &TFrmEcrPrgMntGrdQr::AddColumns(const std::vector<TColumn> &Columns)
{
    print::Band &head = QuickRep.addBand(print::BandKind::ColumnHeader, "ColumnHeaderBand1");
    print::Band &detail = QuickRep.addBand(print::BandKind::Detail, "DetailBand1");
    double left = 0;
    for (const TColumn &c : Columns) {
        head.label(c.Title, left, 0, c.Width).bold();
        detail.field(c.Field, left, 0, c.Width);
        left += c.Width;
    }
    return detail;
}
