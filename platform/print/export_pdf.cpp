/*
 * Draws the pages through renderPage() into one PDF, and reports a file that cannot be opened or
 * finished as EReportError.
 */
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include "platform/core/cp1252.h"
#include "platform/print/errors.h"
#include "platform/print/export_writers.h"
#include "platform/print/render.h"

namespace print {

void writePdf(const Document &document, const std::string &path)
{
    const QString name = QString::fromUtf8(path.c_str());
    {
        // Opening the file first finds an unwritable path before any drawing; the block closes it
        // again before the writer uses it.
        QFile probe(name);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EReportError(cannotWrite(path));
    }
    QPdfWriter writer(name);
    writer.setPageLayout(pageLayout(document.page));
    writer.setResolution(1200);
    writer.setTitle(plat::cp1252ToQString(document.title));
    writer.setCreator(QStringLiteral("tillhost"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw EReportError(cannotWrite(path));
    // At 1200 dots per inch a pixel of 1/96 inch is 12.5 dots.
    const double scale = writer.resolution() / 96.0;
    for (size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        // Without save and restore the scale would multiply from page to page.
        painter.save();
        painter.scale(scale, scale);
        renderPage(painter, document, i);
        painter.restore();
    }
    if (!painter.end())
        throw EReportError(cannotWrite(path));
}

} // namespace print
