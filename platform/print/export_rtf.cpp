/*
 * Writes a report as running RTF text, one paragraph for each row that textRows() returns, not as
 * boxes placed on the page. writeRtf() first gathers the distinct printed font families, because
 * the font table comes before the text and rowParagraph() refers to it by position. Page size and
 * margins follow, then the rows page by page.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/print/export_writers.h"
#include "platform/print/text_metrics.h"
#include "platform/print/text_rows.h"

namespace print {

namespace {

// A twip is 1/1440 inch and a pixel 1/96 inch, hence the factor 15: a margin of 48 pixels becomes
// 720.
long twips(double pixels) { return std::lround(pixels * 15); }

std::string escape(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (u >= 0x80 || u < 0x20) {
            // These bytes go out as two hex digits in code page 1252, which the header declares:
            // 0xE9 becomes \'e9.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// Each row of texts is one paragraph whose tab stops stand where the texts do
// (right and centre tabs for right-aligned and centred texts).
std::string rowParagraph(const Document &doc, const TextRow &row, const std::vector<std::string> &families)
{
    if (row.rule)
        return "\\pard\\plain\\brdrb\\brdrs\\brdrw10\\brsp20\\fs4\\par\n";
    const double margin = doc.page.LeftMargin;
    std::string stops, body;
    bool first = true;
    for (const TextFragment &f : row.fragments) {
        // Anchors count from the paper's edge but tab stops from the left margin.
        const long at = twips(f.anchor - margin);
        // Only a leading left-aligned text at or before the margin needs no tab. Every other text
        // adds one stop and one tab, so the two stay paired in order.
        if (!(first && f.align == Align::Left && at <= 0)) {
            if (f.align == Align::Right)
                stops += "\\tqr";
            else if (f.align == Align::Center)
                stops += "\\tqc";
            stops += "\\tx" + std::to_string(std::max(0L, at));
            body += "\\tab";
        }
        first = false;
        const Font &font = doc.fonts[f.font].font;
        size_t family = 0;
        // The loop has no end check: families must hold the printed family of every font in the
        // document, as writeRtf() ensures.
        while (families[family] != printedFamily(font.family))
            ++family;
        // RTF gives font sizes in half points, so 9.5 points becomes 19.
        body += "{\\f" + std::to_string(family) + "\\fs" + std::to_string(std::lround(font.size * 2));
        if (font.bold)
            body += "\\b";
        if (font.italic)
            body += "\\i";
        if (font.underline)
            body += "\\ul";
        // The space ends the last control word and is not printed.
        body += " " + escape(f.text) + "}";
    }
    return "\\pard\\plain" + stops + " " + body + "\\par\n";
}

} // namespace

void writeRtf(const Document &document, const std::string &path)
{
    std::vector<std::string> families;
    for (const DocumentFont &f : document.fonts)
        if (std::find(families.begin(), families.end(), printedFamily(f.font.family)) == families.end())
            families.push_back(printedFamily(f.font.family));
    // A document without fonts still needs an entry 0, which \deff0 names.
    if (families.empty())
        families.push_back(Font().family);

    const PageSetup &p = document.page;
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
    for (size_t i = 0; i < families.size(); ++i)
        out += "{\\f" + std::to_string(i) + "\\fswiss " + escape(families[i]) + ";}";
    out += "}\n";
    out += "\\paperw" + std::to_string(twips(p.width())) + "\\paperh" + std::to_string(twips(p.height())) +
           "\\margl" + std::to_string(twips(p.LeftMargin)) + "\\margr" + std::to_string(twips(p.RightMargin)) +
           "\\margt" + std::to_string(twips(p.TopMargin)) + "\\margb" + std::to_string(twips(p.BottomMargin));
    if (p.Orientation == Orientation::Landscape)
        out += "\\landscape";
    out += "\n";
    for (size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0)
            out += "\\page\n";
        for (const TextRow &row : textRows(document, document.pages[i]))
            out += rowParagraph(document, row, families);
    }
    out += "}\n";
    writeFileBytes(path, out);
}

} // namespace print
