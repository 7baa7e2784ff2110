#include "platform/ui/string_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/core/string_to_number.h"
#include "platform/ui/application.h"
#include "platform/ui/text.h"

namespace ui {
namespace {

class CellPainter : public QStyledItemDelegate {
public:
    explicit CellPainter(StringGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int col = index.column(), row = index.row();
        const bool selected = option.state & QStyle::State_Selected;
        bool drawn = false;
        if (grid_->OnDrawCell) {
            painter->save();
            guarded([&] { drawn = grid_->OnDrawCell(*painter, option.rect, col, row, selected); });
            painter->restore();
        }
        if (drawn) return;
        if (row < grid_->FixedRows()) {
            painter->fillRect(option.rect, grid_->palette().color(QPalette::Button));
            painter->setPen(grid_->palette().color(QPalette::ButtonText));
            painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              index.data().toString());
            return;
        }
        if (grid_->ColorColumn() >= 0) {
            int64_t number = 0;
            const bool known = plat::TryStrToInt64(grid_->Cells(grid_->ColorColumn(), row), number);
            const QColor fill = known ? QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF))
                                      : QColor(Qt::white);
            painter->fillRect(option.rect, fill);
            painter->setPen(fill == QColor(Qt::white) ? Qt::black : Qt::white);
            painter->drawText(option.rect.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    StringGrid *grid_;
};

} // namespace

StringGrid::StringGrid(QWidget *parent, const char *name, int colCount, int rowCount, int fixedRows)
    : QTableWidget(parent), fixedRows_(fixedRows)
{
    setObjectName(QString::fromLatin1(name));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new CellPainter(this));
    setColCount(colCount);
    setRowCount(rowCount);
}

void StringGrid::FitColumnsToTexts()
{
    for (int col = 0; col < columnCount(); ++col) {
        if (isColumnHidden(col) || columnWidth(col) <= 0)
            continue;
        int widest = columnWidth(col);
        for (int row = 0; row < rowCount(); ++row)
            if (const QTableWidgetItem *cell = item(row, col))
                widest = std::max(widest, fontMetrics().horizontalAdvance(cell->text()) + kCellMargin);
        setColumnWidth(col, widest);
    }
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
    for (int row = before; row < count; ++row) prepareRow(row);
}

void StringGrid::prepareRow(int row)
{
    for (int col = 0; col < columnCount(); ++col) {
        if (item(row, col)) continue;
        auto *cell = new QTableWidgetItem;
        if (row < fixedRows_) cell->setFlags(Qt::ItemIsEnabled);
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

void StringGrid::setColorColumn(int col)
{
    if (colorColumn_ >= 0) setColumnHidden(colorColumn_, false);
    colorColumn_ = col;
    if (col >= 0) setColumnHidden(col, true);
    viewport()->update();
}

} // namespace ui
