#pragma once

#include <string>
#include <vector>

#include "keyboard/keyboard_layout.h"
#include "platform/print/document.h"

// A key as the overlay prints it, in printer pixels.
struct TOverlayKey {
    TKeyRect Rect;
    int32_t Color = clBtnFace;
    std::string Caption;     // cut to 79 characters
    TKeyFont Font;           // at its printed size
    const TGraphic *Picture = nullptr;
};

// A grid cell as the overlay prints it; only empty cells get a frame.
struct TOverlayCell {
    TKeyRect Rect;
    bool Empty = false;
};

// One printed page: a panel of the editor.
struct TOverlayPage {
    std::vector<TOverlayCell> Cells;   // none without grid lines
    bool HasFrame = false;
    TKeyRect Frame;
    std::vector<TOverlayKey> Keys;
};

// The printed keyboard at its real size on a printer of that resolution: one
// page per panel, the first grid's first, every rectangle in printer pixels.
// With `grids` the empty cells and an outer frame are printed and key outlines
// are black. The result does not depend on the zoom level.
std::vector<TOverlayPage> OverlayPages(const TKeyboardLayout &layout, int dpiX, int dpiY, bool grids);

// The same pages placed in a document (pixels × 96 / dpi), the paper turned
// as the layout's orientation choice says.
print::Document OverlayDocument(const TKeyboardLayout &layout, int dpiX, int dpiY, bool grids);
