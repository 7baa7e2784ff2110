/*
 * Builds a one-line text prompt whose answer stays in the edit for the caller to read once the
 * form has closed.
 */
#include "foundation/forms/get_string.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/controls.h"

TGetString::TGetString(QWidget *Owner) : ui::Form(Owner, "GetString", "Edit", 300, 100)
{
    setCentredOnScreen(true);
    auto *layout = new QVBoxLayout(this);
    edtString = ui::newEdit(this, "edtString");
    layout->addWidget(ui::newLabel(this, "Label1", "Enter new caption:", edtString));
    layout->addWidget(edtString);
    btnOK = ui::newButton(this, "btnOK", "OK");
    btnCancel = ui::newButton(this, "btnCancel", "Cancel");
    ui::addButtonRow(layout, {btnOK, btnCancel});
    // Both buttons close by modal result with no handler between, so OK accepts an empty text too.
    setButtonModalResult(btnOK, plat::mrOk);
    setButtonModalResult(btnCancel, plat::mrCancel);
}

void TGetString::FormShow()
{
    edtString->setFocus();
}
