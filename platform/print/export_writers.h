#pragma once

#include <string>
#include <string_view>

#include "platform/print/document.h"

// The writers behind exportDocument; each takes a host path.
namespace print {

void writePdf(const Document &document, const std::string &path);
void writeText(const Document &document, const std::string &path);
void writeRtf(const Document &document, const std::string &path);
void writeXlsx(const Document &document, const std::string &path);
void writeHtml(const Document &document, const std::string &path);
void writeSvg(const Document &document, const std::string &path);

// Writes bytes to a file, replacing it; EReportError when that fails.
void writeFileBytes(const std::string &path, std::string_view bytes);
// The message for a file that cannot be written.
std::string cannotWrite(const std::string &path);

} // namespace print
