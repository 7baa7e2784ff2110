/*
 * Stands between one data set and the controls and windows bound to it. Data set events come in
 * through one observer and go out as signals and callbacks. An UpdateRecord event instead runs
 * AcceptRow, which has the entries in hand left, then calls for the controls' data, and last asks
 * the windows that accept rows. A refusal on that path throws Abort, which leaves the observer
 * uncaught.
 */
#include "platform/ui/data_source.h"

#include <QApplication>
#include <QWidget>

#include "platform/ui/application.h"
#include "platform/ui/events.h"
#include "platform/ui/field_link.h"

namespace ui {

DataSource::DataSource(QObject *parent, const char *name) : QObject(parent)
{
    if (name) setObjectName(QString::fromLatin1(name));
}

DataSource::~DataSource() { detach(); }

void DataSource::detach()
{
    // After DataSetDestroyed dataSet_ is already null, so a data set that is gone is not called
    // here.
    if (dataSet_ && observer_) dataSet_->RemoveObserver(observer_);
    dataSet_ = nullptr;
    observer_ = 0;
}

void DataSource::setDataSet(db::DataSet *dataSet)
{
    if (dataSet == dataSet_) return;
    detach();
    dataSet_ = dataSet;
    // The lambda holds this, so detach() has to remove it before this object is gone.
    if (dataSet_)
        observer_ = dataSet_->AddObserver([this](db::DataEvent event, db::Field *field) { dataSetEvent(event, field); });
    emit dataSetChanged();
}

void DataSource::dataSetEvent(db::DataEvent event, db::Field *field)
{
    // The row in hand is posted, dropped or left: what was typed there is its no more.
    const db::DataSetState state = dataSet_ ? dataSet_->State() : db::dsInactive;
    if (event == db::DataEvent::DataSetScroll || event == db::DataEvent::DataSetDestroyed ||
        (state != db::dsEdit && state != db::dsInsert))
        typedIn_.clear();
    switch (event) {
    case db::DataEvent::UpdateRecord:
        AcceptRow();   // what a control or a window raises stops the post
        return;
    case db::DataEvent::DataSetDestroyed:
        // The data set is gone: the controls must not reach it any more.
        dataSet_ = nullptr;
        observer_ = 0;
        guarded([this] { emit dataSetChanged(); });
        return;
    case db::DataEvent::StateChange:
        emit dataEvent(event, field);
        if (OnStateChange) guarded(OnStateChange);
        return;
    default:
        emit dataEvent(event, field);
        // The handler gets the field only for a single field's change, and null for the other
        // events.
        if (OnDataChange) guarded([&] { OnDataChange(event == db::DataEvent::FieldChange ? field : nullptr); });
    }
}

bool DataSource::Edit()
{
    if (!dataSet_ || !dataSet_->Active()) return false;
    const db::DataSetState state = dataSet_->State();
    if (state == db::dsEdit || state == db::dsInsert) return true;
    if (!AutoEdit || !dataSet_->CanModify()) return false;
    // An empty data set has no row to edit, so a new one is begun.
    if (dataSet_->IsEmpty()) dataSet_->Insert();
    else dataSet_->Edit();
    return true;
}

void DataSource::UpdateRecord()
{
    // Comes first: a refused entry throws here, before OnUpdateData or the signal runs.
    LeaveEntriesInHand();
    if (OnUpdateData) OnUpdateData();
    emit updateData();
}

void DataSource::Typed(db::Field &Field, QWidget &Window)
{
    // One window is kept per field: typing in the same field in another window replaces the first.
    typedIn_[Field.FieldName()] = &Window;
    emit typed(&Field, &Window);
}

QWidget *DataSource::TypedIn(const db::Field &Field) const
{
    const auto at = typedIn_.find(Field.FieldName());
    return at == typedIn_.end() ? nullptr : at->second.data();
}

bool DataSource::boundIn(const QWidget &Window) const
{
    for (QWidget *control : Window.findChildren<QWidget *>()) {
        const auto *bound = dynamic_cast<const DataAware *>(control);
        // A control in a window held by this one has another window() and does not count.
        if (bound && bound->dataSource() == this && control->window() == &Window) return true;
    }
    return false;
}

std::vector<QPointer<QWidget>> DataSource::shownWindows()
{
    // Guarded pointers, as the checks run while the list is walked may free a window still on it.
    std::vector<QPointer<QWidget>> windows;
    QWidget *active = QApplication::activeWindow();
    if (active) windows.emplace_back(active);
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != active && window->isVisible()) windows.emplace_back(window);
    return windows;
}

void DataSource::LeaveEntriesInHand()
{
    for (const QPointer<QWidget> &window : shownWindows()) {
        if (!window || !window->isVisible() || !entryInHand(window) || !boundIn(*window)) continue;
        if (!leaveEntryInHand(window)) throw Abort();
    }
}

void DataSource::AcceptRow()
{
    UpdateRecord();
    for (const QPointer<QWidget> &window : shownWindows()) {
        // A window freed meanwhile gives null here, and dynamic_cast passes the null on.
        auto *acceptor = dynamic_cast<RowAcceptor *>(window.data());
        if (!acceptor || acceptor->RowSource() != this || !window->isVisible()) continue;
        if (!checkInWindow(window, [acceptor] { return acceptor->AcceptRow(); })) throw Abort();
    }
}

} // namespace ui
