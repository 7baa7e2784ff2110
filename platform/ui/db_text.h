#pragma once

#include <QLabel>
#include <string>

#include "platform/ui/field_link.h"

namespace ui {

// A label showing a field's display text.
class DBText : public QLabel, public FieldControl {
    Q_OBJECT
public:
    DBText(QWidget *parent, const char *name, DataSource *source = nullptr, std::string dataField = {});
};

} // namespace ui
