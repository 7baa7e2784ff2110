#include <QCoreApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include "platform/ui/string_grid.h"

namespace {

QColor pixel(ui::StringGrid &grid, int col, int row)
{
    grid.resize(500, 300);
    grid.show();
    QCoreApplication::processEvents();
    const QImage image = grid.viewport()->grab().toImage();
    const QRect r = grid.visualItemRect(grid.item(row, col));
    return QColor(image.pixel(r.right() - 2, r.bottom() - 2));
}

TEST(StringGrid, CellsAndFixedTitleRow)
{
    ui::StringGrid grid(nullptr, "grdHistory", 8, 11);
    EXPECT_EQ(grid.ColCount(), 8);
    EXPECT_EQ(grid.RowCount(), 11);
    grid.setCells(1, 0, "Id");
    grid.setCells(3, 2, "Caf\xe9");
    EXPECT_EQ(grid.Cells(1, 0), "Id");
    EXPECT_EQ(grid.Cells(3, 2), "Caf\xe9");
    EXPECT_EQ(grid.Cells(4, 4), "");
    EXPECT_FALSE(grid.item(0, 1)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(grid.item(1, 1)->flags() & Qt::ItemIsSelectable);
    grid.setRowCount(2);
    grid.setRowCount(3);
    EXPECT_EQ(grid.Cells(3, 2), "");
    grid.setRow(2);
    EXPECT_EQ(grid.Row(), 2);
}

TEST(StringGrid, ColourColumnColoursItsRow)
{
    ui::StringGrid grid(nullptr, "grdHistory", 9, 3);
    grid.setCells(8, 0, "COLOR");
    grid.setCells(8, 1, "255");          // red as the system stores it
    grid.setCells(8, 2, "not a colour");
    grid.setColorColumn(8);
    EXPECT_TRUE(grid.isColumnHidden(8));
    EXPECT_EQ(pixel(grid, 2, 1), QColor(255, 0, 0));
    EXPECT_EQ(pixel(grid, 2, 2), QColor(Qt::white));
    EXPECT_EQ(pixel(grid, 2, 0), grid.palette().color(QPalette::Button));

    grid.OnDrawCell = [](QPainter &p, const QRect &r, int col, int, bool) {
        if (col != 0) return false;
        p.fillRect(r, Qt::black);
        return true;
    };
    EXPECT_EQ(pixel(grid, 0, 1), QColor(Qt::black));
    EXPECT_EQ(pixel(grid, 2, 1), QColor(255, 0, 0));
}

} // namespace
