#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/band.h"
#include "platform/print/document.h"
#include "platform/print/page_setup.h"

namespace print {

class RowSource;

// A band report. Declare its bands and their elements, give it rows, then
// Prepare() lays it out into a Document of pages, Preview() shows it in the
// installed previewer and Print() sends it to the default printer.
//
//   print::Report r;
//   r.ReportTitle = "PLU Report";
//   r.setDataSet(&rows);
//   auto &head = r.addBand(print::BandKind::ColumnHeader);
//   head.label("PLU Code", 0).bold();
//   head.label("Amount", 700).bold().right();
//   auto &detail = r.addBand(print::BandKind::Detail);
//   detail.field("PLU Code", 0);
//   detail.field("Amount", 700).mask("$###,###,###.00").right();
//   auto &sum = r.addBand(print::BandKind::Summary);
//   sum.expr("SUM(Amount)", 700).mask("$###,###,###.00").right();
//
// Layout needs a QGuiApplication (fonts); the offscreen platform will do.
class Report {
public:
    Report();
    virtual ~Report();

    std::string ReportTitle;
    PageSetup Page;
    print::Font Font;              // the font of elements added from now on
    bool PrintIfEmpty = false;     // without rows: print the title, headers and summary, or nothing
    bool FirstPageHeader = true;   // the page header prints on the first page too
    bool LastPageFooter = true;    // the page footer prints on the last page too
    // Aggregates take in the rows whose detail band was suppressed as well.
    bool CountHiddenRows = true;

    // Runs when the report starts; clearing PrintReport prints nothing.
    std::function<void(Report &Sender, bool &PrintReport)> BeforePrint;
    std::function<void(Report &Sender)> AfterPrint;
    // Without a data set: asked before each row; leaving MoreData false ends
    // the rows. The handler sets the captions the bands print.
    std::function<void(bool &MoreData)> OnNeedData;

    // The rows of the detail band (not owned); `name` is how fields and
    // expressions may name it ("TheTable.Amount"). Without a data set and
    // without OnNeedData the detail band prints once.
    void setDataSet(RowSource *rows, std::string name = "TheTable");
    RowSource *dataSet() const { return rows_; }
    const std::string &dataSetName() const { return rowsName_; }
    // Another data set whose current row elements may print (Element::from,
    // "Name.Field" in expressions); the report does not move it.
    void addDataSet(std::string name, RowSource *rows);
    RowSource *namedDataSet(std::string_view name) const;

    // Title, PageHeader, ColumnHeader, Detail, Summary or PageFooter; one of each.
    Band &addBand(BandKind kind, std::string name = {}, double height = 20);
    // A group header on an expression (a field name is one); groups nest in
    // the order they are added, the first outermost.
    Band &addGroup(std::string expression, std::string name = {}, double height = 20);

    Band *band(std::string_view name) const;
    // The first band of that kind, or nullptr.
    Band *bandOf(BandKind kind) const;
    // An element of any band by name, or nullptr.
    Element *find(std::string_view name) const;
    const std::vector<std::unique_ptr<Band>> &bands() const { return bands_; }

    // Lays the report out. Throws EReportError for an unknown field, a faulty
    // expression or a band structure that cannot run.
    Document Prepare();
    // Prepares and shows the pages in the installed previewer; an empty
    // report shows nothing.
    void Preview();
    // Prepares and prints on the default printer; false when nothing printed
    // (no pages, or no printer, which the user is told).
    bool Print();

    // While preparing: the page being filled and the number of the current row.
    int PageNumber() const { return pageNumber_; }
    int RecordNumber() const { return recordNumber_; }

private:
    friend class Band;
    friend class LayoutEngine;
    Band &createBand(BandKind kind, std::string name, double height, Band *master);

    std::vector<std::unique_ptr<Band>> bands_;
    RowSource *rows_ = nullptr;
    std::string rowsName_;
    std::vector<std::pair<std::string, RowSource *>> dataSets_;
    int pageNumber_ = 0;
    int recordNumber_ = 0;
};

// Sees every document Prepare() lays out while installed (tests check each
// print through it); an empty one removes it. Returns the one it replaces.
using PreparedWatcher = std::function<void(const Document &)>;
PreparedWatcher setPreparedWatcher(PreparedWatcher watcher);

} // namespace print
