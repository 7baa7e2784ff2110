/*
 * Shows a field's display text in a label, renewed at each data change and empty without a field.
 */
#include "platform/ui/db_text.h"

#include "platform/ui/text.h"

namespace ui {

DBText::DBText(QWidget *parent, const char *name, DataSource *source, std::string dataField)
    : QLabel(parent), FieldControl(this)
{
    setObjectName(QString::fromLatin1(name));
    // Markup in the data is shown as typed.
    setTextFormat(Qt::PlainText);
    link_->onDataChange = [this] {
        const db::Field *f = link_->field();
        setText(f ? toQt(f->ShownText(true)) : QString());
    };
    link_->setFieldName(std::move(dataField));
    link_->setDataSource(source);
}

} // namespace ui
