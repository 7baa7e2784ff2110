#pragma once

#include <QLabel>
#include <string>

#include "platform/ui/field_link.h"

namespace ui {

// A label showing a field's display text.
class DBText : public QLabel, public DataAware {
    Q_OBJECT
public:
    DBText(QWidget *parent, const char *name, DataSource *source = nullptr, std::string dataField = {});

    DataSource *dataSource() const override { return link_->dataSource(); }
    void setDataSource(DataSource *source) override { link_->setDataSource(source); }
    const std::string &DataField() const { return link_->fieldName(); }
    void setDataField(std::string name) { link_->setFieldName(std::move(name)); }

private:
    FieldLink *link_;
};

} // namespace ui
