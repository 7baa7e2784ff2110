/*
 * Shows a field as a check mark and writes a click straight back to it. The link runs show() when
 * the data changes and write() when changes are asked for. A click goes through nextCheckState(),
 * which starts the edit, marks the control modified and has the link write at once.
 */
#include "platform/ui/db_check_box.h"

#include "platform/core/cp1252.h"
#include "platform/ui/application.h"
#include "platform/ui/text.h"

namespace ui {

DBCheckBox::DBCheckBox(QWidget *parent, const char *name, std::string_view caption, DataSource *source,
                       std::string dataField)
    : QCheckBox(toQt(caption), parent), FieldControl(this)
{
    setObjectName(QString::fromLatin1(name));
    link_->onDataChange = [this] { show(); };
    link_->onUpdateData = [this] { write(); };
    link_->setFieldName(std::move(dataField));
    link_->setDataSource(source);
}

void DBCheckBox::show()
{
    const db::Field *f = link_->shownField();
    bool checked = false;
    // All bits of the mask must be set: with BitMask 6, a field value of 4 gives 4 & 6 = 4, so the
    // box is unchecked.
    if (f && !f->IsNull() && BitMask != 0)
        checked = (f->AsInteger() & BitMask) == BitMask;
    else if (f && !f->IsNull())
        checked = f->DataType() == db::ftBoolean ? f->AsBoolean() : plat::sameTextNoCase(f->Text(), ValueChecked);
    setChecked(checked);
}

void DBCheckBox::write()
{
    db::Field *f = link_->field();
    if (BitMask != 0) {
        const std::int64_t value = f->IsNull() ? 0 : f->AsInteger();
        f->SetAsInteger(isChecked() ? value | BitMask : value & ~std::int64_t(BitMask));
    } else if (f->DataType() == db::ftBoolean) f->SetAsBoolean(isChecked());
    else f->SetText(isChecked() ? ValueChecked : ValueUnchecked);
}

void DBCheckBox::nextCheckState()
{
    // Taken before edit(), so that a show() run while the edit starts cannot turn the click
    // around.
    const bool wanted = !isChecked();
    if (!link_->edit()) return;
    setChecked(wanted);
    link_->modified();
    guarded([this] { link_->updateRecord(); });
}

} // namespace ui
