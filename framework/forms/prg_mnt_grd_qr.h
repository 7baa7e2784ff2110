#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/table.h"
#include "platform/print/report.h"

namespace print {
class DataSetRows;
}

// The base of the program listing print forms: a report (portrait Letter,
// nothing printed for an empty table) over the form's own table, which starts
// out pointed at the data alias. A derived listing declares its bands in its
// constructor, most often with the two helpers below:
//
//   AddListingHeader("Cashier");
//   AddColumns({{"Clerk Num", "Clerk Num", 80}, {"Descriptor", "Descriptor", 120}});
//
// (a landscape listing sets QuickRep.Page.Orientation before adding its header,
// which is laid out across the page width).
//
// The grid style hands it the program's table (tblToUse then refers to the
// grid's table) and, while the listing's own table is closed, points that one
// at the grid table's database and table name and opens it: the listing reads
// the rows through its own cursor and never moves the grid. It prints what
// the grid shows: each field as the grid's shows its row (a cell the row does
// not carry prints nothing, a value the send derives prints as sent), and no
// column the grid's table does not show (db::Field::Visible), nor the titles
// of only such columns (AddColumns, Titles).
class TFrmEcrPrgMntGrdQr {
public:
    TFrmEcrPrgMntGrdQr();
    virtual ~TFrmEcrPrgMntGrdQr();
    TFrmEcrPrgMntGrdQr(const TFrmEcrPrgMntGrdQr &) = delete;
    TFrmEcrPrgMntGrdQr &operator=(const TFrmEcrPrgMntGrdQr &) = delete;

    print::Report QuickRep;
    // The table the listing was made for: its own until the grid hands it one.
    db::Table *tblToUse;
    // The table the report reads its rows from.
    db::Table &QuickRepTable() { return FOwnTable; }

    // The grid's hand-over: tblToUse := Grid's table, and the listing's own
    // table, when closed, opened on the same database and table name.
    void UseGridTable(db::Table &GridTable);

    // The laid-out pages (what tests read), the preview and the printout.
    print::Document Prepare();
    void Preview();
    bool Print();

    // A page header with the print date and time at the left, the title
    // (20-point) in the middle and "Page : " with the page number at the right.
    print::Band &AddListingHeader(const std::string &Title);
    // One listing column: its heading, the field it prints and its width.
    struct TColumn {
        std::string Title;
        std::string Field;
        double Width;
    };
    // A column header band with the titles and a detail band with the fields,
    // left to right; returns the detail band.
    print::Band &AddColumns(const std::vector<TColumn> &Columns);
    // Label is the title of Fields: it is printed while the table shows one of them.
    print::Element &Titles(print::Element &Label, std::vector<std::string> Fields);

private:
    // Leaves out the fields of the columns the table does not show and the
    // titles of only such columns.
    void leaveOutUnshownColumns();

    struct TTitle {
        print::Element *Label;
        std::vector<std::string> Fields;
    };

    db::Table FOwnTable;
    std::unique_ptr<print::DataSetRows> FRows;
    std::vector<TTitle> FTitles;
};
