#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/print/document.h"

namespace print {

// One line of one text (or a horizontal rule) as the text-like exports place it.
struct TextFragment {
    double anchor = 0;     // where the text starts, ends or is centred, by align
    double width = 0;      // the element's box width (a rule's length)
    Align align = Align::Left;
    std::string text;      // 8-bit Windows-1252
    int font = 0;
    bool rule = false;
};

// Fragments that stand on about the same height of the page, left to right.
struct TextRow {
    double top = 0;
    bool rule = false;     // a row of horizontal rules only
    std::vector<TextFragment> fragments;
};

// The rows of one page, top to bottom; `keep` may leave bands out.
std::vector<TextRow> textRows(const Document &document, const Page &page,
                              const std::function<bool(const PrintedBand &)> &keep = {});

} // namespace print
