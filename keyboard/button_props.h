#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/graphic.h"
#include "foundation/object.h"

// Colours as the system stores them: 0x00BBGGRR, or a system colour with the
// top bit set and its index in the low byte.
constexpr int32_t clBtnFace = int32_t(0x8000000F);   // -2147483633
constexpr int32_t clWindowText = int32_t(0x80000008);
constexpr int32_t clBlack = 0x000000;
constexpr int32_t clGray = 0x808080;                 // 8421504
constexpr int32_t clWhite = 0xFFFFFF;

// The colour as 0xRRGGBB, system colours as a desktop of the time showed them.
uint32_t ColorToRgb(int32_t color);

// A caption font: name, size in points, colour and style.
struct TKeyFont {
    std::string Name = "MS Sans Serif";
    int Size = 8;
    int32_t Color = clWindowText;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    bool operator==(const TKeyFont &) const = default;
};

// A copy of a picture in its own format (bitmap, icon or metafile); null for none.
std::unique_ptr<TGraphic> CopyGraphic(const TGraphic *graphic);
// Whether the picture holds a graphic.
inline bool HasGraphic(const TGraphic *graphic) { return graphic && !graphic->Empty(); }

// One grid cell's key properties, as the keyboard editor reads and writes
// them. The caller makes one per cell and owns it.
class TButtonProps : public TObject {
    DECLARE_OBJ_CLASS(TButtonProps);
    TButtonProps() = default;

    int32_t BtnType = -1;     // 0..4 the shape of the key that starts here; -1 none
    int32_t FuncIndex = -1;   // index into the function catalogue; -1 none
    std::string Title;
    int32_t Color = clBtnFace;
    TKeyFont Font;
    std::unique_ptr<TGraphic> Picture;   // null or empty: no graphic
    bool HasPicture = false;
    int32_t KeyPos = 0;
    int32_t OwnerFunc = -1;

    // A separate copy of every field (the picture copied too).
    std::unique_ptr<TButtonProps> Clone() const;
};
