/*
 * Binds a combo box and a list box of fixed texts to a field by text, not by item number. On a
 * data change show() selects the item that matches the field's text; a choice goes through the
 * link's choose(), which is handed the step that selects the item. While code fills or selects
 * items, loading_ is set, so the handlers do not take that for the clerk's doing.
 */
#include "platform/ui/db_combo_box.h"

#include <QLineEdit>

#include "platform/ui/application.h"
#include "platform/ui/text.h"

namespace ui {

DBComboBox::DBComboBox(QWidget *parent, const char *name, const std::vector<std::string> &items, bool editable,
                       DataSource *source, std::string dataField)
    : QComboBox(parent), FieldControl(this)
{
    setObjectName(QString::fromLatin1(name));
    setEditable(editable);
    if (editable) {
        setValidator(new Cp1252Validator(this));
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (!loading_ && link_->edit()) link_->modified();
        });
    }
    setItems(items);
    // The callbacks are in place before the field name and source are set, so the first data
    // change already finds them.
    link_->onDataChange = [this] { show(); };
    link_->onUpdateData = [this] { link_->field()->SetText(Text()); };
    connect(this, &QComboBox::activated, this, &DBComboBox::chosen);
    link_->setFieldName(std::move(dataField));
    link_->setDataSource(source);
}

void DBComboBox::setItems(const std::vector<std::string> &items)
{
    loading_ = true;
    clear();
    for (const std::string &item : items) addItem(toQt(item));
    loading_ = false;
    // clear() dropped the selection, so the field's text is looked up again among the new items.
    show();
}

std::string DBComboBox::Text() const
{
    std::string out;
    fromQt(currentText(), out);
    return out;
}

void DBComboBox::show()
{
    loading_ = true;
    const db::Field *f = link_->field();
    const QString text = f ? toQt(f->ShownText(false)) : QString();
    // The match ignores case, and -1 (no such item) leaves nothing selected. An editable box then
    // gets the field's own text, so a value outside the list, or one in another case, still shows
    // as stored.
    const int index = findText(text, Qt::MatchFixedString);
    setCurrentIndex(index);
    if (isEditable()) setEditText(text);
    loading_ = false;
}

void DBComboBox::chosen(int index)
{
    if (loading_) return;
    const QString text = itemText(index);
    // The item is selected again inside the step, since a show() run as the edit starts would put
    // the field's old text back.
    link_->choose([&] {
        loading_ = true;
        setCurrentIndex(index);
        if (isEditable()) setEditText(text);
        loading_ = false;
    });
}

DBListBox::DBListBox(QWidget *parent, const char *name, const std::vector<std::string> &items,
                     DataSource *source, std::string dataField)
    : QListWidget(parent), FieldControl(this)
{
    setObjectName(QString::fromLatin1(name));
    setItems(items);
    link_->onDataChange = [this] { show(); };
    link_->onUpdateData = [this] {
        std::string text;
        // With no current item the field is given an empty text.
        if (currentItem()) fromQt(currentItem()->text(), text);
        link_->field()->SetText(text);
    };
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (loading_) return;
        const int row = this->row(item);
        link_->choose([&] {
            loading_ = true;
            setCurrentRow(row);
            loading_ = false;
        });
    });
    link_->setFieldName(std::move(dataField));
    link_->setDataSource(source);
}

void DBListBox::setItems(const std::vector<std::string> &items)
{
    loading_ = true;
    clear();
    for (const std::string &item : items) addItem(toQt(item));
    loading_ = false;
    show();
}

void DBListBox::show()
{
    loading_ = true;
    const db::Field *f = link_->shownField();
    const QList<QListWidgetItem *> found =
        f ? findItems(toQt(f->ShownText(false)), Qt::MatchFixedString) : QList<QListWidgetItem *>();
    // Of several equal items the first is selected; -1 clears the selection.
    setCurrentRow(found.isEmpty() ? -1 : row(found.first()));
    loading_ = false;
}

} // namespace ui
