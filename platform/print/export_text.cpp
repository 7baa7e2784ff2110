/*
 * Sets a report as plain text on a grid of fixed-width columns. documentText() takes each page's
 * rows from textRows(), and rowText() turns anchors into columns and fills the gaps with spaces.
 */
#include <algorithm>
#include <cmath>

#include "platform/print/export_writers.h"
#include "platform/print/exports.h"
#include "platform/print/text_rows.h"

namespace print {

namespace {

constexpr double kPixelsPerColumn = 7;

// With a margin of 50, x = 120 falls in column 10; positions left of the margin go to column 0.
int column(double x, double margin) { return std::max(0, int(std::lround((x - margin) / kPixelsPerColumn))); }

std::string rowText(const TextRow &row, double margin)
{
    struct Piece { int start; std::string text; };
    std::vector<Piece> pieces;
    for (const TextFragment &f : row.fragments) {
        if (f.rule) {
            const int length = std::max(1, int(std::lround(f.width / kPixelsPerColumn)));
            pieces.push_back({column(f.anchor, margin), std::string(length, '-')});
            continue;
        }
        const int length = int(f.text.size());
        int start = column(f.anchor, margin);
        // The anchor is where a right-aligned text ends: "12.50" at column 40 starts at 35.
        if (f.align == Align::Right)
            start -= length;
        else if (f.align == Align::Center)
            start -= length / 2;
        pieces.push_back({std::max(0, start), f.text});
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) { return a.start < b.start; });
    std::string line;
    for (const Piece &p : pieces) {
        // A text that would touch or overlap the one before moves right to leave one space:
        // "Total" at 0 and "x" at 3 give "Total x". This also keeps the subtraction below from
        // going under zero.
        const size_t start = std::max<size_t>(p.start, line.empty() ? 0 : line.size() + 1);
        line.append(start - line.size(), ' ');
        line += p.text;
    }
    return line;
}

} // namespace

std::string documentText(const Document &document)
{
    std::string out;
    for (size_t i = 0; i < document.pages.size(); ++i) {
        // A form feed stands between pages, with none after the last.
        if (i > 0)
            out += '\f';
        for (const TextRow &row : textRows(document, document.pages[i]))
            out += rowText(row, document.page.LeftMargin) + "\r\n";
    }
    return out;
}

void writeText(const Document &document, const std::string &path) { writeFileBytes(path, documentText(document)); }

} // namespace print
