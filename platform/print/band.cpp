/*
 * Fills a report's bands with elements and creates the bands that hang on them. The element makers
 * all end in add(), which appends to the band's list and returns a reference through which the
 * caller sets the rest. Dependent bands are created through the report and tied to their owner by
 * master_ alone, so the checks for an existing footer or header search the report's bands. A
 * combination that is not allowed throws EReportError before any band is created.
 */
#include "platform/print/band.h"

#include <algorithm>

#include "platform/core/cp1252.h"
#include "platform/print/errors.h"
#include "platform/print/report.h"

namespace print {

// The switch has no default, so a compiler can warn when a new kind lacks a name. The empty string
// is left for a value outside the enum.
const char *bandKindName(BandKind kind)
{
    switch (kind) {
    case BandKind::Title: return "Title";
    case BandKind::PageHeader: return "PageHeader";
    case BandKind::ColumnHeader: return "ColumnHeader";
    case BandKind::GroupHeader: return "GroupHeader";
    case BandKind::Detail: return "Detail";
    case BandKind::SubDetailHeader: return "SubDetailHeader";
    case BandKind::SubDetail: return "SubDetail";
    case BandKind::SubDetailFooter: return "SubDetailFooter";
    case BandKind::Child: return "Child";
    case BandKind::GroupFooter: return "GroupFooter";
    case BandKind::Summary: return "Summary";
    case BandKind::PageFooter: return "PageFooter";
    }
    return "";
}

// A kind added later counts as repeatable until it is listed here.
bool isSingleBandKind(BandKind kind)
{
    switch (kind) {
    case BandKind::Title:
    case BandKind::PageHeader:
    case BandKind::ColumnHeader:
    case BandKind::Detail:
    case BandKind::Summary:
    case BandKind::PageFooter:
        return true;
    default:
        return false;
    }
}

// The report and the master are referred to, not owned, and must outlive the band's use of them.
Band::Band(Report &report, BandKind kind, std::string name, double height, Band *master)
    : BandType(kind), Name(std::move(name)), Height(height), report_(report), master_(master)
{
}

Element &Band::add(ElementKind kind, double left, double top, double width, double height)
{
    // Each element has its own allocation, so references handed out earlier stay valid when the
    // vector grows or is reordered.
    elements_.push_back(std::make_unique<Element>(kind, report_.Font));
    Element &e = *elements_.back();
    e.Left = left;
    e.Top = top;
    e.Width = width;
    e.Height = height;
    return e;
}

Element &Band::label(std::string caption, double left, double top, double width)
{
    Element &e = add(ElementKind::Label, left, top, width, 0);
    e.Caption = std::move(caption);
    return e;
}

// Only the name is stored; no data is looked up at this point.
Element &Band::field(std::string dataField, double left, double top, double width)
{
    Element &e = add(ElementKind::Field, left, top, width, 0);
    e.DataField = std::move(dataField);
    return e;
}

Element &Band::expr(std::string expression, double left, double top, double width)
{
    Element &e = add(ElementKind::Expression, left, top, width, 0);
    e.Expression = std::move(expression);
    return e;
}

Element &Band::sysData(SysData data, double left, double top, double width)
{
    Element &e = add(ElementKind::SysData, left, top, width, 0);
    e.Data = data;
    return e;
}

Element &Band::line(double left, double top, double width)
{
    return shape(Shape::HorLine, left, top, width, 0);
}

Element &Band::shape(print::Shape shape, double left, double top, double width, double height)
{
    Element &e = add(ElementKind::Shape, left, top, width, height);
    e.ShapeKind = shape;
    return e;
}

Element &Band::image(QImage picture, double left, double top, double width, double height)
{
    Element &e = add(ElementKind::Image, left, top, width, height);
    e.Picture = std::move(picture);
    return e;
}

// There is no check for an existing child, unlike footers and headers.
Band &Band::addChild(std::string name, double height)
{
    return report_.createBand(BandKind::Child, std::move(name), height, this);
}

// The owner's kind decides the footer's: GroupHeader gives GroupFooter, SubDetail gives
// SubDetailFooter, and anything else throws.
Band &Band::addFooter(std::string name, double height)
{
    BandKind kind;
    if (BandType == BandKind::GroupHeader)
        kind = BandKind::GroupFooter;
    else if (BandType == BandKind::SubDetail)
        kind = BandKind::SubDetailFooter;
    else
        throw EReportError("Band " + Name + " cannot have a footer");
    // Both tests are needed. Another group's footer has the same kind but a different master, and
    // a sub-detail's header has the same master but a different kind.
    for (const auto &b : report_.bands())
        if (b->master_ == this && b->BandType == kind)
            throw EReportError("Band " + Name + " already has a footer");
    return report_.createBand(kind, std::move(name), height, this);
}

Band &Band::addHeader(std::string name, double height)
{
    if (BandType != BandKind::SubDetail)
        throw EReportError("Band " + Name + " cannot have a header");
    for (const auto &b : report_.bands())
        if (b->master_ == this && b->BandType == BandKind::SubDetailHeader)
            throw EReportError("Band " + Name + " already has a header");
    return report_.createBand(BandKind::SubDetailHeader, std::move(name), height, this);
}

// A sub-detail may itself be the master, so levels can nest, and one master may have several.
Band &Band::addSubDetail(ChildRows rows, std::string dataSet, std::string name, double height)
{
    if (BandType != BandKind::Detail && BandType != BandKind::SubDetail)
        throw EReportError("Band " + Name + " cannot have a sub-detail");
    Band &b = report_.createBand(BandKind::SubDetail, std::move(name), height, this);
    // The row source and data set name are set after creation, because createBand takes only what
    // all bands share.
    b.Rows = std::move(rows);
    b.DataSet = std::move(dataSet);
    return b;
}

// With equal names the first in drawing order wins, so bringToFront can change the result. The
// band keeps ownership of the element.
Element *Band::find(std::string_view name) const
{
    for (const auto &e : elements_)
        if (plat::sameTextNoCase(e->Name, name))
            return e.get();
    return nullptr;
}

// Matches by address, not by name; an element of another band is not found and nothing changes.
// Later elements draw over earlier ones, so the end of the list is the front. For A, B, C,
// bringing B forward gives A, C, B, with the others keeping their order.
void Band::bringToFront(const Element &element)
{
    const auto it = std::find_if(elements_.begin(), elements_.end(),
                                 [&](const auto &e) { return e.get() == &element; });
    if (it != elements_.end())
        std::rotate(it, it + 1, elements_.end());
}

} // namespace print
