#pragma once

#include <string>

#include "platform/ui/field_link.h"
#include "platform/ui/memo.h"

namespace ui {

// A multi-line editor of a memo (or text) field; what was typed is written
// when the control is left or the data source asks for it.
class DBMemo : public Memo, public FieldControl {
    Q_OBJECT
public:
    DBMemo(QWidget *parent, const char *name, DataSource *source = nullptr, std::string dataField = {});

    bool ReadOnly() const { return link_->readOnly; }
    void setReadOnly(bool value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void show();
    void write();

    bool loading_ = false;
};

} // namespace ui
