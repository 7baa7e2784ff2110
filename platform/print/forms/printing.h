#pragma once

#include "platform/print/printer.h"

class QPrinter;

namespace print {

// Prints on a printer the caller has set up: every page, or the page range
// chosen in its print dialog; the paper and its orientation come from the document.
void printDocument(const Document &document, QPrinter &printer);

// Prints on the default printer. Without one, tells the user so through the
// Dialogs service and answers false.
bool printOnDefaultPrinter(const Document &document);
// Whether any printer is installed.
bool printerAvailable();

// The system's printers as the printer service the GUI installs.
class QtPrinter : public Printer {
public:
    bool Available() override { return printerAvailable(); }
    bool PrintOnDefault(const Document &document) override { return printOnDefaultPrinter(document); }
};

} // namespace print
