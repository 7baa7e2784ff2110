#pragma once

#include <cstdint>
#include <functional>

class TStringList;

// The sheets a keyboard program's layout is edited and printed on: the grid
// of the first sheet and, with TwoPages, of the second; the key and spacing
// measures (inches, or centimetres with Metric); whether the cells are
// numbered down the columns and whether the sheets print landscape.
struct TKeyboardSheets {
    bool TwoPages;
    std::uint8_t Cols, Rows, Cols2, Rows2;
    double KeyWidth, KeyHeight, GapX, GapY, Margin;
    bool Metric;
    bool ColumnOrder = true;
    bool Landscape = true;
};

// How a keyboard form runs the editor: TPEP.Execute on its TPEP with the
// sheets, the catalogue and the keys, or a test's stand-in that reads and
// edits the lists in the editor's place.
using TKeyboardEditorRun =
    std::function<void(const TKeyboardSheets &Sheets, TStringList &Functions, TStringList &Keys)>;
