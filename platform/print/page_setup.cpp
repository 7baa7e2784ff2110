/*
 * Gives a page's width and height in pixels from its paper and orientation, by looking up the
 * paper's short and long side and picking one.
 */
#include "platform/print/page_setup.h"

namespace print {

namespace {

struct Sides { double shortSide, longSide; };

Sides paperSize(Paper paper)
{
    switch (paper) {
    case Paper::Legal:
        return {816, 1344};
    case Paper::A4:
        // 210 mm comes to about 793.7 pixels; the fraction is kept.
        return {210 / 25.4 * 96, 297 / 25.4 * 96};
    case Paper::Letter:
        break;
    }
    return {816, 1056};
}

} // namespace

double PageSetup::width() const
{
    const Sides s = paperSize(PaperSize);
    return Orientation == Orientation::Portrait ? s.shortSide : s.longSide;
}

double PageSetup::height() const
{
    const Sides s = paperSize(PaperSize);
    return Orientation == Orientation::Portrait ? s.longSide : s.shortSide;
}

} // namespace print
