#pragma once

#include <QComboBox>
#include <QListWidget>
#include <string>
#include <vector>

#include "platform/ui/field_link.h"

namespace ui {

// A combo box of a field: its items are fixed texts. As a drop-down list it
// shows the item equal to the field's text (none when no item is) and writes
// the chosen item at once; editable, it also takes typed text, written when
// the control is left.
class DBComboBox : public QComboBox, public DataAware {
    Q_OBJECT
public:
    DBComboBox(QWidget *parent, const char *name, const std::vector<std::string> &items, bool editable = false,
               DataSource *source = nullptr, std::string dataField = {});

    DataSource *dataSource() const override { return link_->dataSource(); }
    void setDataSource(DataSource *source) override { link_->setDataSource(source); }
    const std::string &DataField() const { return link_->fieldName(); }
    void setDataField(std::string name) { link_->setFieldName(std::move(name)); }
    db::Field *Field() const { return link_->field(); }
    void setItems(const std::vector<std::string> &items);
    std::string Text() const;

private:
    void show();
    void chosen(int index);

    FieldLink *link_;
    bool loading_ = false;
};

// A list box of a field: the selected item is the field's text.
class DBListBox : public QListWidget, public DataAware {
    Q_OBJECT
public:
    DBListBox(QWidget *parent, const char *name, const std::vector<std::string> &items,
              DataSource *source = nullptr, std::string dataField = {});

    DataSource *dataSource() const override { return link_->dataSource(); }
    void setDataSource(DataSource *source) override { link_->setDataSource(source); }
    const std::string &DataField() const { return link_->fieldName(); }
    void setDataField(std::string name) { link_->setFieldName(std::move(name)); }
    void setItems(const std::vector<std::string> &items);

private:
    void show();

    FieldLink *link_;
    bool loading_ = false;
};

} // namespace ui
