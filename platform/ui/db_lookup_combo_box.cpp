/*
 * Fills a combo box from another data set and keeps keys_ parallel to the items, so that item i
 * stands for keys_[i]. reloadList rebuilds both when the list source reports a change; show moves
 * the selection to the bound field's value, and chosen passes the user's pick to the field through
 * the link.
 */
#include "platform/ui/db_lookup_combo_box.h"

#include "platform/ui/application.h"
#include "platform/ui/text.h"

namespace ui {

DBLookupComboBox::DBLookupComboBox(QWidget *parent, const char *name) : QComboBox(parent), FieldControl(this)
{
    setObjectName(QString::fromLatin1(name));
    link_->onDataChange = [this] { show(); };
    link_->onUpdateData = [this] { link_->field()->SetValue(KeyValue()); };
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::chosen);
}

void DBLookupComboBox::setListSource(DataSource *source)
{
    if (listSource_) disconnect(listSource_, nullptr, this, nullptr);
    listSource_ = source;
    if (source) {
        connect(source, &DataSource::dataEvent, this, [this](db::DataEvent event, db::Field *) {
            if (event == db::DataEvent::DataSetChange || event == db::DataEvent::RecordChange) reloadList();
        });
        connect(source, &DataSource::dataSetChanged, this, &DBLookupComboBox::reloadList);
    }
    reloadList();
}

void DBLookupComboBox::setKeyField(std::string name)
{
    keyField_ = std::move(name);
    reloadList();
}

void DBLookupComboBox::setListField(std::string name)
{
    listField_ = std::move(name);
    reloadList();
}

void DBLookupComboBox::reloadList()
{
    // Taken before clear(), since KeyValue reads the current index and keys_. An unbound box has
    // no field from which to restore its choice; for a bound one, show below has the last word.
    const db::Value current = KeyValue();
    loading_ = true;
    clear();
    keys_.clear();
    db::DataSet *list = listSource_ ? listSource_->DataSet() : nullptr;
    db::Field *key = list && list->Active() ? list->FindField(keyField_) : nullptr;
    db::Field *shown = list && list->Active() ? list->FindField(listField_.empty() ? keyField_ : listField_) : nullptr;
    if (key && shown) {
        list->ReadRows(1, list->RecordCount(), [&](int64_t) {
            keys_.push_back(key->AsValue());
            addItem(toQt(shown->DisplayText()));
        });
    }
    setCurrentIndex(indexOfKey(current));
    loading_ = false;
    show();
}

int DBLookupComboBox::indexOfKey(const db::Value &key) const
{
    if (key.isNull()) return -1;
    // Keys also match by text, so values of different types that give the same string count as one
    // key. Of duplicates the first wins.
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key || keys_[i].asString() == key.asString()) return int(i);
    return -1;
}

db::Value DBLookupComboBox::KeyValue() const
{
    const int index = currentIndex();
    return index >= 0 && size_t(index) < keys_.size() ? keys_[size_t(index)] : db::Value();
}

void DBLookupComboBox::setKeyValue(const db::Value &key)
{
    // Moves the selection without writing the field. A null key, or one not in the list, leaves
    // nothing selected.
    loading_ = true;
    setCurrentIndex(indexOfKey(key));
    loading_ = false;
}

void DBLookupComboBox::show()
{
    const db::Field *f = link_->shownField();
    if (link_->field()) setKeyValue(f ? f->AsValue() : db::Value());
}

void DBLookupComboBox::chosen(int index)
{
    if (loading_) return;
    if (link_->field()) {
        // Copied before choose: a show or reloadList run meanwhile would move the selection or
        // rebuild keys_, and the callback sets the pick again from this copy.
        const db::Value key = index >= 0 && size_t(index) < keys_.size() ? keys_[size_t(index)] : db::Value();
        if (!link_->choose([&] { setKeyValue(key); }))
            return;
    }
    if (OnCloseUp) guarded(OnCloseUp);
}

} // namespace ui
