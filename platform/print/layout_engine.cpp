/*
 * Turns a report into a finished document in one pass over its rows. Set-up sorts the bands into
 * data levels and binds fields and expressions to them. Rows then pass through processBand, which
 * calls the handlers and updates totals, to layBand, which measures a band and places it at y_. A
 * band that does not fit makes layBand start a page, which enters processBand again for footers
 * and headers, so y_, inPageFurniture_, openGroups_ and holding_ must be right whenever a band
 * prints. Totals known only at the end are filled in last.
 */
#include "platform/print/layout_engine.h"

#include <algorithm>

#include "platform/core/cp1252.h"
#include "platform/print/errors.h"
#include "platform/print/row_source.h"

namespace print {

namespace {

// Rows asked for one at a time from the report's OnNeedData handler.
class NeedDataRows : public RowSource {
public:
    // Keeps a reference to the report's handler, so the report has to outlive this object.
    explicit NeedDataRows(const std::function<void(bool &)> &needData) : needData_(needData) {}
    bool first() override { return next(); }
    bool next() override
    {
        // A handler that leaves the flag alone ends the rows.
        bool more = false;
        needData_(more);
        return more;
    }
    // No field is ever found here, so reading one from these rows raises the error in Slot::live.
    int fieldIndex(std::string_view) const override { return -1; }
    Value value(int) const override { return {}; }

private:
    const std::function<void(bool &)> &needData_;
};

// The one pass of a report without rows of its own.
class SingleRow : public RowSource {
public:
    // True here and false from next() send runRows round once. As a row is always found,
    // PrintIfEmpty plays no part.
    bool first() override { return true; }
    bool next() override { return false; }
    int fieldIndex(std::string_view) const override { return -1; }
    Value value(int) const override { return {}; }
};

} // namespace

// A data level: the report's own rows, or the rows of one sub-detail.
struct LayoutEngine::Level {
    // Empty when the data set has no name; namedLevel then passes the level over.
    std::string name;
    Band *detail = nullptr;
    // Not owned. For a sub-detail it is null until runSubDetail asks for the rows that belong to
    // the current master row.
    RowSource *rows = nullptr;
    std::vector<Band *> subDetails;
    std::vector<Expression *> aggregates;
    // For a sub-detail this counts on from one master row to the next; nothing sets it back to
    // zero.
    int recordNumber = 0;
};

// A page-count or detail-count text filled in when the layout is complete.
struct LayoutEngine::Pending {
    // Indexes rather than pointers, because the vectors of pages, bands and items may move their
    // contents as they grow.
    size_t page, band, item;
    SysData data;
};

// A field as expressions and field elements read it: from the current row of
// its level's rows (or of a named data set), or, while group footers and the
// summary print, as it stood on the last row processed.
class LayoutEngine::Slot : public FieldSlot {
public:
    // `holding` is the engine's flag for fields of the report's own rows, nullptr for others.
    Slot(const bool *holding, Level *level, RowSource *fixed, std::string name)
        : holding_(holding), level_(level), fixed_(fixed), name_(std::move(name)) {}

    Value value() const override
    {
        // The rows have already moved to the next group or past the end by now, so the value kept
        // by hold() is given. If no row was processed, that is a default Value.
        if (holding_ && *holding_)
            return held_;
        return live();
    }
    void hold() { held_ = live(); }

private:
    Value live() const
    {
        // A sub-detail level has no rows before its first run; its fields then read as a default
        // Value instead of failing.
        RowSource *rows = level_ ? level_->rows : fixed_;
        if (!rows)
            return {};
        // The column is looked up again only when the row source changes, as it may for each
        // master row of a sub-detail. A wrong field name shows up here, on the first read, and not
        // during set-up.
        if (rows != cachedRows_) {
            cachedIndex_ = rows->fieldIndex(name_);
            if (cachedIndex_ < 0)
                throw EReportError("Field \"" + name_ + "\" not found");
            cachedRows_ = rows;
        }
        return rows->value(cachedIndex_);
    }

    const bool *holding_;
    Level *level_;
    RowSource *fixed_;
    std::string name_;
    Value held_;
    mutable RowSource *cachedRows_ = nullptr;
    mutable int cachedIndex_ = -1;
};

LayoutEngine::LayoutEngine(Report &report) : report_(report) {}

// Defined here because the unique_ptr members need the full Level and Slot types, which the header
// only declares.
LayoutEngine::~LayoutEngine() = default;

Band *LayoutEngine::single(BandKind kind) const
{
    // Null when the report has no such band. The array ends at PageFooter, so no kind beyond that
    // may be asked for.
    return singles_[size_t(kind)];
}

// Finds whose rows a band reads and remembers the answer. Children and sub-detail headers and
// footers climb through their masters: a child of a sub-detail's header goes to the header, then
// to the sub-detail, and gets its level. Other kinds, group bands among them, belong to the
// report's own level, so levels_ must be filled before the first call.
LayoutEngine::Level *LayoutEngine::levelOf(const Band *band)
{
    const auto it = bandLevels_.find(band);
    if (it != bandLevels_.end())
        return it->second;
    Level *level = levels_.front().get();
    switch (band->BandType) {
    case BandKind::SubDetail:
        for (const auto &l : levels_)
            if (l->detail == band)
                level = l.get();
        break;
    case BandKind::Child:
    case BandKind::SubDetailHeader:
    case BandKind::SubDetailFooter:
        if (band->master())
            level = levelOf(band->master());
        break;
    default:
        break;
    }
    bandLevels_[band] = level;
    return level;
}

LayoutEngine::Level *LayoutEngine::namedLevel(std::string_view name)
{
    // Unnamed levels are skipped, or an empty name would match one. If two levels share a name the
    // earlier wins, and the report's own level comes first.
    for (const auto &l : levels_)
        if (!l->name.empty() && plat::sameTextNoCase(l->name, name))
            return l.get();
    return nullptr;
}

const FieldSlot *LayoutEngine::slot(Level *level, RowSource *fixed, std::string_view field)
{
    // The key ignores case, so Price and PRICE on one level share a slot and its kept value.
    // Exactly one of level and fixed is set, and its address tells equal field names of different
    // sources apart.
    auto key = std::make_pair(level ? static_cast<const void *>(level) : fixed, plat::lowerCase(field));
    auto &s = slots_[key];
    if (!s) {
        const bool main = level == levels_.front().get();
        s = std::make_unique<Slot>(main ? &holding_ : nullptr, level, fixed, std::string(field));
        // Only fields of the report's own rows are kept by runRows after each row; the others are
        // read live at all times.
        if (main)
            heldFields_.push_back(s.get());
    }
    return s.get();
}

// "Set.Field" names a field of a data set known by that name; any other name
// is a field of the band's own rows.
const FieldSlot *LayoutEngine::resolve(Level *level, std::string_view name)
{
    const size_t dot = name.find('.');
    if (dot != std::string_view::npos) {
        const std::string_view set = name.substr(0, dot), field = name.substr(dot + 1);
        // A level is tried before a data set, so the name follows the rows being printed. If
        // neither matches, the whole text, dot included, is looked up as a field of the band's own
        // level.
        if (Level *named = namedLevel(set))
            return slot(named, nullptr, field);
        if (RowSource *rows = report_.namedDataSet(set))
            return slot(nullptr, rows, field);
    }
    return slot(level, nullptr, name);
}

void LayoutEngine::bind(Band &band)
{
    Level *level = levelOf(&band);
    // Expressions in these footers start afresh after printing unless the element says otherwise,
    // which gives a total per group. Elsewhere, as in the summary, they run on by default.
    const bool footer = band.BandType == BandKind::GroupFooter || band.BandType == BandKind::SubDetailFooter;
    for (const auto &e : band.elements()) {
        if (e->Kind == ElementKind::Field && !e->DataField.empty()) {
            if (e->DataSet.empty()) {
                fieldBindings_[e.get()] = slot(level, nullptr, e->DataField);
            } else if (Level *named = namedLevel(e->DataSet)) {
                fieldBindings_[e.get()] = slot(named, nullptr, e->DataField);
            } else if (RowSource *rows = report_.namedDataSet(e->DataSet)) {
                fieldBindings_[e.get()] = slot(nullptr, rows, e->DataField);
            } else {
                // An unknown set on a field element stops the set-up, while in an expression it
                // falls back to the band's own level.
                throw EReportError("Data set \"" + e->DataSet + "\" not found");
            }
        } else if (e->Kind == ElementKind::Expression) {
            auto expr = std::make_unique<Expression>(
                e->Expression, [&](std::string_view name) { return resolve(level, name); });
            // Totals grow with the rows of the level their band belongs to: one in a group footer
            // counts the report's own rows, one in a sub-detail footer counts the sub-detail's.
            if (expr->hasAggregates())
                level->aggregates.push_back(expr.get());
            if (e->ResetAfterPrint.value_or(footer))
                resets_[&band].push_back(expr.get());
            // Moving the unique_ptr leaves the expression at its address, so the plain pointers
            // stored above stay valid.
            exprBindings_[e.get()] = std::move(expr);
        }
    }
}

void LayoutEngine::setUp()
{
    // Repeated single bands are refused first, since singles_ has one place per kind and a second
    // band would silently replace the first.
    for (const auto &b : report_.bands()) {
        if (!isSingleBandKind(b->BandType))
            continue;
        for (const auto &other : report_.bands())
            if (other != b && other->BandType == b->BandType)
                throw EReportError(std::string("A report has one ") + bandKindName(b->BandType) + " band");
    }

    for (const auto &b : report_.bands())
        if (isSingleBandKind(b->BandType))
            singles_[size_t(b->BandType)] = b.get();

    // The report's own level has to be the first in levels_; levelOf, slot and the run find it
    // with front().
    auto main = std::make_unique<Level>();
    main->name = report_.dataSetName();
    main->detail = single(BandKind::Detail);
    main->rows = report_.dataSet();
    if (!main->rows) {
        if (report_.OnNeedData)
            ownRows_ = std::make_unique<NeedDataRows>(report_.OnNeedData);
        else
            ownRows_ = std::make_unique<SingleRow>();
        main->rows = ownRows_.get();
    }
    levels_.push_back(std::move(main));

    for (const auto &b : report_.bands()) {
        Band *band = b.get();
        switch (band->BandType) {
        case BandKind::SubDetail: {
            if (!band->master())
                throw EReportError("Sub-detail band " + band->Name + " has no master band");
            auto level = std::make_unique<Level>();
            level->name = band->DataSet;
            level->detail = band;
            levels_.push_back(std::move(level));
            break;
        }
        case BandKind::GroupHeader:
            groups_.push_back(band);
            break;
        default:
            break;
        }
        if (band->master()) {
            switch (band->BandType) {
            case BandKind::Child:
                // A band may have several children, printed in report order, but one header and
                // one footer: a later one replaces an earlier one.
                children_[band->master()].push_back(band);
                break;
            case BandKind::GroupFooter:
            case BandKind::SubDetailFooter:
                footers_[band->master()] = band;
                break;
            case BandKind::SubDetailHeader:
                headers_[band->master()] = band;
                break;
            default:
                break;
            }
        }
    }
    // Each level is searched, not just the report's own, so sub-details can nest inside
    // sub-details. Without a detail band the report's own level gets none.
    for (const auto &level : levels_) {
        Band *master = level->detail;
        for (const auto &b : report_.bands())
            if (master && b->BandType == BandKind::SubDetail && b->master() == master)
                level->subDetails.push_back(b.get());
    }

    // Binding waits until all levels exist, because an expression may name a set whose band comes
    // later in the report.
    for (const auto &b : report_.bands())
        bind(*b);
    for (Band *g : groups_)
        groupKeys_.push_back(std::make_unique<Expression>(
            g->Expression, [&](std::string_view name) { return resolve(levels_.front().get(), name); }));
}

Document LayoutEngine::run()
{
    // The report keeps these between runs, so they are cleared before its handler can read them.
    report_.pageNumber_ = 0;
    report_.recordNumber_ = 0;
    for (const auto &b : report_.bands())
        b->printed_ = false;
    bool printReport = true;
    if (report_.BeforePrint)
        report_.BeforePrint(report_, printReport);
    // Copied after BeforePrint, so a title or page size set by the handler still counts. If the
    // handler refuses the report, the result has these but no pages.
    doc_.title = report_.ReportTitle;
    doc_.page = report_.Page;
    if (!printReport)
        return std::move(doc_);
    setUp();
    // Read once, so that dates and times agree on all pages.
    now_ = plat::Now();

    Level &main = *levels_.front();
    // The first row is fetched before any page starts, so headers and the title can already show
    // its fields.
    const bool hasRows = main.rows->first();
    if (!hasRows && !report_.PrintIfEmpty)
        return std::move(doc_);

    newPage();
    processBand(single(BandKind::Title));
    processBand(single(BandKind::ColumnHeader));
    if (hasRows)
        runRows();
    // The rows have run out by now, so the summary reads the fields kept from the last one.
    holding_ = true;
    processBand(single(BandKind::Summary));
    holding_ = false;
    finishPage(true);

    for (const Pending &p : pending_) {
        PrintedItem &item = doc_.pages[p.page].bands[p.band].items[p.item];
        // The number is added to the caption already in place: "of " becomes "of 3" when there are
        // three pages.
        item.text += std::to_string(p.data == SysData::PageCount ? int(doc_.pages.size()) : main.recordNumber);
    }
    if (report_.AfterPrint)
        report_.AfterPrint(report_);
    return std::move(doc_);
}

void LayoutEngine::runRows()
{
    Level &main = *levels_.front();
    std::vector<std::string> keys(groups_.size());
    bool firstRow = true;
    do {
        report_.recordNumber_ = ++main.recordNumber;
        // Becomes the index of the outermost group whose key changed; the number of groups means
        // none did. That group and those inside it are closed and reopened even if an inner key
        // stayed the same. Going from A/x to A/y gives 1 and restarts the inner group only; going
        // from A/x to B/x gives 0 and restarts both.
        size_t changed = groups_.size();
        for (size_t i = 0; i < groups_.size(); ++i) {
            std::string key = displayText(groupKeys_[i]->evaluate());
            if ((firstRow || key != keys[i]) && changed == groups_.size())
                changed = i;
            keys[i] = std::move(key);
        }
        if (firstRow)
            changed = 0;
        else
            closeGroups(changed);
        openGroups(changed);
        processRow(main);
        // Kept only after the row is printed. When the next row closes a group, the slots
        // therefore still hold the last row of that group.
        for (Slot *s : heldFields_)
            s->hold();
        firstRow = false;
    } while (main.rows->next());
    closeGroups(0);
}

void LayoutEngine::openGroups(size_t from)
{
    for (size_t i = from; i < groups_.size(); ++i) {
        processBand(groups_[i]);
        // Raised only after the header has printed. If the header itself causes a page break,
        // newPage reprints just the groups outside it, and the header does not appear twice.
        openGroups_ = i + 1;
    }
}

// Group footers show the last row of their group, however far the rows moved.
void LayoutEngine::closeGroups(size_t from)
{
    holding_ = true;
    // Innermost first: with two groups and from at 0 the footers of 1 and then 0 print. A group
    // counts as open until its footer is done, so a break at the footer can reprint its header,
    // with the kept values of the closing group.
    for (size_t i = groups_.size(); i-- > from;) {
        const auto it = footers_.find(groups_[i]);
        if (it != footers_.end())
            processBand(it->second);
        openGroups_ = i;
    }
    holding_ = false;
}

void LayoutEngine::processRow(Level &level)
{
    if (level.detail && level.detail->Enabled)
        processBand(level.detail, true);
    else
        accumulate(level);
    for (Band *sub : level.subDetails)
        runSubDetail(*sub);
}

void LayoutEngine::runSubDetail(Band &sub)
{
    if (!sub.Enabled)
        return;
    Level &level = *levelOf(&sub);
    // Asked for again at each master row. If there are no rows, neither header nor footer prints.
    level.rows = sub.Rows ? sub.Rows() : nullptr;
    if (!level.rows || !level.rows->first())
        return;
    const auto header = headers_.find(&sub);
    if (header != headers_.end())
        processBand(header->second);
    do {
        ++level.recordNumber;
        processRow(level);
    } while (level.rows->next());
    const auto footer = footers_.find(&sub);
    if (footer != footers_.end())
        processBand(footer->second);
}

bool LayoutEngine::processBand(Band *band, bool detailOf)
{
    if (!band || !band->Enabled)
        return false;
    bool print = true;
    if (band->BeforePrint)
        band->BeforePrint(*band, print);
    // After the handler, which may hide the row, and before printing, so that a running total in
    // the band includes its own row. CountHiddenRows decides whether hidden rows count.
    if (detailOf && (print || report_.CountHiddenRows))
        accumulate(*levelOf(band));
    if (print)
        layBand(*band, !inPageFurniture_);
    band->printed_ = print;
    if (band->AfterPrint)
        band->AfterPrint(*band, print);
    // Totals reset even when the handler hid the band, so a hidden group footer does not carry its
    // sum into the next group.
    const auto resets = resets_.find(band);
    if (resets != resets_.end())
        for (Expression *e : resets->second)
            e->reset();
    // Children follow a band that its handler hid, but not a disabled one, which returned at the
    // top.
    const auto children = children_.find(band);
    if (children != children_.end())
        for (Band *child : children->second)
            processBand(child);
    return print;
}

void LayoutEngine::accumulate(Level &level)
{
    for (Expression *e : level.aggregates)
        e->accumulate();
}

void LayoutEngine::newPage()
{
    // The old page gets its footer first, while pageNumber_ still holds its number.
    if (!doc_.pages.empty())
        finishPage(false);
    doc_.pages.emplace_back();
    report_.pageNumber_ = int(doc_.pages.size());
    y_ = doc_.page.TopMargin;
    inPageFurniture_ = true;
    if (report_.pageNumber_ > 1 || report_.FirstPageHeader)
        processBand(single(BandKind::PageHeader));
    // On the first page run() prints the column header itself, below the title.
    if (report_.pageNumber_ > 1) {
        processBand(single(BandKind::ColumnHeader));
        for (size_t i = 0; i < openGroups_; ++i)
            if (groups_[i]->ReprintOnNewPage)
                processBand(groups_[i]);
    }
    inPageFurniture_ = false;
    // layBand compares y_ with this to tell whether the body of the page is still empty.
    bodyTop_ = y_;
}

void LayoutEngine::finishPage(bool last)
{
    Band *footer = single(BandKind::PageFooter);
    // The last page goes without a footer if LastPageFooter is off; a report of one page then has
    // none.
    if (!footer || (last && !report_.LastPageFooter))
        return;
    // The footer stands at a fixed place above the bottom margin, wherever the body ended. y_ is
    // lost by this, so nothing more may go on the page.
    y_ = doc_.page.height() - doc_.page.BottomMargin - footer->Height;
    inPageFurniture_ = true;
    processBand(footer);
    inPageFurniture_ = false;
}

void LayoutEngine::layBand(Band &band, bool breakable)
{
    PrintedBand out;
    out.kind = band.BandType;
    out.name = band.Name;
    std::vector<std::pair<int, SysData>> pageItems;
    for (const auto &e : band.elements())
        if (e->Enabled)
            addElement(*e, out, pageItems);
    // A band grows with its items: with Height 20, an item at top 4 and 30 high makes it 34.
    double height = band.Height;
    for (const PrintedItem &item : out.items)
        height = std::max(height, item.top + item.height);

    // Page headers and footers never break, or newPage would call itself through them.
    if (breakable) {
        Band *footer = single(BandKind::PageFooter);
        const double bottom = doc_.page.height() - doc_.page.BottomMargin -
                              (footer && footer->Enabled ? footer->Height : 0);
        // A band at the top of the body stays there, so one taller than the page does not start
        // pages forever and ForceNewPage leaves no empty page. Otherwise, with bottom at 1000 and
        // y_ at 980, a height of 20 still fits and 30 breaks.
        if (y_ > bodyTop_ && (band.ForceNewPage || y_ + height > bottom))
            newPage();
    }

    // Frame lines come after the height is known and before the shift below, which moves them to
    // their place on the page too. Added at the end, they leave the indexes in pageItems valid.
    const double left = doc_.page.LeftMargin, width = doc_.page.contentWidth();
    const Frame &f = band.Frame;
    if (f.Top)
        addFigure(out, ItemKind::Line, {}, 0, 0, width, 0, f.Width);
    if (f.Bottom)
        addFigure(out, ItemKind::Line, {}, 0, height, width, 0, f.Width);
    if (f.Left)
        addFigure(out, ItemKind::Line, {}, 0, 0, 0, height, f.Width);
    if (f.Right)
        addFigure(out, ItemKind::Line, {}, width, 0, 0, height, f.Width);
    for (PrintedItem &item : out.items) {
        item.left += left;
        item.top += y_;
    }
    out.top = y_;
    out.height = height;

    // Fetched after a possible newPage, which may move the pages in memory.
    Page &page = doc_.pages.back();
    for (const auto &[index, data] : pageItems) {
        // The page number waits until here because the band may have moved to a new page after its
        // texts were made.
        if (data == SysData::PageNumber)
            out.items[index].text += std::to_string(report_.pageNumber_);
        else
            pending_.push_back({doc_.pages.size() - 1, page.bands.size(), size_t(index), data});
    }
    page.bands.push_back(std::move(out));
    y_ += height;
}

void LayoutEngine::addElement(const Element &e, PrintedBand &out, std::vector<std::pair<int, SysData>> &pageItems)
{
    switch (e.Kind) {
    case ElementKind::Label:
        addText(e, e.Caption, out);
        break;
    case ElementKind::Field:
        // An element without a DataField was never bound and prints nothing.
        if (const auto it = fieldBindings_.find(&e); it != fieldBindings_.end())
            addText(e, displayText(it->second->value(), e.Mask), out);
        break;
    case ElementKind::Expression:
        addText(e, displayText(exprBindings_.at(&e)->evaluate(), e.Mask), out);
        break;
    case ElementKind::SysData:
        switch (e.Data) {
        case SysData::PageNumber:
        case SysData::PageCount:
        case SysData::DetailCount:
            // The index is taken before the item is added, and the item is kept even with an empty
            // caption; otherwise the number would go to another item or past the end.
            pageItems.emplace_back(int(out.items.size()), e.Data);
            addText(e, e.Caption, out, true);
            break;
        default:
            addText(e, e.Caption + sysDataText(e), out);
            break;
        }
        break;
    case ElementKind::Shape: {
        const double l = e.Left, t = e.Top, w = e.Width, h = e.Height, pen = e.PenWidth;
        switch (e.ShapeKind) {
        case Shape::HorLine:
            // The line runs through the middle of the element: Top 10 and Height 6 put it at 13.
            addFigure(out, ItemKind::Line, e.Name, l, t + h / 2, w, 0, pen);
            break;
        case Shape::VertLine:
            addFigure(out, ItemKind::Line, e.Name, l + w / 2, t, 0, h, pen);
            break;
        case Shape::TopAndBottom:
            addFigure(out, ItemKind::Line, e.Name, l, t, w, 0, pen);
            addFigure(out, ItemKind::Line, e.Name, l, t + h, w, 0, pen);
            break;
        case Shape::RightAndLeft:
            addFigure(out, ItemKind::Line, e.Name, l, t, 0, h, pen);
            addFigure(out, ItemKind::Line, e.Name, l + w, t, 0, h, pen);
            break;
        case Shape::Rectangle:
        case Shape::Ellipse:
            addFigure(out, e.ShapeKind == Shape::Rectangle ? ItemKind::Rectangle : ItemKind::Ellipse, e.Name, l, t, w,
                      h, pen);
            break;
        }
        break;
    }
    case ElementKind::Image:
        if (!e.Picture.isNull()) {
            PrintedItem item;
            item.kind = ItemKind::Image;
            item.name = e.Name;
            item.left = e.Left;
            item.top = e.Top;
            // A width or height of zero or less takes the picture's own size.
            item.width = e.Width > 0 ? e.Width : e.Picture.width();
            item.height = e.Height > 0 ? e.Height : e.Picture.height();
            item.image = imageIndex(e.Picture);
            out.items.push_back(std::move(item));
        }
        break;
    }
}

void LayoutEngine::addText(const Element &e, std::string text, PrintedBand &out, bool keepEmpty)
{
    if (text.empty() && !keepEmpty)
        return;
    PrintedItem item;
    item.name = e.Name;
    item.left = e.Left;
    item.top = e.Top;
    item.width = e.Width;
    item.align = e.Alignment;
    item.font = fontIndex(e.Font);
    const double lineHeight = doc_.fonts[item.font].lineHeight;
    if (e.WordWrap && e.Width > 0) {
        const std::vector<std::string> lines = measure_.wrap(e.Font, text, e.Width);
        text.clear();
        for (size_t i = 0; i < lines.size(); ++i)
            text += (i ? "\n" : "") + lines[i];
        // Three lines of 12 need 36, which wins over an element Height of 20, and layBand then
        // stretches the band.
        item.height = std::max(e.Height, lineHeight * double(lines.size()));
    } else {
        item.height = e.Height > 0 ? e.Height : lineHeight;
    }
    item.text = std::move(text);
    out.items.push_back(std::move(item));
}

void LayoutEngine::addFigure(PrintedBand &out, ItemKind kind, const std::string &name, double x, double y, double w,
                             double h, double pen)
{
    PrintedItem item;
    item.kind = kind;
    item.name = name;
    item.left = x;
    item.top = y;
    item.width = w;
    item.height = h;
    item.penWidth = pen;
    out.items.push_back(std::move(item));
}

int LayoutEngine::fontIndex(const Font &font)
{
    // Each font is measured once, and items refer to it by index, which stays valid as the list
    // grows.
    for (size_t i = 0; i < doc_.fonts.size(); ++i)
        if (doc_.fonts[i].font == font)
            return int(i);
    doc_.fonts.push_back(measure_.metrics(font));
    return int(doc_.fonts.size()) - 1;
}

int LayoutEngine::imageIndex(const QImage &image)
{
    for (size_t i = 0; i < doc_.images.size(); ++i)
        if (doc_.images[i].cacheKey() == image.cacheKey())
            return int(i);
    doc_.images.push_back(image);
    return int(doc_.images.size()) - 1;
}

std::string LayoutEngine::sysDataText(const Element &e)
{
    switch (e.Data) {
    case SysData::Date:
        return plat::DateToStr(now_);
    case SysData::Time:
        return plat::TimeToStr(now_);
    case SysData::DateTime:
        return plat::DateTimeToStr(now_);
    case SysData::ReportTitle:
        return report_.ReportTitle;
    case SysData::DetailNo:
        // The number of the current row of the report, 0 while the first page's headers and title
        // print.
        return std::to_string(levels_.front()->recordNumber);
    default:
        return {};
    }
}

} // namespace print
