/*
 * Keeps a bound control and its field in step. Data source events lead to reset, which shows the
 * field again, while a change made in the control only sets a flag until updateRecord writes it.
 * That write is asked for when the control is left, when the data source wants pending changes,
 * and at once by choose. Along the way the control is disabled on rows that do not carry its
 * field.
 */
#include "platform/ui/field_link.h"

#include <QWidget>

#include "platform/db/field.h"
#include "platform/ui/application.h"
#include "platform/ui/events.h"

namespace ui {

FieldLink::FieldLink(QWidget *control) : QObject(control), control_(control)
{
    // Not guarded here: what the write raises must reach the control's exit, which holds it back
    // until the exit checks have run.
    onExitWrite(control, [this] { updateRecord(); });
}

void FieldLink::setDataSource(DataSource *source)
{
    if (source_ == source) return;
    if (source_) disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &DataSource::dataEvent, this, &FieldLink::dataEvent);
        connect(source_, &DataSource::updateData, this, [this] { updateRecord(); });
        connect(source_, &DataSource::dataSetChanged, this, [this] {
            reset();
            if (onStateChange) onStateChange();
        });
    }
    reset();
    if (onStateChange) onStateChange();
}

void FieldLink::setFieldName(std::string name)
{
    fieldName_ = std::move(name);
    reset();
    if (onStateChange) onStateChange();
}

db::Field *FieldLink::field() const
{
    // Looked up by name at each call, so no field pointer outlives a data set that closes or is
    // replaced.
    if (!source_ || !source_->DataSet() || !source_->DataSet()->Active()) return nullptr;
    return source_->DataSet()->FindField(fieldName_);
}

const db::Field *FieldLink::shownField() const
{
    const db::Field *f = field();
    return f && f->CarriedOnRow() ? f : nullptr;
}

bool FieldLink::canModify() const
{
    const db::Field *f = field();
    return f && !readOnly && !f->ReadOnly && !f->ShownOnly && f->DataSet().CanModify() && f->CarriedOnRow() &&
           (source_->AutoEdit || source_->State() == db::dsEdit || source_->State() == db::dsInsert);
}

bool FieldLink::edit()
{
    if (!canModify()) return false;
    bool editing = false;
    // An exception is reported by guarded and leaves the answer false.
    guarded([&] { editing = source_->Edit(); });
    return editing;
}

bool FieldLink::choose(const std::function<void()> &select)
{
    if (!edit()) {
        if (onDataChange) onDataChange();
        return false;
    }
    select();
    modified();
    // A failed write still answers true; the change stays pending and is tried again at the next
    // updateRecord.
    guarded([this] { updateRecord(); });
    return true;
}

void FieldLink::reset()
{
    modified_ = false;
    followCarried();
    if (onDataChange) onDataChange();
}

bool FieldLink::followCarried()
{
    // No field, or an exception while asking, counts as carried, so neither disables the control.
    bool carried = true;
    guarded([&] {
        const db::Field *f = field();
        carried = !f || f->CarriedOnRow();
    });
    // A control already disabled explicitly is left alone and not marked, so the link will not
    // enable it later.
    if (!carried && !disabledByRow_ && !control_->testAttribute(Qt::WA_ForceDisabled)) {
        disabledByRow_ = true;
        control_->setEnabled(false);
        return true;
    }
    if (carried && disabledByRow_) {
        disabledByRow_ = false;
        control_->setEnabled(true);
        return true;
    }
    return false;
}

void FieldLink::updateRecord()
{
    if (!modified_ || !field() || !onUpdateData) return;
    // The write may bring back a FieldChange for this very field; the flag keeps dataEvent from
    // resetting the control in the middle of it.
    writing_ = true;
    try {
        onUpdateData();
    } catch (...) {
        writing_ = false;
        // modified_ is still set here, so the refused text stays in the control as a pending
        // change.
        throw;
    }
    writing_ = false;
    reset();
    if (db::Field *written = field()) source_->Typed(*written, *control_->window());
}

void FieldLink::dataEvent(db::DataEvent event, db::Field *changed)
{
    switch (event) {
    case db::DataEvent::StateChange:
        if (onStateChange) onStateChange();
        break;
    case db::DataEvent::FieldChange:
        if (writing_) break;
        if (changed != field()) {
            // Another column typed may make the row carry this one, or not.
            if (!modified_ && followCarried()) {
                if (onStateChange) onStateChange();
                if (onDataChange) onDataChange();
            }
            break;
        }
        [[fallthrough]];
    default:
        reset();
    }
}

bool FieldControl::Changed() const
{
    const db::Field *f = Field();
    return Modified() || (f && f->IsChanged());
}

} // namespace ui
