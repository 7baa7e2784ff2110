/*
 * Routes printing to the installed service or, while none is set, to a fallback that shows an
 * error dialog and answers false.
 */
#include "platform/print/printer.h"

#include "platform/core/dialogs.h"

namespace print {

const char *const kNoPrinterMessage = "There is no default printer currently selected";

namespace {

class NoPrinter : public Printer {
public:
    bool Available() override { return false; }
    bool PrintOnDefault(const Document &) override
    {
        plat::dialogs().MessageDlg(kNoPrinterMessage, plat::MsgDlgType::Error, plat::mbOK);
        return false;
    }
};

NoPrinter defaultPrinter;
Printer *installedPrinter = nullptr;

} // namespace

Printer &printer() { return installedPrinter ? *installedPrinter : defaultPrinter; }

// Ownership stays with the caller. A null result means the default was in use, and passing it back
// restores it.
Printer *setPrinter(Printer *p)
{
    Printer *previous = installedPrinter;
    installedPrinter = p;
    return previous;
}

} // namespace print
