/*
 * Sizes a scroll area around its widget so that only the height needs scrolling: both size hints
 * add the vertical bar and the frame to the widget's width.
 */
#include "platform/ui/column_scroll_area.h"

#include <QScrollBar>

namespace ui {

ColumnScrollArea::ColumnScrollArea(QWidget *parent, const char *name) : QScrollArea(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int ColumnScrollArea::widthAround(int WidgetWidth) const
{
    // The bar is counted even while hidden, so its appearing takes no width the widget needs.
    return WidgetWidth + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

QSize ColumnScrollArea::minimumSizeHint() const
{
    // The base class's height is kept, so a window can shrink below the widget's height and
    // scroll.
    const QSize scrolling = QScrollArea::minimumSizeHint();
    if (!widget())
        return scrolling;
    return {widthAround(widget()->minimumSizeHint().expandedTo(widget()->minimumSize()).width()), scrolling.height()};
}

QSize ColumnScrollArea::sizeHint() const
{
    if (!widget())
        return QScrollArea::sizeHint();
    const QSize wanted = widget()->sizeHint().expandedTo(widget()->minimumSize());
    return {widthAround(wanted.width()), wanted.height() + 2 * frameWidth()};
}

} // namespace ui
