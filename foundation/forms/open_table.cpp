/*
 * Builds a window of two centred, bold lines, with no buttons or handlers of its own.
 */
#include "foundation/forms/open_table.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/controls.h"

TfrmOpenTable::TfrmOpenTable(QWidget *Owner) : ui::Form(Owner, "frmOpenTable", "Opening Tables", 260, 110)
{
    setCentredOnScreen(true);
    auto *layout = new QVBoxLayout(this);
    QFont large = font();
    // A size in pixels does not grow with the screen's logical DPI, as one in points would, which
    // suits the form's fixed dimensions.
    large.setPixelSize(20);
    large.setBold(true);
    for (auto [name, text] : {std::pair{"Label1", "Opening Tables."}, std::pair{"Label2", "Please Wait..."}}) {
        QLabel *label = ui::newLabel(this, name, text);
        label->setFont(large);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
}
