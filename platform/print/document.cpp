/*
 * Reads back a laid-out report for lookup and comparison; lines() is built on the texts() of each
 * band.
 */
#include "platform/print/document.h"

#include "platform/core/cp1252.h"

namespace print {

std::vector<std::string> PrintedBand::texts() const
{
    std::vector<std::string> out;
    for (const PrintedItem &item : items)
        if (item.kind == ItemKind::Text)
            out.push_back(item.text);
    return out;
}

// Names match without regard to case. The pointer leads into items, so it holds only until that
// vector changes.
const PrintedItem *PrintedBand::item(std::string_view name) const
{
    for (const PrintedItem &i : items)
        if (plat::sameTextNoCase(i.name, name))
            return &i;
    return nullptr;
}

std::vector<std::string> Document::lines() const
{
    std::vector<std::string> out;
    for (const Page &page : pages)
        for (const PrintedBand &band : page.bands) {
            std::string line = bandKindName(band.kind);
            line += ":";
            const std::vector<std::string> t = band.texts();
            // A band without texts gives just its kind and the colon.
            for (size_t i = 0; i < t.size(); ++i)
                line += (i ? " | " : " ") + t[i];
            out.push_back(std::move(line));
        }
    return out;
}

} // namespace print
