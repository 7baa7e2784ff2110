#pragma once

#include <QTableView>
#include <string>
#include <vector>

#include "platform/ui/grid_look.h"

namespace ui {

// A grid of texts over a table model of its owner's (not owned), looking as
// GridLook says, for rows held compactly by that model, their texts made when
// drawn; the model's first FixedRows rows are the titles. Read-only.
class RowGrid : public QTableView, public GridLook {
    Q_OBJECT
public:
    RowGrid(QWidget *parent, const char *name, QAbstractItemModel *model, int fixedRows = 1);

    int ColCount() const;
    int RowCount() const;
    std::string Cells(int col, int row) const;
    // The current row (-1 when none) and its selection.
    int Row() const { return currentIndex().row(); }
    void setRow(int row);
    // The selected rows below the titles, top to bottom; the current one
    // when none is selected.
    std::vector<int> SelectedRows() const;
};

} // namespace ui
