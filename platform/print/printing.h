#pragma once

#include "platform/print/document.h"

class QPrinter;

namespace print {

// What the user is told when printing finds no printer.
extern const char *const kNoPrinterMessage;

// Prints on a printer the caller has set up: every page, or the page range
// chosen in its print dialog; the paper and its orientation come from the document.
void printDocument(const Document &document, QPrinter &printer);

// Prints on the default printer. Without one, tells the user so through the
// Dialogs service and answers false.
bool printOnDefaultPrinter(const Document &document);
// Whether any printer is installed.
bool printerAvailable();

} // namespace print
