#include <QCoreApplication>
#include <QFontDatabase>
#include <QPainter>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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

// Each column's texts: times, dates, ids and amounts differing in their
// digits alone, digits beside letters that kern ("T1", "1T"), digits that
// are narrower than others in some fonts ("1111"), accented and empty texts.
const std::vector<std::vector<std::string>> kColumnTexts = {
    {"10:04:31", "23:59:07", "11:11:11", "00:00:00", "1:01:01 PM"},
    {"01/02/2024", "12/31/1999", "11/11/1111", "8/8/88", ""},
    {"000123", "999999", "111111", "1", "77777777"},
    {"T1", "1T", "L7", "7L", "AV4", "W4W", "Y.1", "f1f"},
    {"Caf\xe9 10", "Caf\xe9 19", "-1,234.50", "$11.11", "4 - 4", "1111111111 items"},
};

TEST(StringGrid, ColumnsFitTheirWidestTextAsMeasuredOneByOneInEveryFont)
{
    for (const QString &family : QFontDatabase::families()) {
        for (const qreal points : {8.0, 9.0, 11.5}) {
            SCOPED_TRACE(family.toStdString() + " " + std::to_string(points));
            const int cols = int(kColumnTexts.size());
            int rows = 0;
            for (const auto &texts : kColumnTexts)
                rows = std::max(rows, int(texts.size()));
            ui::StringGrid grid(nullptr, "grdFit", cols, rows + 1);
            QFont font(family);
            font.setPointSizeF(points);
            grid.setFont(font);
            std::vector<int> before;
            for (int col = 0; col < cols; ++col) {
                grid.setColumnWidth(col, 10);
                before.push_back(grid.columnWidth(col));
                for (std::size_t row = 0; row < kColumnTexts[std::size_t(col)].size(); ++row)
                    grid.setCells(col, int(row) + 1, kColumnTexts[std::size_t(col)][row]);
            }
            grid.FitColumnsToTexts();

            const QFontMetrics metrics = grid.fontMetrics();
            for (int col = 0; col < cols; ++col) {
                int widest = before[std::size_t(col)];
                for (int row = 1; row <= rows; ++row) {
                    const QString text = grid.model()->index(row, col).data().toString();
                    if (!text.isEmpty())
                        widest = std::max(widest, metrics.horizontalAdvance(text) + ui::GridLook::kCellMargin);
                }
                EXPECT_EQ(grid.columnWidth(col), widest) << "column " << col;
            }
        }
    }
}

} // namespace
