#pragma once

#include <QTableWidget>
#include <functional>
#include <string>
#include <string_view>

namespace ui {

// A grid of texts addressed as (column, row), the first FixedRows rows
// being its titles (drawn in the button face colour, not selectable), as
// the forms library's string grid. A hidden colour column may colour each
// row: its number holds the colour as the system stores it (0x00BBGGRR);
// the row's other cells are filled with it, the text black on white and
// white on any other colour (white when the number is missing). OnDrawCell
// may draw any cell itself (answering true).
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    StringGrid(QWidget *parent, const char *name, int colCount, int rowCount, int fixedRows = 1);

    int ColCount() const { return columnCount(); }
    void setColCount(int count);
    int RowCount() const { return rowCount(); }
    void setRowCount(int count);
    int FixedRows() const { return fixedRows_; }

    std::string Cells(int col, int row) const;
    void setCells(int col, int row, std::string_view text);
    // The current row (-1 when none) and its selection.
    int Row() const { return currentRow(); }
    void setRow(int row);

    // Widens every shown column (one wider than 0) that is narrower than one
    // of its texts, so that each cell shows its text whole.
    void FitColumnsToTexts();
    // The room a cell's text takes beside the text itself.
    static constexpr int kCellMargin = 6;

    // The column holding each row's colour number; -1 for none. It is hidden.
    void setColorColumn(int col);
    int ColorColumn() const { return colorColumn_; }

    std::function<bool(QPainter &painter, const QRect &rect, int col, int row, bool selected)> OnDrawCell;

private:
    void prepareRow(int row);

    int fixedRows_;
    int colorColumn_ = -1;
};

} // namespace ui
