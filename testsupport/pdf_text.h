#pragma once

#include <string>

namespace testsupport {

// The text of a PDF as poppler's pdftotext reads it with its layout kept;
// each page ends in a form feed. Empty when pdftotext cannot run.
std::string PdfText(const std::string &HostPath);

} // namespace testsupport
