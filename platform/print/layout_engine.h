/*
 * Declares the engine that makes one document from one report: set-up comes first, then the run
 * over the rows, which calls the layout for each band it prints. Bands and elements belong to the
 * report and are held by plain pointers, while levels, slots and expressions are owned here and
 * refer to one another. The report must therefore outlive the engine, and no band or element may
 * be removed during the run.
 */
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/print/document.h"
#include "platform/print/expression.h"
#include "platform/print/report.h"
#include "platform/print/text_metrics.h"

namespace print {

// Runs a report's bands over its rows and lays them out into pages. One
// engine serves one Report::Prepare.
class LayoutEngine {
public:
    explicit LayoutEngine(Report &report);
    ~LayoutEngine();
    // A copy would point into the levels and slots of the first engine.
    LayoutEngine(const LayoutEngine &) = delete;
    LayoutEngine &operator=(const LayoutEngine &) = delete;

    // May run once per engine: the maps filled by setUp are not cleared, and the document is moved
    // out on return.
    Document run();

private:
    class Slot;
    struct Level;
    struct Pending;

    // Set-up: the band structure, the data levels, the compiled fields and expressions.
    void setUp();
    Band *single(BandKind kind) const;
    Level *levelOf(const Band *band);
    Level *namedLevel(std::string_view name);
    const FieldSlot *slot(Level *level, RowSource *fixed, std::string_view field);
    const FieldSlot *resolve(Level *level, std::string_view name);
    void bind(Band &band);

    // Running.
    void runRows();
    void openGroups(size_t from);
    void closeGroups(size_t from);
    void processRow(Level &level);
    void runSubDetail(Band &sub);
    bool processBand(Band *band, bool detailOf = false);
    void accumulate(Level &level);

    // Layout.
    void newPage();
    void finishPage(bool last);
    void layBand(Band &band, bool breakable);
    void addElement(const Element &e, PrintedBand &out, std::vector<std::pair<int, SysData>> &pageItems);
    void addText(const Element &e, std::string text, PrintedBand &out, bool keepEmpty = false);
    // A line, rectangle or ellipse.
    void addFigure(PrintedBand &out, ItemKind kind, const std::string &name, double x, double y, double w, double h,
                   double pen);
    int fontIndex(const Font &font);
    int imageIndex(const QImage &image);
    std::string sysDataText(const Element &e);

    Report &report_;
    Document doc_;
    TextMeasure measure_;
    plat::TDateTime now_ = 0;

    std::array<Band *, size_t(BandKind::PageFooter) + 1> singles_{};
    // The report's own level comes first, followed by one for each sub-detail band.
    std::vector<std::unique_ptr<Level>> levels_;
    std::unordered_map<const Band *, Level *> bandLevels_;
    std::unordered_map<const Band *, std::vector<Band *>> children_;
    std::unordered_map<const Band *, Band *> footers_, headers_;
    std::vector<Band *> groups_;
    std::vector<std::unique_ptr<Expression>> groupKeys_;
    std::map<std::pair<const void *, std::string>, std::unique_ptr<Slot>> slots_;
    std::vector<Slot *> heldFields_;   // the report's own fields, held for group footers and the summary
    std::unordered_map<const Element *, const FieldSlot *> fieldBindings_;
    std::unordered_map<const Element *, std::unique_ptr<Expression>> exprBindings_;
    std::unordered_map<const Band *, std::vector<Expression *>> resets_;
    std::unique_ptr<RowSource> ownRows_;
    // Slots of the report's own fields watch this flag through a pointer.
    bool holding_ = false;

    // How many groups, counted from the outermost, have printed their header and not yet closed.
    size_t openGroups_ = 0;
    bool inPageFurniture_ = false;
    // Top of the next band, measured down from the page's upper edge.
    double y_ = 0;
    double bodyTop_ = 0;
    std::vector<Pending> pending_;
};

} // namespace print
