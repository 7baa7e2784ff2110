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
class DBComboBox : public QComboBox, public FieldControl {
    Q_OBJECT
public:
    DBComboBox(QWidget *parent, const char *name, const std::vector<std::string> &items, bool editable = false,
               DataSource *source = nullptr, std::string dataField = {});

    void setItems(const std::vector<std::string> &items);
    std::string Text() const;

private:
    void show();
    void chosen(int index);

    bool loading_ = false;
};

// A list box of a field: the selected item is the field's text.
class DBListBox : public QListWidget, public FieldControl {
    Q_OBJECT
public:
    DBListBox(QWidget *parent, const char *name, const std::vector<std::string> &items,
              DataSource *source = nullptr, std::string dataField = {});

    void setItems(const std::vector<std::string> &items);

private:
    void show();

    bool loading_ = false;
};

} // namespace ui
