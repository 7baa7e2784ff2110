#pragma once

#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/field_link.h"
#include "platform/ui/grid_model.h"

namespace ui {

// A data grid over a data source: the rows of its data set, read only as
// they are shown; the current cell's row is the data set's current row, both
// ways. Typing in a cell edits the row through the data set (its field
// events run); moving to another row posts it, and an open cell editor
// writes its text when the data set posts. Down on the last row appends
// a row, Insert inserts one, Ctrl+Delete deletes the row after
// "Delete record?", Escape cancels the new row or the row's changes (a row in
// edit without a change has none to cancel: Escape is then its window's).
// Columns come from the fields (one per visible field) unless set; a column
// may be read-only and may offer a pick list, as logical columns offer
// "False" and "True". A click on the current cell, F2 or typing opens the
// cell editor; memo and binary columns are not edited in the grid.
class DBGrid : public QTableView, public DataAware {
    Q_OBJECT
public:
    DBGrid(QWidget *parent, const char *name, DataSource *source = nullptr);

    DataSource *dataSource() const override { return model_->dataSource(); }
    void setDataSource(DataSource *source) override;
    GridModel *gridModel() const { return model_; }

    std::vector<Column> Columns() const { return model_->columns(); }
    void setColumns(std::vector<Column> columns);
    // One column per visible field.
    void RestoreDefaultColumns();
    int ColumnCount() const { return int(model_->columns().size()); }
    // The column showing the field, or -1.
    int ColumnOf(std::string_view fieldName) const;
    void setColumnTitle(int column, std::string title);
    void setColumnReadOnly(int column, bool readOnly);
    void setColumnPickList(int column, std::vector<std::string> pickList);
    void setColumnVisible(int column, bool visible);
    // Gives every logical column the pick list "False", "True".
    void setBooleanPickLists();
    // Widens each shown column to the widest text of the data set's first
    // Rows rows; a column keeps its width where that is more.
    void FitColumnsToRows(int Rows);

    // The current column and its field.
    int SelectedIndex() const;
    void setSelectedIndex(int column);
    db::Field *SelectedField() const;
    // Opens the current cell's editor, as F2 does.
    void ShowEditor();

    bool ReadOnly() const { return model_->ReadOnly; }
    void setReadOnly(bool readOnly) { model_->ReadOnly = readOnly; }
    // The row indicator at the left.
    void setIndicator(bool shown);
    // A hidden field whose number colours each row.
    void setColorField(std::string fieldName);
    void setOnGetRowColors(std::function<void(db::DataSet &, QColor &background, QColor &text)> handler);

    // Several rows may be marked as selected: a click marks the clicked row
    // alone, Ctrl+click marks or unmarks it; moving by key clears the marks,
    // Shift with the key marks the rows left and reached. The marks are
    // bookmarks of the data set.
    void setMultiSelect(bool multiSelect) { multiSelect_ = multiSelect; }
    const std::vector<db::Bookmark> &SelectedRows() const { return model_->marks(); }
    bool CurrentRowSelected() const;
    void setCurrentRowSelected(bool selected);
    void ClearSelectedRows();

    std::function<void(int column)> OnTitleClick;
    std::function<void(int column)> OnCellClick;
    std::function<void()> OnColEnter;
    std::function<void()> OnDblClick;

    // Rows read from the data set so far.
    int64_t RowsFetched() const { return model_->rowsFetched(); }

protected:
    // A cell of another row made current moves the data set there; a move
    // refused (the post of the row left refused) leaves the current cell on
    // the row kept, in the column the user was in.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // The highlight is the current cell's, wherever the mouse pressed or
    // passed: what the user sees selected is where his next key goes.
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags flags) override;

private:
    void writeEditor();
    void applyWidths();
    // The current cell on the data set's row Row, in column Column (-1: the
    // current column, also after the rows were read again).
    void followDataSet(int row, int column = -1);
    // Whether the data set moved to Row.
    bool moveDataSetTo(int row);
    int visibleRows() const;

    GridModel *model_;
    bool syncing_ = false;
    bool multiSelect_ = false;
    // The current column, kept while the rows are read again.
    int column_ = 0;
};

} // namespace ui
