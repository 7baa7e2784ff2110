/*
 * Paints the model's first rows inside the grid's horizontal header, so they stay in place while
 * the grid scrolls below. The same rows are hidden in the grid, and hidden again whenever the
 * model's rows may have moved. Painting goes through the grid's own delegate.
 */
#include "platform/ui/fixed_rows_header.h"

#include <QAbstractItemDelegate>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace ui {

FixedRowsHeader::FixedRowsHeader(QTableView &grid, int count)
    : QHeaderView(Qt::Horizontal, &grid), grid_(grid), count_(count)
{
    setSectionsClickable(false);
    setHighlightSections(false);
}

void FixedRowsHeader::setModel(QAbstractItemModel *model)
{
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    QHeaderView::setModel(model);
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &FixedRowsHeader::hideFromGrid);
    connect(model, &QAbstractItemModel::layoutChanged, this, &FixedRowsHeader::hideFromGrid);
    connect(model, &QAbstractItemModel::rowsInserted, this, &FixedRowsHeader::hideFromGrid);
    // From is the topmost changed row: with two fixed rows, a change of rows 1 to 5 repaints, one
    // of rows 2 to 5 does not.
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &From) {
        if (From.row() < count_)
            viewport()->update();
    });
    hideFromGrid();
}

void FixedRowsHeader::hideFromGrid()
{
    if (!model())
        return;
    for (int row = 0; row < count_ && row < model()->rowCount(); ++row)
        grid_.setRowHidden(row, true);
    viewport()->update();
}

int FixedRowsHeader::rowHeight() const
{
    // The default size, because a hidden row's own height is 0.
    return grid_.verticalHeader()->defaultSectionSize();
}

QSize FixedRowsHeader::sizeHint() const
{
    // Three fixed rows of 24 pixels make the header 72 high.
    return {QHeaderView::sizeHint().width(), count_ * rowHeight()};
}

void FixedRowsHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!model() || !grid_.itemDelegate())
        return;
    QStyleOptionViewItem option;
    option.initFrom(&grid_);
    option.state &= ~QStyle::State_Selected;
    const int height = rowHeight();
    for (int row = 0; row < count_ && row < model()->rowCount(); ++row) {
        // Rows stack from the section's top: at height 24, row 2 starts 48 pixels down.
        option.rect = QRect(rect.x(), rect.y() + row * height, rect.width(), height);
        painter->save();
        // Keeps a delegate from painting over neighbouring cells; the restore below lifts the clip
        // before the next row.
        painter->setClipRect(option.rect);
        grid_.itemDelegate()->paint(painter, option, model()->index(row, logicalIndex));
        painter->restore();
    }
}

} // namespace ui
