/*
 * Checks the printed overlay in two stages: OverlayPages, which turns the layout into rectangles
 * in printer pixels, and OverlayDocument, which turns it into a print document measured in 96ths
 * of an inch. Cases compare rectangles with hand-worked numbers, then items of the document, and
 * one exports a PDF and reads its text back. Conversions between the stages use the factor 96 /
 * dpi.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <stdexcept>

#include "keyboard/overlay.h"
#include "keyboard/tests/layout_fixture.h"
#include "platform/print/exports.h"
#include "testsupport/pdf_text.h"

namespace {

// At this resolution a key's screen unit is 9 printer pixels, while margin and gap units are 6:
// the margin of 9 becomes 54 and the gap of 2 becomes 12.
constexpr int kDpi = 600;

TEST(KeyboardOverlay, KeyRectanglesFollowThePrinterResolution)
{
    LayoutFixture f(32);
    f.setKey(0, ksSingle, "One");
    f.setKey(6, ksDualHorizontal, "Two");    // column 1, row 2 (counted from 0)
    TKeyboardLayout &l = f.open(false, 8, 4);
    const auto pages = OverlayPages(l, kDpi, kDpi, true);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].Keys.size(), 2u);
    const TKeyRect single = pages[0].Keys[0].Rect;
    // The right edge is 54 + 45 × 9 = 459, and the height is 37 × 9 = 333.
    EXPECT_EQ(single, (TKeyRect{54, 54, 459, 54 + 333}));
    // Column 1: x 46 → 414, plus margin 54 and one gap of 12; width spans the gap.
    const TKeyRect dual = pages[0].Keys[1].Rect;
    EXPECT_EQ(dual.Left, 414 + 54 + 12);
    // The right edge comes to 138 × 9 + 54 + 12 = 1308. Only the gap before column 1 is added,
    // while the top edge at row 2 has two gaps above it.
    EXPECT_EQ(dual.Right, RoundHalfEven((46 + 1 + 90 + 1) * 9.0) + 54 + 12);
    EXPECT_EQ(dual.Top, RoundHalfEven(76 * 9.0) + 54 + 12 * 2);
    EXPECT_EQ(pages[0].Keys[0].Font.Size, 12);

    // Empty cells are framed, the outer frame runs a margin around them.
    EXPECT_EQ(pages[0].Cells.size(), 32u);
    int empty = 0;
    for (const auto &cell : pages[0].Cells)
        empty += cell.Empty;
    // The single key takes one cell and the dual key two, which leaves 29 empty.
    EXPECT_EQ(empty, 32 - 3);
    EXPECT_TRUE(pages[0].HasFrame);
    EXPECT_EQ(pages[0].Frame.Left, 0);
    EXPECT_EQ(pages[0].Frame.Top, 0);
    const TKeyRect lastCell = pages[0].Cells.back().Rect;
    EXPECT_EQ(pages[0].Frame.Right, lastCell.Right + 54);
    // The last column has seven gaps before it: 367 × 9 + 54 + 84 = 3441.
    EXPECT_EQ(lastCell.Right, RoundHalfEven((7 * 46 + 45) * 9.0) + 54 + 12 * 7);
}

TEST(KeyboardOverlay, WithoutGridsNoFramesAndTheWiderRectangle)
{
    LayoutFixture f(4);
    f.setKey(0, ksSingle, "One");
    TKeyboardLayout &l = f.open(false, 2, 2);
    const auto pages = OverlayPages(l, kDpi, kDpi, false);
    EXPECT_TRUE(pages[0].Cells.empty());
    EXPECT_FALSE(pages[0].HasFrame);
    const TKeyRect r = pages[0].Keys[0].Rect;
    EXPECT_EQ(r.Left, 54);
    // Without grids the key reaches beyond its own 45 × 37 face: the right edge is 414 + 54 + 54 +
    // 12 = 534, where the framed overlay ends at 459.
    EXPECT_EQ(r.Right, 46 * 9 + 54 + 54 + 12);
    EXPECT_EQ(r.Bottom, 38 * 9 + 54 + 54 + 12);
}

TEST(KeyboardOverlay, SameAtEveryZoomAndCaptionsCut)
{
    LayoutFixture f(16);
    f.setKey(5, ksQuad, std::string(100, 'x'));
    f.setKey(3, ksTripleHorizontal, "T");
    TKeyboardLayout &l = f.open(false, 4, 4);
    const auto level1 = OverlayPages(l, kDpi, kDpi, true);
    // Keys follow the key list and not the order of the setKey calls, so the Quad of entry 5 comes
    // second, after entry 3. Its 100 characters are cut to 79.
    EXPECT_EQ(level1[0].Keys[1].Caption.size(), 79u);
    l.ZoomIn();
    l.ZoomIn();
    const auto level3 = OverlayPages(l, kDpi, kDpi, true);
    ASSERT_EQ(level3[0].Keys.size(), level1[0].Keys.size());
    // Rectangles and fonts must not depend on the zoom on screen, or the overlay would no longer
    // fit the real keyboard.
    for (size_t i = 0; i < level1[0].Keys.size(); ++i) {
        EXPECT_EQ(level3[0].Keys[i].Rect, level1[0].Keys[i].Rect);
        EXPECT_EQ(level3[0].Keys[i].Font.Size, level1[0].Keys[i].Font.Size);
    }
    for (size_t i = 0; i < level1[0].Cells.size(); ++i)
        EXPECT_EQ(level3[0].Cells[i].Rect, level1[0].Cells[i].Rect);
}

TEST(KeyboardOverlay, TwoGridsPrintTwoPages)
{
    LayoutFixture f(8);
    f.setKey(0, ksSingle, "LEFT");
    f.setKey(4, ksDualVertical, "RIGHT");
    TKeyboardLayout &l = f.open(true, 2, 2, 2, 2);
    const print::Document doc = OverlayDocument(l, kDpi, kDpi, true);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(doc.page.Orientation, print::Orientation::Landscape);
    // The first page holds the first grid's key, placed at pixels × 96 / dpi.
    const print::PrintedItem *fill = doc.pages[0].bands[0].item("Frame");
    ASSERT_NE(fill, nullptr);
    bool found = false;
    // Every text on the first page has to be "LEFT", so a caption of the second grid printed here
    // would fail too; found guards against a page with no text.
    for (const auto &item : doc.pages[0].bands[0].items)
        if (item.kind == print::ItemKind::Text) {
            EXPECT_EQ(item.text, "LEFT");
            found = true;
        }
    EXPECT_TRUE(found);

    QTemporaryDir dir;
    const std::string path = dir.filePath("overlay.pdf").toStdString();
    print::exportDocument(doc, print::ExportFormat::Pdf, path);
    const std::string text = testsupport::PdfText(path);
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) must be installed";
    const size_t pageBreak = text.find('\f');
    ASSERT_NE(pageBreak, std::string::npos);
    EXPECT_NE(text.find("LEFT"), std::string::npos);
    EXPECT_LT(text.find("LEFT"), pageBreak);
    EXPECT_GT(text.find("RIGHT"), pageBreak);
    // pdftotext ends each page with a form feed, so two of them mean two pages.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2);
}

TEST(KeyboardOverlay, KeyRectanglesInTheDocumentAreFilledWithTheKeyColour)
{
    LayoutFixture f(4);
    f.setKey(0, ksSingle, "C");
    TKeyboardLayout &l = f.open(false, 2, 2);
    const print::Document doc = OverlayDocument(l, kDpi, kDpi, false);
    const auto &items = doc.pages[0].bands[0].items;
    ASSERT_FALSE(items.empty());
    // The fill has to be the first item, because later items are drawn over it.
    const print::PrintedItem &fill = items.front();
    EXPECT_TRUE(fill.filled);
    EXPECT_EQ(fill.fillColor, 0x00FF00u);
    EXPECT_EQ(fill.penColor, 0x00FF00u);
    EXPECT_DOUBLE_EQ(fill.left, 54 * 96.0 / kDpi);
    // The width is 480 printer pixels, which is 76.8 in the document's units.
    EXPECT_DOUBLE_EQ(fill.width, (46 * 9 + 54 + 12) * 96.0 / kDpi);
}

} // namespace

namespace {

// Stored colours keep red in the lowest byte, so 0x123456 prints as 0x563412. Values with the top
// bit set, such as 0x80000005, name a system colour that is looked up instead of swapped. The cast
// is needed because that literal does not fit a signed 32-bit integer and would be rejected as
// narrowing.
TEST(KeyboardOverlay, StoredColoursPrintAsRgb)
{
    const struct {
        int32_t stored;
        uint32_t rgb;
    } cases[] = {{0x0000FF, 0xFF0000}, {0xFF0000, 0x0000FF}, {0x123456, 0x563412}, {clGray, 0x808080},
                 {clBtnFace, 0xF0F0F0}, {clWindowText, 0x000000}, {int32_t(0x80000005), 0xFFFFFF}};
    for (const auto &c : cases)
        EXPECT_EQ(ColorToRgb(c.stored), c.rgb) << std::hex << c.stored;
}

} // namespace

namespace {

// Returns the first text item of the first page. The reference points into doc, which must outlive
// it; a document without a caption throws and so fails the test.
const print::PrintedItem &captionOf(const print::Document &doc)
{
    for (const auto &item : doc.pages.at(0).bands.at(0).items)
        if (item.kind == print::ItemKind::Text)
            return item;
    throw std::runtime_error("no caption printed");
}

// The caption's place follows its measured height in printer pixels: below
// 80 one centred line, below 160 centred lower by a fifth of the font size
// per line of the key's height, else wrapped from the top.
TEST(KeyboardOverlay, CaptionPlacementFollowsItsMeasuredHeight)
{
    struct Case {
        const char *what;
        int dpi;
        std::string caption;
        int placement;   // 1 one line, 2 centred lower, 3 from the top
    };
    const Case cases[] = {{"one short line at 96 dpi", 96, "Tea", 1},
                          {"one line at 600 dpi", 600, "Tea", 2},
                          {"many lines at 600 dpi", 600, "Cappuccino Espresso Americano Latte Mocha Macchiato", 3}};
    for (const Case &c : cases) {
        LayoutFixture f(4);
        f.setKey(0, ksSingle, c.caption);
        TKeyboardLayout &l = f.open(false, 2, 2);
        const print::Document doc = OverlayDocument(l, c.dpi, c.dpi, true);
        const TKeyRect r = OverlayPages(l, c.dpi, c.dpi, true)[0].Keys[0].Rect;
        const print::PrintedItem &text = captionOf(doc);
        const double toDoc = 96.0 / c.dpi;
        const double lineHeight = doc.fonts[size_t(text.font)].lineHeight;
        // Wrapped captions carry their line breaks in the text, so newlines plus one gives the
        // number of lines.
        const size_t lines = size_t(std::count(text.text.begin(), text.text.end(), '\n')) + 1;
        // The line height is in 96ths of an inch and the limits of 80 and 160 are printer pixels.
        // The same "Tea" therefore falls below 80 at 96 dpi and above it at 600 dpi.
        const double measured = double(lines) * lineHeight * c.dpi / 96.0;
        EXPECT_EQ(text.align, print::Align::Center) << c.what;
        EXPECT_DOUBLE_EQ(text.left, r.Left * toDoc) << c.what;
        EXPECT_DOUBLE_EQ(text.width, r.Width() * toDoc) << c.what;
        // The formulas below follow the measured height, so this check pins which of the three
        // branches each case really takes.
        EXPECT_EQ(measured < 80 ? 1 : measured < 160 ? 2 : 3, c.placement) << c.what;
        if (measured < 80) {
            EXPECT_EQ(text.text, c.caption) << c.what;
            EXPECT_DOUBLE_EQ(text.top, r.Top * toDoc + (r.Height() * toDoc - lineHeight) / 2) << c.what;
        } else if (measured < 160) {
            // The division keeps whole lines only: a height of 333 holds 27 lines of 12, and a
            // fifth of 324 is 64.8, so the caption moves down by 65.
            const int down = RoundHalfEven(12 * (r.Height() / 12) * 0.2);
            EXPECT_DOUBLE_EQ(text.top, (r.Top + down) * toDoc + (r.Height() * toDoc - lineHeight * lines) / 2)
                << c.what;
        } else {
            EXPECT_GT(lines, 2u) << c.what;
            EXPECT_DOUBLE_EQ(text.top, r.Top * toDoc) << c.what;
        }
    }
}

} // namespace
