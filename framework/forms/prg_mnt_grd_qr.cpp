/*
 * Gives a program listing a report that reads through a table of its own. The constructor ties the
 * report to FOwnTable, a derived form adds the bands, and UseGridTable opens the table and takes
 * over how the grid's fields look. Prepare, Preview and Print each drop the hidden columns just
 * before the report runs, so UseGridTable has to be called before them.
 */
#include "framework/forms/prg_mnt_grd_qr.h"

#include <algorithm>

#include "foundation/global_values.h"
#include "platform/db/field.h"
#include "platform/print/band.h"
#include "platform/print/dataset_rows.h"
#include "platform/print/element.h"

TFrmEcrPrgMntGrdQr::TFrmEcrPrgMntGrdQr()
    : tblToUse(&FOwnTable), FRows(std::make_unique<print::DataSetRows>(FOwnTable))
{
    FOwnTable.SetDatabaseName(DataAlias);
    QuickRep.Page.PaperSize = print::Paper::Letter;
    QuickRep.Page.Orientation = print::Orientation::Portrait;
    QuickRep.PrintIfEmpty = false;
    QuickRep.setDataSet(FRows.get(), "tblToUse");
}

// Defined here because the unique_ptr needs the complete DataSetRows, which the header only
// declares.
TFrmEcrPrgMntGrdQr::~TFrmEcrPrgMntGrdQr() = default;

void TFrmEcrPrgMntGrdQr::UseGridTable(db::Table &GridTable)
{
    tblToUse = &GridTable;
    // A table that is already open keeps its database and name and takes over only the field
    // settings below.
    if (!FOwnTable.Active()) {
        FOwnTable.SetDatabaseName(GridTable.DatabaseName());
        FOwnTable.SetTableName(GridTable.TableName());
        FOwnTable.Open();
    }
    // Each field shows its rows as the grid's does.
    for (int i = 0; i < FOwnTable.FieldCount(); ++i) {
        db::Field &own = FOwnTable.Fields(i);
        // Fields are matched by name, not position; one the grid's table lacks keeps its own
        // settings.
        if (const db::Field *grid = GridTable.FindField(own.FieldName())) {
            own.Visible = grid->Visible;
            own.OnCarried = grid->OnCarried;
            own.OnShown = grid->OnShown;
        }
    }
}

void TFrmEcrPrgMntGrdQr::leaveOutUnshownColumns()
{
    // A field counts as hidden only if the open table has it and marks it not visible. With a
    // closed table or an unknown name it stays in.
    const auto shown = [this](const std::string &Field) {
        const db::Field *field = FOwnTable.Active() ? FOwnTable.FindField(Field) : nullptr;
        return !field || field->Visible;
    };
    for (const auto &band : QuickRep.bands())
        for (const auto &element : band->elements())
            if (element->Kind == print::ElementKind::Field && element->DataSet.empty() && !shown(element->DataField))
                element->Enabled = false;
    // A title over two fields stays while either is shown and goes when both are hidden. Nothing
    // here enables an element again, so what is left out stays out for this listing.
    for (const TTitle &title : FTitles)
        if (std::none_of(title.Fields.begin(), title.Fields.end(), shown))
            title.Label->Enabled = false;
}

print::Document TFrmEcrPrgMntGrdQr::Prepare()
{
    leaveOutUnshownColumns();
    return QuickRep.Prepare();
}

void TFrmEcrPrgMntGrdQr::Preview()
{
    leaveOutUnshownColumns();
    QuickRep.Preview();
}

bool TFrmEcrPrgMntGrdQr::Print()
{
    leaveOutUnshownColumns();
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
    // Widths of 80 and 120 put the columns at 0 and 80, and a third one would start at 200.
    double left = 0;
    for (const TColumn &c : Columns) {
        Titles(head.label(c.Title, left, 0, c.Width).bold(), {c.Field});
        detail.field(c.Field, left, 0, c.Width);
        left += c.Width;
    }
    return detail;
}

print::Element &TFrmEcrPrgMntGrdQr::Titles(print::Element &Label, std::vector<std::string> Fields)
{
    // The label is kept by address, so it must stay in place in its band as long as the listing is
    // used.
    FTitles.push_back({&Label, std::move(Fields)});
    return Label;
}
