#include "platform/ui/grid_look.h"

#include <QPainter>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

#include "platform/core/string_to_number.h"
#include "platform/ui/application.h"
#include "platform/ui/text.h"

namespace ui {
namespace {

class CellPainter : public QStyledItemDelegate {
public:
    CellPainter(QTableView &view, const GridLook &look) : QStyledItemDelegate(&view), view_(view), look_(look) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int col = index.column(), row = index.row();
        const bool selected = option.state & QStyle::State_Selected;
        bool drawn = false;
        if (look_.OnDrawCell) {
            painter->save();
            guarded([&] { drawn = look_.OnDrawCell(*painter, option.rect, col, row, selected); });
            painter->restore();
        }
        if (drawn) return;
        if (row < look_.FixedRows()) {
            painter->fillRect(option.rect, view_.palette().color(QPalette::Button));
            painter->setPen(view_.palette().color(QPalette::ButtonText));
            painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              index.data().toString());
            return;
        }
        if (look_.ColorColumn() >= 0) {
            std::string colour;
            fromQt(index.siblingAtColumn(look_.ColorColumn()).data().toString(), colour);
            int64_t number = 0;
            const bool known = plat::TryStrToInt64(colour, number);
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
    QTableView &view_;
    const GridLook &look_;
};

} // namespace

GridLook::GridLook(QTableView &view, int fixedRows) : view_(view), fixedRows_(fixedRows)
{
    view_.setItemDelegate(new CellPainter(view_, *this));
}

void GridLook::setColorColumn(int col)
{
    if (colorColumn_ >= 0) view_.setColumnHidden(colorColumn_, false);
    colorColumn_ = col;
    if (col >= 0) view_.setColumnHidden(col, true);
    view_.viewport()->update();
}

void GridLook::FitColumnsToTexts()
{
    const QAbstractItemModel *model = view_.model();
    if (!model) return;
    const QFontMetrics metrics = view_.fontMetrics();
    for (int col = 0; col < model->columnCount(); ++col) {
        if (view_.isColumnHidden(col) || view_.columnWidth(col) <= 0)
            continue;
        int widest = view_.columnWidth(col);
        QSet<QString> measured;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row, col).data().toString();
            if (text.isEmpty() || measured.contains(text))
                continue;
            measured.insert(text);
            widest = std::max(widest, metrics.horizontalAdvance(text) + kCellMargin);
        }
        view_.setColumnWidth(col, widest);
    }
}

} // namespace ui
