#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "platform/print/band.h"
#include "platform/print/element.h"
#include "platform/print/page_setup.h"

namespace print {

enum class ItemKind { Text, Line, Rectangle, Ellipse, Image };

// One thing on a page, in pixels of 1/96 inch from the paper's top-left corner.
// A text's box is as its element gave it: with width 0 the text starts, ends or
// is centred at `left` by `align`. A wrapped text holds its lines separated by
// "\n". A line runs from (left, top) to (left + width, top + height).
struct PrintedItem {
    ItemKind kind = ItemKind::Text;
    std::string name;          // the element's name
    double left = 0, top = 0, width = 0, height = 0;
    std::string text;          // 8-bit Windows-1252
    Align align = Align::Left;
    int font = 0;              // index into Document::fonts
    double penWidth = 1;
    uint32_t penColor = 0x000000;  // 0xRRGGBB of lines and outlines
    bool filled = false;           // a rectangle or ellipse filled with fillColor
    uint32_t fillColor = 0xFFFFFF;
    int image = -1;            // index into Document::images
};

// One band as it printed on a page: a printed line of the report.
struct PrintedBand {
    BandKind kind = BandKind::Detail;
    std::string name;
    double top = 0, height = 0;
    std::vector<PrintedItem> items;

    // The texts of the band, left to right in element order.
    std::vector<std::string> texts() const;
    // The first item of that element name, or nullptr.
    const PrintedItem *item(std::string_view name) const;
};

struct Page {
    std::vector<PrintedBand> bands;
};

// A font the document uses, with the metrics the layout used.
struct DocumentFont {
    Font font;
    double lineHeight = 0;
    double ascent = 0;
};

// A laid-out report: what the preview shows, the printer prints and every
// export writes.
struct Document {
    std::string title;
    PageSetup page;
    std::vector<DocumentFont> fonts;
    std::vector<QImage> images;
    std::vector<Page> pages;

    // Every printed band as "<kind>: text | text | ...", page by page; what
    // tests compare.
    std::vector<std::string> lines() const;
};

} // namespace print
