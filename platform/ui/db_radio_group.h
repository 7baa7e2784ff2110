#pragma once

#include <string>
#include <vector>

#include "platform/ui/field_link.h"
#include "platform/ui/radio_group.h"

namespace ui {

// A radio group of a field: item i stands for Values[i] (the item's own text
// when Values has no entry for it). A click writes the field at once.
class DBRadioGroup : public RadioGroup, public FieldControl {
    Q_OBJECT
public:
    DBRadioGroup(QWidget *parent, const char *name, std::string_view caption, const std::vector<std::string> &items,
                 DataSource *source = nullptr, std::string dataField = {});

    void setValues(std::vector<std::string> values);
    // The value of the checked item ("" when none).
    std::string Value() const;

private:
    void show();
    std::string valueOf(int index) const;

    std::vector<std::string> values_;
    bool loading_ = false;
};

} // namespace ui
