#pragma once

#include <QString>
#include <functional>

class QPainter;
class QRect;
class QTableView;

namespace ui {


// A grid's model that names the texts of a column itself, at less cost than
// asking each cell: it hands Each every text the column shows (titles
// included) at least once, in any order.
class ColumnTexts {
public:
    virtual void EachTextOfColumn(int col, const std::function<void(const QString &text)> &each) const = 0;

protected:
    ~ColumnTexts() = default;
};

// How a grid of texts looks, as the forms library's string grid: its first
// FixedRows rows are titles (drawn in the button face colour, not
// selectable). A hidden colour column may colour each row: its number holds
// the colour as the system stores it (0x00BBGGRR); the row's other cells are
// filled with it, the text black on white and white on any other colour
// (white when the number is missing). OnDrawCell may draw any cell itself
// (answering true). The title rows stay in sight while the other rows
// scroll. A grid derives from it beside its view class.
class GridLook {
public:
    int FixedRows() const { return fixedRows_; }

    // The column holding each row's colour number; -1 for none. It is hidden.
    void setColorColumn(int col);
    int ColorColumn() const { return colorColumn_; }

    // Widens every shown column (one wider than 0) that is narrower than one
    // of its texts, so that each cell shows its text whole. Each distinct
    // text is measured once, and texts differing only in their digits once
    // for all where the font's digits are all as wide. A model that is
    // ColumnTexts names the texts; any other is asked for every cell.
    void FitColumnsToTexts();
    // The room a cell's text takes beside the text itself.
    static constexpr int kCellMargin = 6;

    std::function<bool(QPainter &painter, const QRect &rect, int col, int row, bool selected)> OnDrawCell;

protected:
    // Paints View's cells as described above.
    GridLook(QTableView &view, int fixedRows);
    // The title rows stop following the model, which may outlive the view's
    // parts.
    ~GridLook();
    GridLook(const GridLook &) = delete;
    GridLook &operator=(const GridLook &) = delete;
    // Keeps the title rows in sight as the view's column header; without
    // title rows the view has no header.
    void keepFixedRowsInSight();

private:
    QTableView &view_;
    int fixedRows_;
    int colorColumn_ = -1;
};

} // namespace ui
