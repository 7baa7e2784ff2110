/*
 * Shows a data set as a table and keeps two positions in step: the view's current cell and the
 * data set's current record. A move in the view goes through currentChanged() and moveDataSetTo()
 * to the data set; a move of the data set comes back from the model through followDataSet().
 * syncing_ is set during either, so that one does not set off the other. Typed text reaches its
 * field through the cell delegate when the editor is left, or through writeEditor() when the data
 * source asks for pending changes. Column changes pass through setColumns(), which sets
 * visibility, widths and position again.
 */
#include "platform/ui/db_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/core/cp1252.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/ui/application.h"
#include "platform/ui/text.h"

namespace ui {
namespace {

// What was typed into the cell at Index through Editor is in its field.
void tellTyped(GridModel &Model, QWidget &Editor, const QModelIndex &Index)
{
    if (db::Field *field = Model.fieldOf(Index.column()); field && Model.dataSource())
        Model.dataSource()->Typed(*field, *Editor.window());
}

// Cell editors: a drop-down of the column's pick list, else a line edit
// limited to the field's size that refuses text Windows-1252 cannot hold.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(GridModel *model, QObject *parent) : QStyledItemDelegate(parent), model_(model) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const Column &column = model_->columns()[size_t(index.column())];
        if (!column.PickList.empty()) {
            auto *combo = new QComboBox(parent);
            for (const std::string &item : column.PickList) combo->addItem(toQt(item));
            return combo;
        }
        auto *edit = new QLineEdit(parent);
        edit->setValidator(new Cp1252Validator(edit));
        const db::Field *f = model_->fieldOf(index.column());
        // Only a string field with a size limits the typing; other editors keep Qt's own limit.
        if (f && f->DataType() == db::ftString && f->Size() > 0) edit->setMaxLength(f->Size());
        return edit;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto *combo = qobject_cast<QComboBox *>(editor)) combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
        else static_cast<QLineEdit *>(editor)->setText(text);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // Text equal to what the cell already holds is not written, so opening and leaving a cell
        // changes nothing. The data source is told of typing only once the model has taken the
        // text.
        const QString text = editorText(editor);
        if (text != index.data(Qt::EditRole).toString() && model->setData(index, text, Qt::EditRole))
            tellTyped(*model_, *editor, index);
    }

    static QString editorText(QWidget *editor)
    {
        // The casts rely on createEditor() making just these two kinds of editor; a third kind
        // needs a branch here and in setEditorData().
        return qobject_cast<QComboBox *>(editor) ? static_cast<QComboBox *>(editor)->currentText()
                                                 : static_cast<QLineEdit *>(editor)->text();
    }

private:
    GridModel *model_;
};

// The text of a date, time or timestamp field for a value.
std::string dateText(const db::Field &Field, plat::TDateTime value)
{
    if (!Field.DisplayFormat.empty())
        return plat::FormatDateTime(Field.DisplayFormat, value);
    switch (Field.DataType()) {
    case db::ftDate: return plat::DateToStr(value);
    case db::ftTime: return plat::TimeToStr(value);
    default: return plat::DateTimeToStr(value);
    }
}

// The width of the widest text a date, time or timestamp field shows in a
// font: two-digit months, days and hours, in the morning or the afternoon,
// whichever is wider there ("AM" and "PM" differ in most fonts).
int widestDateWidth(const db::Field &Field, const QFontMetrics &metrics)
{
    int widest = 0;
    // On a 12-hour clock 10 and 22 read as 10 AM and 10 PM, so both samples have two-digit hours
    // there as on a 24-hour one.
    for (const int hour : {10, 22}) {
        const plat::TDateTime sample = plat::EncodeDate(2000, 12, 28) + plat::EncodeTime(hour, 58, 58, 0);
        widest = std::max(widest, metrics.horizontalAdvance(toQt(dateText(Field, sample))));
    }
    return widest;
}

} // namespace

DBGrid::DBGrid(QWidget *parent, const char *name, DataSource *source) : QTableView(parent), model_(new GridModel(this))
{
    setObjectName(QString::fromLatin1(name));
    setModel(model_);
    setItemDelegate(new CellDelegate(model_, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click is not among the triggers: it is left to OnDblClick.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setMinimumWidth(12);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (OnTitleClick) guarded([&] { OnTitleClick(column); });
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (OnCellClick) guarded([&] { OnCellClick(index.column()); });
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        if (OnDblClick) guarded(OnDblClick);
    });
    connect(model_, &GridModel::currentRowMoved, this, [this](int row) { followDataSet(row); });
    // The widths depend on the titles and fields, so they are worked out again whenever the model
    // is reset.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { applyWidths(); });
    // Comes last, so that the connections above already hear what attaching the source sets off.
    setDataSource(source);
}

void DBGrid::setDataSource(DataSource *source)
{
    // Drops each connection from the old source to this grid; otherwise its updateData would go on
    // calling writeEditor().
    if (DataSource *old = model_->dataSource()) disconnect(old, nullptr, this, nullptr);
    model_->setDataSource(source);
    if (source) connect(source, &DataSource::updateData, this, &DBGrid::writeEditor);
    // Columns that were set earlier are kept when the source changes; the defaults fill in only
    // where there are none.
    if (model_->columns().empty()) RestoreDefaultColumns();
}

// Writes the text of a cell editor that is still open, without closing it, so a post does not miss
// what was typed there. With no editor open there is nothing to write.
void DBGrid::writeEditor()
{
    if (state() != EditingState) return;
    const QModelIndex index = currentIndex();
    QWidget *editor = indexWidget(index);
    if (!editor) return;
    const QString text = CellDelegate::editorText(editor);
    if (text != index.data(Qt::EditRole).toString() && model_->writeCell(index, text))
        tellTyped(*model_, *editor, index);
}

void DBGrid::setColumns(std::vector<Column> columns)
{
    model_->setColumns(std::move(columns));
    for (int c = 0; c < ColumnCount(); ++c) setColumnHidden(c, !model_->columns()[size_t(c)].Visible);
    applyWidths();
    // Puts the cursor back on the data set's row, in a column that exists among the new ones.
    followDataSet(model_->currentRow());
}

void DBGrid::RestoreDefaultColumns() { setColumns(model_->defaultColumns()); }

int DBGrid::ColumnOf(std::string_view fieldName) const
{
    const std::vector<Column> &columns = model_->columns();
    for (size_t c = 0; c < columns.size(); ++c)
        if (plat::sameTextNoCase(columns[c].FieldName, fieldName)) return int(c);
    return -1;
}

// Changes a copy of the columns and hands it to setColumns(), as the setters below do. at() throws
// for a column out of range before anything is changed; the -1 of ColumnOf() is caught too, since
// it becomes a huge size_t.
void DBGrid::setColumnTitle(int column, std::string title)
{
    std::vector<Column> columns = model_->columns();
    columns.at(size_t(column)).Title = std::move(title);
    setColumns(std::move(columns));
}

void DBGrid::setColumnReadOnly(int column, bool readOnly)
{
    std::vector<Column> columns = model_->columns();
    columns.at(size_t(column)).ReadOnly = readOnly;
    setColumns(std::move(columns));
}

// A list that is not empty makes CellDelegate open a drop-down for the column; an empty one brings
// the line edit back.
void DBGrid::setColumnPickList(int column, std::vector<std::string> pickList)
{
    std::vector<Column> columns = model_->columns();
    columns.at(size_t(column)).PickList = std::move(pickList);
    setColumns(std::move(columns));
}

// A hidden column keeps its place among the columns, so the numbers of the others do not shift and
// ColumnOf() still finds it.
void DBGrid::setColumnVisible(int column, bool visible)
{
    std::vector<Column> columns = model_->columns();
    columns.at(size_t(column)).Visible = visible;
    setColumns(std::move(columns));
}

void DBGrid::setBooleanPickLists()
{
    std::vector<Column> columns = model_->columns();
    for (size_t c = 0; c < columns.size(); ++c) {
        const db::Field *f = model_->fieldOf(int(c));
        // Columns without a field, and those of other types, keep the pick list they have.
        if (f && f->DataType() == db::ftBoolean) columns[c].PickList = {"False", "True"};
    }
    setColumns(std::move(columns));
}

// Widens the visible columns to the texts of the first Rows rows, or of as many as there are; it
// never narrows one. A column 60 px wide whose longest text takes 70 px becomes 78 px with the
// margin.
void DBGrid::FitColumnsToRows(int Rows)
{
    constexpr int kCellMargin = 8;
    std::vector<Column> columns = model_->columns();
    const int rows = std::min(Rows, model_->rowCount());
    bool widened = false;
    for (size_t c = 0; c < columns.size(); ++c) {
        // Qt reports a width of 0 for a hidden column, so without this its texts would count as
        // too wide.
        if (!columns[c].Visible) continue;
        const int shown = columnWidth(int(c));
        int width = shown;
        for (int r = 0; r < rows; ++r)
            width = std::max(width, fontMetrics().horizontalAdvance(model_->index(r, int(c)).data().toString()) +
                                        kCellMargin);
        if (width > shown) {
            // Kept in the column rather than set on the view, because applyWidths() works from the
            // columns and would undo a width set on the view alone.
            columns[c].Width = width;
            widened = true;
        }
    }
    if (widened) setColumns(std::move(columns));
}

void DBGrid::applyWidths()
{
    const QFontMetrics metrics = fontMetrics();
    const std::vector<Column> &columns = model_->columns();
    const QHeaderView &header = *horizontalHeader();
    const int headerMargin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    // The header draws the current column's title bold.
    QFont bold = header.font();
    bold.setBold(true);
    const QFontMetrics titleMetrics(bold);
    for (size_t c = 0; c < columns.size(); ++c) {
        const QString title = model_->headerData(int(c), Qt::Horizontal, Qt::DisplayRole).toString();
        // A column is never narrower than its title, whatever width it was given.
        int width = std::max(columns[c].Width, titleMetrics.horizontalAdvance(title) + headerMargin);
        const db::Field *f = model_->fieldOf(int(c));
        // A column given no width takes it from the field's display width, capped at 40
        // characters: a display width of 60 with an average character of 6 px gives 40 * 6 + 8 =
        // 248 px. Without a field 10 characters are assumed.
        if (columns[c].Width <= 0) {
            const int chars = f ? f->GetDisplayWidth() : 10;
            width = std::max(width, metrics.averageCharWidth() * std::min(chars, 40) + 8);
        }
        // A date or time shows whole, whatever width the column was given.
        if (f && db::IsDateType(f->DataType()))
            width = std::max(width, widestDateWidth(*f, metrics) + 8);
        setColumnWidth(int(c), width);
    }
}

void DBGrid::setIndicator(bool shown) { verticalHeader()->setVisible(shown); }

// Replaces the columns with the default ones, so titles, pick lists and other column settings must
// be made after this call.
void DBGrid::setColorField(std::string fieldName)
{
    model_->ColorField = std::move(fieldName);
    RestoreDefaultColumns();
}

void DBGrid::setOnGetRowColors(std::function<void(db::DataSet &, QColor &, QColor &)> handler)
{
    model_->OnGetRowColors = std::move(handler);
    // Has the rows already shown take their colors from the new handler.
    model_->reload();
}

// Without a current cell this is 0, so SelectedField() then answers for the first column.
int DBGrid::SelectedIndex() const { return currentIndex().isValid() ? currentIndex().column() : 0; }

void DBGrid::setSelectedIndex(int column)
{
    // The model's current row may be negative when there is none; the first row is used then.
    const int row = std::max(model_->currentRow(), 0);
    if (model_->rowCount() == 0) return;
    setCurrentIndex(model_->index(row, column));
}

db::Field *DBGrid::SelectedField() const { return model_->fieldOf(SelectedIndex()); }

void DBGrid::ShowEditor()
{
    if (currentIndex().isValid()) edit(currentIndex());
}

int DBGrid::visibleRows() const
{
    const int rowHeight = std::max(verticalHeader()->defaultSectionSize(), 1);
    // One more row than fits whole, for the one cut off at the bottom: 205 px at 20 px a row gives
    // 10 + 1 = 11. The row height is kept at 1 or more so that the division cannot fail.
    return viewport()->height() / rowHeight + 1;
}

void DBGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    model_->setFetchBlock(visibleRows());
}

// Brings the view to the data set's row. A negative column means to stay in the current one, or in
// the last one remembered in column_ when the view has no current cell, as after a model reset. A
// row outside the model leaves the view as it is.
void DBGrid::followDataSet(int row, int column)
{
    if (syncing_) return;
    syncing_ = true;
    if (row >= 0 && row < model_->rowCount()) {
        if (column < 0) column = currentIndex().isValid() ? currentIndex().column() : column_;
        // Clamped because the columns may have become fewer: column 5 of a grid that now has 3
        // becomes 2.
        const QModelIndex target = model_->index(row, std::clamp(column, 0, std::max(model_->columnCount() - 1, 0)));
        if (currentIndex() != target) setCurrentIndex(target);
        // Done even when the current cell is already the target, since the selection may have been
        // lost or lie elsewhere.
        selectionModel()->select(target, QItemSelectionModel::ClearAndSelect);
        column_ = target.column();
        scrollTo(target);
    }
    syncing_ = false;
}

// Moves the data set to a row of the view and tells whether it ended there. Reloads are deferred
// and syncing_ is set meanwhile, so the view does not follow steps in between; the caller brings
// it in line afterwards with followDataSet().
bool DBGrid::moveDataSetTo(int row)
{
    db::DataSet *ds = dataSource() ? dataSource()->DataSet() : nullptr;
    if (!ds || !ds->Active()) return false;
    syncing_ = true;
    model_->deferReloads(true);
    guarded([&] {
        // Found again by bookmark: posting a pending row may move the others.
        const db::Bookmark target = model_->bookmarkOf(row);
        ds->CheckBrowseMode();
        if (target.valid && ds->BookmarkValid(target)) ds->GotoBookmark(target);
        else ds->SetRecNo(row + 1);
    });
    model_->deferReloads(false);
    syncing_ = false;
    return model_->currentRow() == row;
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // A move made by followDataSet() or during moveDataSetTo() already follows the data set and
    // must not move it again.
    if (syncing_ || !current.isValid()) return;
    if (current.row() != model_->currentRow()) {
        const bool moved = moveDataSetTo(current.row());
        // If the data set did not get there, the view goes back to where it stands. Going from row
        // 2, column 1 to row 5, column 3 ends in column 3 of row 5 on success, and back in column
        // 1 of row 2 when the post is refused.
        followDataSet(model_->currentRow(), moved || !previous.isValid() ? current.column() : previous.column());
    } else {
        column_ = current.column();
    }
    // The current cell is read again, because followDataSet() may have changed it. An invalid
    // previous index has column -1, so entering the first cell counts as a change.
    if (currentIndex().column() != previous.column() && OnColEnter) guarded(OnColEnter);
}

// Ignores the rectangle, so dragging the mouse cannot select anything but the current cell.
void DBGrid::setSelection(const QRect &, QItemSelectionModel::SelectionFlags)
{
    if (currentIndex().isValid()) selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
}

void DBGrid::mousePressEvent(QMouseEvent *event)
{
    // Runs first, because it moves the data set to the clicked row and the marks below go by the
    // data set's current record. A click beside the rows leaves the marks alone.
    QTableView::mousePressEvent(event);
    if (!multiSelect_ || !indexAt(event->pos()).isValid()) return;
    if (event->modifiers() & Qt::ControlModifier) {
        setCurrentRowSelected(!CurrentRowSelected());
    } else {
        ClearSelectedRows();
        setCurrentRowSelected(true);
    }
}

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    db::DataSet *ds = dataSource() ? dataSource()->DataSet() : nullptr;
    const bool active = ds && ds->Active();
    // An open cell editor rules out the row commands below, so that Insert or Ctrl+Delete does not
    // act on the row while a cell is being typed in.
    const bool editable = active && !ReadOnly() && ds->CanModify() && state() != EditingState;
    const bool lastRow = currentIndex().row() == model_->rowCount() - 1;
    bool handled = true;
    // Down past the last row adds a record, but not while one is already being inserted, so
    // holding the key does not pile up new rows.
    if (event->key() == Qt::Key_Down && editable && (lastRow || model_->rowCount() == 0) &&
        ds->State() != db::dsInsert) {
        guarded([&] { ds->Append(); });
    } else if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier && editable) {
        guarded([&] { ds->Insert(); });
    } else if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier) && editable) {
        guarded([&] {
            if (plat::dialogs().MessageDlg("Delete record?", plat::MsgDlgType::Confirmation, plat::mbOKCancel) ==
                plat::mrOk)
                ds->Delete();
        });
    } else if (event->key() == Qt::Key_Escape && active && state() != EditingState &&
               (ds->State() == db::dsInsert || (ds->State() == db::dsEdit && ds->Modified()))) {
        guarded([&] { ds->Cancel(); });
    } else {
        handled = false;
    }
    if (handled) {
        event->accept();
        return;
    }
    const bool moves = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                       event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown ||
                       event->key() == Qt::Key_Home || event->key() == Qt::Key_End;
    if (!multiSelect_ || !moves || !active) {
        QTableView::keyPressEvent(event);
        return;
    }
    // Moving clears the marks; with Shift it marks the rows left and reached.
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    // The row left has to be marked before the base class moves, and the row reached after it:
    // Shift+Down on row 3 marks 3, moves to 4 and marks 4.
    if (extend) setCurrentRowSelected(true);
    else ClearSelectedRows();
    QTableView::keyPressEvent(event);
    if (extend) setCurrentRowSelected(true);
}

bool DBGrid::CurrentRowSelected() const
{
    db::DataSet *ds = dataSource() ? dataSource()->DataSet() : nullptr;
    if (!ds || !ds->Active()) return false;
    const std::vector<db::Bookmark> &marks = model_->marks();
    // Marks are bookmarks, not row numbers, so they stay with their records when rows are added or
    // move.
    return std::find(marks.begin(), marks.end(), ds->GetBookmark()) != marks.end();
}

void DBGrid::setCurrentRowSelected(bool selected)
{
    db::DataSet *ds = dataSource() ? dataSource()->DataSet() : nullptr;
    if (ds && ds->Active()) model_->setMarked(ds->GetBookmark(), selected);
}

void DBGrid::ClearSelectedRows() { model_->clearMarks(); }

} // namespace ui
