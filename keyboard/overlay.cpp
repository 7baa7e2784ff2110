/*
 * Turns an edited keyboard layout into printable pages in two steps. OverlayPages takes the
 * editor's zoom out of each panel's cells and keys and scales them to printer pixels.
 * OverlayDocument then hands these rectangles to Placer, which converts them to 1/96 inch and
 * appends outlines, pictures and captions to one band per page. Fonts and images go into lists on
 * the document, and the items refer to them by index. The pages borrow each key's picture from the
 * layout, so the layout has to outlive them.
 */
#include "keyboard/overlay.h"

#include <QImage>
#include <algorithm>

#include "platform/print/text_metrics.h"

namespace {

constexpr size_t kMaxCaption = 79;

struct Scale {
    double fx, fy;
    int margin, gapX, gapY;   // the screen units of the geometry

    // The three parts are rounded one by one before they are added, so the gap is the same whole
    // number of pixels at each column. At 200 dpi fx is 2: x 10, margin 10, gap 6 and column 2
    // give 30 + 20 + 24 = 74.
    int left(int x, int col) const
    {
        return RoundHalfEven(x * fx * 1.5) + RoundHalfEven(margin * fx) + RoundHalfEven(gapX * fx) * col;
    }
    int top(int y, int row) const
    {
        return RoundHalfEven(y * fy * 1.5) + RoundHalfEven(margin * fy) + RoundHalfEven(gapY * fy) * row;
    }
};

// Levels 2 and 3 are brought back by a half and a quarter, so 92 at level 2 becomes 46; other
// levels pass unchanged.
int levelOne(int value, int zoomLevel)
{
    return zoomLevel == 2 ? RoundHalfEven(value * 0.5) : zoomLevel == 3 ? RoundHalfEven(value * 0.25) : value;
}

// A key's size on screen at zoom level 1, the gaps it spans included.
void printedSize(const TScreenGeometry &g, int shape, int &w, int &h)
{
    // With a key width of 45 and GapX 6 a dual is 4 + 90 + 1 = 95 wide and a triple 8 + 135 + 2 =
    // 145. A quad takes both dual measures, and a shape not named here keeps the single size.
    const int wk = g.KeyWidth, hk = g.KeyHeight;
    const int dualW = RoundHalfEven(g.GapX * 2.0 / 3) + 2 * wk + 1;
    const int dualH = RoundHalfEven(g.GapY * 2.0 / 3) + 2 * hk + 1;
    w = wk;
    h = hk;
    if (shape == ksDualHorizontal || shape == ksQuad)
        w = dualW;
    if (shape == ksDualVertical || shape == ksQuad)
        h = dualH;
    if (shape == ksTripleHorizontal)
        w = 2 * RoundHalfEven(g.GapX * 2.0 / 3) + 3 * wk + 2;
}

TOverlayKey overlayKey(const TLayoutPanel &panel, const TLayoutKey &key, const Scale &s, const TScreenGeometry &g,
                       int zoomLevel, bool grids)
{
    int w = 0, h = 0;
    printedSize(g, key.BtnType, w, h);
    const int x = levelOne(key.Left, zoomLevel), y = levelOne(key.Top, zoomLevel);
    int c = 0, r = 0;
    // The cell is looked up with the key's own zoomed position, three units inside its corner, not
    // with x and y, which are already back at level 1.
    panel.MouseToCell(key.Left + 3, key.Top + 3, c, r);
    TOverlayKey out;
    out.Rect.Left = s.left(x, c);
    out.Rect.Top = s.top(y, r);
    if (grids) {
        out.Rect.Right = s.left(x + w, c);
        out.Rect.Bottom = s.top(y + h, r);
    } else {
        // Without grid lines a key also takes in one margin and one gap. With fx 2, w 45, margin
        // 10 and GapX 6 it is 138 + 20 + 12 = 170 pixels wide, against 135 in the branch above.
        out.Rect.Right = RoundHalfEven((w + 1) * s.fx * 1.5) + out.Rect.Left + RoundHalfEven(g.Margin * s.fx) +
                         RoundHalfEven(g.GapX * s.fx);
        out.Rect.Bottom = RoundHalfEven((h + 1) * s.fy * 1.5) + out.Rect.Top + RoundHalfEven(g.Margin * s.fy) +
                          RoundHalfEven(g.GapY * s.fy);
    }
    out.Color = key.Color;
    out.Caption = key.Caption.substr(0, kMaxCaption);
    out.Font = key.Font;
    out.Font.Size = RoundHalfEven(key.BaseFontSize * 1.5);
    out.Picture = HasGraphic(key.Picture.get()) ? key.Picture.get() : nullptr;
    return out;
}

} // namespace

std::vector<TOverlayPage> OverlayPages(const TKeyboardLayout &layout, int dpiX, int dpiY, bool grids)
{
    const TScreenGeometry &g = layout.Geometry();
    const Scale s{dpiX * 0.01, dpiY * 0.01, g.Margin, g.GapX, g.GapY};
    const int zoom = layout.ZoomLevel();
    std::vector<TOverlayPage> pages;
    for (int p = 0; p < layout.PanelCount(); ++p) {
        const TLayoutPanel &panel = layout.Panel(p);
        TOverlayPage page;
        if (grids && panel.Cols > 0 && panel.Rows > 0) {
            // With columns outside and rows inside, the first cell pushed is the top left one and
            // the last the bottom right, and the frame is built from just these two. The test for
            // positive Cols and Rows keeps front() and back() off an empty list.
            for (int c = 0; c < panel.Cols; ++c)
                for (int r = 0; r < panel.Rows; ++r) {
                    const TKeyRect cell = panel.CellRect(c, r);
                    TOverlayCell out;
                    out.Rect = {s.left(levelOne(cell.Left, zoom), c), s.top(levelOne(cell.Top, zoom), r),
                                s.left(levelOne(cell.Right, zoom), c), s.top(levelOne(cell.Bottom, zoom), r)};
                    out.Empty = panel.KeyAt(cell) == nullptr;
                    page.Cells.push_back(out);
                }
            const TKeyRect &first = page.Cells.front().Rect, &last = page.Cells.back().Rect;
            page.HasFrame = true;
            page.Frame = {first.Left - RoundHalfEven(g.Margin * s.fx), first.Top - RoundHalfEven(g.Margin * s.fy),
                          last.Right + RoundHalfEven(g.Margin * s.fx), last.Bottom + RoundHalfEven(g.Margin * s.fy)};
        }
        for (const auto &key : panel.Keys)
            page.Keys.push_back(overlayKey(panel, *key, s, g, zoom, grids));
        pages.push_back(std::move(page));
    }
    return pages;
}

namespace {

struct Placer {
    print::Document &doc;
    print::TextMeasure measure;
    double toDocX, toDocY;    // printer pixels to 1/96 inch
    int dpiY;

    void rect(print::PrintedBand &band, const TKeyRect &r, uint32_t pen, bool filled = false, uint32_t fill = 0)
    {
        print::PrintedItem item;
        item.kind = print::ItemKind::Rectangle;
        item.name = "Frame";
        item.left = r.Left * toDocX;
        item.top = r.Top * toDocY;
        item.width = r.Width() * toDocX;
        item.height = r.Height() * toDocY;
        // The line is one printer pixel wide at whatever resolution.
        item.penWidth = toDocX;
        item.penColor = pen;
        item.filled = filled;
        item.fillColor = fill;
        band.items.push_back(item);
    }

    int fontIndex(const print::Font &font)
    {
        // Equal fonts share one entry, so each is measured once. Entries are only appended here,
        // which keeps the indexes in earlier items valid.
        for (size_t i = 0; i < doc.fonts.size(); ++i)
            if (doc.fonts[i].font == font)
                return int(i);
        doc.fonts.push_back(measure.metrics(font));
        return int(doc.fonts.size()) - 1;
    }

    // The caption placed as its measured height says: one centred line below
    // 80 printer pixels, centred wrapped lines a little lower below 160, else
    // wrapped lines from the top.
    void caption(print::PrintedBand &band, const TOverlayKey &key)
    {
        // A font size of zero has to leave here, as the key's height is divided by it below.
        if (key.Caption.empty() || key.Font.Size <= 0)
            return;
        print::Font font;
        font.family = key.Font.Name;
        font.size = key.Font.Size;
        font.bold = key.Font.Bold;
        font.italic = key.Font.Italic;
        font.underline = key.Font.Underline;
        font.strikeOut = key.Font.StrikeOut;
        font.color = ColorToRgb(key.Font.Color);
        print::PrintedItem item;
        item.kind = print::ItemKind::Text;
        item.name = "Caption";
        item.font = fontIndex(font);
        item.align = print::Align::Center;
        const double lineHeight = doc.fonts[size_t(item.font)].lineHeight;
        TKeyRect r = key.Rect;
        const std::vector<std::string> wrapped = measure.wrap(font, key.Caption, r.Width() * toDocX);
        // Line heights are in 1/96 inch but the limits in printer pixels, hence the factor. A line
        // height of 16 at 300 dpi is 50 pixels: one line stays below 80, two or three below 160,
        // and four start at the top.
        const double measured = double(wrapped.size()) * lineHeight * dpiY / 96.0;
        const int lines = r.Height() / key.Font.Size;
        size_t count = wrapped.size();
        if (measured < 80) {
            // The caption goes in unwrapped even if it was measured as several small lines, so the
            // centring below must count one line.
            item.text = key.Caption;
            count = 1;
        } else {
            for (size_t i = 0; i < wrapped.size(); ++i)
                item.text += (i ? "\n" : "") + wrapped[i];
            if (measured < 160) {
                // Size times lines is about the key's height, so the shift is near a fifth of it:
                // height 300 and size 12 give 25 lines and 60 pixels. Top and Bottom move
                // together, which leaves Height() unchanged.
                const int down = RoundHalfEven(key.Font.Size * lines * 0.2);
                r.Top += down;
                r.Bottom += down;
            }
        }
        item.left = r.Left * toDocX;
        item.width = r.Width() * toDocX;
        item.top = r.Top * toDocY;
        if (measured < 160)
            item.top += (r.Height() * toDocY - double(count) * lineHeight) / 2;
        band.items.push_back(item);
    }

    void key(print::PrintedBand &band, const TOverlayKey &key, bool grids)
    {
        const uint32_t color = ColorToRgb(key.Color);
        const uint32_t outline = grids ? 0x000000 : color;
        QImage image;
        if (key.Picture) {
            const std::string_view data = key.Picture->Data();
            image = QImage::fromData(reinterpret_cast<const uchar *>(data.data()), int(data.size()));
        }
        // Data that Qt cannot decode leaves the image null, and the key falls back to its colour
        // and caption. A decoded picture replaces both.
        if (!image.isNull()) {
            doc.images.push_back(image);
            print::PrintedItem item;
            item.kind = print::ItemKind::Image;
            item.name = "Picture";
            item.left = key.Rect.Left * toDocX;
            item.top = key.Rect.Top * toDocY;
            item.width = key.Rect.Width() * toDocX;
            item.height = key.Rect.Height() * toDocY;
            item.image = int(doc.images.size()) - 1;
            band.items.push_back(item);
        } else {
            rect(band, key.Rect, outline, true, color);
            caption(band, key);
        }
        // Added after the picture or fill, so that a band drawn in order keeps the outline on top.
        rect(band, key.Rect, outline);
    }
};

} // namespace

print::Document OverlayDocument(const TKeyboardLayout &layout, int dpiX, int dpiY, bool grids)
{
    print::Document doc;
    doc.title = "Keyboard";
    doc.page.Orientation = layout.Landscape() ? print::Orientation::Landscape : print::Orientation::Portrait;
    doc.page.LeftMargin = doc.page.TopMargin = doc.page.RightMargin = doc.page.BottomMargin = 0;
    // At 300 dpi 2550 pixels become 816, which is 8.5 inches. Both resolutions must be above zero,
    // being divisors here.
    Placer placer{doc, {}, 96.0 / dpiX, 96.0 / dpiY, dpiY};
    double right = 0, bottom = 0;
    for (const TOverlayPage &page : OverlayPages(layout, dpiX, dpiY, grids)) {
        print::PrintedBand band;
        band.name = "Overlay";
        for (const TOverlayCell &cell : page.Cells)
            if (cell.Empty)
                placer.rect(band, cell.Rect, 0x000000);
        if (page.HasFrame)
            placer.rect(band, page.Frame, 0x000000);
        for (const TOverlayKey &key : page.Keys)
            placer.key(band, key, grids);
        // The extents run over all pages because the document has one paper size, and they must be
        // taken before the band is moved away.
        for (const print::PrintedItem &item : band.items) {
            right = std::max(right, item.left + item.width);
            bottom = std::max(bottom, item.top + item.height);
        }
        doc.pages.push_back({{std::move(band)}});
    }
    // Letter unless the keyboard needs the longer Legal sheet.
    if (right > doc.page.width() || bottom > doc.page.height())
        doc.page.PaperSize = print::Paper::Legal;
    return doc;
}
