#pragma once

#include <QCheckBox>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/field_link.h"

namespace ui {

// A check box of a field: a logical field's value, or for another field
// whether its text is ValueChecked (compared without regard to case); with a
// BitMask, whether those bits of an integer field are set (a click sets or
// clears them, leaving the field's other bits).
// A click writes the field at once.
class DBCheckBox : public QCheckBox, public FieldControl {
    Q_OBJECT
public:
    DBCheckBox(QWidget *parent, const char *name, std::string_view caption, DataSource *source = nullptr,
               std::string dataField = {});

    bool ReadOnly() const { return link_->readOnly; }
    void setReadOnly(bool value) { link_->readOnly = value; }

    std::string ValueChecked = "True";
    std::string ValueUnchecked = "False";
    std::int32_t BitMask = 0;

protected:
    void nextCheckState() override;

private:
    void show();
    void write();
};

} // namespace ui
