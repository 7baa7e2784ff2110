// The check that texts of one printed band do not print over each other:
// each line of a text takes its box from its left, its alignment and its
// width in the document's font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/print/report.h"
#include "testsupport/print_overlap.h"

namespace {

// Left is the point the alignment refers to: the text starts there, ends there when right-aligned,
// and has its middle there when centred.
struct Placed {
    const char *Caption;
    double Left, Top;
    print::Align Alignment;
};

// An empty Overlaps expects no finding. Each expected line names the text placed first before the
// other, even where the second begins further left.
struct OverlapCase {
    const char *Name;
    std::vector<Placed> Texts;
    std::vector<std::string> Overlaps;
};

// Lays the texts out in a single band and checks the prepared report, which is why the findings
// name page 1 and TitleBand1.
std::vector<std::string> overlapsOf(const OverlapCase &Case)
{
    print::Report report;
    report.ReportTitle = Case.Name;
    print::Band &band = report.addBand(print::BandKind::Title, "TitleBand1", 60);
    for (const Placed &p : Case.Texts)
        band.label(p.Caption, p.Left, p.Top).Alignment = p.Alignment;
    return testsupport::OverlappingTexts(report.Prepare());
}

TEST(PrintOverlap, FindsTextsOfABandThatPrintOverEachOther)
{
    using print::Align;
    // Tops 0 and 4 are closer than the height of a line, so those texts collide, while a top of 20
    // clears the line above. Boxes that merely touch, as at 100, do not overlap.
    const OverlapCase cases[] = {
        {"side by side", {{"Type:", 0, 0, Align::Left}, {"Area:", 100, 0, Align::Left}}, {}},
        {"one over the next",
         {{"Type: X", 0, 0, Align::Left}, {"From Reg:", 20, 4, Align::Left}},
         {"page 1 TitleBand1: \"Type: X\" over \"From Reg:\""}},
        {"a line below", {{"Type: X", 0, 0, Align::Left}, {"From Reg:", 0, 20, Align::Left}}, {}},
        {"ending where the other starts", {{"Amount", 100, 0, Align::Right}, {"Count", 100, 0, Align::Left}}, {}},
        {"right-aligned into a label",
         {{"Total Sales", 0, 0, Align::Left}, {"12345.67", 60, 0, Align::Right}},
         {"page 1 TitleBand1: \"Total Sales\" over \"12345.67\""}},
        {"centred over a label",
         {{"PLU Report", 50, 0, Align::Center}, {"Date", 40, 0, Align::Left}},
         {"page 1 TitleBand1: \"PLU Report\" over \"Date\""}},
    };
    for (const OverlapCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // The whole list is compared, so an overlap reported twice or one too many fails as well.
        EXPECT_EQ(overlapsOf(c), c.Overlaps);
    }
}

// A text prints past the margins where its box leaves the width between them
// (48 to 768 on a portrait Letter page).
TEST(PrintOverlap, FindsTextsPastTheMargins)
{
    using print::Align;
    // Left counts from the margin at 48. "Device Type" at 700 starts at 748 and ends at 815, so it
    // is about 67 wide; right-aligned at 20 it ends at 68 and starts at 1. "Page : 1" ends at 48 +
    // 720 = 768, exactly on the margin, and passes. These numbers depend on the font's widths.
    const struct {
        const char *Name;
        Placed Text;
        std::vector<std::string> Past;
    } cases[] = {
        {"inside", {"Page : 1", 720, 0, Align::Right}, {}},
        {"past the right margin",
         {"Device Type", 700, 0, Align::Left},
         {"page 1 TitleBand1: \"Device Type\" ends at 815, past the right margin at 768"}},
        {"right-aligned past the left margin",
         {"Device Type", 20, 0, Align::Right},
         {"page 1 TitleBand1: \"Device Type\" starts at 1, before the left margin at 48"}},
        {"centred on the page", {"Authority Levels", 360, 0, Align::Center}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        print::Report report;
        print::Band &band = report.addBand(print::BandKind::Title, "TitleBand1", 60);
        band.label(c.Text.Caption, c.Text.Left, c.Text.Top).Alignment = c.Text.Alignment;
        EXPECT_EQ(testsupport::TextsPastTheMargins(report.Prepare()), c.Past);
    }
}

} // namespace
