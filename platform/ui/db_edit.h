#pragma once

#include <QLineEdit>
#include <string>

#include "platform/ui/field_link.h"

namespace ui {

// A one-line edit of a field. It shows the field's edit text (through the
// field's get-text event), writes what was typed through its set-text event
// when the control is left or the data source asks for it, takes the
// field's size as its length limit unless given one (a longer stored value
// still shows whole: the limit stops typing only), the field's edit mask
// (or its own),
// and refuses text Windows-1252 cannot hold. Escape drops the typed change;
// in a window with a Cancel button (controls.h) Escape is the window's, which
// leaves it keeping nothing typed.
class DBEdit : public QLineEdit, public FieldControl {
    Q_OBJECT
public:
    DBEdit(QWidget *parent, const char *name, DataSource *source = nullptr, std::string dataField = {});

    bool ReadOnly() const { return link_->readOnly; }
    void setReadOnly(bool value);
    // An edit mask of the forms library; empty: the field's.
    void setEditMask(std::string mask);
    // The designed length limit; 0: a string field's size. (Hides QLineEdit's.)
    void setMaxLength(int length);
    std::string Text() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void show();
    void write();
    // The read-only state and the length limit, never below ShownLength.
    void updateEditable(int shownLength);
    std::string mask() const;

    std::string editMask_;
    int maxLength_ = 0;
    bool loading_ = false;
};

} // namespace ui
