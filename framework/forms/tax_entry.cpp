#include "framework/forms/tax_entry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "framework/typed_entry.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

TfrmEcrPrgSam650TaxEntry::TfrmEcrPrgSam650TaxEntry(QWidget *AOwner)
    : ui::Form(AOwner, "frmEcrPrgSam650TaxEntry", "Enter New Number", 240, 110)
{
    auto *layout = new QVBoxLayout(this);
    lbl1 = ui::newLabel(this, "lbl1", "Must Be Greater Than $0.00");
    edtNumber = ui::newEdit(this, "edtNumber");
    layout->addWidget(lbl1);
    layout->addWidget(edtNumber);
    btnOK = ui::newButton(this, "btnOK", "OK");
    btnCancel = ui::newButton(this, "btnCancel", "Cancel");
    ui::addButtonRow(layout, {btnOK, btnCancel});
    ui::onClick(btnOK, [this] { btnOKClick(); });
    ui::onClick(btnCancel, [this] { btnCancelClick(); });
}

void TfrmEcrPrgSam650TaxEntry::FormShow()
{
    edtNumber->setFocus();
}

void TfrmEcrPrgSam650TaxEntry::btnOKClick()
{
    const std::string text = ui::textOf(edtNumber);
    // An end of range is kept in cents: a typed number is taken only as written.
    CheckTypedNumber(text, "End Range", 2);
    const double value = plat::StrToFloat(text);
    if (plat::Currency::FromDouble(value) < LowerBound) {
        plat::dialogs().ShowMessage("Invalid Value");
        return;
    }
    CheckTypedNumber(text, "End Range", Range);
    ui::setTag(this, 1);
    setModalResult(plat::mrOk);
    Close();
}

void TfrmEcrPrgSam650TaxEntry::btnCancelClick()
{
    setModalResult(plat::mrCancel);
    Close();
}
