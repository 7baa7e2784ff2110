#pragma once

#include "platform/print/document.h"

namespace print {

// What the user is told when printing finds no printer.
extern const char *const kNoPrinterMessage;

// Prints laid-out reports on the default printer. The GUI installs the
// system's printers (print::QtPrinter); without one, no printer is there:
// printing tells the user so through the Dialogs service.
class Printer {
public:
    virtual ~Printer() = default;
    // Whether any printer is installed.
    virtual bool Available() = 0;
    // Prints every page on the default printer; false (and the user told)
    // when there is none.
    virtual bool PrintOnDefault(const Document &document) = 0;
};

Printer &printer();
// Installs a printer service (nullptr restores the default); returns the previous one.
Printer *setPrinter(Printer *printer);

} // namespace print
