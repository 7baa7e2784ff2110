/*
 * Lays controls out left to right in lines, working from one list of layout items that it deletes
 * itself at the end. Measuring and placing share one pass, arrange, so the height answered for a
 * width is the height the lines take when placed at that width. Items that are empty, such as
 * those of hidden controls, take neither room nor gap. A group from newFlowGroup enters the flow
 * as a single widget, so no line break falls inside it.
 */
#include "platform/ui/flow_layout.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace ui {

FlowLayout::FlowLayout(QWidget *parent) : QLayout(parent) {}

FlowLayout::~FlowLayout()
{
    // takeAt answers null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item) { items_.append(item); }

int FlowLayout::count() const { return int(items_.size()); }

QLayoutItem *FlowLayout::itemAt(int index) const { return items_.value(index); }

QLayoutItem *FlowLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

// The zero height does no harm: arrange reads only the rectangle's position and width.
int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : items_)
        if (!item->isEmpty())
            size = size.expandedTo(item->sizeHint());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    int width = 0, height = 0, shown = 0;
    for (const QLayoutItem *item : items_) {
        if (item->isEmpty())
            continue;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
        ++shown;
    }
    const QMargins m = contentsMargins();
    // Gaps stand only between shown controls: widths 50, 60 and 70 with a gap of 6 give 180 + 12 =
    // 192, plus margins. With none shown, max keeps the gap count from being -1.
    return {width + std::max(shown - 1, 0) * gap(Qt::Horizontal) + m.left() + m.right(),
            height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::gap(Qt::Orientation orientation) const
{
    if (spacing() >= 0)
        return spacing();
    const QWidget *owner = parentWidget();
    const QStyle::PixelMetric metric =
        orientation == Qt::Horizontal ? QStyle::PM_LayoutHorizontalSpacing : QStyle::PM_LayoutVerticalSpacing;
    // A style may answer a negative metric, which would make controls overlap; it counts as 0.
    return owner ? std::max(owner->style()->pixelMetric(metric, nullptr, owner), 0) : 0;
}

int FlowLayout::arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int across = gap(Qt::Horizontal), down = gap(Qt::Vertical);
    int top = area.top();
    qsizetype first = 0;
    while (first < items_.size()) {
        // One line: the items that fit the width, at least one.
        qsizetype end = first;
        int width = 0, height = 0;
        for (; end < items_.size(); ++end) {
            if (items_[end]->isEmpty())
                continue;
            const QSize size = items_[end]->sizeHint();
            const int widthWith = width == 0 ? size.width() : width + across + size.width();
            // The first control is taken even if wider than the area, so each pass moves on and
            // the outer loop ends. With width 100 and gap 6, controls of 40 and 50 fill 96; one of
            // 30 would need 132 and starts the next line.
            if (width > 0 && widthWith > area.width())
                break;
            width = widthWith;
            height = std::max(height, size.height());
        }
        if (place) {
            int left = area.left();
            for (qsizetype i = first; i < end; ++i) {
                if (items_[i]->isEmpty())
                    continue;
                const QSize size = items_[i]->sizeHint();
                items_[i]->setGeometry(QRect(QPoint(left, top + (height - size.height()) / 2), size));
                left += size.width() + across;
            }
        }
        // A line of empty items alone has height 0 and adds no gap.
        if (height > 0)
            top += height + down;
        first = end;
    }
    // Takes off the gap added after the last line: lines of 20 and 30 with a gap of 6 move top by
    // 62, and 56 is used.
    const int used = top > area.top() ? top - down - area.top() : 0;
    return used + contentsMargins().top() + contentsMargins().bottom();
}

QWidget *newFlowGroup(QWidget *parent, std::initializer_list<QWidget *> controls)
{
    auto *group = new QWidget(parent);
    auto *row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget *control : controls)
        row->addWidget(control);
    return group;
}

} // namespace ui
