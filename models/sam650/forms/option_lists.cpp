/*
 * Moves numbers between a table's row and unbound combo boxes and check boxes. A Show function
 * fills the control from the column and then reports it to Loaded; the matching Store asks Loaded
 * whether the control has changed since, so Show has to run first. A Store puts the row into edit
 * state only once it knows that it will write.
 */
#include "models/sam650/forms/option_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <algorithm>

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/loaded_entries.h"

namespace {

// Without Values the value is its own index: in a list of three items 2 gives 2 and 3 gives -1.
// With Values {5, 9} the value 9 gives 1.
int indexOf(const TOptionList &List, std::int64_t Value)
{
    if (List.Values.empty())
        return Value >= 0 && Value < List.Box->count() ? int(Value) : -1;
    const auto at = std::find(List.Values.begin(), List.Values.end(), Value);
    return at == List.Values.end() ? -1 : int(at - List.Values.begin());
}

} // namespace

void ShowOptionList(db::Table &Table, const TOptionList &List, ui::LoadedEntries &Loaded)
{
    const db::Field &field = Table.FieldByName(List.Column);
    List.Box->setCurrentIndex(field.IsNull() ? -1 : indexOf(List, field.AsInteger()));
    Loaded.loaded(List.Box);
}

void StoreOptionList(db::Table &Table, const TOptionList &List, const ui::LoadedEntries &Loaded)
{
    const int index = List.Box->currentIndex();
    // An editable box can hold text that is not its current item's; the index then does not stand
    // for the entry, and nothing is written.
    if (!Loaded.changed(List.Box) || index < 0 ||
        (List.Box->isEditable() && List.Box->currentText() != List.Box->itemText(index)))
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

void ShowColumnCheck(db::Table &Table, const std::string &Column, QCheckBox *Box, ui::LoadedEntries &Loaded)
{
    Box->setChecked(ColumnChecked(Table, Column));
    Loaded.loaded(Box);
}

void StoreColumnCheck(db::Table &Table, const std::string &Column, const QCheckBox *Box,
                      const ui::LoadedEntries &Loaded)
{
    if (!Loaded.changed(Box))
        return;
    EditRow(Table);
    db::Field &field = Table.FieldByName(Column);
    if (field.DataType() == db::ftBoolean)
        field.SetAsBoolean(Box->isChecked());
    else
        field.SetAsInteger(Box->isChecked() ? 1 : 0);
}

void EditRow(db::Table &Table)
{
    // A table in another state than browse is left alone, so a caller may ask again while its
    // changes are pending.
    if (Table.State() == db::dsBrowse)
        Table.Edit();
}
