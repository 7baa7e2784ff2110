/*
 * Wraps QTableWidget so that the cells have items from the start, which setCells relies on: it
 * drops a text for a cell without one. Both count setters go through prepareRow for that.
 */
#include "platform/ui/string_grid.h"

#include <QHeaderView>

#include "platform/ui/text.h"

namespace ui {

StringGrid::StringGrid(QWidget *parent, const char *name, int colCount, int rowCount, int fixedRows)
    : QTableWidget(parent), GridLook(*this, fixedRows)
{
    setObjectName(QString::fromLatin1(name));
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColCount(colCount);
    setRowCount(rowCount);
    keepFixedRowsInSight();
}

void StringGrid::setColCount(int count)
{
    setColumnCount(count);
    for (int row = 0; row < rowCount(); ++row) prepareRow(row);
}

void StringGrid::setRowCount(int count)
{
    const int before = rowCount();
    QTableWidget::setRowCount(count);
    // Only added rows are prepared: from 2 to 5 these are rows 2, 3 and 4; a shrinking grid
    // prepares none.
    for (int row = before; row < count; ++row) prepareRow(row);
}

void StringGrid::prepareRow(int row)
{
    for (int col = 0; col < columnCount(); ++col) {
        if (item(row, col)) continue;
        auto *cell = new QTableWidgetItem;
        // A title cell is enabled but can be neither selected nor edited.
        if (row < FixedRows()) cell->setFlags(Qt::ItemIsEnabled);
        setItem(row, col, cell);
    }
}

std::string StringGrid::Cells(int col, int row) const
{
    const QTableWidgetItem *cell = item(row, col);
    std::string out;
    if (cell) fromQt(cell->text(), out);
    return out;
}

void StringGrid::setCells(int col, int row, std::string_view text)
{
    if (QTableWidgetItem *cell = item(row, col)) cell->setText(toQt(text));
}

void StringGrid::setRow(int row) { setCurrentCell(row, currentColumn() < 0 ? 0 : currentColumn()); }

} // namespace ui
