#include "platform/print/forms/qt_previewer.h"

#include <QApplication>

#include "platform/core/handlers.h"
#include "platform/print/forms/preview_window.h"
#include "platform/ui/keyboard_back.h"

namespace print {

void QtPreviewer::Preview(const Document &document)
{
    // A modal window waits for the clerk where he works in another program.
    if (!ui::waitForTheClerk()) return;
    PreviewWindow window(document, QApplication::activeWindow());
    // Its loop holds the window it is shown over, whoever opened it.
    const plat::HandlerScope open(&window);
    window.exec();
}

} // namespace print
