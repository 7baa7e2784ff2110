#include <QCoreApplication>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/ui/column_scroll_area.h"

namespace {

// A column of controls taller than its window: the window takes the
// column's width and the scroll bar's, keeps its own height, and the column
// keeps its height, scrolled up and down, never sideways.
TEST(ColumnScrollArea, ScrollsATallColumnWithinItsWindowAtTheColumnsWidth)
{
    struct Case {
        QSize Column;
        bool Scrolls;
    };
    const Case cases[] = {{{600, 2000}, true}, {{600, 200}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Column.height());
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *scroll = new ui::ColumnScrollArea(&window, "scrClient");
        auto *column = new QWidget;
        column->setMinimumSize(c.Column);
        scroll->setWidget(column);
        layout->addWidget(scroll);
        window.resize(300, 500);
        window.show();
        QCoreApplication::processEvents();

        EXPECT_EQ(scroll->objectName(), "scrClient");
        const int bar = scroll->verticalScrollBar()->sizeHint().width();
        EXPECT_EQ(scroll->width(), 600 + bar);
        EXPECT_EQ(window.height(), 500);
        EXPECT_EQ(column->height(), std::max(c.Column.height(), scroll->viewport()->height()));
        EXPECT_EQ(column->width(), scroll->viewport()->width());
        EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), c.Scrolls);
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    }
}

} // namespace
