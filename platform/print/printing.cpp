/*
 * Prints a document through Qt: the printer takes its paper and name from the document, then
 * renderPage draws each page under a scale from layout pixels to device dots.
 */
#include "platform/print/printing.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/core/cp1252.h"
#include "platform/core/dialogs.h"
#include "platform/print/render.h"

namespace print {

const char *const kNoPrinterMessage = "There is no default printer currently selected";

void printDocument(const Document &document, QPrinter &printer)
{
    printer.setFullPage(true);
    // Set before the painter begins, because the first page starts there with the layout then in
    // force.
    printer.setPageLayout(pageLayout(document.page));
    printer.setDocName(plat::cp1252ToQString(document.title));
    QPainter painter(&printer);
    // At 600 dots per inch the factor is 6.25, so 96 layout pixels become 600 dots, one inch.
    const double scale = printer.resolution() / 96.0;
    for (size_t i = 0; i < document.pages.size(); ++i) {
        // The painter opens the first page itself; a break here for page 0 would leave a blank
        // sheet.
        if (i > 0)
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

