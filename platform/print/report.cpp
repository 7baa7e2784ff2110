/*
 * Builds a report's bands and data sets and runs it. Bands are created through one private
 * function, and a group is a band with an expression. Preview and Print both go through Prepare,
 * which lets a LayoutEngine produce the document and shows it to the installed watcher before
 * anyone else uses it.
 */
#include "platform/print/report.h"

#include <utility>

#include "platform/core/cp1252.h"
#include "platform/print/errors.h"
#include "platform/print/layout_engine.h"
#include "platform/print/previewer.h"
#include "platform/print/printer.h"

namespace print {

namespace {

// A function-local static is built on first use, so a watcher can be installed even during static
// initialisation.
PreparedWatcher &preparedWatcher()
{
    static PreparedWatcher watcher;
    return watcher;
}

} // namespace

PreparedWatcher setPreparedWatcher(PreparedWatcher watcher)
{
    return std::exchange(preparedWatcher(), std::move(watcher));
}

Report::Report() = default;

Report::~Report() = default;

void Report::setDataSet(RowSource *rows, std::string name)
{
    rows_ = rows;
    rowsName_ = std::move(name);
}

void Report::addDataSet(std::string name, RowSource *rows)
{
    // Names are unique without regard to case: adding "SALES" after "Sales" replaces the row
    // source and keeps the first spelling.
    for (auto &[n, r] : dataSets_)
        if (plat::sameTextNoCase(n, name)) {
            r = rows;
            return;
        }
    dataSets_.emplace_back(std::move(name), rows);
}

RowSource *Report::namedDataSet(std::string_view name) const
{
    for (const auto &[n, r] : dataSets_)
        if (plat::sameTextNoCase(n, name))
            return r;
    return nullptr;
}

Band &Report::createBand(BandKind kind, std::string name, double height, Band *master)
{
    // Each band is a separate heap object, so the references handed out stay valid when the vector
    // grows.
    bands_.push_back(std::unique_ptr<Band>(new Band(*this, kind, std::move(name), height, master)));
    return *bands_.back();
}

Band &Report::addBand(BandKind kind, std::string name, double height)
{
    // Both checks come before the band is created, so a rejected call leaves the report unchanged.
    if (!isSingleBandKind(kind))
        throw EReportError(std::string(bandKindName(kind)) + " bands are added through the band they belong to");
    if (bandOf(kind))
        throw EReportError(std::string("A report has one ") + bandKindName(kind) + " band");
    return createBand(kind, std::move(name), height, nullptr);
}

Band &Report::addGroup(std::string expression, std::string name, double height)
{
    Band &b = createBand(BandKind::GroupHeader, std::move(name), height, nullptr);
    b.Expression = std::move(expression);
    return b;
}

// Names are not checked for duplicates when bands are added; the earliest band with a matching
// name wins.
Band *Report::band(std::string_view name) const
{
    for (const auto &b : bands_)
        if (plat::sameTextNoCase(b->Name, name))
            return b.get();
    return nullptr;
}

Band *Report::bandOf(BandKind kind) const
{
    for (const auto &b : bands_)
        if (b->BandType == kind)
            return b.get();
    return nullptr;
}

Element *Report::find(std::string_view name) const
{
    for (const auto &b : bands_)
        if (Element *e = b->find(name))
            return e;
    return nullptr;
}

Document Report::Prepare()
{
    LayoutEngine engine(*this);
    Document document = engine.run();
    // The watcher is called for an empty document too, before Preview or Print decide whether to
    // go on.
    if (preparedWatcher())
        preparedWatcher()(document);
    return document;
}

void Report::Preview()
{
    const Document document = Prepare();
    if (!document.pages.empty())
        previewer().Preview(document);
}

bool Report::Print()
{
    const Document document = Prepare();
    // An empty document stops here, so the user gets no message about a missing printer when there
    // was nothing to print.
    return !document.pages.empty() && printer().PrintOnDefault(document);
}

} // namespace print
