/*
 * Measures and wraps text for the report layout. Fonts are mapped to DejaVu faces and measured
 * against a small image fixed at 96 dots per inch, so the results do not depend on a screen or
 * printer. metrics, width and wrap all go through fontMetrics, which keeps one QFontMetricsF for
 * each font. Texts come in and go out as cp1252 and are QString only while being measured.
 */
#include "platform/print/text_metrics.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include "platform/core/cp1252.h"

namespace print {

namespace {

// The families the system's forms were designed with, and the DejaVu face
// that stands in for each on every machine.
struct FamilyAlias { const char *designed, *used; };
constexpr FamilyAlias kAliases[] = {
    {"Arial", "DejaVu Sans"}, {"MS Sans Serif", "DejaVu Sans"}, {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"}, {"Helvetica", "DejaVu Sans"}, {"Times New Roman", "DejaVu Serif"},
    {"Times", "DejaVu Serif"}, {"Courier New", "DejaVu Sans Mono"}, {"Courier", "DejaVu Sans Mono"},
};

} // namespace

std::string printedFamily(const std::string &family)
{
    for (const FamilyAlias &a : kAliases)
        if (plat::sameTextNoCase(family, a.designed))
            return a.used;
    return family;
}

QFont toQFont(const Font &font, const QPaintDevice &device)
{
    QFont f(QString::fromUtf8(printedFamily(font.family).c_str()));
    // Scales the point size so that the text takes the same number of pixels on any device: 12
    // points make 16 pixels at 96 dpi, and at 600 dpi the size becomes 1.92 points, again 16
    // pixels.
    f.setPointSizeF(font.size * 96.0 / device.logicalDpiY());
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    // Hinting would fit glyphs to the pixel grid of one device, and widths could then differ from
    // those the layout measured.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

TextMeasure::TextMeasure() : reference_(1, 1, QImage::Format_RGB32)
{
    // Qt takes the resolution in dots per metre: 96 / 0.0254 rounds to 3780, which reads back as
    // 96 dpi.
    const int dotsPerMeter = qRound(96 / 0.0254);
    reference_.setDotsPerMeterX(dotsPerMeter);
    reference_.setDotsPerMeterY(dotsPerMeter);
}

TextMeasure::~TextMeasure() = default;

// Searches the cache in order and adds the font on first use. The reference stays valid when
// cache_ grows, because each entry holds its metrics through a unique_ptr.
QFontMetricsF &TextMeasure::fontMetrics(const Font &font)
{
    for (auto &[f, m] : cache_)
        if (f == font)
            return *m;
    cache_.emplace_back(font, std::make_unique<QFontMetricsF>(toQFont(font, reference_), &reference_));
    return *cache_.back().second;
}

DocumentFont TextMeasure::metrics(const Font &font)
{
    const QFontMetricsF &m = fontMetrics(font);
    return {font, m.lineSpacing(), m.ascent()};
}

double TextMeasure::width(const Font &font, const std::string &text)
{
    return fontMetrics(font).horizontalAdvance(plat::cp1252ToQString(text));
}

// Fills each line with as many words as fit and starts the next with the word that does not. Line
// feeds in the text always break. The result has at least one line, even for an empty text.
std::vector<std::string> TextMeasure::wrap(const Font &font, const std::string &text, double width)
{
    const QFontMetricsF &m = fontMetrics(font);
    std::vector<std::string> lines;
    auto push = [&](const QString &line) {
        std::string out;
        plat::qStringToCp1252(line, out);
        lines.push_back(std::move(out));
    };
    for (const QString &paragraph : plat::cp1252ToQString(text).split(QLatin1Char('\n'))) {
        QString line;
        // Splitting at each space leaves empty words between double spaces, so those inside a line
        // are kept when the words are joined again; leading ones are lost. The word is a copy
        // because it may be cut below.
        for (QString word : paragraph.split(QLatin1Char(' '))) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (m.horizontalAdvance(joined) <= width || (line.isEmpty() && word.isEmpty())) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                push(line);
            // A word wider than the line is cut where it must be.
            while (word.size() > 1 && m.horizontalAdvance(word) > width) {
                // Starting at one character makes every pass shorten the word, so the loop ends
                // even when width is less than a single character.
                int fit = 1;
                while (fit < word.size() && m.horizontalAdvance(word.left(fit + 1)) <= width)
                    ++fit;
                push(word.left(fit));
                word = word.mid(fit);
            }
            // The rest of a cut word opens the next line, and following words may still join it.
            line = word;
        }
        // Also pushes an empty line, so "a\n\nb" gives three lines.
        push(line);
    }
    return lines;
}

} // namespace print
