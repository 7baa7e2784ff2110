#pragma once

#include <span>
#include <string>

class QCheckBox;
class QComboBox;
namespace db {
class Table;
}
namespace ui {
class LoadedEntries;
}

// The option forms' lists that stand for a number field: the item index is
// the stored value (or, with Values, the index of the stored value).
struct TOptionList {
    QComboBox *Box;
    const char *Column;
    std::span<const int> Values = {};
};

// Selects the item of the column's value, as the list Loaded has loaded; a
// value no item stands for leaves no selection.
void ShowOptionList(db::Table &Table, const TOptionList &List, ui::LoadedEntries &Loaded);
// Writes the selected item's value into the column when the clerk changed
// the list (the table in edit state). A list left as shown, and one with no
// selection, keeps the stored value: -1 would reach the register as 255.
void StoreOptionList(db::Table &Table, const TOptionList &List, const ui::LoadedEntries &Loaded);
// A Boolean column as a plain check box shows it: a null value is unchecked.
bool ColumnChecked(db::Table &Table, const std::string &Column);
// A plain check box of a Boolean or 0/1 column: the column's state, as Loaded
// has loaded it; it is written back (True/False or 1/0, as the column keeps
// it) only once the clerk changed it.
void ShowColumnCheck(db::Table &Table, const std::string &Column, QCheckBox *Box, ui::LoadedEntries &Loaded);
void StoreColumnCheck(db::Table &Table, const std::string &Column, const QCheckBox *Box,
                      const ui::LoadedEntries &Loaded);
// The row in edit state, for a form that writes its unbound controls.
void EditRow(db::Table &Table);
