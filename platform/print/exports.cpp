/*
 * Ties each export format to its file dialog entry and its writer. exportDocument() resolves the
 * file name to a host path once and hands it to the writer for the format. The helpers at the end
 * give writers a common error text and a common way to write finished bytes.
 */
#include "platform/print/exports.h"

#include <QFile>

#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "platform/print/errors.h"
#include "platform/print/export_writers.h"

namespace print {

const std::vector<ExportFilter> &exportFilters()
{
    // Built on the first call and kept for the life of the program, so references to its entries
    // stay valid. The first entry also serves as the fallback of exportFilter().
    static const std::vector<ExportFilter> filters = {
        {ExportFormat::Pdf, "PDF file", ".pdf", "PDF file (*.pdf)|*.pdf"},
        {ExportFormat::Text, "Text file", ".txt", "Text file (*.txt)|*.txt"},
        {ExportFormat::Rtf, "Rich text file", ".rtf", "Rich text file (*.rtf)|*.rtf"},
        {ExportFormat::Excel, "Excel file", ".xlsx", "Excel file (*.xlsx)|*.xlsx"},
        {ExportFormat::Html, "HTML file", ".html", "HTML file (*.html;*.htm)|*.html;*.htm"},
        {ExportFormat::Svg, "SVG picture", ".svg", "SVG picture (*.svg)|*.svg"},
    };
    return filters;
}

const ExportFilter &exportFilter(ExportFormat format)
{
    for (const ExportFilter &f : exportFilters())
        if (f.format == format)
            return f;
    return exportFilters().front();
}

void exportDocument(const Document &document, ExportFormat format, const plat::FilePath &fileName)
{
    const std::string path = fileName.HostText();
    switch (format) {
    case ExportFormat::Pdf:
        return writePdf(document, path);
    case ExportFormat::Text:
        return writeText(document, path);
    case ExportFormat::Rtf:
        return writeRtf(document, path);
    case ExportFormat::Excel:
        return writeXlsx(document, path);
    case ExportFormat::Html:
        return writeHtml(document, path);
    case ExportFormat::Svg:
        return writeSvg(document, path);
    }
}

// The path is UTF-8, as its use with fromUtf8 shows, and is converted to the 8-bit text of
// messages.
std::string cannotWrite(const std::string &path) { return "Cannot create file \"" + plat::eightBitText(path) + "\""; }

void writeFileBytes(const std::string &path, std::string_view bytes)
{
    QFile file(QString::fromUtf8(path.c_str()));
    // Opening empties an existing file. QFile buffers what it is given, so a full disk may show
    // only at the flush; leaving that to the destructor would lose the error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.flush())
        throw EReportError(cannotWrite(path));
}

} // namespace print
