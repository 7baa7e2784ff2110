#pragma once

#include <QFont>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/document.h"
#include "platform/print/element.h"

class QFontMetricsF;
class QPaintDevice;

namespace print {

// The Qt font of a report font for a painter that draws in pixels of 1/96 inch
// on `device` (its own resolution is made up for, so sizes stay true). The
// families forms were designed with (Arial, Times New Roman, Courier New and
// the like) print in the DejaVu face that matches them.
QFont toQFont(const Font &font, const QPaintDevice &device);
// The family a font prints in.
std::string printedFamily(const std::string &family);

// Measures texts the way every output draws them, on a 96-dpi reference.
class TextMeasure {
public:
    TextMeasure();
    ~TextMeasure();

    DocumentFont metrics(const Font &font);
    // How wide a one-line text prints.
    double width(const Font &font, const std::string &text);
    // The lines of a text broken at blanks to fit `width` (a word longer than
    // the width is broken where it must be); "\n" always breaks.
    std::vector<std::string> wrap(const Font &font, const std::string &text, double width);

private:
    QFontMetricsF &fontMetrics(const Font &font);

    QImage reference_;
    std::vector<std::pair<Font, std::unique_ptr<QFontMetricsF>>> cache_;
};

} // namespace print
