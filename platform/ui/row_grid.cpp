/*
 * A read-only table over a given model, addressed by column and row numbers with cell texts as
 * 8-bit strings. The model is set in the constructor, and the other methods use it without a null
 * check.
 */
#include "platform/ui/row_grid.h"

#include <QHeaderView>
#include <algorithm>

#include "platform/ui/text.h"

namespace ui {

RowGrid::RowGrid(QWidget *parent, const char *name, QAbstractItemModel *model, int fixedRows)
    : QTableView(parent), GridLook(*this, fixedRows)
{
    setObjectName(QString::fromLatin1(name));
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setModel(model);
    keepFixedRowsInSight();
}

int RowGrid::ColCount() const
{
    return model()->columnCount();
}

int RowGrid::RowCount() const
{
    return model()->rowCount();
}

std::string RowGrid::Cells(int col, int row) const
{
    std::string out;
    fromQt(model()->index(row, col).data().toString(), out);
    return out;
}

void RowGrid::setRow(int row)
{
    // Moving to another row keeps the current column, or takes column 0 when no cell is current.
    const int col = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(model()->index(row, col));
}

std::vector<int> RowGrid::SelectedRows() const
{
    std::vector<int> rows;
    // Fixed rows are left out: with one fixed row, a range of 0 to 3 gives 1, 2 and 3.
    for (const QItemSelectionRange &range : selectionModel()->selection())
        for (int row = std::max(range.top(), FixedRows()); row <= range.bottom(); ++row)
            rows.push_back(row);
    if (rows.empty() && Row() >= FixedRows())
        rows.push_back(Row());
    // Cells picked apart in one row come as separate ranges and name that row twice, and unique()
    // drops just neighbouring repeats, hence the sort.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace ui
