#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "keyboard/button_props.h"
#include "keyboard/string_list.h"

class TFunctionKey;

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

// The key positions of a keyboard table as the keyboard-layout editor edits
// them: read from the first row on (or from a given position) against a
// function catalogue (its keys by catalogue index, handed to the editor as
// Functions), each under the title of its function in Layout. A stored code
// no catalogue entry has opens at the catalogue's last entry and goes back
// unchanged unless the user gives the key another function.
class TKeyPositions {
public:
    TKeyPositions(db::Table &Table, const char *CodeField, const std::vector<std::unique_ptr<TFunctionKey>> &Catalogue);
    // Count positions from the row whose "Number" is FirstNumber on (none
    // when no row has it), for a table that holds more than one keyboard.
    TKeyPositions(db::Table &Table, const char *CodeField, const std::vector<std::unique_ptr<TFunctionKey>> &Catalogue,
                  std::int32_t FirstNumber, int Count);
    ~TKeyPositions();

    TStringList Functions;
    TStringList Layout;
    int Count() const { return int(FPositions.size()); }
    // The code position Index (from 0) had when read.
    std::int32_t StoredCode(int Index) const { return FPositions.at(std::size_t(Index)).StoredCode; }

    // Writes the keys back from the first position's row on, in one store:
    // the code of each key's function (Unassigned for none), its title, look
    // and picture.
    // ClearRemovedPictures: a picture the key had and lost is cleared, else kept.
    void Store(std::int32_t Unassigned, bool ClearRemovedPictures);

private:
    struct TPosition {
        std::unique_ptr<TButtonProps> Key;
        std::int32_t StoredCode;
        bool Matched;
        bool HadPicture;
    };
    // Count -1: every row to the end.
    TKeyPositions(db::Table &Table, const char *CodeField, const std::vector<std::unique_ptr<TFunctionKey>> &Catalogue,
                  std::optional<std::int32_t> FirstNumber, int Count);
    // Moves to the first position's row; false when there is none.
    bool toFirst();
    void read(int Count);

    db::Table &FTable;
    const char *FCodeField;
    std::optional<std::int32_t> FFirstNumber;
    std::vector<TFunctionKey *> FCatalogue;
    std::vector<TPosition> FPositions;
};
