#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/data_source.h"

namespace ui {

// A grid column: the field it shows and how.
struct Column {
    std::string FieldName;
    std::string Title;                   // empty: the field's display label
    int Width = 0;                       // pixels; 0: from the field's display width
    bool ReadOnly = false;
    bool Visible = true;
    std::vector<std::string> PickList;   // the cell editor offers these texts
};

// The rows of a data source's data set as a table model. Rows are read from
// the data set only when shown, a few at a time (never the whole table), and
// kept in a bounded cache; the data set's current row is the grid's current
// row. A row being inserted shows where the data set puts it until it is
// posted: before the row that was current (Insert), or after the last row
// (Append, the data set's Eof while inserting).
//
// A cell shows what its field shows of its row (db::Field::ShownText); a
// cell its row does not carry shows empty and takes nothing typed.
//
// A row's colours can come from a hidden colour field (a number holding a
// colour as the system stores them, 0x00BBGGRR; text black on white and white
// on any other colour) or from OnGetRowColors, which reads the row's fields.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject *parent = nullptr);

    DataSource *dataSource() const { return source_; }
    void setDataSource(DataSource *source);

    const std::vector<Column> &columns() const { return columns_; }
    void setColumns(std::vector<Column> columns);
    // One column per visible field of the data set (none for the colour field).
    std::vector<Column> defaultColumns() const;
    db::Field *fieldOf(int column) const;

    std::string ColorField;
    std::function<void(db::DataSet &dataSet, QColor &background, QColor &text)> OnGetRowColors;
    bool ReadOnly = false;

    // How many rows one read fetches at most (the grid sets the rows it shows).
    void setFetchBlock(int rows) { fetchBlock_ = rows < 1 ? 1 : rows; }
    // Rows read from the data set since the model was made (for tests and benches).
    int64_t rowsFetched() const { return rowsFetched_; }
    // The grid row of the data set's current row; -1 when there is none.
    int currentRow() const;
    // Rows marked as selected (painted in the selection colours), by bookmark:
    // the marks stay with their rows when the order changes.
    const std::vector<db::Bookmark> &marks() const { return marked_; }
    void setMarked(const db::Bookmark &row, bool marked);
    void clearMarks();

    // Reads everything again.
    void reload();
    // While set, reloads the data set asks for wait until control returns to
    // the event loop (the view is in the middle of changing its current cell).
    void deferReloads(bool defer) { busy_ = defer; }
    // The bookmark of the row shown at a grid row; not valid for the row
    // being inserted.
    db::Bookmark bookmarkOf(int row) const;
    // Writes a cell's text into its field on the current row, starting an
    // edit (AutoEdit); false when the cell takes no text. Raises what the
    // field raises.
    bool writeCell(const QModelIndex &index, const QString &text);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The data set's current row moved (or the rows were read again).
    void currentRowMoved(int row);

private:
    struct CachedRow {
        std::vector<QString> texts;
        // Whether the row carries each column's field (db::Field::CarriedOnRow).
        std::vector<bool> carried;
        QColor background, text;
        db::Bookmark bookmark;
    };

    db::DataSet *dataSet() const;
    void dataEvent(db::DataEvent event, db::Field *field);
    void scheduleReload();
    void resolveFields();
    int64_t recNoOf(int row) const;
    const CachedRow *cached(int64_t recNo) const;
    void fetch(int64_t recNo) const;
    void readColors(CachedRow &row) const;
    // Whether the row carries the column's field (flags): the current row as
    // it stands, another as it was read; nothing is read for it.
    bool carried(int row, int column) const;
    void invalidateCurrent();

    QPointer<DataSource> source_;
    std::vector<Column> columns_;
    std::vector<db::Field *> fields_;
    db::Field *colorField_ = nullptr;
    int64_t count_ = 0;
    int64_t recNo_ = 0;
    int64_t lastRecNo_ = 0;
    bool inserting_ = false;
    int insertRow_ = -1;
    int fetchBlock_ = 32;
    bool busy_ = false;
    bool reloadPending_ = false;
    std::vector<db::Bookmark> marked_;
    mutable std::unordered_map<int64_t, CachedRow> cache_;
    mutable int64_t rowsFetched_ = 0;
};

} // namespace ui
