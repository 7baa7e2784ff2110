#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/field.h"

class QWidget;

namespace ui {

class DataSource;

// A window that keeps part of the row it shows itself: entries it writes into
// the row by its own code, rules across its entries (a program's detail form).
// Every post of the row asks it first to accept what the clerk typed there,
// as its OK would (DataSource::AcceptRow).
class RowAcceptor {
public:
    // The data source of the row it shows.
    virtual const DataSource *RowSource() const = 0;
    // Writes what the window holds of the row into it, with every check its
    // OK makes; false when a check refused (its box said why, the focus on
    // the entry the check names): nothing is to be posted.
    virtual bool AcceptRow() = 0;

protected:
    ~RowAcceptor() = default;
};

// Connects a data set to the grids and bound controls that show it, as the
// forms library's data source did. It does not own the data set:
// setDataSet(nullptr) detaches it, and a data set destroyed while attached
// detaches itself (dataSetChanged tells the controls).
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr, const char *name = nullptr);
    ~DataSource() override;

    db::DataSet *DataSet() const { return dataSet_; }
    void setDataSet(db::DataSet *dataSet);
    db::DataSetState State() const { return dataSet_ ? dataSet_->State() : db::dsInactive; }

    // Typing into a bound control starts editing the current row (or a new
    // one in an empty data set) when set.
    bool AutoEdit = true;

    // Puts the data set into edit state for a bound control when AutoEdit
    // allows; true when the current row is being edited or inserted afterwards.
    bool Edit();
    // Asks every bound control to write its pending change into its field,
    // once the entries in hand are left (LeaveEntriesInHand). The data set
    // does this itself before it posts or moves to another row
    // (DataEvent::UpdateRecord); call it when code reads fields while a
    // control may still hold typed changes. Raises what a field raises.
    void UpdateRecord();
    // Leaves the entry in hand in every window shown that holds a control
    // bound to this data source (a grid and the detail it opened), the
    // active one first, with every check of the entry's, as the focus moving
    // on would (events.h leaveEntryInHand): what the clerk typed anywhere is
    // checked before any of it is posted. Raises ui::Abort once a check
    // refused (its box said why): nothing is posted, and the clerk is on the
    // entry, in its window.
    void LeaveEntriesInHand();
    // What every post of the data set runs first (the data set's
    // UpdateRecord; a post of a row in browse state, whose windows may hold
    // what starts an edit): UpdateRecord, then each window shown that keeps
    // part of this data source's row itself (RowAcceptor), the active one
    // first, accepts the row, its refusal's box over that window
    // (checkInWindow, events.h). Raises ui::Abort once one refused: nothing
    // is posted, and the clerk is on the entry the refusal names, in its
    // window.
    void AcceptRow();

    // What the clerk typed into the row in hand, and in which window: a
    // bound control or a grid's cell that wrote what was typed into a field
    // tells it (Typed). Each field is known by the window it was last typed
    // in until the row is posted, its changes are dropped or another row
    // becomes current.
    void Typed(db::Field &Field, QWidget &Window);
    // The window Field was last typed in; nil when it was not typed.
    QWidget *TypedIn(const db::Field &Field) const;

    // The forms library's events: data (the field, or nullptr for the whole
    // row or data set) and state. They run guarded.
    std::function<void(db::Field *field)> OnDataChange;
    std::function<void()> OnStateChange;
    // Runs first when the bound controls are asked to write their changes.
    std::function<void()> OnUpdateData;

signals:
    // Every event of the data set, as it happens, but UpdateRecord (which
    // comes as updateData) and DataSetDestroyed (which comes as dataSetChanged).
    void dataEvent(db::DataEvent event, db::Field *field);
    // Bound controls write their pending changes.
    void updateData();
    // Another data set (or none) was attached, or the data set was destroyed.
    void dataSetChanged();
    // What was typed into Field through a control of Window was written (Typed).
    void typed(db::Field *field, QWidget *window);

private:
    void dataSetEvent(db::DataEvent event, db::Field *field);
    // Window holds a control bound to this data source.
    bool boundIn(const QWidget &Window) const;
    // The windows shown, the active one first.
    static std::vector<QPointer<QWidget>> shownWindows();
    void detach();

    db::DataSet *dataSet_ = nullptr;
    int observer_ = 0;
    // The window each field of the row in hand was last typed in, by name.
    std::map<std::string, QPointer<QWidget>> typedIn_;
};

} // namespace ui
