/*
 * Turns stored colours into 0xRRGGBB and makes separate copies of a key's properties, with Clone
 * relying on CopyGraphic for the one field that can not simply be assigned.
 */
#include "keyboard/button_props.h"

IMPLEMENT_OBJ_CLASS(TButtonProps, TObject)

uint32_t ColorToRgb(int32_t color)
{
    // The top bit makes a system colour negative; a plain one only has red and blue swapped, so
    // 0x0000FF gives 0xFF0000.
    if (color >= 0)
        return ((uint32_t(color) & 0xFF) << 16) | (uint32_t(color) & 0xFF00) | ((uint32_t(color) >> 16) & 0xFF);
    switch (uint32_t(color) & 0xFF) {
    case 5:  // window
    case 14: // highlighted text
        return 0xFFFFFF;
    case 13: // highlight
        return 0x000080;
    case 15: // button face
    case 4:  // menu
        return 0xF0F0F0;
    case 16: // button shadow
    case 17: // grey text
        return 0x808080;
    case 1:  // desktop
        return 0x008080;
    default: // window text, captions, frames
        return 0x000000;
    }
}

std::unique_ptr<TGraphic> CopyGraphic(const TGraphic *graphic)
{
    if (!graphic)
        return nullptr;
    // The graphic's own class makes the new object, so an icon stays an icon.
    std::unique_ptr<TGraphic> copy(static_cast<TGraphic *>(graphic->ClassType()->Factory()));
    copy->SetData(std::string(graphic->Data()));
    return copy;
}

std::unique_ptr<TButtonProps> TButtonProps::Clone() const
{
    auto copy = std::make_unique<TButtonProps>();
    copy->BtnType = BtnType;
    copy->FuncIndex = FuncIndex;
    copy->Title = Title;
    copy->Color = Color;
    copy->Font = Font;
    copy->Picture = CopyGraphic(Picture.get());
    copy->HasPicture = HasPicture;
    copy->KeyPos = KeyPos;
    copy->OwnerFunc = OwnerFunc;
    return copy;
}
