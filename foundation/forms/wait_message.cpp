#include "foundation/forms/wait_message.h"

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include "platform/ui/controls.h"

TfrmWaitMessage::TfrmWaitMessage(QWidget *owner) : ui::Form(owner, "frmWaitMessage", "Database Message", 266, 81)
{
    setToolWindow();
    setCentredOnScreen(true);
    ui::makeWayForOwnWork(*this);
    OpenMessage = ui::newLabel(this, "OpenMessage", "Opening Database... Please Wait");
    OpenMessage->setAlignment(Qt::AlignCenter);
    OpenMessage->setWordWrap(true);
    QFont font = OpenMessage->font();
    font.setPixelSize(20);
    OpenMessage->setFont(font);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(OpenMessage);
}

void TfrmWaitMessage::setMessage(std::string_view text)
{
    ui::setTextOf(OpenMessage, text);
    // A message longer than the window's lines (one that names a register)
    // makes it taller, as wide as it was.
    if (const int needed = layout()->totalHeightForWidth(width()); needed > height())
        setFixedSize(width(), needed);
}
