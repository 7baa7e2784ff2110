/*
 * Draws a document's pages on a printer, either one the caller has set up or the system's default,
 * through the same renderPage() that draws the preview.
 */
#include "platform/print/forms/printing.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/core/cp1252.h"
#include "platform/core/dialogs.h"
#include "platform/print/render.h"

namespace print {

void printDocument(const Document &document, QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(document.page));
    printer.setDocName(plat::cp1252ToQString(document.title));
    size_t first = 0, last = document.pages.size();
    // fromPage() is 0 when no range was set. Pages 2 to 3 of 5 give first 1 and last 3, so the
    // indexes 1 and 2 are printed.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::min<size_t>(printer.fromPage() - 1, last);
        last = std::min<size_t>(std::max(printer.toPage(), printer.fromPage()), last);
    }
    QPainter painter(&printer);
    // Pages are laid out at 96 units to the inch; at 600 dpi the scale is 6.25.
    const double scale = printer.resolution() / 96.0;
    for (size_t i = first; i < last; ++i) {
        if (i > first)
            printer.newPage();
        painter.save();
        painter.scale(scale, scale);
        renderPage(painter, document, i);
        painter.restore();
    }
}

bool printerAvailable() { return !QPrinterInfo::availablePrinters().isEmpty(); }

bool printOnDefaultPrinter(const Document &document)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        plat::dialogs().MessageDlg(kNoPrinterMessage, plat::MsgDlgType::Error, plat::mbOK);
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printDocument(document, printer);
    return true;
}

} // namespace print

