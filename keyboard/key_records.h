#pragma once

#include <memory>
#include <string>

#include "keyboard/button_props.h"

namespace db {
class Table;
}

// Keyboard layouts kept as table rows, one key a row, in the fields "Title",
// "BtnType", "Color", "FontName", "FontColor", "FontSize", "FontBold",
// "FontItalic", "FontUnderline", "FontStrikeOut" and "Picture". An empty
// title is stored as a text of the one character 1.

// The key of the current row with the catalogue index FuncIndex; a row
// without a title gets NullTitle.
std::unique_ptr<TButtonProps> KeyFromRow(db::Table &Table, int32_t FuncIndex, const std::string &NullTitle);
// Writes the key into the current row (in edit state). A key without a
// picture clears the stored one, or with KeepPicture leaves it as it is.
void KeyToRow(db::Table &Table, const TButtonProps &Key, bool KeepPicture);
