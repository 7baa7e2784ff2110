#pragma once

#include <QPageLayout>

#include "platform/print/document.h"

class QPainter;

namespace print {

// The page layout of a document's paper, without margins (pages are drawn whole).
QPageLayout pageLayout(const PageSetup &page);

// Draws one page. The painter draws in pixels of 1/96 inch from the paper's
// top-left corner (scale it for the device first); the background is the caller's.
void renderPage(QPainter &painter, const Document &document, size_t page);

} // namespace print
