#pragma once

#include <QHeaderView>

class QTableView;

namespace ui {

// A grid's title rows (its model's first Count rows) shown as its column
// header, so that they stay in place while the other rows scroll, in the
// columns' widths and horizontal scroll; the grid's own rows hide them. The
// row numbers stay the model's, titles first. Each title cell is painted by
// the grid's item painter, as a cell of its row.
class FixedRowsHeader : public QHeaderView {
public:
    FixedRowsHeader(QTableView &grid, int count);

    void setModel(QAbstractItemModel *model) override;
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    void hideFromGrid();
    int rowHeight() const;

    QTableView &grid_;
    int count_;
};

} // namespace ui
