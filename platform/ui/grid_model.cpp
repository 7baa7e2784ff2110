/*
 * Presents the active data set of a data source as table rows, reading them in blocks when a view
 * asks. Events from the source come in through dataEvent, which either rereads everything with
 * reload or refreshes just the current row with invalidateCurrent. In the other direction, data()
 * goes through cached() to fetch(), which fills the cache by record number. Record numbers start
 * at 1 and grid rows at 0, and a row being inserted has no record number, so conversions go
 * through currentRow and recNoOf. Edits go through writeCell and reach only the current row.
 */
#include "platform/ui/grid_model.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>
#include <algorithm>

#include "platform/core/cp1252.h"
#include "platform/core/string_to_number.h"
#include "platform/ui/application.h"
#include "platform/ui/text.h"

namespace ui {
namespace {

// The cache holds at most this many rows; beyond it, rows far from the one
// being read are dropped.
constexpr size_t kMaxCachedRows = 2000;

// The lowest byte is red: 0x0080FF gives red 255, green 128 and blue 0.
QColor colorOfNumber(int64_t number)
{
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

} // namespace

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

void GridModel::setDataSource(DataSource *source)
{
    // Disconnecting first also keeps a source that is set twice from delivering each event twice.
    if (source_) disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &DataSource::dataEvent, this, &GridModel::dataEvent);
        connect(source_, &DataSource::dataSetChanged, this, &GridModel::reload);
    }
    reload();
}

db::DataSet *GridModel::dataSet() const
{
    // A closed data set counts as none, so callers need only one null check.
    db::DataSet *ds = source_ ? source_->DataSet() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

void GridModel::setColumns(std::vector<Column> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    resolveFields();
    // Cached texts are stored in column order and would land under the wrong columns.
    cache_.clear();
    endResetModel();
}

// Fills in only the field names, so titles and widths keep their defaults. The model is left
// unchanged; the result is meant for setColumns, and is empty without an active data set.
std::vector<Column> GridModel::defaultColumns() const
{
    std::vector<Column> out;
    db::DataSet *ds = dataSet();
    if (!ds) return out;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        const db::Field &f = ds->Fields(i);
        if (!f.Visible || (!ColorField.empty() && plat::sameTextNoCase(f.FieldName(), ColorField))) continue;
        Column c;
        c.FieldName = f.FieldName();
        out.push_back(std::move(c));
    }
    return out;
}

// Null means either a column out of range or one whose field was not found in the data set.
db::Field *GridModel::fieldOf(int column) const
{
    return column >= 0 && size_t(column) < fields_.size() ? fields_[size_t(column)] : nullptr;
}

void GridModel::resolveFields()
{
    db::DataSet *ds = dataSet();
    fields_.clear();
    // A field not found still gets a null entry, so that fields_ and columns_ keep the same
    // indexes.
    for (const Column &c : columns_) fields_.push_back(ds ? ds->FindField(c.FieldName) : nullptr);
    colorField_ = ds && !ColorField.empty() ? ds->FindField(ColorField) : nullptr;
}

void GridModel::reload()
{
    // A deferred reload still waiting in the event loop finds this cleared and does nothing.
    reloadPending_ = false;
    beginResetModel();
    cache_.clear();
    resolveFields();
    db::DataSet *ds = dataSet();
    // The insert row is worked out only when an insert begins; later reloads during the same
    // insert keep its place.
    const bool wasInserting = inserting_;
    count_ = 0;
    recNo_ = 0;
    inserting_ = false;
    guarded([&] {
        if (!ds) return;
        count_ = ds->RecordCount();
        inserting_ = ds->State() == db::dsInsert;
        // During an insert recNo_ stays 0, while lastRecNo_ still names the record that was
        // current before it.
        if (!inserting_) recNo_ = ds->RecNo();
    });
    if (inserting_ && !wasInserting) {
        // An append shows after the last row; an insert where the current row was.
        const bool atEnd = ds->Eof() || lastRecNo_ <= 0;
        // With record 5 of 10 current, an insert shows at grid row 4 and pushes record 5 down to
        // row 5; an append shows at row 10.
        insertRow_ = int(atEnd ? count_ : std::min<int64_t>(lastRecNo_ - 1, count_));
    }
    if (!inserting_) insertRow_ = -1;
    if (recNo_ > 0) lastRecNo_ = recNo_;
    endResetModel();
    // Sent after the reset has ended, so that receivers can already ask for the new rows.
    emit currentRowMoved(currentRow());
}

void GridModel::scheduleReload()
{
    if (!busy_) {
        reload();
        return;
    }
    if (reloadPending_) return;
    reloadPending_ = true;
    // Several requests while busy end in this one reload. With the model as its context, the
    // timer's call is dropped if the model is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (reloadPending_) reload();
    });
}

void GridModel::dataEvent(db::DataEvent event, db::Field *)
{
    db::DataSet *ds = dataSet();
    switch (event) {
    case db::DataEvent::DataSetChange:
        scheduleReload();
        break;
    case db::DataEvent::StateChange:
        // Starting or ending an insert changes the number of grid rows and needs a reload, and
        // inserting_ still tells the state before this event. Other changes of state concern only
        // the current row.
        if (!ds || inserting_ || ds->State() == db::dsInsert) scheduleReload();
        else invalidateCurrent();
        break;
    case db::DataEvent::DataSetScroll: {
        // The insert row stays current until a reload, and a pending reload will read the position
        // itself.
        if (inserting_ || reloadPending_) break;
        // Taken before recNo_ changes, so that the row being left can have its marker redrawn.
        const int before = currentRow();
        guarded([&] { recNo_ = ds ? ds->RecNo() : 0; });
        if (recNo_ > 0) lastRecNo_ = recNo_;
        if (before >= 0) emit headerDataChanged(Qt::Vertical, before, before);
        emit currentRowMoved(currentRow());
        break;
    }
    case db::DataEvent::RecordChange:
    case db::DataEvent::FieldChange:
        invalidateCurrent();
        break;
    case db::DataEvent::UpdateRecord:       // the data source passes these on as updateData
    case db::DataEvent::DataSetDestroyed:   // and dataSetChanged
        break;
    }
}

void GridModel::invalidateCurrent()
{
    const int row = currentRow();
    // Dropping the entry makes the next data() call read the record again. The row being inserted
    // is not in the cache.
    if (!inserting_) cache_.erase(recNo_);
    if (row < 0 || row >= rowCount()) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, row, row);
}

int GridModel::currentRow() const
{
    if (inserting_) return insertRow_;
    return recNo_ > 0 ? int(recNo_ - 1) : -1;
}

// With the insert at row 4, row 3 is record 4 and row 5 is record 5, since rows below the insert
// are shifted by one. The insert row itself has no record, so callers handle it before asking.
int64_t GridModel::recNoOf(int row) const { return inserting_ && row > insertRow_ ? row : row + 1; }

void GridModel::setMarked(const db::Bookmark &row, bool marked)
{
    const auto it = std::find(marked_.begin(), marked_.end(), row);
    // Nothing happens for a bookmark that is not valid or a mark already as wanted, so a row is
    // held in marked_ at most once.
    if (!row.valid || marked == (it != marked_.end())) return;
    if (marked) marked_.push_back(row);
    else marked_.erase(it);
    // The bookmark does not tell its grid row, so the whole table is redrawn. The cache can stay,
    // because data() looks the marks up each time.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridModel::clearMarks()
{
    marked_.clear();
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Reads the fields of the record the data set stands on, so it has to run while fetch visits that
// record. With neither a colour field nor a hook, both colours stay invalid and the view uses its
// own.
void GridModel::readColors(CachedRow &row) const
{
    if (colorField_) {
        int64_t number = 0;
        if (plat::TryStrToInt64(colorField_->AsString(), number)) {
            row.background = colorOfNumber(number);
            row.text = row.background == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
        } else {
            row.background = Qt::white;
            row.text = Qt::black;
        }
    }
    // The hook comes last and receives the colours from the colour field, which it may keep or
    // replace.
    if (OnGetRowColors) {
        db::DataSet *ds = dataSet();
        guarded([&] { OnGetRowColors(*ds, row.background, row.text); });
    }
}

void GridModel::fetch(int64_t recNo) const
{
    db::DataSet *ds = dataSet();
    if (!ds) return;
    // Only the rows not yet held, from this one on.
    int64_t count = 0;
    while (count < fetchBlock_ && recNo + count <= count_ && !cache_.count(recNo + count)) ++count;
    // With a block of 32, a read at record 100 takes 10 rows if record 110 is already held, or 6
    // if the table ends at 105. Nothing is left to read for a record past the end or already held.
    if (count == 0) return;
    if (cache_.size() + size_t(count) > kMaxCachedRows) {
        // Keeps the records within 500 of the one asked for: a read at 3000 leaves 2500 to 3500.
        for (auto it = cache_.begin(); it != cache_.end();)
            it = std::llabs(it->first - recNo) > int64_t(kMaxCachedRows / 4) ? cache_.erase(it) : std::next(it);
    }
    guarded([&] {
        ds->ReadRows(recNo, count, [&](int64_t visited) {
            CachedRow row;
            row.texts.reserve(fields_.size());
            row.carried.reserve(fields_.size());
            // The field objects are the data set's own and show whichever record is being visited,
            // so texts, flags, bookmark and colours are all copied out here.
            for (db::Field *f : fields_) {
                row.texts.push_back(f ? toQt(f->ShownText(true)) : QString());
                row.carried.push_back(!f || f->CarriedOnRow());
            }
            row.bookmark = ds->GetBookmark();   // the visited row's
            readColors(row);
            cache_[visited] = std::move(row);
            ++rowsFetched_;
        });
    });
}

// The pointer is good only until the cache next drops rows, so use it before asking for another
// record. It is null when the read brought nothing.
const GridModel::CachedRow *GridModel::cached(int64_t recNo) const
{
    auto it = cache_.find(recNo);
    if (it == cache_.end()) {
        fetch(recNo);
        it = cache_.find(recNo);
    }
    return it == cache_.end() ? nullptr : &it->second;
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid()) return 0;
    return int(count_) + (inserting_ ? 1 : 0);
}

int GridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row(), column = index.column();
    db::Field *field = fieldOf(column);
    const bool current = row == currentRow();
    // Only the current row has a text to edit, as outside a read the fields hold just that
    // record's values.
    if (role == Qt::EditRole) return current && field ? toQt(field->ShownText(false)) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::BackgroundRole && role != Qt::ForegroundRole) return {};
    // The row being inserted is read straight from the fields, and gets neither row colours nor
    // marks.
    if (inserting_ && row == insertRow_) {
        if (role != Qt::DisplayRole) return {};
        QString text;
        guarded([&] { text = field ? toQt(field->ShownText(true)) : QString(); });
        return text;
    }
    const int64_t recNo = recNoOf(row);
    const CachedRow *r = cached(recNo);
    if (!r) return {};
    if (role == Qt::DisplayRole) return size_t(column) < r->texts.size() ? r->texts[size_t(column)] : QString();
    // A mark wins over the row's own colours, for both background and text.
    const bool marked = !marked_.empty() && std::find(marked_.begin(), marked_.end(), r->bookmark) != marked_.end();
    if (role == Qt::BackgroundRole) {
        if (marked) return QApplication::palette().color(QPalette::Highlight);
        return r->background.isValid() ? QVariant(r->background) : QVariant();
    }
    if (marked) return QApplication::palette().color(QPalette::HighlightedText);
    return r->text.isValid() ? QVariant(r->text) : QVariant();
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole) return false;
    bool ok = false;
    // Here writeCell runs inside guarded, while a direct caller of it receives the field's
    // exception.
    guarded([&] { ok = writeCell(index, value.toString()); });
    return ok;
}

bool GridModel::writeCell(const QModelIndex &index, const QString &value)
{
    db::Field *field = fieldOf(index.column());
    // SetText acts on the data set's current record, so a cell of another row must be refused or
    // its text would land in the wrong record.
    if (!field || index.row() != currentRow() || !field->CarriedOnRow()) return false;
    std::string text;
    if (!fromQt(value, text)) return false;
    // The view is changing its current cell: reloads wait, and the row is shown again either way.
    const bool wasBusy = busy_;
    busy_ = true;
    bool ok = false;
    try {
        ok = source_->Edit();
        if (ok) field->SetText(text);
    } catch (...) {
        // The busy state is put back before the exception goes on; otherwise later reloads would
        // keep being put off.
        busy_ = wasBusy;
        invalidateCurrent();
        throw;
    }
    // The earlier value returns rather than false, since deferReloads(true) may still be in force
    // around this call.
    busy_ = wasBusy;
    invalidateCurrent();
    return ok;
}

db::Bookmark GridModel::bookmarkOf(int row) const
{
    if (row < 0 || row >= rowCount() || (inserting_ && row == insertRow_)) return {};
    const CachedRow *r = cached(recNoOf(row));
    return r ? r->bookmark : db::Bookmark{};
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const db::Field *field = fieldOf(index.column());
    db::DataSet *ds = dataSet();
    // The order of the tests matters: a field that is not null proves the column index valid for
    // columns_, an active data set proves source_ is set, and carried() relies on the field being
    // there.
    if (!ReadOnly && field && !field->ReadOnly && !field->ShownOnly && !field->IsBlob() &&
        !columns_[size_t(index.column())].ReadOnly && ds && ds->CanModify() && source_->AutoEdit &&
        carried(index.row(), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool GridModel::carried(int row, int column) const
{
    // The cached flags may be older than an edit in progress, so the current row asks its field
    // directly.
    if (row == currentRow()) {
        bool carried = true;
        guarded([&] { carried = fieldOf(column)->CarriedOnRow(); });
        return carried;
    }
    // Another row as it was read; one not read yet offers its cell, which
    // takes nothing until it is the current row.
    const auto it = cache_.find(recNoOf(row));
    return it == cache_.end() || size_t(column) >= it->second.carried.size() || it->second.carried[size_t(column)];
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || size_t(section) >= columns_.size()) return {};
        const Column &c = columns_[size_t(section)];
        const db::Field *f = fieldOf(section);
        // A column's own title comes first, then the field's label; the bare field name serves
        // while no field is resolved.
        return toQt(!c.Title.empty() ? c.Title : f ? f->GetDisplayLabel() : c.FieldName);
    }
    if (section != currentRow()) return QString();
    db::DataSet *ds = dataSet();
    const db::DataSetState state = ds ? ds->State() : db::dsInactive;
    return state == db::dsInsert ? QStringLiteral("*") : state == db::dsEdit ? QStringLiteral("I")
                                                                              : QStringLiteral("\u25b6");
}

} // namespace ui
