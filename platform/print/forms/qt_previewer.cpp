#include "platform/print/forms/qt_previewer.h"

#include <QApplication>

#include "platform/print/forms/preview_window.h"

namespace print {

void QtPreviewer::Preview(const Document &document)
{
    PreviewWindow window(document, QApplication::activeWindow());
    window.exec();
}

} // namespace print
