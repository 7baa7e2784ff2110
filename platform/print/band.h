#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/element.h"

namespace print {

class Report;
class RowSource;

enum class BandKind {
    Title,            // once, at the top of the first page
    PageHeader,       // at the top of every page
    ColumnHeader,     // below the page header on every page (below the title on the first)
    GroupHeader,      // when its group's expression changes
    Detail,           // once per row
    SubDetailHeader,  // before the rows of a sub-detail
    SubDetail,        // once per row of the current master row's child rows
    SubDetailFooter,  // after the rows of a sub-detail
    Child,            // right after the band it follows
    GroupFooter,      // when its group ends
    Summary,          // once, after the last row
    PageFooter,       // at the bottom of every page
};

const char *bandKindName(BandKind kind);
// The kinds a report holds at most one band of, added to the report itself
// (title, page header, column header, detail, summary, page footer).
bool isSingleBandKind(BandKind kind);

// Lines drawn along the band's edges.
struct Frame {
    bool Top = false, Bottom = false, Left = false, Right = false;
    double Width = 1;
};

// The rows of a sub-detail for the current master row. The source stays the
// caller's; it must live until the next call or the end of the report.
// nullptr means no rows.
using ChildRows = std::function<RowSource *()>;

// A band of a report: a strip across the page that prints its elements. A
// band is made by its report (Report::addBand, Report::addGroup) or by the
// band it belongs to (addChild, addFooter, addHeader, addSubDetail).
class Band {
public:
    BandKind BandType;
    std::string Name;
    double Height;
    bool Enabled = true;          // a disabled band is skipped with its child bands
    bool ForceNewPage = false;    // starts a new page unless the page is still empty
    int Tag = 0;
    print::Frame Frame;
    std::string Expression;       // GroupHeader: the group's key
    bool ReprintOnNewPage = false; // GroupHeader: printed again at the top of each new page of its group
    std::string DataSet;          // SubDetail: the name its rows go by
    ChildRows Rows;               // SubDetail: where its rows come from

    // Runs before the band prints; clearing PrintBand suppresses it. Child
    // bands are processed, and their handlers run, either way.
    std::function<void(Band &Sender, bool &PrintBand)> BeforePrint;
    std::function<void(Band &Sender, bool BandPrinted)> AfterPrint;

    Element &label(std::string caption, double left, double top = 0, double width = 0);
    Element &field(std::string dataField, double left, double top = 0, double width = 0);
    Element &expr(std::string expression, double left, double top = 0, double width = 0);
    Element &sysData(SysData data, double left, double top = 0, double width = 0);
    // A horizontal line of that width.
    Element &line(double left, double top, double width);
    Element &shape(print::Shape shape, double left, double top, double width, double height);
    Element &image(QImage picture, double left, double top, double width, double height);

    // A band printed right after this one (chains: a child's child follows the child).
    Band &addChild(std::string name = {}, double height = 20);
    // A group header's footer, or a sub-detail's footer.
    Band &addFooter(std::string name = {}, double height = 20);
    // A sub-detail's header.
    Band &addHeader(std::string name = {}, double height = 20);
    // Rows printed after each row of this detail (or sub-detail) band.
    Band &addSubDetail(ChildRows rows, std::string dataSet, std::string name = {}, double height = 20);

    Element *find(std::string_view name) const;
    // Draws the element last, over the others.
    void bringToFront(const Element &element);
    const std::vector<std::unique_ptr<Element>> &elements() const { return elements_; }

    // The band this one belongs to: the band a child follows, a footer's group
    // header or sub-detail, a sub-detail's master band; nullptr for the others.
    Band *master() const { return master_; }
    Report &report() const { return report_; }
    // Whether the band printed when it was last processed.
    bool Printed() const { return printed_; }

    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

private:
    friend class Report;
    friend class LayoutEngine;
    Band(Report &report, BandKind kind, std::string name, double height, Band *master);
    Element &add(ElementKind kind, double left, double top, double width, double height);

    Report &report_;
    Band *master_;
    std::vector<std::unique_ptr<Element>> elements_;
    bool printed_ = false;
};

} // namespace print
