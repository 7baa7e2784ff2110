/*
 * Fills a grid downward through one cursor, row_ and column_, that place() advances for boxes and
 * headings alike.
 */
#include "platform/ui/check_columns.h"

#include <QGridLayout>
#include <QLabel>

#include "platform/ui/controls.h"

namespace ui {

CheckColumns::CheckColumns(QGridLayout &Grid, int Rows, int FirstColumn) : grid_(Grid), rows_(Rows), column_(FirstColumn)
{
}

void CheckColumns::place(QWidget *W)
{
    if (row_ == rows_) {
        ++column_;
        row_ = 0;
    }
    grid_.addWidget(W, row_++, column_);
}

void CheckColumns::add(QWidget *Box) { place(Box); }

QLabel *CheckColumns::addGroup(QWidget *Parent, const char *Name, std::string_view Heading,
                               const std::vector<QWidget *> &Boxes, bool Bold)
{
    // With rows_ 10 and row_ 7, a heading and 3 boxes give 11, so the group moves on. At row 0 a
    // longer group starts anyway, and place() runs it over into the next column.
    if (row_ > 0 && row_ + 1 + int(Boxes.size()) > rows_) {
        ++column_;
        row_ = 0;
    }
    QLabel *heading = newLabel(Parent, Name, Heading);
    if (Bold) {
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
    }
    place(heading);
    for (QWidget *box : Boxes)
        place(box);
    return heading;
}

} // namespace ui
