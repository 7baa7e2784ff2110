/*
 * Lays the fields of a PLU out in a wrapped grid of nine to a line. One list of field names feeds
 * both the header band and the detail band, so a heading and its value share an index and with it
 * their column and line.
 */
#include "models/sam600/forms/plu_listing.h"

#include <string>
#include <utility>
#include <vector>

#include "models/sam650/forms/fill_plu.h"
#include "platform/print/band.h"
#include "platform/print/element.h"

namespace {

// The headings that are not their field's name.
const std::pair<const char *, const char *> headings[] = {
    {"Print On Rcpt", "Print on Rcpt"},
    {"Print On Display", "Print on Display"},
    {"Print On Check", "Print on Check"},
    {"Prnt Price On Rcpt", "Prnt Price on Rcpt"},
    {"Prnt Price On Chk", "Prnt Price on Chk"},
    {"Preset Override In MGR", "Preset Override in MGR"},
    {"Link Plu 1", "Link PLU 1"},
};

// A linear search through the exceptions; a field without an entry there is its own heading.
std::string heading(const std::string &Field)
{
    for (const auto &[field, title] : headings)
        if (Field == field)
            return title;
    return Field;
}

// The listed fields in the table's order.
std::vector<std::string> listedFields()
{
    std::vector<std::string> fields = {"Number",  "PLU Code", "Description", "Price 1", "Price 2", "Price 3",
                                       "Price 4", "Price 5",  "Group 1",     "Group 2", "Group 3"};
    // The flags come from the shared SAM650 list, so the length of the listing and the height of
    // both bands follow that list.
    for (const TSam650PluFlag &f : kSam650PluFlags)
        fields.emplace_back(f.Column);
    for (const char *field : {"Auto Tare", "MixMatch", "Link Plu 1"})
        fields.emplace_back(field);
    return fields;
}

// A heading row holds two lines, for the headings that break between words.
constexpr int kPerLine = 9, kHeadingLines = 2;
constexpr double kLine = 11, kSize = 7;

} // namespace

TFrmEcrPrgSam600PLUQr::TFrmEcrPrgSam600PLUQr()
{
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    AddListingHeader("PLU");
    const std::vector<std::string> fields = listedFields();
    // Rounds up, so a last line that is only partly filled still gets its height: 34 fields give
    // 42 / 9 = 4 lines.
    const int lines = int(fields.size() + kPerLine - 1) / kPerLine;
    const double width = QuickRep.Page.contentWidth() / kPerLine;
    print::Band &head =
        QuickRep.addBand(print::BandKind::ColumnHeader, "ColumnHeaderBand1", lines * kHeadingLines * kLine + 4);
    print::Band &detail = QuickRep.addBand(print::BandKind::Detail, "DetailBand1", lines * kLine + 4);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Whole-number remainder and quotient place the field: index 10, "Group 3", goes to the
        // second column of the second line, with its value at 11 and its heading at 22, since
        // headings take two lines each.
        const double left = double(i % kPerLine) * width;
        const double top = double(i / kPerLine) * kLine;
        head.label(heading(fields[i]), left, top * kHeadingLines, width).bold().size(kSize).wrap();
        detail.field(fields[i], left, top, width).size(kSize);
    }
}
