/*
 * Checks a laid-out document for texts that collide or leave the margins. Both public functions
 * walk the pages band by band and have textBoxes turn each text item into one measured box per
 * line, then compare those boxes and describe each fault as a line of text. Texts are compared
 * only within one band, so a collision between two bands is not looked for. An empty result means
 * no fault was found.
 */
#include "testsupport/print_overlap.h"

#include <cmath>
#include <sstream>

#include "platform/print/text_metrics.h"

namespace testsupport {

namespace {

// Item points into the band's items and serves as the identity of the text, so a box must not
// outlive the document it was made from.
struct TextBox {
    const print::PrintedItem *Item;
    std::string Line;
    double Left, Top, Right, Bottom;
};

std::vector<TextBox> textBoxes(const print::Document &Document, const print::PrintedBand &Band,
                               print::TextMeasure &Measure)
{
    std::vector<TextBox> boxes;
    for (const print::PrintedItem &item : Band.items) {
        if (item.kind != print::ItemKind::Text)
            continue;
        const print::DocumentFont &font = Document.fonts.at(item.font);
        std::istringstream lines(item.text);
        double top = item.top;
        // The step down sits in the loop header, so an empty line gets no box but still pushes the
        // following lines down by one line height.
        for (std::string line; std::getline(lines, line); top += font.lineHeight) {
            if (line.empty())
                continue;
            const double width = Measure.width(font.font, line);
            double left = item.left;
            if (item.align == print::Align::Right)
                left = (item.width > 0 ? item.left + item.width : item.left) - width;
            else if (item.align == print::Align::Center)
                left = (item.width > 0 ? item.left + item.width / 2 : item.left) - width / 2;
            boxes.push_back({&item, line, left, top, left + width, top + font.lineHeight});
        }
    }
    return boxes;
}

// Strict comparisons: boxes that merely share an edge, such as one ending at 20 and the next
// starting at 20, do not overlap.
bool overlap(const TextBox &a, const TextBox &b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

std::string place(size_t Page, const print::PrintedBand &Band)
{
    return "page " + std::to_string(Page + 1) + " " + Band.name + ": ";
}

} // namespace

std::vector<std::string> OverlappingTexts(const print::Document &Document)
{
    std::vector<std::string> found;
    print::TextMeasure measure;
    for (size_t page = 0; page < Document.pages.size(); ++page)
        for (const print::PrintedBand &band : Document.pages[page].bands) {
            const std::vector<TextBox> boxes = textBoxes(Document, band, measure);
            // Starting j after i reports each pair once. Lines of the same item are skipped, since
            // they belong to one text.
            for (size_t i = 0; i < boxes.size(); ++i)
                for (size_t j = i + 1; j < boxes.size(); ++j)
                    if (boxes[i].Item != boxes[j].Item && overlap(boxes[i], boxes[j]))
                        found.push_back(place(page, band) + "\"" + boxes[i].Line + "\" over \"" +
                                        boxes[j].Line + "\"");
        }
    return found;
}

std::vector<std::string> TextsPastTheMargins(const print::Document &Document)
{
    std::vector<std::string> found;
    print::TextMeasure measure;
    const double left = Document.page.LeftMargin, right = left + Document.page.contentWidth();
    for (size_t page = 0; page < Document.pages.size(); ++page)
        for (const print::PrintedBand &band : Document.pages[page].bands)
            for (const TextBox &box : textBoxes(Document, band, measure)) {
                // Rounded away from the page's content, so that a small overrun still shows: an
                // end at 1008.2 past a margin at 1008 is reported as 1009. One line can be
                // reported on both sides.
                if (box.Left < left)
                    found.push_back(place(page, band) + "\"" + box.Line + "\" starts at " +
                                    std::to_string(int(std::floor(box.Left))) + ", before the left margin at " +
                                    std::to_string(int(left)));
                if (box.Right > right)
                    found.push_back(place(page, band) + "\"" + box.Line + "\" ends at " +
                                    std::to_string(int(std::ceil(box.Right))) + ", past the right margin at " +
                                    std::to_string(int(right)));
            }
    return found;
}

} // namespace testsupport
