#pragma once

#include <QComboBox>
#include <QPointer>
#include <string>
#include <vector>

#include "platform/ui/field_link.h"

namespace ui {

// A combo box choosing a row of another data set (the list source): it shows
// ListField of each row and stands for its KeyField. Bound to a field of
// its own data source, it shows the row whose key is the field's value and
// writes the chosen key at once; unbound, KeyValue is the chosen key.
class DBLookupComboBox : public QComboBox, public FieldControl {
    Q_OBJECT
public:
    DBLookupComboBox(QWidget *parent, const char *name);

    DataSource *ListSource() const { return listSource_; }
    void setListSource(DataSource *source);
    const std::string &KeyField() const { return keyField_; }
    void setKeyField(std::string name);
    const std::string &ListField() const { return listField_; }
    void setListField(std::string name);

    db::Value KeyValue() const;
    void setKeyValue(const db::Value &key);
    // Reads the list source's rows again.
    void reloadList();

    std::function<void()> OnCloseUp;

private:
    void show();
    void chosen(int index);
    int indexOfKey(const db::Value &key) const;

    QPointer<DataSource> listSource_;
    std::string keyField_, listField_;
    std::vector<db::Value> keys_;
    bool loading_ = false;
};

} // namespace ui
