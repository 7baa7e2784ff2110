#pragma once

#include <QTableWidget>
#include <string>
#include <string_view>

#include "platform/ui/grid_look.h"

namespace ui {

// A grid of texts addressed as (column, row), each cell an item of its own,
// looking as GridLook says, as the forms library's string grid.
class StringGrid : public QTableWidget, public GridLook {
    Q_OBJECT
public:
    StringGrid(QWidget *parent, const char *name, int colCount, int rowCount, int fixedRows = 1);

    int ColCount() const { return columnCount(); }
    void setColCount(int count);
    int RowCount() const { return rowCount(); }
    void setRowCount(int count);

    std::string Cells(int col, int row) const;
    void setCells(int col, int row, std::string_view text);
    // The current row (-1 when none) and its selection.
    int Row() const { return currentRow(); }
    void setRow(int row);

private:
    void prepareRow(int row);
};

} // namespace ui
