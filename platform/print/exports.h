#pragma once

#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/print/document.h"

namespace print {

enum class ExportFormat { Pdf, Text, Rtf, Excel, Html, Svg };

struct ExportFilter {
    ExportFormat format;
    const char *name;        // "PDF file"
    const char *extension;   // ".pdf"
    const char *filter;      // for the file dialog: "PDF file (*.pdf)|*.pdf"
};

// The exports the preview offers, in its order.
const std::vector<ExportFilter> &exportFilters();
const ExportFilter &exportFilter(ExportFormat format);

// Writes the document to a file (a system path such as "C:\Exports\x.pdf",
// or a host path). SVG writes one picture per page: the first under the name
// given, page n as "<name>_<n>.svg". Throws EReportError when a file cannot be
// written.
void exportDocument(const Document &document, ExportFormat format, const plat::FilePath &fileName);

// The plain-text form of a document: each row of texts at character columns
// (7 pixels a column), rules as dashes, CRLF line ends, a form feed between
// pages; 8-bit Windows-1252.
std::string documentText(const Document &document);

} // namespace print
