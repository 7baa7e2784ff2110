#pragma once

#include <string_view>
#include <vector>

class QGridLayout;
class QLabel;
class QWidget;

namespace ui {

// Check boxes laid out in a grid column by column, at most Rows to a column,
// from FirstColumn on. A group, a heading over its boxes, stays in one
// column with its heading directly above its first box: it starts the next
// column when the current one has no room left for it whole.
class CheckColumns {
public:
    CheckColumns(QGridLayout &Grid, int Rows, int FirstColumn = 0);

    void add(QWidget *Box);
    // The heading (a label named Name, bold when asked) and Boxes below it.
    QLabel *addGroup(QWidget *Parent, const char *Name, std::string_view Heading, const std::vector<QWidget *> &Boxes,
                     bool Bold = true);

private:
    void place(QWidget *W);

    QGridLayout &grid_;
    int rows_, column_, row_ = 0;
};

} // namespace ui
