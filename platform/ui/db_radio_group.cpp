/*
 * Ties the checked item of a radio group to a field by text. show checks the first item whose
 * value equals the field's text, ignoring case, or none; a click goes through the link's choose,
 * and the update callback writes Value() to the field.
 */
#include "platform/ui/db_radio_group.h"

#include "platform/core/cp1252.h"
#include "platform/ui/application.h"

namespace ui {

DBRadioGroup::DBRadioGroup(QWidget *parent, const char *name, std::string_view caption,
                           const std::vector<std::string> &items, DataSource *source, std::string dataField)
    : RadioGroup(parent, name, caption, items), FieldControl(this)
{
    link_->onDataChange = [this] { show(); };
    link_->onUpdateData = [this] { link_->field()->SetText(Value()); };
    connect(this, &RadioGroup::itemIndexChanged, this, [this](int index) {
        if (loading_) return;
        link_->choose([&] {
            loading_ = true;
            // Checks the clicked item again, in case a show run meanwhile put back the field's old
            // value; loading_ keeps this from being taken for another click.
            setItemIndex(index);
            loading_ = false;
        });
    });
    link_->setFieldName(std::move(dataField));
    link_->setDataSource(source);
}

void DBRadioGroup::setValues(std::vector<std::string> values)
{
    values_ = std::move(values);
    show();
}

std::string DBRadioGroup::valueOf(int index) const
{
    if (index < 0) return {};
    // With values {"Y"} and items "Yes" and "No", index 0 gives "Y" and index 1 falls back to
    // "No".
    if (size_t(index) < values_.size()) return values_[size_t(index)];
    const std::vector<std::string> items = Items();
    return size_t(index) < items.size() ? items[size_t(index)] : std::string();
}

std::string DBRadioGroup::Value() const { return valueOf(ItemIndex()); }

void DBRadioGroup::show()
{
    loading_ = true;
    const db::Field *f = link_->shownField();
    int found = -1;
    if (f) {
        const std::string text = f->ShownText(false);
        for (int i = 0; i < int(Items().size()) && found < 0; ++i)
            if (plat::sameTextNoCase(valueOf(i), text)) found = i;
    }
    setItemIndex(found);
    loading_ = false;
}

} // namespace ui
