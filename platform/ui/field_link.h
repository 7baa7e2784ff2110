#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

#include "platform/ui/data_source.h"

class QWidget;

namespace ui {

// A control that shows data of a data source: grids, navigators and the
// bound controls. Forms bind all of theirs at once with bindDataAwareControls
// (bind_controls.h).
class DataAware {
public:
    virtual ~DataAware() = default;
    virtual DataSource *dataSource() const = 0;
    virtual void setDataSource(DataSource *source) = 0;
};

// The link of a control bound to one field of a data source. The control
// says how to show the field (onDataChange) and how to write its own value
// into it (onUpdateData); the link calls them when the row changes, when the
// control is left, and when the data source asks for pending changes (as the
// data set does before it posts). A control whose row does not carry its
// field (db::Field::CarriedOnRow) shows it empty and is disabled, until a
// row that carries it is shown or a change of the row makes it carry it.
class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QWidget *control);

    DataSource *dataSource() const { return source_; }
    void setDataSource(DataSource *source);
    const std::string &fieldName() const { return fieldName_; }
    void setFieldName(std::string name);

    // The field when the data set is open and has it.
    db::Field *field() const;
    // The field where the row in hand carries it (db::Field::CarriedOnRow):
    // what the control shows; nil shows it empty.
    const db::Field *shownField() const;
    // The control's own read-only switch.
    bool readOnly = false;
    // The field may be changed through the control now or after AutoEdit.
    bool canModify() const;
    // Starts editing (AutoEdit) before the control changes; false when it may not.
    bool edit();
    // The user changed the control; the change is written on update.
    void modified() { modified_ = true; }
    bool isModified() const { return modified_; }
    // The user chose a value through the control (a click, a pick from a
    // list): starts editing; when it may not, shows the field again and
    // answers false. Otherwise select shows the choice in the control and the
    // change is written into the field at once.
    bool choose(const std::function<void()> &select);
    // Shows the field's value again, dropping a change not yet written.
    void reset();
    // Writes a pending change into the field (raising what the field raises),
    // and tells the data source it was typed (DataSource::Typed).
    void updateRecord();

    std::function<void()> onDataChange;
    std::function<void()> onUpdateData;
    // The data set opened, closed or changed state: editability may differ.
    std::function<void()> onStateChange;

private:
    void dataEvent(db::DataEvent event, db::Field *field);
    // Disables the control where the row does not carry its field, and
    // enables again what it disabled; true when that changed.
    bool followCarried();

    QWidget *control_;
    QPointer<DataSource> source_;
    std::string fieldName_;
    bool modified_ = false;
    bool writing_ = false;
    // The control is disabled because its row does not carry its field.
    bool disabledByRow_ = false;
};

// The data-aware side of a control bound to one field: its data source,
// field name and field, all through its field link.
class FieldControl : public DataAware {
public:
    DataSource *dataSource() const override { return link_->dataSource(); }
    void setDataSource(DataSource *source) override { link_->setDataSource(source); }
    const std::string &DataField() const { return link_->fieldName(); }
    void setDataField(std::string name) { link_->setFieldName(std::move(name)); }
    db::Field *Field() const { return link_->field(); }
    // The field may be changed through the control now or after AutoEdit.
    bool CanModify() const { return link_->canModify(); }
    // The control holds a change the user made and it has not written yet.
    bool Modified() const { return link_->isModified(); }
    // The control holds a change not written yet, or its field another value
    // than its row has in the table (db::Field::OldValue): what a form checks
    // as typed, a stored value being no one's typing.
    bool Changed() const;

protected:
    explicit FieldControl(QWidget *control) : link_(new FieldLink(control)) {}

    FieldLink *const link_;
};

} // namespace ui
