#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QAbstractTableModel>
#include <QFontDatabase>
#include <QPainter>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/ui/row_grid.h"
#include "platform/ui/string_grid.h"

namespace {

// The colour a grid shows near the bottom right corner of a cell: the
// titles' cells show in the grid's column header.
QColor pixel(ui::StringGrid &grid, int col, int row)
{
    grid.resize(500, 300);
    grid.show();
    QCoreApplication::processEvents();
    if (row == 0) {
        QHeaderView &titles = *grid.horizontalHeader();
        const QImage image = titles.viewport()->grab().toImage();
        const int right = titles.sectionViewportPosition(col) + titles.sectionSize(col);
        return QColor(image.pixel(right - 3, titles.height() - 3));
    }
    const QImage image = grid.viewport()->grab().toImage();
    const QRect r = grid.visualItemRect(grid.item(row, col));
    return QColor(image.pixel(r.right() - 2, r.bottom() - 2));
}

// What the user sees at a point of a grid: the (column, row) of the cell
// shown there, (-1, -1) for none.
std::pair<int, int> cellSeenAt(QTableView &grid, QPoint at)
{
    QWidget *seen = grid.childAt(at);
    if (seen == grid.viewport()) {
        const QModelIndex cell = grid.indexAt(grid.viewport()->mapFrom(&grid, at));
        return {cell.column(), cell.row()};
    }
    QHeaderView &titles = *grid.horizontalHeader();
    if (seen == titles.viewport()) {
        const QPoint there = titles.viewport()->mapFrom(&grid, at);
        return {titles.logicalIndexAt(there), there.y() / grid.verticalHeader()->defaultSectionSize()};
    }
    return {-1, -1};
}

// Rows grids hold as a model: (column, row) as "c<col> r<row>", the titles
// "Title <col>".
class NumberedRows : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex &) const override { return 200; }
    int columnCount(const QModelIndex &) const override { return 12; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return index.row() == 0 ? QStringLiteral("Title %1").arg(index.column())
                                : QStringLiteral("c%1 r%2").arg(index.column()).arg(index.row());
    }
};

// Where a grid's rows and columns are scrolled to, and how wide its columns
// are: narrow, all twelve fit beside each other; wide, the grid scrolls them.
struct GridScroll {
    const char *name;
    int columnWidth;
    bool toLastRow, toRightEnd;
};

// In both grid classes the title row stays in place while the rows scroll to
// the last one, and follows the columns as they scroll: every column in
// sight shows its title at the top, and no title is ever seen as a row of
// its own.
TEST(StringGrid, TheTitleRowStaysInSightWhileTheRowsScroll)
{
    const GridScroll scrolls[] = {
        {"at the start", 28, false, false},
        {"at the last row", 28, true, false},
        {"at the last row and the right end", 80, true, true},
    };
    NumberedRows rows;
    ui::RowGrid rowGrid(nullptr, "grdRows", &rows);
    ui::StringGrid stringGrid(nullptr, "grdStrings", 12, 200);
    for (int col = 0; col < 12; ++col)
        for (int row = 0; row < 200; ++row)
            stringGrid.setCells(col, row, rows.data(rows.index(row, col), Qt::DisplayRole).toString().toStdString());
    for (QTableView *grid : {static_cast<QTableView *>(&rowGrid), static_cast<QTableView *>(&stringGrid)}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        grid->resize(400, 300);
        grid->show();
        for (const GridScroll &scroll : scrolls) {
            SCOPED_TRACE(scroll.name);
            for (int col = 0; col < 12; ++col)
                grid->setColumnWidth(col, scroll.columnWidth);
            grid->scrollToTop();
            grid->horizontalScrollBar()->setValue(0);
            QCoreApplication::processEvents();
            if (scroll.toLastRow)
                grid->scrollToBottom();
            if (scroll.toRightEnd)
                grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
            QCoreApplication::processEvents();

            const int titleY = grid->frameWidth() + 2;
            std::vector<int> titled, inSight;
            for (int col = 0; col < 12; ++col) {
                const int x = grid->viewport()->x() + grid->columnViewportPosition(col) + 2;
                if (x < grid->viewport()->x() || x >= grid->viewport()->geometry().right())
                    continue;
                inSight.push_back(col);
                if (cellSeenAt(*grid, {x, titleY}) == std::make_pair(col, 0))
                    titled.push_back(col);
            }
            EXPECT_EQ(titled, inSight) << "the columns in sight with their titles above them";
            EXPECT_EQ(inSight.size(), scroll.toRightEnd ? inSight.size() : 12u);
            EXPECT_EQ(inSight.back(), 11) << (scroll.toRightEnd ? "scrolled to the last column" : "all in sight");
            const QRect last = grid->visualRect(grid->model()->index(199, 11));
            EXPECT_EQ(grid->viewport()->rect().contains(last), scroll.toLastRow);
            EXPECT_FALSE(grid->viewport()->rect().intersects(grid->visualRect(grid->model()->index(0, 0))))
                << "the titles show above the rows only";
            EXPECT_EQ(cellSeenAt(*grid, grid->viewport()->geometry().topLeft() + QPoint(2, 2)).second,
                      scroll.toLastRow ? grid->rowAt(2) : 1);
        }
    }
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
