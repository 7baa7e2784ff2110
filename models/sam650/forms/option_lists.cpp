#include "models/sam650/forms/option_lists.h"

#include <QComboBox>
#include <algorithm>

#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

int indexOf(const TOptionList &List, std::int64_t Value)
{
    if (List.Values.empty())
        return Value >= 0 && Value < List.Box->count() ? int(Value) : -1;
    const auto at = std::find(List.Values.begin(), List.Values.end(), Value);
    return at == List.Values.end() ? -1 : int(at - List.Values.begin());
}

} // namespace

void ShowOptionList(db::Table &Table, const TOptionList &List)
{
    const db::Field &field = Table.FieldByName(List.Column);
    List.Box->setCurrentIndex(field.IsNull() ? -1 : indexOf(List, field.AsInteger()));
}

void StoreOptionList(db::Table &Table, const TOptionList &List)
{
    const int index = List.Box->currentIndex();
    if (index < 0 || (List.Box->isEditable() && List.Box->currentText() != List.Box->itemText(index)))
        return;
    EditRow(Table);
    Table.FieldByName(List.Column).SetAsInteger(List.Values.empty() ? index : List.Values[std::size_t(index)]);
}

bool ColumnChecked(db::Table &Table, const std::string &Column)
{
    const db::Field &field = Table.FieldByName(Column);
    if (field.IsNull())
        return false;
    return field.DataType() == db::ftBoolean ? field.AsBoolean() : field.AsInteger() != 0;
}

void EditRow(db::Table &Table)
{
    if (Table.State() == db::dsBrowse)
        Table.Edit();
}
