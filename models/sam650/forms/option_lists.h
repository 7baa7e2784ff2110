#pragma once

#include <span>
#include <string>

class QComboBox;
namespace db {
class Table;
}

// The option forms' lists that stand for a number field: the item index is
// the stored value (or, with Values, the index of the stored value).
struct TOptionList {
    QComboBox *Box;
    const char *Column;
    std::span<const int> Values = {};
};

// Selects the item of the column's value; a value no item stands for leaves
// no selection.
void ShowOptionList(db::Table &Table, const TOptionList &List);
// Writes the selected item's value into the column (the table in edit
// state). With no selection the column keeps its stored value: -1 would
// reach the register as 255.
void StoreOptionList(db::Table &Table, const TOptionList &List);
// A Boolean column as a plain check box shows it: a null value is unchecked.
bool ColumnChecked(db::Table &Table, const std::string &Column);
// The row in edit state, for a form that writes its unbound controls.
void EditRow(db::Table &Table);
