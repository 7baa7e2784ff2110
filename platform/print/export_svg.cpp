/*
 * Writes each page to an SVG file of its own, drawn by renderPage() over a white ground, with
 * pagePath() naming the files.
 */
#include <QFile>
#include <QPainter>
#include <QSvgGenerator>

#include "platform/core/cp1252.h"
#include "platform/print/errors.h"
#include "platform/print/export_writers.h"
#include "platform/print/render.h"

namespace print {

namespace {

// The file of page n (from 1): the name given for the first, "<name>_<n>.svg" after.
std::string pagePath(const std::string &path, size_t page)
{
    if (page == 1)
        return path;
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot counts as an extension only after the last slash: page 2 of "out/report.svg" is
    // "out/report_2.svg", but page 2 of "a.b/report" is "a.b/report_2".
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string base = hasExt ? path.substr(0, dot) : path;
    return base + "_" + std::to_string(page) + (hasExt ? path.substr(dot) : std::string());
}

} // namespace

void writeSvg(const Document &document, const std::string &path)
{
    const double w = document.page.width(), h = document.page.height();
    // A document without pages still gives one blank file under the name asked for.
    for (size_t i = 0; i < std::max<size_t>(1, document.pages.size()); ++i) {
        const std::string file = pagePath(path, i + 1);
        {
            // Finds an unwritable path before drawing starts, and is closed again before the
            // generator opens the file.
            QFile probe(QString::fromUtf8(file.c_str()));
            if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw EReportError(cannotWrite(file));
        }
        QSvgGenerator svg;
        svg.setFileName(QString::fromUtf8(file.c_str()));
        svg.setSize(QSize(qRound(w), qRound(h)));
        // The size is rounded to whole pixels while the view box keeps the exact measure, so
        // drawing coordinates remain page pixels.
        svg.setViewBox(QRectF(0, 0, w, h));
        svg.setResolution(96);
        svg.setTitle(plat::cp1252ToQString(document.title));
        QPainter painter;
        if (!painter.begin(&svg))
            throw EReportError(cannotWrite(file));
        painter.fillRect(QRectF(0, 0, w, h), Qt::white);
        if (i < document.pages.size())
            renderPage(painter, document, i);
        painter.end();
    }
}

} // namespace print
