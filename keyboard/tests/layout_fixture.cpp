/*
 * Builds the lists a keyboard form would pass in, opens the layout model on them and offers
 * shortcuts in grid cells. KeyLists fills the entries and functions, open creates the model from
 * them, and the remaining helpers need that model, so open has to come first.
 */
#include "keyboard/tests/layout_fixture.h"

#include <QBuffer>
#include <QImage>

TScreenGeometry LayoutFixture::geometry()
{
    return TScreenGeometry::FromPaper(0.667625, 0.5525, 0.0246875, 0.0246875, 0.0925, false);
}

// props owns the entries and keys only gets plain pointers. Each entry is its own heap object, so
// those pointers stay valid while the vector grows.
KeyLists::KeyLists(int entries)
{
    for (int i = 0; i < entries; ++i) {
        props.push_back(std::make_unique<TButtonProps>());
        props.back()->Title = "Unused";
        keys.AddObject("Button", props.back().get());
    }
    // The order sets the function numbers: 0 is "No Function" and 1 is "Cash".
    for (const char *title : {"No Function", "Cash"}) {
        functionKeys.emplace_back(CreateComponent<TFunctionKey>(nullptr));
        auto *key = static_cast<TFunctionKey *>(functionKeys.back().get());
        key->Title = title;
        functions.AddObject(title, key);
    }
}

TKeyboardLayout &LayoutFixture::open(bool twoPages, int cols, int rows, int cols2, int rows2, bool columnOrder)
{
    layout = std::make_unique<TKeyboardLayout>(twoPages, uint8_t(cols), uint8_t(rows), uint8_t(cols2),
                                               uint8_t(rows2), geometry(), functions, keys, columnOrder, true);
    layout->Show();
    return *layout;
}

void LayoutFixture::setKey(int index, int shape, const std::string &title, int func)
{
    TButtonProps &e = entry(index);
    e.BtnType = shape;
    e.Title = title;
    e.FuncIndex = func;
    e.Color = 0x00FF00;
}

TLayoutKey *LayoutFixture::keyAt(int col, int row, int panel)
{
    // The lookup goes by the cell's rectangle, so the second cell of a dual key also returns that
    // key.
    return layout->FindKeyAt(panel, layout->Panel(panel).CellRect(col, row));
}

TLayoutKey *LayoutFixture::create(int col, int row, int shape, const std::string &title, int panel)
{
    const TKeyRect cell = layout->Panel(panel).CellRect(col, row);
    // One pixel in from the corner puts the click inside the cell and not on its edge.
    if (!layout->GridMouseDown(panel, cell.Left + 1, cell.Top + 1))
        return nullptr;
    TKeyLook look;
    look.Title = title;
    look.Shape = shape;
    return layout->NewKey(look);
}

int LayoutFixture::noRoomMessages() const
{
    int n = 0;
    for (const auto &call : dialogs.calls())
        n += call.text == kNoRoomMessage && call.caption == kNoRoomCaption;
    return n;
}

std::unique_ptr<TGraphic> samplePicture()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    auto picture = std::make_unique<TBitmap>();
    picture->SetData(bytes.toStdString());
    return picture;
}
