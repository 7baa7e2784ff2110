#include "platform/print/forms/qt_previewer.h"

#include <QApplication>

#include "platform/core/handlers.h"
#include "platform/print/forms/preview_window.h"

namespace print {

void QtPreviewer::Preview(const Document &document)
{
    PreviewWindow window(document, QApplication::activeWindow());
    // Its loop holds the window it is shown over, whoever opened it.
    const plat::HandlerScope open(&window);
    window.exec();
}

} // namespace print
