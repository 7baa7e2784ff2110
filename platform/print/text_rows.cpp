/*
 * Lays a page's printed items out as rows of fragments. One pass over the bands turns each
 * horizontal rule and each line of a text into a fragment with its own top. The fragments are then
 * sorted by height and gathered into rows, and each row is sorted by anchor. Rules and texts do
 * not share a row, even at the same height.
 */
#include "platform/print/text_rows.h"

#include <algorithm>

namespace print {

namespace {

// Texts whose tops lie closer than this share a row.
constexpr double kRowTolerance = 6;

struct Placed {
    double top;
    TextFragment fragment;
};

} // namespace

std::vector<TextRow> textRows(const Document &document, const Page &page,
                              const std::function<bool(const PrintedBand &)> &keep)
{
    std::vector<Placed> placed;
    for (const PrintedBand &band : page.bands) {
        if (keep && !keep(band))
            continue;
        for (const PrintedItem &item : band.items) {
            if (item.kind == ItemKind::Line && item.height == 0 && item.width > 0) {
                TextFragment f;
                f.anchor = item.left;
                f.width = item.width;
                f.rule = true;
                placed.push_back({item.top, std::move(f)});
                continue;
            }
            if (item.kind != ItemKind::Text)
                continue;
            // The edge or middle the text hangs on: left 10 and width 100 give 110 for right and
            // 60 for centred. A box without width keeps its left edge.
            double anchor = item.left;
            if (item.width > 0 && item.align == Align::Right)
                anchor += item.width;
            else if (item.width > 0 && item.align == Align::Center)
                anchor += item.width / 2;
            const double lineHeight = document.fonts[item.font].lineHeight;
            double top = item.top;
            size_t start = 0;
            // Each line break starts another fragment one line height lower; an empty text still
            // gives one empty fragment.
            for (;;) {
                const size_t end = item.text.find('\n', start);
                TextFragment f;
                f.anchor = anchor;
                f.width = item.width;
                f.align = item.align;
                f.font = item.font;
                f.text = item.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
                placed.push_back({top, std::move(f)});
                if (end == std::string::npos)
                    break;
                start = end + 1;
                top += lineHeight;
            }
        }
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.top < b.top; });

    std::vector<TextRow> rows;
    for (Placed &p : placed) {
        TextRow *row = nullptr;
        // Rows were opened in ascending order, so the walk back can stop at the first one too far
        // above. The distance counts from the top that opened the row, which keeps rows from
        // drifting: tops 0, 5 and 10 give rows at 0 and 10.
        for (auto it = rows.rbegin(); it != rows.rend() && p.top - it->top < kRowTolerance; ++it)
            if (it->rule == p.fragment.rule) {
                row = &*it;
                break;
            }
        if (!row) {
            rows.push_back({p.top, p.fragment.rule, {}});
            row = &rows.back();
        }
        row->fragments.push_back(std::move(p.fragment));
    }
    for (TextRow &row : rows)
        std::stable_sort(row.fragments.begin(), row.fragments.end(),
                         [](const TextFragment &a, const TextFragment &b) { return a.anchor < b.anchor; });
    return rows;
}

} // namespace print
