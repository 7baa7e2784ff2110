/*
 * Draws laid-out pages with QPainter and translates paper settings into Qt's page layout.
 * renderPage builds the document's fonts for the target device, then walks the bands and their
 * items in order, so later items cover earlier ones. Text goes through drawText, which aligns each
 * line by its measured width; shapes and images are drawn directly.
 */
#include "platform/print/render.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPageSize>
#include <optional>

#include "platform/core/cp1252.h"
#include "platform/print/text_metrics.h"

namespace print {

namespace {

QPageSize::PageSizeId pageSizeId(Paper paper)
{
    switch (paper) {
    case Paper::Legal:
        return QPageSize::Legal;
    case Paper::A4:
        return QPageSize::A4;
    case Paper::Letter:
        break;
    }
    return QPageSize::Letter;
}

// The value is laid out as 0xRRGGBB, so 0x0000FF is blue.
QColor color(uint32_t rgb) { return QColor(QRgb(0xff000000u | rgb)); }

// The metrics are optional because QFontMetricsF has no default constructor; renderPage fills them
// before anything is drawn.
struct FontCache {
    QFont font;
    std::optional<QFontMetricsF> metrics;
};

// item.font must be a valid index into doc.fonts, and f must be the cache entry for that same
// font.
void drawText(QPainter &p, const Document &doc, const PrintedItem &item, FontCache &f)
{
    const DocumentFont &df = doc.fonts[item.font];
    const QStringList lines = plat::cp1252ToQString(item.text).split(QLatin1Char('\n'));
    double y = item.top;
    for (const QString &line : lines) {
        const double advance = f.metrics->horizontalAdvance(line);
        double x = item.left;
        // An item with a width is aligned inside its box; without one, left is itself the right
        // edge or the centre. With left 100 and an advance of 30, right alignment gives x = 120
        // for width 50 and x = 70 for width 0.
        if (item.align == Align::Right)
            x = (item.width > 0 ? item.left + item.width : item.left) - advance;
        else if (item.align == Align::Center)
            x = (item.width > 0 ? item.left + item.width / 2 : item.left) - advance / 2;
        // QPainter places text by its baseline, so the ascent is added to the top of the line.
        p.drawText(QPointF(x, y + df.ascent), line);
        y += df.lineHeight;
    }
}

} // namespace

QPageLayout pageLayout(const PageSetup &page)
{
    return QPageLayout(QPageSize(pageSizeId(page.PaperSize)),
                       page.Orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0));
}

void renderPage(QPainter &p, const Document &doc, size_t page)
{
    std::vector<FontCache> fonts(doc.fonts.size());
    for (size_t i = 0; i < fonts.size(); ++i) {
        fonts[i].font = toQFont(doc.fonts[i].font, *p.device());
        // Measured for the painter's own device, so that the advances used for alignment match the
        // text drawn there.
        fonts[i].metrics.emplace(fonts[i].font, p.device());
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setBrush(Qt::NoBrush);
    // The font whose QFont and pen are set on the painter; -1 means none, so the next text sets
    // both again.
    int currentFont = -1;
    for (const PrintedBand &band : doc.pages.at(page).bands)
        for (const PrintedItem &item : band.items) {
            switch (item.kind) {
            case ItemKind::Text:
                if (item.font != currentFont) {
                    currentFont = item.font;
                    p.setFont(fonts[item.font].font);
                    p.setPen(color(doc.fonts[item.font].font.color));
                }
                drawText(p, doc, item, fonts[item.font]);
                break;
            case ItemKind::Line:
                // The shape replaces the text pen, so the next text must set its colour again even
                // if its font is unchanged. Images leave the pen alone and need no reset.
                currentFont = -1;
                p.setPen(QPen(color(item.penColor), item.penWidth));
                p.drawLine(QPointF(item.left, item.top), QPointF(item.left + item.width, item.top + item.height));
                break;
            case ItemKind::Rectangle:
            case ItemKind::Ellipse: {
                currentFont = -1;
                p.setPen(QPen(color(item.penColor), item.penWidth));
                p.setBrush(item.filled ? QBrush(color(item.fillColor)) : QBrush(Qt::NoBrush));
                const QRectF box(item.left, item.top, item.width, item.height);
                if (item.kind == ItemKind::Rectangle)
                    p.drawRect(box);
                else
                    p.drawEllipse(box);
                p.setBrush(Qt::NoBrush);
                break;
            }
            case ItemKind::Image:
                p.drawImage(QRectF(item.left, item.top, item.width, item.height), doc.images.at(item.image));
                break;
            }
        }
    p.restore();
}

} // namespace print
