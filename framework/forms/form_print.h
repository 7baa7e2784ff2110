#pragma once

#include "platform/print/document.h"

class QWidget;

// Printing a form as it stands on the screen, scaled to fit the page.

// One portrait Letter page holding the form's picture, as large as the
// margins allow without distorting it.
print::Document FormDocument(QWidget &Form);
// Prints it on the default printer; false when nothing printed.
bool PrintFormScaled(QWidget &Form);
