#pragma once

namespace print {

enum class Paper { Letter, Legal, A4 };
enum class Orientation { Portrait, Landscape };

// The paper and its margins, in pixels of 1/96 inch.
struct PageSetup {
    Paper PaperSize = Paper::Letter;
    print::Orientation Orientation = print::Orientation::Portrait;
    double LeftMargin = 48, TopMargin = 48, RightMargin = 48, BottomMargin = 48;

    // The paper's size as it lies (landscape swaps the sides).
    double width() const;
    double height() const;
    // The width between the margins, where bands print.
    double contentWidth() const { return width() - LeftMargin - RightMargin; }
};

} // namespace print
